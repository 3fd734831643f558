// Drawing and cutting edges, their refusals, and rebuild mode with its validation, save and discard.
#include "AdministrationFixture.h"
#include "administration/NetAdministrationControls.h"
#include "core/text/ML.h"
#include "network/model/NetNodeManager.h"
#include "network/model/NetSaver.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "shell/input/AdministrationBackButton.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq::test {
namespace {

using C = NetAdministrationControls;
using CB = NodeConnectionCreationBlocker;
using RB = NodeConnectionRemovalBlocker;

class ConnectionEditsTest : public AdministrationFixture {
protected:
    // A drag from one node to another, as the hold and the release give it.
    void drag(NetNode& from, NetNode* to) {
        controls->StartedEditingConnectionBetweenNodes(&from);
        controls->FinishedEditingConnectionBetweenNodes(to);
    }
};

TEST_F(ConnectionEditsTest, TheRulesOutsideRebuildMode) {
    load();
    NetNode &core = node(1), &connection = node(2), &farm = node(3), &database = node(4);
    EXPECT_EQ(C::GetConnectionCreationBlocker(core, farm), CB::AlreadyConnectedTogether);
    // Moved to the Farm, the Connection would leave the Database three hops away.
    EXPECT_EQ(C::GetConnectionCreationBlocker(connection, farm), CB::SomeNodeWouldBeTooFarFromNearestConnection);
    EXPECT_EQ(C::GetConnectionCreationBlocker(farm, database), CB::None);
    EXPECT_EQ(C::GetConnectionRemovalBlocker(core, farm), RB::WouldDisconnectSomeNodes);
    EXPECT_EQ(C::GetConnectionRemovalBlocker(farm, database), RB::NotConnectedTogether);

    drag(core, &farm); // refused: the Farm would be cut off
    EXPECT_TRUE(core.HasNeighbor(&farm));
    EXPECT_EQ(lastToast(), ML::Text("cannotRemoveConnection_wouldTearTheNetworkApart"));
    EXPECT_EQ(C::editState, C::EditState::View);

    const int uploads = requests("?net_update=1");
    drag(farm, &database);
    EXPECT_TRUE(farm.HasNeighbor(&database));
    EXPECT_EQ(requests("?net_update=1"), uploads + 1) << "an edge edit uploads at once";
    // A loop now, but without its own edge to the Core the Database would lie three hops from the Connection.
    drag(database, &core);
    EXPECT_TRUE(database.HasNeighbor(&core));
    EXPECT_EQ(lastToast(), ML::Text("cannotEditConnection_nodesWouldBeTooFarFromNearestNetConnection"));
}

TEST_F(ConnectionEditsTest, AOneEdgeNodeKeepsItsEdgeWhileACreationAwaitsItsReply) {
    // Connection 2 on the Core; a second Connection 5 on the Farm. Dragging 5 onto the Database would move it.
    load(
        {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}, {5, TypeId::Connection}},
        {{0, 1}, {0, 2}, {0, 3}, {2, 4}}, Player{});
    NetNode &farm = node(3), &database = node(4), &moving = node(5);
    C::netManipulationDisabled = true;
    drag(moving, &database);
    EXPECT_TRUE(moving.HasNeighbor(&farm));
    EXPECT_FALSE(moving.HasNeighbor(&database));
    EXPECT_EQ(lastToast(), ML::Text("toast_cannotEditNetwork_awaitingServerResponse"));

    C::netManipulationDisabled = false;
    drag(moving, &database);
    EXPECT_FALSE(moving.HasNeighbor(&farm));
    EXPECT_TRUE(moving.HasNeighbor(&database));
}

TEST_F(ConnectionEditsTest, RebuildModeCutsFreelyValidatesOnSaveAndDiscardRestores) {
    load();
    NetNode &core = node(1), &farm = node(3), &database = node(4);
    const auto before = edges();
    controls->EnableEditMode();
    EXPECT_EQ(C::editState, C::EditState::EditMode);
    EXPECT_FALSE(C::canSaveNet);

    const int uploads = requests("?net_update=1");
    drag(core, &farm); // allowed now, and not uploaded
    EXPECT_FALSE(core.HasNeighbor(&farm));
    EXPECT_EQ(requests("?net_update=1"), uploads);
    EXPECT_EQ(C::editState, C::EditState::EditMode);

    controls->SaveNetAndDisableEditMode(); // the Farm cannot reach the Core
    EXPECT_EQ(C::editState, C::EditState::EditMode);
    EXPECT_NE(dynamic_cast<Ngui_GenericOKDialog*>(NguiWindowManager::activeDialog()), nullptr);
    NguiWindowManager::HideDialog();

    controls->DiscardChangesAndDisableEditMode();
    answerYes();
    EXPECT_EQ(edges(), before);
    EXPECT_EQ(C::editState, C::EditState::View);

    controls->EnableEditMode();
    drag(farm, &database);
    controls->SaveNetAndDisableEditMode();
    EXPECT_EQ(C::editState, C::EditState::View);
    EXPECT_TRUE(farm.HasNeighbor(&database));
    EXPECT_EQ(requests("?net_update=1"), uploads + 1) << "the save uploads";
}

TEST_F(ConnectionEditsTest, EscapeLeavesRebuildModeAsDiscardDoes) {
    load();
    Engine::createObject("Back").addComponent<AdministrationBackButton>();
    auto escape = [&] {
        Input::pushKey(Key::Escape, true);
        Input::beginFrame();
        step(1.0 / 60);
        Input::pushKey(Key::Escape, false);
        Input::beginFrame();
        step(1.0 / 60);
    };
    NetNode &core = node(1), &farm = node(3);
    const auto before = edges();

    controls->EnableEditMode();
    escape(); // nothing changed: out at once
    EXPECT_EQ(C::editState, C::EditState::View);
    EXPECT_FALSE(questionShown());

    controls->EnableEditMode();
    drag(core, &farm);
    escape(); // the discard question, not the one about leaving the game
    EXPECT_TRUE(questionShown());
    answerYes();
    EXPECT_FALSE(Engine::quitRequested());
    EXPECT_EQ(edges(), before);
    EXPECT_EQ(C::editState, C::EditState::View);
}

} // namespace
} // namespace zq::test
