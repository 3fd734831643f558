#pragma once
// A planned server maintenance, announced by a response header of any reply, and the countdown badge that shows
// while it is near.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;
class Label;

class ServerMaintenanceInfo : public Component {
public:
    // The badge and the text it shows.
    Ref<SceneObject> timerObject;
    Ref<Label> timerLabel;

    // Real seconds since start at which the maintenance begins; 0 until announced.
    static inline double serverMaintenanceTime = 0;
    // How far ahead a maintenance counts as near.
    static constexpr double imminentWithin = 300;

    static bool serverMaintenancePlanned();
    static bool serverMaintenanceImminent() { return serverMaintenancePlanned(); }

    bool timerVisible() const { return timerVisible_; }
    // The countdown the badge shows.
    const std::string& timerText() const { return timerText_; }

protected:
    void start() override;
    void frame() override;

private:
    bool timerVisible_ = false;
    std::string timerText_;
};

} // namespace zq
