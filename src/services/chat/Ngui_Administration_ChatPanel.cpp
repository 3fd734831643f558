/*
 * Drives the chat panel from poll to scrolled row. frame() calls Poll when the interval for the
 * room on show has passed, and the reply goes through ProcessNetResult_RefreshChatContent into
 * allServerPosts, which is kept per room and oldest first. InsertChatPost then turns posts of the
 * room on show into rows in instantiatedPosts, and TrimPosts cuts that list and the room's store
 * together. Rows hang below one another, so their positions depend on insertion order. Changing
 * rooms throws the rows away and rebuilds them from the store, while Show and Hide move the shared
 * camera viewports aside and back.
 */
#include "services/chat/Ngui_Administration_ChatPanel.h"

#include <algorithm>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/state/Rank.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Random.h"
#include "platform/device/Display.h"
#include "platform/net/Encoding.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "services/chat/ChatGame_Dejavu.h"
#include "services/chat/Ngui_Admin_ChatPost.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
// The panel takes the left of the screen; the shifted cameras start a little before its right edge.
constexpr float panelRightEdge = 0.35f;
// Rows of the extended form carry the poster's experience, rank and country.
constexpr size_t extendedRowFields = 7;
// The least a row can hold: timestamp, name, text and poster id. Rows of four to six fields keep
// the experience, rank and country defaults of ChatPostDetails.
constexpr size_t shortRowFields = 4;
// A room change shows the board again when it was among this many newest rows.
constexpr size_t boardLookBack = 5;
// The oldest row is kept in view when it has dropped below this share of the visible area.
constexpr float trimKeepInView = 0.75f;

double realNow() {
    return Engine::realtimeSinceStartup();
}
} // namespace

// Also runs as a member initializer for each ChatPostDetails that is built, so it must cope with
// there being no default rank; the id is then 1.
int Ngui_Administration_ChatPanel::DefaultRankId() {
    auto rank = RankUtils::defaultRank();
    return rank ? rank->id : 1;
}

// Null until onCreate has run, so callers test the result as ClickedAnotherPoster does.
Ngui_Administration_ChatPanel* Ngui_Administration_ChatPanel::instance() {
    return instance_.get();
}

void Ngui_Administration_ChatPanel::onCreate() {
    instance_ = this;
}

// Called at every enable. The bound_ guard keeps the submit handler from being connected again
// each time, which would send a message once per connection.
void Ngui_Administration_ChatPanel::BindButtons() {
    if (bound_) return;
    bound_ = true;
    // The handlers keep a Ref and test it when they run, because they can outlive the panel.
    Ref<Ngui_Administration_ChatPanel> self(this);
    if (auto* b = hideChatPanelButton.get())
        b->SetOnClickDelegate([self] {
            if (self) self->Hide();
        });
    if (auto* b = sendButton.get())
        b->SetOnClickDelegate([self] {
            if (self) self->SendMessageButton();
        });
    if (auto* b = globalChatButton.get())
        b->SetOnClickDelegate([self] {
            if (!self) return;
            self->ChangeChatRoom(GLOBAL_CHAT_ROOM_ID);
            self->SetRoomButtonSprites(true);
        });
    if (auto* b = countryChatButton.get())
        b->SetOnClickDelegate([self] {
            if (!self) return;
            // The country is read at the click, not at binding, so a changed country leads to the
            // new room.
            self->ChangeChatRoom(PlayerInfo::countryId());
            self->SetRoomButtonSprites(false);
        });
    if (auto* i = input.get())
        i->submitted().connectForever([self](const std::string&) {
            if (self) self->SendMessageButton();
        });
}

void Ngui_Administration_ChatPanel::onEnable() {
    BindButtons();
    isOpened = true;
}
void Ngui_Administration_ChatPanel::onDisable() {
    isOpened = false;
}
void Ngui_Administration_ChatPanel::onDestroy() {
    isOpened = false;
}

