/*
 * Keeps a player's board of posts as one string, edits it for its owner, and shows another
 * player's board to those who may read it. For the owner, AdministrationLoaded takes in the board,
 * and Submit, RemovePost and ClearAll change readmeContent, store it as last seen, send it whole
 * and bring the items into line. Each item carries its post's index in that string. The access
 * window asks for a board in Refresh, takes the reply in ProcessNetResult_GetReadme and decides in
 * ShowState what the player sees.
 */
#include "administration/Ngui_Administration_ReadmeWindow.h"

#include <algorithm>

#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "devtools/ReplayPlayerControls.h"
#include "platform/net/Encoding.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/TextValidators.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
using ReadmeBoard::kPostSeparator;
// Closes whatever formatting a post opened, back to white and opaque, and starts the next post on a new line.
constexpr const char* kPostBreak = "[/c][/i][/u][/s][/b][/sub][/sup][ffffff][ff]\n";
// A board this short holds no post worth a warning.
constexpr size_t kShortestIntruderBoard = 4;

std::string lower(const std::string& s) {
    return Unicode::toLower(s);
}
std::string joined(const std::vector<std::string>& posts) {
    std::string out;
    for (size_t i = 0; i < posts.size(); ++i)
        out += (i ? std::string(1, kPostSeparator) : "") + posts[i];
    return out;
}
} // namespace

std::string ReadmeBoard::FromReply(const std::string& reply) {
    std::string board = reply == "ok" ? std::string() : reply;
    if (!board.empty() && board.back() == ';') board.pop_back();
    return board;
}

// The break stands in for the separator, so three posts get two breaks and the last one has none
// after it.
std::string ReadmeBoard::DisplayForm(const std::string& board) {
    std::string out;
    for (char c : NetRequest::ReplaceSpecialDelims(board))
        if (c == kPostSeparator)
            out += kPostBreak;
        else
            out += c;
    return out;
}

std::string ReadmeBoard::CleanPostText(const std::string& typed) {
    std::string text = CustomAliasValidation::RemoveSurrogates(CustomReadmeValidation::ReplaceBadWords(typed));
    // The separator must not survive inside a post, or MySplit would later read one post as two;
    // here it becomes a space.
    std::replace(text.begin(), text.end(), kPostSeparator, ' ');
    return text;
}

