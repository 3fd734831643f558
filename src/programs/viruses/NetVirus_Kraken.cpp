/*
 * Drives a Kraken from installation to removal, as a chain in which each program feeds the next
 * one toward the Core. InstallationFinished picks the successor, decides between running and
 * suspending, then builds the tentacles through which FUpdate deals damage. Once the successor is
 * the attacker's, SuspendOrDuplicate sends a packet, and its arrival either grows a Kraken there
 * or adds links to the one present. The lists in linkedConnections are the state the chain shares:
 * additions travel by packet, while removals are recomputed node by node along the successors.
 */
#include "programs/viruses/NetVirus_Kraken.h"

#include <algorithm>
#include <climits>

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetPacket.h"
#include "programs/NetProgramFactory.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/NetVirusIndicator_Kraken.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

namespace {
// Null counts as not a Connection, so callers may ask before a node is associated.
bool IsConnection(const NetNode* node) {
    return node && node->nodeType() == NetNodeType::Connection;
}

bool IsCore(const NetNode* node) {
    return node && node->nodeType() == NetNodeType::Core;
}

bool IsConnection(const Ref<NetNode>& node) {
    return IsConnection(node.get());
}

bool IsCore(const Ref<NetNode>& node) {
    return IsCore(node.get());
}

bool IsAttacker(const NetNode& node) {
    return node.fightCtrl->affiliation == FightAffiliation::Attacker;
}

// Whether `candidate` is a better successor than `incumbent`, by the first rule that tells them apart.
bool BetterSuccessor(const NetNode& candidate, const NetNode& incumbent) {
    const NetNodeFightController& c = *candidate.fightCtrl;
    const NetNodeFightController& i = *incumbent.fightCtrl;
    // Distance from the Core decides first, so a neighbour at distance 2 beats one at 3 whatever
    // the later rules say.
    if (c.distFromCore != i.distFromCore) return c.distFromCore < i.distFromCore;
    if (candidate.distToNearestConnection != incumbent.distToNearestConnection)
        return candidate.distToNearestConnection < incumbent.distToNearestConnection;
    // Still tied, so the distances to all Connections are compared in increasing order; the first
    // difference decides, and {2, 4} beats {2, 5}.
    const std::vector<int> cd = NetNodeManager::IncreasingDistancesFromAllConnections(candidate);
    const std::vector<int> id = NetNodeManager::IncreasingDistancesFromAllConnections(incumbent);
    // The count is clamped at zero before the cast, because a negative int would become a huge
    // size_t. Taking the smallest of the three sizes keeps cd[k] and id[k] in range.
    const size_t n =
        std::min({static_cast<size_t>(std::max(0, NetNodeManager::numConnectionNodes())), cd.size(), id.size()});
    for (size_t k = 0; k < n; ++k) {
        if (cd[k] != id[k]) return cd[k] < id[k];
    }
    // Here the larger value wins, unlike the distance rules above.
    if (c.maxFirewall != i.maxFirewall) return c.maxFirewall > i.maxFirewall;
    // The id gives a fixed answer when all else is equal, so the choice doesn't depend on the
    // order of the neighbour list.
    return candidate.serverId < incumbent.serverId;
}
} // namespace

// Covers a Kraken destroyed without Uninstall. After an Uninstall the list is already empty and
// this does nothing.
NetVirus_Kraken::~NetVirus_Kraken() {
    DestroyTentacles();
}

// The cast turns a missing program into null, so callers test the result instead of asking first
// whether the node has a Kraken.
NetVirus_Kraken* NetVirus_Kraken::KrakenOn(const NetNode& node) {
    return dynamic_cast<NetVirus_Kraken*>(
        node.fightCtrl->GetFirstProgramByParameters(NetProgramType::Vir_Kraken, INT_MIN, INT_MAX));
}

bool NetVirus_Kraken::Links(const NetNode* connection) const {
    return std::any_of(linkedConnections.begin(), linkedConnections.end(),
                       [connection](const LinkedConnection& e) { return e.first == connection; });
}

