#pragma once
// The board game hidden in the chat: two rings of eight pieces, the player's and the bot's, typed as moves into the
// chat. A piece is a strength from pawn to king; attacks lower it, reinforcements raise it. A side loses when its
// whole row is pawns. The game lives for the whole run and nothing of it reaches the server.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace zq {

class ChatGame_Dejavu {
public:
    using ChessPiece = int;
    static constexpr ChessPiece PAWN = 0, KNIGHT = 1, BISHOP = 2, ROOK = 3, QUEEN = 4, KING = 5;
    enum class GameState { InProgress = 0, AiWon = 1, AiLost = 2 };
    using Board = std::array<ChessPiece, 8>;

    // The poster id of every chat post that belongs to the game.
    static constexpr int CHAT_POSTS_IDENTIFICATION = -1001;
    static inline const std::string botName = "DejaVu";

    static inline Board board_ai{}, board_player{};
    static inline int numMovesPerformed = 0;
    static inline bool aiIsWhite = true;
    static inline bool aiTurn = true;
    static inline int lastMove = -1;
    static inline bool lastMoveByAi = true;
    static inline bool firstRun = true;

    static const std::map<ChessPiece, std::string>& chessPieceToChar_white();
    static const std::map<ChessPiece, std::string>& chessPieceToChar_black();
    static const std::vector<std::string>& aiLostResponses();
    static const std::vector<std::string>& aiWonResponses();
    static std::string randomAiLostResponse();
    static std::string randomAiWonResponse();
    static bool rBool();

    // Sets up the first game on first use.
    static void Init();
    static void Reset();
    static GameState GetGameState();
    // Moves are the digits 0 to 9: 0 and 9 turn the mover's row, 1 to 8 let the piece at move - 1 act.
    static void PlayerMove(int pos);
    static void AiMove();
    static void ExecuteMove(Board& myBoard, int move, Board& targetsBoard);
    static void Attack(Board& targetsBoard, ChessPiece attackingFig, int attackingPos);
    static void Reinforce(Board& myBoard, int pos);
    static void AlterBoard(Board& board, int pos, int effect);

    // The bot's scoring, in whole points.
    static int EvaluateMove(const Board& myBoard, const Board& targetsBoard, int move);
    static int EvaluateBoardsRelation(const Board& myBoard, const Board& targetsBoard, int shift);
    static int PotentialDamageByMove(const Board& myBoard, const Board& targetsBoard, int pos);
    static int SymbolicDamageOnPosition(const Board& board, int pos);
    static int PotentialPowerGainByMove(const Board& myBoard, int pos);
    static int SymbolicPowerGainOnPosition(const Board& board, int pos);

    // The two rows in colour markup, the bot's first.
    static std::string CurrentStateToString();

private:
    // After every move, whoever made it: counts it and passes the turn after the first move and then every second.
    static void MoveDone(bool byAi);
};

} // namespace zq
