/*
 * Stacks popup messages downwards in a scroll view, oldest on top, and carries those shown only
 * once over to the next administration scene in a stored string. A new message is built from the
 * template, placed under the last one, and then scrolled to with a highlight and a sound. A click
 * runs the message's delegate and action and normally ends in RemoveMessageImpl, which closes the
 * gap. The static methods act on the current panel and do nothing without one. Entries of
 * allMessages are Refs that can be empty, so they are tested before use.
 */
#include "shell/ui/Ngui_TransparentPopupPanel.h"

#include <algorithm>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_ConsoleWindow.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/state/Persistence.h"
#include "core/util/DelimitedText.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/Mission.h"
#include "world/MissionManager.h"

namespace zq {

namespace {
constexpr char kRecordSeparator = '\x02';
constexpr char kFieldSeparator = '\x01';
// Author, text, action and display count; the identifier after them may be missing when a record
// is read.
constexpr size_t kRequiredFields = 4;

// A message's own text never holds the stored list's separators: one in a name or text would break its record
// apart and lose the list.
std::string withoutSeparators(std::string s) {
    std::erase_if(s, [](char c) { return c == kRecordSeparator || c == kFieldSeparator; });
    return s;
}
constexpr const char* kAuthorColour = "[B0B0B0FF]";
// A message is gone once this share of it has left the list over the top.
constexpr float kFadedShare = 0.5f;

// Searching backwards from position 0 can match only at the start: "mu12" passes, "xmu12" does
// not.
bool isUnlockedMissionId(const std::string& id) {
    return id.rfind(Ngui_PopupMessage::kUnlockedMissionPrefix, 0) == 0;
}
} // namespace

double Ngui_PopupMessage::durationDisplayed() const {
    return Engine::time() - timeDisplayed;
}

void Ngui_PopupMessage::onEnable() {
    // Each enabling starts the time anew, so durationDisplayed counts from the latest one.
    timeDisplayed = Engine::time();
}

void Ngui_PopupMessage::SetContent(const std::string& newAuthor, const std::string& newText, int action,
                                   MessageClickedDelegate onClick, const std::string& identifier) {
    author = newAuthor;
    text = newText;
    predefinedAction = action;
    clickDelegate = std::move(onClick);
    specialMessageIdentifier = identifier;
    if (Label* l = textLabel.get()) {
        // The tag [-] ends the author's colour, so the text after it has the label's own. The text
        // is set before the height is read: a label 20 high with a padding of 5 gives a background
        // of 30.
        l->setText(kAuthorColour + author + ":[-] " + text);
        // The background is fitted to the text at once, so that the next message can be placed under it.
        if (Widget* b = bg.get()) b->setHeight(l->height() + 2 * backgroundPadding);
    }
    // The button's delegate holds a Ref, so a click that comes after the message is gone does
    // nothing.
    Ref<Ngui_PopupMessage> self(this);
    if (Ngui_Universal_DelegateButton* b = button.get())
        b->SetOnClickDelegate([self] {
            if (auto* m = self.get()) m->ClickFunc();
        });
}

// The order is delegate, predefined action, removal. Outside the administration scene the two
// window actions open nothing and the message is just removed.
void Ngui_PopupMessage::ClickFunc() {
    if (clickDelegate) {
        // A copy is run, so that a delegate which gives the message new content does not destroy
        // the function while it is running.
        MessageClickedDelegate copy = clickDelegate;
        copy();
    }
    bool inAdministration = SceneInfo::GetSceneType() == SceneType::Administration;
    switch (predefinedAction) {
    case PAct_NEW_SKINS:
        if (inAdministration) {
            // The tab is chosen before the window is shown, and the scrolling waits until after
            // it.
            Ngui_Administration_NodesShopWindow::ShowBlackMarketTab();
            NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodesShop, false);
            if (auto* shop = NetAdministrationControls::nodesShopWindow()) shop->ScrollToSkins();
        }
        break;
    case PAct_CHECK_FRIENDS:
        if (inAdministration) {
            if (auto* console = Ngui_Administration_ConsoleWindow::instance())
                console->SetCurrentTab(Ngui_Administration_ConsoleWindow::ConsoleTab::FriendsTab);
            NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
        }
        break;
    case PAct_DONT_CLOSE:
        // Returns instead of breaking, which skips the removal below.
        return;
    default:
        break;
    }
    Ngui_TransparentPopupPanel::RemoveMessage(this);
}