void Ngui_Administration_ChatPanel::SetRoomButtonSprites(bool globalActive) {
    if (auto* s = globalChatButtonSprite.get()) s->setSprite(globalActive ? activeButtonSprite : inactiveButtonSprite);
    if (auto* s = countryChatButtonSprite.get()) s->setSprite(globalActive ? inactiveButtonSprite : activeButtonSprite);
}

// Answers from a one-entry cache, since frame() asks every time, and looks in the map only after a
// room change. A room never polled gives -999, which makes it due at once: at second 0 with an
// interval of 10, 0 >= -989 holds.
double Ngui_Administration_ChatPanel::lastRefreshRequestTimeForCurrentRoom() {
    if (currentChatRoomId == lastQueriedRequestTimeRoom) return lastQueryRequestTimeResult;
    auto it = lastRefreshRequestTimePerRoom.find(currentChatRoomId);
    lastQueriedRequestTimeRoom = currentChatRoomId;
    lastQueryRequestTimeResult = it == lastRefreshRequestTimePerRoom.end() ? -999 : it->second;
    return lastQueryRequestTimeResult;
}

// Writes the map and the cache together. Storing into the map alone would leave the getter
// returning the old time while the room stays the same.
void Ngui_Administration_ChatPanel::setLastRefreshRequestTimeForCurrentRoom(double seconds) {
    lastRefreshRequestTimePerRoom[currentChatRoomId] = seconds;
    lastQueriedRequestTimeRoom = currentChatRoomId;
    lastQueryRequestTimeResult = seconds;
}

// The limit itself still counts as recent: with 120 seconds and a report at 500, the answer is
// true at 620 and false just after.
bool Ngui_Administration_ChatPanel::reportSentRecently() {
    return realNow() - lastTimeReportSent <= MIN_SECS_BETWEEN_REPORTS;
}

// Passing false changes nothing; only ResetRun clears the time of the last report.
void Ngui_Administration_ChatPanel::setReportSentRecently(bool sent) {
    if (sent) lastTimeReportSent = realNow();
}

void Ngui_Administration_ChatPanel::frame() {
    const glm::ivec2 screen = Display::screenSize();
    const bool landscape = screen.x >= screen.y;
    // The stored size starts at 0 by 0, so the first frame with a real screen size also lands
    // here. ScreenPropertiesUpdated is simply Show, which therefore has to give the same result
    // when run repeatedly.
    if (screen.x != prevScreenWidth || screen.y != prevScreenHeight || landscape != prevScreenOrientation) {
        prevScreenWidth = screen.x;
        prevScreenHeight = screen.y;
        prevScreenOrientation = landscape;
        ScreenPropertiesUpdated();
    }
    if (realNow() >= lastRefreshRequestTimeForCurrentRoom() + next_refresh_interval) Poll();
}

// Asks for posts after the newest stored one. The room id travels with the request, so a reply
// that arrives after a room change is still filed under the room it was asked for.
void Ngui_Administration_ChatPanel::Poll() {
    const int room = currentChatRoomId;
    Ref<Ngui_Administration_ChatPanel> self(this);
    NetRequest::NetRequest_chatDisplay(
        room, Encoding::urlEscape(GetLastReceivedPostServerTimestamp(room)),
        [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_RefreshChatContent(res, exc, misc);
        },
        room);
    // Stamped when the request leaves, not when the reply comes, so a slow or failed request is
    // not repeated in the next frame.
    setLastRefreshRequestTimeForCurrentRoom(realNow());
    // With the default of 15 this gives 7.5 to 15 seconds. The interval is shared by the rooms
    // while the last poll time is per room, so returning to a room polled 20 seconds ago polls it
    // straight away.
    next_refresh_interval = Random::range(REFRESH_INTERVAL * 0.5f, REFRESH_INTERVAL);
}