// On the Core the strength is fixed at 1, however many Connections are linked; elsewhere an empty
// list gives 0 and therefore no damage.
int NetVirus_Kraken::krakenStrength() const {
    if (IsCore(associatedNode)) return 1;
    return static_cast<int>(linkedConnections.size());
}

// Scales the level's table entry by the strength: an entry of 3 with two linked Connections gives
// 6 per second, and with one left it drops to 3.
float NetVirus_Kraken::damagePerSecond() const {
    return static_cast<float>(krakenStrength() *
                              ProgramLevels::Entry(NetProgramSettings::virProps_Kraken().strength, level));
}

float NetVirus_Kraken::delay() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Kraken().shotDelay_I, level);
}

float NetVirus_Kraken::moveTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Kraken().moveTime_I, level);
}

// Only a Kraken on a Connection, or one without a node yet, takes the regular install time. One
// grown elsewhere installs at once, as its packet's travel has already taken the move time.
float NetVirus_Kraken::GetInstallTime() const {
    if (!associatedNode || IsConnection(associatedNode)) return ProgramOfType::GetInstallTime();
    return 0;
}

// Grown Krakens finish silently; the regular sound is kept for those on a Connection.
std::string NetVirus_Kraken::GetInstallationFinishedSound() const {
    return IsConnection(associatedNode) ? ProgramOfType::GetInstallationFinishedSound() : std::string();
}

// Off the Core the successor is the only possible target, and null means it is missing or already
// the attacker's. On the Core the first neighbour in list order that isn't the attacker's is
// returned.
NetNode* NetVirus_Kraken::FindTargetToFireAt() const {
    if (!IsCore(associatedNode)) return successor && !IsAttacker(*successor) ? successor : nullptr;
    for (const Ref<NetNode>& ref : associatedNode->neighbors) {
        NetNode* neighbor = ref.get();
        if (neighbor && !IsAttacker(*neighbor)) return neighbor;
    }
    return nullptr;
}

void NetVirus_Kraken::StartInstallation(float specificInstallTime) {
    NetProgram::StartInstallation(specificInstallTime);
    // A Kraken on a Connection starts the chain with that node as its single link. On other nodes
    // the list is left alone, because MergeLinkedConnectionsUsingPacket fills it before installing
    // the program.
    if (IsConnection(associatedNode)) {
        linkedConnections.clear();
        linkedConnections.emplace_back(associatedNode.get(), false);
    }
}

NetNode* NetVirus_Kraken::ChooseSuccessor() const {
    // The Kraken's own node is the first incumbent, so a neighbour has to beat it and not just the
    // other neighbours. If none does, the result is null and the chain ends here.
    NetNode* incumbent = associatedNode.get();
    for (const Ref<NetNode>& ref : associatedNode->neighbors) {
        NetNode* neighbor = ref.get();
        if (neighbor && BetterSuccessor(*neighbor, *incumbent)) incumbent = neighbor;
    }
    return incumbent == associatedNode ? nullptr : incumbent;
}

void NetVirus_Kraken::InstallationFinished() {
    NetProgram::InstallationFinished();
    // The successor must be set before FindTargetToFireAt and MakeTentacles, which both read it.
    // SuspendOrDuplicate needs it too, to send the packet when the successor is already captured.
    successor = ChooseSuccessor();
    if (NetNode* target = FindTargetToFireAt()) {
        StartRunning();
        attackTarget = target;
    } else {
        SuspendOrDuplicate();
    }
    MakeTentacles();
}

