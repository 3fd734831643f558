// Phases, their timers and alarms, the stealth bar, stealth access and the scanners' cover.
#include <cmath>
#include <deque>

#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Widget.h"
#include "programs/ai/NetAI_Stealth.h"
#include "world/Mission.h"

namespace zq {

namespace {
// Alpha of the loot labels and symbols during Viewing; SetPhase restores 1 for the other phases.
constexpr float kDimmedLoot = 0.5f;
// Bounds of the three Viewing alarms, seconds left: (low, high].
constexpr float kAlarm1Low = 5.9f, kAlarm1High = 6.2f;
// Each window is 0.3 seconds wide, so steps must be shorter than that for one to be sure to land
// in it.
constexpr float kAlarm2Low = 3.9f, kAlarm2High = 4.2f;
constexpr float kAlarm3Low = 1.9f, kAlarm3High = 2.2f;
// Below this many seconds left the late part of the Brute music plays.
constexpr float kLateBruteMusic = 73;

// A missing widget is skipped, so a scene may leave out panels.
void show(const Ref<Widget>& w, bool on) {
    if (auto* p = w.get()) p->setShown(on);
}

// The stealth bar's number is rounded this way, halves going to the even neighbour: 12.5 shows as
// 12 and 13.5 as 14.
int roundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// Labels change only when what they show changes: a countdown once a second, a value once a unit.
void showCountdown(Label* label, float remaining, int& shown) {
    // The caller keeps the last shown second. 65.9 and 65.1 both floor to 65, so the text is built
    // once for them; without a label the stored second stays unchanged.
    const int seconds = static_cast<int>(std::floor(remaining));
    if (!label || seconds == shown) return;
    shown = seconds;
    label->setText(ML::TimeToMinsAndSecsFloor(remaining, false));
}
} // namespace

// The phase is stored even without an instance, since other code reads it through fightPhase(). On
// Ended the panels stay as they were, so the last timer remains on screen. The Viewing and Brute
// panels also need their timers enabled; the Stealth panel does not.
void NetFightControls::setFightPhase(NetFightPhase phase) {
    fightPhase_internal = phase;
    if (!instance || phase == NetFightPhase::Ended) return;
    auto* fc = instance;
    show(fc->viewingPanel, phase == NetFightPhase::Viewing && fc->viewingTimerEnabled);
    show(fc->stealthPanel, phase == NetFightPhase::Stealth);
    show(fc->brutePanel, phase == NetFightPhase::Brute && fc->bruteTimerEnabled);
    show(fc->readmeTimeGO, false);
}

// Moves the fight to a phase: stores it, sets the three start times and runs what belongs to the
// entry. Start times use the recorder's simulated time, the same clock that stepPhaseTimers and
// stealthBarValue read, so differences between them are meaningful.
void NetFightControls::SetPhase(NetFightPhase phase) {
    NetFightControls* fc = instance;
    // Read before the phase is overwritten; the Ended case needs it to know which phase the fight
    // ended in.
    const NetFightPhase before = fightPhase();
    if (fc) fc->setLootLabelsAlpha(phase == NetFightPhase::Viewing ? kDimmedLoot : 1.0f);
    // Must come before the switch, because functions called there ask for the current phase. The
    // recount of nodes in the Brute case, for example, goes by ownership only because the phase is
    // no longer Stealth.
    setFightPhase(phase);
    const float t = ReplayRecorder::simulatedFixedTime();
    switch (phase) {
    case NetFightPhase::Viewing:
        timeViewingPhaseStarted = t;
        // Later phases are marked as not started, which is a different value from that of phases
        // already over.
        timeStealthPhaseStarted = timeBrutePhaseStarted = kNotStarted;
        break;
    case NetFightPhase::Stealth:
        if (fc) fc->ShowTriggerBasedMissionChatMessage(MissionPopupMessageTrigger::StealthPhaseStarted);
        timeViewingPhaseStarted = kPhaseOver;
        timeStealthPhaseStarted = t;
        timeBrutePhaseStarted = kPhaseOver;
        if (fc) {
            fc->SendFightRunningReport();
            PlaySound(fc->stealthStartSound);
            if (auto* pl = Audio::playlistController("PLCtrl")) pl->playClip(fc->stealthMusic_clipName);
        }
        break;
    case NetFightPhase::Brute: {
        // A mission with stealth objectives still open, or with the modifier 's', has no Brute
        // phase: the fight ends here instead. The return skips the rest of the entry, so no
        // programs are removed and no Brute music starts.
        if (fc && AttackInfo::isMission &&
            (!fc->missionStealthObjectives.empty() || fc->missionModifiers.find('s') != std::string::npos)) {
            EndFightConfirmed();
            return;
        }
        if (fc) fc->ShowTriggerBasedMissionChatMessage(MissionPopupMessageTrigger::BrutePhaseStarted);
        timeViewingPhaseStarted = timeStealthPhaseStarted = kPhaseOver;
        if (fc) fc->SendFightRunningReport();
        // The order matters: hiding clears the highlights on all edges, those of stealth access
        // included, and would wipe the defender's if it came second.
        HideAllEdgeHighlights();
        ShowDefendersEdgeHighlights();
        timeBrutePhaseStarted = t;
        for (size_t i = 0; i < NetNodeManager::allNodes.size(); ++i) {
            NetNode* nn = NetNodeManager::allNodes[i].get();
            if (!nn) continue;
            // Brute starts without stealth access; what the attacker gained in Stealth through
            // access alone is given up here on every node.
            nn->fightCtrl->setStealthAccess(false);
            nn->fightCtrl->UninstallAllStealthPrograms();
            nn->fightCtrl->UninstallAllUnfriendlyPrograms();
        }
        // Recounted and redrawn after the loop, once access and programs are gone, so that the
        // progress and the lists show the state in which Brute begins.
        UpdateFightProgress_NumAttackersNodes();
        RefreshVirusesInventory();
        RefreshInstalledPrograms();
        if (fc) {
            PlaySound(fc->bruteStartSound);
            // The start time was set to t just above, so this equals the full length of the phase.
            // A phase of 180 seconds starts with the early music, one of 60 seconds with the late
            // music at once.
            const float remaining = maxBrutePhaseTime - (t - timeBrutePhaseStarted);
            const std::string& clip =
                remaining > kLateBruteMusic ? fc->earlyBruteMusic_clipName() : fc->lateBruteMusic_clipName();
            if (auto* pl = Audio::playlistController("PLCtrl")) pl->playClip(clip);
            fc->showAlarm("bruteStartAlarm");
        }
        break;
    }
    case NetFightPhase::Ended:
        if (fc) fc->stopRunningSounds();
        // A replay does not record its own end, as it is already playing a recording.
        if (!AttackInfo::isReplay) ReplayRecorder::RegisterReplayEvent_Ended();
        timeViewingPhaseStarted = timeStealthPhaseStarted = timeBrutePhaseStarted = kPhaseOver;
        if (fc)
            if (auto* pl = Audio::playlistController("PLCtrl")) pl->playClip(fc->outcomeMusic_clipName);
        // A second call with Ended finds that phase already set and does not emit again. The phase
        // at the end is stored first, so that receivers of the signal can read it.
        if (fc && before != NetFightPhase::Ended) {
            fc->phaseAtEnd = before;
            fc->fightEnded.emit();
        }
        break;
    }
}

// The sum of a part that grows with time and a part added by reported activity. At a fill speed of
// 0.5, 20 seconds into Stealth with 7 added, the value is 17. With the timer disabled only
// activity fills the bar.
float NetFightControls::stealthBarValue() const {
    const float t = ReplayRecorder::simulatedFixedTime();
    const float elapsed = stealthTimerEnabled ? (t - timeStealthPhaseStarted) * stealthBarFillSpeed : 0.0f;
    return elapsed + stealthBarAdditionalValue;
}

// The blocks are separate tests of the current phase rather than an else chain, so a phase that
// runs out in one step lets the Brute block run in that same step.
void NetFightControls::stepPhaseTimers() {
    const float t = ReplayRecorder::simulatedFixedTime();
    if (fightPhase() == NetFightPhase::Viewing && viewingTimerEnabled) {
        float remaining = maxViewingPhaseTime - (t - timeViewingPhaseStarted);
        // When Viewing runs out the fight goes straight to Brute, without a Stealth phase.
        if (maxViewingPhaseTime <= t - timeViewingPhaseStarted) {
            SetPhase(NetFightPhase::Brute);
            remaining = 0;
        }
        showCountdown(viewingTimeLabel.get(), remaining, shownViewingSeconds_);
        // The phase is read again because SetPhase may have changed it a few lines above; the
        // alarms belong to Viewing alone.
        if (fightPhase() == NetFightPhase::Viewing && remaining > 0) {
            // The flag keeps the alarm from being shown again by a later step that falls into the
            // same window.
            if (!viewingTimeRunningOutAlarm1Instantiated && remaining > kAlarm1Low && remaining <= kAlarm1High) {
                viewingTimeRunningOutAlarm1Instantiated = true;
                showAlarm("viewingTimeRunningOutAlarm1");
            }
            if (!viewingTimeRunningOutAlarm2Instantiated && remaining > kAlarm2Low && remaining <= kAlarm2High) {
                viewingTimeRunningOutAlarm2Instantiated = true;
                showAlarm("viewingTimeRunningOutAlarm2");
            }
            if (!viewingTimeRunningOutAlarm3Instantiated && remaining > kAlarm3Low && remaining <= kAlarm3High) {
                viewingTimeRunningOutAlarm3Instantiated = true;
                showAlarm("viewingTimeRunningOutAlarm3");
            }
        }
    }
    if (fightPhase() == NetFightPhase::Stealth) {
        // Taken once, before a possible phase change, so the label and both bars still show the
        // value that ended Stealth.
        const float bar = stealthBarValue();
        if (stealthBarCapacity <= bar) SetPhase(NetFightPhase::Brute);
        // The bar moves at each step, but the text changes only with the rounded number: going
        // from 12.1 to 12.4 leaves it alone.
        if (auto* l = stealthValueLabel.get(); l && roundHalfEven(bar) != shownStealthValue_) {
            shownStealthValue_ = roundHalfEven(bar);
            l->setText(ML::ToString(shownStealthValue_));
        }
        const float fill = bar / stealthBarCapacity;
        if (auto* w = stealthProgress1.get()) w->setValue(fill);
        if (auto* w = stealthProgress2.get()) w->setValue(fill);
    }
    if (fightPhase() == NetFightPhase::Brute && bruteTimerEnabled) {
        float remaining = maxBrutePhaseTime - (t - timeBrutePhaseStarted);
        if (remaining <= 0) {
            EndFightConfirmed();
            PlaySound(fightEndedDueToTimerSound);
            // A step can overshoot the end and leave a negative remainder; zero keeps the
            // countdown and the progress bar from going below empty.
            remaining = 0;
        } else if (!bruteTimeRunningOutAlarmInstantiated && remaining <= bruteTimeRunningOutAlarmDelay) {
            bruteTimeRunningOutAlarmInstantiated = true;
            showAlarm("bruteTimeRunningOutAlarm");
        }
        // Also runs in the step that ends the fight, so the display finishes at zero.
        showCountdown(bruteTimeLabel.get(), remaining, shownBruteSeconds_);
        if (auto* w = bruteProgress.get()) w->setValue(remaining / maxBrutePhaseTime);
    }
}

// Adds one act of the attacker to the stealth bar. The value is weighted by the scanner covering
// the node, and the stealth AI may add a share of its own. With a value of 4, a scanner multiplier
// of 1.5 and an AI multiplier of 0.5, the bar gains 6 + 2 = 8.
void NetFightControls::ReportStealthActivity(NetNode* incriminatedNode, float defaultVisibilityValue) {
    NetFightControls* fc = instance;
    if (!fc) return;
    const float v = defaultVisibilityValue;
    // A node without scanner cover counts at its plain value.
    float multiplier = 1;
    for (auto& [node, scanner] : fc->scannersInfluence) {
        if (node != incriminatedNode) continue;
        multiplier = scanner->visibilityMultiplier;
        if (NetNode* sn = scanner->associatedNode) {
            sn->PlayAnim(NetNodeAnimGroup::attack);
            sn->SendAnimInfo(incriminatedNode);
        }
        // computeScannerCover keeps one entry per node, so the search can stop at the first match.
        break;
    }
    if (NetAI_Stealth* ai = stealthAi(); ai && incriminatedNode) {
        const float m = ai->GetVisibilityMultiplierOnNode(*incriminatedNode);
        // The AI is told only when its multiplier is above zero, that is, when it adds to the bar
        // itself.
        if (m > 0) ai->Defender_StealthActivityDetected();
        stealthBarAdditionalValue += m * v;
    }
    stealthBarAdditionalValue += multiplier * v;
    // Checked at once instead of waiting for the next step, so the act that fills the bar also
    // ends Stealth. Outside Stealth the value still grows, but no phase change follows.
    if (fightPhase() == NetFightPhase::Stealth && fc->stealthBarCapacity <= fc->stealthBarValue())
        SetPhase(NetFightPhase::Brute);
}

void NetFightControls::NetNodesStealthAccessChanged(NetNode& netNode, bool access) {
    NetFightControls* fc = instance;
    if (access && netNode.nodeType() != NetNodeType::Connection && fc) {
        PlaySound(fc->stealthAccessChangedSound_ToAttacker);
        fc->SpawnAccessEffect(netNode);
    }
    // Selecting the node again rebuilds what depends on its access; the selection itself stays the
    // same.
    if (selectedNode == &netNode) {
        DeselectAllNetNodes();
        NetNodeSelected(&netNode, false);
    }
    // An edge is lit only while both ends have access. Gaining access lights the edges to
    // neighbours that have it already, and losing it darkens those same edges.
    for (auto& ref : netNode.neighbors) {
        NetNode* nb = ref.get();
        if (!nb || !nb->fightCtrl->stealthAccess()) continue;
        if (access)
            NetEdgeVisualManager::ShowEdgeHighlight(netNode, *nb, nullptr, -1);
        else
            NetEdgeVisualManager::HideEdgeHighlight(netNode, *nb);
    }
    UpdateFightProgress_NumAttackersNodes();
}

// Builds the list of covered nodes from nothing, with one entry per node naming the strongest
// scanner that reaches it. ReportStealthActivity reads the list, and ScannerDisabled repairs it
// when a scanner drops out.
void NetFightControls::computeScannerCover() {
    scannersInfluence.clear();
    // Returns the address of the stored pointer, so the caller can swap in a stronger scanner in
    // place; null means that the node has no entry yet.
    auto coverOf = [this](NetNode* n) -> NetNodeSpecialFightProperties_Scanner** {
        for (auto& entry : scannersInfluence)
            if (entry.first == n) return &entry.second;
        return nullptr;
    };
    for (size_t i = 0; i < NetNodeManager::allNodes.size(); ++i) {
        NetNode* scannerNode = NetNodeManager::allNodes[i].get();
        if (!scannerNode || scannerNode->nodeType() != NetNodeType::Scanner ||
            scannerNode->fightCtrl->defenderDisabled())
            continue;
        auto* props = dynamic_cast<NetNodeSpecialFightProperties_Scanner*>(scannerNode->fightCtrl->specialProps.get());
        if (!props) continue;
        // Breadth first over edges whatever their sides; each node once, at its smallest depth.
        std::vector<NetNode*> seen{scannerNode};
        std::deque<std::pair<NetNode*, int>> queue{{scannerNode, 0}};
        while (!queue.empty()) {
            auto [node, depth] = queue.front();
            queue.pop_front();
            // On equal multipliers the scanner found first stays. If 1.5 is stored and a scanner
            // with 2 arrives, 2 replaces it.
            auto** cover = coverOf(node);
            if (!cover)
                scannersInfluence.emplace_back(node, props);
            else if ((*cover)->visibilityMultiplier < props->visibilityMultiplier)
                *cover = props;
            // Stops the spread at the edge of the range. With a range of 2, nodes at depths 0 and
            // 1 pass on to their neighbours and a node at depth 2 does not, so depth 2 is the last
            // one covered. The scanner's own node is covered even at range 0.
            if (props->scanRange < static_cast<float>(depth + 1)) continue;
            for (auto& ref : node->neighbors) {
                NetNode* nb = ref.get();
                if (!nb || std::find(seen.begin(), seen.end(), nb) != seen.end()) continue;
                // Marked when queued, not when taken out, so a node reached through two neighbours
                // is not queued twice.
                seen.push_back(nb);
                queue.emplace_back(nb, depth + 1);
            }
        }
    }
}

// Gives the nodes of a lost scanner to the next best one. The scanner must already count as
// disabled when this is called, or the search below could pick it again.
void NetFightControls::ScannerDisabled(NetNode& scannerNode) {
    NetFightControls* fc = instance;
    if (!fc || scannerNode.nodeType() != NetNodeType::Scanner) return;
    if (fightPhase() != NetFightPhase::Viewing && fightPhase() != NetFightPhase::Stealth) return;
    auto* props = scannerNode.fightCtrl->specialProps.get();
    // Collected first, because the second loop may erase entries from the list being searched.
    std::vector<NetNode*> covered;
    for (auto& [node, scanner] : fc->scannersInfluence)
        if (scanner == props) covered.push_back(node);
    for (NetNode* node : covered) {
        NetNodeSpecialFightProperties_Scanner* replacement = FindStrongestNearbyScanner(*node);
        auto it = std::find_if(fc->scannersInfluence.begin(), fc->scannersInfluence.end(),
                               [node](auto& e) { return e.first == node; });
        if (it == fc->scannersInfluence.end()) continue;
        // Without a replacement the entry goes, and activity on the node counts at its plain value
        // again.
        if (replacement)
            it->second = replacement;
        else
            fc->scannersInfluence.erase(it);
    }
}

// Works from the node outwards, unlike computeScannerCover, which works from the scanners; both
// compare the number of edges with the scan range.
NetNodeSpecialFightProperties_Scanner* NetFightControls::FindStrongestNearbyScanner(NetNode& from) {
    const std::vector<int> dist = NetNodeManager::DistancesFromNode(from);
    NetNodeSpecialFightProperties_Scanner* best = nullptr;
    // Starts at 1, the weight of an uncovered node, so a scanner that would not raise it is not
    // chosen.
    float bestMultiplier = 1;
    for (size_t i = 0; i < NetNodeManager::allNodes.size(); ++i) {
        NetNode* nn = NetNodeManager::allNodes[i].get();
        if (!nn || nn->nodeType() != NetNodeType::Scanner || nn->fightCtrl->defenderDisabled()) continue;
        auto* props = dynamic_cast<NetNodeSpecialFightProperties_Scanner*>(nn->fightCtrl->specialProps.get());
        // Distances are indexed by node id, so an id outside the table is skipped before it is
        // used.
        if (!props || nn->id < 0 || static_cast<size_t>(nn->id) >= dist.size()) continue;
        if (props->visibilityMultiplier > bestMultiplier &&
            props->scanRange >= static_cast<float>(dist[static_cast<size_t>(nn->id)])) {
            best = props;
            bestMultiplier = props->visibilityMultiplier;
        }
    }
    return best;
}

// May be null when the defender has no such program; ReportStealthActivity tests for that.
NetAI_Stealth* NetFightControls::stealthAi() {
    return stealthAi_internal;
}

void NetFightControls::setStealthAi(NetAI_Stealth* ai) {
    stealthAi_internal = ai;
}

void NetFightControls::setLootLabelsAlpha(float alpha) {
    // The casts give the list one element type, since labels and symbols are held under different
    // ones. Missing widgets are skipped.
    for (Widget* w : {static_cast<Widget*>(goldLootLabel.get()), static_cast<Widget*>(bcoinsLootLabel.get()),
                      goldLootSymbol.get(), bcoinsLootSymbol.get()})
        if (w) w->setAlpha(alpha);
}

} // namespace zq