// Relies on the store being in time order, with the newest post at the back. An empty or unknown
// room gives noTimestamp, which sorts before real timestamps.
std::string Ngui_Administration_ChatPanel::GetLastReceivedPostServerTimestamp(int roomId) const {
    auto it = allServerPosts.find(roomId);
    if (it == allServerPosts.end() || it->second.empty()) return noTimestamp;
    return it->second.back()->serverTimestamp;
}

// Merges one reply into its room and adds rows only if that room is on show. A failed request
// leaves everything as it was, and the next poll asks again from the same timestamp.
void Ngui_Administration_ChatPanel::ProcessNetResult_RefreshChatContent(const std::string& res,
                                                                        const NetRequestException* exc,
                                                                        const std::any& misc) {
    if (exc) return;
    // The pointer form of any_cast gives null instead of throwing when misc holds no int.
    const int* roomPtr = std::any_cast<int>(&misc);
    if (!roomPtr) return;
    const int room = *roomPtr;
    ScrollView* view = scrollView.get();
    // Measured before rows are added, because afterwards the second newest row is a different one.
    // It tells whether the reader was near the end of the list.
    float secondNewestBottom = 0;
    if (view && instantiatedPosts.size() >= 2)
        if (auto* row = instantiatedPosts[instantiatedPosts.size() - 2].get())
            secondNewestBottom = row->GetLocalBotPos(view->object());
    const float visibleBottom = view ? view->viewBounds().y : 0;

    auto& store = allServerPosts[room];
    // Fixed before the loop on purpose of the comparison below: posts in one reply that share a
    // timestamp are all kept, while those equal to the newest stored one are dropped as already
    // received.
    const std::string newest = GetLastReceivedPostServerTimestamp(room);
    const auto rows = Delimited::split(Delimited::split(res, NetRequest::delim0).front(), NetRequest::delim1);
    bool added = false;
    // Walked from last to first because the reply has to list the newest row first, while the
    // store and the rows on screen run from oldest to newest.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        if (r->empty()) continue;
        DelimitedText f(*r, NetRequest::delim2, "chat row");
        // A row too short to name its poster cannot be shown.
        if (f.size() < shortRowFields) continue;
        if (!(f.text(0) > newest)) continue;
        auto post = std::make_shared<ChatPostDetails>();
        post->serverTimestamp = f.text(0);
        post->posterName = NetRequest::ReplaceSpecialDelims(f.text(1));
        post->postText = NetRequest::ReplaceSpecialDelims(f.text(2));
        post->posterId = f.intOr(3, 0);
        if (f.size() >= extendedRowFields) {
            post->posterExp = f.intOr(4, 0);
            post->posterRankId = f.intOr(5, DefaultRankId());
            post->posterCountryId = f.intOr(6, 46);
        }
        store.push_back(post);
        if (room == currentChatRoomId) InsertChatPost(post, -1);
        added = true;
    }
    // Follows new posts only if the second newest row's bottom edge was above the lower edge of
    // the view; someone reading further up is not pulled down.
    if (added && room == currentChatRoomId && secondNewestBottom > visibleBottom) ScrollToBottom();
}

// Makes a row below the last one and then trims the list. It does not touch the store, so callers
// that want a post to survive a room change must store it themselves.
void Ngui_Administration_ChatPanel::InsertChatPost(std::shared_ptr<ChatPostDetails> postDetails,
                                                   float fontSizeMultiplier) {
    ScrollView* view = scrollView.get();
    const Engine::Template& make = postDetails->isSystemPost ? chatPostTemplate_systemPost : chatPostTemplate;
    if (!view || !make) return;
    SceneObject& o = make(&view->object());
    auto* row = o.getComponent<Ngui_Admin_ChatPost>();
    if (!row) {
        o.destroy();
        return;
    }
    // postDetails is moved from here, so anything needed from it, such as isSystemPost, has to be
    // read earlier.
    row->Set(std::move(postDetails), fontSizeMultiplier);
    // The first row starts at the upper half-height of the view; later ones hang below the last.
    // With a bottom edge at -40 and a spacing of 10, the next row sits at -50.
    float y = view->height() * 0.5f;
    if (!instantiatedPosts.empty())
        if (auto* last = instantiatedPosts.back().get()) y = last->GetLocalBotPos(view->object()) - messagesSpacing;
    o.setLocalPosition({0, y, 0});
    o.setLocalRotation(glm::quat(1, 0, 0, 0));
    o.setLocalScale(glm::vec3(1));
    instantiatedPosts.emplace_back(row);
    TrimPosts();
}

