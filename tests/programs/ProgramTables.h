#pragma once
// Writing program-types tables for tests: one type record and one level record per call.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <string>
#include <vector>

namespace zq::test {

// The columns of one level, in the order of the level record; the extras are the type's own columns.
struct LevelColumns {
    int evolvePrice = 100;
    int exp = 10;
    int compilePrice = 20;
    int compileTime = 60;
    int size = 1;
    int installTime_I = 10;
    int evolveTime = 600;
    int shotDelay_I = 5;
    int strength = 8;
    int packetTravelTime_I = 5;
    std::vector<int> extra{0, 0, 0, 0};
    int evolverLevel = 1;
};

inline std::string LevelRecord(int serverTypeId, int level, const LevelColumns& c = {}) {
    return fmt::format("0,{},{},{},{},{},{},{},{},{},{},{},{},{},{}", serverTypeId, level, c.evolvePrice, c.exp,
                       c.compilePrice, c.compileTime, c.size, c.installTime_I, c.evolveTime, c.shotDelay_I, c.strength,
                       c.packetTravelTime_I, fmt::join(c.extra, ","), c.evolverLevel);
}

inline std::string TypeRecord(int serverTypeId, const std::string& requiredPrograms = "") {
    return fmt::format("{},a,b,c,d,e,f,{}", serverTypeId, requiredPrograms);
}

// Types and levels joined into a table text.
inline std::string ProgramTable(const std::vector<std::string>& types, const std::vector<std::string>& levels) {
    return fmt::format("{}@{}", fmt::join(types, ";"), fmt::join(levels, ";"));
}

} // namespace zq::test
