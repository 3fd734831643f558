/*
 * Turns a player id and a minute stamp into an 11 by 11 grid of bits and reads such a grid back.
 * GenerateQR takes the payload from GetDataToEncode, scrambles it, fills the template's data
 * cells, adds orientation and parity cells and turns the result at random. TryReadPattern undoes
 * the turn, checks the fixed cells and parity and returns the still scrambled bits, which
 * DecodeAndValidatePatternContent unscrambles and checks for consistency and age. Both directions
 * share the template, the parity groups and the scramble table, so a change to one of these makes
 * existing patterns unreadable.
 */
#include "services/pattern/LPatternGenerator.h"

#include <cmath>
#include <cstdint>

#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/text/Unicode.h"

namespace zq {

namespace {
using G = LPatternGenerator;
constexpr int D = G::DATA, P = G::PARITY, O = G::ORIENTATION, g = G::GLYPH_0, H = G::GLYPH_1;
constexpr int last = G::patternSize - 1;
constexpr std::pair<int, int> orientationCells[] = {{3, 3}, {3, 7}, {7, 3}, {7, 7}};
// Only the cell at row 7, column 7 is clear when the pattern is upright; the reader finds the turn
// by looking for it.
constexpr int orientationDrawn[] = {1, 1, 1, 0};
constexpr int stampModulus = 65536;
constexpr double millisPerMinute = 60000;
// Payload fields: offset and width in bits.
constexpr int stampAt = 0, stampBits = 16, sumAt = 16, sumBits = 8, mixedAt = 24, mixedBits = 32, checkAt = 56,
              checkBits = 8, seedAt = 64, seedBits = 4;

// Writes the highest bit first and drops bits above the width: bits(5, 4) is "0101".
std::string bits(uint32_t value, int width) {
    std::string s;
    for (int i = width - 1; i >= 0; --i)
        s += ((value >> i) & 1u) ? '1' : '0';
    return s;
}
// The inverse of bits. It does not check the range, so the caller must make sure that at + width
// fits the string.
uint32_t read(const std::string& s, int at, int width) {
    uint32_t v = 0;
    const auto from = static_cast<size_t>(at);
    for (size_t i = 0; i < static_cast<size_t>(width); ++i)
        v = (v << 1) | (s[from + i] == '1' ? 1u : 0u);
    return v;
}
// Keeps the result in 0 to m - 1 where % alone would follow the sign of a: mod(-3, 64) is 61.
int mod(int a, int m) {
    return ((a % m) + m) % m;
}
} // namespace

// Cells of 0 or 1 are fixed; the named codes mark cells filled in later. The 68 data cells are
// used row by row and match the payload of 16 + 8 + 32 + 8 + 4 bits, so their number and order are
// part of the format.
const G::Grid& LPatternGenerator::samplePattern() {
    static const Grid grid{{
        {1, 1, 1, D, D, D, D, D, 1, 1, 1},
        {1, 0, 0, D, D, P, D, D, 0, 0, 1},
        {1, 0, P, D, D, D, D, D, P, 0, 1},
        {D, D, D, O, D, D, D, O, D, D, D},
        {D, D, D, D, g, H, g, D, D, D, D},
        {D, P, D, D, g, g, H, D, D, P, D},
        {D, D, D, D, H, g, g, D, D, D, D},
        {D, D, D, O, D, D, D, O, D, D, D},
        {1, 0, P, D, D, D, D, D, P, 0, 1},
        {1, 0, 0, D, D, P, D, D, 0, 0, 1},
        {1, 1, 1, D, D, D, D, D, 1, 1, 1},
    }};
    return grid;
}

// The scramble table of this game: position k goes to (37 k + 11) mod 64, a permutation since 37 is odd.
const std::array<int, G::mingledBits>& LPatternGenerator::mingle() {
    static const auto table = [] {
        std::array<int, mingledBits> t{};
        for (int k = 0; k < mingledBits; ++k)
            t[static_cast<size_t>(k)] = (37 * k + 11) % mingledBits;
        return t;
    }();
    return table;
}

// The inverse of mingle, built by swapping index and value: mingle sends 0 to 11, so entry 11 here
// is 0.
const std::array<int, G::mingledBits>& LPatternGenerator::demingle() {
    static const auto table = [] {
        std::array<int, mingledBits> t{};
        for (int i = 0; i < mingledBits; ++i)
            t[static_cast<size_t>(mingle()[static_cast<size_t>(i)])] = i;
        return t;
    }();
    return table;
}

// Each group names its parity cell and then the data cells it covers. Every data cell is in
// exactly one group, so a single flipped data bit breaks one parity, while two flips in the same
// group cancel out.
const std::vector<G::ParityGroup>& LPatternGenerator::parityGroups() {
    static const std::vector<ParityGroup> groups{
        {{1, 5}, {{0, 5}, {1, 4}, {1, 6}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}, {3, 6}}},
        {{5, 1}, {{5, 0}, {4, 1}, {4, 2}, {4, 3}, {5, 2}, {5, 3}, {6, 1}, {6, 2}, {6, 3}}},
        {{5, 9}, {{5, 10}, {4, 7}, {4, 8}, {4, 9}, {5, 7}, {5, 8}, {6, 7}, {6, 8}, {6, 9}}},
        {{9, 5}, {{10, 5}, {7, 4}, {7, 5}, {7, 6}, {8, 4}, {8, 5}, {8, 6}, {9, 4}, {9, 6}}},
        {{2, 2}, {{0, 3}, {0, 4}, {1, 3}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {4, 0}}},
        {{2, 8}, {{0, 6}, {0, 7}, {1, 7}, {2, 7}, {3, 8}, {3, 9}, {3, 10}, {4, 10}}},
        {{8, 2}, {{6, 0}, {7, 0}, {7, 1}, {7, 2}, {8, 3}, {9, 3}, {10, 3}, {10, 4}}},
        {{8, 8}, {{6, 10}, {7, 8}, {7, 9}, {7, 10}, {8, 7}, {9, 7}, {10, 6}, {10, 7}}},
    };
    return groups;
}

