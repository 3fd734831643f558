/*
 * Compares the wall-clock time of successive frames: a gap above maxTimeWithoutFocus loads the
 * Splash scene, a smaller one moves the mark forward. The mark is static, so focusReloadInbound
 * can foresee the jump. Each frame also checks in with ConnectionTester, which starts timed checks
 * only while check-ins are fresh.
 */
#include "core/protocol/ApplicationFocusMonitor.h"

#include "core/protocol/ConnectionTester.h"
#include "core/util/TimeHelper.h"
#include "platform/device/Window.h"
#include "shell/start/SceneInfo.h"

namespace zq {

bool ApplicationFocusMonitor::focusReloadInbound() {
    return enabledMonitors_ > 0 && TimeHelper::realtimeSinceStartup() - lastTimeWithFocus > maxTimeWithoutFocusStatic;
}

void ApplicationFocusMonitor::onCreate() {
    maxTimeWithoutFocusStatic = maxTimeWithoutFocus;
    lastTimeWithFocus = TimeHelper::realtimeSinceStartup();
}

void ApplicationFocusMonitor::start() {
    keepScreenAwake_ = SceneTypeMethods::PureFight(SceneInfo::GetSceneType());
    Window::setScreenSleep(!keepScreenAwake_);
}

void ApplicationFocusMonitor::frame() {
    ConnectionTester::FocusMonitorCheckIn();
    double now = TimeHelper::realtimeSinceStartup();
    // On a jump the mark stays old until onCreate sets it again. With 15, a gap of 15 s passes and
    // 15.1 s reloads.
    if (now - lastTimeWithFocus > maxTimeWithoutFocus)
        SceneInfo::GoToScene(SceneType::Splash, false);
    else
        lastTimeWithFocus = now;
}

} // namespace zq
