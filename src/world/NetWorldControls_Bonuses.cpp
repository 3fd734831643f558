// Bonuses of the world globe: made from the world reply's bonus section and the client's own offers, collected
// by a tap.
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "core/util/MyMath.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/device/Analytics.h"
#include "platform/scene/SceneObject.h"
#include "services/AdManager.h"
#include "services/IngamePromosManager.h"
#include "services/account/Ngui_World_EmailSubscribeWindow.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "world/Globe_Country.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_CreditsBonus.h"
#include "world/Ngui_World_IngamePromoWindow.h"
#include "world/Ngui_World_VideoAdWindow.h"

namespace zq {

namespace {

// The lowest experience at which the e-mail bonus is offered; 700 itself is enough.
constexpr int emailBonusExperience = 700;
// Bonus positions travel in tenths of a degree.
constexpr float tenths = 10;

// A bonus at a globe point, facing the globe's centre with its up toward the world's up.
Ngui_World_CreditsBonus* placeBonus(const Engine::Template& make, SceneObject* parent, glm::vec2 lonLat) {
    // A scene without this template simply gets no such bonus; callers test the result for null.
    if (!make) return nullptr;
    SceneObject& o = make(parent);
    const glm::vec3 p = MyMath::PolarTo3DCoords(lonLat, NetWorldControls::globeRadius());
    // The position has to be set before lookAt, which turns the object from where it stands toward
    // the centre.
    o.setPosition(p);
    o.lookAt(glm::vec3(0), glm::vec3(0, 1, 0));
    return o.getComponent<Ngui_World_CreditsBonus>();
}

} // namespace

// An active promotion rules this bonus out, so the two client-made offers do not appear together.
// The subscribed flag comes from the world reply, which must be read before this is asked.
bool NetWorldControls::CanShowEmailSubscribeBonus() {
    return !alreadyEmailSubscribed && !SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()) &&
           !IngamePromosManager::activePromo() && PlayerInfo::experience() >= emailBonusExperience &&
           Persistence::CanShowEmailSubscribe();
}

// Places the client's own offers first, then the server's records. The client's offers carry the
// id -1, having none from the server, and are told apart by their category when tapped.
void NetWorldControls::CreateBonusIcons(const std::string& bonuses) {
    SceneObject* parent = uiRoot3D.get();
    // The bonus needs the scene's subscription window to open.
    if (CanShowEmailSubscribeBonus() && emailSubscribeWindow)
        if (auto* bonus = placeBonus(emailBonusTemplate, parent, Ngui_World_EmailBonus::currentBonusPolarCoords()))
            bonus->Set(-1, Ngui_World_EmailBonus::EMAIL_BONUS_CATEGORY_ID,
                       Ngui_World_EmailBonus::CREDITS_REWARD_AMOUNT);
    if (const auto* promo = IngamePromosManager::activePromo()) {
        // Chosen anew each time the bonuses are built.
        const glm::vec2 at(static_cast<float>(Random::rangeInclusive(-180, 179)),
                           static_cast<float>(Random::rangeInclusive(-45, 44)));
        // The whole-degree position above keeps the promotion between latitudes -45 and 44, away
        // from the poles.
        if (auto* bonus = placeBonus(ingamePromoBonusTemplate, parent, at))
            bonus->Set(-1, Ngui_World_IngamePromoBonus::INGAME_PROMO_BONUS_CATEGORY_ID, promo->netPromoDetails.reward);
    }
    const bool tutorial = SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType());
    for (const std::string& record : Delimited::split(bonuses, ';')) {
        // Passes over the empty piece left by a closing ';'.
        if (record.size() <= 2) continue;
        const DelimitedText f(record, ',', "bonus");
        // A record too short to place is skipped rather than read past its end.
        if (f.size() < 5) continue;
        // Fields are id, category, credits, longitude and latitude. "17,1,50,215,-304" becomes
        // bonus 17 of category 1 worth 50 credits, at longitude 21.5 and latitude -30.4.
        const int category = f.intOr(1, 0);
        const bool video = category == videoAdBonusCategory;
        // An ad bonus is left out when no ad is ready at this moment; one that becomes ready later
        // does not bring it back until the bonuses are built again.
        if (video && (tutorial || !AdManager::AdReady())) continue;
        const glm::vec2 at(f.floatOr(3, 0) / tenths, f.floatOr(4, 0) / tenths);
        if (auto* bonus = placeBonus(video ? videoAdBonusTemplate : creditsBonusTemplate, parent, at))
            bonus->Set(f.intOr(0, -1), category, f.intOr(2, 0));
    }
}