// Empty pieces are kept, so two delimiters in a row give an empty piece between them. RemovePost
// relies on this, as the index of a piece is the post's id.
std::vector<std::string> Ngui_Administration_ReadmeWindow::MySplit(const std::string& s, char delim) {
    if (s.empty()) return {};
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(delim, start);
        out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

Ngui_Administration_ReadmeWindow* Ngui_Administration_ReadmeWindow::instance() {
    auto* c = NetAdministrationControls::instance;
    return c ? dynamic_cast<Ngui_Administration_ReadmeWindow*>(c->readmeWindow_inspector.get()) : nullptr;
}

void Ngui_Administration_ReadmeWindow::start() {
    Ref<Ngui_Administration_ReadmeWindow> self(this);
    if (auto* b = submitButton.get())
        b->SetOnClickDelegate([self] {
            if (self) self->Submit();
        });
    if (auto* b = clearAllButton.get())
        b->SetOnClickDelegate([self] {
            if (self) self->ClearAll();
        });
    // Enter in the field posts as Post does.
    if (auto* in = readmeInput.get()) {
        in->setPlaceholder(ML::Text("readMe_inputTooltipText"));
        in->submitted().connectForever([self](const std::string&) {
            // Hide does not undo this connection, so an Enter counts only while the window is
            // active in the scene.
            if (self && self->object().activeInHierarchy()) self->Submit();
        });
    }
}

void Ngui_Administration_ReadmeWindow::AdministrationLoaded(const std::string& boardSection) {
    readmeContent = ReadmeBoard::FromReply(boardSection);
    const std::optional<std::string> lastSeen = Persistence::GetLastReadmeContent();
    bool alert = false;
    // With no stored board the first one is only recorded, as there is nothing to compare it with.
    // Storing a changed board at once keeps the same board from raising the alert again on the
    // next load.
    if (!lastSeen || *lastSeen != readmeContent) {
        Persistence::SetLastReadmeContent(readmeContent);
        const std::string author = ML::Text("readmePostAuthor_admin");
        // The newest post stands first, so comparing the start of the board with the owner's
        // author text tells who wrote it last. A window already on screen holds the alert back.
        alert = lastSeen && readmeContent.size() >= kShortestIntruderBoard &&
                readmeContent.compare(0, author.size(), author) != 0 && !NguiWindowManager::SomeWindowVisible();
    }
    RebuildItems();
    if (NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Readme) {
        Refresh(true);
    } else if (alert) {
        if (auto* t = titleAdmin.get()) t->setActive(false);
        if (auto* t = titleIntruder.get()) t->setActive(true);
        intruderAlert = true;
        NguiWindowManager::ShowWindow(NguiWindowType::Administration_Readme, false);
    }
}

void Ngui_Administration_ReadmeWindow::RebuildItems() {
    if (auto* parent = itemsParent.get())
        for (SceneObject* child : parent->children())
            child->destroy();
    posts.clear();
    // A board of fewer than two bytes counts as having no posts; RemovePost applies the same
    // limit.
    if (readmeContent.size() < 2) return;
    CreateItems(0);
}

// Expects posts to hold just the items that stay, one for each index below first, since new ones
// are appended and their place in the list has to match the index in the board.
void Ngui_Administration_ReadmeWindow::CreateItems(size_t first) {
    SceneObject* parent = itemsParent.get();
    if (!parent || !itemTemplate) return;
    const std::vector<std::string> board = MySplit(readmeContent, kPostSeparator);
    float top = itemsOffset.y;
    for (size_t i = 0; i < first && i < posts.size(); ++i)
        if (auto* item = posts[i].get()) {
            const Widget* w = item->object().getComponent<Widget>();
            // The last item that stays sets the start: at y -40, 30 high and with a spacing of 5,
            // the next one stands at -75.
            top = item->object().localPosition().y - (w ? w->height() : 0) - itemsSpacing;
        }
    Ref<Ngui_Administration_ReadmeWindow> self(this);
    for (size_t i = first; i < board.size(); ++i) {
        SceneObject& o = itemTemplate(parent);
        auto* item = o.getComponent<Ngui_Admin_ReadmeItem>();
        if (!item) continue;
        item->postId = static_cast<int>(i);
        // Only the label gets the delimiters turned back; readmeContent keeps the form in which it
        // is sent and compared.
        if (auto* l = item->postContentLabel.get()) l->setText(NetRequest::ReplaceSpecialDelims(board[i]));
        if (auto* drag = dynamic_cast<DragScrollView*>(item->dragScrollView.get()))
            drag->setScrollView(scrollView.get());
        if (auto* remove = item->removePostButton.get())
            remove->SetOnClickDelegate([self, ref = Ref<Ngui_Admin_ReadmeItem>(item)] {
                if (self && ref) self->RemovePost(ref->postId);
            });
        // The item's widget grows with its post, and the next one stands under it.
        Widget* w = o.getComponent<Widget>();
        // Reads the label's height after its text is set and repeats the label's offset below it:
        // a label 60 high at y -10 needs 80. The maximum keeps the item at least as high as its
        // template made it.
        if (auto* l = item->postContentLabel.get(); w && l)
            w->setHeight(std::max(w->height(), l->height() + 2 * std::abs(l->object().localPosition().y)));
        o.setLocalPosition({itemsOffset.x, top, 0});
        top -= (w ? w->height() : 0) + itemsSpacing;
        posts.emplace_back(item);
    }
}

// Sends the complete board each time, not the single change, so readmeContent must be final before
// the call.
void Ngui_Administration_ReadmeWindow::SendBoard() {
    NetRequest::NetRequest_setReadme(PlayerInfo::playerId(), Encoding::urlEscape(readmeContent), nullptr);
}

void Ngui_Administration_ReadmeWindow::Submit() {
    TextInput* input = readmeInput.get();
    if (!input || input->value().empty()) return;
    const std::string text = ReadmeBoard::CleanPostText(input->value());
    input->setValue(text);
    std::vector<std::string> board{ML::Text("readmePostAuthor_admin") + " " + text};
    const std::vector<std::string> old = MySplit(readmeContent, kPostSeparator);
    // The new post counts towards the limit: with 20 old ones, the first 19 are kept and the
    // oldest drops out.
    for (size_t i = 0; i < old.size() && board.size() < maxNotesSaved; ++i)
        board.push_back(old[i]);
    readmeContent = joined(board);
    // Recorded as seen so that the owner's own change does not look like someone else's on the
    // next load.
    Persistence::SetLastReadmeContent(readmeContent);
    input->setValue("");
    SendBoard();
    RebuildItems();
    Refresh(true);
}

void Ngui_Administration_ReadmeWindow::ClearAll() {
    readmeContent.clear();
    Persistence::SetLastReadmeContent(readmeContent);
    RebuildItems();
    SendBoard();
    Refresh(true);
}

// An id outside the board is ignored. Posts behind the removed one move up by one, so their items
// are thrown away and made again with new ids and places, while those before it stay. Removing id
// 2 of five posts destroys items 4, 3 and 2, and CreateItems(2) makes new items 2 and 3.
void Ngui_Administration_ReadmeWindow::RemovePost(int postId) {
    std::vector<std::string> board = MySplit(readmeContent, kPostSeparator);
    if (postId < 0 || static_cast<size_t>(postId) >= board.size()) return;
    board.erase(board.begin() + postId);
    readmeContent = joined(board);
    Persistence::SetLastReadmeContent(readmeContent);
    SendBoard();
    while (posts.size() > static_cast<size_t>(postId)) {
        if (auto* item = posts.back().get()) item->object().destroy();
        posts.pop_back();
    }
    if (readmeContent.size() >= 2) CreateItems(static_cast<size_t>(postId));
    Refresh(true);
}

void Ngui_Administration_ReadmeWindow::Hide() {
    NguiWindow::Hide();
    if (!intruderAlert) return;
    if (auto* t = titleAdmin.get()) t->setActive(true);
    if (auto* t = titleIntruder.get()) t->setActive(false);
    intruderAlert = false;
}

void Ngui_Administration_ReadmeWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (auto* b = clearAllButton.get()) b->object().setActive(!posts.empty());
}

