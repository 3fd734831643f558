#pragma once
// The countdown button of a time-limited offer on the head-up display: it fades out blinking in the offer's last
// seconds, disappears for players who own more than two builders, and opens the offer's window.
#include "core/text/ML.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class ISpecialOffer;
class Label;
class TweenAlpha;

class Ngui_Administration_RemainingSpecialOfferIndicator : public Component {
public:
    Ref<Label> label;
    Ref<TweenAlpha> alphaTweenBlinking;
    ML::TimeUnits lastUsedVals{};
    ISpecialOffer* associatedOffer = nullptr;

    void SetOffer(ISpecialOffer* offer);
    // The button's click.
    void OnClick();

protected:
    void start() override;
    void frame() override;

private:
    void showZeroTime();
};

} // namespace zq
