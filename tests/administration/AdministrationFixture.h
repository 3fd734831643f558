#pragma once
// The administration scene's controller on the network tests' table: a load answered with a reply built here,
// the toast and dialogs of the scene, and the requests the edits send.
#include <string>
#include <vector>

#include "NetworkFixture.h"
#include "administration/NetAdministrationControls.h"

namespace zq {
class Label;
} // namespace zq

namespace zq::test {

// The controller with the steps that gestures drive open to the tests.
class TestControls : public NetAdministrationControls {
public:
    using NetAdministrationControls::ConfirmInstantUpgradeSelectedNode;
    using NetAdministrationControls::FinishedEditingConnectionBetweenNodes;
    using NetAdministrationControls::frame;
    using NetAdministrationControls::StartedEditingConnectionBetweenNodes;
};

class AdministrationFixture : public NetworkFixture {
protected:
    struct Player {
        int gold = 900, bitcoins = 100, credits = 50, experience = 1000, builders = 2;
        std::string shield = "0,0";
        std::string rank = "2,12.5";
    };

    void SetUp() override;

    // Connection 2 - Core 1 - Farm 3, Database 4 on the Core; everything finished.
    static std::vector<Record> ring() {
        return {{1, TypeId::Core}, {2, TypeId::Connection}, {3, TypeId::Farm}, {4, TypeId::Database}};
    }
    static std::vector<std::pair<int, int>> ringEdges() { return {{0, 1}, {0, 2}, {0, 3}}; }

    // Enters the administration scene with its controller and answers its load.
    void load(const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edges, Player player,
              SceneType scene = SceneType::Administration);
    void load() { load(ring(), ringEdges(), Player{}); }
    static std::string loadReply(const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edges,
                                 const Player& player);

    // The last request whose address holds `part`; -1 when none did.
    int lastRequest(const std::string& part) const;
    int requests(const std::string& part) const;
    std::string lastToast() const;
    // Presses yes on the shown yes/no dialog; fails when none is shown.
    void answerYes();
    bool questionShown() const;

    TestControls* controls = nullptr;
    Label* toastLabel = nullptr;
};

} // namespace zq::test
