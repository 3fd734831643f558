/*
 * Keeps the offer's remaining time, ties it to a store product and decides when the window
 * advertises itself. SetRemainingTime records the seconds and hands the offer to the indicator if
 * ReadyToBeShown finds the product. That check also fills iapItem, which Refresh and Purchase use,
 * so it has to come first. AdvertiseToPlayer saves the date that WantsToBeShown later reads.
 */
#include "administration/Ngui_Administration_SpecialOffer01Window.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>
#include <optional>

#include "administration/Ngui_Administration_RemainingSpecialOfferIndicator.h"
#include "core/state/Persistence.h"
#include "core/text/ML.h"
#include "platform/core/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Label.h"
#include "services/IAPManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
// The window brings itself up again only after this many whole days.
constexpr int64_t advertiseEveryDays = 6;

std::string formatLocal(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}
// Days since 1970-01-01 of a calendar date.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, which puts a leap day at its end: January and February
    // belong to the year before. For 1970-01-01 this gives era 4, yoe 369, doy 306 and doe 135080,
    // and the result is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
int64_t secondsOf(const LocalDateTime& t) {
    return daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 + t.hour * 3600 +
           t.minute * 60 + t.second;
}
std::optional<LocalDateTime> parseLocal(const std::string& s) {
    LocalDateTime t{};
    char tail = 0;
    // The extra %c catches trailing text: a bare date fills exactly six fields, while one more
    // character makes it seven.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &tail) != 6)
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return std::nullopt;
    return t;
}
} // namespace

float Ngui_Administration_SpecialOffer01Window::remainingSecs() {
    // Worked out from the moment it was set rather than counted down, so it stays right without a
    // window running frames.
    const double elapsed = Engine::realtimeSinceStartup() - realtimeRemainingSecsSet;
    return std::max(0.f, remainingSecsWhenSet - static_cast<float>(elapsed));
}

void Ngui_Administration_SpecialOffer01Window::setRemainingSecs(float seconds) {
    remainingSecsWhenSet = seconds;
    realtimeRemainingSecsSet = Engine::realtimeSinceStartup();
}

void Ngui_Administration_SpecialOffer01Window::SetRemainingTime(float seconds) {
    // Stored first because ReadyToBeShown reads the remaining time.
    setRemainingSecs(seconds);
    if (ReadyToBeShown() && offerIndicator) offerIndicator->SetOffer(this);
}

bool Ngui_Administration_SpecialOffer01Window::ReadyToBeShown() {
    if (!IAPManager::isReady() || remainingSecs() < 1) return false;
    // Looked up afresh so that a product no longer listed does not linger; with several matches
    // the last one wins.
    iapItem = nullptr;
    for (const auto& item : IAPManager::iapItems())
        if (item->productIdentifier == IAPManager::specialOffer01IdStr) iapItem = item;
    return iapItem != nullptr;
}

bool Ngui_Administration_SpecialOffer01Window::WantsToBeShown() {
    if (!ReadyToBeShown()) return false;
    const std::string last = Persistence::GetObscuredString(lastAdvertisedKey).value_or("");
    if (last.empty()) return true;
    // A date that no longer reads back counts as never advertised.
    const auto then = parseLocal(last);
    if (!then) return true;
    // Whole days only: 5 days and 23 hours count as 5 and are too few. A stored date in the future
    // gives zero or less, so the window stays quiet.
    return (secondsOf(Clock::localNow()) - secondsOf(*then)) / 86400 >= advertiseEveryDays;
}

void Ngui_Administration_SpecialOffer01Window::AdvertiseToPlayer() {
    NguiWindowManager::ShowWindow(GetAssociatedWindowType(), false);
    Persistence::SetObscuredString(lastAdvertisedKey, formatLocal(Clock::localNow()));
}

void Ngui_Administration_SpecialOffer01Window::Purchase() {
    if (iapItem) IAPManager::PurchaseProduct(iapItem->associatedProduct);
}

int Ngui_Administration_SpecialOffer01Window::GetSecondsRemaining() {
    return static_cast<int>(remainingSecs());
}

void Ngui_Administration_SpecialOffer01Window::onEnable() {
    NguiWindow::onEnable();
    Refresh(true);
    Ref<Ngui_Administration_SpecialOffer01Window> self(this);
    if (buyButton)
        buyButton->SetOnClickDelegate([self] {
            if (self) self->Purchase();
        });
}

void Ngui_Administration_SpecialOffer01Window::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (description && iapItem)
        description->setText(ML::Text(iapItem->descriptionTerm(), "[c]" + iapItem->localizedPrice + "[/c]"));
}

} // namespace zq
