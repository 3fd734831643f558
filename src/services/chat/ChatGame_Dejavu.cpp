/*
 * Runs a two-row piece game between the player and a bot on static state, so one game exists at a
 * time. PlayerMove and AiMove both go through ExecuteMove, which turns a row or lets a piece
 * attack and reinforce, and then through MoveDone, which decides whose turn follows. AiMove ranks
 * the ten moves with EvaluateMove, which only reads the boards, and picks from the ranking by
 * chance. Reset must fill the boards before a move, because GetGameState derives the result from
 * the rows alone and zeroed rows count as all pawns.
 */
#include "services/chat/ChatGame_Dejavu.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/util/StableSort.h"
#include "platform/core/Random.h"

namespace zq {

namespace {
using ChessPiece = ChatGame_Dejavu::ChessPiece;
constexpr int boardSize = 8;
constexpr int turnUp = 0, turnDown = 9;
// The bot takes each move of its ranking with this chance, walking from the best.
constexpr float takeMoveChance = 0.7f;
// The fourth best move gives way to a turn, so that the bot does not always play the obvious move.
constexpr size_t replacedPlace = 3;
constexpr int shuffleKeys = 9999;

// Makes a row a ring. In C++ -1 % 8 is -1, so 8 is added and the remainder taken again: -1 gives
// 7, 8 gives 0 and 3 stays 3.
int wrap(int pos) {
    return ((pos % boardSize) + boardSize) % boardSize;
}
ChessPiece at(const ChatGame_Dejavu::Board& board, int pos) {
    return board[static_cast<size_t>(wrap(pos))];
}
// The facing piece has the same index in the other row. Attack and PotentialDamageByMove share
// this test and hitsDiagonals, so the bot scores by the real rules; the knight's reach of two is
// written out in both and must be changed in both.
bool hitsFacing(ChessPiece p) {
    using G = ChatGame_Dejavu;
    return p == G::PAWN || p == G::ROOK || p == G::QUEEN || p == G::KING;
}
bool hitsDiagonals(ChessPiece p) {
    using G = ChatGame_Dejavu;
    return p == G::BISHOP || p == G::QUEEN || p == G::KING;
}
bool reinforces(ChessPiece p) {
    using G = ChatGame_Dejavu;
    return p == G::ROOK || p == G::QUEEN || p == G::KING;
}
// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}
bool allPawns(const ChatGame_Dejavu::Board& board) {
    return std::all_of(board.begin(), board.end(), [](ChessPiece p) { return p == ChatGame_Dejavu::PAWN; });
}
struct Initialiser {
    // Until this runs both rows are zeros, which GetGameState would report as AiLost.
    Initialiser() { ChatGame_Dejavu::Init(); }
};
} // namespace

// White uses the filled glyphs, which Unicode itself names the black pieces, so the two tables are
// not swapped.
const std::map<ChessPiece, std::string>& ChatGame_Dejavu::chessPieceToChar_white() {
    static const std::map<ChessPiece, std::string> map{{PAWN, "♟"}, {KNIGHT, "♞"}, {BISHOP, "♝"},
                                                       {ROOK, "♜"}, {QUEEN, "♛"},  {KING, "♚"}};
    return map;
}
const std::map<ChessPiece, std::string>& ChatGame_Dejavu::chessPieceToChar_black() {
    static const std::map<ChessPiece, std::string> map{{PAWN, "♙"}, {KNIGHT, "♘"}, {BISHOP, "♗"},
                                                       {ROOK, "♖"}, {QUEEN, "♕"},  {KING, "♔"}};
    return map;
}
const std::vector<std::string>& ChatGame_Dejavu::aiLostResponses() {
    static const std::vector<std::string> list{"¯\\_(ツ)_/¯", "(╯°□°）╯︵ ┻━━┻", "┻━━┻︵ \\(°□°)/ ︵ ┻━━┻", "( ͡ °~͡° )",
                                               "ಠ_ಠ",         "(っ˘̩╭╮˘̩)っ"};
    return list;
}
const std::vector<std::string>& ChatGame_Dejavu::aiWonResponses() {
    static const std::vector<std::string> list{
        "ʕᵔᴥᵔʔ",         "ʕ⊃ᵔᴥᵔʔ⊃-☆ﾟ.*･<3", "\\ (•◡•) /",    "\\ʕᵔᴥᵔʔﾉ", "̿̿ ̿̿ ̿̿ ̿'̿'\\̵͇̿̿\\з= ( ▀ ͜͞ʖ▀) =ε/̵͇̿̿/’̿’̿ ̿ ̿̿ ̿̿ ̿̿",
        "(ɔ ˘⌣˘)˘⌣˘ c)", "(ﾉ^^)乂(^^ )ﾉ",   "ʕﾉᵔᴥᵔʔ乂ʕᵔᴥᵔʔﾉ"};
    return list;
}
std::string ChatGame_Dejavu::randomAiLostResponse() {
    const auto& list = aiLostResponses();
    return list[static_cast<size_t>(Random::rangeInclusive(0, static_cast<int>(list.size()) - 1))];
}
std::string ChatGame_Dejavu::randomAiWonResponse() {
    const auto& list = aiWonResponses();
    return list[static_cast<size_t>(Random::rangeInclusive(0, static_cast<int>(list.size()) - 1))];
}
bool ChatGame_Dejavu::rBool() {
    return Random::range(0, 1) >= 0.5f;
}

// There is no guard here: firstRun selects the fixed layout once, and a later call would replace
// the running game with a random one.
void ChatGame_Dejavu::Init() {
    Reset();
}

void ChatGame_Dejavu::Reset() {
    if (firstRun) {
        aiIsWhite = true;
        board_ai = {ROOK, KNIGHT, BISHOP, KING, QUEEN, BISHOP, KNIGHT, ROOK};
    } else {
        // The old result must be read before the boards are overwritten. The winner gets white and
        // with it the first move; an abandoned game draws the colour by chance.
        const GameState last = GetGameState();
        if (last == GameState::AiWon)
            aiIsWhite = true;
        else if (last == GameState::AiLost)
            aiIsWhite = false;
        else
            aiIsWhite = rBool();
        // One piece from each pair keeps the rows comparable in strength, and three more are free
        // draws. The last four pairs hold no pawn, so a new row can't start out lost.
        const ChessPiece pairs[5][2] = {{PAWN, KNIGHT}, {KNIGHT, BISHOP}, {BISHOP, ROOK}, {ROOK, QUEEN}, {QUEEN, KING}};
        std::vector<std::pair<int, ChessPiece>> keyed;
        for (const auto& pair : pairs)
            keyed.emplace_back(0, rBool() ? pair[0] : pair[1]);
        for (int i = 0; i < 3; ++i)
            keyed.emplace_back(0, Random::rangeInclusive(PAWN, KING));
        // Sorting by random keys shuffles the eight pieces; equal keys keep their order.
        for (auto& k : keyed)
            k.first = Random::rangeInclusive(0, shuffleKeys);
        StableSort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < board_ai.size(); ++i)
            board_ai[i] = keyed[i].second;
    }
    // The player's row is the bot's read backwards, so both sides start with the same pieces.
    for (size_t i = 0; i < board_player.size(); ++i)
        board_player[i] = board_ai[board_ai.size() - 1 - i];
    // With -1 no piece and no turn arrow is highlighted, although lastMoveByAi is true.
    lastMove = -1;
    numMovesPerformed = 0;
    lastMoveByAi = true;
    aiTurn = aiIsWhite;
    firstRun = false;
}

