// The chat's board game: the rules of a move, the turns, the bot's scoring and the board text.
#include <gtest/gtest.h>

#include "services/chat/ChatGame_Dejavu.h"

namespace zq::test {
namespace {

using G = ChatGame_Dejavu;
constexpr G::Board firstBoard{G::ROOK, G::KNIGHT, G::BISHOP, G::KING, G::QUEEN, G::BISHOP, G::KNIGHT, G::ROOK};

class ChatGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        G::firstRun = true;
        G::Reset();
    }
};

TEST_F(ChatGameTest, TheFirstGameOfARunIsTheFixedBoardWithTheBotWhiteAndToMove) {
    EXPECT_EQ(G::board_ai, firstBoard);
    const G::Board mirrored{G::ROOK, G::KNIGHT, G::BISHOP, G::QUEEN, G::KING, G::BISHOP, G::KNIGHT, G::ROOK};
    EXPECT_EQ(G::board_player, mirrored);
    EXPECT_TRUE(G::aiIsWhite);
    EXPECT_TRUE(G::aiTurn);
    EXPECT_EQ(G::GetGameState(), G::GameState::InProgress);
    EXPECT_FALSE(G::firstRun);
}

TEST_F(ChatGameTest, EachPieceHitsItsOwnPositionsAndClampsAtPawnAndKing) {
    struct Case {
        const char* what;
        G::ChessPiece piece;
        int pos;
        G::Board target; // after the hit, from all bishops
        G::Board own;    // after the reinforcement, from all bishops
    };
    using B = G::Board;
    const int b = G::BISHOP, n = G::KNIGHT, r = G::ROOK;
    const Case cases[] = {
        {"a pawn hits the facing piece by two", G::PAWN, 4, B{b, b, b, b, G::PAWN, b, b, b}, B{b, b, b, b, b, b, b, b}},
        {"a knight at 1 hits 7 and 3", G::KNIGHT, 1, B{b, b, b, n, b, b, b, n}, B{b, b, b, b, b, b, b, b}},
        {"a bishop hits both diagonals", G::BISHOP, 0, B{b, n, b, b, b, b, b, n}, B{b, b, b, b, b, b, b, b}},
        {"a rook hits its face and raises its neighbours", G::ROOK, 7, B{b, b, b, b, b, b, b, n},
         B{r, b, b, b, b, b, r, b}},
        {"a king hits three and raises two", G::KING, 2, B{b, n, n, n, b, b, b, b}, B{b, r, b, r, b, b, b, b}},
    };
    for (const auto& c : cases) {
        B own{b, b, b, b, b, b, b, b}, target = own;
        own[static_cast<size_t>(c.pos)] = c.piece;
        G::firstRun = true;
        G::Reset();
        G::ExecuteMove(own, c.pos + 1, target);
        EXPECT_EQ(target, c.target) << c.what;
        B expectedOwn = c.own;
        expectedOwn[static_cast<size_t>(c.pos)] = c.piece;
        EXPECT_EQ(own, expectedOwn) << c.what;
    }
    G::Board pawns{}, kings;
    kings.fill(G::KING);
    G::AlterBoard(pawns, 9, -1);
    G::AlterBoard(kings, -1, 1);
    EXPECT_EQ(pawns[1], G::PAWN);
    EXPECT_EQ(kings[7], G::KING);
}

TEST_F(ChatGameTest, TurningMovesRotateTheRowAndMarkIt) {
    G::Board row = firstBoard, other = firstBoard;
    G::ExecuteMove(row, 0, other);
    const G::Board up{G::ROOK, G::ROOK, G::KNIGHT, G::BISHOP, G::KING, G::QUEEN, G::BISHOP, G::KNIGHT};
    EXPECT_EQ(row, up);
    EXPECT_EQ(other, firstBoard);
    G::board_ai = row;
    G::lastMoveByAi = true;
    const std::string text = G::CurrentStateToString();
    const std::string firstLine = text.substr(0, text.find('\n'));
    EXPECT_TRUE(firstLine.ends_with("[FF0000] ›[ffffff]")) << firstLine;
    G::ExecuteMove(row, 9, other);
    EXPECT_EQ(row, firstBoard);
}

TEST_F(ChatGameTest, TheWhiteSideMovesOnceThenTheSidesTakeTwoMovesEach) {
    std::string order;
    for (int i = 0; i < 7; ++i) {
        order += G::aiTurn ? 'b' : 'p';
        if (G::aiTurn)
            G::AiMove();
        else
            G::PlayerMove(0);
    }
    EXPECT_EQ(order, "bppbbpp");
    EXPECT_EQ(G::numMovesPerformed, 7);
    // Out of turn nothing happens at all.
    const G::Board before = G::board_player;
    const int moves = G::numMovesPerformed;
    G::aiTurn = true;
    G::PlayerMove(5);
    EXPECT_EQ(G::board_player, before);
    EXPECT_EQ(G::numMovesPerformed, moves);
}

TEST_F(ChatGameTest, TheBotLosesWithAllPawnsAndAFinishedGameIgnoresMoves) {
    G::board_ai.fill(G::PAWN);
    G::board_ai[2] = G::KNIGHT;
    G::aiTurn = false;
    G::board_player[2] = G::ROOK;
    G::PlayerMove(3); // the rook at 2 hits the knight
    EXPECT_EQ(G::GetGameState(), G::GameState::AiLost);
    EXPECT_TRUE(G::aiTurn);
    const G::Board after = G::board_player;
    G::ExecuteMove(G::board_player, 0, G::board_ai);
    EXPECT_EQ(G::board_player, after);
    // The loser's row is shown in dark red; the winner starts the next game.
    EXPECT_NE(G::CurrentStateToString().find("[aa0000]"), std::string::npos);
    G::Reset();
    EXPECT_FALSE(G::aiIsWhite);
    EXPECT_FALSE(G::aiTurn);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(G::board_player[i], G::board_ai[7 - i]);
}

TEST_F(ChatGameTest, ScoresFollowTheHitAndRaiseValues) {
    // Queen at 4 facing the player's king with queens beside it: 20 + 19 + 19 damage, raises of 5 + 5.
    G::Board me{}, them{};
    me[4] = G::QUEEN;
    me[3] = me[5] = G::BISHOP;
    them[4] = G::KING;
    them[3] = them[5] = G::QUEEN;
    EXPECT_EQ(G::PotentialDamageByMove(me, them, 4), 58);
    EXPECT_EQ(G::PotentialPowerGainByMove(me, 4), 10);
    EXPECT_EQ(G::EvaluateMove(me, them, 5), 75); // 58 x 1.15 + 10 x 0.85 = 75.2
    // A pawn's hit counts 1.6 times: 7 x 1.6 = 11.2.
    G::Board pawnRow{};
    G::Board bishops;
    bishops.fill(G::BISHOP);
    EXPECT_EQ(G::PotentialDamageByMove(pawnRow, bishops, 0), 11);
    // A turn is worth half the best hit after it, and at least 1.
    EXPECT_EQ(G::EvaluateBoardsRelation(G::Board{}, G::Board{}, 1), 1);
    EXPECT_EQ(G::EvaluateMove(me, them, 0), G::EvaluateBoardsRelation(me, them, -1));
}

} // namespace
} // namespace zq::test