// A quarter turn counterclockwise: the top right cell (0, 10) moves to (0, 0). Four turns give the
// grid back.
G::Grid LPatternGenerator::Turned(const Grid& in) {
    Grid out{};
    for (int r = 0; r < patternSize; ++r)
        for (int c = 0; c < patternSize; ++c)
            out[static_cast<size_t>(last - c)][static_cast<size_t>(r)] =
                in[static_cast<size_t>(r)][static_cast<size_t>(c)];
    return out;
}

// Kept in single precision as the codes in use compute it, so stamps of one installation match another's.
int LPatternGenerator::CurrentMinuteStamp() {
    const double serverMillis = static_cast<double>(Clock::unixMillis() - ML::serverToLocalDiffTime.count());
    // Floats between 2^24 and 2^25 are 2 apart, and the minutes since 1970 are in that range, so
    // the stamp moves in steps of two minutes.
    const float minutes = static_cast<float>(serverMillis / millisPerMinute);
    return mod(static_cast<int>(static_cast<int64_t>(std::nearbyint(minutes)) % stampModulus), stampModulus);
}

// Builds the payload in the field order given by the offsets above and hands the seed back, since
// the caller needs it for scrambling.
std::string LPatternGenerator::GetDataToEncode(int& seed) {
    const auto m = static_cast<uint32_t>(CurrentMinuteStamp());
    // The sum of the password's UTF-16 units.
    uint32_t sum = 0;
    for (char32_t cp : Unicode::decode(PlayerInfo::password)) {
        // Characters beyond the 16-bit range count as their two surrogates: 0x1F600 adds 0xD83D
        // and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            sum += 0xD800 + (cp >> 10) + 0xDC00 + (cp & 0x3FF);
        } else {
            sum += cp;
        }
    }
    const uint32_t s = sum % 256;
    const auto id = static_cast<uint32_t>(PlayerInfo::playerId());
    // The id can be recovered from x only together with s and m. With m = 10, s = 5 and id = 7, x
    // is ~8 and k is 8.
    const uint32_t x = id ^ s ^ ~m;
    const uint32_t k = (m ^ id ^ s) % 256;
    seed = Random::rangeInclusive(0, 255) % 16;
    return bits(m, stampBits) + bits(s, sumBits) + bits(x, mixedBits) + bits(k, checkBits) +
           bits(static_cast<uint32_t>(seed), seedBits);
}