ChatGame_Dejavu::GameState ChatGame_Dejavu::GetGameState() {
    if (allPawns(board_ai)) return GameState::AiLost;
    if (allPawns(board_player)) return GameState::AiWon;
    return GameState::InProgress;
}

void ChatGame_Dejavu::MoveDone(bool byAi) {
    const int before = numMovesPerformed;
    numMovesPerformed += 1;
    lastMoveByAi = byAi;
    // An even count before the move passes the turn, an odd one leaves it. If the bot starts, it
    // moves once (count 0), then the player twice (1 and 2), then the bot twice (3 and 4).
    if (before % 2 == 0) aiTurn = !byAi;
}

void ChatGame_Dejavu::PlayerMove(int pos) {
    if (aiTurn) return;
    ExecuteMove(board_player, pos, board_ai);
    MoveDone(false);
    // A win on the first of the player's two moves would otherwise leave the turn with the player.
    if (GetGameState() == GameState::AiLost) aiTurn = true;
}

void ChatGame_Dejavu::AiMove() {
    if (!aiTurn) return;
    std::vector<int> order(10);
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> scores(10);
    for (int m = 0; m < 10; ++m)
        scores[static_cast<size_t>(m)] = EvaluateMove(board_ai, board_player, m);
    StableSort(order.begin(), order.end(),
               [&](int a, int b) { return scores[static_cast<size_t>(a)] > scores[static_cast<size_t>(b)]; });
    // The move ranked fourth drops out, and the turn put in its place may stand in the list twice.
    order[replacedPlace] = rBool() ? turnUp : turnDown;
    // Used when all ten draws fail. Otherwise the best move is taken with chance 0.7, the second
    // with 0.3 * 0.7 = 0.21, the third with 0.063.
    int chosen = order.front();
    for (int m : order)
        if (Random::range(0, 1) < takeMoveChance) {
            chosen = m;
            break;
        }
    ExecuteMove(board_ai, chosen, board_player);
    MoveDone(true);
}

