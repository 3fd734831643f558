#pragma once
// The chat of the administration scene: a panel at the left with the global room and the room of the player's
// country. While open it polls the room on show, merges the new posts into a store per room and shows at most
// 100 rows. Posts made on this device (local commands, the bot's replies, the board game) are shown and never
// stored or sent.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace zq {

class Camera;
class Label;
class NetRequestException;
class Ngui_Admin_ChatPost;
class Ngui_Universal_DelegateButton;
class ScrollView;
class Sprite;
class TextInput;
class Widget;

class Ngui_Administration_ChatPanel : public Component {
public:
    static constexpr int GLOBAL_CHAT_ROOM_ID = 999;
    static constexpr int maxPostsShown = 100;
    static inline const std::string noTimestamp = "0000-00-00 00:00:00";
    // Where the shifted cameras' viewports start while the panel is open, in shares of the screen's width.
    static constexpr float cameraLeftEdge = 0.32f;

    // The id of the rank a post without one shows.
    static int DefaultRankId();

    struct ChatPostDetails {
        int posterId = 0;
        std::string posterName; // empty: the post shows its text alone (the board)
        std::string postText;
        std::string serverTimestamp = noTimestamp;
        int posterExp = 0;
        int posterRankId = DefaultRankId();
        int posterCountryId = 46;
        bool isSystemPost = false;
    };

    // Set in the scene.
    Ref<Widget> bounds;
    std::vector<Ref<Camera>> allShiftedCameras;
    Ref<Ngui_Universal_DelegateButton> globalChatButton, countryChatButton;
    // The faces of the two room buttons, which show which room is on show.
    Ref<Sprite> globalChatButtonSprite, countryChatButtonSprite;
    std::string activeButtonSprite = "button_long";
    std::string inactiveButtonSprite = "button_long_gray";
    Ref<TextInput> input;
    Ref<Ngui_Universal_DelegateButton> sendButton;
    Engine::Template chatPostTemplate, chatPostTemplate_systemPost;
    Ref<ScrollView> scrollView;
    Ref<Widget> dragScrollViewWidget;
    float messagesSpacing = 10;
    Ref<Ngui_Universal_DelegateButton> hideChatPanelButton;

    static inline bool isOpened = false;
    static inline float REFRESH_INTERVAL = 15;
    static inline float next_refresh_interval = 10;
    static inline float MIN_SECS_BETWEEN_REPORTS = 120;
    static inline double lastTimeReportSent = -9999;
    // The panel is closed and nothing was reported when the game starts again (report times count on the clock of
    // one run).
    static void ResetRun();

    bool firstShow = true;
    int currentChatRoomId = GLOBAL_CHAT_ROOM_ID;
    std::vector<Ref<Ngui_Admin_ChatPost>> instantiatedPosts;
    std::map<int, std::vector<std::shared_ptr<ChatPostDetails>>> allServerPosts;
    std::map<int, double> lastRefreshRequestTimePerRoom;
    int lastQueriedRequestTimeRoom = -1;
    double lastQueryRequestTimeResult = -999;
    int emptySendClickCounter = 0;

    static Ngui_Administration_ChatPanel* instance();

    void Show();
    void Hide();
    void ChangeChatRoom(int chatRoomId);
    static void ClickedAnotherPoster(const std::string& posterName);
    void InsertChatPost(std::shared_ptr<ChatPostDetails> postDetails, float fontSizeMultiplier);
    void InsertChatPost_Special(const std::string& posterName, const std::string& postText, int posterId,
                                float fontSizeMultiplier);
    std::string GetLastReceivedPostServerTimestamp(int roomId) const;
    void ProcessNetResult_RefreshChatContent(const std::string& res, const NetRequestException* exc,
                                             const std::any& misc);
    void ScrollToBottom();
    void TrimPosts();
    void ScreenPropertiesUpdated() { Show(); }

    // Real seconds since start of the last poll or send of the room on show; -999 when there was none.
    double lastRefreshRequestTimeForCurrentRoom();
    void setLastRefreshRequestTimeForCurrentRoom(double seconds);
    static bool reportSentRecently();
    static void setReportSentRecently(bool sent);

    // Sending and the local commands.
    void SendMessageButton();
    // The emoticon tags in the order they are applied, and the cleaning of a typed text.
    static const std::vector<std::pair<std::string, std::string>>& tagReplacements();
    static std::string ReplaceTags(const std::string& text);
    static std::string CleanMessage(const std::string& text);

    // The board game.
    void ChessPrint();
    Routine ChatGame_Dejavu_AIResponse(bool gameWasAlreadyFinished);
    void SendDejavuGameResult(bool playerWon);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void frame() override;

private:
    // The scene's buttons and input, once the panel is first shown.
    void BindButtons();
    bool bound_ = false;
    void Poll();
    void StartBotIfItsTurn(bool gameWasAlreadyFinished);
    void PostBotText(const std::string& text, int posterId);
    void SendDejavuGameReset();
    // The bot's few replies after a game ends, then its offer of another.
    Routine BotReplies(bool lost);
    void SetRoomButtonSprites(bool globalActive);
    // Places every row from `from` on, each under the one before it.
    void RestackFrom(size_t from);
    int prevScreenWidth = 0, prevScreenHeight = 0;
    // Landscape (true) or portrait: the screen's orientation in the last frame.
    bool prevScreenOrientation = false;
    static inline Ref<Ngui_Administration_ChatPanel> instance_;
};

} // namespace zq
