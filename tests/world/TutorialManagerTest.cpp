// The tutorial progress number and the scenes it routes to.
#include <gtest/gtest.h>

#include "support/CoreFixture.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

using T = SceneType;

// Checks how one stored progress number splits into a scene and a phase inside it: the thousands
// pick the scene, the remainder picks the phase. The tests write the static TutPhaseToJumpTo
// before they ask.
class TutorialManagerTest : public CoreFixture {};

TEST_F(TutorialManagerTest, TheNumberChoosesTheStartingScene) {
    // The edges fit a division that truncates toward zero: -999 / 1000 is 0 and lands in
    // Tutorial_A like 999, while -1000 gives -1 and goes to Administration.
    const std::pair<int, T> cases[] = {{0, T::Tutorial_A},         {999, T::Tutorial_A},      {1999, T::Tutorial_A},
                                       {-999, T::Tutorial_A},      {2000, T::Tutorial_B},     {7999, T::Tutorial_G},
                                       {8000, T::World},           {8999, T::World},          {9000, T::Administration},
                                       {10000, T::Administration}, {-1000, T::Administration}};
    for (auto [number, scene] : cases) {
        TutorialManager::TutPhaseToJumpTo = number;
        EXPECT_EQ(TutorialManager::GetStartingScene(), scene) << number;
    }
}

TEST_F(TutorialManagerTest, ATutorialSceneResumesAtItsOwnPhaseOnly) {
    enterScene(T::Tutorial_C);
    TutorialManager::TutPhaseToJumpTo = 3050;
    EXPECT_EQ(TutorialManager::GetTargetTutorialPhase(), 50);
    // 4020 carries another scene's thousands, so Tutorial_C starts at phase 0 and not at 20.
    TutorialManager::TutPhaseToJumpTo = 4020;
    EXPECT_EQ(TutorialManager::GetTargetTutorialPhase(), 0);
    EXPECT_EQ(TutorialManager::GetGlobalTutorialPhaseIdentifier(50, T::Unknown), 3050);
    EXPECT_EQ(TutorialManager::GetGlobalTutorialPhaseIdentifier(0, T::World), 10000);
    EXPECT_EQ(TutorialManager::GetGlobalTutorialPhaseIdentifier(0, T::Tutorial_B), 2000);
}

} // namespace
} // namespace zq::test