// Splits by category: promotion, e-mail and video bonuses only open their window and pay nothing
// here, while the rest are credited on the spot.
void NetWorldControls::BonusCollected(Ngui_World_CreditsBonus& bonus) {
    switch (bonus.bonusServerCategoryId) {
    case Ngui_World_IngamePromoBonus::INGAME_PROMO_BONUS_CATEGORY_ID:
        // The window is given the globe object itself, so it knows which bonus it was opened for.
        if (auto* w = instance(); w && w->ingamePromoWindow)
            if (auto* promo = dynamic_cast<Ngui_World_IngamePromoWindow*>(w->ingamePromoWindow.get()))
                promo->SetAndShow(&bonus.object());
        return;
    case Ngui_World_EmailBonus::EMAIL_BONUS_CATEGORY_ID:
        // The window hides the bonus once the address is registered or refused for good.
        if (auto* w = instance(); w && w->emailSubscribeWindow)
            if (auto* email = dynamic_cast<Ngui_World_EmailSubscribeWindow*>(w->emailSubscribeWindow.get()))
                email->connectedBonus = Ref<Component>(&bonus);
        // Shown after the bonus has been connected, so the window already knows which one it deals
        // with when it opens.
        NguiWindowManager::ShowWindow(NguiWindowType::World_EmailSubscribeWindow, false);
        return;
    case videoAdBonusCategory:
        // As with the e-mail bonus, the link to the tapped bonus is made before the window is
        // shown.
        if (auto* w = instance(); w && w->videoAdWindow)
            if (auto* ad = dynamic_cast<Ngui_World_VideoAdWindow*>(w->videoAdWindow.get()))
                ad->adConnectedBonus = Ref<Ngui_World_CreditsBonus>(&bonus);
        NguiWindowManager::ShowWindow(NguiWindowType::World_VideoAdWindow, false);
        return;
    default:
        break;
    }
    NetWorldControls* w = instance();
    // The credits are paid even without a controller or a sound name; only the sound is dropped.
    if (w && !w->creditsCollectSound.empty()) Audio::play(w->creditsCollectSound);
    // Credited locally at once, ahead of the request to the server, so the player sees the gain
    // without a wait.
    PlayerInfo::AddCurrency(bonus.numCredits, CurrencyType::Credits);
    Ngui_GenericToastMessage::Display(ML::Text("toast_creditsCollected", bonus.numCredits),
                                      Ngui_GenericToastMessage::ToastType::Info);
    bonus.object().destroy();
    // No callback is given, so the outcome of the request changes nothing here.
    NetRequest::NetRequest_collectBonus(bonus.bonusServerId, nullptr);
    // creditsAfter is read after AddCurrency has run, so the balance it reports takes in this
    // bonus.
    Analytics::event("Credit card collected", {{"playerId", std::to_string(PlayerInfo::playerId())},
                                               {"country", Globe_Country::GetCountryName(PlayerInfo::countryId())},
                                               {"category", std::to_string(bonus.bonusServerCategoryId)},
                                               {"credits", std::to_string(bonus.numCredits)},
                                               {"creditsAfter", std::to_string(PlayerInfo::currency_credits())}});
}

} // namespace zq
