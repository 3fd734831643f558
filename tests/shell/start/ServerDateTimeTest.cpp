// Dates as the server writes them, read and written the same way in every locale and time zone.
#include <gtest/gtest.h>

#include "shell/start/ServerDateTime.h"

namespace zq {
namespace {

TEST(ServerDateTimeTest, ReadsOnlyRealDatesOfItsFormAndWritesThemBack) {
    for (const char* text :
         {"1970-01-01 00:00:00", "2024-02-29 23:59:59", "2027-01-01 09:05:07", "1969-12-31 23:00:00"}) {
        auto at = ServerDateTime::Parse(text);
        ASSERT_TRUE(at) << text;
        EXPECT_EQ(ServerDateTime::Format(*at), text);
    }
    EXPECT_EQ(*ServerDateTime::Parse("1970-01-02 00:00:01"), 86401000);
    EXPECT_EQ(ServerDateTime::Format(86401999), "1970-01-02 00:00:01") << "milliseconds are dropped";
    for (const char* text : {"2023-02-29 00:00:00", "2024-01-01 24:00:00", "2024-01-01T00:00:00", "2024-1-01 00:00:00",
                             "2024-01-01 00:00:00 ", ""})
        EXPECT_FALSE(ServerDateTime::Parse(text)) << text;
}

} // namespace
} // namespace zq
