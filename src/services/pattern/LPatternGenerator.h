#pragma once
// The game's own two-dimensional code: an 11 x 11 grid that one player shows and another copies into the reader,
// which then starts a friendly test hack against the shower's network. The grid holds four corner finders, a
// centre glyph that tells its turn, orientation and parity cells and 68 data cells: a minute stamp, a mixed player
// id, a check byte and a seed that permutes the rest.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace zq {

class LPatternGenerator {
public:
    static constexpr int patternSize = 11;
    using Grid = std::array<std::array<int, patternSize>, patternSize>;
    // Template codes besides the fixed 1 and 0.
    static constexpr int DATA = -1, PARITY = -2, ORIENTATION = -3, GLYPH_0 = -4, GLYPH_1 = -5;
    static constexpr int payloadBits = 68, mingledBits = 64;
    // The minute stamps of a code and of its reader may lie this far apart.
    static constexpr int maxMinuteDistance = 3;

    static const Grid& samplePattern();
    static const std::array<int, mingledBits>& mingle();
    static const std::array<int, mingledBits>& demingle();

    // Draws the code of patternData (the player's own payload when none, which also draws the seed) into qr, turned
    // by a random number of quarter turns; returns the permuted text drawn.
    static std::string GenerateQR(Grid& qr, std::optional<std::string> patternData, int seed);
    // The current player's payload; sets seed to its 4-bit seed.
    static std::string GetDataToEncode(int& seed);
    static std::string MingleString(const std::string& s, int seed);
    static std::string DemingleString(const std::string& s, int seed);
    // The player id of a valid permuted payload whose minute stamp is close to the current one.
    static std::optional<int> DecodeAndValidatePatternContent(const std::string& patternData);
    // The current server time in whole minutes, as a 16-bit stamp.
    static int CurrentMinuteStamp();
    // One quarter turn: the cell at row r, column c goes to row 10 - c, column r.
    static Grid Turned(const Grid& g);
    // The parity cells and the data cells of each one's group.
    struct ParityGroup {
        std::pair<int, int> parity;
        std::vector<std::pair<int, int>> cells;
    };
    static const std::vector<ParityGroup>& parityGroups();
};

// Checks a grid that was entered and gives its payload bits. As a scene component it hands the data of the patterns
// it reads to its callback; no reader of camera pictures feeds it on this platform.
class LPatternReader : public Component {
public:
    std::function<void(const std::string&)> patternFoundCallback;

    // qrData: one character per cell, row by row, "1" for a set cell. The data cells' bits, or "" for no valid code.
    static std::string TryReadPattern(const std::string& qrData);
};

} // namespace zq
