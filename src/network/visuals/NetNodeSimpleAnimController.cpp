/*
 * Switches a node model between animation groups and, for some models, turns a centre object
 * directly. Init binds controller and node to each other. PlayAnims then switches the pieces,
 * records the group in actAnimGroup and only afterwards calls PlayingAnimGroupChanged, so the hook
 * already sees the new group. frame counts down to the return to idle. The Scanner and Turret
 * controllers also take a target through SendInfo, and their fixedStep turns the centre a fraction
 * of the way on each call, choosing what to do by actAnimGroup.
 */
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "network/visuals/NetNodeSimpleAnimController_AIs.h"
#include "network/visuals/NetNodeSimpleAnimController_Scanner.h"
#include "network/visuals/NetNodeSimpleAnimController_Sentry.h"
#include "network/visuals/NetNodeSimpleAnimController_Turret.h"

#include <algorithm>
#include <cmath>

#include "network/model/NetNode.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneType.h"

namespace zq {

// Runs from onCreate and again from Init, so the list is emptied first and each piece's Init may
// run more than once.
void NetNodeSimpleAnimController::InitControllableAnims() {
    controllableAnims.clear();
    object().getComponentsInChildren(controllableAnims, true);
    for (ControllableAnim* piece : controllableAnims)
        piece->Init();
}

void NetNodeSimpleAnimController::Init(NetNode* node) {
    InitControllableAnims();
    associatedNode = node;
    // A plain pointer read once; it does not follow a later change of node->fightCtrl.
    fc = node ? node->fightCtrl.get() : nullptr;
    if (node) node->animController = this;
}

void NetNodeSimpleAnimController::start() {
    // A group started before this point is kept; idle is only the starting state when nothing has
    // played yet.
    if (!playAnimAlreadyRequested) PlayAnims(NetNodeAnimGroup::idle);
}

void NetNodeSimpleAnimController::PlayAnims(NetNodeAnimGroup target) {
    bool found = std::any_of(controllableAnims.begin(), controllableAnims.end(),
                             [&](ControllableAnim* piece) { return piece->alive() && piece->animGroup == target; });
    // Without a live piece of the target group nothing changes: the current group, its countdown
    // and playAnimAlreadyRequested all stay as they were.
    if (!found) return;
    playAnimAlreadyRequested = true;
    float longest = 0;
    for (ControllableAnim* piece : controllableAnims) {
        // Universal pieces belong to no single group, so a switch neither starts nor disables
        // them.
        if (!piece->alive() || piece->animGroup == NetNodeAnimGroup::universal) continue;
        if (piece->animGroup == target) {
            piece->PlayAnim();
            longest = std::max(longest, piece->GetRemainingAnimTime());
        } else {
            piece->setEnabled(false);
        }
    }
    NetNodeAnimGroup prev = actAnimGroup;
    // Set before the hook runs, because the overrides read actAnimGroup and ignore the previous
    // group they are given.
    actAnimGroup = target;
    PlayingAnimGroupChanged(prev);
    // Pieces of 1.2 and 2 seconds give a countdown of 2. Idle itself, or a piece that runs without
    // end, gives -1, so the group stays until another is requested.
    remainingTimeToSwitchToIdle = target == NetNodeAnimGroup::idle || std::isinf(longest) ? -1 : longest;
}

void NetNodeSimpleAnimController::frame() {
    if (remainingTimeToSwitchToIdle <= 0) return;
    remainingTimeToSwitchToIdle -= static_cast<float>(Engine::deltaTime());
    if (remainingTimeToSwitchToIdle <= 0) {
        // Cleared before the call, since PlayAnims returns early and writes no countdown when the
        // model has no idle piece. The call is virtual, so a derived controller's own PlayAnims
        // handles the return too.
        remainingTimeToSwitchToIdle = -1;
        PlayAnims(NetNodeAnimGroup::idle);
    }
}

void NetNodeSimpleAnimController_Sentry::PlayAnims(NetNodeAnimGroup target) {
    if (target == NetNodeAnimGroup::attack && attackAnimAlreadyPlayed) return;
    NetNodeSimpleAnimController::PlayAnims(target);
}

void NetNodeSimpleAnimController_Sentry::PlayingAnimGroupChanged(NetNodeAnimGroup) {
    // The base calls this only after it has found and started a live piece, so an attack request
    // that played nothing does not use up the single attack. Outside pure fight scenes the flag
    // stays unset and the attack can repeat.
    if (actAnimGroup == NetNodeAnimGroup::attack && SceneTypeMethods::PureFight(SceneInfo::GetSceneType()))
        attackAnimAlreadyPlayed = true;
}

void NetNodeSimpleAnimController_AIs::Init(NetNode* node) {
    // The avatar's controller first: the node then plays through this one, which hands every group on.
    if (avatarsAnimController) avatarsAnimController->Init(node);
    NetNodeSimpleAnimController::Init(node);
}

void NetNodeSimpleAnimController_AIs::PlayAnims(NetNodeAnimGroup target) {
    NetNodeSimpleAnimController::PlayAnims(target);
    // Passed on even if this model has no piece for the group, as the base call above may have
    // returned early. A return to idle from frame reaches the avatar by the same path.
    if (avatarsAnimController) avatarsAnimController->PlayAnims(target);
}

void NetNodeSimpleAnimController_AIs::SendInfo(const std::any& info) {
    if (avatarsAnimController) avatarsAnimController->SendInfo(info);
}

namespace {

constexpr float kAimHeight = 1.5f; // above a node's position
// The three factors are the share of the remaining turn made per fixedStep. Towards a fixed
// target, ten steps leave about 35% of the angle at 0.1, 15% at 0.175 and 66% at 0.04.
constexpr float kFacingFactor = 0.1f;
constexpr float kAimFactor = 0.175f;
constexpr float kRestFactor = 0.04f;

glm::vec3 norm(glm::vec3 v) {
    float l = glm::length(v);
    // A vector too short to have a direction becomes zero instead of being divided by almost
    // nothing; lookRotation tests for exactly that zero.
    return l <= 1e-5f ? glm::vec3(0) : v / l;
}

// The rotation whose forward axis is f and whose up axis is as close to u as possible.
glm::quat lookRotation(glm::vec3 f, glm::vec3 u) {
    f = norm(f);
    if (f == glm::vec3(0)) return {1, 0, 0, 0};
    glm::vec3 r = glm::cross(u, f);
    // With u parallel to f the cross product vanishes, so another axis stands in: x, or z when f
    // already lies close to x. For f = u = (0,1,0) this gives r = (0,0,1) and an up axis of
    // (1,0,0).
    if (glm::length(r) <= 1e-5f) r = glm::cross(glm::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 up = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, up, f));
}

glm::vec3 aimPoint(const NetNode& n) {
    return n.object().position() + n.object().up() * kAimHeight;
}

void restCentre(SceneObject& centre, glm::quat rest) {
    // Works on the local rotation, so the rest pose stays relative to the parent however that is
    // turned.
    centre.setLocalRotation(glm::slerp(centre.localRotation(), rest, kRestFactor));
}

} // namespace

