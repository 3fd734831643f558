#pragma once
// Caps the frame rate (30 by default, no vertical sync), applied again after every scene load. The first
// instance lives for the whole run; later ones remove themselves.
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace zq {

class LimitFPS : public Component {
public:
    int targetFPS = 30;

    static LimitFPS* instance();
    // The frame rate the loop keeps to; 0 before a limiter exists.
    static int targetFrameRate();

protected:
    void onCreate() override;

private:
    void apply();
    Connection loads_;
};

} // namespace zq
