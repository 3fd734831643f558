/*
 * Turns the stored fight records and news text into rows of one scroll view that the tabs share. A
 * load keeps the raw strings and compares the newest ids with the persisted last shown ones to
 * raise the two badge flags; the rows are made later, when a refresh reaches the active tab.
 * activeTab is the tab asked for and actShownContent the one whose rows are in the view, and a
 * list is built only when they differ. Building clears the old rows, makes the new ones and, if
 * the list's flag was up, stores the newest id and lowers it.
 */
#include "administration/Ngui_Administration_ConsoleWindow.h"

#include <algorithm>
#include <optional>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Admin_Console_ListItems.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "shell/start/ServerDateTime.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
namespace F = ConsoleFightRecord;
using Tab = Ngui_Administration_ConsoleWindow::ConsoleTab;
// A record this short is a leftover between two ";", not a fight.
constexpr size_t kShortestRecord = 1;
// A defence counts as seen only from a record of this length on.
constexpr size_t kShortestDefence = 4;

// Text that does not parse becomes -1, the value the searches for the newest id start from, so a
// malformed id cannot raise the maximum.
int number(const std::string& text) {
    return Delimited::parseInt(text).value_or(-1);
}
} // namespace

// Looked up through the controls on each call; null when there are no controls, or when their
// console reference is empty or of another type.
Ngui_Administration_ConsoleWindow* Ngui_Administration_ConsoleWindow::instance() {
    auto* c = NetAdministrationControls::instance;
    return c ? dynamic_cast<Ngui_Administration_ConsoleWindow*>(c->consoleWindow_inspector.get()) : nullptr;
}

// Only the button wiring is guarded by inited. The news is read and compared on each call.
void Ngui_Administration_ConsoleWindow::Init() {
    if (!inited) {
        inited = true;
        // The scene may name the sprites; otherwise they are found on the buttons.
        const bool findSprites = tabButtonSprites.empty();
        Ref<Ngui_Administration_ConsoleWindow> self(this);
        // The order must match the ConsoleTab values, because Refresh compares a sprite's index
        // with the number of the active tab.
        const std::pair<Ref<Ngui_Universal_DelegateButton>*, Tab> tabs[] = {
            {&securityLogTabButton, Tab::SecurityLogTab},
            {&hacksTabButton, Tab::HacksTab},
            {&newsTabButton, Tab::NewsTab},
            {&friendsTabButton, Tab::FriendsTab}};
        for (const auto& [button, tab] : tabs) {
            Ngui_Universal_DelegateButton* b = button->get();
            // A missing button still adds a null entry, so the sprites after it keep their
            // indexes.
            if (findSprites) tabButtonSprites.emplace_back(b ? b->object().getComponentInChildren<Sprite>() : nullptr);
            if (b)
                b->SetOnClickDelegate([self, t = tab] {
                    if (self) self->SetCurrentTab(t);
                });
        }
    }
    newsString = Persistence::GetNews().value_or("");
    int newest = -1;
    for (const auto& record : Delimited::split(newsString, ';'))
        if (record.size() > kShortestRecord) newest = std::max(newest, number(Delimited::split(record, ',')[0]));
    // Any difference counts, not only a larger id. Records 7 and 9 give 9, so a stored 7 raises
    // the flag. It is lowered only when the news list is built.
    if (newest != Persistence::GetLastShownNewsId()) somethingNewInNews = true;
    UpdateBadge();
}

void Ngui_Administration_ConsoleWindow::AdministrationLoaded(const std::string& fightsInfos,
                                                             const std::string& serverTime) {
    // Runs first so that the news flag is settled before a refresh uses it to choose the opening
    // tab.
    Init();
    fightsInfosString = fightsInfos;
    // The records changed: every list is built again when next shown.
    actShownContent = Tab::None;
    if (NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Console) Refresh(true);
    int newestDefence = -1;
    for (const auto& record : Delimited::split(Delimited::split(fightsInfosString, '@')[0], ';')) {
        if (record.size() <= kShortestDefence) continue;
        const auto f = Delimited::split(record, ',');
        // Only fights aimed at the player count here; the player's own hacks raise no flag.
        if (number(F::At(f, F::Target)) == PlayerInfo::playerId())
            newestDefence = std::max(newestDefence, number(F::At(f, F::FightId)));
    }
    ReadServerTime(serverTime);
    if (newestDefence != Persistence::GetLastShownDefenseLogId()) somethingNewInSecurityLog = true;
    UpdateBadge();
}

