/*
 * Fills one chat row from a post's details, lays it out and handles clicks on its name and report
 * button. Set writes the texts and the font size first and then calls Init, because Init measures
 * the labels to place them from the top down and derives the row's height from the result. Init
 * also connects the buttons and starts the fade from invisible to opaque. The details stay shared
 * with the row, and the click handlers read the poster from them later.
 */
#include "services/chat/Ngui_Admin_ChatPost.h"

#include "services/CountryNames.h"

#include <cmath>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "core/text/ML.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/LabelCrispiness.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage;
// Units of space above, between and below the header line and the text.
constexpr float rowPadding = 6;
constexpr float headerGap = 4;

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, since that would be found at every position
// without end.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
}
} // namespace

std::string Ngui_Admin_ChatPost::ShownText(const std::string& text) {
    // Escaping comes first, so that the icon codes put in below are not passed through it.
    std::string s = Text::escapeMarkup(text);
    // The chat's currency tags expand to these combining letters, which the chat draws as the currency icons.
    replaceAll(s, "\u036E", "{BC}");
    replaceAll(s, "\u036B", "{$}");
    replaceAll(s, "\u0368", "{C}");
    return s;
}

void Ngui_Admin_ChatPost::onCreate() {
    // A widget that is already assigned is kept; otherwise the one on the row's own object is
    // used.
    if (!thisWidget) thisWidget = object().getComponent<Widget>();
}

// The details must not be null. An empty poster name marks the game's board, a name label gives a
// header line, and without that label the name goes in front of the text.
void Ngui_Admin_ChatPost::Set(std::shared_ptr<Ngui_Administration_ChatPanel::ChatPostDetails> details,
                              float fontSizeMultiplier) {
    postDetails = std::move(details);
    const auto& d = *postDetails;
    Label* text = postText.get();
    // The original size is remembered once, so that repeated calls don't multiply each other: 20
    // at 1.2 gives 24 each time, not 29 on the second call.
    if (text && templateFontSize_ <= 0) templateFontSize_ = text->fontSize();
    if (d.posterName.empty()) {
        // The board: markup made by the game itself.
        if (text) text->setText(d.postText);
    } else if (Label* name = posterName.get()) {
        // The brackets around the level are escaped together with the name, because brackets also
        // enclose markup tags.
        name->setText(Text::escapeMarkup("[" + std::to_string(PlayerLevelSystem::GetLevelFromExp(d.posterExp)) + "] " +
                                         d.posterName));
        if (text) text->setText(ShownText(d.postText));
        if (Sprite* rank = posterRank.get()) {
            auto r = RankUtils::GetRank(d.posterRankId);
            auto spriteName = r ? r->GetSpriteName() : std::nullopt;
            // Init reads this flag and moves the name to the left edge when there is no rank icon.
            rank->setShown(spriteName.has_value());
            if (spriteName) rank->setSprite(*spriteName);
        }
        if (Label* country = posterCountry.get()) country->setText(KnownCountryName(d.posterCountryId));
    } else if (text) {
        // The [c] pair is added outside the escaped name, so it still works as markup.
        text->setText("[c]" + Text::escapeMarkup(d.posterName) + ": [/c]" + ShownText(d.postText));
    }
    if (text && fontSizeMultiplier > 0) text->setFontSize(std::nearbyint(templateFontSize_ * fontSizeMultiplier));
    Init();
}

