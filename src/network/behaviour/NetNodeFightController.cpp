/*
 * Runs one node's part in a fight: who holds it, how its firewall falls and refills, and which
 * programs sit on it. Init sets the side, the limits from the level tables and the starting
 * programs; FUpdate then counts down stuns, regenerates and steps the programs. Packets come in
 * through PacketArrived and mostly go on to ApplyDamage, where the programs may change the damage
 * before the firewall takes the rest; an emptied firewall changes the side and runs
 * AffiliationChanged. Installing, moving and removing end in InstalledProgramsUpdated, which
 * re-sorts and notifies. Such calls can re-enter the controller, so the loops that call programs
 * go by index.
 */
#include "network/behaviour/NetNodeFightController.h"

#include <algorithm>
#include <climits>

#include "core/util/StableSort.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/tables/NetNodeProperties.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetPacket.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramFactory.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
using VI = NetNodeVisualIndicatorType;
using Cat = NetProgramCategory;

// Replays of this version and older install a node's own programs on wraithed nodes too.
constexpr int kReplayVersionWraithInstalls = 1201;

// The bound is inclusive: 1201 gives true, 1202 gives false. Init and AffiliationChanged both ask
// here, so one replay follows one rule from start to end.
bool replayInstallsOnWraithed() {
    return AttackInfo::replayVersion <= kReplayVersionWraithInstalls;
}

Cat categoryOf(const NetProgram& p) {
    return NetProgramTypeMethods::GetProgramCategory(p.GetProgramType());
}

// Null for a program outside the AI category, and also for one inside it whose class is not NetAI,
// so callers test the result.
const NetAI* asAI(const NetProgram& p) {
    return categoryOf(p) == Cat::NetAI ? dynamic_cast<const NetAI*>(&p) : nullptr;
}
} // namespace

// Defined here because the header only forward-declares the type held by specialProps, and
// unique_ptr needs the complete type to destroy it.
NetNodeFightController::NetNodeFightController() = default;
NetNodeFightController::~NetNodeFightController() = default;

NetProgramType NetNodeFightController::OwnProgramType(NetNodeType type) {
    switch (type) {
    case NetNodeType::SecurityUnit1:
        return NetProgramType::Sec_Sentry;
    case NetNodeType::SecurityUnit2:
        return NetProgramType::Sec_BlackIce;
    case NetNodeType::SecurityUnit3:
        return NetProgramType::Sec_Guardian;
    // Both types carry the same program. It is installed at Init but not when the Defender regains
    // the node, see installOwnPrograms.
    case NetNodeType::CodeGate:
    case NetNodeType::Firewall:
        return NetProgramType::Sec_CodeGate;
    case NetNodeType::SecurityUnit4:
        return NetProgramType::Sec_Turret;
    case NetNodeType::AIOffensive:
        return NetProgramType::AI_Offensive;
    case NetNodeType::AIDefensive:
        return NetProgramType::AI_Defensive;
    case NetNodeType::AIStealth:
        return NetProgramType::AI_Stealth;
    default:
        return NetProgramType::Empty;
    }
}

// Does nothing until a node is associated. The parameter is an int because the header does not
// know the indicator enum.
void NetNodeFightController::refresh(int what) {
    if (associatedNode) associatedNode->RefreshVisual(static_cast<VI>(what));
}

void NetNodeFightController::setStealthAccess(bool value) {
    // An equal value ends here, so the fight hears about real changes and not about repeats.
    if (value == stealthAccess_internal) return;
    stealthAccess_internal = value;
    refresh(static_cast<int>(VI::Affiliation));
    if (associatedNode) NetFightControls::NetNodesStealthAccessChanged(*associatedNode, value);
}

// Clearing the flag does not revive a Scanner: Disable overwrites its multiplier and range, and
// nothing here restores them.
void NetNodeFightController::setWraithed(bool value) {
    wraithed_internal = value;
    if (value && associatedNode && associatedNode->nodeType() == NetNodeType::Scanner) {
        // Before Init specialProps is null; the cast then yields null and just the fight is told.
        if (auto* scanner = dynamic_cast<NetNodeSpecialFightProperties_Scanner*>(specialProps.get()))
            scanner->Disable();
        NetFightControls::ScannerDisabled(*associatedNode);
    }
}