Ngui_TransparentPopupPanel* Ngui_TransparentPopupPanel::instance() {
    return instance_.get();
}

void Ngui_TransparentPopupPanel::onCreate() {
    // The panel created last becomes the instance. It is registered before start, so messages can
    // already be added by then.
    instance_ = Ref<Ngui_TransparentPopupPanel>(this);
}

// The scene's layout sets the fields after creating the panel, so the list is set up when it starts.
void Ngui_TransparentPopupPanel::start() {
    if (ScrollView* view = scrollView.get()) {
        SceneObject* keep = newMessageHighlight ? &newMessageHighlight->object() : nullptr;
        for (SceneObject* child : view->object().children()) {
            // Clears the children that the layout put into the list, but keeps the highlight and
            // messages that were added before the start.
            bool message = std::any_of(allMessages.begin(), allMessages.end(),
                                       [&](const Ref<Ngui_PopupMessage>& m) { return m && &m->object() == child; });
            if (child != keep && !message) child->destroy();
        }
    }
    // onDisable goes by this value and not by the scene type at that later time.
    inAdministration_ = SceneInfo::GetSceneType() == SceneType::Administration;
    if (!inAdministration_) return;
    // Stored messages come back without a click delegate, as a function cannot be stored; their
    // predefined action still works.
    for (const StoredPopupMessage& m : ParseStored(Persistence::GetActiveAdministrationChatMessages())) {
        Ngui_PopupMessage* msg =
            AddNewMessage(m.author, m.text, m.predefinedAction, nullptr, m.specialMessageIdentifier);
        // Null means that the view or the template cannot deliver a message, so the remaining ones
        // are not tried.
        if (!msg) break;
        // A message stored with 1 comes back as 2, and onDisable leaves out everything above 1, so
        // it is carried over once and no more.
        msg->numTimesDisplayed = m.numTimesDisplayed + 1;
        // Jumps without a spring, so the list opens at its last message.
        if (ScrollView* view = scrollView.get()) view->setOffset({0, -BottomOf(*msg)});
    }
}

// Its messages are destroyed before the panel itself; while the scene's objects are being disabled, all still stand.
void Ngui_TransparentPopupPanel::onDisable() {
    // Merely hiding the panel stores nothing. The flag is cleared next, so the list is written
    // once even if this is called again.
    if (!object().destroyPending() || !inAdministration_) return;
    inAdministration_ = false;
    std::vector<StoredPopupMessage> keep;
    for (const Ref<Ngui_PopupMessage>& ref : allMessages) {
        const Ngui_PopupMessage* m = ref.get();
        if (!m || m->numTimesDisplayed > 1) continue;
        // An unlocked-mission message that has been up long enough counts as seen and is not
        // carried over.
        if (isUnlockedMissionId(m->specialMessageIdentifier) && m->durationDisplayed() >= kUnlockedMissionSeenSeconds)
            continue;
        keep.push_back({m->author, m->text, m->predefinedAction, m->numTimesDisplayed, m->specialMessageIdentifier});
    }
    // Written even when nothing is kept, so that the former list is replaced and does not come
    // back.
    Persistence::SetActiveAdministrationChatMessages(FormatStored(keep));
}

// Sets the alpha of background and text by how far the message sticks out over the view's top
// edge. With a height of 40 and 10 units out, it is 1 - 10 / 20 = 0.5; from 20 units on it is 0,
// and fully inside it is clamped to 1.
void Ngui_TransparentPopupPanel::FadeMessagesLeavingAtTheTop() {
    ScrollView* view = scrollView.get();
    if (!view) return;
    const Rect shown = view->viewBounds();
    const float top = shown.y + shown.h;
    for (const auto& m : allMessages) {
        Widget* bg = m ? m->bg.get() : nullptr;
        if (!bg) continue;
        const Rect r = bg->rectIn(view->object());
        // A background without height would make the division below meaningless.
        if (r.h <= 0) continue;
        const float out = r.y + r.h - top;
        const float alpha = std::clamp(1 - out / (kFadedShare * r.h), 0.f, 1.f);
        bg->setAlpha(alpha);
        if (Label* l = m->textLabel.get()) l->setAlpha(alpha);
    }
}

