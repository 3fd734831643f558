// The chat's side of the board game: printing the board among the rows, the bot's answers over time, and the
// game's analytics.
#include <algorithm>

#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "platform/core/Random.h"
#include "platform/device/Analytics.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "services/CountryNames.h"
#include "services/chat/ChatGame_Dejavu.h"
#include "services/chat/Ngui_Admin_ChatPost.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"

namespace zq {

namespace {
using G = ChatGame_Dejavu;
// Game posts kept on show besides the new board.
constexpr size_t keptGamePosts = 4;
constexpr float boardFontMultiplier = 1.25f;
// The makers' own accounts, whose games stay out of the finished-game analytics.
constexpr int analyticsExcludedPlayers[8] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int maxReplies = 3;
constexpr float stopRepliesChance = 0.3f;

std::string flag(bool on) {
    return on ? "true" : "false";
}
// The fields shared by both game events, which the callers extend with their own.
Analytics::EventData gameData() {
    return {{"playerId", std::to_string(PlayerInfo::playerId())},
            {"country", KnownCountryName(PlayerInfo::countryId())},
            {"playerLevel", std::to_string(PlayerLevelSystem::GetLevelFromExp(PlayerInfo::experience()))}};
}
} // namespace

// The posterId decides whether ChessPrint() counts the row as a game post; talk posted with
// another value is not removed there.
void Ngui_Administration_ChatPanel::PostBotText(const std::string& text, int posterId) {
    InsertChatPost_Special(G::botName, text, posterId, -1);
}

void Ngui_Administration_ChatPanel::RestackFrom(size_t from) {
    ScrollView* view = scrollView.get();
    if (!view) return;
    // Goes from top to bottom, since each row hangs from the bottom edge of the one before, which
    // must already be in place. If that edge is at 40 and the spacing is 5, the next row goes to
    // 35. Row 0 starts at half the view's height.
    for (size_t i = from; i < instantiatedPosts.size(); ++i) {
        Ngui_Admin_ChatPost* row = instantiatedPosts[i].get();
        if (!row) continue;
        float y = view->height() * 0.5f;
        if (i > 0)
            if (auto* before = instantiatedPosts[i - 1].get())
                y = before->GetLocalBotPos(view->object()) - messagesSpacing;
        glm::vec3 p = row->object().localPosition();
        row->object().setLocalPosition({p.x, y, p.z});
    }
}

void Ngui_Administration_ChatPanel::ChessPrint() {
    size_t seen = 0;
    // Starts at the size, meaning that nothing was removed, and the restacking is then skipped.
    size_t oldestRemoved = instantiatedPosts.size();
    // Walks from the newest row to the oldest, so the newest game posts are the ones kept and an
    // erase does not shift the rows still to be visited. With game posts at 1, 3, 5, 6, 8 and 9,
    // rows 3 and 1 go, and restacking starts at 1.
    for (size_t k = instantiatedPosts.size(); k-- > 0;) {
        Ngui_Admin_ChatPost* row = instantiatedPosts[k].get();
        if (!row || !row->postDetails || row->postDetails->posterId != G::CHAT_POSTS_IDENTIFICATION) continue;
        if (++seen <= keptGamePosts) continue;
        row->object().destroy();
        instantiatedPosts.erase(instantiatedPosts.begin() + static_cast<std::ptrdiff_t>(k));
        oldestRemoved = k;
    }
    if (oldestRemoved < instantiatedPosts.size()) RestackFrom(oldestRemoved);
    InsertChatPost_Special("", G::CurrentStateToString(), G::CHAT_POSTS_IDENTIFICATION, boardFontMultiplier);
}

void Ngui_Administration_ChatPanel::StartBotIfItsTurn(bool gameWasAlreadyFinished) {
    // The routine also handles a finished game, so its reaction to a lost game depends on aiTurn
    // still being set when this is called.
    if (G::aiTurn) startRoutine(ChatGame_Dejavu_AIResponse(gameWasAlreadyFinished));
}

Routine Ngui_Administration_ChatPanel::BotReplies(bool lost) {
    for (int i = 1; i <= maxReplies; ++i) {
        // The pauses grow with each reply: 0.4 to 1 s, then 0.8 to 2 s, then 1.2 to 3 s.
        co_await Wait::seconds(Random::range(0.4f * static_cast<float>(i), static_cast<float>(i)));
        PostBotText(lost ? G::randomAiLostResponse() : G::randomAiWonResponse(), -1);
        // Tested after posting, so at least one reply appears. With an even spread, a third one
        // comes in about 0.7 * 0.7 = 49% of games.
        if (Random::range(0, 1) <= stopRepliesChance) break;
    }
    co_await Wait::seconds(Random::range(1, 1.6f));
    PostBotText("/rematch?", -1);
}

Routine Ngui_Administration_ChatPanel::ChatGame_Dejavu_AIResponse(bool gameWasAlreadyFinished) {
    // A game that was over before gets only the rematch offer, so its result is not reported a
    // second time.
    if (gameWasAlreadyFinished && G::GetGameState() != G::GameState::InProgress) {
        co_await Wait::seconds(Random::range(0.5f, 1));
        PostBotText("/rematch?", -1);
        co_return;
    }
    if (G::GetGameState() == G::GameState::AiLost) {
        // Reported before the replies, whose pauses would otherwise delay the event.
        SendDejavuGameResult(true);
        co_await BotReplies(true);
        co_return;
    }
    while (G::aiTurn && G::GetGameState() == G::GameState::InProgress) {
        co_await Wait::seconds(Random::range(0.5f, 2));
        // Tested again because the game can change during the pause, and a move must not be made
        // out of turn.
        if (G::aiTurn) {
            G::AiMove();
            // Move rows carry the same identification as boards, so they take up places among the
            // game posts that ChessPrint() keeps.
            InsertChatPost_Special(G::botName, "/" + std::to_string(G::lastMove), G::CHAT_POSTS_IDENTIFICATION, -1);
            ChessPrint();
        }
        // Once the game is won it is no longer in progress, so the loop ends after these replies.
        if (G::GetGameState() == G::GameState::AiWon) {
            SendDejavuGameResult(false);
            co_await BotReplies(false);
        }
    }
}

void Ngui_Administration_ChatPanel::SendDejavuGameResult(bool playerWon) {
    const int id = PlayerInfo::playerId();
    if (std::find(std::begin(analyticsExcludedPlayers), std::end(analyticsExcludedPlayers), id) !=
        std::end(analyticsExcludedPlayers))
        return;
    Analytics::EventData data = gameData();
    data.emplace_back("playerWon", flag(playerWon));
    // White moves first, so the player opened the game exactly when the bot is not white.
    data.emplace_back("playerHadFirstMove", flag(!G::aiIsWhite));
    data.emplace_back("totalMoves", std::to_string(G::numMovesPerformed));
    Analytics::event("DejavuGame Finished", data);
}

// Reports a game given up midway, so it has no winner field. The list of excluded accounts is not
// consulted here.
void Ngui_Administration_ChatPanel::SendDejavuGameReset() {
    Analytics::EventData data = gameData();
    data.emplace_back("playerHadFirstMove", flag(!G::aiIsWhite));
    data.emplace_back("totalMoves", std::to_string(G::numMovesPerformed));
    Analytics::event("DejavuGame InProgress Reset", data);
}

} // namespace zq