bool NetNodeFightController::defenderDisabled() const {
    return stunned() || wraithed() || (associatedNode && associatedNode->buildingInProgress) ||
           affiliation == FightAffiliation::Attacker;
}

// Differs from defenderDisabled in one point: a node held by the attacker still regenerates, while
// its security programs rest.
bool NetNodeFightController::regenerationDisabled() const {
    return stunned() || wraithed() || (associatedNode && associatedNode->buildingInProgress);
}

// Follows the same type-to-side rule as Init, so a change to one belongs in the other too. No
// limits are read and no programs installed.
void NetNodeFightController::InitAffiliation_Administration(NetNode& nn) {
    associatedNode = &nn;
    if (NetNodeTypeMethods::IsSecurity(nn.nodeType()))
        affiliation = FightAffiliation::Defender;
    else if (nn.nodeType() == NetNodeType::Connection)
        affiliation = FightAffiliation::Attacker;
    else
        affiliation = FightAffiliation::Neutral;
}

// Sets the node pointer first, because the steps below and most later calls work through it.
void NetNodeFightController::Init(NetNode& nn) {
    associatedNode = &nn;
    // Written straight to the field, so no notice goes out. For a Connection the setter below then
    // sees a change from false to true and does notify.
    stealthAccess_internal = false;
    if (NetNodeTypeMethods::IsSecurity(nn.nodeType())) {
        affiliation = FightAffiliation::Defender;
    } else if (nn.nodeType() == NetNodeType::Connection) {
        affiliation = FightAffiliation::Attacker;
        setStealthAccess(true);
    } else {
        affiliation = FightAffiliation::Neutral;
    }

    int level = nn.level();
    const NetNodeProperties& props = *nn.nodeTypeProperties;
    maxFirewall = static_cast<float>(ColumnAt(props.firewall, level));
    // The column holds percent of the full firewall per second, so maxFirewall must be set first:
    // 200 points at 5 percent regenerate 10 points per second.
    firewallRegenSpeed = static_cast<float>(ColumnAt(props.regeneration, level)) / 100.0f * maxFirewall;
    suLoadBufferSize = static_cast<float>(ColumnAt(props.suBuffer, level));
    numberOfSlots = ColumnAt(props.slots, level);
    actFirewall = maxFirewall;

    // The wraithed flag is not reset by Init, so one set beforehand keeps the node's own programs
    // off it, except in old replays. A node still being built starts without them too.
    if (nn.buildTime() <= 0 && (!wraithed() || replayInstallsOnWraithed())) installOwnPrograms(level, true);

    // Created after the own programs, so on a first Init their install notifications find no
    // special properties yet. CreateFor returns null for types that have none.
    specialProps = NetNodeSpecialFightProperties::CreateFor(nn);
}

void NetNodeFightController::installOwnPrograms(int level, bool includeCodeGates) {
    NetNodeType type = associatedNode->nodeType();
    NetProgramType own = OwnProgramType(type);
    if (own == NetProgramType::Empty) return;
    // AI nodes take their own path so that presence is checked in the AI category;
    // includeCodeGates has no effect on them.
    if (NetNodeTypeMethods::IsAI(type)) {
        InstallAIIfNotPresent(own, level);
        return;
    }
    // A code gate removed during the fight stays gone: AffiliationChanged passes false here, while
    // Init passes true.
    if (own == NetProgramType::Sec_CodeGate && !includeCodeGates) return;
    InstallSecurityIfNotPresent(own, level);
}

