// Test entry point: an error logged during a test that did not expect it fails that test.
#include <gtest/gtest.h>

#include "support/ExpectedErrors.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    zq::test::installErrorWatch();
    return RUN_ALL_TESTS();
}
