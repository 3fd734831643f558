/*
 * Fetches the player's promo from the game server, gets its image from disk or the web, and offers
 * the two as one. AdministrationLoaded leads to Load, whose request ends in
 * ProcessNetResult_GetPromos; that picks one record and starts ImageRoutine, which fills
 * activePromoDetails once the image is decoded. Until then activePromo() returns null. The two
 * flags and lastLoadRealtime decide whether Load asks again.
 */
#include "services/IngamePromosManager.h"

#include <cstdlib>
#include <fmt/format.h>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "platform/net/Http.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
constexpr size_t promoFields = 6;

// Empty or undecodable bytes give nullopt instead of an exception, so ImageRoutine can fall back
// from a bad cached file to a download.
std::optional<std::shared_ptr<Texture>> decodeImage(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    try {
        return Texture::decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        Log::info("promo image: {}", e.what());
        return std::nullopt;
    }
}
} // namespace

uint32_t IngamePromosManager::StableHash(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The hash is read as a signed 32-bit number and widened to 64 bits before its sign is dropped, so
// that even the lowest 32-bit value has a positive counterpart. A hash of 0xFFFFFFFF becomes -1
// and names the file 1.
std::string IngamePromosManager::ImageCachePath(int promoId, const std::string& imageUrl) {
    const int64_t name = std::llabs(static_cast<int64_t>(static_cast<int32_t>(StableHash(imageUrl))));
    return Files::inDataFolder(fmt::format("data/prom_{}/{}", promoId, name));
}

bool IngamePromosManager::IsWebAddress(const std::string& address) {
    auto starts = [&](std::string_view scheme) {
        if (address.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

void IngamePromosManager::onCreate() {
    if (instance && instance.get() != this) {
        duplicate_ = true;
        object().destroy();
        return;
    }
    instance = Ref<IngamePromosManager>(this);
    object().setParent(nullptr);
    object().keepAcrossLoads();
}

void IngamePromosManager::onDestroy() {
    if (!duplicate_ && instance.get() == this) instance = nullptr;
}

// The pointer leads into the manager's own optional, so it must not be kept across a Clear or a
// Load that resets it.
const IngamePromosManager::PromoDetails* IngamePromosManager::activePromo() {
    return instance && instance->activePromoDetails ? &*instance->activePromoDetails : nullptr;
}

void IngamePromosManager::AdministrationLoaded() {
    if (instance) instance->Load();
}

void IngamePromosManager::Load() {
    // After the hour even a promo nobody took is dropped, and its image routine is stopped so that
    // it does not run on beside the new request.
    if (Engine::realtimeSinceStartup() - lastLoadRealtime > kReloadAfterSeconds) {
        promosInfoLoaded = promosInfoLoading = false;
        StopImageRoutine();
        activeNetPromoDetails.reset();
        activePromoDetails.reset();
    }
    if (promosInfoLoaded || promosInfoLoading || activePromoDetails) return;
    if (SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()) || PlayerInfo::experience() < kMinExperience) return;
    lastLoadRealtime = Engine::realtimeSinceStartup();
    promosInfoLoading = true;
    Ref<IngamePromosManager> self(this);
    NetRequest::NetRequest_getActiveIngamePromosForPlayer(
        PlayerInfo::playerId(), [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_GetPromos(res, exc, misc);
        });
}

void IngamePromosManager::ProcessNetResult_GetPromos(const std::string& res, const NetRequestException* exc,
                                                     const std::any&) {
    promosInfoLoading = false;
    // A failed request leaves promosInfoLoaded false, so the next Load may ask at once; an empty
    // answer counts as loaded and holds for the hour.
    if (exc) return;
    promosInfoLoaded = true;
    if (res.empty()) return;
    activeNetPromoDetails.reset();
    activePromoDetails.reset();
    // Records are read from the part before the first @, split by semicolons, with comma-separated
    // fields in the order id, valid, reward, title, url, image url. A record that is too short,
    // has a malformed number or has 0 as its valid field is passed over.
    for (const std::string& record : Delimited::split(Delimited::split(res, '@').at(0), ';')) {
        if (record.empty()) continue;
        const auto f = Delimited::split(record, ',');
        if (f.size() < promoFields) continue;
        const auto id = Delimited::parseInt(f[0]), valid = Delimited::parseInt(f[1]),
                   reward = Delimited::parseInt(f[2]);
        if (!id || !valid || !reward || *valid == 0) continue;
        NetPromoDetails promo{*id, true, *reward, NetRequest::ReplaceSpecialDelims(f[3]), f[4], f[5]};
        // The first valid record is the promo. Nothing but a web page is opened, and nothing but a web image
        // fetched: one that names another kind of address is not offered.
        if (IsWebAddress(promo.url) && IsWebAddress(promo.img_url))
            activeNetPromoDetails = promo;
        else
            Log::warning("promo {} names an address that is not a web address", promo.id);
        break;
    }
    if (activeNetPromoDetails && !imageRoutine_.running()) imageRoutine_ = startRoutine(ImageRoutine());
}

void IngamePromosManager::StopImageRoutine() {
    imageRoutine_.stop();
    imageRoutine_ = {};
}

Routine IngamePromosManager::ImageRoutine() {
    if (!activeNetPromoDetails) co_return;
    const NetPromoDetails promo = *activeNetPromoDetails;
    const std::string path = ImageCachePath(promo.id, promo.img_url);
    std::optional<std::shared_ptr<Texture>> image;
    if (auto cached = Files::read(path)) image = decodeImage(*cached);
    if (!image) {
        HttpRequest request;
        request.url = promo.img_url;
        std::shared_ptr<HttpTransfer> transfer = Http::send(request);
        co_await transfer->wait();
        const HttpResponse& response = transfer->response();
        if (response.ok()) {
            image = decodeImage(response.body);
            // A copy that cannot be written only costs a download next time.
            if (image) Files::write(path, response.body);
        }
    }
    // The promo may have been cleared or replaced during the wait, so the image is paired only
    // with the promo id it was fetched for.
    if (image && activeNetPromoDetails && activeNetPromoDetails->id == promo.id)
        activePromoDetails = PromoDetails{*activeNetPromoDetails, *image};
}

void IngamePromosManager::Clear() {
    if (!instance) return;
    IngamePromosManager& m = *instance;
    // Counting as loaded with the clock restarted makes Load return early until the hour is over.
    m.promosInfoLoaded = true;
    m.promosInfoLoading = false;
    m.StopImageRoutine();
    m.activeNetPromoDetails.reset();
    m.activePromoDetails.reset();
    m.lastLoadRealtime = Engine::realtimeSinceStartup();
}

} // namespace zq
