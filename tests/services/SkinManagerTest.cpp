/*
 * Checks how skins are picked, priced, unlocked, announced and loaded, with a small skins table in
 * place of server data. The fixture stores the table and resets the player's skin and reputation
 * before a manager exists, and place() then enters a scene and creates the manager there. The
 * tests read the results from the manager's static lists and active skins, so state set before
 * place() decides what they see.
 */
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/AttackInfo.h"
#include "platform/render/Drawable.h"
#include "scenes/models/NodeLooks.h"
#include "services/skins/SkinManager.h"
#include "support/CoreFixture.h"

namespace zq::test {
namespace {

class SkinManagerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Server id, name, price, reputation; ids the scene does not know are passed over.
        Persistence::SaveSkinsInfo("0,a,0,0;1,b,50,100;2,c,70,200;3,d,90,300;100,e,0,0;101,f,40,100;"
                                   "102,g,60,200;103,h,80,300;999,z,1,1;");
        PlayerInfo::skinId = 0;
        PlayerInfo::maxReputation = 0;
    }
    // The scene is entered first because it decides whose skin is shown: the player's in
    // Administration, the target's in Fight. The short step lets the new manager run before its
    // lists are read.
    SkinManager& place(SceneType scene) {
        enterScene(scene);
        SkinManager& m = NodeLooks::PlaceSkinManager(true);
        step(0.01);
        return m;
    }
};

TEST_F(SkinManagerTest, ACombinationNamesABackgroundAndANodeSkin) {
    // 203 splits into background 203 / 100 = 2 and node skin 203 % 100 = 3; node skins carry
    // server ids from 100 up, so the latter is 103.
    PlayerInfo::skinId = 203;
    place(SceneType::Administration);
    ASSERT_TRUE(SkinManager::actBckgSkin && SkinManager::actNodesSkin);
    EXPECT_EQ(SkinManager::actBckgSkin->serverId, 2);
    EXPECT_EQ(SkinManager::actNodesSkin->serverId, 103);
    EXPECT_EQ(SkinManager::actBckgSkinId(), 2);
    EXPECT_EQ(SkinManager::actNodesSkinId(), 3);
    for (auto& s : SkinManager::nodesSkins())
        EXPECT_EQ(s->CurrentlyInUse(), s->serverId == 103) << s->serverId;
    // The table's prices replace the scene's, and the lists are sorted by them.
    EXPECT_EQ(SkinManager::bckgSkins()[1]->price, 50);
    EXPECT_EQ(SkinManager::nodesSkins().back()->repNeeded, 300);

    // The player's 203 is still set, so getting 1 and 101 here shows that a fight takes the
    // target's combination instead.
    AttackInfo::targetSkinId = 101;
    place(SceneType::Fight);
    EXPECT_EQ(SkinManager::actBckgSkin->serverId, 1);
    EXPECT_EQ(SkinManager::actNodesSkin->serverId, 101);
    AttackInfo::targetSkinId = 0;
}

TEST_F(SkinManagerTest, DefaultsAreOwnedAndReputationUnlocksAtItsNeed) {
    place(SceneType::Administration);
    const auto& nodes = SkinManager::nodesSkins();
    EXPECT_TRUE(nodes[0]->AlreadyOwned() && nodes[0]->Unlocked());
    PlayerInfo::maxReputation = 100;
    // Node skin 101 needs exactly 100, so reaching the need is enough; 102 needs 200 and stays
    // locked.
    EXPECT_TRUE(nodes[1]->Unlocked());
    EXPECT_FALSE(nodes[1]->AlreadyOwned());
    EXPECT_FALSE(nodes[2]->Unlocked());
    // The empty and the non-numeric entry are passed over without losing the 2 that follows them.
    // Node and background ids share one list.
    SkinManager::UpdateAlreadyPurchasedSkins("102;;x;2");
    EXPECT_TRUE(nodes[2]->AlreadyOwned());
    EXPECT_TRUE(SkinManager::bckgSkins()[2]->purchased);
}

TEST_F(SkinManagerTest, ANewlyUnlockedSkinIsAnnouncedOnce) {
    place(SceneType::Administration);
    Persistence::SetUnlockedSkinsSum(0);
    EXPECT_FALSE(SkinManager::PerformNewSkinUnlockedTest());
    PlayerInfo::maxReputation = 300; // unlocks everything: 1 + 2 + 3 of each kind
    EXPECT_TRUE(SkinManager::PerformNewSkinUnlockedTest());
    EXPECT_FALSE(SkinManager::PerformNewSkinUnlockedTest());
}

TEST_F(SkinManagerTest, TheSkyLoadsOnlyWhenItsPathChanges) {
    SkinManager& m = place(SceneType::Administration);
    int loads = 0;
    // The counter goes in after place(), so the manager's first load is not counted. The original
    // loader is kept because the lambda refers to locals and must be taken out before the test
    // ends.
    auto loader = SkinManager::loadResourceMaterial;
    SkinManager::loadResourceMaterial = [&](const std::string& path) {
        ++loads;
        return loader(path);
    };
    // Combinations 2 and 3 share the background skin 0 that is already on show.
    SkinManager::RefreshActSkin(2);
    SkinManager::RefreshActSkin(3);
    EXPECT_EQ(loads, 0);
    // 301 is background 3 with node skin 1, so the sky path changes and exactly one load follows.
    SkinManager::RefreshActSkin(301);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(m.actBckgMatStr, SkinManager::actBckgSkin->backgroundSphereMaterialInResourcesPath);
    EXPECT_EQ(m.backgroundSphere->sharedMaterial(), m.actBckgMat);
    SkinManager::loadResourceMaterial = loader;
}

TEST_F(SkinManagerTest, AMissingTableSendsTheGameBackToReloadIt) {
    Persistence::SaveSkinsInfo("");
    place(SceneType::Administration);
    EXPECT_EQ(Persistence::GetOtherTablesVersion(), -1);
}

} // namespace
} // namespace zq::test