void Ngui_TransparentPopupPanel::frame() {
    FadeMessagesLeavingAtTheTop();
    Widget* h = newMessageHighlight.get();
    if (!h || !h->object().activeSelf() || h->alpha() <= 0) return;
    // The highlight loses 1 of alpha per second and is switched off once it falls below the limit,
    // after which the test above skips it.
    h->setAlpha(h->alpha() - static_cast<float>(Engine::deltaTime()));
    if (h->alpha() < kHighlightHideAlpha) h->object().setActive(false);
}

// The lower edge in the scroll view's coordinates, where y grows upwards. A message without a
// background gives its own position instead.
float Ngui_TransparentPopupPanel::BottomOf(const Ngui_PopupMessage& msg) const {
    const Widget* bg = msg.bg.get();
    if (!bg || !scrollView) return msg.object().localPosition().y;
    return bg->rectIn(scrollView->object()).y;
}

void Ngui_TransparentPopupPanel::Place(Ngui_PopupMessage& msg, float y) {
    msg.object().setLocalPosition({0, y, 0});
    // The anchors are updated at once, because BottomOf is often asked for this message in the
    // same frame.
    if (Widget* bg = msg.bg.get()) bg->updateAnchors();
}

Ngui_PopupMessage* Ngui_TransparentPopupPanel::AddNewMessage(const std::string& author, const std::string& text,
                                                             int predefinedAction, MessageClickedDelegate clickDelegate,
                                                             const std::string& identifier) {
    ScrollView* view = scrollView.get();
    if (!view || !chatMessagePrefab) return nullptr;
    float y = 0;
    // With the last message's bottom at -30 and a spacing of 5, the new one goes to -35. The first
    // one goes to 0.
    if (!allMessages.empty() && allMessages.back()) y = BottomOf(*allMessages.back()) - messagesSpacing;
    SceneObject& o = chatMessagePrefab(&view->object());
    // The template cannot know this view, so its drag handler is pointed at it here.
    if (auto* drag = o.getComponentInChildren<DragScrollView>(true)) drag->setScrollView(view);
    // The identity rotation, with w first; together with the scale of 1 it drops whatever the
    // template brought along.
    o.setLocalRotation(glm::quat(1, 0, 0, 0));
    o.setLocalScale(glm::vec3(1));
    auto* msg = o.getComponentInChildren<Ngui_PopupMessage>(true);
    if (!msg) {
        Log::error("the popup message template has no message");
        o.destroy();
        return nullptr;
    }
    // The content comes first because it sets the background's height, which the next message's
    // place depends on.
    msg->SetContent(author, text, predefinedAction, std::move(clickDelegate), identifier);
    Place(*msg, y);
    allMessages.emplace_back(msg);
    return msg;
}

void Ngui_TransparentPopupPanel::ShowNewMessage(const std::string& author, const std::string& text,
                                                int predefinedAction, MessageClickedDelegate clickDelegate,
                                                const std::string& specialMessageIdentifier) {
    if (Ngui_TransparentPopupPanel* p = instance())
        p->ShowNewMessageImpl(author, text, predefinedAction, std::move(clickDelegate), specialMessageIdentifier);
}

void Ngui_TransparentPopupPanel::ShowNewMessageImpl(const std::string& author, const std::string& text,
                                                    int predefinedAction, MessageClickedDelegate clickDelegate,
                                                    const std::string& identifier) {
    // A message with an identifier is listed once at a time; those without one may repeat.
    if (!identifier.empty() && Contains(identifier)) return;
    Ngui_PopupMessage* msg = AddNewMessage(author, text, predefinedAction, std::move(clickDelegate), identifier);
    if (!msg) return;
    if (Widget* h = newMessageHighlight.get(); h && msg->bg) {
        Rect r = msg->bg->rectIn(scrollView->object());
        h->setAlpha(1);
        h->setPivot({0.5f, 0.5f});
        h->setSize({r.w, r.h});
        // The pivot is the centre, so half the size is added to the rectangle's corner: x -100 and
        // width 200 give 0.
        h->object().setLocalPosition({r.x + r.w / 2, r.y + r.h / 2, 0});
        h->object().setActive(true);
    }
    // Offset and position have opposite signs: a bottom at -90 is reached with an offset of 90.
    // The view exists here, since AddNewMessage returns null without one.
    scrollView->springTo({0, -BottomOf(*msg)});
    if (!newMessageSound.empty() && Audio::isOpen()) Audio::play(newMessageSound);
}