// One fixed step: stun first, then the firewall, then the programs in priority order, and the
// special properties last. After the end of the fight nothing moves.
void NetNodeFightController::FUpdate(float deltaTime) {
    if (NetFightControls::fightPhase() == NetFightPhase::Ended) return;

    if (stunDuration > 0) {
        // A stun does not hold on the attacker's node; the next step lifts it, whatever time is
        // left.
        if (affiliation == FightAffiliation::Attacker) {
            Unstun();
        } else {
            // With 0.05 seconds left and steps of 0.02, the third step reaches -0.01 and lifts the
            // stun; Unstun puts the value back to exactly 0.
            stunDuration -= deltaTime;
            if (stunDuration <= 0) Unstun();
        }
    }

    // Tested after the countdown, so the firewall already regenerates in the step that ends the
    // stun.
    if (!stunned() && !wraithed() && !(associatedNode && associatedNode->buildingInProgress))
        Regenerate(firewallRegenSpeed * deltaTime);

    // The list may change under each call: it is indexed afresh every turn.
    for (size_t i = 0; i < installedPrograms.size(); ++i) {
        // The copy keeps the program alive if its own step takes it off the list.
        std::shared_ptr<NetProgram> p = installedPrograms[i];
        // On a disabled node the turn of a security program goes to the programs in state Moving
        // instead, so that a move under way goes on. Sec_GuardianIce keeps its normal turn even
        // then.
        if (defenderDisabled() && p->GetProgramType() != NetProgramType::Sec_GuardianIce &&
            categoryOf(*p) == Cat::NetSecurity) {
            for (size_t j = installedPrograms.size(); j-- > 0;) {
                // A program stepped just before may have shortened the list below j.
                if (j >= installedPrograms.size()) continue;
                std::shared_ptr<NetProgram> moving = installedPrograms[j];
                if (moving->state() == NetProgramState::Moving) moving->FUpdate(deltaTime);
            }
        } else {
            p->FUpdate(deltaTime);
        }
    }

    if (specialProps) specialProps->FUpdate(deltaTime);
}

void NetNodeFightController::Regenerate(float regenAmount) {
    // A full firewall returns early, which also spares a visual refresh in each step. Otherwise
    // the sum is capped: 95 of 100 plus 10 gives 100.
    if (actFirewall >= maxFirewall) return;
    actFirewall = std::min(actFirewall + regenAmount, maxFirewall);
    refresh(static_cast<int>(VI::Firewall));
}

void NetNodeFightController::Stun(float seconds) {
    // Stuns do not add up, the longer one wins: with 3 seconds left, a stun of 2 changes nothing
    // and one of 5 makes it 5. The programs are told in either case.
    stunDuration = std::max(stunDuration, seconds);
    refresh(static_cast<int>(VI::Affiliation));
    for (size_t i = 0; i < installedPrograms.size(); ++i)
        installedPrograms[i]->NodeGotStunned();
}

void NetNodeFightController::Unstun() {
    // Cleared before the programs are told, so that a program asking stunned() in its callback
    // gets false.
    stunDuration = 0;
    refresh(static_cast<int>(VI::Affiliation));
    for (size_t i = 0; i < installedPrograms.size(); ++i)
        installedPrograms[i]->NodeGotUnstunned();
}

namespace {
// The pool of a packet template; a bare packet of the given class when the scene registered none.
template <class Packet> const std::string& PacketPool(const std::string& packetTemplate) {
    const std::string& pool = packetTemplate.empty() ? NetNodeFightController::packetPool : packetTemplate;
    // Registers the fallback on the first request for a name; later requests find it. The lambda
    // captures the name by value because it outlives this call.
    if (!Pools::hasTemplate(pool)) {
        Pools::registerTemplate(pool, [pool](SceneObject* parent) -> SceneObject& {
            SceneObject& obj = Engine::createObject(pool, parent);
            obj.addComponent<Packet>();
            return obj;
        });
    }
    // Refers to the caller's string or to the static packetPool, so it must not be kept longer
    // than the argument lives.
    return pool;
}
} // namespace

// The returned packet is already placed at this node and has its target; the caller may still
// adjust it. Throws if the pool's object carries no NetPacket.
NetPacket& NetNodeFightController::SendPacketTo(NetNode& targetNN, const std::string& packetTemplate,
                                                float packetDamage, float packetTravelTime,
                                                DamageSourceType damageSourceType, float suBufferDamage) {
    SceneObject& obj = Pools::spawn(PacketPool<NetPacket>(packetTemplate), associatedNode->object().position());
    NetPacket* np = obj.getComponent<NetPacket>();
    if (!np) throw std::runtime_error("a packet template without a packet");
    np->timeToTraverseEdge = packetTravelTime;
    np->damage = packetDamage;
    // Zero counts as a real value: with a packet damage of 10, passing -1 gives a buffer damage of
    // 10, passing 0 gives 0.
    np->suBufferDamage = suBufferDamage >= 0 ? suBufferDamage : packetDamage;
    np->SetNodes(*associatedNode, targetNN);
    np->damageSourceType = damageSourceType;
    return *np;
}

