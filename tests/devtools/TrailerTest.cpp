// The trailer tool in the running game: a take recorded with the administration's edits, written to its
// numbered file, and played back with its camera move, without a request of its own.
#include <gtest/gtest.h>

#include "core/util/DelimitedText.h"
#include "devtools/TrailerRecorderControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeType.h"
#include "platform/device/Files.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "server/Server.h"
#include "shell/input/CameraManipulation_final01.h"
#include "support/ExpectedErrors.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

using T = TrailerRecorderControls;

NetNode* nodeOfType(NetNodeType type) {
    for (const Ref<NetNode>& n : NetNodeManager::allNodes)
        if (n && n->nodeType() == type) return n.get();
    return nullptr;
}

int requestsSoFar(GameTest& t) {
    int total = 0;
    for (const auto& [command, count] : t.server().commandCounts())
        total += count;
    return total;
}

class TrailerTest : public GameTest {
protected:
    void enter(const char* scene) {
        GameOptions options;
        options.args = {"--scene", scene};
        startGame(options);
        ASSERT_TRUE(waitForScene(scene, 60));
        ASSERT_TRUE(waitUntil([] { return T::instance && T::instance->netReady; }, "the trailer's network"));
    }
    void switchTo(const char* scene) {
        Engine::loadScene(scene);
        ASSERT_TRUE(waitForScene(scene));
        ASSERT_TRUE(waitUntil([] { return T::instance && T::instance->netReady; }, "the trailer's network"));
    }
    std::string folder() const { return dataDir + "/"; }
    std::vector<std::string> lines(int id) const {
        auto text = Files::read(folder() + std::to_string(id) + T::kExtension);
        return text ? Delimited::split(*text, '\n') : std::vector<std::string>{};
    }
};

TEST_F(TrailerTest, SeedWrapsIn32BitsAndKeepsTheDividendsSign) {
    struct Case {
        int32_t parent, seed;
    };
    // 213127 mod 312 is 31; 20000 x 213127 wraps to -32427296, whose remainder is -200.
    for (Case c : {Case{0, 0}, Case{1, 31 * 413}, Case{-1, -31 * 413}, Case{20000, -200 * 413}})
        EXPECT_EQ(T::BuildOffsetSeed(c.parent), c.seed) << c.parent;
}

TEST_F(TrailerTest, ATakeIsWrittenAndPlaysBackWithItsCameraAndNoRequest) {
    enter("Trailer_Record");
    T& rec = *T::instance;
    EXPECT_EQ(rec.trailerStr(), rec.recording_Nodes + "@" + rec.recording_Topology);
    NetNode* core = nodeOfType(NetNodeType::Core);
    ASSERT_NE(core, nullptr);
    // The player taps the Core once the camera has settled. Two edits 0.04 s apart write no wait between them; one 1.2
    // s later writes it.
    wait(2);
    tapObject(core->object());
    frame(0.04);
    T::InstantUpgradeSelectedNode();
    wait(1.2);
    T::BuyAndBuildNewNode(NetNodeType::Farm, NodeConstructionBlocker::None);
    NetNode* farm = nodeOfType(NetNodeType::Farm);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->serverId, 2);
    frame();
    // An upgrade started here stays under way (no timers run) and sends nothing, until it is finished.
    T::SelectNode(farm, false);
    const int before = requestsSoFar(*this);
    T::UpgradeSelectedNode();
    EXPECT_GT(farm->buildTime(), 0);
    wait(2);
    EXPECT_GT(farm->buildTime(), 0);
    T::FinishBuildingSelectedNode();
    EXPECT_LE(farm->buildTime(), 0);
    EXPECT_EQ(requestsSoFar(*this), before);

    const std::string actions = rec.trailerStr();
    const std::string net = rec.recording_Nodes + "@" + rec.recording_Topology;
    // The camera settles before the first tap: a wait comes first.
    const std::string items = actions.substr(net.size());
    const std::string edits =
        "@s,0@s,0@iu@w,1.2@b," + std::to_string(static_cast<int>(NetNodeType::Farm)) + "@s,2@su@w,2.0@fu";
    EXPECT_EQ(items.rfind("@w,", 0), 0u) << items;
    EXPECT_TRUE(items.ends_with(edits)) << items;
    switchTo("Trailer_Playback");
    auto file = lines(1);
    ASSERT_EQ(file.size(), 4u) << "three lines, each ended by a line break";
    EXPECT_EQ(file[0], actions);
    EXPECT_EQ(file[3], "");
    EXPECT_EQ(*Files::read(folder() + T::kLastIdFile), "1");
    // The Farm's position is recorded at the action that built it.
    EXPECT_NE(file[1].find(",2,"), std::string::npos) << file[1];

    T& play = *T::instance;
    const int requests = requestsSoFar(*this);
    const float zoomEnd = play.camZoomStartEnd.y;
    ASSERT_TRUE(waitUntil([] { return nodeOfType(NetNodeType::Farm) != nullptr; }, "the Farm built again", 20));
    ASSERT_TRUE(waitUntil(
        [] {
            return nodeOfType(NetNodeType::Farm)->levelRaw() == 2 && nodeOfType(NetNodeType::Farm)->buildTime() <= 0;
        },
        "the Farm's upgrade finished again", 20));
    EXPECT_EQ(nodeOfType(NetNodeType::Core)->levelRaw(), 2);
    wait(5);
    EXPECT_EQ(requestsSoFar(*this), requests) << "playback sends nothing";
    // The camera zooms towards the end zoom and turns.
    EXPECT_NEAR(play.cam->GetTargetZoom(), std::min(play.actCamZoomDuringPlayback, zoomEnd), 1e-3);
    EXPECT_GT(play.actCamRotDuringPlayback.y, play.camRotY + 10);
}

