#pragma once
// Links that open the game: confirming the player's e-mail address, watching a shared replay, and a simulation
// hack against the player who shared a simulation link. Custom-scheme links and links to the game's web pages are
// treated alike. A link that arrives while the game starts or is about to reload is kept and acted on after the
// next scene load; links are taken only outside the tutorials, once they are finished.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Signal.h"

namespace zq {

class DeepLinkingHandler : public Component {
public:
    static constexpr const char* customScheme = "zerlinq://";
    // Hours for which a simulation link stays valid; a server setting.
    static inline int SIMLINK_MAX_HOURS = 12;
    static inline bool verifyEmailSet = false;
    static inline int64_t verifyEmailPlayerId = 0;
    static inline std::string verifyEmailVerificationCode;
    static inline bool viewReplaySet = false;
    static inline int viewReplayId = 0;
    static inline bool simlinkSet = false;
    static inline int simlinkPlayerId = 0;
    static inline int64_t simlinkTimestamp = 0;

    static DeepLinkingHandler* instance();
    static void Instance_LinkActivated(const std::string& linkActivationUri);
    static void VerifyEmailFunc(int64_t playerId, const std::string& verificationCode);
    static void EmailVerifiedFunc(int64_t playerId);
    static void ViewReplayFunc(int replayId);
    static void SimlinkFunc(int targetId, int64_t timestamp);
    // Outside the tutorials and the start scene.
    static bool CanInstantlyRedirect();
    // Links the last run did not follow are dropped when the game starts again.
    static void ResetRun();
    // The page a link of the game names ("verify", "view_replay", ...); empty for a link to another place.
    static std::string LinkedPage(const std::string& link);
    // The query's keys (lower case) and values, percent-decoded; none for an empty query.
    static std::optional<std::map<std::string, std::string>> GetParamsDict(const std::string& url);
    Routine SimlinkFuncRoutine(int targetId, int64_t timestamp);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void frame() override;

private:
    static bool Guard();
    static bool Defer();
    static void RunPending();
    static inline Ref<DeepLinkingHandler> instance_;
    Connection sceneLoaded_;
};

} // namespace zq