// Takes character k from position mingle[(seed + k) % 64]; with seed 5, the first output character
// is input character 4. Shorter strings get '0' where the table points past their end, so only 64
// characters or more can be restored.
std::string LPatternGenerator::MingleString(const std::string& s, int seed) {
    seed = std::abs(seed);
    std::string out;
    for (int k = 0; k < mingledBits && static_cast<size_t>(k) < s.size(); ++k) {
        const auto from = static_cast<size_t>(mingle()[static_cast<size_t>((seed + k) % mingledBits)]);
        out += from < s.size() ? s[from] : '0';
    }
    // The tail stays in place. It holds the seed, which the decoder must read before it can
    // unscramble the rest.
    if (s.size() > static_cast<size_t>(mingledBits)) out += s.substr(mingledBits);
    return out;
}

// Undoes MingleString for the same seed: with seed 5, output 4 comes from demingle[4] - 5 = 0,
// where MingleString put it.
std::string LPatternGenerator::DemingleString(const std::string& s, int seed) {
    seed = std::abs(seed);
    std::string out;
    for (int i = 0; i < mingledBits && static_cast<size_t>(i) < s.size(); ++i) {
        const auto from = static_cast<size_t>(mod(demingle()[static_cast<size_t>(i)] - seed, mingledBits));
        out += from < s.size() ? s[from] : '0';
    }
    if (s.size() > static_cast<size_t>(mingledBits)) out += s.substr(mingledBits);
    return out;
}

// Draws the pattern into qr and returns the scrambled bits. If patternData is given, seed must
// equal the value in its last four payload bits, because the decoder takes the seed from there;
// otherwise both are made here.
std::string LPatternGenerator::GenerateQR(Grid& qr, std::optional<std::string> patternData, int seed) {
    const Grid& t = samplePattern();
    for (int r = 0; r < patternSize; ++r)
        for (int c = 0; c < patternSize; ++c) {
            const int v = t[static_cast<size_t>(r)][static_cast<size_t>(c)];
            qr[static_cast<size_t>(r)][static_cast<size_t>(c)] = v == GLYPH_1 ? 1 : v == GLYPH_0 ? 0 : v > 0 ? 1 : 0;
        }
    if (!patternData) patternData = GetDataToEncode(seed);
    const std::string mingled = MingleString(*patternData, seed);
    size_t k = 0;
    for (int r = 0; r < patternSize; ++r)
        for (int c = 0; c < patternSize; ++c)
            if (t[static_cast<size_t>(r)][static_cast<size_t>(c)] == DATA) {
                qr[static_cast<size_t>(r)][static_cast<size_t>(c)] = k < mingled.size() && mingled[k] == '1' ? 1 : 0;
                ++k;
            }
    for (size_t i = 0; i < std::size(orientationCells); ++i)
        qr[static_cast<size_t>(orientationCells[i].first)][static_cast<size_t>(orientationCells[i].second)] =
            orientationDrawn[i];
    for (const auto& group : parityGroups()) {
        int x = 0;
        for (auto [r, c] : group.cells)
            x ^= qr[static_cast<size_t>(r)][static_cast<size_t>(c)];
        // Computed after the data cells are filled and before the turn, since the groups use
        // upright coordinates.
        qr[static_cast<size_t>(group.parity.first)][static_cast<size_t>(group.parity.second)] = x;
    }
    for (int n = Random::rangeInclusive(0, 3); n > 0; --n)
        qr = Turned(qr);
    return mingled;
}