void ChatGame_Dejavu::ExecuteMove(Board& myBoard, int move, Board& targetsBoard) {
    // A finished game changes neither the boards nor lastMove, so the winning move stays
    // highlighted.
    if (GetGameState() != GameState::InProgress) return;
    lastMove = move;
    if (move == turnUp) {
        // Rotating through reverse iterators moves each piece one index up and the last one to
        // index 0; EvaluateMove mirrors this with shift -1.
        std::rotate(myBoard.rbegin(), myBoard.rbegin() + 1, myBoard.rend());
    } else if (move == turnDown) {
        std::rotate(myBoard.begin(), myBoard.begin() + 1, myBoard.end());
    } else if (move >= 1 && move <= boardSize) {
        const int p = move - 1;
        const ChessPiece piece = at(myBoard, p);
        Attack(targetsBoard, piece, p);
        if (reinforces(piece)) Reinforce(myBoard, p);
    }
}

// Pawns lower their target by two steps, the other pieces by one. Positions past the ends are
// wrapped by AlterBoard, so a bishop at 0 hits 7 and 1.
void ChatGame_Dejavu::Attack(Board& targetsBoard, ChessPiece attackingFig, int attackingPos) {
    const int effect = attackingFig == PAWN ? -2 : -1;
    if (hitsFacing(attackingFig)) AlterBoard(targetsBoard, attackingPos, effect);
    if (hitsDiagonals(attackingFig)) {
        AlterBoard(targetsBoard, attackingPos - 1, effect);
        AlterBoard(targetsBoard, attackingPos + 1, effect);
    }
    if (attackingFig == KNIGHT) {
        AlterBoard(targetsBoard, attackingPos - 2, effect);
        AlterBoard(targetsBoard, attackingPos + 2, effect);
    }
}

void ChatGame_Dejavu::Reinforce(Board& myBoard, int pos) {
    AlterBoard(myBoard, pos - 1, 1);
    AlterBoard(myBoard, pos + 1, 1);
}

void ChatGame_Dejavu::AlterBoard(Board& board, int pos, int effect) {
    ChessPiece& piece = board[static_cast<size_t>(wrap(pos))];
    // Clamping keeps each piece a valid index for the value tables and a key of the glyph maps: a
    // knight (1) hit by a pawn becomes 0, not -1.
    piece = std::clamp(piece + effect, PAWN, KING);
}

int ChatGame_Dejavu::SymbolicDamageOnPosition(const Board& board, int pos) {
    // Indexed by the target's strength. A pawn is worth 0 because it can't be lowered further.
    static constexpr int values[] = {0, 6, 7, 14, 19, 20};
    return values[at(board, pos)];
}

int ChatGame_Dejavu::SymbolicPowerGainOnPosition(const Board& board, int pos) {
    // Indexed by the piece to be raised. A king is worth 0 because it can't rise further.
    static constexpr int values[] = {1, 2, 5, 6, 5, 0};
    return values[at(board, pos)];
}

int ChatGame_Dejavu::PotentialDamageByMove(const Board& myBoard, const Board& targetsBoard, int pos) {
    const ChessPiece piece = at(myBoard, pos);
    int damage = 0;
    if (hitsFacing(piece)) {
        // The weight reflects the pawn's double hit: a rook opposite counts 14 * 1.6 = 22.4,
        // rounded to 22.
        const float weight = piece == PAWN ? 1.6f : 1.0f;
        damage += rounded(static_cast<float>(SymbolicDamageOnPosition(targetsBoard, pos)) * weight);
    }
    if (hitsDiagonals(piece))
        damage += SymbolicDamageOnPosition(targetsBoard, pos - 1) + SymbolicDamageOnPosition(targetsBoard, pos + 1);
    if (piece == KNIGHT)
        damage += SymbolicDamageOnPosition(targetsBoard, pos - 2) + SymbolicDamageOnPosition(targetsBoard, pos + 2);
    return damage;
}

