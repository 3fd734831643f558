/*
 * Carries a packet from its start to its end node along two paths that share visualTime. FUpdate
 * sets visualTime from the fight clock and alone decides on arrival, while each frame places the
 * picture and adds its own frame time, so the motion stays smooth between steps and the next step
 * overwrites any drift. An arrival delivers first, then clears stillTravelling_, shows its effect,
 * plays its sound and ends in Retire. The variants replace the picture, the delivery or the
 * starting point and keep that order.
 */
#include "programs/NetPacket.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <random>

#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/FightAffiliation.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {

// The oldest replay format whose overnet packets hide their Brute-only part outside Brute.
constexpr int lastReplayVersionWithBruteOnlyOvernetPart = 1201;

bool InBrute() {
    return NetFightControls::fightPhase() == NetFightPhase::Brute;
}

// A rotation that faces `forward` with `up` kept as near as it goes; none for a zero direction.
glm::quat Facing(glm::vec3 forward, glm::vec3 up) {
    // Normalising a zero vector would give NaN, so two points in the same place get the identity
    // rotation (w = 1) instead.
    if (glm::length(forward) <= 0) return {1, 0, 0, 0};
    return glm::quatLookAtLH(glm::normalize(forward), up);
}

// Look only: the simulation never reads it.
float RandomRoll() {
    // Seeded once, at the first call, with a sequence that differs from run to run, so a fight
    // result built on it would not repeat in a replay.
    static std::minstd_rand engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(0, 360)(engine);
}

} // namespace

// The header only forward-declares the enum, so the starting side has to be set here; SetNodes
// replaces it.
NetPacket::NetPacket()
    : affiliation(FightAffiliation::Defender) {}

// Stores one entry per renderer, 0 for an empty reference, so that the indexes of both lists match
// when setUpdateDisabled restores the times.
void NetPacket::onCreate() {
    trailRenderersDefaultTime.clear();
    for (const auto& trail : trailRenderers)
        trailRenderersDefaultTime.push_back(trail ? trail->time() : 0);
}

void NetPacket::Init() {
    inited = true;
}

void NetPacket::onEnable() {
    Init();
    active = true;
    if (SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) NetFightControls::RegisterActivePacket(*this);
    visualTime = 0;
    stillTravelling_ = true;
    startTime = ReplayRecorder::simulatedFixedTime();
    for (const auto& trail : trailRenderers)
        if (trail) trail->clear();
    // Clearing above is not enough: the first frame moves the packet to its place on the edge, and
    // UpdatePicture clears once more after that jump, so no streak is drawn from the spawn point.
    clearTrails = true;
    if (!doNotPlaySoundOutsideOfBrutePhase || InBrute()) PlayPacketSound(spawnSound);
}

void NetPacket::onDisable() {
    active = false;
}

// Turns the packet towards the node from where it stands now, so its position should be set
// before. Null only unbinds the node and keeps the rotation.
void NetPacket::setEndNode(NetNode* node) {
    endNode_ = node;
    if (!node) return;
    SceneObject& self = object();
    glm::quat facing = Facing(node->object().position() - self.position(), {0, 1, 0});
    // Multiplying on the right rolls the packet about its own Z axis, the one it faces along, so
    // the roll does not change its direction.
    if (randomZRotation) facing = facing * glm::angleAxis(glm::radians(RandomRoll()), glm::vec3(0, 0, 1));
    self.setRotation(facing);
}

void NetPacket::SetNodes(NetNode& start, NetNode& end) {
    startNode = &start;
    setEndNode(&end);
    // A node without a fight controller makes the packet Neutral, and DeliversNow then refuses the
    // usual delivery.
    affiliation = start.fightCtrl ? start.fightCtrl->affiliation : FightAffiliation::Neutral;
}

void NetPacket::FUpdate() {
    visualTime = ReplayRecorder::simulatedFixedTime() - startTime;
    // The share must exceed 1: with a travel time of 0.5, an elapsed time of exactly 0.5 still
    // travels and the following step arrives.
    if (visualTime / timeToTraverseEdge > 1) PacketReachedEndNode();
}

void NetPacket::frame() {
    // Stops the picture only. FUpdate does not look at updateDisabled_, so a frozen packet that is
    // still stepped arrives on time.
    if (updateDisabled_ || !active) return;
    UpdatePicture();
}

void NetPacket::UpdatePicture() {
    // The share is taken before the frame time is added: at visualTime 0.1 of 0.5 this frame draws
    // at 0.2, and a frame of 0.02 leaves 0.12 for the next.
    float perc = visualTime / timeToTraverseEdge;
    visualTime += static_cast<float>(Engine::deltaTime());
    Reposition(perc);
    if (clearTrails) {
        for (const auto& trail : trailRenderers)
            if (trail) trail->clear();
        clearTrails = false;
    }
}

void NetPacket::Reposition(float perc) {
    NetNode* from = startNode.get();
    NetNode* to = endNode_.get();
    if (!from || !to) return;
    // Between two steps the share can pass 1, and a curve may overshoot; the clamp keeps the
    // picture on the edge.
    float f = std::clamp(onEdgeTravelProgress(perc), 0.0f, 1.0f);
    glm::vec3 a = from->object().position(), b = to->object().position();
    object().setPosition(a + (b - a) * f);
    if (manipulateForwardDirection) object().setRotation(Facing(b - object().position(), {0, 1, 0}));
}