void NetNodeSimpleAnimController_Scanner::Init(NetNode* node) {
    NetNodeSimpleAnimController::Init(node);
    // The rest pose is whatever the centre has at this moment, so Init must run before fixedStep
    // has turned it.
    if (centerTransform) defaultCenterTLocalRot = centerTransform->localRotation();
}

void NetNodeSimpleAnimController_Scanner::SendInfo(const std::any& info) {
    lastRegisteredActivityTime = static_cast<float>(Engine::time());
    const void* obj = nullptr;
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact: the any must hold a NetNode*.
    NetNode* const* asNode = std::any_cast<NetNode*>(&info);
    if (asNode) obj = *asNode;
    // The report time above is renewed by every call, but the target is replaced only when it
    // differs or the reference is empty. lastRegNodeObj serves for this comparison alone and is
    // never dereferenced.
    if (!lastRegisteredNode || obj != lastRegNodeObj) {
        lastRegisteredNode = asNode ? *asNode : nullptr;
        lastRegNodeObj = obj;
    }
}

void NetNodeSimpleAnimController_Scanner::fixedStep() {
    // A model not yet bound to its node has no rest rotation to keep.
    if (!manipulateRotation || !centerTransform || !associatedNode) return;
    SceneObject& centre = *centerTransform;
    glm::vec3 c = centre.position();
    if (actAnimGroup == NetNodeAnimGroup::select) {
        Camera* camera = Camera::main();
        if (!camera) return;
        glm::vec3 d = norm(camera->object().position() - c);
        // v is perpendicular to d and points down as the camera sees it: for d = (0,0,1) and up =
        // (0,1,0) it is (0,-1,0).
        glm::vec3 v = norm(glm::cross(glm::cross(camera->object().up(), d), d));
        glm::vec3 a = d + tg13 * v;
        glm::vec3 b = tg13 * a - v;
        // The centre looks along its local x axis. lookRotation gets the sideways axis as forward
        // and b as up, which leaves x close to a, the direction to the camera tipped down by about
        // 13 degrees.
        centre.setRotation(glm::slerp(centre.rotation(), lookRotation(glm::cross(a, b), b), kFacingFactor));
    } else if (actAnimGroup == NetNodeAnimGroup::attack) {
        // Attack lasts only while reports keep coming. Idle is requested through the node, not by
        // a direct PlayAnims, so it takes the same way as other group changes.
        if (static_cast<float>(Engine::time()) - lastRegisteredActivityTime > kDetectionLapse) {
            if (associatedNode) associatedNode->PlayAnim(NetNodeAnimGroup::idle);
            return;
        }
        if (!lastRegisteredNode) return;
        // Activity registered on the Scanner's own node gives no direction to look in, so the
        // centre eases back to its rest pose.
        if (lastRegisteredNode.get() == associatedNode.get()) {
            restCentre(centre, defaultCenterTLocalRot);
            return;
        }
        glm::vec3 d = norm(aimPoint(*lastRegisteredNode) - c);
        glm::vec3 v = norm(glm::cross(glm::cross(glm::vec3(0, 1, 0), d), d));
        // Puts local x exactly on d, without the tilt used for the camera. With the target
        // straight above or below, v is zero and lookRotation yields the identity.
        centre.setRotation(glm::slerp(centre.rotation(), lookRotation(glm::cross(v, d), -v), kAimFactor));
    }
}

