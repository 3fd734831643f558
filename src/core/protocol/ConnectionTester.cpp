/*
 * Starts a check when the last proof is over 50 s old. lastTimeConnectionVerified doubles as the
 * state: infinity blocks a second check, and minus infinity lets the next frame check again
 * without the wait. A good reply clears the failure count, while a count above 1 makes frame call
 * NetRequest::NetRelatedError. NetRequest also moves the proof time forward when other requests
 * succeed.
 */
#include "core/protocol/ConnectionTester.h"

#include "core/protocol/NetRequest.h"
#include "platform/scene/Engine.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
constexpr double inFlight = std::numeric_limits<double>::infinity();
} // namespace

void ConnectionTester::FocusMonitorCheckIn() {
    lastTimeFocusMonitorCheckedIn = Engine::realtimeSinceStartup();
}

void ConnectionTester::start() {
    if (SceneInfo::GetSceneType() == SceneType::MissionEditor_Administration) setEnabled(false);
}

void ConnectionTester::frame() {
    if (invalidConnectionCounter > 1) NetRequest::NetRelatedError();
    double now = Engine::realtimeSinceStartup();
    // While a check is in flight the difference is minus infinity, so this stays false.
    if (now - lastTimeConnectionVerified > connectionVerifyInterval &&
        now - lastTimeFocusMonitorCheckedIn < focusCheckInWindow)
        TestConnection();
}

void ConnectionTester::TestConnection() {
    if (lastTimeConnectionVerified == inFlight) return;
    bool alreadyFailedBefore = invalidConnectionCounter != 0;
    lastTimeConnectionVerified = inFlight;
    NetRequest::NetRequest_testConnection(alreadyFailedBefore, ProcessWebResultCheck);
}

void ConnectionTester::ProcessWebResultCheck(const std::string&, const NetRequestException* exc, const std::any&) {
    double now = Engine::realtimeSinceStartup();
    if (!exc) {
        invalidConnectionCounter = 0;
        lastTimeConnectionVerified = now;
    } else if (SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) {
        // A fight is never interrupted by the watchdog: it keeps checking until the connection is back.
        lastTimeConnectionVerified = now;
        // The failure is not counted, so it cannot push the counter past 1 during a fight.
        NetRequest::NetRequest_testConnection(true, ProcessWebResultCheck);
    } else {
        lastTimeConnectionVerified = -inFlight;
        ++invalidConnectionCounter;
    }
}

void ConnectionTester::ResetRun() {
    lastTimeConnectionVerified = 0;
    invalidConnectionCounter = 0;
    lastTimeFocusMonitorCheckedIn = 0;
}

} // namespace zq
