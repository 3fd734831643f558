/*
 * Checks what a node shows on screen against its state. A test enters a scene, makes a node ready,
 * changes the node or its fight controller, and reads labels, materials and active flags from its
 * visual properties. Values written straight into the fight controller are followed by
 * RefreshVisual with the matching flag, while level, build time, neighbours and selection are
 * changed through the node's own methods, which update the look themselves. The scene matters, as
 * some indicators exist in certain scenes only.
 */
#include <gtest/gtest.h>

#include "NodeLookFixture.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/visuals/AffiliationIndicator.h"
#include "network/visuals/ConnectionSlotsIndicator.h"
#include "network/visuals/FirewallIndicator.h"
#include "network/visuals/InstalledProgramsIndicator.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "network/visuals/SUBufferIndicator.h"
#include "network/visuals/ShaderValues.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramFactory.h"
#include "services/skins/SkinManager.h"

namespace zq::test {
namespace {

using VI = NetNodeVisualIndicatorType;

class NodeIndicatorsTest : public NodeLookFixture {};

// The fight phase is global, so a test that changes it through this helper sets it back to Viewing
// at its end.
struct Phase {
    static void set(NetFightPhase p) { NetFightControls::setFightPhase(p); }
};

TEST_F(NodeIndicatorsTest, AConnectionNodeHasNoLevelSlotsBufferOrFirewallInAnyScene) {
    for (SceneType scene : {SceneType::Administration, SceneType::Fight, SceneType::Tutorial_B}) {
        enter(scene);
        NetNode& c = ready(NetNodeType::Connection);
        // The Farm is the control: the same scene that leaves the Connection bare must still give
        // another type its indicators.
        NetNode& farm = ready(NetNodeType::Farm);
        const NetNodeVisualProperties& v = *c.visualProp;
        EXPECT_FALSE(v.levelIndicator || v.connectionSlotsIndicator || v.suBufferIndicator || v.firewallIndicator)
            << SceneTypeMethods::SceneTypeToName(scene);
        EXPECT_TRUE(v.affiliationIndicator);
        EXPECT_TRUE(farm.visualProp->levelIndicator);
        // The Farm's firewall indicator is tied to scenes with a fight and its connection slots to
        // Administration, so code that uses either must first check that it exists.
        EXPECT_EQ(bool(farm.visualProp->firewallIndicator), SceneTypeMethods::ContainsFight(scene));
        EXPECT_EQ(bool(farm.visualProp->connectionSlotsIndicator), SceneTypeMethods::IsAdministration(scene));
    }
}

TEST_F(NodeIndicatorsTest, AnUpgradingNodeShowsItsOldLevelAndChangesModelWhenTheUpgradeEnds) {
    enter(SceneType::Administration);
    NetNode& n = ready(NetNodeType::Database, 2);
    NetNodeVisualProperties& v = *n.visualProp;
    // Kept to recognise the level's model later. It is compared but not dereferenced, since the
    // model may be gone once the upgrade ends.
    SceneObject* before = v.additionalVisualCurrentLevel.get();
    EXPECT_EQ(v.levelIndicator->label->text(), "2");
    // No table level above 2: the number is white.
    EXPECT_EQ(v.levelIndicator->mat->color(), LevelIndicator::kPlain);

    n.setLevel(3);
    // With 60 seconds left the node's level counts as 3 - 1 = 2, so the number and the model both
    // stay those of level 2.
    n.setBuildTime(60);
    EXPECT_EQ(v.levelIndicator->label->text(), "2");
    EXPECT_EQ(v.additionalVisualCurrentLevel.get(), before);
    EXPECT_TRUE(v.buildingInProgressIndicator);

    // Ending the build updates everything in one call: number, model, stored level and the
    // building marker, with no refresh asked for by the test.
    n.setBuildTime(0);
    EXPECT_EQ(v.levelIndicator->label->text(), "3");
    EXPECT_NE(v.additionalVisualCurrentLevel.get(), before);
    EXPECT_EQ(v.currentLevel, 3);
    EXPECT_FALSE(v.buildingInProgressIndicator);
}

TEST_F(NodeIndicatorsTest, AFirstBuildShowsNoNumberAndFightsNeverShowLevels) {
    enter(SceneType::Administration);
    NetNode& building = node(NetNodeType::Farm, 1);
    // The build time is set before Init so that the node is already under construction when its
    // indicators are made. level() gives 1 during a first build, so the blank label cannot come
    // from the level alone.
    building.setBuildTime(30);
    building.Init();
    EXPECT_EQ(building.visualProp->levelIndicator->label->text(), "");
    enter(SceneType::Fight);
    // This Farm is finished and at level 4, so here the blank comes from the fight scene and not
    // from a build.
    EXPECT_EQ(ready(NetNodeType::Farm, 4).visualProp->levelIndicator->label->text(), "");
}

TEST_F(NodeIndicatorsTest, FirewallShowsOneDecimalAndAClampedArc) {
    enter(SceneType::Fight);
    NetNode& n = ready(NetNodeType::Farm);
    struct Case {
        float fraction;
        const char* label;
        float arc;
    };
    // The label shows the true percentage, while the arc is held between 0.01 and 0.99. With a
    // maximum of 200, a fraction of 0.5 is 100 points and gives "50.0" and 0.5; an empty or full
    // firewall still reads "0.0" or "100.0" but stops just short of either end of the arc.
    for (Case c : {Case{0.5f, "50.0", 0.5f}, Case{0, "0.0", 0.01f}, Case{1, "100.0", 0.99f}}) {
        n.fightCtrl->maxFirewall = 200;
        n.fightCtrl->actFirewall = 200 * c.fraction;
        n.RefreshVisual(VI::Firewall);
        FirewallIndicator& f = *n.visualProp->firewallIndicator;
        EXPECT_EQ(f.label->text(), c.label);
        EXPECT_FLOAT_EQ(f.targetMat->floatValue(kCutoffValueName), c.arc);
    }
    // A node that changes sides keeps its fill on the other side's arc, though the figure stays.
    n.fightCtrl->actFirewall = 120;
    n.RefreshVisual(VI::Firewall);
    n.fightCtrl->affiliation = FightAffiliation::Attacker;
    // The second refresh has to write the cut-off to the arc now in use, though the firewall
    // itself did not change: 120 of 200 is still 0.6.
    n.RefreshVisual(VI::Firewall);
    FirewallIndicator& f = *n.visualProp->firewallIndicator;
    EXPECT_EQ(f.label->text(), "60.0");
    EXPECT_FLOAT_EQ(f.targetMat->floatValue(kCutoffValueName), 0.6f);
    // A firewall of size 0 reads as empty rather than as 0 / 0.
    n.fightCtrl->maxFirewall = 0;
    n.fightCtrl->actFirewall = 0;
    n.RefreshVisual(VI::Firewall);
    EXPECT_EQ(n.visualProp->firewallIndicator->label->text(), "0.0");
}

TEST_F(NodeIndicatorsTest, TheBufferShowsOnANeutralNodeAndGoesForGoodOnceItTakesASide) {
    enter(SceneType::Fight);
    NetNode& n = ready(NetNodeType::Farm);
    n.fightCtrl->affiliation = FightAffiliation::Neutral;
    n.fightCtrl->suLoadBufferSize = 10;
    n.fightCtrl->actSUBufferLoad = 5;
    n.RefreshVisual(VI::SUBuffer);
    // The fill is the load over the buffer size, 5 / 10.
    EXPECT_FLOAT_EQ(n.visualProp->suBufferIndicator->targetMat->floatValue(kCutoffValueName), 0.5f);
    n.fightCtrl->affiliation = FightAffiliation::Defender;
    n.RefreshVisual(VI::SUBuffer);
    // The check comes one short step after the refresh. From then on suBufferIndicator reads
    // false, so any later use has to test it first.
    step(0.01);
    EXPECT_FALSE(n.visualProp->suBufferIndicator);
}

TEST_F(NodeIndicatorsTest, ProgramSlotsCountAllButSecurityAndNeverMoreThanTheTemplateHas) {
    enter(SceneType::Fight);
    NetNode& n = ready(NetNodeType::Farm);
    n.fightCtrl->numberOfSlots = 4;
    // One virus and one security program: both are installed, but the security program takes no
    // visible slot, which leaves one used out of four.
    n.fightCtrl->installedPrograms = {NetProgramFactory::InstantiateProgram(NetProgramType::Vir_Blaster, 1),
                                      NetProgramFactory::InstantiateProgram(NetProgramType::Sec_Sentry, 1)};
    ASSERT_TRUE(n.fightCtrl->installedPrograms[0] && n.fightCtrl->installedPrograms[1]);
    n.RefreshVisual(VI::InstalledPrograms);
    InstalledProgramsIndicator& slots = *n.visualProp->installedProgramsIndicator;
    EXPECT_EQ(slots.numVisibleSlots, 4);
    EXPECT_EQ(slots.numUsedSlots, 1);
    EXPECT_EQ(slots.slotRenderers[0]->sharedMaterial(), slots.fullSlotMaterial);
    EXPECT_EQ(slots.slotRenderers[1]->sharedMaterial(), slots.freeSlotMaterial);
    // Four visible slots are renderers 0 to 3, so the one at index 4 is the first that must be
    // switched off.
    EXPECT_FALSE(slots.slotRenderers[4]->object().activeSelf());

    // A count from the server beyond the renderers shows every renderer and no more.
    n.fightCtrl->numberOfSlots = 1000;
    n.RefreshVisual(VI::InstalledPrograms);
    // The figure from the server is cut to the number of renderers, which keeps the loop over
    // slots inside the vector.
    EXPECT_EQ(slots.numVisibleSlots, static_cast<int>(slots.slotRenderers.size()));
}

TEST_F(NodeIndicatorsTest, ConnectionSlotsFillWithTheNeighbours) {
    enter(SceneType::Administration);
    NetNode& a = ready(NetNodeType::Farm);
    NetNode& b = ready(NetNodeType::Database, 1, {3, 0, 0});
    ConnectionSlotsIndicator& slots = *a.visualProp->connectionSlotsIndicator;
    EXPECT_EQ(slots.numVisibleSlots, a.maxNeighbors());
    EXPECT_EQ(slots.numUsedSlots, 0);
    // No refresh is called here or after the removal: changing the neighbours must itself update
    // the slots.
    a.AddNeighbor(&b);
    EXPECT_EQ(slots.numUsedSlots, 1);
    EXPECT_EQ(slots.slotRenderers[0]->sharedMaterial(), slots.fullSlotMaterial);
    a.RemoveNeighbor(&b);
    EXPECT_EQ(slots.slotRenderers[0]->sharedMaterial(), slots.freeSlotMaterial);
}

TEST_F(NodeIndicatorsTest, TheProductionDisplayBlanksTheLevelUntilItHides) {
    enter(SceneType::Administration);
    NetNode& n = ready(NetNodeType::Farm, 3);
    auto production = Material::create("Emissive");
    // A material passed in takes over the node's display and blanks the number; passing null gives
    // the display back and restores the level.
    n.visualProp->ShowOnDisplay(production);
    EXPECT_EQ(n.visualProp->levelIndicator->label->text(), "");
    EXPECT_EQ(n.visualProp->affiliationIndicator->nodeDisplay->sharedMaterial(), production);
    n.visualProp->ShowOnDisplay(nullptr);
    EXPECT_EQ(n.visualProp->levelIndicator->label->text(), "3");
    EXPECT_NE(n.visualProp->affiliationIndicator->nodeDisplay->sharedMaterial(), production);
}

TEST_F(NodeIndicatorsTest, StealthAccessLightsTheAttackersRingWhileTheBodyKeepsItsSide) {
    enter(SceneType::Fight);
    NetNode& n = ready(NetNodeType::Farm);
    AffiliationIndicator& side = *n.visualProp->affiliationIndicator;
    auto body = side.indicator[0]->sharedMaterial();
    // The ring's side colour is the second of its materials. The lambda reads it anew at each
    // call, because a refresh can replace it.
    auto ring = [&] { return side.nodeRing->sharedMaterials()[1]; };
    auto neutralRing = ring();

    Phase::set(NetFightPhase::Stealth);
    // Access gained in the stealth phase colours the ring alone. The node's affiliation has not
    // changed, so its body must keep the same material as before.
    n.fightCtrl->setStealthAccess(true);
    n.RefreshVisual(VI::Affiliation);
    EXPECT_EQ(ring(), side.attackerRingMaterial);
    EXPECT_EQ(side.indicator[0]->sharedMaterial(), body);

    // A change of phase alone recolours nothing.
    Phase::set(NetFightPhase::Brute);
    n.RefreshVisual(VI::Affiliation);
    EXPECT_EQ(ring(), side.attackerRingMaterial);

    // Once the affiliation itself changes, the body follows: it takes the attacker's materials,
    // and the attacker's shape replaces the neutral one.
    n.fightCtrl->affiliation = FightAffiliation::Attacker;
    n.RefreshVisual(VI::Affiliation);
    EXPECT_EQ(side.indicator[1]->sharedMaterial(), side.attackerMaterial[1]);
    EXPECT_TRUE(side.attackerShape->activeSelf());
    EXPECT_FALSE(side.neutralShape->activeSelf());
    (void)neutralRing;
    Phase::set(NetFightPhase::Viewing);
}

TEST_F(NodeIndicatorsTest, FlagsWithoutAHandlerChangeNothing) {
    enter(SceneType::Fight);
    NetNode& n = ready(NetNodeType::Farm);
    n.fightCtrl->maxFirewall = 10;
    n.fightCtrl->actFirewall = 3;
    // The label is read after the firewall values change but before any refresh. If one of the
    // flags below redrew the firewall, the text would become "30.0" and the comparison would fail.
    std::string shown = n.visualProp->firewallIndicator->label->text();
    n.RefreshVisual(VI::Capacity | VI::Selection | VI::Highlight);
    EXPECT_EQ(n.visualProp->firewallIndicator->label->text(), shown);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(NodeIndicatorsTest, SelectionAndHighlightMarkersFollowTheNode) {
    enter(SceneType::Fight);
    NetNode& n = ready(NetNodeType::Farm);
    // Both markers exist from the start and are merely switched on and off, so these pointers can
    // be taken once and used through the whole test.
    SceneObject* selection = n.visualProp->selectionIndicator.get();
    SceneObject* highlight = n.visualProp->highlightIndicator.get();
    ASSERT_TRUE(selection && highlight);
    EXPECT_FALSE(selection->activeSelf() || highlight->activeSelf());
    n.Select();
    n.Highlight();
    EXPECT_TRUE(selection->activeSelf() && highlight->activeSelf());
    // Selection and highlight are separate states with their own markers, so each has to be undone
    // by its own call.
    n.Deselect();
    n.Unhighlight();
    EXPECT_FALSE(selection->activeSelf() || highlight->activeSelf());
}

} // namespace
} // namespace zq::test
