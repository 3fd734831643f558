/*
 * Counts down the offer handed to SetOffer and opens the offer's window on a click. SetOffer shows
 * the button while time is left; each frame then asks the offer for its seconds, updates the text,
 * and starts the blink near the end. Once time is up or the player has too many builders, the
 * button is switched off, and SetOffer can bring it back.
 */
#include "administration/Ngui_Administration_RemainingSpecialOfferIndicator.h"

#include <algorithm>

#include "administration/ISpecialOffer.h"
#include "core/state/PlayerInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

namespace {
// Owners of more builders than this have no use for the offer.
constexpr int maxBuildersForOffer = 2;
// The blink starts this many seconds before the end.
constexpr int blinkFromSeconds = 9;
} // namespace

void Ngui_Administration_RemainingSpecialOfferIndicator::start() {
    if (!associatedOffer) object().setActive(false);
}

void Ngui_Administration_RemainingSpecialOfferIndicator::SetOffer(ISpecialOffer* offer) {
    associatedOffer = offer;
    const int s = offer ? offer->GetSecondsRemaining() : 0;
    if (offer && s > 0) {
        // One second less is shown, so the text reads zero during the last second before the
        // button goes; with s at 61 it stands at 60.
        ML::CalculateRemainingTimeArray(static_cast<float>(s - 1), lastUsedVals);
        if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
        object().setActive(true);
    } else {
        object().setActive(false);
    }
}

void Ngui_Administration_RemainingSpecialOfferIndicator::showZeroTime() {
    lastUsedVals = {};
    if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
}

void Ngui_Administration_RemainingSpecialOfferIndicator::frame() {
    const int s = associatedOffer ? associatedOffer->GetSecondsRemaining() : 0;
    if (s <= 0 || PlayerInfo::numBuilders() > maxBuildersForOffer) {
        showZeroTime();
        object().setActive(false);
        return;
    }
    if (ML::UpdateRemainingTimeArray(static_cast<float>(s - 1), lastUsedVals) && label)
        label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
    if (s <= blinkFromSeconds && alphaTweenBlinking) {
        // Squaring makes the target alpha sink quickly: 0.81 at nine seconds, 0.09 at three, 0.01
        // at one.
        const float share = static_cast<float>(s) / 10.f;
        alphaTweenBlinking->to = std::clamp(share * share, 0.f, 1.f);
        if (!alphaTweenBlinking->enabled()) alphaTweenBlinking->play();
    }
}

void Ngui_Administration_RemainingSpecialOfferIndicator::OnClick() {
    if (associatedOffer) NguiWindowManager::ShowWindow(associatedOffer->GetAssociatedWindowType(), false);
}

} // namespace zq