// Drops the oldest rows beyond maxPostsShown and their details from the current room's store, then
// keeps the oldest remaining row from sinking too far.
void Ngui_Administration_ChatPanel::TrimPosts() {
    ScrollView* view = scrollView.get();
    while (instantiatedPosts.size() > static_cast<size_t>(maxPostsShown)) {
        Ref<Ngui_Admin_ChatPost> oldest = instantiatedPosts.front();
        instantiatedPosts.erase(instantiatedPosts.begin());
        if (!oldest) continue;
        auto& store = allServerPosts[currentChatRoomId];
        // Compares pointers, so exactly this post goes even if another has the same text. A local
        // post is not in the store and nothing is erased.
        std::erase(store, oldest->postDetails);
        oldest->object().destroy();
    }
    if (!view || instantiatedPosts.empty() || !instantiatedPosts.front()) return;
    // For a view from -200 to 200 the limit is -200 + 0.75 * 400 = 100: an oldest row at 90
    // triggers the spring, one at 110 does not.
    const Rect visible = view->viewBounds();
    Ngui_Admin_ChatPost& oldest = *instantiatedPosts.front();
    // A list that has scrolled past its oldest row springs back until that row's bottom edge is mid-view.
    if (oldest.object().localPosition().y < visible.y + trimKeepInView * visible.h)
        view->springTo({view->offset().x,
                        visible.y + 0.5f * visible.h + view->offset().y - oldest.GetLocalBotPos(view->object())});
}

// The target is worked out from the rows themselves: a row made in this frame is not yet part of the list's content
// bounds.
void Ngui_Administration_ChatPanel::ScrollToBottom() {
    ScrollView* view = scrollView.get();
    if (!view || instantiatedPosts.empty() || !instantiatedPosts.back() || !instantiatedPosts.front()) return;
    const float bottom = instantiatedPosts.back()->GetLocalBotPos(view->object());
    const float top = instantiatedPosts.front()->object().localPosition().y;
    const Rect visible = view->viewBounds();
    // The target is a whole new offset, not a distance, so the current one is added in. With a
    // view from -200 to 200, offset 0, top 200 and bottom -260, the list is 460 long and the
    // target is -200 + 0 + 260 = 60.
    const float offset = view->offset().y;
    // The newest row's bottom edge meets the lower edge of the visible area; a list shorter than that area keeps
    // its top at the top.
    const float target = top - bottom <= visible.h ? visible.y + visible.h + offset - top : visible.y + offset - bottom;
    view->springTo({view->offset().x, target});
}

// Rebuilds the rows from the new room's store. Local posts are not stored and vanish here, which
// is why the board is looked for before the rows are destroyed.
void Ngui_Administration_ChatPanel::ChangeChatRoom(int chatRoomId) {
    if (chatRoomId == currentChatRoomId) return;
    bool boardShown = false;
    for (size_t i = 0; i < std::min(boardLookBack, instantiatedPosts.size()); ++i) {
        auto& row = instantiatedPosts[instantiatedPosts.size() - 1 - i];
        if (row && row->postDetails && row->postDetails->posterId == ChatGame_Dejavu::CHAT_POSTS_IDENTIFICATION)
            boardShown = true;
    }
    // Must precede the inserts: TrimPosts picks the store to cut by this id and would otherwise
    // look in the room just left.
    currentChatRoomId = chatRoomId;
    for (auto& row : instantiatedPosts)
        if (row) row->object().destroy();
    // The list must be empty before the inserts, or the first new row would hang below a destroyed
    // one and old rows would count towards the limit.
    instantiatedPosts.clear();
    // The rows are made from a copy: making a row trims the oldest once a hundred are shown, which takes its
    // details out of the room's store.
    const auto stored = allServerPosts[chatRoomId];
    for (const auto& post : stored)
        InsertChatPost(post, -1);
    if (boardShown) ChessPrint();
    ScrollToBottom();
}

