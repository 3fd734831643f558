#pragma once
// Sends every distinct logged error once per run to the game server, so that the makers see it. The first
// logger lives for the whole run; later ones remove themselves.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace zq {

class ExceptionLogger : public Component {
public:
    // Characters of the stack trace that make an error distinct.
    static constexpr size_t stackKeyLength = 100;

    static void HandleLog(const std::string& logString, const std::string& stackTrace, bool isError);
    static ExceptionLogger* instance();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    // The run's logger ends with the run, and so does what it sent: the next run reports its errors afresh.
    void onDestroy() override;
    // Sends what other threads logged since the last frame.
    void frame() override;

private:
    Connection subscription_;
};

} // namespace zq