void Ngui_TransparentPopupPanel::ShowNewDelayedMessage(const std::string& author, const std::string& text, float delay,
                                                       int predefinedAction, MessageClickedDelegate clickDelegate,
                                                       const std::string& specialMessageIdentifier) {
    if (Ngui_TransparentPopupPanel* p = instance())
        p->startRoutine(
            p->Delayed(author, text, delay, predefinedAction, std::move(clickDelegate), specialMessageIdentifier));
}

// The strings are taken by value, because the routine runs on after the caller's references have
// ended.
Routine Ngui_TransparentPopupPanel::Delayed(std::string author, std::string text, float delay, int predefinedAction,
                                            MessageClickedDelegate clickDelegate, std::string identifier) {
    co_await Wait::seconds(delay);
    // Tested after the wait, so that a message with the same identifier which came in the meantime
    // is not doubled.
    if (identifier.empty() || !Contains(identifier))
        ShowNewMessageImpl(author, text, predefinedAction, std::move(clickDelegate), identifier);
}

bool Ngui_TransparentPopupPanel::Contains(const std::string& identifier) const {
    return std::any_of(allMessages.begin(), allMessages.end(),
                       [&](const Ref<Ngui_PopupMessage>& m) { return m && m->specialMessageIdentifier == identifier; });
}

bool Ngui_TransparentPopupPanel::AlreadyContainsMessageWithSpecialIdentifier(const std::string& identifier) {
    Ngui_TransparentPopupPanel* p = instance();
    return p && p->Contains(identifier);
}

void Ngui_TransparentPopupPanel::RemoveMessage(Ngui_PopupMessage* msg) {
    if (Ngui_TransparentPopupPanel* p = instance()) p->RemoveMessageImpl(msg);
}

// Takes the message out of the list, destroys its object and moves the later ones up. A message
// that is not listed is still destroyed, but nothing moves for it.
void Ngui_TransparentPopupPanel::RemoveMessageImpl(Ngui_PopupMessage* msg) {
    auto it = std::find_if(allMessages.begin(), allMessages.end(),
                           [&](const Ref<Ngui_PopupMessage>& m) { return m.get() == msg; });
    bool listed = it != allMessages.end();
    // Taken before the erase, which invalidates the iterator; afterwards it points at the message
    // that followed.
    size_t index = static_cast<size_t>(it - allMessages.begin());
    if (listed) allMessages.erase(it);
    if (msg) msg->object().destroy();
    ScrollView* view = scrollView.get();
    if (!view) return;
    if (listed)
        for (size_t i = index; i < allMessages.size(); ++i) {
            if (!allMessages[i]) continue;
            // Goes from top to bottom, because each place depends on the one just set above it. If
            // the first of three goes, the second moves to 0; with its bottom then at -30 and a
            // spacing of 5, the third moves to -35.
            float y = i == 0 || !allMessages[i - 1] ? 0 : BottomOf(*allMessages[i - 1]) - messagesSpacing;
            Place(*allMessages[i], y);
        }
    // The newest message stays at the list's foot, where a new one is placed, unless the player has scrolled back to
    // older ones; a short list does not climb to the panel's top over what lies beside it.
    float target = 0;
    // With the last bottom now at -50, an offset of 90 springs back to 50, while a player who has
    // scrolled back to 20 stays there.
    if (!allMessages.empty() && allMessages.back()) target = std::min(view->offset().y, -BottomOf(*allMessages.back()));
    view->springTo({0, target});
}

void Ngui_TransparentPopupPanel::RemoveMessage(const std::string& messageContent, const std::string& messageAuthor) {
    Ngui_TransparentPopupPanel* p = instance();
    if (!p) return;
    // Searches from the newest back and removes one match only. An empty author matches any
    // author.
    for (size_t i = p->allMessages.size(); i-- > 0;) {
        Ngui_PopupMessage* m = p->allMessages[i].get();
        if (m && m->text == messageContent && (messageAuthor.empty() || m->author == messageAuthor)) {
            p->RemoveMessageImpl(m);
            return;
        }
    }
}

