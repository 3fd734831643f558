// What may be typed into aliases and readme texts, and the alias rules the alias windows share.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/state/PlayerInfo.h"
#include "platform/device/Files.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/BadWordFilter.h"
#include "platform/ui/TextInput.h"
#include "shell/start/TextValidators.h"
#include "support/EngineFixture.h"

namespace zq {
namespace {

// Writes an English and a German word list but names only English as used in the country. A German
// word in a text then shows whether the filter keeps to the country's languages.
class TextValidatorsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test programs that run side by side out of each other's folder.
        folder = (std::filesystem::temp_directory_path() / ("zq-validators-" + std::to_string(::getpid()))).string();
        Files::write(folder + "/english.txt", "crap\n");
        Files::write(folder + "/german.txt", "mist\n");
        BadWordFilter::load(folder);
        PlayerInfo::languagesUsedInCountry = {"english"};
    }
    void TearDown() override {
        // The list of languages is shared by the whole process and would otherwise reach later
        // tests.
        PlayerInfo::languagesUsedInCountry.clear();
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    std::string folder;
};

TEST_F(TextValidatorsTest, AliasInputsRefuseWhiteSpaceOnly) {
    auto& input = Engine::createObject("Alias").addComponent<TextInput>();
    input.object().addComponent<CustomAliasValidation>();
    // Space, tab and line break are dropped and the characters around them kept. Underscore and
    // exclamation mark pass, so this filter judges white space and nothing else.
    input.insert("Neo 7\t_x\n!");
    EXPECT_EQ(input.value(), "Neo7_x!");
}

TEST_F(TextValidatorsTest, AReadmeIsMaskedOnSubmitWhileTheComponentIsEnabled) {
    auto& input = Engine::createObject("Readme").addComponent<TextInput>();
    auto& validation = input.object().addComponent<CustomReadmeValidation>();
    input.setValue("crap, see free-gold.io or mist");
    input.submit();
    // Each masked character becomes one asterisk: 4 for the bad word and 12 for the web address,
    // with its hyphen and dot.
    EXPECT_EQ(input.value(), "****, see ************ or mist") << "only the country's languages count";
    validation.setEnabled(false);
    input.setValue("crap");
    input.submit();
    EXPECT_EQ(input.value(), "crap");
}

TEST_F(TextValidatorsTest, AliasRulesInTheirOrder) {
    using V = CustomAliasValidation;
    struct Case {
        // An empty refusal means that the alias is accepted. The bad word is reported as it was
        // typed, capitals included.
        std::string alias, refusal, badWord;
    };
    // The limits are 3 and 16 characters, both allowed. A bad word counts only as a whole word, so
    // "xcrapx" passes. Brackets are refused around 2, 6 or 8 hex digits or a tag letter, but not
    // around 3 digits or "gg".
    const std::vector<Case> cases = {
        {"ab", "toast_selectAlias_tooShort", ""},
        {"abc", "", ""},
        {"abcdefghijklmnop", "", ""},
        {"abcdefghijklmnopq", "toast_selectAlias_tooLong", ""},
        {"ab cd", "toast_selectAlias_containsSpaces", ""},
        {"xcrapx", "", ""},
        {"Crap", "toast_selectAlias_badWordPresent", "Crap"},
        {"ab[ff]cd", "toast_selectAlias_BBCodePresent", ""},
        {"x[1a2b3c]", "toast_selectAlias_BBCodePresent", ""},
        {"x[1a2b3c4d]", "toast_selectAlias_BBCodePresent", ""},
        {"ab[fff]cd", "", ""},
        {"a[gg]b", "", ""},
        {"Bob[B]", "toast_selectAlias_BBCodePresent", ""},
        {"]ff[", "", ""},
    };
    for (const Case& c : cases) {
        std::string refusal = V::LengthOrSpaceRefusal(c.alias), badWord;
        // The content is judged only once length and spaces are accepted, so an alias with two
        // faults gets the first refusal.
        if (refusal.empty()) refusal = V::ContentRefusal(V::Trim(c.alias), badWord);
        EXPECT_EQ(refusal, c.refusal) << c.alias;
        EXPECT_EQ(badWord, c.badWord) << c.alias;
    }
    // The four bytes are one character beyond the 16-bit range and go as a whole. The literal is
    // split because "b" and "c" are hex digits and would be read as part of the escape before
    // them.
    EXPECT_EQ(V::RemoveSurrogates("a\xF0\x9F\x98\x80"
                                  "bc"),
              "abc");
    EXPECT_EQ(V::Trim(" \tNeo\n"), "Neo");
}

} // namespace
} // namespace zq
