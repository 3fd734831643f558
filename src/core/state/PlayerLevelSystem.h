#pragma once
// The level table: the least experience of each player level, and the price of a new target search there.
namespace zq {

class PlayerLevelSystem {
public:
    // Parses the stored table unless parsed; false when it is missing.
    static bool Init();
    static void ForceReinit();
    // -1 without a table; else the number of levels whose minimum is not above exp (level from 1).
    static int GetLevelFromExp(int exp);
    // The way from the level's minimum to the next one, 0 to 1; 0 at the top level and without a table.
    static float GetLevelProgressFromExp(int exp);
    // Gold; 9 999 999 at the top level and without a table.
    static int GetNewTargetsSearchPrice(int exp);
};

} // namespace zq