void Ngui_Admin_ChatPost::Init() {
    Widget* row = thisWidget.get();
    if (!row) return;
    row->setAlpha(0);
    // The row spans the list, inset on both sides; its object stands at the row's top centre.
    if (Widget* list = row->parentWidget()) row->setWidth(list->width() - 2 * sideInset);
    const float w = row->width();
    // Runs downwards from the row's top edge at 0. With a name 20 high and a text 50 high it goes
    // from -6 to -30 to -80, which makes the row 80 + 6 = 86 high.
    float top = -rowPadding;
    if (Label* name = posterName.get()) {
        float x = -w / 2 + textInset;
        if (Sprite* rank = posterRank.get(); rank && rank->shown()) {
            rank->object().setLocalPosition({x + rank->width() / 2, top - name->height() / 2, 0});
            x += rank->width() + headerGap;
        }
        name->setPivot({0, 1});
        name->object().setLocalPosition({x, top, 0});
        if (Label* country = posterCountry.get()) {
            country->setPivot({1, 1});
            float right = w / 2 - textInset;
            if (auto* report = reportButton.get())
                if (auto* rw = report->object().getComponent<Widget>()) right -= rw->width() + headerGap;
            country->object().setLocalPosition({right, top, 0});
        }
        top -= name->height() + headerGap;
    }
    if (Label* text = postText.get()) {
        // Must come before the scale is read below, as the correction changes it.
        MyCrispinessCorrection(*text);
        float right = w / 2;
        if (auto* report = reportButton.get())
            if (auto* rw = report->object().getComponent<Widget>()) right -= rw->width();
        const float left = -w / 2 + textInset;
        text->setPivot({0, 1});
        // A corrected label is drawn larger and scaled down: its own width is the shown width over its scale.
        const float scale = text->object().localScale().x;
        text->setSize({std::floor((right - left) / scale), text->height()});
        text->object().setLocalPosition({left, top, 0});
        // Read after the new width is set, since wrapping can change the height, and scaled to the
        // height actually shown.
        top -= text->height() * text->object().localScale().y;
    }
    // With the pivot at the top centre the row's height extends downwards, matching the positions
    // set above.
    row->setPivot({0.5f, 1});
    row->setHeight(-top + rowPadding);
    if (auto* report = reportButton.get()) {
        // The button is hidden only after the layout, so own posts keep its width free and wrap
        // like those of others.
        if (postDetails && postDetails->posterId == PlayerInfo::playerId()) {
            report->object().setActive(false);
        } else {
            Ref<Ngui_Admin_ChatPost> self(this);
            report->SetOnClickDelegate([self] {
                if (self) self->ReportButtonFunc();
            });
        }
    }
    if (auto* nameButton = posterNamePseudoButton.get()) {
        Ref<Ngui_Admin_ChatPost> self(this);
        nameButton->SetOnClickDelegate([self] {
            if (self) self->PosterNameClicked();
        });
    }
    startRoutine(FadeIn());
}

float Ngui_Admin_ChatPost::GetLocalBotPos(const SceneObject& scrollView) const {
    const Widget* row = thisWidget.get();
    if (!row) return object().localPosition().y;
    return row->rectIn(scrollView).y;
}

Routine Ngui_Admin_ChatPost::FadeIn() {
    while (thisWidget && thisWidget->alpha() < 1) {
        co_await Wait::seconds(fadeStepSeconds);
        // The row can be destroyed during the wait, so the widget is checked again before use.
        if (!thisWidget) co_return;
        // Clamping lets the value reach exactly 1, which ends the loop.
        thisWidget->setAlpha(std::clamp(thisWidget->alpha() + fadeStep, 0.f, 1.f));
    }
}

void Ngui_Admin_ChatPost::ReportButtonFunc() {
    // The flag belongs to the panel class, so a report from one row blocks the buttons of the
    // others too.
    if (Ngui_Administration_ChatPanel::reportSentRecently()) {
        Toast::Display(ML::Text("chatReporting_toast_reportSentRecently"), Toast::ToastType::Error);
        return;
    }
    if (!postDetails) return;
    // The report is of the post: it goes even when the panel trimmed this row while the question was open.
    Ref<Ngui_Admin_ChatPost> self(this);
    Ngui_GenericYesNoDialog::Display2(
        ML::Text("chatReportDialog_title"), ML::Text("chatReportDialog_text", postDetails->posterName),
        [self, post = postDetails] {
            // Only the button needs the row; the report itself uses the captured post.
            if (self)
                if (auto* report = self->reportButton.get()) {
                    report->SetOnClickDelegate(nullptr);
                    report->object().setActive(false);
                }
            Toast::Display(ML::Text("chatReporting_toast_successfullySent"), Toast::ToastType::Error);
            // Set on confirmation; the request below takes no callback, so nothing here waits for
            // its answer.
            Ngui_Administration_ChatPanel::setReportSentRecently(true);
            NetRequest::NetRequest_reportAnotherPlayer(PlayerInfo::playerId(), post->posterId, post->postText, nullptr);
        },
        [] { NguiWindowManager::HideDialog(); });
}

void Ngui_Admin_ChatPost::PosterNameClicked() {
    if (!postDetails || postDetails->posterId == PlayerInfo::playerId()) return;
    Ngui_Administration_ChatPanel::ClickedAnotherPoster(postDetails->posterName);
}

} // namespace zq
