#pragma once
// The button behind nearly every button of the game: a click runs its callback (and plays its sound).
// The toolkit's button on the same object calls OnClick.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class Ngui_Universal_DelegateButton : public Component {
public:
    using ButtonClickDelegate = std::function<void()>;

    // Played on a click that runs the callback.
    std::string soundWhenDelegateCalled;
    ButtonClickDelegate clickDelegate;

    void SetOnClickDelegate(ButtonClickDelegate d) { clickDelegate = std::move(d); }
    // One click runs the callback once, however many signals carry it to this button in the frame.
    void OnClick();
    void Perform();

protected:
    void onCreate() override;

private:
    int64_t lastClickFrame_ = -1;
};

} // namespace zq
