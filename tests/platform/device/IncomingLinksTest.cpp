// A later start hands its link to the game running on the same data folder through the folder's pipe.
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/device/IncomingLinks.h"

namespace zq::test {
namespace {

TEST(IncomingLinksTest, ALaterStartHandsItsLinkToTheRunningGameAndFindsNoneWhenItHasEnded) {
    const auto folder = std::filesystem::temp_directory_path() / ("zq-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Nobody listens on the folder yet, so the send returns false.
    EXPECT_FALSE(IncomingLinks::sendToRunning(folder.string(), "zerlinq://verify?p=1&c=x"));
    ASSERT_TRUE(IncomingLinks::listen(folder.string()));
    // A link delivered inside the process joins the same queue as the piped ones, and comes out
    // first because it went in first.
    IncomingLinks::deliver("zerlinq://first");
    EXPECT_TRUE(IncomingLinks::sendToRunning(folder.string(), "zerlinq://verify?p=1&c=x"));
    EXPECT_TRUE(IncomingLinks::sendToRunning(folder.string(), "zerlinq://simlink?p=2"));
    // A link with a line break is refused whole: the list taken below holds no part of it.
    EXPECT_FALSE(IncomingLinks::sendToRunning(folder.string(), "zerlinq://two\nlines"));
    // The piped links are collected here, before take hands over the queue and empties it.
    IncomingLinks::poll();
    EXPECT_EQ(IncomingLinks::take(),
              (std::vector<std::string>{"zerlinq://first", "zerlinq://verify?p=1&c=x", "zerlinq://simlink?p=2"}));
    EXPECT_TRUE(IncomingLinks::take().empty());
    IncomingLinks::stopListening();
    EXPECT_FALSE(IncomingLinks::sendToRunning(folder.string(), "zerlinq://late"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace zq::test
