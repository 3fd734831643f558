/*
 * Keeps one secret per account, in the desktop keyring when it answers and otherwise in a text
 * file. Saving tries the keyring first and then rewrites the file, so that an account has no
 * outdated copy there; loading asks in the same order. The file is read afresh for each operation
 * and written back whole.
 */
#include <vector>

#include "platform/device/Files.h"
#include "platform/storage/Keyring.h"
#include "platform/storage/Preferences.h"

namespace zq {
namespace {

constexpr const char* kFileName = "credentials";

std::string fallbackFolder;

// The fallback file: one line per account, "account<TAB>secret", with tab, line feed and backslash escaped.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return out;
}

std::string filePath() {
    return (fallbackFolder.empty() ? Files::dataFolder() : fallbackFolder) + "/" + kFileName;
}

std::vector<std::pair<std::string, std::string>> readFile() {
    std::vector<std::pair<std::string, std::string>> entries;
    auto text = Files::read(filePath());
    if (!text) return entries;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        // The first raw tab must be the separator, since escape leaves none inside an account or
        // secret. A line without one is skipped.
        size_t tab = line.find('\t');
        if (tab != std::string::npos)
            entries.emplace_back(unescape(line.substr(0, tab)), unescape(line.substr(tab + 1)));
        start = end + 1;
    }
    return entries;
}

bool writeFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text;
    for (const auto& [account, secret] : entries)
        text += escape(account) + "\t" + escape(secret) + "\n";
    return Files::write(filePath(), text, true);
}

} // namespace

void CredentialStore::setFallbackFolder(const std::string& folder) {
    fallbackFolder = folder;
}
void CredentialStore::setKeyringAllowed(bool allowed) {
    Keyring::setAllowed(allowed);
}

std::optional<std::string> CredentialStore::load(const std::string& account) {
    auto fromKeyring = Keyring::lookup(account);
    // The outer optional is empty when the keyring did not answer, the inner one when it holds no
    // such account. Both cases go on to the file, where the secret may have been saved while the
    // keyring was away.
    if (fromKeyring && *fromKeyring) return *fromKeyring;
    for (const auto& [name, secret] : readFile())
        if (name == account) return secret;
    return std::nullopt;
}

bool CredentialStore::save(const std::string& account, const std::string& secret) {
    auto stored = Keyring::store(account, secret);
    auto entries = readFile();
    size_t before = entries.size();
    std::erase_if(entries, [&](const auto& e) { return e.first == account; });
    // False here can also mean that the keyring has the new secret but the file could not be
    // rewritten without the old one.
    if (stored && *stored) {
        // No older copy stays behind in the file.
        return entries.size() == before || writeFile(entries);
    }
    entries.emplace_back(account, secret);
    return writeFile(entries);
}

void CredentialStore::remove(const std::string& account) {
    Keyring::clear(account);
    auto entries = readFile();
    size_t before = entries.size();
    std::erase_if(entries, [&](const auto& e) { return e.first == account; });
    // Skipped when nothing was removed, so a missing file is not created just to hold no entries.
    if (entries.size() != before) writeFile(entries);
}

} // namespace zq