bool NetPacket::DeliversNow() const {
    return InBrute() && (affiliation == FightAffiliation::Attacker || affiliation == FightAffiliation::Defender);
}

void NetPacket::ShowArrivalEffect() {
    NetNode* to = endNode_.get();
    if (packetArrivalEffectTemplate.empty() || !to || !Pools::hasTemplate(packetArrivalEffectTemplate)) return;
    Pools::spawn(packetArrivalEffectTemplate, to->object().position());
}

void NetPacket::PlayPacketSound(const std::string& sound) const {
    // One look-up: an unknown sound plays nothing and is not reported.
    if (SoundGroup* group = sound.empty() ? nullptr : Audio::group(sound)) group->play(1);
}

// Every shot is a packet of its own: one that has arrived is never handed out again, so the fight's list of
// travelling packets and a program that keeps its last packet never see it start another trip.
void NetPacket::Retire() {
    // Belongs at the end of an arrival, since it destroys the object that the packet is a
    // component of.
    active = false;
    object().setActive(false);
    object().destroy();
}

void NetPacket::PacketReachedEndNode() {
    NetNode* to = endNode_.get();
    if (specialPacketArrivalFunc) {
        // Called through a copy, so that an arrival which replaces or clears the packet's function
        // does not destroy the one that is running. It takes the place of the usual delivery, in
        // any phase, and may be given a null node.
        auto arrival = specialPacketArrivalFunc;
        arrival(*this, to);
    } else if (DeliversNow() && to && to->fightCtrl) {
        to->fightCtrl->PacketArrived(*this);
    }
    stillTravelling_ = false;
    ShowArrivalEffect();
    if (!doNotPlaySoundOutsideOfBrutePhase || InBrute()) PlayPacketSound(packetArrivalSound);
    Retire();
}

void NetPacket::setUpdateDisabled(bool disabled) {
    updateDisabled_ = disabled;
    for (size_t i = 0; i < trailRenderers.size(); ++i) {
        TrailRenderer* trail = trailRenderers[i].get();
        if (!trail) continue;
        float defaultTime = i < trailRenderersDefaultTime.size() ? trailRenderersDefaultTime[i] : trail->time();
        // An infinite time keeps the trail from fading while the packet stands still. A renderer
        // without a stored time keeps its current one.
        trail->setTime(disabled ? std::numeric_limits<float>::infinity() : defaultTime);
    }
    if (trailRenderers.empty()) return;
    // Freezes the other components as well, but not the drawables, which must stay visible, nor
    // the packet itself. Packets without trails have returned above.
    for (const auto& c : object().components())
        if (c.get() != this && !dynamic_cast<Drawable*>(c.get())) c->setEnabled(!disabled);
}

void NetPacket_Blaster::PacketReachedEndNode() {
    // Must come before the base call, which ends in Retire.
    if (NetNode* to = endNode(); to && to->fightCtrl) to->fightCtrl->Stun(disableDuration);
    NetPacket::PacketReachedEndNode();
}

void NetPacket_Shocker::UpdatePicture() {
    NetNode* from = startNode.get();
    NetNode* to = endNode();
    if (!from || !to) return;
    glm::vec3 a = from->object().position(), b = to->object().position();
    glm::vec3 mid = (a + b) * 0.5f;
    glm::vec3 d = b - a;
    float length = glm::length(d);
    object().setPosition(mid);
    // The length goes into Y alone, because the rotation below lays the local Y axis along the
    // edge; sc.x and sc.z keep the thickness.
    object().setLocalScale({sc.x, length, sc.z});
    sc.y = length;
    Camera* camera = Camera::main();
    if (!camera || length <= 0) return;
    // The double cross product is perpendicular to the edge and points away from the camera. For d
    // = (0, 2, 0) and a camera at (3, 1, 0) from the middle it gives (-12, 0, 0), so the bolt
    // turns about its edge without leaving it.
    glm::vec3 forward = glm::cross(d, glm::cross(d, camera->object().position() - mid));
    object().setRotation(Facing(forward, glm::normalize(d)));
}

// Does not call the base, which would deliver through PacketArrived and could mute the sound; the
// other steps are repeated here in the same order.
void NetPacket_Shocker::PacketReachedEndNode() {
    NetNode* to = endNode();
    if (specialPacketArrivalFunc) {
        auto arrival = specialPacketArrivalFunc;
        arrival(*this, to);
    } else if (DeliversNow() && to && to->fightCtrl) {
        to->fightCtrl->Stun(damage);
    }
    stillTravelling_ = false;
    ShowArrivalEffect();
    // The bolt is heard in every phase.
    PlayPacketSound(packetArrivalSound);
    Retire();
}

void OvernetPacket::onEnable() {
    NetPacket::onEnable();
    if (AttackInfo::replayVersion <= lastReplayVersionWithBruteOnlyOvernetPart)
        if (SceneObject* part = objToHideOutsideOfBrutePhase.get()) part->setActive(InBrute());
    // Taken while enabling, so the spawner must have placed the packet by then.
    startPos = object().position();
}

// Needs no start node: the start stays at startPos, while the end follows the node's present
// position.
void OvernetPacket::Reposition(float perc) {
    NetNode* to = endNode();
    if (!to) return;
    float f = std::clamp(onEdgeTravelProgress(perc), 0.0f, 1.0f);
    glm::vec3 b = to->object().position();
    object().setPosition(startPos + (b - startPos) * f);
    if (manipulateForwardDirection) object().setRotation(Facing(b - object().position(), {0, 1, 0}));
}

} // namespace zq
