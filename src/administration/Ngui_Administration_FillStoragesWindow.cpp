/*
 * Prices the offers of one currency and takes a purchase through a confirmation. Refresh works out
 * each offer from the player's stock and limit and hangs BuyCurrency on its button; BuyCurrency
 * asks, and a yes leads to BuyCurrencyConfirmed. Only the percentage travels along this path, so
 * amounts are worked out afresh from the stock at the time of the tap.
 */
#include "administration/Ngui_Administration_FillStoragesWindow.h"

#include <algorithm>

#include "administration/NetAdministrationControls.h"
#include "core/state/EconomyUtils.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/ui/Label.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
void storagesFullToast() {
    Ngui_GenericToastMessage::Display(ML::Text("toast_fillStorages_storagesAreAlreadyFull"),
                                      Ngui_GenericToastMessage::ToastType::Error);
}
} // namespace

void Ngui_Administration_FillStoragesWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    const int have = PlayerInfo::GetCurrencyAmount(currency);
    const int max = PlayerInfo::GetMaxCurrencyAmount(currency);
    const int free = max - have;
    const std::string marker = currency == CurrencyType::Gold ? " {$}" : " {BC}";
    Ref<Ngui_Administration_FillStoragesWindow> self(this);
    for (size_t i = 0; i < offers.size(); ++i) {
        const int percent = kPercents[i];
        // With a limit of 1000 and 800 held, 200 fits: 10 % sells 100, 25 % would be 250 and is
        // dimmed, and the last offer sells the 200.
        const bool whole = percent == 100;
        const int amount = whole ? free : max * percent / 100;
        const bool offered = whole ? free > 0 : free >= amount;
        Offer& o = offers[i];
        if (o.amount) o.amount->setText(ML::ToString(amount) + marker);
        if (o.credits)
            o.credits->setText(ML::ToString(EconomyUtils::CurrencyAmountToCredits(amount, currency)) + " {C}");
        if (o.widget) o.widget->setAlpha(offered ? 1.f : kDimmedAlpha);
        // The null delegate also takes away a purchase that an earlier refresh had hung on the
        // button.
        if (o.button)
            o.button->SetOnClickDelegate(offered ? Ngui_Universal_DelegateButton::ButtonClickDelegate([self, percent] {
                if (self) self->BuyCurrency(percent);
            })
                                                 : nullptr);
    }
}

void Ngui_Administration_FillStoragesWindow::BuyCurrency(int percentOfMaxStorage) {
    const int max = PlayerInfo::GetMaxCurrencyAmount(currency);
    // Capped at the free room: at 950 of 1000, a 10 % purchase is quoted for 50, not 100.
    const int amount = std::min(max * percentOfMaxStorage / 100, max - PlayerInfo::GetCurrencyAmount(currency));
    if (amount <= 0) return storagesFullToast();
    const int credits = EconomyUtils::CurrencyAmountToCredits(amount, currency);
    const char* text = currency == CurrencyType::Gold       ? "dialog_fillStorages_money_text"
                       : currency == CurrencyType::Bitcoins ? "dialog_fillStorages_bcoins_text"
                                                            : nullptr;
    // A currency without a dialog text cannot be bought here.
    if (!text) return;
    Ref<Ngui_Administration_FillStoragesWindow> self(this);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_fillStorages_title"), ML::Text(text, ML::ToString(credits)),
        [self, percentOfMaxStorage] {
            if (self) self->BuyCurrencyConfirmed(percentOfMaxStorage);
        },
        nullptr);
}

void Ngui_Administration_FillStoragesWindow::BuyCurrencyConfirmed(int percentOfMaxStorage) {
    // A negative result is reported as full storages and zero clears the node selection; the
    // window closes whatever the result.
    const int r = PlayerInfo::BuyCurrency(currency, percentOfMaxStorage);
    if (r < 0)
        storagesFullToast();
    else if (r == 0)
        NetAdministrationControls::DeselectAllNetNodes();
    NguiWindowManager::HideWindow();
}

} // namespace zq