void Ngui_TransparentPopupPanel::RemoveAllMessages() {
    Ngui_TransparentPopupPanel* p = instance();
    if (!p) return;
    // Destroys directly instead of through RemoveMessageImpl, which would place the remaining
    // messages anew each time.
    for (size_t i = p->allMessages.size(); i-- > 0;)
        if (Ngui_PopupMessage* m = p->allMessages[i].get()) m->object().destroy();
    p->allMessages.clear();
}

void Ngui_TransparentPopupPanel::RemoveUnlockedMissionMessagesForClosedMissions() {
    Ngui_TransparentPopupPanel* p = instance();
    if (!p) return;
    std::vector<MissionManager::MissionPtr> available = MissionManager::GetCurrentlyAvailableMissions();
    auto isAvailable = [&](int id) {
        return std::ranges::any_of(available,
                                   [id](const MissionManager::MissionPtr& m) { return m && m->missionId == id; });
    };
    // Runs backwards because RemoveMessage erases the entry: the indices still to come are not
    // shifted by it.
    for (size_t i = p->allMessages.size(); i-- > 0;) {
        Ngui_PopupMessage* m = p->allMessages[i].get();
        if (!m || !isUnlockedMissionId(m->specialMessageIdentifier)) continue;
        // The number after the prefix is the mission id, 17 in "mu17". A message whose id cannot
        // be read is removed like one of a closed mission.
        std::optional<int> id =
            Delimited::parseInt(std::string_view(m->specialMessageIdentifier)
                                    .substr(std::string_view(Ngui_PopupMessage::kUnlockedMissionPrefix).size()));
        if (!id || !isAvailable(*id)) RemoveMessage(m);
    }
}

void Ngui_TransparentPopupPanel::AlterVisibility(bool visible) {
    Ngui_TransparentPopupPanel* p = instance();
    if (!p || !p->scrollView) return;
    // The first tutorial scene never hides the list through this call.
    if (!visible && SceneInfo::GetSceneType() == SceneType::Tutorial_A) return;
    // Asking for visible is not enough: an open chat or any visible window still hides the list.
    p->scrollView->object().setActive(visible && !Ngui_Administration_ChatPanel::isOpened &&
                                      !NguiWindowManager::SomeWindowVisible());
}

std::vector<StoredPopupMessage> Ngui_TransparentPopupPanel::ParseStored(const std::string& stored) {
    std::vector<StoredPopupMessage> out;
    for (const std::string& record : Delimited::split(stored, kRecordSeparator)) {
        // Splitting an empty string can leave an empty record, which is no message and needs no
        // warning.
        if (record.empty()) continue;
        DelimitedText fields(record, kFieldSeparator, "stored popup message");
        // The field's presence is tested before it is read, so a short record ends in the warning
        // below.
        std::optional<int> action = fields.has(2) ? Delimited::parseInt(fields.view(2)) : std::nullopt;
        std::optional<int> shown = fields.has(3) ? Delimited::parseInt(fields.view(3)) : std::nullopt;
        // Only the unreadable record is dropped; those after it are still read.
        if (fields.size() < kRequiredFields || !action || !shown) {
            Log::warning("a stored popup message could not be read and is left out");
            continue;
        }
        out.push_back({fields[0], fields[1], *action, *shown, fields.textOr(4, "")});
    }
    return out;
}

// The counterpart of ParseStored: records are joined without a separator at the end, and an empty
// list gives an empty string.
std::string Ngui_TransparentPopupPanel::FormatStored(const std::vector<StoredPopupMessage>& messages) {
    std::string out;
    for (size_t i = 0; i < messages.size(); ++i) {
        const StoredPopupMessage& m = messages[i];
        if (i > 0) out += kRecordSeparator;
        // The identifier's field is written even when it is empty, so each record has five fields.
        out += withoutSeparators(m.author) + kFieldSeparator + withoutSeparators(m.text) + kFieldSeparator +
               std::to_string(m.predefinedAction) + kFieldSeparator + std::to_string(m.numTimesDisplayed) +
               kFieldSeparator + withoutSeparators(m.specialMessageIdentifier);
    }
    return out;
}

} // namespace zq
