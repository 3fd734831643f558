/*
 * Runs stealth viruses and fight AIs on small node graphs, checking what they do to a node, which
 * node they choose and when they act. Install puts a program on the node with the given id and
 * returns it; the AI tests cast it to the concrete class to read its state and target. Time
 * advances by 0.04 s a step, and the phase set beforehand decides whether a program moves on at
 * all. Where security nodes serve merely as targets, an installTime_I of 9999 keeps them silent
 * for the whole test.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/visuals/AdditionalVisualRematerialer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/ProgramFight.h"
#include "programs/ai/AIFightAvatar.h"
#include "programs/ai/NetAI_Defensive.h"
#include "programs/ai/NetAI_Offensive.h"
#include "programs/ai/NetAI_Stealth.h"
#include "programs/viruses/NetDiscreetVirus_DataLeech.h"

namespace zq {
namespace {

using A = FightAffiliation;
using T = NetProgramType;
namespace NodeId = test::NodeId;
namespace ProgramId = test::ProgramId;

class StealthAndAiTest : public test::ProgramFight {};

TEST_F(StealthAndAiTest, StealthVirusesActOnlyInTheStealthPhase) {
    UsePrograms({{ProgramId::Access, {.installTime_I = 1, .extra = {5, 0, 0, 0}}},
                 {ProgramId::Portal, {.installTime_I = 1, .extra = {5, 0, 0, 0}}},
                 {ProgramId::Wraith, {.installTime_I = 1, .extra = {5, 0, 0, 0}}}});
    // Connection 1 - Farm 2 - Sentry 3.
    Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::Sentry)}, {{0, 1}, {1, 2}});
    auto access = Install(T::SVir_Access, 1);
    ASSERT_TRUE(access);
    // Five steps are 0.2 s, twice the installation time, so a clock that ran in this phase would
    // show up here.
    Steps(5);
    EXPECT_EQ(access->actInstallTime, 0) << "Viewing: the installation stands still";
    Phase(NetFightPhase::Stealth);
    Steps(3);
    EXPECT_EQ(access->state(), NetProgramState::Uninstalled);
    ASSERT_TRUE(fc(2).stealthAccess());
    auto portal = Install(T::SVir_Portal, 2);
    ASSERT_TRUE(portal);
    Steps(3);
    EXPECT_EQ(fc(2).affiliation, A::Attacker);
    EXPECT_TRUE(fc(2).installedPrograms.empty()) << "the Portal removes itself";
    fc(3).setStealthAccess(true);
    // Checked beforehand, so that the Sentry's absence after the Wraith shows a removal and not a
    // node that never had one.
    ASSERT_TRUE(fc(3).SecurityPresent(T::Sec_Sentry, 1, 1));
    ASSERT_TRUE(Install(T::SVir_Wraith, 3));
    Steps(3);
    EXPECT_TRUE(fc(3).wraithed());
    EXPECT_EQ(fc(3).affiliation, A::Defender);
    EXPECT_FALSE(fc(3).SecurityPresent(T::Sec_Sentry, 1, 1));
}

TEST_F(StealthAndAiTest, TheDataLeechDrainsItsBoostOnTopOfTheNodesOwnUpload) {
    // The Database uploads 10 a second; the leech adds 50 % of that.
    UsePrograms({{ProgramId::DataLeech, {.installTime_I = 1, .extra = {2, 50, 0, 0}}}});
    Build({N(1, NodeId::Connection), N(2, NodeId::Database)}, {{0, 1}});
    fc(2).setStealthAccess(true);
    Phase(NetFightPhase::Stealth);
    auto leech = std::dynamic_pointer_cast<NetDiscreetVirus_DataLeech>(Install(T::DVir_DataLeech, 2));
    ASSERT_TRUE(leech);
    auto* storage = dynamic_cast<NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(fc(2).specialProps.get());
    ASSERT_NE(storage, nullptr);
    storage->SetUsedCapacity(100);
    Steps(3);
    ASSERT_EQ(leech->state(), NetProgramState::Running);
    EXPECT_FLOAT_EQ(leech->downloadSpeedBasedOnNodeUpload, 5);
    // Measured over one step of 0.04 s: 5 * 0.04 = 0.2 for the leech and 10 * 0.04 = 0.4 for the
    // node. Subtracting two floats near 100 loses the last digits, hence EXPECT_NEAR instead of
    // EXPECT_FLOAT_EQ.
    const float before = storage->used;
    Step();
    EXPECT_NEAR(before - storage->used, 0.2f + 0.4f, 1e-4f);
}

TEST_F(StealthAndAiTest, TheOffensiveAiShootsOnlyTheHighestPriorityHostilesTouchingItsSide) {
    UsePrograms(
        {{ProgramId::AIOffensive, {.installTime_I = 1, .shotDelay_I = 5, .strength = 10, .extra = {100, 3, 0, 0}}},
         {ProgramId::BlackIce, {.installTime_I = 9999, .shotDelay_I = 9999}},
         {ProgramId::Sentry, {.installTime_I = 9999, .shotDelay_I = 9999}}});
    // The attacker's AI on Farm 2; hostile Black Ice 3 and Farm 4 next to it, Sentry 5 behind the Black Ice.
    Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::BlackIce), N(4, NodeId::Farm),
           N(5, NodeId::Sentry)},
          {{0, 1}, {1, 2}, {1, 3}, {2, 4}});
    // With node 2 on the attacker's side, nodes 3 and 4 touch it, while 5 touches only the hostile
    // node 3. Farm 4 is still absent from the list expected below, because the Black Ice outranks
    // it.
    Side(2, A::Attacker);
    Phase(NetFightPhase::Brute);
    auto ai = std::dynamic_pointer_cast<NetAI_Offensive>(Install(T::AI_Offensive, 2));
    ASSERT_TRUE(ai);
    Steps(3);
    ASSERT_EQ(ai->state(), NetProgramState::Running);
    EXPECT_TRUE(ai->isAttackersAi);
    EXPECT_EQ(ai->potentialTargetNodes, (std::vector<NetNode*>{&node(3)}));
    EXPECT_EQ(ai->currentNodeOfInterest(), &node(3)) << "chosen in the step its installation ends";
    // The first packet leaves in the step in which more than 0.8 s have passed on the node.
    int steps = 0;
    // The Black Ice and the Sentry are still installing and send nothing, so a travelling packet
    // is the AI's. The limit of 100 steps ends the loop if no shot ever comes, and the count below
    // then fails.
    while (Travelling() == 0 && steps < 100) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps, 20);
}

TEST_F(StealthAndAiTest, WithoutAPositiveShotDelayTheOffensiveAiShootsOncePerStep) {
    UsePrograms(
        {{ProgramId::AIOffensive,
          {.installTime_I = 1, .shotDelay_I = 0, .strength = 10, .packetTravelTime_I = 50, .extra = {100, 3, 0, 0}}}});
    Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::Farm)}, {{0, 1}, {1, 2}});
    Side(2, A::Attacker);
    Phase(NetFightPhase::Brute);
    auto ai = std::dynamic_pointer_cast<NetAI_Offensive>(Install(T::AI_Offensive, 2));
    ASSERT_TRUE(ai);
    int steps = 0;
    // The loop stops at the first step with a packet in flight. The time waited until then must
    // not be paid out as a burst, so exactly one packet is expected. Three more steps make it 4,
    // as none lands within the 5 s flight.
    while (Travelling() == 0 && steps < 100) {
        Step();
        ++steps;
    }
    ASSERT_EQ(Travelling(), 1) << "the first step past the wait sends a single packet";
    Steps(3);
    EXPECT_EQ(Travelling(), 4);
}

TEST_F(StealthAndAiTest, AnAvatarWearsTheMaterialsOfItsSide) {
    UsePrograms({{ProgramId::AIDefensive, {.installTime_I = 1, .strength = 10, .extra = {100, 3, 0, 0}}}});
    Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::Farm)}, {{0, 1}, {1, 2}});
    Side(2, A::Attacker);
    Side(3, A::Defender);
    const auto own = Material::create("Lit"), attackerBody = Material::create("Lit");
    const auto attackerTrail = Material::create("Emissive"), defenderTrail = Material::create("Emissive");
    // This template captures nothing, so one registration can serve later runs as well. The avatar
    // template below captures materials made in this run and is therefore registered anew each
    // time.
    if (!Pools::hasTemplate("test avatar trail"))
        Pools::registerTemplate("test avatar trail", [](SceneObject* parent) -> SceneObject& {
            SceneObject& o = Engine::createObject("trail", parent);
            o.addComponent<ParticleSystem>();
            return o;
        });
    // The capture has to be by value: the registered callback can outlive this test's locals, and
    // references to them would dangle.
    Pools::registerTemplate("test avatar", [=](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("avatar", parent);
        auto& avatar = o.addComponent<AIFightAvatar>();
        avatar.particlesTemplate = "test avatar trail";
        avatar.attackerParticleMaterial = attackerTrail;
        avatar.defenderParticleMaterial = defenderTrail;
        SceneObject& body = Engine::createObject("body", &o);
        body.addComponent<MeshRenderer>().setSharedMaterial(own);
        body.addComponent<AdditionalVisualRematerialer>().attackerNodeMaterial = {attackerBody};
        return o;
    });
    // The setting is shared and not part of the fixture, so the last line of the test empties it;
    // otherwise later Defensive AIs would still be given this avatar.
    NetProgramSettings::aiProps_Defensive().aiAvatarTemplate = {"test avatar"};
    Phase(NetFightPhase::Brute);
    auto attackers = std::dynamic_pointer_cast<NetAI_Defensive>(Install(T::AI_Defensive, 2));
    auto defenders = std::dynamic_pointer_cast<NetAI_Defensive>(Install(T::AI_Defensive, 3));
    ASSERT_TRUE(attackers && defenders);
    Steps(3);
    // The AI on node 2 takes the attacker's look, the one on node 3 the Defender's. Only
    // attackerNodeMaterial was filled, so the defender's body keeps its own material, while the
    // trail gets a side material either way.
    for (const auto& [ai, body, trail] :
         {std::tuple{attackers.get(), attackerBody, attackerTrail}, std::tuple{defenders.get(), own, defenderTrail}}) {
        AIFightAvatar* avatar = ai->aiAvatar.get();
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->object().getComponentInChildren<MeshRenderer>()->sharedMaterial(), body);
        auto* particles = avatar->object().getComponentInChildren<ParticleSystem>();
        ASSERT_TRUE(particles) << "a fight's avatar trails particles";
        EXPECT_EQ(particles->sharedMaterial(), trail);
    }
    NetProgramSettings::aiProps_Defensive().aiAvatarTemplate.clear();
}

TEST_F(StealthAndAiTest, TheDefensiveAiHealsTheFrontLineFirst) {
    UsePrograms({{ProgramId::AIDefensive, {.installTime_I = 1, .strength = 25, .extra = {100, 3, 0, 0}}}});
    // The attacker's Farms 2 (front line, next to the Neutral Farm 4) and 3 (behind).
    Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::Farm), N(4, NodeId::Farm)},
          {{0, 1}, {0, 2}, {1, 3}});
    Side(2, A::Attacker);
    Side(3, A::Attacker);
    // Node 3 is the weaker, 10 against 50, so an AI that went by the firewall alone would pick it
    // and fail the test.
    fc(2).actFirewall = 50;
    fc(3).actFirewall = 10;
    Phase(NetFightPhase::Brute);
    auto ai = std::dynamic_pointer_cast<NetAI_Defensive>(Install(T::AI_Defensive, 1));
    ASSERT_TRUE(ai);
    Steps(4);
    EXPECT_EQ(ai->currentNodeOfInterest(), &node(2));
    Steps(21);
    EXPECT_FLOAT_EQ(fc(3).actFirewall, 10) << "the mainland waits";
    EXPECT_GT(fc(2).actFirewall, 50);
}

TEST_F(StealthAndAiTest, TheAttackersStealthAiWraithsTheNearestSecurityNodeFirst) {
    // Flight 0.2 s, 0.4 s of work, range 2.
    UsePrograms({{ProgramId::AIStealth,
                  {.installTime_I = 1, .shotDelay_I = 4, .packetTravelTime_I = 2, .extra = {100, 2, 1, 3}}},
                 {ProgramId::Sentry, {.installTime_I = 9999, .shotDelay_I = 9999}},
                 {ProgramId::BlackIce, {.installTime_I = 9999, .shotDelay_I = 9999}}});
    // Connection 1 - Farm 2 - Sentry 3 - Black Ice 4: the Sentry outranks the Farm; the Black Ice is out of range.
    Build({N(1, NodeId::Connection), N(2, NodeId::Farm), N(3, NodeId::Sentry), N(4, NodeId::BlackIce)},
          {{0, 1}, {1, 2}, {2, 3}});
    Phase(NetFightPhase::Stealth);
    auto ai = std::dynamic_pointer_cast<NetAI_Stealth>(Install(T::AI_Stealth, 1));
    ASSERT_TRUE(ai);
    Steps(3);
    ASSERT_EQ(ai->state(), NetProgramState::Running);
    EXPECT_TRUE(ai->isAttackersAi);
    EXPECT_EQ(ai->currentNodeOfInterest(), &node(3));
    // 16 steps are 0.64 s, just past the 0.2 s of flight and 0.4 s of work, so node 3 is finished
    // and the next target has been chosen. Black Ice 4 lies three links from node 1, beyond the
    // range of 2.
    Steps(16);
    EXPECT_TRUE(fc(3).wraithed());
    EXPECT_FALSE(fc(3).SecurityPresent(T::Sec_Sentry, 1, 99));
    EXPECT_EQ(fc(3).affiliation, A::Defender) << "its side does not change";
    EXPECT_EQ(ai->currentNodeOfInterest(), &node(2)) << "then the Farm: a node out of range is never chosen";
}

} // namespace
} // namespace zq
