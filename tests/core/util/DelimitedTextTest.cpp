/*
 * Checks the parser for delimited text and the strict number readers it relies on. Splitting keeps
 * empty fields, typed access throws ParseError for a missing or malformed field, and the "Or"
 * forms return a fallback instead. Parsing and formatting must give the same results whatever the
 * process locale.
 */
#include <clocale>
#include <gtest/gtest.h>

#include "core/util/DelimitedText.h"

namespace zq {
namespace {

TEST(DelimitedText, KeepsEmptyFields) {
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    // The number of fields is the number of delimiters plus one, so even an empty text has one
    // empty field.
    const Case cases[] = {
        {"", {""}}, {",", {"", ""}}, {"a,,b", {"a", "", "b"}}, {",a,", {"", "a", ""}}, {"only", {"only"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Delimited::split(c.text, ','), c.fields) << c.text;
        EXPECT_EQ(DelimitedText(c.text, ',').all(), c.fields) << c.text;
    }
}

TEST(DelimitedText, ChecksIndexesAndNumbers) {
    DelimitedText rec("7,x,,-3,1.5", ',', "level record");
    EXPECT_EQ(rec.toInt(0), 7);
    EXPECT_EQ(rec.toInt(3), -3);
    EXPECT_FLOAT_EQ(rec.toFloat(4), 1.5f);
    EXPECT_THROW(rec.toInt(1), ParseError);
    EXPECT_THROW(rec.toInt(2), ParseError);
    EXPECT_THROW(rec.toInt(4), ParseError);
    EXPECT_THROW(rec.view(5), ParseError);
    // The fallback covers both a malformed field and an index past the end.
    EXPECT_EQ(rec.intOr(1, -1), -1);
    EXPECT_EQ(rec.intOr(9, 4), 4);
    EXPECT_EQ(rec.textOr(9, "none"), "none");
    // Checking the message needs the exception object; FAIL catches the case where nothing is
    // thrown.
    try {
        rec.toInt(1);
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "level record: field 1 is not a whole number: \"x\"");
    }
    try {
        rec.text(12);
        FAIL();
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "level record: field 12 is missing (it has 5)");
    }
}

TEST(DelimitedText, ReadsNumbersStrictly) {
    // Surrounding white space, including a carriage return, is ignored, but white space inside is
    // not. One sign is allowed, and 2147483648 is refused as one more than an int holds.
    EXPECT_EQ(Delimited::parseInt(" 42\r"), 42);
    EXPECT_EQ(Delimited::parseInt("+5"), 5);
    EXPECT_EQ(Delimited::parseInt("-0"), 0);
    for (const char* bad : {"", " ", "4 2", "42x", "0x10", "++1", "+-1", "1.0", "2147483648"})
        EXPECT_EQ(Delimited::parseInt(bad), std::nullopt) << bad;
    EXPECT_EQ(Delimited::parseLong("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(Delimited::parseLong("9223372036854775808"), std::nullopt);
    EXPECT_EQ(Delimited::parseDouble("1e3"), 1000.0);
    EXPECT_EQ(Delimited::parseDouble(".5"), 0.5);
    for (const char* bad : {"1,5", "nan", "inf", "1e999", "-", "."})
        EXPECT_EQ(Delimited::parseDouble(bad), std::nullopt) << bad;
    EXPECT_EQ(Delimited::parseBool("True"), true);
    EXPECT_EQ(Delimited::parseBool("0"), false);
    EXPECT_EQ(Delimited::parseBool("yes"), std::nullopt);
}

TEST(DelimitedText, IgnoresTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string behind the pointer.
    std::string saved = previous ? previous : "C";
    // Where a decimal comma locale exists, reading and writing must not follow it.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"}) {
        // A locale that is not installed is skipped; "C" always exists, so the checks run at least
        // once.
        if (!std::setlocale(LC_NUMERIC, name)) continue;
        EXPECT_EQ(Delimited::parseFloat("0.25"), 0.25f) << name;
        EXPECT_EQ(Delimited::parseFloat("0,25"), std::nullopt) << name;
        EXPECT_EQ(Delimited::formatFloat(0.25f), "0.25") << name;
        EXPECT_EQ(Delimited::formatDouble(-1234.5), "-1234.5") << name;
    }
    // The locale belongs to the whole process and has to be restored for later tests. The checks
    // above are not fatal, so this line is reached even when one fails.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DelimitedText, OutlivesItsSourceAndNests) {
    DelimitedText sections;
    {
        std::string reply = "1;2;@a,b;c,d@";
        // The source string dies with this block, so the fields read below must not point into it.
        sections = DelimitedText(reply, '@');
    }
    ASSERT_EQ(sections.size(), 3u);
    // The middle section "a,b;c,d" is split again by ";" and then by ",". The closing "@" leaves
    // an empty third section.
    DelimitedText records(sections.view(1), ';');
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(DelimitedText(records.view(1), ',').text(1), "d");
    EXPECT_EQ(sections.text(2), "");
}

} // namespace
} // namespace zq
