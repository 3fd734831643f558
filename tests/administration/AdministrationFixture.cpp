/*
 * Prepares a test scene of the player's network and plays the server's part for it. SetUp saves
 * small tables and resets static state, load builds the toast and the controls and answers their
 * request with the text from loadReply, and the other functions look up what was sent or shown, or
 * answer a question. SetUp has to run before load, and lastToast gives empty text until load has
 * made the label.
 */
#include "AdministrationFixture.h"

#include <fmt/format.h>

#include "administration/NetAdministrationControls.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/ShieldInfo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq::test {

void AdministrationFixture::SetUp() {
    NetworkFixture::SetUp();
    // Levels from 0, 500 and 2000 experience; builders 1 to 5; two ranks; the three shields.
    Persistence::SaveLevelSystemTable("1,1,0,10;2,2,500,20;3,3,2000,30;");
    Persistence::SaveBuildersPriceTable("1,0;2,100;3,200;4,400;5,800;");
    Persistence::SaveRanksTable("1,0,0,5,0;2,100,80,20,2;");
    Persistence::SaveShieldTypes("1,24,36,100;2,48,72,180;3,168,216,500;");
    ShieldInfo::ForgetParsedTables();
    using C = NetAdministrationControls;
    // These members are static and outlive a single test, so a selection or edit state left by one
    // would reach the next.
    C::setEditState(C::EditState::View);
    C::selectedNode = {};
    C::numTimesAdministrationVisited = 0;
    C::reopenAfterReturning = C::ReopenAfterReturning::None;
    C::topologyBeforeEditMode.clear();
}

std::string AdministrationFixture::loadReply(const std::vector<Record>& nodes,
                                             const std::vector<std::pair<int, int>>& edges, const Player& p) {
    // The 17 fields keep their positions: those not set below go out empty, with their separators
    // in place.
    std::vector<std::string> s(17);
    s[0] = records(nodes);
    s[1] = layout(nodes, edges);
    s[2] = fmt::format("42,Tester,{},{},{},{},0,0,0,250,{},13405,52520,-1,0", p.gold, p.bitcoins, p.credits,
                       p.experience, p.builders);
    s[7] = "300";
    s[8] = p.shield;
    s[10] = "2027-01-01 00:00:00";
    s[11] = "ok";
    s[12] = "0,0,0";
    s[13] = p.rank;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
        out += (i ? "@" : "") + s[i];
    return out;
}

// A failed ASSERT leaves only load itself; the calling test runs on unless it checks for a fatal
// failure.
void AdministrationFixture::load(const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edges,
                                 Player player, SceneType scene) {
    enterScene(scene);
    auto* manager = NguiWindowManager::instance();
    ASSERT_NE(manager, nullptr);
    // The toast is in place before the controls exist, so a message raised during loading already
    // has its label.
    SceneObject& toastObject = Engine::createObject("Toast", &manager->object());
    auto& toast = toastObject.addComponent<Ngui_GenericToastMessage>();
    toastLabel = &Engine::createObject("Text", &toastObject).addComponent<Label>();
    toast.textLabel = toastLabel;
    manager->toastMessage_inspector = &toast;
    controls = &Engine::createObject("Controls").addComponent<TestControls>();
    pump();
    // The 42 matches the player id in loadReply.
    const int at = lastRequest("net_get_for_maintenance=1&id_player=42");
    ASSERT_GE(at, 0);
    reply(static_cast<size_t>(at), 200, loadReply(nodes, edges, player));
    ASSERT_TRUE(controls->netReady);
}

int AdministrationFixture::lastRequest(const std::string& part) const {
    // The count is made signed so that with nothing sent the loop starts at -1 and is skipped; an
    // unsigned index could never drop below zero.
    for (int i = static_cast<int>(sentCount()) - 1; i >= 0; --i)
        if (request(static_cast<size_t>(i)).url.find(part) != std::string::npos) return i;
    return -1;
}

int AdministrationFixture::requests(const std::string& part) const {
    int n = 0;
    for (size_t i = 0; i < sentCount(); ++i)
        n += request(i).url.find(part) != std::string::npos;
    return n;
}

std::string AdministrationFixture::lastToast() const {
    return toastLabel ? toastLabel->text() : "";
}

bool AdministrationFixture::questionShown() const {
    // The cast gives null both for no dialog and for one of another kind.
    return dynamic_cast<Ngui_GenericYesNoDialog*>(NguiWindowManager::activeDialog()) != nullptr;
}

void AdministrationFixture::answerYes() {
    auto* question = dynamic_cast<Ngui_GenericYesNoDialog*>(NguiWindowManager::activeDialog());
    ASSERT_NE(question, nullptr) << "no question is shown";
    question->ButtonPressed_Yes();
    pump();
}

} // namespace zq::test
