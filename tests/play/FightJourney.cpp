/*
 * Plays a fight through the test's own input: drags, taps and wheel turns go through `t`, and the
 * results are read back from the fight's static state. A push gathers the attacker's border nodes,
 * selects each in turn and taps an attack program in the strip for it. The item lookups and the
 * push dereference `F::instance`, so the fight scene must be loaded before they are called.
 */
#include "FightJourney.h"

#include <string>
#include <vector>

#include "core/state/PlayerInfo.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "support/GameTest.h"

namespace zq::test {

namespace {

using F = NetFightControls;

constexpr int kScrollTurns = 40;
// The view is turned by a drag of this many pixels at a time, to one side and then the other of the framing, so
// that a wide network stays on the screen.
constexpr float kTurnDrag = 120;
// Factors of kTurnDrag, each added to the turns before it: drags of 0, 120, -240 and 120 pixels
// put the view at 0, 120, -120 and 0, so a failed search ends at the framing it began with.
constexpr float kTurns[] = {0, 1, -2, 1};
// Story messages that may stand over a node, one above the other.
constexpr int kMessagesAtMost = 4;

// Locked items and those with no copies left are passed over, so null can also mean that the stock
// is used up.
Ngui_Fight_VirusesInventoryItem* firstItem(const std::function<bool(NetProgramType)>& wanted) {
    for (auto& i : F::instance->virusesInventory->allVirusesInventoryItems)
        if (i && wanted(i->programType) && !i->lockIco->shown() && i->numInstancesAvailable() > 0) return i.get();
    return nullptr;
}

} // namespace

bool FightJourney::select(NetNode& node) {
    for (float turn : kTurns) {
        if (turn != 0) {
            t.dragAt({640, 420}, {640 + turn * kTurnDrag, 420}, 0.5);
            t.wait(0.5);
        }
        // Cleared after the turn, because the drag moves the node to another point of the screen.
        clearMessagesOver(node);
        t.tapObject(node.object());
        t.wait(0.3);
        if (F::selectedNode == &node) return true;
    }
    return false;
}

void FightJourney::clearMessagesOver(const NetNode& node) {
    Camera* camera = Camera::main();
    if (!camera) return;
    for (int i = 0; i < kMessagesAtMost; ++i) {
        const glm::vec3 p = camera->worldToScreenPoint(node.object().position());
        Widget* top = p.z > 0 ? Ui::hitTest(glm::vec2(p)) : nullptr;
        SceneObject* holder = top ? top->object().parent() : nullptr;
        // Stops at the first thing that is not a message, so that the tap doesn't land on another
        // control.
        if (!holder || !holder->getComponent<Ngui_PopupMessage>()) return;
        t.tapAt(glm::vec2(p));
        t.wait(0.3);
    }
}

Ngui_Fight_VirusesInventoryItem* FightJourney::item(NetProgramCategory category) {
    return firstItem(
        [category](NetProgramType type) { return NetProgramTypeMethods::GetProgramCategory(type) == category; });
}

Ngui_Fight_VirusesInventoryItem* FightJourney::item(NetProgramType type) {
    return firstItem([type](NetProgramType other) { return other == type; });
}

Ngui_Fight_VirusesInventoryItem* FightJourney::anyItem() {
    return firstItem([](NetProgramType) { return true; });
}

void FightJourney::tapItem(Ngui_Fight_VirusesInventoryItem& item) {
    const Rect view = F::instance->virusesInventory->strip->screenRect();
    for (int turns = 0; turns < kScrollTurns; ++turns) {
        const Rect r = item.object().getComponent<Widget>()->screenRect();
        if (r.x >= view.x && r.x + r.w <= view.x + view.w) break;
        // The item's place is read again on each pass, as the wheel moves the strip under it.
        t.wheelAt(view.center(), r.center().x > view.center().x ? -1.0f : 1.0f);
        t.wait(0.2);
    }
    t.tapAt(item.object().getComponent<Widget>()->screenRect().center());
    t.wait(0.3);
}

void FightJourney::pushFromTheFront(double maxSeconds, const std::function<bool()>& done, size_t programsPerNode) {
    const auto finished = [&] { return (done && done()) || F::fightPhase() == NetFightPhase::Ended; };
    // Only the 4-second pauses are counted, not the time spent selecting and tapping: 160 allows
    // at most 40 rounds but lasts longer.
    for (double waited = 0; waited < maxSeconds && !finished(); waited += 4) {
        std::vector<NetNode*> front;
        for (auto& ref : NetNodeManager::allNodes) {
            NetNode* n = ref.get();
            if (!n || n->fightCtrl->affiliation != FightAffiliation::Attacker) continue;
            for (auto& m : n->neighbors)
                if (m && m->fightCtrl->affiliation != FightAffiliation::Attacker) {
                    front.push_back(n);
                    break;
                }
        }
        // The front is fixed for the round; a node taken meanwhile joins in the next one.
        for (NetNode* n : front) {
            if (finished()) break;
            if (n->fightCtrl->installedPrograms.size() < programsPerNode && select(*n))
                if (auto* i = item(NetProgramCategory::NetVirus)) tapItem(*i);
        }
        t.wait(4);
    }
}

bool FightJourney::coreDownloaded() {
    // Without the first test, a capacity of 0 would count as downloaded, since 0 >= 0.
    return F::totalCoreDBCapacity() > 0 && F::downloadedCoreDBAmount() >= F::totalCoreDBCapacity();
}

void FightJourney::nameCountries() {
    // When both players share a country, the second pass finds the term already there.
    for (int country : {PlayerInfo::countryId(), AttackInfo::targetCountryId})
        if (const std::string term = "country_" + std::to_string(country); !LocalisationStore::hasTerm(term)) {
            LocalisationStore::addTerm(term);
            LocalisationStore::setTranslation(term, 0, "Country " + std::to_string(country));
        }
}

} // namespace zq::test
