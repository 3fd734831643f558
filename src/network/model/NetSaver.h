#pragma once
// Uploads the player's network layout after edits. A change schedules an upload after five quiet seconds; a
// connection edit uploads at once and asks for a follow-up; at most one upload is in flight. The saver lives on
// a scene object made on demand and ends with its scene; its state is static.
#include <any>
#include <limits>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class NetRequestException;

class NetSaver : public Component {
public:
    // Game time of the last confirmed upload or the latest scheduling; infinite while an upload is in flight.
    static inline float lastTimeNetSaved = 0;
    // Seconds of quiet before a pending upload is sent.
    static inline float netSaveInterval = 5;
    static inline bool resaveInNearFuture = false;

    static NetSaver* instance();
    static void Init();
    static void ScheduleNetResave();
    static void SaveNet(bool resaveInNearFuture);
    static void ProcessWebResultPlayersUpd(const std::string& res, const NetRequestException* exc,
                                           const std::any& misc);
    static bool uploadInFlight() { return lastTimeNetSaved == std::numeric_limits<float>::infinity(); }

protected:
    void onCreate() override;
    void frame() override;
};

} // namespace zq
