/*
 * Shows the shield's time left and counts it down frame by frame. ShowIfRequired turns the
 * counting on and sets the text; frame then rewrites it only when UpdateRemainingTimeArray reports
 * a change, and stops at zero.
 */
#include "administration/Ngui_Administration_RemainingShieldIndicator.h"

#include "core/state/PlayerInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Label.h"

namespace zq {

void Ngui_Administration_RemainingShieldIndicator::start() {
    if (PlayerInfo::remainingShieldTime() <= 0) {
        if (child) child->setActive(false);
        counting_ = false;
        return;
    }
    ShowIfRequired(false);
}

void Ngui_Administration_RemainingShieldIndicator::ShowIfRequired(bool forceHideIfNoShieldActive) {
    const float left = PlayerInfo::remainingShieldTime();
    if (left > 0) {
        counting_ = true;
        if (child && !child->activeSelf()) {
            if (showTween) {
                // The tween is rewound only when the child was hidden, so a repeated call does not
                // replay it.
                showTween->resetToBeginning();
                showTween->play();
            }
            child->setActive(true);
        }
        ML::CalculateRemainingTimeArray(left, lastUsedVals);
        if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
        return;
    }
    counting_ = false;
    if (forceHideIfNoShieldActive && child) child->setActive(false);
}

void Ngui_Administration_RemainingShieldIndicator::frame() {
    if (!counting_) return;
    const float left = PlayerInfo::remainingShieldTime();
    if (left > 0) {
        if (ML::UpdateRemainingTimeArray(left, lastUsedVals) && label)
            label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
        return;
    }
    // The end leaves a zero on the label; this method does not hide the child, a forced
    // ShowIfRequired does.
    lastUsedVals = {};
    if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
    counting_ = false;
}

} // namespace zq
