/*
 * Checks the text layer: filling placeholders, laying server translations over the built-in ones,
 * formatting numbers and times, and choosing hints by level. Tests put terms straight into
 * LocalisationStore, or save a server text through Persistence and call ML::ForceReinit to have it
 * read.
 */
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/text/Hints.h"
#include "core/text/ML.h"
#include "platform/storage/LocalisationStore.h"
#include "support/CoreFixture.h"
#include "support/ExpectedErrors.h"

namespace zq {
namespace {

using MLTest = test::CoreFixture;

TEST_F(MLTest, PlaceholdersAndLineBreaks) {
    // %n% becomes a line break, and a placeholder without an argument, here %3%, stays in the
    // text.
    LocalisationStore::setTranslation("test_gain", 0, "Gain %1% of %2%%n%now %3%");
    EXPECT_EQ(ML::Text("test_gain", 5, "gold"), "Gain 5 of gold\nnow %3%");
    // Full-width percent signs work like plain ones. The literal is split because the digit 1
    // would otherwise be read as part of the hex escape.
    LocalisationStore::setTranslation("test_wide", 0,
                                      "x \xEF\xBC\x85"
                                      "1\xEF\xBC\x85 y");
    EXPECT_EQ(ML::Text("test_wide", 7), "x 7 y");
    // Spaces around %n% are removed with it.
    EXPECT_EQ(ML::S("a %n% b %1%", 2.5), "a\nb 2.5");
    EXPECT_EQ(ML::Text("AppException_RequestTimedOut"),
              "The server is taking too long to answer.\nCheck your connection and we'll try again.");
}

TEST_F(MLTest, ServerTranslationsOverrideAndAdd) {
    // The empty record and "broken", which has no comma, are skipped. A comma inside a text has to
    // travel as \x01.
    Persistence::SaveLanguage("en", 3, "rank_1,Rookie\x01 first;test_new_term,Brand\x03new;;broken");
    ML::ForceReinit();
    EXPECT_EQ(ML::Text("rank_1"), "Rookie, first");
    EXPECT_EQ(ML::Text("test_new_term"), "Brand@new");
    EXPECT_TRUE(ML::HasLocalizedTerm("test_new_term"));
}

TEST_F(MLTest, AMissingTermIsAnErrorExceptWhereEmptyIsExpected) {
    {
        // The scope ends before the next lookups, which should report no error.
        test::ExpectError missing("LOCALIZATION ERROR - Term invalid!!! -> no_such_term");
        EXPECT_EQ(ML::Text("no_such_term"), "");
    }
    EXPECT_EQ(ML::GetLocalized("country_-1"), "");
    EXPECT_FALSE(ML::HasLocalizedTerm("no_such_term"));
}

TEST_F(MLTest, NumbersAndTimes) {
    EXPECT_EQ(ML::ToString(0), "0");
    EXPECT_EQ(ML::ToString(1234567), "1 234 567");
    EXPECT_EQ(ML::ToString(-1234567), "-1 234 567");
    // The smallest value has no positive counterpart in 64 bits, so formatting cannot simply
    // negate it.
    EXPECT_EQ(ML::ToString(int64_t{-9223372036854775807 - 1}), "-9 223 372 036 854 775 808");
    EXPECT_EQ(ML::ToStringF(0.25f), "0.25");
    EXPECT_EQ(ML::ToStringF(1234567.0f), "1234567");
    EXPECT_EQ(ML::ToStringF(-1.5f), "-1.5");
    ML::TimeUnits units;
    // Rounded up to 93785 seconds: 86400 + 2 * 3600 + 3 * 60 + 5. At 93784.5 it is the same
    // second, so the update reports no change.
    ML::CalculateRemainingTimeArray(93784.2f, units);
    EXPECT_EQ(ML::RemainingTimeArrayToString(&units), "01:02:03:05");
    EXPECT_EQ(ML::RemainingTimeArrayToString(nullptr), "--:--:--:--");
    EXPECT_FALSE(ML::UpdateRemainingTimeArray(93784.5f, units));
    EXPECT_TRUE(ML::UpdateRemainingTimeArray(93786, units));
    EXPECT_EQ(ML::TimeToShortString(7500), "2h5m");
    EXPECT_EQ(ML::TimeToShortString(3600), "1h");
    EXPECT_EQ(ML::TimeToShortString(59.2f), "1m");
    EXPECT_EQ(ML::TimeToShortString(0), "");
    EXPECT_EQ(ML::TimeToShortString(-5), "");
    EXPECT_EQ(ML::TimeToMinsAndSecsFloor(65.9f, false), "1:05");
    EXPECT_EQ(ML::TimeToMinsAndSecsFloor(65.9f, true), "01:05");
}

TEST_F(MLTest, HintsFitTheCoreLevel) {
    // Hint 6 lacks its last level and is dropped, leaving three. At levels 3 to 5 hints 5 and 8
    // both fit, but 8 has no text and is passed over.
    Persistence::SaveHints(1, "5,x,3,5;;6,x,1;7,x,9,9;8,x,1,99");
    Persistence::SaveLanguage("en", 1, "hint_5,Guard your\x01 Connections;hint_7,Late game");
    ML::ForceReinit();
    for (int level : {3, 4, 5})
        EXPECT_EQ(Hints::GetRandomHint(level), "Guard your, Connections") << level;
    EXPECT_EQ(Hints::GetRandomHint(2), ""); // hint 8 fits but has no text
    EXPECT_EQ(Hints::hints().size(), 3u);
}

} // namespace
} // namespace zq
