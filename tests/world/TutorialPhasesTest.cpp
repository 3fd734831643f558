// The phase list every tutorial scene walks: where a stored progress puts the scene, which phases it passes
// without waiting, and that no progress number, however large, runs the index off the list.
#include <gtest/gtest.h>

#include "support/CoreFixture.h"
#include "support/ExpectedErrors.h"
#include "world/TutorialManager.h"
#include "world/TutorialPhases.h"

namespace zq::test {
namespace {

class TutorialPhasesTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::Tutorial_D);
    }
    // Advances from the start to the stored progress, counting the phases entered.
    std::vector<int> enteredFrom(int storedProgress) {
        TutorialManager::TutPhaseToJumpTo = storedProgress;
        std::vector<int> entered;
        phases.tutPhaseId = -1;
        phases.AdvanceToTarget([&] { phases.Advance(-1, [&] { entered.push_back(phases.actTutPhase()); }); });
        return entered;
    }
    TutorialPhases phases{{0, 20, 30, 33, 36}};
};

TEST_F(TutorialPhasesTest, AStoredProgressIsReachedThroughEveryEarlierPhaseAndStopsAtTheLast) {
    struct Case {
        int stored;
        std::vector<int> entered;
    };
    const Case cases[] = {
        {4000, {0}},                 // a new visit starts at the first phase
        {4030, {0, 20, 30}},         // a phase of the list
        {4031, {0, 20, 30, 33}},     // between two phases: the next one
        {4036, {0, 20, 30, 33, 36}}, // the last phase
        {4999, {0, 20, 30, 33, 36}}, // beyond the last: it stays there, entered once
        {3050, {0}},                 // another scene's progress starts this one at its beginning
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enteredFrom(c.stored), c.entered) << c.stored;
        EXPECT_TRUE(phases.atLastPhase() || phases.actTutPhase() >= TutorialManager::GetTargetTutorialPhase())
            << c.stored;
    }
    TutorialManager::TutPhaseToJumpTo = 4999;
    EXPECT_TRUE(phases.CurrentPhaseSkipped()) << "the last phase lies below the stored progress";
}

TEST_F(TutorialPhasesTest, AnUnknownPhaseIsLoggedAndKeepsTheCurrentOne) {
    enteredFrom(4030);
    int entered = 0;
    {
        ExpectError expect("TARGET PHASE NOT FOUND");
        phases.Advance(31, [&] { ++entered; });
    }
    EXPECT_EQ(phases.actTutPhase(), 30);
    EXPECT_EQ(entered, 1) << "the phase's routine still starts";
    phases.Advance(36, [&] { ++entered; });
    EXPECT_EQ(phases.actTutPhase(), 36);
}

} // namespace
} // namespace zq::test