TEST_F(TrailerTest, AnUnreadableIdFileNeverOverwritesATrailerAndADamagedFileSaysSo) {
    enter("Trailer_Record");
    Files::write(folder() + T::kLastIdFile, "garbage");
    Files::write(folder() + "1.trailer", "kept\n\n0,1\n");
    ASSERT_TRUE(T::instance->SaveTrailer());
    EXPECT_EQ(*Files::read(folder() + "1.trailer"), "kept\n\n0,1\n");
    EXPECT_EQ(lines(2).size(), 4u);
    EXPECT_EQ(*Files::read(folder() + T::kLastIdFile), "2");
    {
        // A folder that cannot be made (a file stands in its place) loses the take loudly, and the id stays.
        T::instance->trailersFolder = folder() + "1.trailer/";
        ExpectError unwritable("cannot write");
        EXPECT_FALSE(T::instance->SaveTrailer());
        T::instance->trailersFolder = folder();
    }
    EXPECT_EQ(*Files::read(folder() + T::kLastIdFile), "2");

    // A take without waits goes straight to its end zoom.
    Files::write(folder() + "3.trailer", T::instance->trailerStr() + "\n\n30,35\n");
    Files::write(folder() + "4.trailer", "0,2,7,1,0;@|\nnot positions\n30\n");
    Engine::loadScene("Trailer_Playback");
    ASSERT_TRUE(waitForScene("Trailer_Playback"));
    // After the recording's own save at its end, before the playback reads the id.
    Files::write(folder() + T::kLastIdFile, "3");
    ASSERT_TRUE(waitUntil([] { return T::instance && T::instance->netReady; }, "the trailer's network"));
    wait(1);
    EXPECT_FLOAT_EQ(T::instance->cam->GetTargetZoom(), 35);
    // A damaged zoom, network or item is found before anything is built or played.
    const std::string net = T::instance->recording_Nodes + "@" + T::instance->recording_Topology;
    const std::string damagedFiles[] = {
        "0,2,7,1,0;@|\nnot positions\n30\n",
        "0,2,7,x,0;@0*0*0_|_|0_\n\n30,40\n",
        net + "@w,0.2@b,999\n\n30,40\n",
        net + "@s,first\n\n30,40\n",
        net + "@cc,1\n\n30,40\n",
    };
    for (const std::string& text : damagedFiles) {
        Files::write(folder() + "4.trailer", text);
        ExpectError damaged("is damaged");
        T::instance->trailerIdToLoad = 4;
        EXPECT_FALSE(T::instance->LoadTrailerFromFile()) << text;
        EXPECT_FLOAT_EQ(T::instance->camZoomStartEnd.y, 35) << "a damaged file changes nothing: " << text;
    }
}

TEST_F(TrailerTest, APlaybackItemNamingAMissingNodeCancelsItsDrag) {
    enter("Trailer_Record");
    // A Core with a Connection and two Farms in a ring-to-be; the take joins the Core to the far Farm, then names a
    // node that is not there: that drag must not start from the Core again and cut its edge to the near Farm.
    const int farm = NetNodeTypeUtils::GetNetNodeTypeId(NetNodeType::Farm);
    Files::write(folder() + "1.trailer",
                 fmt::format("0,2,7,1,0;1,2,{0},1,0;2,2,{0},1,0;3,2,8,1,0;@0*0*0_3*0*0_3*0*3_-3*0*0_|0*1_1*2_0*3_|"
                             "0_1_2_3_@cc,0,2@cc,99,1\n\n30,35\n",
                             farm));
    Engine::loadScene("Trailer_Playback");
    ASSERT_TRUE(waitForScene("Trailer_Playback"));
    Files::write(folder() + T::kLastIdFile, "1");
    ASSERT_TRUE(waitUntil([] { return T::instance && T::instance->netReady; }, "the trailer's network"));
    ASSERT_TRUE(waitUntil([] { return T::instance->trailerActionId >= 2; }, "both items played"));
    ASSERT_EQ(NetNodeManager::allNodes.size(), 4u);
    std::vector<int> coreNeighbours;
    for (const auto& n : nodeOfType(NetNodeType::Core)->neighbors)
        coreNeighbours.push_back(n->serverId);
    std::sort(coreNeighbours.begin(), coreNeighbours.end());
    EXPECT_EQ(coreNeighbours, (std::vector<int>{1, 2, 3})) << "the Core keeps its edges and gains the far Farm";
}

} // namespace
} // namespace zq::test