// Takes the scrambled bits as TryReadPattern returns them and gives the player id, or nothing if
// the input is too short, has characters other than 0 and 1, fails the check or is too old or too
// far ahead.
std::optional<int> LPatternGenerator::DecodeAndValidatePatternContent(const std::string& patternData) {
    if (patternData.size() < static_cast<size_t>(payloadBits) ||
        patternData.find_first_not_of("01") != std::string::npos)
        return std::nullopt;
    const int seed = static_cast<int>(read(patternData, seedAt, seedBits));
    const std::string payload = DemingleString(patternData, seed);
    const uint32_t m = read(payload, stampAt, stampBits), s = read(payload, sumAt, sumBits);
    const auto x = static_cast<int32_t>(read(payload, mixedAt, mixedBits));
    const auto k = static_cast<int32_t>(read(payload, checkAt, checkBits));
    // ~x equals m ^ id ^ s, whose low eight bits were stored as k. In the example above, ~x is 8
    // and matches.
    if (k != static_cast<int32_t>(~x) % 256) return std::nullopt;
    const int gap = std::abs(CurrentMinuteStamp() - static_cast<int>(m));
    // Stamps wrap at 65536, so the shorter way round counts: 65530 and 4 are 10 minutes apart, not
    // 65526.
    const int distance = gap < stampModulus / 2 ? gap : stampModulus - gap;
    if (distance > maxMinuteDistance) return std::nullopt;
    // XOR with the same s and ~m cancels them and leaves the id: 5 ^ ~8 ^ ~10 is 7.
    return static_cast<int32_t>(s ^ static_cast<uint32_t>(x) ^ ~m);
}

// Expects the cells row by row, with '1' for set and anything else for clear. It returns the data
// bits in template order, or an empty string as soon as a check fails.
std::string LPatternReader::TryReadPattern(const std::string& qrData) {
    using Grid = LPatternGenerator::Grid;
    constexpr int n = LPatternGenerator::patternSize;
    if (qrData.size() < static_cast<size_t>(n) * n) return "";
    Grid grid{};
    for (int i = 0; i < n * n; ++i)
        grid[static_cast<size_t>(i / n)][static_cast<size_t>(i % n)] = qrData[static_cast<size_t>(i)] == '1' ? 1 : 0;
    // The fixed corner marks look the same after any quarter turn, so they can be compared before
    // the orientation is known.
    const Grid& t = LPatternGenerator::samplePattern();
    auto cell = [&](const Grid& g, int r, int c) { return g[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (cell(t, r, c) >= 0 && cell(grid, r, c) != cell(t, r, c)) return "";
    int set = 0;
    for (auto [r, c] : orientationCells)
        set += cell(grid, r, c);
    if (set != 3) return "";
    // With exactly three of the four cells set, at most three turns bring the clear one to (7, 7).
    for (int turns = 0; turns < 3 && cell(grid, 7, 7) == 1; ++turns)
        grid = LPatternGenerator::Turned(grid);
    // The centre glyph changes when turned, so it can be compared only now that the grid is
    // upright.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int v = cell(t, r, c);
            if ((v == LPatternGenerator::GLYPH_1 && cell(grid, r, c) != 1) ||
                (v == LPatternGenerator::GLYPH_0 && cell(grid, r, c) != 0))
                return "";
        }
    for (const auto& group : LPatternGenerator::parityGroups()) {
        int x = 0;
        for (auto [r, c] : group.cells)
            x ^= cell(grid, r, c);
        if (cell(grid, group.parity.first, group.parity.second) != x) return "";
    }
    std::string out;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (cell(t, r, c) == LPatternGenerator::DATA) out += cell(grid, r, c) ? '1' : '0';
    return out;
}

} // namespace zq
