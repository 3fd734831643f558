/*
 * Checks what a node's model displays for the state behind it: materials and effects for side,
 * stun and wraith, fill levels, AI lamps, avatars and gate barriers. A scene is entered before a
 * node is made, since several displays draw on different sources in fights and in administration.
 * Nodes from ready() are used as they come, while those meant to be under construction come from
 * node(), get a build time and only then Init. The displays are refreshed directly or by stepping,
 * then read back from materials, active flags and pool counts. Prefab names, program records and
 * the library time stamp are static, so the tests that rely on them set or clear them.
 */
#include <gtest/gtest.h>

#include "NodeLookFixture.h"
#include "fight/NetFightControls.h"
#include "network/visuals/AINodeAdditionalVisuals.h"
#include "network/visuals/AdditionalVisualAffiliationIndication.h"
#include "network/visuals/AdditionalVisualRematerialer.h"
#include "network/visuals/LibraryFillIndicatorController.h"
#include "network/visuals/NetNodeAdditionalVisuals.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "network/visuals/NetNodeSimpleAnimController_AIs.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "network/visuals/ShaderValues.h"
#include "network/visuals/StorageFillIndicatorController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Pool.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/PlayersProgramRecord.h"
#include "programs/ai/AIFightAvatar.h"

namespace zq::test {
namespace {

using Used = AdditionalVisualAffiliationIndication::MaterialsUsed;

class ModelStateDisplaysTest : public NodeLookFixture {};

// A wraith counts only while the attacker does not hold the node, and there it beats a stun. On an
// attacker's node it is passed over, so the stun shows if there is one, otherwise the side. One
// display object runs through all the cases, so each Refresh must also replace the result of the
// one before.
TEST_F(ModelStateDisplaysTest, TheModelShowsWraithStunAndSideInThatOrder) {
    enter(SceneType::Fight);
    NetNode& n = ready(NetNodeType::Farm);
    AdditionalVisualAffiliationIndication& shown = *n.visualProp->additionalVisualAffiliationIndication;
    struct Case {
        FightAffiliation side;
        bool stunned, wraithed;
        Used expected;
    };
    for (Case c : {Case{FightAffiliation::Attacker, false, true, Used::Attacker},
                   Case{FightAffiliation::Attacker, true, true, Used::Stunned},
                   Case{FightAffiliation::Neutral, true, true, Used::Wraithed},
                   Case{FightAffiliation::Defender, false, true, Used::Wraithed},
                   Case{FightAffiliation::Defender, true, false, Used::Stunned},
                   Case{FightAffiliation::Neutral, false, false, Used::Original}}) {
        shown.Refresh(c.side, c.stunned, c.wraithed);
        EXPECT_EQ(shown.materialsUsed, c.expected);
    }
}

TEST_F(ModelStateDisplaysTest, AStunEffectEndsWithTheStunAndAWraithEffectStays) {
    enter(SceneType::Fight);
    for (const char* pool : {"stun fx", "wraith fx"})
        Pools::registerTemplate(pool,
                                [](SceneObject* parent) -> SceneObject& { return Engine::createObject("fx", parent); });
    NetFightControls::stunnedEfectParticlesPrefab = "stun fx";
    NetFightControls::wraithedEfectParticlesPrefab = "wraith fx";
    NetNode& n = ready(NetNodeType::Farm);
    AdditionalVisualAffiliationIndication& shown = *n.visualProp->additionalVisualAffiliationIndication;
    // Effects do not follow the precedence of the materials: a neutral node with both states shows
    // the wraith material, yet the stun effect is spawned as well.
    shown.Refresh(FightAffiliation::Neutral, true, true);
    EXPECT_EQ(Pools::spawnedCount("stun fx"), 1);
    shown.Refresh(FightAffiliation::Neutral, false, true);
    EXPECT_EQ(Pools::spawnedCount("stun fx"), 0);
    EXPECT_EQ(Pools::spawnedCount("wraith fx"), 1);
    // The names are static and would outlast this test, along with the pools they point to.
    NetFightControls::stunnedEfectParticlesPrefab.clear();
    NetFightControls::wraithedEfectParticlesPrefab.clear();
}

TEST_F(ModelStateDisplaysTest, ARematerialiserSwapsOnlyItsFlaggedSlots) {
    enter(SceneType::Fight);
    auto& o = Engine::createObject("part");
    auto a = Material::create("Lit"), b = Material::create("Lit"), c = Material::create("Lit");
    auto& r = o.addComponent<MeshRenderer>();
    r.setSharedMaterials({a, b, c});
    // No flags are set here, so the component's default applies, which marks slot 0 alone. The
    // renderer already carries a, b and c when the component is added, and these are what Original
    // has to bring back.
    auto& swap = o.addComponent<AdditionalVisualRematerialer>();
    auto stunned = Material::create("Emissive");
    NetFightControls::stunnedNodeMaterial = stunned;
    swap.Rematerialize(Used::Stunned);
    EXPECT_EQ(r.sharedMaterials(), (std::vector<std::shared_ptr<Material>>{stunned, b, c}));
    swap.Rematerialize(Used::Original);
    EXPECT_EQ(r.sharedMaterials(), (std::vector<std::shared_ptr<Material>>{a, b, c}));
}

TEST_F(ModelStateDisplaysTest, StorageFillsLightTheirFirstStepsEarly) {
    struct Case {
        float fill;
        int step;
    };
    // The results match floor(fill * 4) + 1, held to 4: 0.1 gives 0 + 1 = 1, 0.5 gives 2 + 1 = 3,
    // and 1 would give 5 but stays at 4. Zero, negative fills and NaN give 0, so an empty store
    // lights nothing while the smallest amount lights one step.
    for (Case c : {Case{0, 0}, Case{0.1f, 1}, Case{0.25f, 2}, Case{0.5f, 3}, Case{0.75f, 4}, Case{1, 4}, Case{2, 4},
                   Case{-1, 0}, Case{std::nanf(""), 0}})
        EXPECT_EQ(StorageFillIndicatorController::FillStep(c.fill, 4), c.step) << c.fill;

    enter(SceneType::Administration);
    NetNode& db = ready(NetNodeType::Database, 3);
    auto* fill = db.object().getComponentInChildren<StorageFillIndicatorController_Database>();
    ASSERT_TRUE(fill);
    // Stops the test here if the model has fewer states, as indices 2 and 3 are read below.
    ASSERT_EQ(fill->fillStates.size(), 4u);
    fill->RefreshFillAmount(0.5f);
    // A fill of 0.5 is step 3 of 4, so indices 0 to 2 are full and index 3 is the first empty one.
    EXPECT_EQ(fill->fillStates[2]->sharedMaterial(), fill->fullState);
    EXPECT_EQ(fill->fillStates[3]->sharedMaterial(), fill->emptyState);

    NetNode& mixer = ready(NetNodeType::BitcoinMixer, 3, {4, 0, 0});
    auto* bands = mixer.object().getComponentInChildren<StorageFillIndicatorController_Mixer>();
    ASSERT_TRUE(bands);
    // The 0.3 goes first so that the return to 0 has to undo an earlier fill. The mixer's bands
    // are whole objects that are switched off, where the database swaps materials.
    bands->RefreshFillAmount(0.3f);
    bands->RefreshFillAmount(0);
    for (const Ref<SceneObject>& band : bands->fillStates)
        EXPECT_FALSE(band->activeSelf());
}

TEST_F(ModelStateDisplaysTest, LibrariesMadeWithinASecondOfAFightShowOneFill) {
    enter(SceneType::Fight);
    // A stamp of -10 is more than a second old, whatever an earlier test left in this static, so
    // the first library cannot take over an old fill. The second is made with no step in between
    // and has to share the first one's.
    LibraryFillIndicatorController::timePercSetInFight = -10;
    auto fillOf = [](NetNode& n) {
        auto* lib = n.object().getComponentInChildren<LibraryFillIndicatorController>();
        return lib->targetMaterial->floatValue(kCutoffValueName);
    };
    NetNode& first = ready(NetNodeType::Library);
    NetNode& second = ready(NetNodeType::Library, 1, {4, 0, 0});
    EXPECT_EQ(fillOf(first), fillOf(second));
    // Equality alone would also hold for two libraries that both stayed at 0.
    EXPECT_GE(fillOf(first), 0.1f);

    // In administration: the compiled programs over the libraries' capacity; none built yet shows empty.
    enter(SceneType::Administration);
    NetProgramManager::ClearProgramRecords();
    NetNode& building = node(NetNodeType::Library);
    building.setBuildTime(100);
    building.Init();
    // With no records and no finished library the quotient would be 0 over 0. A NaN would fail
    // this comparison, so the empty case must be handled before dividing.
    EXPECT_EQ(fillOf(building), 0);
}

TEST_F(ModelStateDisplaysTest, AnAiLampFollowsItsProgramInAdministrationAndTheBuildInFights) {
    enter(SceneType::Administration);
    NetProgramManager::ClearProgramRecords();
    NetNode& ai = ready(NetNodeType::AIOffensive);
    auto* visuals = ai.object().getComponentInChildren<AINodeAdditionalVisuals>();
    ASSERT_TRUE(visuals);
    // The lamp is material slot 1 of the indicator, read again at each call so that it shows the
    // latest refresh.
    auto lamp = [&] { return visuals->aiReadyIndicatorRenderer->sharedMaterials()[1]; };
    // Without a record the AI is not ready.
    EXPECT_EQ(lamp(), visuals->aiNotFightReadyMaterial);

    // The lamp reads the record it holds until the manager invalidates it.
    auto record = std::make_shared<PlayersProgramRecord>(NetProgramType::AI_Offensive, 0.f);
    record->setLevel(1);
    record->setNumberCompiled(1);
    visuals->ppr = record;
    // The lamp is not told about changes to the record but picks them up while time passes. The
    // test allows 1.2 s here and 0.6 s below, so a longer refresh interval would break it.
    for (int i = 0; i < 12; ++i)
        step(0.1);
    EXPECT_EQ(lamp(), visuals->aiFightReadyMaterial);
    // Level and compiled count stay as they were, so a pending revive time is enough to make the
    // AI not ready.
    record->setAiReviveTime(300);
    for (int i = 0; i < 6; ++i)
        step(0.1);
    EXPECT_EQ(lamp(), visuals->aiNotFightReadyMaterial);

    enter(SceneType::Fight);
    NetNode& building = node(NetNodeType::AIDefensive);
    building.setBuildTime(50);
    building.Init();
    auto* fightVisuals = building.object().getComponentInChildren<AINodeAdditionalVisuals>();
    EXPECT_EQ(fightVisuals->aiReadyIndicatorRenderer->sharedMaterials()[1], fightVisuals->aiNotFightReadyMaterial);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(ModelStateDisplaysTest, AnAiNodeCarriesTheAvatarOfItsLevelAndAFinishedGateItsBarrier) {
    enter(SceneType::Administration);
    NetNode& ai = ready(NetNodeType::AIStealth, 2);
    auto* avatar = ai.object().getComponentInChildren<AIFightAvatar>();
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->associatedNode.get(), &ai);
    // Templates are indexed from 0, so level 2 uses entry 1. The pool count shows that the avatar
    // is the one for this level and that it was spawned once.
    EXPECT_EQ(Pools::spawnedCount(NetProgramSettings::aiProps_Stealth().aiAvatarTemplate[1]), 1);

    NetNode& gate = node(NetNodeType::CodeGate, 1, {5, 0, 0});
    gate.setBuildTime(20);
    gate.Init();
    EXPECT_FALSE(gate.visualProp->codeGateBarrier);
    // Finishing the build must raise the barrier at once, through the setter alone: there is no
    // step and no second Init before the check.
    gate.setBuildTime(0);
    EXPECT_TRUE(gate.visualProp->codeGateBarrier);

    // In a fight a finished AI node shows no avatar of its own: its program brings one.
    enter(SceneType::Fight);
    NetNode& fighting = ready(NetNodeType::AIOffensive, 1);
    EXPECT_FALSE(fighting.object().getComponentInChildren<AIFightAvatar>());
}

} // namespace
} // namespace zq::test