// Works like SendPacketTo, but the packet starts at a free position, which it also keeps in
// startPos. This node still goes into SetNodes as the sender.
OvernetPacket& NetNodeFightController::SendOvernetPacketTo(glm::vec3 startPosition, NetNode& targetNN,
                                                           const std::string& packetTemplate, float packetDamage,
                                                           float packetTravelTime, DamageSourceType damageSourceType,
                                                           float suBufferDamage) {
    SceneObject& obj = Pools::spawn(PacketPool<OvernetPacket>(packetTemplate), startPosition);
    OvernetPacket* np = obj.getComponent<OvernetPacket>();
    if (!np) throw std::runtime_error("a packet template without an overnet packet");
    np->startPos = startPosition;
    np->timeToTraverseEdge = packetTravelTime;
    np->damage = packetDamage;
    np->suBufferDamage = suBufferDamage >= 0 ? suBufferDamage : packetDamage;
    np->SetNodes(*associatedNode, targetNN);
    np->damageSourceType = damageSourceType;
    return *np;
}

void NetNodeFightController::PacketArrived(NetPacket& np) {
    // A simple Defender packet does not hurt a Neutral node but loads its buffer. With a buffer of
    // 30 and packets of 10, the third one turns the node. Programs are not asked on this path, and
    // the firewall keeps its value.
    if (affiliation == FightAffiliation::Neutral && np.damageSourceType == DamageSourceType::SimplePacket &&
        np.affiliation == FightAffiliation::Defender) {
        actSUBufferLoad += np.suBufferDamage;
        refresh(static_cast<int>(VI::SUBuffer));
        if (actSUBufferLoad >= suLoadBufferSize) {
            affiliation = FightAffiliation::Defender;
            AffiliationChanged(FightAffiliation::Neutral);
        }
        return;
    }
    ApplyDamage(np.damage, np.affiliation, np.damageSourceType);
}

// Takes damage through the programs first and the firewall second. Negative damage from a healing
// packet is handled apart and reaches no program.
void NetNodeFightController::ApplyDamage(float damage, FightAffiliation source, DamageSourceType sourceType) {
    bool sourceAttacker = source == FightAffiliation::Attacker;
    bool selfAttacker = affiliation == FightAffiliation::Attacker;
    if (damage < 0 && sourceType == DamageSourceType::HealingPacket) {
        // Sides are compared just as attacker or not, so Defender healing also helps a Neutral
        // node. At 40 of 50 points, a damage of -15 would give 55 and is capped at 50.
        if (sourceAttacker == selfAttacker) {
            actFirewall = std::min(actFirewall - damage, maxFirewall);
            refresh(static_cast<int>(VI::Firewall));
        }
        return;
    }

    // The index moves on only when the program stayed: the one that took its place is asked next.
    size_t i = 0;
    while (i < installedPrograms.size()) {
        // If the first of three programs removes itself, the size drops from 3 to 2, i stays 0 and
        // the former second program is asked next.
        size_t before = installedPrograms.size();
        std::shared_ptr<NetProgram> p = installedPrograms[i];
        // What one program returns is what the next one receives, so the priority order decides
        // who absorbs first. Programs see damage from their own side as well.
        damage = p->ApplyDamage(damage, source, sourceType);
        if (installedPrograms.size() == before) ++i;
    }

    // Damage of this type ends with the programs and leaves the firewall alone.
    if (sourceType == DamageSourceType::CodeGateCracker) return;
    // The firewall ignores its own side, and a Neutral one also ignores the Defender.
    if (source == affiliation || (source == FightAffiliation::Defender && affiliation == FightAffiliation::Neutral))
        return;

    actFirewall -= damage;
    refresh(static_cast<int>(VI::Firewall));
    // The side whose damage empties the firewall takes the node. Surplus is dropped: 5 points hit
    // by 20 become -15 and are then set to maxFirewall. The refilled value is drawn by the full
    // refresh in AffiliationChanged.
    if (actFirewall <= 0) {
        FightAffiliation prev = affiliation;
        affiliation = source;
        actFirewall = maxFirewall;
        AffiliationChanged(prev);
    }
}