void Ngui_Administration_ChatPanel::ClickedAnotherPoster(const std::string& posterName) {
    Ngui_Administration_ChatPanel* panel = instance();
    if (!panel || !panel->input) return;
    TextInput& i = *panel->input;
    // A started message is left alone; blank input or a single character is replaced. " a " trims
    // to one unit and becomes "@Name ", while "hi" stays.
    if (Unicode::utf16Length(CustomAliasValidation::Trim(i.value())) < 2) i.setValue("@" + posterName + " ");
}

// Shows a local post without storing it. Posts under the player's own id get the player's rank,
// experience and country; others keep the defaults. Unlike a server reply, it scrolls to the end
// unconditionally.
void Ngui_Administration_ChatPanel::InsertChatPost_Special(const std::string& posterName, const std::string& postText,
                                                           int posterId, float fontSizeMultiplier) {
    auto post = std::make_shared<ChatPostDetails>();
    post->posterName = posterName;
    post->postText = postText;
    post->posterId = posterId;
    post->serverTimestamp = GetLastReceivedPostServerTimestamp(currentChatRoomId);
    post->isSystemPost = posterId < 0;
    if (posterId == PlayerInfo::playerId()) {
        if (auto rank = PlayerInfo::rank()) post->posterRankId = rank->id;
        post->posterExp = PlayerInfo::experience();
        post->posterCountryId = PlayerInfo::countryId();
    }
    InsertChatPost(post, fontSizeMultiplier);
    ScrollToBottom();
}

void Ngui_Administration_ChatPanel::Show() {
    isOpened = true;
    object().setActive(true);
    for (auto& c : allShiftedCameras)
        if (Camera* cam = c.get()) {
            Rect r = cam->rect();
            // Moves the left edge and keeps the right one: x 0 and width 1 become 0.32 and 0.68. A
            // second pass gives the same values, so Show can run again at each screen change.
            cam->setRect({cameraLeftEdge, r.y, r.w + r.x - cameraLeftEdge, r.h});
        }
    if (Widget* b = bounds.get()) {
        Anchor right = b->rightAnchor();
        right.relative = panelRightEdge;
        b->setAnchors(b->leftAnchor(), right, b->bottomAnchor(), b->topAnchor());
        b->updateAnchors();
    }
    // The first show lays out everything under the panel; later ones only what stands directly in it.
    std::vector<Widget*> widgets;
    if (firstShow)
        object().getComponentsInChildren(widgets, true);
    else
        for (SceneObject* child : object().children())
            if (Widget* w = child->getComponent<Widget>()) widgets.push_back(w);
    for (Widget* w : widgets)
        if (w->anchored()) w->updateAnchors();
    firstShow = false;
    Ngui_TransparentPopupPanel::AlterVisibility(false);
}

void Ngui_Administration_ChatPanel::Hide() {
    isOpened = false;
    for (auto& c : allShiftedCameras)
        if (Camera* cam = c.get()) {
            Rect r = cam->rect();
            // Extends the viewport to the left edge of the screen with its right edge kept: 0.32
            // and 0.68 become 0 and 1.
            cam->setRect({0, r.y, r.w + r.x, r.h});
        }
    Ngui_TransparentPopupPanel::AlterVisibility(true);
    object().setActive(false);
}

// Resets statics, which outlive a panel object. A report time of 5000 kept from an earlier run
// would, at second 30 of a new one, give -4970 and count as recent.
void Ngui_Administration_ChatPanel::ResetRun() {
    isOpened = false;
    next_refresh_interval = 10;
    lastTimeReportSent = -9999;
}

} // namespace zq
