// Every English text of the game has its German one, with the same placeholders.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

namespace zq::test {
namespace {

namespace fs = std::filesystem;

// term -> text of the `term = "text"` lines of a language's files.
std::map<std::string, std::string> terms(const fs::path& folder) {
    std::map<std::string, std::string> out;
    // The term may stand in quotes or bare. The text runs to the last quote of the line, so quotes
    // inside it are kept, and escapes stay as written.
    const std::regex line(R"re(^\s*"?([^"=\s]+)"?\s*=\s*"(.*)"\s*$)re");
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".toml") continue;
        std::ifstream in(e.path());
        for (std::string s; std::getline(in, s);) {
            std::smatch m;
            // A term found twice keeps the text read last, and the order of the files is not
            // fixed.
            if (std::regex_match(s, m, line)) out[m[1]] = m[2];
        }
    }
    return out;
}
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> out;
    // One digit or n: %1% and %n% count, %12% does not. The set ignores order and repeats.
    const std::regex p("%[0-9n]%");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), p); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(TranslationTest, EveryEnglishTermHasAGermanOneWithTheSamePlaceholders) {
    const fs::path texts = fs::path(ZERLINQ_DEFAULT_ASSETS) / "texts";
    const auto english = terms(texts / "en"), german = terms(texts / "de");
    // Without this an empty or unreadable set of texts would pass, since the loop would check
    // nothing.
    ASSERT_GT(english.size(), 100u);
    for (const auto& [term, text] : english) {
        auto it = german.find(term);
        if (it == german.end()) {
            ADD_FAILURE() << "no German text for " << term;
            continue;
        }
        EXPECT_EQ(placeholders(it->second), placeholders(text)) << term;
    }
}

} // namespace
} // namespace zq::test