// Unlike a capture in ApplyDamage, this leaves actFirewall as it is.
void NetNodeFightController::SetAffiliation(FightAffiliation newAffiliation) {
    FightAffiliation prev = affiliation;
    affiliation = newAffiliation;
    AffiliationChanged(prev);
}

// Expects affiliation to hold the new side already, with prev as the old one. The node's own state
// is settled first, then the neighbours hear of it, then the fight, so that later listeners find
// the new programs in place.
void NetNodeFightController::AffiliationChanged(FightAffiliation prev) {
    NetNode& node = *associatedNode;
    // A Neutral node joining the Defender keeps its programs and any running stun. Other calls,
    // also those where the side stays the same, remove what may not stay and lift the stun.
    if (!(prev == FightAffiliation::Neutral && affiliation == FightAffiliation::Defender)) {
        UninstallAllUnfriendlyProgramsByAffiliation(affiliation);
        if (stunned()) Unstun();
    }

    // A node regained by the Defender gets its own program back at the node's level, if it is not
    // there already.
    if (!node.buildingInProgress && (!wraithed() || replayInstallsOnWraithed()) &&
        affiliation == FightAffiliation::Defender)
        installOwnPrograms(node.level(), false);

    if (affiliation == FightAffiliation::Attacker && node.nodeType() == NetNodeType::Scanner) {
        if (auto* scanner = dynamic_cast<NetNodeSpecialFightProperties_Scanner*>(specialProps.get()))
            scanner->Disable();
        NetFightControls::ScannerDisabled(node);
    }

    if (specialProps) specialProps->AffiliationChanged(prev);

    for (size_t i = 0; i < node.neighbors.size(); ++i) {
        NetNode* m = node.neighbors[i].get();
        if (m) m->fightCtrl->NeighborsAffiliationChanged(node, prev);
    }

    refresh(static_cast<int>(VI::All));

    // Scenes of other kinds skip the fight's bookkeeping. The victory check is made here just for
    // a node that is now the attacker's; an emptied storage triggers it from DownloadData.
    if (SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) {
        NetFightControls::NetNodesAffiliationChanged(node, prev);
        NetFightControls::ShowAffiliationChangedEffect(node);
        NetFightControls::UpdateFightProgress_NumAttackersNodes();
        if (affiliation == FightAffiliation::Attacker) NetFightControls::CheckForAttackersVictory();
    }

    for (size_t i = 0; i < node.neighbors.size(); ++i) {
        NetNode* m = node.neighbors[i].get();
        if (!m) continue;
        FightAffiliation other = m->fightCtrl->affiliation;
        if (affiliation == FightAffiliation::Attacker) {
            if (other == FightAffiliation::Attacker) NetEdgeVisualManager::ShowEdgeHighlight(node, *m);
        } else {
            // Hiding comes first to clear a highlight from the time when both ends were the
            // attacker's. The Defender's own highlight is then added if switched on.
            NetEdgeVisualManager::HideEdgeHighlight(node, *m);
            if (NetEdgeVisualManager::showDefendersEdgeHighlights && affiliation == FightAffiliation::Defender &&
                other == FightAffiliation::Defender)
                NetEdgeVisualManager::ShowEdgeHighlight(node, *m, NetEdgeVisualManager::edgeDefenderHighlightMaterial);
        }
    }
}

void NetNodeFightController::NeighborsAffiliationChanged(NetNode& neighbor, FightAffiliation prev) {
    for (size_t i = installedPrograms.size(); i-- > 0;) {
        // Runs from the back because a program may leave the list in its callback; the check skips
        // indices that no longer exist.
        if (i >= installedPrograms.size()) continue;
        std::shared_ptr<NetProgram> p = installedPrograms[i];
        p->NeighborsAffiliationChanged(neighbor, prev);
    }
}

void NetNodeFightController::NeighborsInstalledProgramsUpdated(NetNode& neighbor) {
    for (size_t i = 0; i < installedPrograms.size(); ++i)
        installedPrograms[i]->NeighborsInstalledProgramsUpdated(neighbor);
}

void NetNodeFightController::SortInstalledPrograms() {
    // Lower numbers come first and are asked about damage first. Priorities 2, 1, 2 with helpers
    // 5, 6, 4 end up as 1/6, 2/4, 2/5.
    StableSort(installedPrograms.begin(), installedPrograms.end(), [](const auto& a, const auto& b) {
        int pa = a->GetProgramPriority(), pb = b->GetProgramPriority();
        if (pa != pb) return pa < pb;
        return a->stableSortHelper < b->stableSortHelper;
    });
}

