/*
 * Holds the translations of all terms in one table in memory, a row per term and a column per
 * language, and answers lookups for the current language. load builds a new table from a folder of
 * TOML files and swaps it in when everything has been read. The chosen language is written to a
 * small file and restored from it after a load. Languages can also be added while running, so a
 * row may be shorter than the language list.
 */
#include "platform/storage/LocalisationStore.h"

#include <toml++/toml.h>

#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/device/Files.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

// U+200F RIGHT-TO-LEFT MARK.
constexpr const char* kRightToLeftMark = "\xE2\x80\x8F";

struct Language {
    std::string name;
    std::string code;
    bool rightToLeft = false;
};

struct Store {
    std::vector<Language> languages;
    std::unordered_map<std::string, std::vector<std::string>> terms; // per language index
    // An index into languages, meaningful when that list is not empty; the getters check this
    // first.
    int current = 0;
    std::string rememberFile;
};

Store& store() {
    static Store s;
    return s;
}

std::string where(const fs::path& file, const toml::source_region& region) {
    return fmt::format("{}:{}", file.string(), region.begin.line);
}

std::vector<Language> readLanguages(const fs::path& file) {
    toml::table root = toml::parse_file(file.string());
    std::vector<Language> languages;
    auto* list = root["language"].as_array();
    if (!list || list->empty()) throw std::runtime_error(file.string() + ": no [[language]] entries");
    for (auto& entry : *list) {
        auto* t = entry.as_table();
        auto name = t ? (*t)["name"].value<std::string>() : std::nullopt;
        auto code = t ? (*t)["code"].value<std::string>() : std::nullopt;
        // An entry that is not a table leaves both values empty and throws here, so t is not null
        // further down.
        if (!name || !code || name->empty() || code->empty())
            throw std::runtime_error(where(file, entry.source()) + ": a language needs a name and a code");
        // Both must be unique, since languages are looked up by code in one place and by name in
        // another.
        for (const auto& l : languages)
            if (l.code == *code || l.name == *name)
                throw std::runtime_error(where(file, entry.source()) + ": language " + *name + " listed twice");
        languages.push_back({*name, *code, (*t)["rightToLeft"].value_or(false)});
    }
    return languages;
}

void readTerms(const fs::path& folder, size_t index, size_t count,
               std::unordered_map<std::string, std::vector<std::string>>& terms) {
    std::error_code ec;
    std::vector<fs::path> files;
    // With an error code instead of exceptions, a language whose folder is missing simply gets no
    // terms.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".toml") files.push_back(it->path());
    // Directory order is unspecified; sorting makes a term found twice give the same message on
    // every machine.
    std::sort(files.begin(), files.end());
    // Made anew for each language: the same term may occur in several languages, but not in two
    // files of one.
    std::unordered_map<std::string, fs::path> origin;
    for (const auto& file : files) {
        toml::table table = toml::parse_file(file.string());
        for (auto& [key, value] : table) {
            std::string term(key.str());
            auto text = value.value<std::string>();
            // An unquoted menu.play = "Play" is read by TOML as a table named menu, which ends up
            // here.
            if (!value.is_string() || !text)
                throw std::runtime_error(where(file, value.source()) + ": term " + term +
                                         " is not a text (quote a term that holds a dot)");
            auto [it, fresh] = origin.emplace(term, file);
            if (!fresh)
                throw std::runtime_error(where(file, value.source()) + ": term " + term + " is also in " +
                                         it->second.string());
            auto& row = terms[term];
            // The first language that has the term creates the row, and the others stay empty
            // until their turn. With three languages, a term found just in the last becomes two
            // empty texts and one filled.
            row.resize(count);
            row[index] = *text;
        }
    }
}

void remember() {
    auto& s = store();
    if (s.rememberFile.empty()) return;
    const auto& l = s.languages[static_cast<size_t>(s.current)];
    Files::write(s.rememberFile, l.name + "\n" + l.code + "\n");
}

const std::string* text(const std::vector<std::string>& row, int index) {
    // An empty text counts as not translated, just like a column the row does not have.
    if (index < 0 || static_cast<size_t>(index) >= row.size() || row[static_cast<size_t>(index)].empty())
        return nullptr;
    return &row[static_cast<size_t>(index)];
}

} // namespace

