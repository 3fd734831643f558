#include "fight/ComputerAttacker.h"

#include <algorithm>
#include <vector>

#include "core/util/DetermRandom.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {

using F = NetFightControls;

// What a defender's node is worth taking next: the Core and storages that still hold loot draw the attack, a
// strong firewall holds it back, and nodes nearer the Core lead there.
constexpr float kCoreWorth = 400;
constexpr float kLootWorth = 200;
constexpr float kPerHopFromCore = 10;
// Choices this close to the best are equal; the seed picks among them.
constexpr float kEqualShare = 0.1f;

float targetCost(const NetNode& m) {
    const NetNodeFightController& fc = *m.fightCtrl;
    float cost = fc.actFirewall + kPerHopFromCore * static_cast<float>(fc.distFromCore);
    if (m.nodeType() == NetNodeType::Core)
        cost -= kCoreWorth;
    else if (auto* s =
                 dynamic_cast<const NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(fc.specialProps.get());
             s && !s->AllDataDownloaded())
        cost -= kLootWorth;
    return cost;
}

int programSize(NetProgramType type) {
    const auto* props = NetProgramTypeMethods::GetProgramProperties(type);
    const int level = NetProgramManager::GetProgramLevel(type);
    if (!props || level < 1 || static_cast<size_t>(level) > props->size.size()) return 0;
    return props->size[static_cast<size_t>(level - 1)];
}

bool installing(const NetNode& n) {
    for (const auto& p : n.fightCtrl->installedPrograms)
        if (p && p->state() == NetProgramState::Installing) return true;
    return false;
}

} // namespace

void ComputerAttacker::fixedStep() {
    F* fc = F::instance;
    if (!fc || !fc->sceneReady || F::fightPhase() == NetFightPhase::Ended) return;
    if (NetNode* node = target_.get()) {
        // The tap was taken in the step just done: the strip now fits the selected node.
        target_ = {};
        if (auto* item = program_.get(); item && F::selectedNode == node) item->OnClick();
        program_ = {};
        wait_ = kThinkSteps;
        return;
    }
    if (wait_-- > 0) return;
    if (!choose()) {
        wait_ = kThinkSteps;
        return;
    }
    if (F::selectedNode == target_.get()) {
        // Already selected: the program is tapped at once, and the step after next decides again.
        if (auto* item = program_.get()) item->OnClick();
        target_ = {};
        program_ = {};
        wait_ = kThinkSteps;
        return;
    }
    F::NodeTapped(*target_);
}

bool ComputerAttacker::choose() {
    F* fc = F::instance;
    auto* strip = fc ? fc->virusesInventory.get() : nullptr;
    if (!strip) return false;
    // The attack programs with copies left, cheapest first.
    std::vector<Ngui_Fight_VirusesInventoryItem*> programs;
    for (auto& ref : strip->allVirusesInventoryItems) {
        auto* item = ref.get();
        const auto* props = item ? NetProgramTypeMethods::GetProgramProperties(item->programType) : nullptr;
        if (props && props->programCategory == NetProgramCategory::NetVirus && item->numInstancesAvailable() > 0)
            programs.push_back(item);
    }
    // A stable insertion sort: equal sizes keep the strip's order (a short list).
    for (size_t i = 1; i < programs.size(); ++i)
        for (size_t j = i; j > 0 && programSize(programs[j]->programType) < programSize(programs[j - 1]->programType);
             --j)
            std::swap(programs[j], programs[j - 1]);
    if (programs.empty()) return false;

    struct Choice {
        NetNode* node;
        Ngui_Fight_VirusesInventoryItem* program;
        float cost;
    };
    std::vector<Choice> choices;
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* n = ref.get();
        if (!n || n->fightCtrl->affiliation != FightAffiliation::Attacker) continue;
        if (static_cast<int>(n->fightCtrl->installedPrograms.size()) >= n->fightCtrl->numberOfSlots || installing(*n))
            continue;
        bool front = false;
        float cost = 0;
        for (auto& mref : n->neighbors) {
            NetNode* m = mref.get();
            if (!m || m->fightCtrl->affiliation == FightAffiliation::Attacker) continue;
            const float c = targetCost(*m);
            cost = front ? std::min(cost, c) : c;
            front = true;
        }
        if (!front) continue;
        // The cheapest program the node takes, one it does not run yet when there is such.
        Ngui_Fight_VirusesInventoryItem* pick = nullptr;
        for (auto* item : programs) {
            const auto* props = NetProgramTypeMethods::GetProgramProperties(item->programType);
            if (!props->CanBeInstalledOn_InFight(n)) continue;
            const bool runs = n->fightCtrl->ProgramPresent(item->programType, 0, INT32_MAX);
            if (!pick || (!runs && n->fightCtrl->ProgramPresent(pick->programType, 0, INT32_MAX))) pick = item;
            if (!runs) break;
        }
        if (pick) choices.push_back({n, pick, cost});
    }
    if (choices.empty()) return false;
    float best = choices.front().cost;
    for (const auto& c : choices)
        best = std::min(best, c.cost);
    const float margin = std::max(1.0f, std::abs(best) * kEqualShare);
    std::vector<Choice> equal;
    for (const auto& c : choices)
        if (c.cost <= best + margin) equal.push_back(c);
    const auto& chosen = equal[static_cast<size_t>(DetermRandom::GetInt(
        static_cast<int>(equal.size()), ReplayRecorder::actFrame(), AttackInfo::computerAttackerSeed))];
    target_ = Ref<NetNode>(chosen.node);
    program_ = Ref<Ngui_Fight_VirusesInventoryItem>(chosen.program);
    return true;
}

} // namespace zq
