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
        // The game's own node table, as the server sends it.
        static const std::string table = [] {
            const char* assets = std::getenv("ZERLINQ_ASSETS");
            return server::GameTables::load(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/tables")
                ->nodeTypesText()
                .text;
        }();
        Persistence::SaveNodeTypes(1, table);
        enterScene(type);
        NodeLooks::Install();
        NodeLooks::PlaceEdgeManager();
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