// Sorts before telling anyone, so that listeners see the final order. A callback that changes the
// list again runs this whole method nested, before the outer loop goes on.
void NetNodeFightController::InstalledProgramsUpdated() {
    SortInstalledPrograms();
    for (size_t i = 0; i < installedPrograms.size(); ++i)
        installedPrograms[i]->InstalledProgramsUpdated();
    if (specialProps) specialProps->InstalledProgramsUpdated();
    if (!associatedNode) return;
    for (size_t i = 0; i < associatedNode->neighbors.size(); ++i) {
        NetNode* m = associatedNode->neighbors[i].get();
        if (m) m->fightCtrl->NeighborsInstalledProgramsUpdated(*associatedNode);
    }
    NetFightControls::InstalledProgramsUpdated(*associatedNode);
    refresh(static_cast<int>(VI::InstalledPrograms));
}

bool NetNodeFightController::InstallProgram(const std::shared_ptr<NetProgram>& program) {
    if (!program) return false;
    // Slots bind the attacker's nodes and those with stealth access; other nodes take programs
    // without limit.
    bool limited = affiliation == FightAffiliation::Attacker || stealthAccess();
    if (limited && static_cast<int>(installedPrograms.size()) >= numberOfSlots) {
        NetProgram* victim = nullptr;
        for (auto& p : installedPrograms) {
            if (!p->CanBeOverwrittenBy(*program)) continue;
            // Picks the lowest priority number among the programs that can be overwritten, and the
            // first of equals. With priorities 1, 2, 2 where just the last two can be overwritten,
            // the first 2 goes. If none can, the install fails and the list stays as it was.
            if (!victim || p->GetProgramPriority() < victim->GetProgramPriority()) victim = p.get();
        }
        if (!victim) return false;
        UninstallProgram(victim);
    }
    // Listed before its Init, so the program can find itself on the node there; sorting and
    // notices follow once it is initialised.
    installedPrograms.push_back(program);
    program->Init(*associatedNode);
    InstalledProgramsUpdated();
    return true;
}

// Stricter than InstallProgram: a program already here is refused, and a full attacker's node
// refuses instead of overwriting. Stealth access alone sets no limit here.
bool NetNodeFightController::MoveProgram(const std::shared_ptr<NetProgram>& program, NetNode* fromNode) {
    if (!program) return false;
    if (std::find(installedPrograms.begin(), installedPrograms.end(), program) != installedPrograms.end()) return false;
    if (affiliation == FightAffiliation::Attacker && static_cast<int>(installedPrograms.size()) >= numberOfSlots)
        return false;
    installedPrograms.push_back(program);
    program->MoveTo(*associatedNode, fromNode);
    InstalledProgramsUpdated();
    return true;
}