void LocalisationStore::load(const std::string& folder) {
    fs::path root(folder);
    // Filled on the side, so an exception leaves the loaded translations in place.
    Store next;
    try {
        next.languages = readLanguages(root / "languages.toml");
        for (size_t i = 0; i < next.languages.size(); ++i)
            readTerms(root / next.languages[i].code, i, next.languages.size(), next.terms);
    } catch (const toml::parse_error& e) {
        throw std::runtime_error(fmt::format("{}:{}: {}", e.source().path ? *e.source().path : folder,
                                             e.source().begin.line, e.description()));
    }
    // The new store starts with no path and with language 0 as current. The path is carried over,
    // and reading the file again below selects the remembered language by its code, as its index
    // may have changed.
    next.rememberFile = store().rememberFile;
    store() = std::move(next);
    if (!store().rememberFile.empty()) setRememberFile(store().rememberFile);
}

void LocalisationStore::setRememberFile(const std::string& path) {
    auto& s = store();
    // Stored even if the file does not exist yet, so that the next language change creates it.
    s.rememberFile = path;
    auto saved = Files::read(path);
    if (!saved) return;
    size_t end = saved->find('\n');
    if (end == std::string::npos) return;
    // The file holds the name and the code on a line each: "Deutsch", then "de".
    std::string name = saved->substr(0, end);
    std::string code = saved->substr(end + 1);
    code = code.substr(0, code.find('\n'));
    // Before the first load there is nothing to select from; load calls this function again once
    // languages are there.
    if (name.empty() || code.empty() || s.languages.empty()) return;
    int index = languageIndex(code);
    if (index < 0) {
        // A language that only the server translates.
        s.languages.push_back({name, code, false});
        // The rows are not widened for the new language, so its lookups fall back to the first
        // language until setTranslation fills them.
        index = static_cast<int>(s.languages.size()) - 1;
    }
    s.current = index;
}

std::vector<std::string> LocalisationStore::languageNames() {
    std::vector<std::string> names;
    for (const auto& l : store().languages)
        names.push_back(l.name);
    return names;
}

std::string LocalisationStore::languageCode(const std::string& name) {
    for (const auto& l : store().languages)
        if (l.name == name) return l.code;
    return "";
}

int LocalisationStore::languageIndex(const std::string& code) {
    const auto& languages = store().languages;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == code) return static_cast<int>(i);
    return -1;
}

std::string LocalisationStore::currentLanguageCode() {
    auto& s = store();
    return s.languages.empty() ? "" : s.languages[static_cast<size_t>(s.current)].code;
}

std::string LocalisationStore::currentLanguageName() {
    auto& s = store();
    return s.languages.empty() ? "" : s.languages[static_cast<size_t>(s.current)].name;
}

void LocalisationStore::setCurrentLanguage(const std::string& name, const std::string& code) {
    auto& s = store();
    if (code.empty()) return;
    int index = languageIndex(code);
    // For a known code the listed name is kept and the given one is ignored.
    if (index < 0) {
        s.languages.push_back({name, code, false});
        index = static_cast<int>(s.languages.size()) - 1;
    }
    s.current = index;
    remember();
}

bool LocalisationStore::hasTerm(const std::string& term) {
    return store().terms.count(term) > 0;
}

void LocalisationStore::addTerm(const std::string& term) {
    auto& s = store();
    // Leaves a term that already exists, with its translations, as it is.
    s.terms.try_emplace(term, std::vector<std::string>(s.languages.size()));
}

void LocalisationStore::setTranslation(const std::string& term, int languageIndex, const std::string& value) {
    auto& s = store();
    if (languageIndex < 0 || static_cast<size_t>(languageIndex) >= s.languages.size()) return;
    auto& row = s.terms[term];
    // Needed when a language was added after the row was made: with two columns and a third
    // language, index 2 would lie outside the row.
    if (row.size() < s.languages.size()) row.resize(s.languages.size());
    row[static_cast<size_t>(languageIndex)] = value;
}

std::optional<std::string> LocalisationStore::translation(const std::string& term, bool fixForRightToLeft) {
    auto& s = store();
    auto it = s.terms.find(term);
    if (it == s.terms.end()) return std::nullopt;
    // Follows the language the text really comes from. If a right-to-left language lacks the term
    // and the first language, written left to right, supplies it, no mark is put in front.
    int index = s.current;
    const std::string* found = text(it->second, index);
    if (!found) {
        index = 0;
        found = text(it->second, index);
    }
    // A term can exist and still give nothing, when both the current and the first language have
    // no text for it.
    if (!found) return std::nullopt;
    if (fixForRightToLeft && s.languages[static_cast<size_t>(index)].rightToLeft) return kRightToLeftMark + *found;
    return *found;
}

} // namespace zq