// Rebuilds the whole set, so calling it again doesn't leave old views behind. On the Core there is
// one tentacle per neighbour entry, elsewhere a single one to the successor; a null target still
// gets an entry, which FUpdate skips when dealing damage.
void NetVirus_Kraken::MakeTentacles() {
    DestroyTentacles();
    std::vector<NetNode*> targets;
    if (IsCore(associatedNode)) {
        for (const Ref<NetNode>& ref : associatedNode->neighbors)
            targets.push_back(ref.get());
    } else {
        targets.push_back(successor);
    }
    const auto& props = NetProgramSettings::virProps_Kraken();
    for (NetNode* target : targets) {
        auto tentacle = std::make_shared<NetVirusIndicator_Kraken>();
        tentacle->SetAssociatedKraken(*this, associatedNode.get(), target);
        tentacle->targetContainsKraken = target && KrakenOn(*target);
        // Spawn may return null for an absent template. The tentacle is stored anyway, since
        // FUpdate deals damage through the list and not through the views.
        if (SceneObject* go =
                ProgramVisuals::Spawn(props.indicatorTemplate, ProgramVisuals::NodePosition(*associatedNode),
                                      ProgramVisuals::NodeRotation(*associatedNode))) {
            tentacle->view = go;
            if (auto* line = go->getComponent<KrakenTentacleLine>()) line->tentacle = tentacle;
        }
        indicators.push_back(std::move(tentacle));
    }
}

void NetVirus_Kraken::DestroyTentacles() {
    for (auto& tentacle : indicators) {
        ProgramVisuals::Destroy(tentacle->view);
        // The copy held by FUpdate can outlive this list, so each tentacle drops its pointer to
        // the Kraken before the list lets go of it.
        tentacle->krak = nullptr;
    }
    indicators.clear();
}

void NetVirus_Kraken::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    // Tentacles change only here; the copy keeps the walk safe should a capture below remove this Kraken.
    const std::vector<std::shared_ptr<NetVirusIndicator_Kraken>> tentacles = indicators;
    for (const auto& tentacle : tentacles)
        tentacle->FUpdate(deltaTime);
    if (state() != NetProgramState::Running) return;
    // A target that has come over to this side ends the attack. SuspendOrDuplicate then sends the
    // expansion packet if the successor can use it.
    if (!attackTarget || attackTarget->fightCtrl->affiliation == fc->affiliation) {
        SuspendOrDuplicate();
        return;
    }
    // Damage and side are read once before the loop, so every tentacle hits with the same values
    // even if a capture on the way changes this Kraken. At 6 per second, a step of 0.05 s gives
    // 0.3 per tentacle.
    const float damage = damagePerSecond() * deltaTime;
    const FightAffiliation side = fc->affiliation;
    for (const auto& tentacle : tentacles) {
        // attackTarget only decides whether the Kraken keeps running; the damage goes to each
        // tentacle's own target once it is stretched. On the Core several neighbours can therefore
        // burn at once, each taking the full amount.
        if (!tentacle->isStretchedAndReadyToAttack() || !tentacle->targetN) continue;
        tentacle->targetN->fightCtrl->ApplyDamage(damage, side, DamageSourceType::DirectDamage);
    }
}

void NetVirus_Kraken::NeighborsAffiliationChanged(NetNode&, FightAffiliation) {
    // Before installation finishes there is no chosen successor to judge by; InstallationFinished
    // makes the first decision itself.
    if (!installed) return;
    NetNode* target = FindTargetToFireAt();
    if (!target) {
        attackTarget = nullptr;
        SuspendOrDuplicate();
        return;
    }
    // Also brings a suspended Kraken back to work when its successor is lost to the defender
    // again. A target that is still not the attacker's is kept, so a Core Kraken doesn't switch in
    // mid-attack.
    StartRunning();
    if (!attackTarget || IsAttacker(*attackTarget)) attackTarget = FindTargetToFireAt();
}

void NetVirus_Kraken::InstalledProgramsUpdated() {
    // A slot freed or a program changed may make an expansion possible that was not needed or had
    // no room before, so the check is repeated. A running Kraken is left alone.
    if (state() == NetProgramState::Suspended || state() == NetProgramState::Duplicating) SuspendOrDuplicate();
}

void NetVirus_Kraken::NeighborsInstalledProgramsUpdated(NetNode& neighbor) {
    for (const auto& tentacle : indicators) {
        if (tentacle->targetN == &neighbor) tentacle->targetContainsKraken = KrakenOn(neighbor) != nullptr;
    }
    InstalledProgramsUpdated();
}

