/*
 * Holds the rules that program classes share, as functions without state of their own. InstallTime
 * reads its column through Seconds and Entry, FindTarget ranks neighbours through Score and
 * AddNodeTerms, and OnNeighborChange hands over to Apply when the state needs to change.
 */
#include "programs/viruses/VirusRules.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/tables/NetNodeType.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {
// Outweighs the bonuses together, which reach at most 2 + 8 + 4 = 14, so a wraithed neighbour is
// chosen only when no other candidate exists.
constexpr int kWraithPenalty = -65536;
constexpr int kDefenderBonus = 2;
constexpr int kLoadedBufferBonus = 1;
constexpr int kSecurityOrAiBonus = 8;
constexpr int kCoreBonus = 4;
// Lower than a wraithed score, so the first candidate always wins by score and `best` is set
// before a tie reads it.
constexpr int kBelowEveryScore = INT32_MIN;
} // namespace

int ProgramLevels::Entry(const std::vector<int>& column, int level) {
    // Level 1 reads index 0; in a column of three entries, levels 0 and 4 both give 0.
    if (level < 1 || level > static_cast<int>(column.size())) return 0;
    return column[static_cast<size_t>(level - 1)];
}

float ProgramLevels::Seconds(const std::vector<int>& column, int level) {
    // Dividing as float keeps the tenths: an entry of 25 gives 2.5 seconds.
    return static_cast<float>(Entry(column, level)) / 10.0f;
}

int AttackTargetScore::AddNodeTerms(int base, const NetNode& neighbor) {
    int score = base;
    const NetNodeFightController& nfc = *neighbor.fightCtrl;
    // A node under construction can earn only the Core bonus: a defender's security node counts 0
    // while building and 2 + 8 = 10 afterwards.
    if (!neighbor.buildingInProgress) {
        if (nfc.affiliation == FightAffiliation::Defender) {
            score += kDefenderBonus;
        } else if (nfc.actSUBufferLoad > 0) {
            score += kLoadedBufferBonus;
        }
        const NetNodeType type = neighbor.nodeType();
        if (NetNodeTypeMethods::IsSecurity(type) || NetNodeTypeMethods::IsAI(type)) score += kSecurityOrAiBonus;
    }
    if (neighbor.nodeType() == NetNodeType::Core) score += kCoreBonus;
    return score;
}

int AttackTargetScore::Score(const NetNode& neighbor) {
    return AddNodeTerms(neighbor.fightCtrl->wraithed() ? kWraithPenalty : 0, neighbor);
}

NetNode* AttackTargetScore::FindTarget(const NetNode& node) {
    NetNode* best = nullptr;
    int bestScore = kBelowEveryScore;
    for (const Ref<NetNode>& ref : node.neighbors) {
        NetNode* neighbor = ref.get();
        if (!neighbor || neighbor->fightCtrl->affiliation == FightAffiliation::Attacker) continue;
        const int score = Score(*neighbor);
        // On equal score and equal firewall the earlier neighbour stays, so the order of
        // `neighbors` decides. With scores 10, 10, 10 and firewalls 300, 300, 500 the third wins.
        if (score > bestScore ||
            (score == bestScore && neighbor->fightCtrl->maxFirewall > best->fightCtrl->maxFirewall)) {
            best = neighbor;
            bestScore = score;
        }
    }
    return best;
}

int TypeProperties::Priority(NetProgramType type) {
    return NetProgramTypeMethods::GetProgramProperties(type)->programPriority;
}

std::string TypeProperties::SpriteName(NetProgramType type) {
    return NetProgramTypeMethods::GetProgramProperties(type)->spriteName;
}

std::string TypeProperties::InstallationFinishedSound(NetProgramType type) {
    return NetProgramTypeMethods::GetProgramProperties(type)->installationFinishedSound;
}

std::string TypeProperties::UninstallationSound(NetProgramType type) {
    return NetProgramTypeMethods::GetProgramProperties(type)->uninstallationSound;
}

float TypeProperties::InstallTime(NetProgramType type, int level) {
    return ProgramLevels::Seconds(NetProgramTypeMethods::GetProgramProperties(type)->installTime_I, level);
}

void RunningRule::Apply(NetProgram& program) {
    if (program.fc->UncapturedNodesNearby()) {
        program.StartRunning();
    } else {
        program.SuspendOrDuplicate();
    }
}

void RunningRule::OnNeighborChange(NetProgram& program) {
    if (!program.installed) return;
    // Acts only on a mismatch, so a program already in the right state is not started or suspended
    // again.
    if (program.fc->UncapturedNodesNearby() != (program.state() == NetProgramState::Running)) Apply(program);
}

} // namespace zq
