#pragma once
// Uploads the player's network layout after edits. A change schedules an upload after five quiet seconds; a
// connection edit uploads at once and asks for a follow-up; at most one upload of a scene is in flight. The saver
// lives on a scene object made on demand and ends with its scene; its state is static. An edit still waiting when
// its scene ends is sent then, or right after the upload in flight is answered, whatever the road out of the scene.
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
    // misc: the number of the upload answered.
    static void ProcessWebResultPlayersUpd(const std::string& res, const NetRequestException* exc,
                                           const std::any& misc);
    static bool uploadInFlight() { return lastTimeNetSaved == std::numeric_limits<float>::infinity(); }
    // The scene is about to be replaced: an edit still pending goes now, or once the upload in flight is answered.
    static void SceneEnding();
    // A new run of the game knows of no upload.
    static void ResetRun();

protected:
    void onCreate() override;
    void frame() override;
};

} // namespace zq
