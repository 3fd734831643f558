/*
 * Lets the player pick a point on the globe and sends it to the server as the new headquarters.
 * The replies to two requests made in start, player info and move price, arrive in either order,
 * and the second good one reveals the scene. A click runs through PickAt, which changes only the
 * static selection and the marker; PlayerInfo changes when the dialog opened by ConfirmCountry is
 * accepted. From then on hqUneditable blocks further confirming and cancelling, and the reply to
 * the move leads to the world scene.
 */
#include "shell/start/CountrySelectControls.h"

#include <cmath>

#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "core/util/MyMath.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRoot.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "world/CountryFlags.h"
#include "world/Globe_Country.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"

namespace zq {

namespace {

// Fields of the player-info record.
constexpr size_t creditsField = 4, hqLongitudeField = 11, hqLatitudeField = 12, countryField = 13;
// Factor between degrees and the whole thousandths used in the server's records and in the move
// request.
constexpr float thousandths = 1000;
// In squared degrees: one step of 0.001 gives about 1e-6 and counts as a move, while a distance
// below 0.00001 counts as no change.
constexpr float sameLocationSq = 1e-10f;

} // namespace

void CountrySelectControls::onCreate() {
    SceneControls::onCreate();
    instance_ = Ref<CountrySelectControls>(this);
    // The delegates and request callbacks hold this Ref instead of a bare pointer and test it
    // first, because they can run after the scene and its component are gone.
    Ref<CountrySelectControls> self(this);
    if (confirmButton)
        confirmButton->SetOnClickDelegate([self] {
            if (self) self->ConfirmCountry();
        });
    if (cancelButton)
        cancelButton->SetOnClickDelegate([self] {
            if (self) self->CancelButtonDelegate();
        });
    // Hidden until RepositionHQIndicator has a place and a country name to show; fixedStep also
    // skips the label while it is inactive.
    if (countryLabel) countryLabel->object().setActive(false);
}

float CountrySelectControls::globeRadius() {
    return instance_ ? instance_->globeRadius_inspector : 8.875f;
}

// Rounds to the nearest step, not toward zero: -131.0686 becomes -131068.6, then -131069, then
// -131.069.
glm::vec2 CountrySelectControls::RoundToThousandths(glm::vec2 lonLat) {
    return {std::nearbyint(lonLat.x * thousandths) / thousandths, std::nearbyint(lonLat.y * thousandths) / thousandths};
}

void CountrySelectControls::start() {
    if (mainCameraObject) {
        // A random longitude on the equator to look at until the player's info arrives and
        // CenterToPlayersHq turns the camera. The angle follows the same rule as in CenterTo: r =
        // 10 gives -100.
        const int r = Random::rangeInclusive(-180, 179);
        mainCameraObject->SetTargetRot(0, static_cast<float>(-r - 90));
    }
    Ref<CountrySelectControls> self(this);
    // The count of credit changes is captured as the request goes out and handed back with the
    // reply, so that SetCurrencyFromServer gets the count that belongs to the moment of asking.
    NetRequest::NetRequest_getPlayerInfo(PlayerInfo::playerId(),
                                         [self, credits = PlayerInfo::balanceChanges(CurrencyType::Credits)](
                                             const std::string& res, const NetRequestException* exc, const std::any&) {
                                             if (self) self->ProcessNetResult_getPlayerInfo(res, exc, credits);
                                         });
    NetRequest::NetRequest_getHQMovePrice(
        [self](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (self) self->ProcessNetResult_getHQMovePrice(res, exc);
        });
}

void CountrySelectControls::ProcessNetResult_getHQMovePrice(const std::string& res, const NetRequestException* exc) {
    // A failed request and an unreadable number both end up as an empty price, so one test covers
    // them and the scene stays unrevealed.
    auto price = exc ? std::nullopt : Delimited::parseInt(res);
    if (!price) {
        NetRequest::NetRelatedError();
        return;
    }
    hqMovePrice = *price;
    if (hqMovePriceLabel) hqMovePriceLabel->setText(ML::ToString(hqMovePrice));
    priceReady = true;
    // Each of the two handlers sets its own flag first and then tests the other's, so SceneReady
    // is called by whichever reply comes second.
    if (playerInfoReady) SceneInfo::SceneReady();
}

void CountrySelectControls::ProcessNetResult_getPlayerInfo(const std::string& res, const NetRequestException* exc,
                                                           int creditsChangesWhenSent) {
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    // A field that does not parse throws ParseError and ends in the network error path, before the
    // selection is set or the scene can be revealed.
    try {
        const DelimitedText f(Delimited::split(res, ';').front(), ',', "player info");
        PlayerInfo::SetCurrencyFromServer(CurrencyType::Credits, f.toInt(creditsField), creditsChangesWhenSent);
        PlayerInfo::hqLocation = {static_cast<float>(f.toInt(hqLongitudeField)) / thousandths,
                                  static_cast<float>(f.toInt(hqLatitudeField)) / thousandths};
        PlayerInfo::setCountryId(f.toInt(countryField));
    } catch (const ParseError&) {
        NetRequest::NetRelatedError();
        return;
    }
    // The selection starts at the present headquarters, replacing what an earlier visit left in
    // the static fields. Confirming without a pick is therefore recognised as no change.
    hqLocationSelected = PlayerInfo::hqLocation;
    countrySelected = PlayerInfo::countryId();
    RepositionHQIndicator();
    CenterToPlayersHq();
    playerInfoReady = true;
    if (priceReady) SceneInfo::SceneReady();
}

void CountrySelectControls::RepositionHQIndicator() {
    if (!PlayerInfo::HQLocationSet() || !countryLabel) return;
    countryLabel->setCountryName(Globe_Country::GetCountryName(countrySelected));
    if (countryFlag) {
        const std::string flag = CountryFlags::SpriteName(countrySelected);
        // An empty sprite name means there is no flag to show, so the sprite is hidden instead of
        // keeping the previous country's flag.
        countryFlag->setShown(!flag.empty());
        if (!flag.empty()) countryFlag->setSprite(flag);
    }
    const glm::vec3 p = MyMath::PolarTo3DCoords(hqLocationSelected, globeRadius());
    countryLabel->object().setPosition(p);
    if (Camera* cam = Camera::main()) {
        // Places the label at once, before it is made visible; fixedStep then moves it to its side
        // of the screen and keeps it following the camera.
        const glm::vec3 s = cam->worldToScreenPoint(p);
        countryLabel->setPos({s.x, s.y});
    }
    countryLabel->object().setActive(true);
    if (hqIndicator) {
        hqIndicator->setPosition(p);
        // The rotation that turns the up axis onto the outward direction at p, so the marker
        // stands upright on the globe's surface. This takes the globe's centre to be the world
        // origin.
        hqIndicator->setRotation(glm::quat(glm::vec3(0, 1, 0), glm::normalize(p)));
        hqIndicator->setActive(true);
    }
}

void CountrySelectControls::CenterTo(float longitude, float latitude) {
    CountrySelectControls* c = instance();
    if (!c || !c->mainCameraObject) return;
    // The camera angle runs against longitude with a quarter turn of offset: longitude 15 gives
    // -105, longitude -90 gives 0.
    c->mainCameraObject->SetTargetRot(latitude, -90 - longitude);
}

void CountrySelectControls::CenterToPlayersHq() {
    CenterTo(hqLocationSelected.x, hqLocationSelected.y);
}

void CountrySelectControls::frame() {
    if (Input::keyDown(Key::Escape)) {
        // The back key deals with one layer per press: first a dialog, then a window, and only
        // with neither open does it ask about leaving.
        if (NguiWindowManager::SomeDialogVisible())
            NguiWindowManager::HideDialog();
        else if (!NguiWindowManager::SomeWindowVisible())
            CancelButtonDelegate();
        else
            NguiWindowManager::BackKeyStep();
    }
    if (TouchTracker::clickJustOccured) PickAt(TouchTracker::lastClickPosition);
}

// Casts a ray through the clicked point and turns the hit into a rounded longitude and latitude. A
// miss, an object without Globe_Country or a country with a negative id leaves the selection as it
// was.
void CountrySelectControls::PickAt(glm::vec2 screenPoint) {
    Camera* cam = Camera::main();
    if (!cam) return;
    auto hit = Physics::raycast(cam->screenPointToRay(screenPoint));
    // Only the near side of the globe can be picked: the hit lies closer than the globe's centre.
    if (!hit || hit->distance >= glm::length(cam->object().position()) || !hit->object) return;
    auto* country = hit->object->getComponent<Globe_Country>();
    if (!country || country->countryServerId < 0) return;
    const glm::vec3 p = hit->point;
    // Reads the angles back from the hit point, with y as the polar axis: (1, 0, 1) gives
    // longitude 45 and latitude 0. The clamp keeps a quotient that rounding pushed just past 1
    // from making asin return NaN.
    const float lon = glm::degrees(std::atan2(p.z, p.x));
    const float lat = glm::degrees(std::asin(std::clamp(p.y / glm::length(p), -1.f, 1.f)));
    hqLocationSelected = RoundToThousandths({lon, lat});
    countrySelected = country->countryServerId;
    RepositionHQIndicator();
    if (!hqPlacementSound.empty()) Audio::play(hqPlacementSound);
}

// Keeps the label in the left or right sixth of the screen, on the side where its point lies, so
// that it does not cover the middle of the globe.
void CountrySelectControls::fixedStep() {
    if (!countryLabel || !countryLabel->object().activeInHierarchy()) return;
    Camera* cam = Camera::main();
    UiRoot* root = countryLabel->usersDetails ? countryLabel->usersDetails->object().getComponentInParent<UiRoot>()
                                              : Engine::findObjectOfType<UiRoot>();
    if (!cam || !root) return;
    const glm::vec3 s = cam->worldToScreenPoint(countryLabel->object().position());
    const glm::vec2 screen = root->screenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    float x = s.x;
    // With a width of 1200, a point at 500 moves to 200 and one at 700 to 1000, while one at 100
    // is already far enough out and stays.
    if (x < static_cast<float>(w) / 2)
        x = std::min(x, static_cast<float>(w / 6));
    else
        x = std::max(x, static_cast<float>(5 * w / 6));
    // Pulls the label toward mid-height by the given share: with height 800 and strength 0.25, a
    // point at 100 goes to 175. The clamp keeps it from passing the middle.
    const float y = s.y + (static_cast<float>(h) / 2 - s.y) * std::clamp(labelMidPullStrength, 0.f, 1.f);
    countryLabel->setPos({x, y});
}

void CountrySelectControls::CancelButtonDelegate() {
    if (hqUneditable) return;
    Ref<CountrySelectControls> self(this);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_changeIP_cancelChange_title"), ML::Text("dialog_changeIP_cancelChange_text"),
        [self] {
            // Tested again because the flag may have been set between opening the dialog and
            // answering it.
            if (!self || self->hqUneditable) return;
            self->hqUneditable = true;
            SceneInfo::GoToScene(SceneType::World, true);
        },
        nullptr);
}

