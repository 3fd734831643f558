/*
 * Turns each logged error into a test failure unless an object that is alive at that moment claims
 * it by a piece of its text. The watch and the two classes meet in one list: constructors add an
 * entry, the watch counts matches in it, and destructors remove it again. Install the watch once,
 * as every further connection would judge each error again.
 */
#include "support/ExpectedErrors.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/core/Log.h"

namespace zq::test {
namespace {

struct Expectation {
    std::string fragment;
    // Only ExpectError demands that this is above zero, checked when it goes out of scope.
    int seen = 0;
    bool required = true;
};
std::vector<Expectation*> expected;

} // namespace

void installErrorWatch() {
    Log::messages().connectForever([](LogLevel level, const std::string& text) {
        if (level != LogLevel::Error) return;
        for (auto* e : expected)
            if (text.find(e->fragment) != std::string::npos) {
                // An error counts for the first entry that matches, in order of construction.
                ++e->seen;
                return;
            }
        ADD_FAILURE() << "unexpected error logged: " << text;
    });
}

ExpectError::ExpectError(std::string fragment)
    : fragment_(std::move(fragment)) {
    expected.push_back(new Expectation{fragment_});
}

ExpectError::~ExpectError() {
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if ((*it)->fragment == fragment_ && (*it)->required) {
            EXPECT_GT((*it)->seen, 0) << "expected an error containing: " << fragment_;
            delete *it;
            expected.erase(it);
            return;
        }
}

int ExpectError::seen() const {
    for (auto* e : expected)
        if (e->fragment == fragment_ && e->required) return e->seen;
    return 0;
}

AllowErrors::AllowErrors(std::string fragment)
    : fragment_(std::move(fragment)) {
    expected.push_back(new Expectation{fragment_, 0, false});
}

AllowErrors::~AllowErrors() {
    // Matches on the flag as well, so an ExpectError with the same text keeps its entry.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if ((*it)->fragment == fragment_ && !(*it)->required) {
            delete *it;
            expected.erase(it);
            return;
        }
}

} // namespace zq::test
