/*
 * Tests the language tables by writing a language list and one folder of TOML files per language
 * to a temporary folder, loading it and looking terms up. The store is reached through static
 * calls, so what one test sets can reach the next, and the fixture resets the remember file around
 * each test. The last test loads the real asset tables instead.
 */
#include "platform/storage/LocalisationStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/device/Files.h"

namespace zq {
namespace {

class LocalisationStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart, and the removal clears
        // whatever an earlier test or run left under the same name.
        root = std::filesystem::temp_directory_path() / ("zq-l10n-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        put("languages.toml", "[[language]]\nname = \"English\"\ncode = \"en\"\n"
                              "[[language]]\nname = \"Arabic\"\ncode = \"ar\"\nrightToLeft = true\n");
        // Without its quotes, with.dot would be a TOML key "dot" inside a table "with" and not one
        // term.
        put("en/core.toml", "dialogChoice_yes = \"Yes\"\n\"with.dot\" = \"Dotted\"\nempty = \"\"\n");
        put("en/tutorial.toml", "TutA_K1 = \"Tap the %1% node%n%now\"\n");
        put("ar/core.toml", "dialogChoice_yes = \"نعم\"\n");
        remember = (root / "data" / "language").string();
    }
    void TearDown() override {
        // Done before the folder goes, so the static store no longer points at a file inside it.
        LocalisationStore::setRememberFile("");
        std::filesystem::remove_all(root);
    }
    void put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Files::write((root / name).string(), text));
    }
    // The test's own remember file is set after the tables are loaded. A second call plays the
    // next run of the program: the language chosen before must then be current again.
    void load() {
        LocalisationStore::setRememberFile("");
        LocalisationStore::load(root.string());
        LocalisationStore::setRememberFile(remember);
    }
    std::filesystem::path root;
    std::string remember;
};

TEST_F(LocalisationStoreTest, LooksTermsUpInTheCurrentLanguageWithFallbackAndRightToLeftFix) {
    load();
    EXPECT_EQ(LocalisationStore::languageNames(), (std::vector<std::string>{"English", "Arabic"}));
    EXPECT_EQ(LocalisationStore::languageCode("Arabic"), "ar");
    // Indexes follow the order in languages.toml, from 0, and an unknown code gives -1.
    EXPECT_EQ(LocalisationStore::languageIndex("ar"), 1);
    EXPECT_EQ(LocalisationStore::languageIndex("xx"), -1);
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "en");
    EXPECT_EQ(LocalisationStore::translation("TutA_K1"), "Tap the %1% node%n%now"); // parameters untouched
    EXPECT_EQ(LocalisationStore::translation("with.dot"), "Dotted");
    // A term with an empty text counts as untranslated, just like a term that does not exist.
    EXPECT_FALSE(LocalisationStore::translation("empty").has_value());
    EXPECT_FALSE(LocalisationStore::translation("absent").has_value());
    EXPECT_EQ(LocalisationStore::translation("dialogChoice_yes", true), "Yes");

    LocalisationStore::setCurrentLanguage("Arabic", "ar");
    EXPECT_EQ(LocalisationStore::translation("dialogChoice_yes"), "نعم");
    // The three bytes are U+200F, the right-to-left mark in UTF-8. It is put in front only when
    // the flag is passed and the text comes from a language listed as rightToLeft.
    EXPECT_EQ(LocalisationStore::translation("dialogChoice_yes", true), "\xE2\x80\x8Fنعم");
    EXPECT_EQ(LocalisationStore::translation("with.dot", true), "Dotted"); // English stands in, unmarked
}

TEST_F(LocalisationStoreTest, AddedTermsAndOverridesAndTheRememberedLanguage) {
    load();
    EXPECT_FALSE(LocalisationStore::hasTerm("fromServer"));
    LocalisationStore::addTerm("fromServer");
    EXPECT_TRUE(LocalisationStore::hasTerm("fromServer"));
    // An added term is known but has no text yet, so hasTerm and translation differ here.
    EXPECT_FALSE(LocalisationStore::translation("fromServer").has_value());
    LocalisationStore::setTranslation("fromServer", LocalisationStore::languageIndex("en"), "Hello");
    LocalisationStore::setTranslation("dialogChoice_yes", 0, "Sure");
    // There are only indexes 0 and 1, so this write must be dropped without touching "Sure".
    LocalisationStore::setTranslation("dialogChoice_yes", 7, "ignored");
    EXPECT_EQ(LocalisationStore::translation("fromServer"), "Hello");
    EXPECT_EQ(LocalisationStore::translation("dialogChoice_yes"), "Sure");

    // A language the source lacks is added, and like any other is current again in the next run.
    LocalisationStore::setCurrentLanguage("Deutsch", "de");
    // The new language goes behind English (0) and Arabic (1).
    EXPECT_EQ(LocalisationStore::languageIndex("de"), 2);
    load();
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "de");
    EXPECT_EQ(LocalisationStore::currentLanguageName(), "Deutsch");
    EXPECT_EQ(LocalisationStore::translation("dialogChoice_yes"), "Yes"); // overrides are for one run
    LocalisationStore::setCurrentLanguage("Arabic", "ar");
    load();
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "ar");
}

TEST_F(LocalisationStoreTest, BadTablesNameTheirFileAndLine) {
    struct Case {
        std::string file, text, expected;
    };
    // Each file spoils an otherwise good set of tables. TutA_K1 is already in en/tutorial.toml,
    // and a.b makes "a" a table. The expected text is only a part of the message.
    std::vector<Case> cases = {
        {"en/more.toml", "ok = \"fine\"\nTutA_K1 = \"again\"\n", "term TutA_K1 is also in"},
        {"en/more.toml", "\n\nnumber = 5\n", "more.toml:3: term number is not a text"},
        {"en/more.toml", "a.b = \"x\"\n", "more.toml:1: term a is not a text"},
        {"en/more.toml", "broken = \"unterminated\n", "more.toml:1:"},
        {"languages.toml", "[[language]]\nname = \"English\"\n", "languages.toml:1: a language needs"},
    };
    for (const auto& c : cases) {
        // Rebuilds the folder for each case; otherwise the broken en/more.toml would still be
        // there when the languages.toml case is loaded.
        SetUp();
        put(c.file, c.text);
        try {
            LocalisationStore::load(root.string());
            // Records the failure without leaving the loop, so the other cases still run.
            ADD_FAILURE() << "loaded " << c.text;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(LocalisationStoreTest, TheGamesOwnTablesLoad) {
    const char* assets = std::getenv("ZERLINQ_ASSETS");
    LocalisationStore::load(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/texts");
    EXPECT_EQ(LocalisationStore::languageNames().at(0), "English");
}

} // namespace
} // namespace zq
