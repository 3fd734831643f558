#pragma once
// The network text: node records, "@", then the layout of positions, edges and server ids. BuildNet turns a text
// into the scene's nodes and edges and repairs a network that breaks the topology rules; GetSerializedLevel writes
// the layout back, as the game uploads it. Also the topology tests that attach and detach nodes.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/util/DelimitedText.h"
#include "network/model/NodeBlockers.h"
#include "network/tables/NetNodeType.h"

namespace zq {

class NetNode;

class NetBuilder {
public:
    struct NodeInfo {
        int nodeId = 0;
        int playerId = 0;
        int nodeTypeId = 0;
        NetNodeType nodeType = NetNodeType::Core;
        int level = 1;
        int buildTime = 0; // as the text has it: seconds since finished, or minus the seconds left
        int numBuildersUsed = 0;
    };
    struct pair {
        int first = 0;
        int second = 0;
        int GetFirst() const { return first; }
        int GetSecond() const { return second; }
    };
    // What a text describes: node records in the layout's order, positions and edges by place in that order.
    struct ParsedNet {
        std::vector<glm::vec3> positions;
        std::vector<pair> connections;
        std::vector<NodeInfo> nodeInfos;
    };

    static constexpr const char* defaultNet = "0*0*0_6*0*9_|0*1_|0_1_";

    // A node at a level its type's table does not have: the stored table may be damaged or older than the network.
    class LevelBeyondTable : public ParseError {
    public:
        using ParseError::ParseError;
    };

    // Builds the scene's network from a text (its sections 0 and 1); true when no node had to be re-attached.
    // A text the network cannot be built from (a record that is not numbers, a level its type's table does not
    // have, which is LevelBeyondTable; no layout section) throws ParseError and leaves the scene's network as it was.
    static bool BuildNet(const std::string& res);
    static ParsedNet ParseNet(const std::string& res);
    static void Clear();
    static void GenerateLevel(const std::vector<glm::vec3>& positions, const std::vector<pair>& connections,
                              const std::vector<NodeInfo>& nodeInfos);
    static std::string GetSerializedLevel();
    // Replaces every edge by those of a layout text, matching nodes by server id.
    static void SetTopology(const std::string& tplg);

    static bool CanCreateNeighbor(NetNode& where, NetNodeType what);
    static NetNode* FindNodeToConnectNewNodeTo(NetNodeType newNodeType);
    static NodeConnectionRemovalBlocker GetConnectionRemovalBlocker(NetNode& nnA, NetNode& nnB);
    static bool CanRemoveConnection(NetNode& nnA, NetNode& nnB) {
        return GetConnectionRemovalBlocker(nnA, nnB) == NodeConnectionRemovalBlocker::None;
    }
    static void RemoveConnection(NetNode* nnA, NetNode* nnB);

    // Makes a node from the node template, registered and not yet initialised.
    static NetNode& CreateNode(glm::vec3 position);
};

} // namespace zq