// Each route into suspension passes here, so the packet check can't be missed. The packet goes out
// first, then the base class settles the state.
void NetVirus_Kraken::SuspendOrDuplicate() {
    SendLinkingPacketToSuccessorIfNeeded();
    NetProgram::SuspendOrDuplicate();
}

void NetVirus_Kraken::SendLinkingPacketToSuccessorIfNeeded() {
    if (IsCore(associatedNode) || !successor || !IsAttacker(*successor)) return;
    // A packet on its way makes another pointless only if it carries every current link. With {A}
    // in flight and {A, B} linked now, a second packet is sent to bring B.
    if (NetPacket_Kraken* last = lastSentExpansionPacket.get(); last && last->stillTravelling()) {
        const bool carriesAll =
            std::all_of(linkedConnections.begin(), linkedConnections.end(), [last](const LinkedConnection& e) {
                return std::any_of(last->connectionsToLink.begin(), last->connectionsToLink.end(),
                                   [&e](const auto& c) { return c.first == e.first; });
            });
        if (carriesAll) return;
    }
    const NetNodeFightController& sfc = *successor->fightCtrl;
    // An existing Kraken needs the packet only if it lacks one of these links. Without one, the
    // node must have a free slot or a Worms program that can give up its place on arrival.
    bool needed;
    if (const NetVirus_Kraken* there = KrakenOn(*successor)) {
        needed = std::any_of(linkedConnections.begin(), linkedConnections.end(),
                             [there](const LinkedConnection& e) { return !there->Links(e.first); });
    } else {
        needed = static_cast<int>(sfc.installedPrograms.size()) < sfc.numberOfSlots ||
                 sfc.ProgramPresent(NetProgramType::Vir_Worms, INT_MIN, INT_MAX);
    }
    if (!needed) return;
    const std::string pool = ProgramVisuals::PacketPool<NetPacket_Kraken>(
        NetProgramSettings::virProps_Kraken().expansionPacketTemplate, "KrakenExpansionPacket");
    // The packet does no damage; it only carries the links and takes the move time to arrive.
    NetPacket& sent = fc->SendPacketTo(*successor, pool, 0, GetMoveTime(), DamageSourceType::SimplePacket, -1);
    auto* packet = dynamic_cast<NetPacket_Kraken*>(&sent);
    if (!packet) return;
    // A pooled packet may still hold the links of an earlier trip.
    packet->connectionsToLink.clear();
    for (const LinkedConnection& e : linkedConnections)
        packet->connectionsToLink.emplace_back(e.first, false);
    packet->specialPacketArrivalFunc = &NetVirus_Kraken::MergeLinkedConnectionsUsingPacket;
    lastSentExpansionPacket = packet;
}

