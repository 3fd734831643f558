/*
 * Shoots packets at hostile nodes bordering the friendly area around the AI.
 * RefreshPotentialTargets builds the candidate list when the installation finishes and again when
 * a node changes sides; FUpdate draws a target from it, aims, fires on a timer and later switches
 * to another candidate. Draws are indexes into that list, so its order matters as much as its
 * content for a replay to repeat the same choices.
 */
#include "programs/ai/NetAI_Offensive.h"

#include <algorithm>

#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "programs/NetPacket.h"
#include "programs/NetProgramSettings.h"
#include "programs/ai/AIFightAvatar.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

namespace {
// Replays of the oldest formats let the Offensive AI act in every phase.
constexpr int kFirstVersionActingInBruteOnly = 1202;
// Lower than any value GetNodesPriority returns, so the first hostile node found always becomes
// the best so far.
constexpr int kNoPriority = -99;
} // namespace

NetAI_Offensive::~NetAI_Offensive() = default;

float NetAI_Offensive::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::aiProps_Offensive().shotDelay_I, level);
}

float NetAI_Offensive::packetDamage() const {
    return shotDelay() *
           static_cast<float>(ProgramLevels::Entry(NetProgramSettings::aiProps_Offensive().strength, level));
}

float NetAI_Offensive::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::aiProps_Offensive().packetTravelTime_I, level);
}

// A new node restarts the aiming and zeroes the shot timer, so the first packet leaves in the
// first step past TIME_TO_SHOOT. Setting the same node again leaves both running.
void NetAI_Offensive::setCurrentNodeOfInterest(NetNode* node) {
    if (node != currentNodeOfInterest_) {
        currentNodeOfInterest_ = node;
        timeSpentOnCurrentNodeOfInterest = 0;
        timeToNextShot = 0;
    }
    if (AIFightAvatar* avatar = aiAvatar.get()) avatar->SetTargetNode(node);
}

// Higher is better. A node under construction or wraithed gets 0, so it becomes a candidate only
// when no better hostile node is found.
int NetAI_Offensive::GetNodesPriority(const NetNode& node) {
    if (node.buildingInProgress || node.fightCtrl->wraithed()) return 0;
    const NetNodeType type = node.nodeType();
    if (NetNodeTypeMethods::IsAI(type) || type == NetNodeType::SecurityUnit2 || type == NetNodeType::SecurityUnit4)
        return 3;
    if (type == NetNodeType::SecurityUnit1 || type == NetNodeType::SecurityUnit3) return 2;
    return 1;
}

// Breadth-first search that walks on through friendly nodes only. A hostile node is judged but not
// enqueued, so nodes reachable only through it are not found. Just the best priority survives:
// finds of 1, 3, 2 and 3 leave the two nodes with 3.
void NetAI_Offensive::RefreshPotentialTargets() {
    potentialTargetNodes.clear();
    StartSearch();
    int best = kNoPriority;
    while (!helperQueue.empty()) {
        NetNode* node = helperQueue.front();
        helperQueue.pop();
        for (const Ref<NetNode>& ref : node->neighbors) {
            NetNode* neighbor = ref.get();
            // Visit marks the node as it tests it, so a node touching several friendly ones enters
            // the list once and gets no extra weight in the draw.
            if (!neighbor || !Visit(*neighbor) || !InRange(*neighbor)) continue;
            if (IsFriendly(*neighbor)) {
                helperQueue.push(neighbor);
                continue;
            }
            const int p = GetNodesPriority(*neighbor);
            if (p < best) continue;
            if (p > best) {
                potentialTargetNodes.clear();
                best = p;
            }
            potentialTargetNodes.push_back(neighbor);
        }
    }
}

void NetAI_Offensive::InstallationFinished() {
    NetProgram::InstallationFinished();
    distToNearbyNodes.clear();
    potentialTargetNodes.clear();
    FillDistToNearbyNodes();
    RefreshPotentialTargets();
    NetFightControls::RegisterNodesAffiliationChangeListener(this);
    MakeAvatar();
    setCurrentNodeOfInterest(nullptr);
    remainingLifetime = attackersAiLifetime();
}

