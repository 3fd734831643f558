#pragma once
// The in-game promo: an offer of the game server with a title, an image, a web address to open and a credit reward
// for opening it. Once the player's administration scene has loaded, the manager asks the server for the player's
// active promo (at most once an hour), downloads its image (keeping a copy in the data folder) and holds at most
// one active promo, which the world scene offers as a bonus on the globe. Only http and https addresses are taken.
// It lives for the whole run: the first instance wins, later ones remove themselves.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetRequestException;
class Texture;

class IngamePromosManager : public Component {
public:
    struct NetPromoDetails {
        int id = 0;
        bool valid = false;
        int reward = 0;
        std::string title; // a localisation term, or the title itself
        std::string url;
        std::string img_url;
    };
    struct PromoDetails {
        NetPromoDetails netPromoDetails;
        std::shared_ptr<Texture> img;
    };

    // A promo is asked for again this long (real seconds) after the last request or the last Clear.
    static constexpr double kReloadAfterSeconds = 3600;
    // Players below this experience are offered no promo.
    static constexpr int kMinExperience = 700;

    static inline Ref<IngamePromosManager> instance;

    bool promosInfoLoaded = false;
    bool promosInfoLoading = false;
    double lastLoadRealtime = 0;
    std::optional<NetPromoDetails> activeNetPromoDetails;
    std::optional<PromoDetails> activePromoDetails;

    // The active promo with its image; none without a manager.
    static const PromoDetails* activePromo();
    // The player's network reply has been processed in an administration scene.
    static void AdministrationLoaded();
    // The player took or refused the promo: none is asked for within the hour.
    static void Clear();

    // The cache file of a promo's image, inside the data folder.
    static std::string ImageCachePath(int promoId, const std::string& imageUrl);
    // A 32-bit hash of a text that is the same in every run and build (FNV-1a).
    static uint32_t StableHash(const std::string& text);
    // An address the promo may fetch or open.
    static bool IsWebAddress(const std::string& address);

    void ProcessNetResult_GetPromos(const std::string& res, const NetRequestException* exc, const std::any& misc);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void Load();
    void StopImageRoutine();
    Routine ImageRoutine();

    RoutineHandle imageRoutine_;
    bool duplicate_ = false;
};

} // namespace zq
