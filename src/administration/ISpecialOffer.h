#pragma once
// A time-limited store offer that the head-up display counts down and opens.
#include "shell/ui/NguiWindowType.h"

namespace zq {

class ISpecialOffer {
public:
    virtual ~ISpecialOffer() = default;
    virtual int GetSecondsRemaining() = 0;
    virtual NguiWindowType GetAssociatedWindowType() = 0;
};

} // namespace zq
