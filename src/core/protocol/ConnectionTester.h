#pragma once
// Checks the connection to the game server every 50 s and returns to the start scene after two failed checks
// in a row outside fights. Any reply with status 200 counts as a proof of the connection.
#include <any>
#include <limits>
#include <string>

#include "core/protocol/NetRequestException.h"
#include "platform/scene/Component.h"

namespace zq {

class ConnectionTester : public Component {
public:
    // Real seconds since start of the last proof; +infinity while a check is in flight, -infinity right after a
    // failed one.
    static inline double lastTimeConnectionVerified = 0;
    static constexpr double connectionVerifyInterval = 50;
    static inline int invalidConnectionCounter = 0;
    static inline double lastTimeFocusMonitorCheckedIn = 0;
    // A check is made only while a focus monitor has run within this many seconds.
    static constexpr double focusCheckInWindow = 1;

    static void FocusMonitorCheckIn();
    static void TestConnection();
    // The checks count on the clock of one run of the game; the next run starts with none made.
    static void ResetRun();
    static void ProcessWebResultCheck(const std::string& res, const NetRequestException* exc, const std::any& misc);

protected:
    void onCreate() override { invalidConnectionCounter = 0; }
    void start() override;
    void frame() override;
};

} // namespace zq