// Runs when the packet arrives, and is static because the sender may be gone by then; it is looked
// up again on the start node. If the target has been lost or no Kraken stands at the start, the
// packet has no effect.
void NetVirus_Kraken::MergeLinkedConnectionsUsingPacket(NetPacket& packet, NetNode* targetNode) {
    if (!targetNode || !IsAttacker(*targetNode)) return;
    NetNode& target = *targetNode;
    NetNode* start = packet.startNode.get();
    NetVirus_Kraken* sender = start ? KrakenOn(*start) : nullptr;
    if (!sender) return;
    // Only the latest packet clears the record, so an older one arriving late doesn't hide a newer
    // one still in flight.
    if (sender->lastSentExpansionPacket.get() == &packet) sender->lastSentExpansionPacket = nullptr;
    auto& kraken = static_cast<NetPacket_Kraken&>(packet);
    // The list is copied: linking can send packets, and the arriving one may be handed out again.
    std::vector<LinkedConnection> carried;
    carried.reserve(kraken.connectionsToLink.size());
    for (const auto& e : kraken.connectionsToLink)
        carried.emplace_back(e.first.get(), false);
    NetNodeFightController& tfc = *target.fightCtrl;
    if (NetVirus_Kraken* there = KrakenOn(target)) {
        there->LinkNewConnections(carried, *sender);
        return;
    }
    // In a full node one Worms program is removed to make room. The count is then checked again,
    // and if the node is still full the growth is dropped.
    if (static_cast<int>(tfc.installedPrograms.size()) >= tfc.numberOfSlots) {
        if (NetProgram* worms = tfc.GetFirstProgramByParameters(NetProgramType::Vir_Worms, INT_MIN, INT_MAX))
            worms->Uninstall();
    }
    if (static_cast<int>(tfc.installedPrograms.size()) >= tfc.numberOfSlots) return;
    auto grown = std::dynamic_pointer_cast<NetVirus_Kraken>(
        NetProgramFactory::InstantiateProgram(NetProgramType::Vir_Kraken, sender->level));
    if (!grown) return;
    // The links go in before InstallProgram, so the new Kraken has its strength and its list to
    // pass on when installation finishes. It takes the sender's level.
    grown->linkedConnections.clear();
    grown->LinkNewConnections(carried, *sender);
    tfc.InstallProgram(grown);
}

void NetVirus_Kraken::LinkNewConnections(const std::vector<LinkedConnection>& connectionsToLink,
                                         const NetVirus_Kraken& sender) {
    const size_t before = linkedConnections.size();
    for (const LinkedConnection& e : connectionsToLink) {
        // Skips duplicates, and also links the sender has lost while the packet travelled. If {A,
        // B} was carried and the sender now has only A, just A is added.
        if (Links(e.first) || !sender.Links(e.first)) continue;
        linkedConnections.emplace_back(e.first, false);
    }
    // Growth is passed on to the next Kraken, and so down the chain. A freshly made Kraken without
    // a node waits until its installation finishes.
    if (linkedConnections.size() != before && associatedNode) SendLinkingPacketToSuccessorIfNeeded();
}

void NetVirus_Kraken::Uninstall() {
    NetProgram::Uninstall();
    DestroyTentacles();
    // The links must be cleared before the successor recounts, or this Kraken could still vouch
    // for them there.
    linkedConnections.clear();
    RemoveSuccessorsInaccessibleLinkedConnections();
    NetFightControls::RefreshVirusesInventory();
}

void NetVirus_Kraken::RemoveSuccessorsInaccessibleLinkedConnections() {
    if (!successor || !IsAttacker(*successor)) return;
    if (NetVirus_Kraken* next = KrakenOn(*successor)) next->RemoveInaccessibleLinkedConnections();
}

// Marks the links that some Kraken farther from the Core still supplies, then erases the rest.
// With {A, B} here and only A upstream, B goes and the strength falls from 2 to 1.
void NetVirus_Kraken::RemoveInaccessibleLinkedConnections() {
    for (LinkedConnection& e : linkedConnections)
        e.second = false;
    for (const Ref<NetNode>& ref : associatedNode->neighbors) {
        const NetNode* neighbor = ref.get();
        // Only attacker neighbours strictly farther from the Core count. A Kraken nearer the Core
        // got its links from here, so letting it vouch would keep dead links alive.
        if (!neighbor || neighbor->fightCtrl->distFromCore <= fc->distFromCore || !IsAttacker(*neighbor)) continue;
        const NetVirus_Kraken* upstream = KrakenOn(*neighbor);
        if (!upstream) continue;
        for (LinkedConnection& e : linkedConnections) {
            if (upstream->Links(e.first)) e.second = true;
        }
    }
    std::erase_if(linkedConnections, [](const LinkedConnection& e) { return !e.second; });
    // Either way the recount moves on along the chain: directly while links remain, or through
    // Uninstall, which notifies the successor, when none do.
    if (!linkedConnections.empty()) {
        RemoveSuccessorsInaccessibleLinkedConnections();
    } else {
        Uninstall();
    }
}

} // namespace zq
