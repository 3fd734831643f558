// Uploading the network's layout after edits: the quiet time, one upload at a time, and the guards.
#include "network/model/NetSaver.h"
#include "NetworkFixture.h"
#include "administration/NetAdministrationControls.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "support/ExpectedErrors.h"

namespace zq::test {
namespace {

// Each test starts from a finished two-node network in Administration and counts uploads by
// looking through the sent requests. Replies are given by hand, so an upload stays open until the
// test answers it.
class NetSaverTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        PlayerInfo::sessionId = "session";
        ASSERT_TRUE(build(SceneType::Administration, {{1, TypeId::Core}, {2, TypeId::Connection}}, {{0, 1}}));
        // Taken after the build, so that requests sent while the scene loaded are not searched.
        // Tests that load another scene themselves set it again.
        first = sentCount();
    }
    size_t uploads() const {
        size_t n = 0;
        for (size_t i = first; i < sentCount(); ++i)
            if (request(i).url.find("?net_update=1&id_player=42&net=") != std::string::npos) ++n;
        return n;
    }
    // Walks backwards from the newest request. The index is compared before it is decremented, so
    // the loop visits sentCount() - 1 down to first and cannot wrap below zero. Throwing when
    // there is no match keeps a reply from going to an unrelated request.
    size_t lastUpload() const {
        for (size_t i = sentCount(); i-- > first;)
            if (request(i).url.find("?net_update=1") != std::string::npos) return i;
        throw std::runtime_error("nothing uploaded");
    }
    size_t first = 0;
};

// Every call restarts the wait. The last one comes at 4 s and the loop ends at 6 s, so 2.9 s more
// makes 4.9 quiet seconds and a further 0.2 passes the fifth. Had the first call's timer kept
// running, an upload would have gone out at 5 s.
TEST_F(NetSaverTest, SchedulingWaitsForFiveQuietSeconds) {
    for (int i = 0; i < 3; ++i) {
        NetSaver::ScheduleNetResave();
        passTime(2);
    }
    EXPECT_EQ(uploads(), 0u);
    passTime(2.9);
    EXPECT_EQ(uploads(), 0u);
    passTime(0.2);
    ASSERT_EQ(uploads(), 1u);
    // %7C is the escaped bar between the parts of the layout: first the edge between places 0 and
    // 1, then the server ids 1 and 2. The ampersand shows that the layout ends there.
    EXPECT_NE(request(lastUpload()).url.find("%7C0*1_%7C1_2_&"), std::string::npos) << request(lastUpload()).url;
}

TEST_F(NetSaverTest, OneUploadAtATimeWithAFollowUp) {
    NetSaver::SaveNet(false);
    ASSERT_EQ(uploads(), 1u);
    // Both kinds of request arrive while the first upload is unanswered. They are merged into a
    // single follow-up, as the last check shows.
    NetSaver::SaveNet(true);
    NetSaver::ScheduleNetResave();
    EXPECT_EQ(uploads(), 1u);
    passTime(10);
    EXPECT_EQ(uploads(), 1u);

    // The quiet time is counted from the reply: although 10 seconds have already gone by, the
    // follow-up waits about 5 more.
    reply(lastUpload(), 200, "ok");
    passTime(4.9);
    EXPECT_EQ(uploads(), 1u);
    passTime(0.2);
    EXPECT_EQ(uploads(), 2u);
    reply(lastUpload(), 200, "ok");
    passTime(10);
    EXPECT_EQ(uploads(), 2u);
}

TEST_F(NetSaverTest, GuardsKeepThePendingFlag) {
    NetSaver::ScheduleNetResave();
    NetAdministrationControls::netManipulationDisabled = true;
    NetSaver::SaveNet(false);
    // A refused save must leave the flag set, because it is what brings the edit back once the
    // guard is lifted.
    EXPECT_TRUE(NetSaver::resaveInNearFuture);
    passTime(6);
    EXPECT_EQ(uploads(), 0u);
    // Sent on the first frame after edits are allowed again.
    NetAdministrationControls::netManipulationDisabled = false;
    // One frame is enough, since the 6 seconds spent behind the guard already used up the quiet
    // time.
    pump(0.02);
    EXPECT_EQ(uploads(), 1u);

    NetAdministrationControls::canSaveNet = false;
    NetSaver::resaveInNearFuture = true;
    NetSaver::SaveNet(false);
    EXPECT_TRUE(NetSaver::resaveInNearFuture);
    NetAdministrationControls::canSaveNet = true;
}