void CountrySelectControls::ConfirmCountry() {
    if (hqUneditable) return;
    const glm::vec2 d = hqLocationSelected - PlayerInfo::hqLocation;
    // Compared with the headquarters in PlayerInfo, so picking other places and then returning to
    // the same point is no change and costs nothing.
    if (glm::dot(d, d) < sameLocationSq) {
        Ngui_GenericOKDialog::Display("", ML::Text("dialog_changeIP_locationWasNotChanged_text"), nullptr, true);
        return;
    }
    if (PlayerInfo::currency_credits() < hqMovePrice) {
        Ngui_GenericOKDialog::Display("", ML::Text("dialog_changeIP_notEnoughCredits_text"), nullptr, true);
        hqUneditable = true;
        SceneInfo::GoToScene(SceneType::World, true);
        return;
    }
    Ref<CountrySelectControls> self(this);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_chooseIP_confirm_title"),
        hqMovePrice > 0 ? ML::Text("dialog_changeIP_confirm_text", Globe_Country::GetCountryName(countrySelected),
                                   "{C} " + ML::ToString(hqMovePrice))
                        : ML::Text("dialog_chooseIP_confirm_text", Globe_Country::GetCountryName(countrySelected)),
        [self] {
            if (!self || self->hqUneditable) return;
            // The balance is tested once more here, since it may have changed while the dialog was
            // open. If the subtraction is refused, the location, the country and the flag are left
            // untouched and no request goes out.
            if (!PlayerInfo::SubtractAvailableCurrency(self->hqMovePrice, CurrencyType::Credits)) return;
            self->hqUneditable = true;
            PlayerInfo::hqLocation = hqLocationSelected;
            PlayerInfo::setCountryId(countrySelected);
            // The location is held in whole thousandths already; a float such as -131.068 lies a hair nearer
            // zero, so cutting its product would send the neighbouring thousandth. Rounding sends the one picked.
            NetRequest::NetRequest_moveHQLocation(
                static_cast<int>(std::lround(hqLocationSelected.x * thousandths)),
                static_cast<int>(std::lround(hqLocationSelected.y * thousandths)), countrySelected,
                PlayerInfo::playerId(),
                [self](const std::string& res, const NetRequestException* exc, const std::any&) {
                    if (self) self->ProcessNetResult_MoveHQLocation(res, exc);
                });
            if (self->waitingForServerResponseIndicator) self->waitingForServerResponseIndicator->ShowIndicator();
        },
        nullptr);
}

void CountrySelectControls::ProcessNetResult_MoveHQLocation(const std::string&, const NetRequestException* exc) {
    // Hidden before the result is looked at, so that the indicator does not stay up after an
    // error.
    if (waitingForServerResponseIndicator) waitingForServerResponseIndicator->HideIndicator();
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    SceneInfo::GoToScene(SceneType::World, true);
}

} // namespace zq
