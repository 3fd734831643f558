#pragma once
// The popup messages: a list of small chat-like messages in a scroll view, newest at the bottom. They carry
// tutorial texts and notices, stay until clicked or removed, are shown once when they carry an identifier, hide
// while a window is open, and in the administration scene survive leaving the scene once.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/ui/Ngui_PopupMessage.h"

namespace zq {

class ScrollView;
class Widget;

// One message as the administration scene stores it between visits.
struct StoredPopupMessage {
    std::string author, text;
    int predefinedAction = 0;
    int numTimesDisplayed = 0;
    std::string specialMessageIdentifier;
    bool operator==(const StoredPopupMessage&) const = default;
};

class Ngui_TransparentPopupPanel : public Component {
public:
    using MessageClickedDelegate = Ngui_PopupMessage::MessageClickedDelegate;

    Ref<ScrollView> scrollView;
    // Makes one message object (with its Ngui_PopupMessage) under the given parent.
    Engine::Template chatMessagePrefab;
    Ref<Widget> newMessageHighlight;
    float messagesSpacing = 10; // units between two messages
    std::string newMessageSound;
    std::vector<Ref<Ngui_PopupMessage>> allMessages; // oldest first

    // A message restored from storage, seen this long (game seconds) or longer, is not stored again when it
    // tells of an unlocked mission.
    static constexpr double kUnlockedMissionSeenSeconds = 5;
    static constexpr float kHighlightHideAlpha = 0.05f;

    static Ngui_TransparentPopupPanel* instance();

    static void ShowNewMessage(const std::string& author, const std::string& text, int predefinedAction,
                               MessageClickedDelegate clickDelegate, const std::string& specialMessageIdentifier);
    // Shows it after `delay` game seconds, unless a message with its identifier appeared meanwhile.
    static void ShowNewDelayedMessage(const std::string& author, const std::string& text, float delay,
                                      int predefinedAction, MessageClickedDelegate clickDelegate,
                                      const std::string& specialMessageIdentifier);
    // The newest message with this text and author (any author when empty).
    static void RemoveMessage(const std::string& messageContent, const std::string& messageAuthor);
    static void RemoveMessage(Ngui_PopupMessage* msg);
    static void RemoveAllMessages();
    // Removes the unlocked-mission messages ("mu" and a mission id) of missions no longer available.
    static void RemoveUnlockedMissionMessagesForClosedMissions();
    static bool AlreadyContainsMessageWithSpecialIdentifier(const std::string& identifier);
    static void AlterVisibility(bool visible);

    // The stored list: records after the first are preceded by U+0002, fields separated by U+0001 (author,
    // text, action, times shown, and an optional identifier). Records that cannot be read are skipped.
    static std::vector<StoredPopupMessage> ParseStored(const std::string& stored);
    static std::string FormatStored(const std::vector<StoredPopupMessage>& messages);

protected:
    void onCreate() override;
    void start() override;
    void frame() override;
    void onDisable() override;

private:
    // A message scrolled partly out over the top of the list fades as it goes, instead of showing a cut half.
    void FadeMessagesLeavingAtTheTop();
    void ShowNewMessageImpl(const std::string& author, const std::string& text, int predefinedAction,
                            MessageClickedDelegate clickDelegate, const std::string& specialMessageIdentifier);
    Ngui_PopupMessage* AddNewMessage(const std::string& author, const std::string& text, int predefinedAction,
                                     MessageClickedDelegate clickDelegate, const std::string& identifier);
    Routine Delayed(std::string author, std::string text, float delay, int predefinedAction,
                    MessageClickedDelegate clickDelegate, std::string identifier);
    float BottomOf(const Ngui_PopupMessage& msg) const;
    void Place(Ngui_PopupMessage& msg, float y);
    void RemoveMessageImpl(Ngui_PopupMessage* msg);
    bool Contains(const std::string& identifier) const;

    bool inAdministration_ = false;
    static inline Ref<Ngui_TransparentPopupPanel> instance_;
};

} // namespace zq