int ChatGame_Dejavu::PotentialPowerGainByMove(const Board& myBoard, int pos) {
    if (!reinforces(at(myBoard, pos))) return 0;
    return SymbolicPowerGainOnPosition(myBoard, pos - 1) + SymbolicPowerGainOnPosition(myBoard, pos + 1);
}

// Scores a turn by the best single attack the turned row would then have, without touching the
// real board.
int ChatGame_Dejavu::EvaluateBoardsRelation(const Board& myBoard, const Board& targetsBoard, int shift) {
    Board turned{};
    for (int i = 0; i < boardSize; ++i)
        turned[static_cast<size_t>(i)] = at(myBoard, i + shift);
    // Starting at 2 gives a turn at least 1 point, so it outranks a piece move worth 0, such as a
    // pawn facing a pawn.
    int best = 2;
    for (int i = 0; i < boardSize; ++i)
        best = std::max(best, PotentialDamageByMove(turned, targetsBoard, i));
    // Halved because a turn does no damage itself; the attack needs a later move.
    return rounded(static_cast<float>(best) * 0.5f);
}

// In the first layout the bot's king at index 3 threatens 19 + 7 + 20 = 46 and can raise
// neighbours worth 5 + 5 = 10, so move 4 scores 52.9 + 8.5 = 61.4, rounded to 61.
int ChatGame_Dejavu::EvaluateMove(const Board& myBoard, const Board& targetsBoard, int move) {
    if (move == turnUp) return EvaluateBoardsRelation(myBoard, targetsBoard, -1);
    if (move == turnDown) return EvaluateBoardsRelation(myBoard, targetsBoard, 1);
    const int p = move - 1;
    const float damage = static_cast<float>(PotentialDamageByMove(myBoard, targetsBoard, p));
    const float gain = static_cast<float>(PotentialPowerGainByMove(myBoard, p));
    return rounded(damage * 1.15f + gain * 0.85f);
}

namespace {
std::string rowText(const ChatGame_Dejavu::Board& board, const std::map<ChessPiece, std::string>& glyphs, bool toMove,
                    const std::string& marker, bool lost, bool madeLastMove) {
    using G = ChatGame_Dejavu;
    std::string s;
    s += toMove ? "[FFFFFF]" + marker + "[ffffff] " : "    ";
    if (lost) s += "[aa0000]";
    for (int i = 0; i < boardSize; ++i) {
        const std::string& glyph = glyphs.at(board[static_cast<size_t>(i)]);
        // Moves 1 to 8 match indices 0 to 7. The turns give -1 and 8, which match no piece and get
        // an arrow after the row instead.
        if (madeLastMove && i == G::lastMove - 1)
            s += "[FF0000]" + glyph + "[ffffff]";
        else
            s += glyph;
    }
    if (madeLastMove && G::lastMove == turnUp) s += "[FF0000] ›[ffffff]";
    if (madeLastMove && G::lastMove == turnDown) s += "[FF0000] ‹[ffffff]";
    return s;
}
} // namespace

// The turn and last-move flags are passed in opposite pairs, so exactly one row carries the turn
// marker and at most one a highlight.
std::string ChatGame_Dejavu::CurrentStateToString() {
    const GameState state = GetGameState();
    const auto& aiGlyphs = aiIsWhite ? chessPieceToChar_white() : chessPieceToChar_black();
    const auto& playerGlyphs = aiIsWhite ? chessPieceToChar_black() : chessPieceToChar_white();
    return "[ffffff]" +
           rowText(board_ai, aiGlyphs, aiTurn, aiIsWhite ? "•" : "◦", state == GameState::AiLost, lastMoveByAi) +
           "\n[ffffff]" +
           rowText(board_player, playerGlyphs, !aiTurn, aiIsWhite ? "◦" : "•", state == GameState::AiWon,
                   !lastMoveByAi);
}

namespace {
// The class sets up its first game before any command reaches it.
const Initialiser initialiser;
} // namespace

} // namespace zq
