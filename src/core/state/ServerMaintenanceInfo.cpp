/*
 * Shows a countdown badge while an announced maintenance is at most imminentWithin seconds ahead,
 * and hides it once the time has come. start() takes over the badge's state from the scene;
 * frame() then switches the badge only when that state changes, and rewrites the text on each
 * frame that shows it.
 */
#include "core/state/ServerMaintenanceInfo.h"

#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

namespace zq {

bool ServerMaintenanceInfo::serverMaintenancePlanned() {
    double now = Engine::realtimeSinceStartup();
    return serverMaintenanceTime > now && serverMaintenanceTime - now <= imminentWithin;
}

void ServerMaintenanceInfo::start() {
    timerVisible_ = timerObject && timerObject->activeSelf();
}

void ServerMaintenanceInfo::frame() {
    if (!timerVisible_) {
        if (!serverMaintenancePlanned()) return;
        if (timerObject) timerObject->setActive(true);
        timerVisible_ = true;
    }
    if (!serverMaintenancePlanned()) {
        if (timerObject) timerObject->setActive(false);
        timerVisible_ = false;
        return;
    }
    timerText_ = ML::TimeToShortString(static_cast<float>(serverMaintenanceTime - Engine::realtimeSinceStartup()));
    if (Label* label = timerLabel.get()) label->setText(timerText_);
}

} // namespace zq
