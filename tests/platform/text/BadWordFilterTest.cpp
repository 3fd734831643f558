/*
 * Tests the search for listed words and domain names in chat-like text, and their masking. The
 * fixture writes small word lists, one file per language with one entry per line, and loads them
 * before each test. The last test loads the real lists over them.
 */
#include "platform/text/BadWordFilter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/device/Files.h"

namespace zq {
namespace {

class BadWordFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = (std::filesystem::temp_directory_path() / ("zq-words-" + std::to_string(::getpid()))).string();
        // "bad" stands alone and inside the phrase, which lets the cases check that a longer match
        // wins.
        Files::write(folder + "/english.txt", "ass\nbig bad wolf\nbad\n\xF0\x9F\x96\x95\n");
        Files::write(folder + "/german.txt", "scheiße\n");
        Files::write(folder + "/hindi.txt",
                     "\xE0\xA4\x95\xE0\xA5\x81\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA4\xBE\n");
        BadWordFilter::load(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_F(BadWordFilterTest, FindsWholeWordsPhrasesAndDomainsOfTheChosenLanguages) {
    const std::vector<std::string> en = {"english"};
    const std::vector<std::string> enDe = {"english", "german"};
    struct Case {
        std::string text;
        std::vector<std::string> languages;
        std::vector<std::string> found;
    };
    // Matches come back as typed. "ass" inside "class" is no hit, but an underscore ends a word. A
    // phrase matches across any run of spaces or tabs and its "bad" is not reported again, while
    // "big bad" alone yields just "bad". SCHEISSE matches ß written as SS. Domains are found
    // without any language, and broken bytes do not stop the search.
    std::vector<Case> cases = {
        {"You ASS!", en, {"ASS"}},
        {"class, grass and bass", en, {}},
        {"a_ass_b", en, {"ass"}},
        {"the Big  Bad\twolf is bad", en, {"Big  Bad\twolf", "bad"}},
        {"big bad", en, {"bad"}},
        {"SCHEISSE ist Scheiße", enDe, {"SCHEISSE", "Scheiße"}},
        {"Scheiße", en, {}},
        {"so \xF0\x9F\x96\x95 you", en, {"\xF0\x9F\x96\x95"}},
        {"\xE0\xA4\x95\xE0\xA5\x81\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA4\xBE!",
         {"hindi"},
         {"\xE0\xA4\x95\xE0\xA5\x81\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA4\xBE"}},
        {"visit Free-Gold.io or www.spam.example.com.", {}, {"Free-Gold.io", "www.spam.example.com"}},
        {"e.g. 3.14 a.m. end.Then ok", {}, {}},
        {"https://cheat.shop/x?y", {}, {"cheat.shop"}},
        {"ass", {"klingon"}, {}},
        {"broken \xC3 ass \xFF", en, {"ass"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BadWordFilter::findAll(c.text, c.languages), c.found) << c.text;
    // The same text holds a listed word and a domain, so the last argument decides which is
    // reported.
    EXPECT_EQ(BadWordFilter::findAll("bad.com", en, BadWordFilter::BadWords), (std::vector<std::string>{"bad"}));
    EXPECT_EQ(BadWordFilter::findAll("bad.com", en, BadWordFilter::DomainNames), (std::vector<std::string>{"bad.com"}));
}

TEST_F(BadWordFilterTest, MasksEveryCharacterButSpaces) {
    const std::vector<std::string> langs = {"english", "german"};
    EXPECT_EQ(BadWordFilter::maskAll("You ASS! big bad  wolf", langs), "You ***! *** ***  ****");
    // Stars count characters, not bytes: Scheiße has 7 characters in 8 bytes. The dots of a domain
    // are masked too, which makes 11.
    EXPECT_EQ(BadWordFilter::maskAll("Scheiße, see my.site.com now", langs), "*******, see *********** now");
    EXPECT_EQ(BadWordFilter::maskAll("nothing here", langs), "nothing here");
    EXPECT_EQ(BadWordFilter::maskAll("", langs), "");
}

TEST_F(BadWordFilterTest, TheShippedListsLoad) {
    const char* assets = std::getenv("ZERLINQ_ASSETS");
    BadWordFilter::load(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/words");
    EXPECT_EQ(BadWordFilter::findAll("a fine text for everyone", {"english", "german", "french"}).size(), 0u);
    // The fixture's "ass" matches whole words only, so this hit has to come from the shipped list.
    EXPECT_EQ(BadWordFilter::maskAll("what an ASSHOLE", {"english"}), "what an *******");
    EXPECT_EQ(BadWordFilter::findAll("Arschloch", {"german"}).size(), 1u);
}

} // namespace
} // namespace zq