// The text before the first ";" is parsed as a time, and the local time minus it becomes the
// shared offset: local 12:05 against server 10:00 stores 125 minutes in milliseconds. Text that
// does not parse leaves the former offset in place.
void Ngui_Administration_ConsoleWindow::ReadServerTime(const std::string& serverTime) {
    const auto at = ServerDateTime::Parse(Delimited::split(serverTime, ';')[0]);
    if (at) ML::serverToLocalDiffTime = std::chrono::milliseconds(ServerDateTime::LocalNow() - *at);
}

// To be called after either flag changes, since the indicator is not derived from the flags on its
// own.
void Ngui_Administration_ConsoleWindow::UpdateBadge() {
    if (auto* badge = consoleNewsIndicator.get()) badge->setActive(SomethingNewInConsole());
    NetAdministrationControls::UpdateUIElementsVisibility();
}

// While the window is inactive the choice is only stored; onEnable refreshes once it becomes
// active.
void Ngui_Administration_ConsoleWindow::SetCurrentTab(ConsoleTab tab) {
    activeTab = tab;
    if (object().activeInHierarchy()) Refresh(true);
}

void Ngui_Administration_ConsoleWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    for (const Ref<SceneObject>* o : {&linkFacebookGO, &loadingFriendsIndicator})
        if (auto* p = o->get()) p->setActive(false);
    // With no tab chosen, unseen news wins over the security log, even when both have something
    // new.
    if (activeTab == Tab::None) activeTab = somethingNewInNews ? Tab::NewsTab : Tab::SecurityLogTab;
    for (size_t i = 0; i < tabButtonSprites.size(); ++i)
        if (Sprite* s = tabButtonSprites[i].get())
            s->setSprite(static_cast<size_t>(activeTab) == i ? activeBackground : inactiveBackground);
    if (auto* note = friendsNote.get()) note->setActive(activeTab == Tab::FriendsTab);
    switch (activeTab) {
    case Tab::SecurityLogTab:
        Show_SecurityLog();
        break;
    case Tab::HacksTab:
        Show_Hacks();
        break;
    case Tab::NewsTab:
        Show_News();
        break;
    default:
        // The friends tab lists nothing of its own: its note stands over the rows built before.
        if (auto* view = scrollView.get()) view->object().setActive(false);
        // Returns before the view is switched on again. actShownContent is left alone, so going
        // back to the former tab finds its rows still built.
        return;
    }
    if (auto* view = scrollView.get()) view->object().setActive(true);
}

void Ngui_Administration_ConsoleWindow::Hide() {
    NguiWindow::Hide();
    // With something unseen, both tab states are dropped, so the next refresh chooses the tab anew
    // and builds its list again. Otherwise the window reopens on the same tab with its rows kept.
    if (SomethingNewInConsole()) activeTab = actShownContent = Tab::None;
}

// The field passed in decides which side of the fight is compared with the player's id, so one set
// of records serves both lists. The stored order is kept.
std::vector<std::vector<std::string>> Ngui_Administration_ConsoleWindow::OwnRecords(size_t sideField) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& record : Delimited::split(Delimited::split(fightsInfosString, '@')[0], ';')) {
        if (record.size() <= kShortestRecord) continue;
        auto f = Delimited::split(record, ',');
        if (number(F::At(f, sideField)) == PlayerInfo::playerId()) out.push_back(std::move(f));
    }
    return out;
}