void NetAI_Offensive::NodesAffiliationChanged(NetNode& node, FightAffiliation prevAffil) {
    // Only a change between friendly and unfriendly, as this AI sees it, moves the border that the
    // search follows.
    if (IsFriendlyAffiliation(prevAffil) != IsFriendly(node)) RefreshPotentialTargets();
}

// Needs a current node, which FUpdate checks before calling. Packets start at the avatar, or at
// the AI's node when there is no avatar.
void NetAI_Offensive::Shoot() {
    AIFightAvatar* avatar = aiAvatar.get();
    const glm::vec3 from = avatar ? avatar->object().position() : ProgramVisuals::NodePosition(*associatedNode);
    const std::string pool = ProgramVisuals::PacketPool<OvernetPacket>(
        NetProgramSettings::aiProps_Offensive().packetTemplate, "OvernetPacket");
    OvernetPacket& packet = fc->SendOvernetPacketTo(from, *currentNodeOfInterest_, pool, packetDamage(),
                                                    packetTravelTime(), DamageSourceType::SimplePacket, -1);
    // The packet carries the AI's own side, which differs from the node's when an attacker's AI
    // runs on a node with stealth access.
    packet.affiliation = aiAffiliation;
}

void NetAI_Offensive::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    if (state() != NetProgramState::Running) return;
    // Returning here also skips AgeByStep, so an attacker's AI does not age while it may not act.
    if (AttackInfo::replayVersion >= kFirstVersionActingInBruteOnly &&
        NetFightControls::fightPhase() != NetFightPhase::Brute)
        return;
    timeSpentOnCurrentNodeOfInterest += deltaTime;
    const int n = static_cast<int>(potentialTargetNodes.size());
    if (!currentNodeOfInterest_) {
        if (n > 0) setCurrentNodeOfInterest(potentialTargetNodes[static_cast<size_t>(AIRules::Draw(n))]);
    } else if (IsFriendly(*currentNodeOfInterest_)) {
        setCurrentNodeOfInterest(n > 0 ? potentialTargetNodes[static_cast<size_t>(AIRules::Draw(n))] : nullptr);
    } else {
        if (timeSpentOnCurrentNodeOfInterest > TIME_TO_SHOOT) {
            const float delay = shotDelay();
            timeToNextShot -= deltaTime;
            // The remainder is carried over, so the rate does not depend on the step length. With
            // a delay of 0.5 and the timer at 0, a step of 1.2 fires three packets and leaves 0.3.
            while (timeToNextShot <= 0) {
                timeToNextShot += delay;
                Shoot();
                // A table without a positive delay would never leave this loop: one packet a step then.
                if (delay <= 0) break;
            }
        }
        if (timeSpentOnCurrentNodeOfInterest > TIME_ON_ONE_NODE) {
            if (n > 1) {
                // The list may have been rebuilt without the current node, so the number of other
                // candidates is n - 1 only if it is still listed.
                const bool listed = std::find(potentialTargetNodes.begin(), potentialTargetNodes.end(),
                                              currentNodeOfInterest_) != potentialTargetNodes.end();
                int r = AIRules::Draw(listed ? n - 1 : n);
                // Counts r down over the other candidates. With A, B, C listed, B current and r =
                // 1, A lowers r to 0, B is skipped and C is taken.
                for (NetNode* candidate : potentialTargetNodes) {
                    if (candidate == currentNodeOfInterest_) continue;
                    if (r-- == 0) {
                        setCurrentNodeOfInterest(candidate);
                        break;
                    }
                }
            } else if (n == 1 && potentialTargetNodes[0] != currentNodeOfInterest_) {
                setCurrentNodeOfInterest(potentialTargetNodes[0]);
            }
        }
    }
    // Comes last because the AI may remove itself here.
    AgeByStep(deltaTime);
}

void NetAI_Offensive::Uninstall() {
    NetProgram::Uninstall();
    NetFightControls::DeregisterNodesAffiliationChangeListener(this);
    DestroyPictures();
}

} // namespace zq