bool NetNodeFightController::UninstallProgram(const NetProgram* program) {
    for (size_t i = 0; i < installedPrograms.size(); ++i) {
        if (installedPrograms[i].get() == program) {
            UninstallProgramAt(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// Ignores an index out of range. The local pointer keeps the program alive past the erase, and
// listeners see the list without it before its own Uninstall runs. Indices held by callers may be
// stale afterwards.
void NetNodeFightController::UninstallProgramAt(int id) {
    if (id < 0 || id >= static_cast<int>(installedPrograms.size())) return;
    std::shared_ptr<NetProgram> p = installedPrograms[static_cast<size_t>(id)];
    installedPrograms.erase(installedPrograms.begin() + id);
    NetProgram::KeepUntilStepEnd(p);
    InstalledProgramsUpdated();
    p->Uninstall();
}

// Both level bounds are inclusive, and the first match in priority order wins. The pointer does
// not own the program, so it must not outlive the installation.
NetProgram* NetNodeFightController::GetFirstProgramByParameters(NetProgramType type, int minLevel, int maxLevel) const {
    for (auto& p : installedPrograms)
        if (p->GetProgramType() == type && p->level >= minLevel && p->level <= maxLevel) return p.get();
    return nullptr;
}

bool NetNodeFightController::ProgramPresent(NetProgramType type, int minLevel, int maxLevel) const {
    return GetFirstProgramByParameters(type, minLevel, maxLevel) != nullptr;
}

// A type outside the security category gives false even if such a program is installed.
bool NetNodeFightController::SecurityPresent(NetProgramType type, int minLevel, int maxLevel) const {
    return NetProgramTypeMethods::GetProgramCategory(type) == Cat::NetSecurity &&
           ProgramPresent(type, minLevel, maxLevel);
}

bool NetNodeFightController::AIPresent(NetProgramType type, int minLevel, int maxLevel) const {
    return NetProgramTypeMethods::GetProgramCategory(type) == Cat::NetAI && ProgramPresent(type, minLevel, maxLevel);
}

bool NetNodeFightController::InstallSecurityIfNotPresent(NetProgramType type, int level) {
    // A program of the same type at level 1 or higher is enough: a level 3 one stays when level 5
    // is asked for. False thus means either already present or not installable.
    if (SecurityPresent(type, 1, INT_MAX)) return false;
    return InstallProgram(NetProgramFactory::InstantiateProgram(type, level));
}

bool NetNodeFightController::InstallAIIfNotPresent(NetProgramType type, int level) {
    if (AIPresent(type, 1, INT_MAX)) return false;
    return InstallProgram(NetProgramFactory::InstantiateProgram(type, level));
}

// Security stays with Neutral or Defender, viruses with the attacker alone. An AI goes by its own
// side, and one bound to neither side stays, as do the remaining categories.
bool NetNodeFightController::mayStay(const NetProgram& p, FightAffiliation friendly) const {
    switch (categoryOf(p)) {
    case Cat::NetSecurity:
        return friendly == FightAffiliation::Neutral || friendly == FightAffiliation::Defender;
    case Cat::NetAI: {
        const NetAI* ai = asAI(p);
        if (!ai) return true;
        if (ai->aiAffiliation == FightAffiliation::Attacker) return friendly == FightAffiliation::Attacker;
        if (ai->aiAffiliation == FightAffiliation::Defender) return friendly != FightAffiliation::Attacker;
        return true;
    }
    case Cat::NetVirus:
    case Cat::NetStealthVirus:
    case Cat::NetDiscreetVirus:
        return friendly == FightAffiliation::Attacker;
    }
    return true;
}

void NetNodeFightController::UninstallAllUnfriendlyProgramsByAffiliation(FightAffiliation friendly) {
    // Goes from the back, since erasing an entry leaves the lower indices in place. The notices
    // sent by a removal may remove more, hence the check on i.
    for (int i = static_cast<int>(installedPrograms.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(installedPrograms.size())) continue;
        if (!mayStay(*installedPrograms[static_cast<size_t>(i)], friendly)) UninstallProgramAt(i);
    }
}

void NetNodeFightController::UninstallAllUnfriendlyPrograms() {
    UninstallAllUnfriendlyProgramsByAffiliation(affiliation);
}

void NetNodeFightController::UninstallAllStealthPrograms() {
    for (int i = static_cast<int>(installedPrograms.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(installedPrograms.size())) continue;
        const NetProgram& p = *installedPrograms[static_cast<size_t>(i)];
        bool stealth = categoryOf(p) == Cat::NetStealthVirus;
        // AI_Stealth counts just when it works for the attacker, so a node's own defending one
        // stays.
        if (!stealth && p.GetProgramType() == NetProgramType::AI_Stealth) {
            const NetAI* ai = asAI(p);
            stealth = ai && ai->aiAffiliation == FightAffiliation::Attacker;
        }
        if (stealth) UninstallProgramAt(i);
    }
}

// The query is a bit mask, so several sides can be asked for at once. Without a node or neighbours
// the answer is false.
bool NetNodeFightController::NodeOfAffiliationNearby(int queryAffiliation) const {
    if (!associatedNode) return false;
    for (auto& ref : associatedNode->neighbors)
        if (ref && FightAffiliationMethods::InMask(ref->fightCtrl->affiliation, queryAffiliation)) return true;
    return false;
}

bool NetNodeFightController::UncapturedNodesNearby() const {
    return NodeOfAffiliationNearby(FightAffiliationMethods::Uncaptured);
}

} // namespace zq
