#pragma once
// The game's tables as the server holds them: read from their readable files, checked, and rendered once into the
// texts the game downloads, each with its version.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/tables/Catalog.h"
#include "server/tables/TsvFile.h"

namespace zq::server {

struct NodeLevel {
    int price = 0;
    int currency = 0;
    int prerequisite = 0; // Core level needed; for the Core the Connection nodes needed
    int experience = 0;
    int buildTimeSeconds = 0;
    int edges = 0;
    int slots = 0;
    int firewall = 0;
    int regenerationPercent = 0;
    int suBuffer = 0;
    std::vector<int> extras; // in the order of NodeTypeInfo::extras
};

struct NodeTable {
    const NodeTypeInfo* info = nullptr;
    std::vector<NodeLevel> levels;    // entry L - 1 is level L
    std::vector<int> maxPerCoreLevel; // entry C - 1 is the most nodes of the type at Core level C
    int extra(int level, const std::string& column) const;
    int maxAt(int coreLevel) const;
};

struct ProgramLevel {
    int evolvePrice = 0, experience = 0, compilePrice = 0, compileTimeSeconds = 0, size = 0, installTime = 0,
        evolveTimeSeconds = 0, shotDelay = 0, strength = 0, packetTravelTime = 0;
    std::vector<int> extras; // in the order of ProgramTypeInfo::extras
    int evolverLevel = 0;
};

struct ProgramTable {
    const ProgramTypeInfo* info = nullptr;
    std::vector<int> required; // server ids that must be unlocked first
    std::vector<ProgramLevel> levels;
};

struct NewAccount {
    int gold = 0, bitcoins = 0, credits = 0, experience = 0, reputation = 0, builders = 1;
    std::vector<int> chain; // node type ids, in chain order, all finished at level 1
    int builtSecondsAgo = 0;
    struct Program {
        int typeId, level, copies;
    };
    std::vector<Program> programs;
};

struct Place {
    int country;
    double longitude, latitude;
};

// One downloadable text.
struct WireTable {
    std::string text;
    int version = 0;
};

class GameTables {
public:
    // Reads every table under dir; throws TableError naming the file and line of the first problem.
    static std::shared_ptr<const GameTables> load(const std::string& dir);

    const WireTable& nodeTypesText() const { return nodeTypesText_; }
    const WireTable& programTypesText() const { return programTypesText_; }
    const WireTable& hintsText() const { return hintsText_; }
    const WireTable& newsText() const { return newsText_; }
    const WireTable& missionsText() const { return missionsText_; }
    const WireTable& worldNewsText() const { return worldNewsText_; }
    const WireTable& levelsText() const { return levelsText_; }
    const WireTable& buildersText() const { return buildersText_; }
    const WireTable& skinsText() const { return skinsText_; }
    const WireTable& goalTypesText() const { return goalTypesText_; }
    const WireTable& shieldsText() const { return shieldsText_; }
    const WireTable& ranksText() const { return ranksText_; }
    // The version the six tables above (levels to ranks) share.
    int otherTablesVersion() const { return otherTablesVersion_; }
    // Language code to its translation text; English always.
    const std::map<std::string, WireTable>& translations() const { return translations_; }
    const std::vector<std::pair<std::string, std::string>>& settings() const { return settings_; }

    const NodeTable& node(int serverId) const; // throws std::out_of_range for an unknown id
    const std::map<int, NodeTable>& nodes() const { return nodes_; }
    const ProgramTable& program(int serverId) const;
    const std::map<int, ProgramTable>& programs() const { return programs_; }
    int coreLevels() const { return static_cast<int>(node(NodeId::Core).levels.size()); }
    int reach() const; // hops a node may lie from its nearest Connection
    // Level of an experience amount, from 1.
    int playerLevel(int64_t experience) const;
    int playerLevels() const { return static_cast<int>(levelMinExperience_.size()); }
    int64_t minExperience(int level) const { return levelMinExperience_.at(static_cast<size_t>(level - 1)); }
    const NewAccount& newAccount() const { return newAccount_; }
    const std::vector<Place>& places() const { return places_; }

private:
    void loadNodes(const std::string& dir);
    void loadPrograms(const std::string& dir);
    void loadSmallTables(const std::string& dir);
    void loadMissions(const std::string& dir);
    void loadTranslations(const std::string& dir);
    void loadNewAccount(const std::string& dir);
    void crossCheck(const std::string& dir) const;

    std::map<int, NodeTable> nodes_;
    std::map<int, ProgramTable> programs_;
    std::vector<int64_t> levelMinExperience_;
    NewAccount newAccount_;
    std::vector<Place> places_;
    std::vector<std::pair<std::string, std::string>> settings_;
    std::vector<std::pair<std::string, std::string>> generatedTerms_; // English texts of hints, news, missions
    WireTable nodeTypesText_, programTypesText_, hintsText_, newsText_, missionsText_, worldNewsText_, levelsText_,
        buildersText_, skinsText_, goalTypesText_, shieldsText_, ranksText_;
    int otherTablesVersion_ = 0;
    std::map<std::string, WireTable> translations_;
};

} // namespace zq::server
