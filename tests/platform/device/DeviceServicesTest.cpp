/*
 * Tests opening links, the local event log and desktop notifications without touching the user's
 * own data or browser. The fixture points the data folder at a temporary one and restores it
 * afterwards. A small script takes the place of the link opener and records what it was given.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/device/Analytics.h"
#include "platform/device/Files.h"
#include "platform/device/Links.h"
#include "platform/device/Notifications.h"

namespace zq {
namespace {

class DeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("zq-device-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        previous = Files::dataFolder();
        Files::setDataFolder(folder.string());
    }
    void TearDown() override {
        Files::setDataFolder(previous);
        Links::setOpener("xdg-open");
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string previous;
};

TEST_F(DeviceServicesTest, LinksOpenOnlyWebAddressesAndPassThemAsOneArgument) {
    std::string opener = (folder / "opener").string();
    // The script records its argument count and first argument in a temporary file and then
    // renames it. The result therefore appears whole, and the waiting loop below cannot read half
    // of it.
    ASSERT_TRUE(
        Files::write(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n"));
    ::chmod(opener.c_str(), 0700);
    Links::setOpener(opener);

    for (std::string refused : {"javascript:alert(1)", "file:///etc/passwd", "zerlinq://verify?c=1", "http://",
                                "https://a\nb", "", " https://example.com"})
        EXPECT_FALSE(Links::open(refused)) << refused;
    EXPECT_FALSE(Files::exists(opener + ".out"));

    // The scheme may be in capitals. The rest holds characters that a shell would act on: a space,
    // $(...), a semicolon, backticks and quotes. They must arrive unchanged in a single argument.
    std::string url = "HTTPS://example.com/a b?x=1&y=$(touch pwned);z=`id`|'\"";
    ASSERT_TRUE(Links::open(url));
    // The opener runs as a process of its own, so its file may appear after open returns; the wait
    // ends after 10 s at the latest.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Files::exists(opener + ".out") && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    EXPECT_EQ(Files::read(opener + ".out"), "1\n" + url + "\n");
    EXPECT_FALSE(Files::exists("pwned"));
}

TEST_F(DeviceServicesTest, AnalyticsEventsAreAppendedToTheLocalLog) {
    auto clock = std::make_shared<ManualTimeSource>(1798761600000);
    Clock::setSource(clock);
    Analytics::event("Tutorial phase reached", {{"phase", "1002"}});
    // The clock advances in seconds while the log has milliseconds, so 1.5 adds 1500 to the logged
    // time.
    clock->advance(1.5);
    Analytics::event("Fight outcome", {{"success", "3"}, {"note", "say \"hi\"\n\\\x01"}});
    Analytics::event("Video Ad Finished");
    Clock::setSource(nullptr);
    EXPECT_EQ(Files::read(Files::inDataFolder("analytics.log")),
              "{\"time\":1798761600000,\"event\":\"Tutorial phase reached\",\"data\":{\"phase\":\"1002\"}}\n"
              "{\"time\":1798761601500,\"event\":\"Fight outcome\",\"data\":{\"success\":\"3\","
              "\"note\":\"say \\\"hi\\\"\\n\\\\\\u0001\"}}\n"
              "{\"time\":1798761601500,\"event\":\"Video Ad Finished\",\"data\":{}}\n");
}

TEST_F(DeviceServicesTest, NotificationsWithoutADesktopAreSilentlyUnavailable) {
    // With a session bus a real notification could appear, so the test runs only where none is
    // announced. There the calls below must simply return.
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "a desktop session is running";
    EXPECT_FALSE(Notifications::available());
    Notifications::show("shield", "Shield", "Your shield ends soon");
    Notifications::removeDelivered();
}

} // namespace
} // namespace zq