void NetNodeSimpleAnimController_Scanner::PlayingAnimGroupChanged(NetNodeAnimGroup) {
    if (!forceDisableAnimWhileAttacking) return;
    // These are the two groups in which fixedStep writes the rotation, so this piece is off during
    // them and plays in the others. The hook runs after PlayAnims has switched the pieces, so its
    // choice is the last one.
    if (actAnimGroup == NetNodeAnimGroup::select || actAnimGroup == NetNodeAnimGroup::attack)
        forceDisableAnimWhileAttacking->setEnabled(false);
    else
        forceDisableAnimWhileAttacking->PlayAnim();
}

void NetNodeSimpleAnimController_Turret::Init(NetNode* node) {
    NetNodeSimpleAnimController::Init(node);
    if (centerTransform) defaultCenterTLocalRot = centerTransform->localRotation();
}

void NetNodeSimpleAnimController_Turret::SendInfo(const std::any& info) {
    NetNode* const* asNode = std::any_cast<NetNode*>(&info);
    // Info that is not a NetNode* clears the target, and fixedStep then returns the centre to rest
    // even during the attack group.
    lastAttackedNode = asNode ? *asNode : nullptr;
}

void NetNodeSimpleAnimController_Turret::fixedStep() {
    // A model not yet bound to its node has no rest rotation to keep.
    if (!manipulateRotation || !centerTransform || !associatedNode) return;
    SceneObject& centre = *centerTransform;
    if (actAnimGroup == NetNodeAnimGroup::attack && lastAttackedNode) {
        glm::vec3 d = norm(aimPoint(*lastAttackedNode) - centre.position());
        glm::vec3 v = norm(glm::cross(glm::cross(glm::vec3(0, 1, 0), d), d));
        // This centre points with its negative local y axis: up is -d, and forward is -v, the
        // upward side. For d = (0,0,1) forward becomes (0,1,0) and up (0,0,-1).
        centre.setRotation(glm::slerp(centre.rotation(), lookRotation(-v, -d), kAimFactor));
    } else {
        restCentre(centre, defaultCenterTLocalRot);
    }
}

void NetNodeSimpleAnimController_Turret::PlayingAnimGroupChanged(NetNodeAnimGroup) {
    if (!forceDisableAnimWhileAttacking) return;
    // Unlike the Scanner, selection leaves this piece playing, because fixedStep aims only during
    // attack.
    if (actAnimGroup == NetNodeAnimGroup::attack)
        forceDisableAnimWhileAttacking->setEnabled(false);
    else
        forceDisableAnimWhileAttacking->PlayAnim();
}

} // namespace zq