TEST_F(NetSaverTest, OutsideAdministrationOnlyTheWishIsKept) {
    enterScene(SceneType::World);
    // Loading the World scene may send requests of its own, so counting starts after it.
    first = sentCount();
    NetSaver::SaveNet(true);
    EXPECT_TRUE(NetSaver::resaveInNearFuture);
    passTime(6);
    EXPECT_EQ(uploads(), 0u);
}

TEST_F(NetSaverTest, APendingEditIsSentBeforeTheSceneChanges) {
    SceneObject& cover = Engine::createObject("Cover");
    SceneInfo::instance()->sceneTransitionEffect = &cover.addComponent<SceneTransitionEffect>();
    NetSaver::ScheduleNetResave();
    // One second is well inside the quiet time, and even with the 3 seconds after the change only
    // 4 have passed. The upload counted below therefore comes from leaving the scene and not from
    // the timer.
    passTime(1);
    SceneInfo::GoToScene(SceneType::World, true);
    passTime(3);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::World);
    EXPECT_EQ(uploads(), 1u);
}

// An edit made while an upload is out follows that upload's reply, whichever road leaves the scene meanwhile, and
// nothing older comes after it.
TEST_F(NetSaverTest, AnEditDuringAnUploadOutlivesItsScene) {
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered change" : "uncovered change");
        ASSERT_TRUE(build(SceneType::Administration,
                          {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}},
                          {{0, 1}, {0, 2}, {0, 3}}));
        first = sentCount();
        SceneObject& cover = Engine::createObject("Cover");
        SceneInfo::instance()->sceneTransitionEffect = &cover.addComponent<SceneTransitionEffect>();
        NetSaver::SaveNet(false);
        ASSERT_EQ(uploads(), 1u);
        const size_t held = lastUpload();
        // The new edge makes the layout differ from the one already on its way, so the check at
        // the end can tell which of the two was sent second.
        node(3).AddNeighbor(&node(4));
        NetSaver::SaveNet(true);
        // Edges and ids; the positions move as the network settles.
        std::string edited = NetBuilder::GetSerializedLevel();
        // Everything before the first bar is positions and is dropped. The bars that remain are
        // escaped as they appear in the request's address; the replacement contains no bar, so the
        // loop ends.
        edited = edited.substr(edited.find('|'));
        for (size_t at; (at = edited.find('|')) != std::string::npos;)
            edited.replace(at, 1, "%7C");
        SceneInfo::GoToScene(SceneType::World, covered);
        passTime(3);
        ASSERT_EQ(SceneInfo::GetSceneType(), SceneType::World);
        EXPECT_EQ(uploads(), 1u) << "one upload at a time";

        reply(held, 200, "ok");
        // After the reply a single frame must be enough. The edit belongs to a scene that is gone,
        // and it goes out from World without another quiet time.
        pump(0.02);
        ASSERT_EQ(uploads(), 2u);
        EXPECT_NE(request(lastUpload()).url.find(edited + "&"), std::string::npos) << request(lastUpload()).url << "\n"
                                                                                   << edited;
        reply(lastUpload(), 200, "ok");
        passTime(10);
        EXPECT_EQ(uploads(), 2u);
    }
}

// A network that no repair makes whole (a second Connection with nowhere to go) stays the game's own: the server
// keeps its copy.
TEST_F(NetSaverTest, ANetworkTheCoreDoesNotReachIsNeverUploaded) {
    // Two errors are announced in advance: the first for the build that cannot join the nodes, the
    // second for the save that is turned down.
    ExpectError unrepaired("no edge fits");
    ExpectError refused("the Core does not reach every node");
    EXPECT_FALSE(
        build(SceneType::Administration, {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Connection}}, {}));
    // Makes sure the network really is in pieces; otherwise the missing upload below would prove
    // nothing about this guard.
    ASSERT_FALSE(NetNodeManager::CoreReachesEveryNode());
    first = sentCount();
    NetSaver::SaveNet(true);
    passTime(6);
    EXPECT_EQ(uploads(), 0u);
}

TEST_F(NetSaverTest, AFailedUploadReturnsToTheStart) {
    NetSaver::SaveNet(false);
    // An error status on the upload takes the player out of Administration to the Splash scene;
    // the 2 seconds give that change time to happen.
    reply(lastUpload(), 500, "Unknown");
    passTime(2);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

} // namespace
} // namespace zq::test