Ngui_Administration_ReadmeAccessWindow* Ngui_Administration_ReadmeAccessWindow::instance() {
    // The replay list shows a board without an administration.
    NguiWindow* w = NetAdministrationControls::instance
                        ? NetAdministrationControls::instance->readmeAccessWindow_inspector.get()
                        : ReplayPlayerControls::readmeAccessWindow();
    return dynamic_cast<Ngui_Administration_ReadmeAccessWindow*>(w);
}

void Ngui_Administration_ReadmeAccessWindow::setTargetPlayerAlias(const std::string& alias) {
    if (auto* w = instance(); w && w->title) w->title->setText(ML::Text("readMeFile") + " - " + alias);
}

// targetPlayerInLoading keeps the last player asked for, so calling this again for the same one
// shows the present state and sends no second request. Both ids start at -1, so no request goes
// out before a target is set.
void Ngui_Administration_ReadmeAccessWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (targetPlayerId == targetPlayerInLoading) {
        ShowState();
        return;
    }
    readmeReady = false;
    targetPlayerInLoading = targetPlayerId;
    readmeContent.clear();
    ShowState();
    const int target = targetPlayerId;
    NetRequest::NetRequest_getReadme(target,
                                     [self = Ref<Ngui_Administration_ReadmeAccessWindow>(this),
                                      target](const std::string& res, const NetRequestException* exc, const std::any&) {
                                         if (self) self->ProcessNetResult_GetReadme(res, exc, target);
                                     });
}

void Ngui_Administration_ReadmeAccessWindow::ProcessNetResult_GetReadme(const std::string& res,
                                                                        const NetRequestException* exc, int forPlayer) {
    // A board that arrives after the window turned to another player belongs to nobody shown here.
    if (exc || forPlayer != targetPlayerInLoading) return;
    readmeContent = NetRequest::ReplaceSpecialDelims(ReadmeBoard::FromReply(res));
    readmeReady = true;
    ShowState();
}

// Once a board is ready, a player with a post on it reads it, a replay scene shows it with a toast
// even without one, a hidden window stays blank, and otherwise a dialog denies access and leads
// back to the previous window.
void Ngui_Administration_ReadmeAccessWindow::ShowState() {
    Label* label = readmeContentLabel.get();
    if (!readmeReady) {
        if (label) label->setText(ML::Text("readMeBackdoor_connecting"));
        return;
    }
    const std::string alias = lower(PlayerInfo::login());
    bool access = alias.empty();
    // The compared length includes the colon, so alias "rex" matches "Rex: hi" but not "rexy: hi",
    // whose first four characters are "rexy".
    for (const std::string& post : Ngui_Administration_ReadmeWindow::MySplit(readmeContent, kPostSeparator))
        if (!access && lower(post).compare(0, alias.size() + 1, alias + ":") == 0) access = true;
    if (access) {
        if (label) label->setText(ReadmeBoard::DisplayForm(readmeContent));
    } else if (SceneInfo::GetSceneType() == SceneType::ReplayPlayer) {
        if (label) label->setText(ReadmeBoard::DisplayForm(readmeContent));
        Ngui_GenericToastMessage::Display("Deleted", Ngui_GenericToastMessage::ToastType::Info);
    } else if (!object().activeInHierarchy()) {
        // A board loaded while the window is hidden (a target left from an earlier scene) says nothing until it is
        // shown.
        if (label) label->setText("");
    } else {
        if (label) label->setText("");
        Ngui_GenericOKDialog::Display(
            ML::Text("dialog_readmeAccess_accessDenied_title"), ML::Text("dialog_readmeAccess_accessDenied_text"),
            [] { NguiWindowManager::ShowPreviousWindow(); }, true);
    }
    if (auto* v = scrollView.get()) v->resetPosition();
}

} // namespace zq
