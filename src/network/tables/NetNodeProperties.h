#pragma once
// One node type's values: editor values set by the scene, and per-level columns filled from the server's
// node-types table (entry L - 1 is the value at level L). The number of levels is the length of `price`.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace zq {

class Material;
class NetNodeVisualProperties;

// Fight values of the scene editor; fights take theirs from the table, so nothing reads these.
struct NetNodeFightProperties {
    float firewallRegenSpeed = 15;
    float maxFirewall = 50;
    float suLoadBufferSize = 20;
    int numberOfSlots = 4;
};

class NetNodeProperties {
public:
    // The type's text key ("CORE"); empty for the default record.
    explicit NetNodeProperties(const std::string& textKey = "");
    virtual ~NetNodeProperties();
    NetNodeProperties(const NetNodeProperties&) = delete;
    NetNodeProperties& operator=(const NetNodeProperties&) = delete;

    std::string nameTextIdentifier;
    std::string descriptionTextIdentifier;
    std::string longDescriptionTextIdentifier;
    float previewCameraFOV = 60;
    float previewCameraOrthoSize = 7;
    float previewCameraYOffset = 400;
    // A node of this type cannot be removed while the network has no more than this many.
    int minInstances = 0;
    int maxInstances = 2;
    // Most edges a node of this type may have.
    int maxNeighbors = 3;
    std::string spriteName;
    std::string selectNodeSound;

    std::vector<int> price;
    std::vector<int> currency;         // currency id of the price
    std::vector<int> mainPrerequisite; // Core level needed; for the Core, Connection nodes needed
    std::vector<int> experience;
    std::vector<int> buildTime; // seconds with one builder
    std::vector<int> neighbors;
    std::vector<int> slots;
    std::vector<int> firewall;
    std::vector<int> regeneration; // percent of the maximum firewall per second
    std::vector<int> suBuffer;
    std::vector<int> maxInstancesPerCoreLevel;
    NetNodeFightProperties fightProps;

    std::shared_ptr<NetNodeVisualProperties> visualProps;

    std::string name() const;
    std::string description() const;
    std::string longDescription() const;
    int levelCount() const { return static_cast<int>(price.size()); }

    // The fields of one level record (field 1 the type id, field 2 the level). False, and nothing changes, for a
    // record too short for this type's columns or with a level outside 1..kMaxTableLevel.
    bool AddLevelInfo(const std::vector<int>& info);
    virtual bool MainPrerequisiteMetForLevel(int level) const;
    // Field 2 a Core level, field 3 the most nodes of this type at that level; false for a bad record.
    bool AddPrerequisitesInfo(const std::vector<int>& info);
    int GetMaxInstancesForCurrentCoreLevel() const;

    // Levels beyond this are bad records: a column is never sized by an absurd number.
    static constexpr int kMaxTableLevel = 1000;
    // Fields of a level record before the type's extra columns.
    static constexpr int kCommonFields = 13;

protected:
    // The type's own columns after the common ones, in table order.
    virtual std::vector<std::vector<int>*> extraColumns() { return {}; }
};

// The value of a column at a level (from 1); throws std::out_of_range outside the column.
int ColumnAt(const std::vector<int>& column, int level);

} // namespace zq
