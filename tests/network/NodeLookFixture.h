#pragma once
// Nodes with the game's looks in a scene of a chosen kind.
#include <cstdlib>

#include "core/state/Persistence.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "scenes/models/NodeLooks.h"
#include "server/tables/GameTables.h"
#include "support/CoreFixture.h"

namespace zq::test {

class NodeLookFixture : public CoreFixture {
protected:
    void enter(SceneType type) {
        // The game's own tables, as the server sends them.
        static const std::shared_ptr<const server::GameTables> tables = [] {
            const char* assets = std::getenv("ZERLINQ_ASSETS");
            return server::GameTables::load(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/tables");
        }();
        Persistence::SaveNodeTypes(1, tables->nodeTypesText().text);
        Persistence::SaveProgramTypes(1, tables->programTypesText().text);
        Persistence::SaveLevelSystemTable(tables->levelsText().text);
        Persistence::SaveSkinsInfo(tables->skinsText().text);
        enterScene(type);
        NodeLooks::Install();
        NodeLooks::PlaceEdgeManager();
    }
    // The type of the last scene outlives it: the tests that follow in this process start from a plain one.
    void TearDown() override {
        enterScene(SceneType::Splash);
        CoreFixture::TearDown();
    }
    NetNode& node(NetNodeType type, int level = 1, glm::vec3 at = {}) {
        auto& o = Engine::createObject("node");
        o.setPosition(at);
        auto& n = o.addComponent<NetNode_Basic>();
        n.setNodeType(type);
        n.setLevel(level);
        return n;
    }
    NetNode& ready(NetNodeType type, int level = 1, glm::vec3 at = {}) {
        NetNode& n = node(type, level, at);
        n.Init();
        return n;
    }
};

} // namespace zq::test
