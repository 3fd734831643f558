#pragma once
// The node and program types the protocol knows: server ids, the file each is described in, the text key the
// game forms its terms from, and the extra per-level columns in the order the client reads them.
#include <string>
#include <vector>

namespace zq::server {

enum class Currency { Gold = 0, Bitcoins = 1, Credits = 2 };

namespace NodeId {
constexpr int Core = 7, Connection = 8, Farm = 11, Database = 12, BitcoinMine = 13, BitcoinMixer = 14, Sentry = 15,
              BlackIce = 16, Guardian = 17, Scanner = 18, CodeGate = 21, Compiler = 22, Evolver = 23, Library = 24,
              Turret = 26, AIOffensive = 27, AIDefensive = 28, AIStealth = 29;
}

namespace ProgramId {
constexpr int Beam = 3, Sentry = 13, BlackIce = 14, Guardian = 15, CodeGate = 16, Turret = 17, AIOffensive = 22,
              AIDefensive = 23, AIStealth = 24;
}

struct NodeTypeInfo {
    int serverId;
    std::string file;                // nodes/<file>.tsv and the column name in node_limits.tsv
    std::string textKey;             // the game's terms are formed from it
    std::vector<std::string> extras; // extra columns, in the order of the client's record
    int programId;                   // the program a node of this type runs in a fight; 0 for none
};

enum class ProgramCategory { Virus = 0, Security = 1, StealthVirus = 2, DiscreetVirus = 3, AI = 4 };

struct ProgramTypeInfo {
    int serverId;
    std::string file;
    std::string textKey;
    ProgramCategory category;
    std::vector<std::string> extras; // at most four, fields 13 to 16 of a level record
    bool shoots;                     // acts in rounds of shotDelay
};

const std::vector<NodeTypeInfo>& nodeTypes();
const std::vector<ProgramTypeInfo>& programTypes();
const NodeTypeInfo* findNodeType(int serverId);
const NodeTypeInfo* findNodeTypeByFile(const std::string& file);
const ProgramTypeInfo* findProgramType(int serverId);
const ProgramTypeInfo* findProgramTypeByFile(const std::string& file);
// "gold", "bcoins", "credits"; false for anything else.
bool currencyByName(const std::string& name, int& id);

} // namespace zq::server
