#pragma once
// The window of the store's special offer: its text with the store's price and a buy button. The offer's remaining
// time counts down in real time across scenes; the window brings itself up at most once every six days.
#include <memory>

#include "administration/ISpecialOffer.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class IAPItem;
class Label;
class Ngui_Administration_RemainingSpecialOfferIndicator;
class Ngui_Universal_DelegateButton;

class Ngui_Administration_SpecialOffer01Window : public NguiWindow, public ISpecialOffer {
public:
    static constexpr const char* lastAdvertisedKey = "LastTimeSpecialOffer01Advertised";

    Ref<Ngui_Administration_RemainingSpecialOfferIndicator> offerIndicator;
    Ref<Label> description;
    Ref<Ngui_Universal_DelegateButton> buyButton;

    static inline std::shared_ptr<IAPItem> iapItem;
    static inline float remainingSecsWhenSet = 0;
    static inline double realtimeRemainingSecsSet = 0;

    static float remainingSecs();
    static void setRemainingSecs(float seconds);

    void SetRemainingTime(float seconds);
    static bool ReadyToBeShown();
    bool WantsToBeShown();
    void AdvertiseToPlayer();
    void Purchase();
    int GetSecondsRemaining() override;
    NguiWindowType GetAssociatedWindowType() override { return NguiWindowType::Administration_SpecialOffer01; }
    void Refresh(bool calledInternally) override;

protected:
    void onEnable() override;
};

} // namespace zq