// Builds both fight lists, which differ only in the side compared, the templates, the item
// component and the handling of the badge.
void Ngui_Administration_ConsoleWindow::ShowFights(ConsoleTab tab) {
    if (actShownContent == tab) return;
    ClearContents();
    const bool securityLog = tab == Tab::SecurityLogTab;
    if (securityLog) {
        const auto sections = Delimited::split(fightsInfosString, '@');
        // A second "@" section carries a newer server time, taken over before any row is filled
        // in.
        if (sections.size() > 1 && !sections[1].empty()) ReadServerTime(sections[1]);
    }
    ScrollView* view = scrollView.get();
    const Engine::Template& row = securityLog ? securityLogItemTemplate : hacksItemTemplate;
    const Engine::Template& empty = securityLog ? securityLogEmptyListTemplate : hacksEmptyListTemplate;
    int made = 0, newest = -1;
    for (const auto& f : OwnRecords(securityLog ? F::Target : F::Attacker)) {
        if (!view || !row) break;
        SceneObject& o = row(&view->object());
        // With the default offset 0 and spacing -70, the third row has made at 2 and lands at y
        // -140.
        o.setLocalPosition(glm::vec3(hackItems_offset + static_cast<float>(made) * hackItems_spacing, 0));
        if (securityLog) {
            if (auto* item = o.getComponent<Ngui_Admin_Console_SecurityLogListItem>()) item->SetDetails(f);
        } else if (auto* item = o.getComponent<Ngui_Admin_Console_HacksListItem>()) {
            item->SetDetails(f);
        }
        std::vector<DragScrollView*> drags;
        o.getComponentsInChildren(drags, true);
        // Only drag handlers without a view get this one; a view already set is kept.
        for (DragScrollView* drag : drags)
            if (!drag->scrollView()) drag->setScrollView(view);
        newest = std::max(newest, number(F::At(f, F::FightId)));
        ++made;
    }
    if (made == 0 && view && empty) empty(&view->object()).setLocalPosition(glm::vec3(hackItems_offset, 0));
    // Showing the log is what marks the defences as seen; the hacks list leaves the flag and the
    // stored id alone.
    if (securityLog && somethingNewInSecurityLog) {
        somethingNewInSecurityLog = false;
        Persistence::SetLastShownDefenseLogId(newest);
        UpdateBadge();
    }
    if (view) view->resetPosition();
    // From here on the same tab returns early, until a load or Hide resets this.
    actShownContent = tab;
}

void Ngui_Administration_ConsoleWindow::Show_SecurityLog() {
    ShowFights(Tab::SecurityLogTab);
}

void Ngui_Administration_ConsoleWindow::Show_Hacks() {
    ShowFights(Tab::HacksTab);
}

void Ngui_Administration_ConsoleWindow::Show_News() {
    if (actShownContent == Tab::NewsTab) return;
    ClearContents();
    ScrollView* view = scrollView.get();
    const auto records = Delimited::split(newsString, ';');
    // Rows of any height stack without gaps: each top edge on the bottom edge of the row before.
    std::optional<float> nextTop;
    int newest = -1;
    // Walks from the last record to the first, so the last stored item stands at the top.
    for (auto it = records.rbegin(); it != records.rend() && view && newsItemTemplate; ++it) {
        if (it->size() <= kShortestRecord) continue;
        const auto f = Delimited::split(*it, ',');
        SceneObject& o = newsItemTemplate(&view->object());
        o.setLocalPosition(glm::vec3(newsItems_offset, 0));
        auto* item = o.getComponent<Ngui_Admin_Console_NewsListItem>();
        if (item) item->SetDetails(f);
        Widget* top = item ? item->topAnchoringObj.get() : nullptr;
        Widget* bottom = item ? item->botAnchoringObj.get() : nullptr;
        // The rectangle is measured in the row's own space, so subtracting its top edge puts that
        // edge on nextTop. With nextTop 100 and a top edge at 20 the row moves to y 80; a bottom
        // edge at -50 then makes nextTop 30. The first row has no nextTop and keeps the offset.
        if (top && nextTop) o.setLocalPosition({newsItems_offset.x, *nextTop - top->rectIn(o).max().y, 0});
        if (bottom) nextTop = o.localPosition().y + bottom->rectIn(o).y;
        newest = std::max(newest, number(F::At(f, 0)));
    }
    if (somethingNewInNews) {
        somethingNewInNews = false;
        Persistence::SetLastShownNewsId(newest);
        UpdateBadge();
    }
    if (view) view->resetPosition();
    actShownContent = Tab::NewsTab;
}

// Destroys every direct child of the view's object, so nothing lasting may be placed there.
// actShownContent is not touched; the callers set it after filling the view.
void Ngui_Administration_ConsoleWindow::ClearContents() {
    if (auto* view = scrollView.get())
        for (SceneObject* child : view->object().children())
            child->destroy();
}

} // namespace zq
