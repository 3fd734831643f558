/*
 * Runs a tutorial scene as a row of numbered phases, each played by a coroutine that waits, posts
 * messages, shows or wires up scene objects and often advances by itself. Other phases stay until
 * the player acts: a tap on the globe, the confirmation, an accepted alias or a button. A tap is
 * read in `frame`, turned into a headquarters position and sent to the server, whose answer brings
 * up the confirm button. Several waits and callbacks check the current phase before they act,
 * because the scene may have moved on meanwhile.
 */
#include "world/TutorialAControls.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <random>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/MyMath.h"
#include "devtools/SimpleAnim.h"
#include "platform/audio/Audio.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRoot.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_TutorialA_ChooseAliasWindow.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "world/Globe_Country.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {
int global(int phase) {
    return TutorialManager::GetGlobalTutorialPhaseIdentifier(phase, SceneType::Unknown);
}
// A whole number of degrees in [-180, 179] that turns the globe to a random side.
int randomTurn() {
    // Seeded once for the whole run; later calls go on in the same sequence.
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_int_distribution<int>(-180, 179)(rng);
}
// Thousandths of a degree per radian: 1000 x 180 / pi.
constexpr float milliDegreesPerRadian = 57295.78f;
// nearbyint follows the current rounding mode, by default to the nearest whole number with ties to
// the even one: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}
// Game seconds after which the zoom hint is followed by the reminder to pick a country.
constexpr double reminderDelay = 10;
} // namespace

// The phases in the order they are played; `TutorialAction` has a case for each, so a new number
// needs one there too.
TutorialAControls::TutorialAControls()
    : TutorialPhases({0, 10, 20, 25, 30, 40, 50, 60, 70, 90, 95, 100, 110, 130}) {}

// Without a live scene the fallback equals the default of `globeRadius_inspector`; the two belong
// together.
float TutorialAControls::globeRadius() {
    return instance_ ? instance_->globeRadius_inspector : 8.875f;
}
NguiWindow* TutorialAControls::chooseAliasWindow() {
    return instance_ ? instance_->chooseAliasWindow_inspector.get() : nullptr;
}
NguiWindow* TutorialAControls::crossPlatformConnectWindow_NewDevice() {
    return instance_ ? instance_->crossPlatformConnectWindow_NewDevice_inspector.get() : nullptr;
}
NguiWindow* TutorialAControls::selectLanguageWindow() {
    return instance_ ? instance_->selectLanguageWindow_inspector.get() : nullptr;
}

void TutorialAControls::TutorialAdvance(int toValue) {
    // The phase is read inside the lambda, when it runs, and not at the time of this call, so the
    // coroutine is started for the phase that is current by then.
    Advance(toValue, [this] { startRoutine(TutorialAction(actTutPhase())); });
}

void TutorialAControls::HideAllTutIndicators() {
    showingZoomIndicator = false;
    TutorialPhases::HideAllTutIndicators();
}

void TutorialAControls::onCreate() {
    SceneControls::onCreate();
    instance_ = Ref<TutorialAControls>(this);
    if (SceneObject* o = loginUsingPlatformServiceButton.get()) o->setActive(false);
    if (SceneObject* o = worldHacksVisualization.get()) o->setActive(false);
    if (Label* l = countryLabel.get()) l->object().setActive(false);
    Ref<TutorialAControls> self(this);
    if (auto* b = confirmButton.get())
        b->SetOnClickDelegate([self] {
            if (self) self->ConfirmCountry();
        });
}

void TutorialAControls::start() {
    // Without a headquarters `fixedStep` leaves the country label alone until a tap sets one.
    PlayerInfo::UnsetHQLocation();
    if (auto* b = confirmButton.get()) b->object().setActive(false);
    if (auto* cam = mainCameraObject.get()) cam->SetTargetRot(0, static_cast<float>(-90 - randomTurn()));
    if (SceneObject* g = globeObject.get()) g->setActive(false);
    SceneInfo::SceneReady();
    if (auto* tween = networkNameTween.get()) {
        tween->setDelay(SceneInfo::sceneTransitionEfectDuration());
        tween->play();
    }
    // A value of 0 means there is no resume point. The jump target has to be in place before
    // AdvanceToTarget starts the phases.
    if (phaseBeforeSwitchingLang > 0) TutorialManager::TutPhaseToJumpTo = phaseBeforeSwitchingLang;
    AdvanceToTarget([this] { TutorialAdvance(); });
}

void TutorialAControls::frame() {
    if (TouchTracker::clickJustOccured) SkipTutWaitForSeconds();
    const int phase = actTutPhase();
    if ((phase == 60 || phase == 70) && TouchTracker::clickJustOccured) PickHeadquarters();
    if (phase == 95 && TouchTracker::clickJustOccured) TutorialAdvance(100);
    // A pinch counts as a zoom only once its distance is above 0; two fingers merely resting leave
    // the hint in place.
    if (showingZoomIndicator && (Input::wheel() != 0 || (MultiTouchGestureRecognizer::pinchingInProgress &&
                                                         MultiTouchGestureRecognizer::pinchDist > 0)))
        HideAllTutIndicators();
}

glm::vec2 TutorialAControls::LandNearest(float longitude) const {
    // Of two places, the nearer on the sphere has the larger cosine of its angle to the point: cos(lat) cos(dlon).
    glm::vec2 best{longitude, 0};
    // Below any possible product of cosines, so the first place is taken whatever its value; of
    // equal ones the earlier stays. At longitude 10 the place (20, 0) gives 1 x cos 10 = 0.985 and
    // (10, 60) gives 0.5 x 1 = 0.5, so the first wins. The cosine also takes care of the date
    // line: 179 and -179 count as 2 degrees apart.
    float bestCos = -2;
    for (const glm::vec2 land : landSpots) {
        const float c = std::cos(glm::radians(land.y)) * std::cos(glm::radians(land.x - longitude));
        if (c > bestCos) {
            bestCos = c;
            best = land;
        }
    }
    return best;
}

// The land nearest to a random side, faced straight: the pointer then stands in the globe's middle, clear of the
// messages at the left, whatever side the globe came to.
int TutorialAControls::TurnToRandomSide() {
    landToPick_ = LandNearest(static_cast<float>(randomTurn()));
    return static_cast<int>(std::lround(landToPick_.x));
}

// Casts a ray through the last click and takes the country it hits, with the exact point, as the
// headquarters. A tap beside the globe or on something that is no country changes nothing. The
// phase isn't advanced here, so while it is 60 or 70 another tap replaces the choice.
void TutorialAControls::PickHeadquarters() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Ray ray = camera->screenPointToRay(TouchTracker::lastClickPosition);
    // Only the near side of the globe: nearer than the camera is from the globe's centre.
    const float nearSide = glm::length(camera->object().position());
    auto hit = Physics::raycast(ray, nearSide);
    if (!hit || !hit->object) return;
    auto* country = hit->object->getComponent<Globe_Country>();
    if (!country) return;
    const glm::vec3 p = hit->point;
    // The globe's centre is the origin and y points to the pole. The point (1, 1, 0) gives
    // longitude 0 and latitude asin(0.707), which is 45 degrees, so hqY becomes 45000.
    const float longitude = std::atan2(p.z, p.x);
    const float latitude = std::asin(p.y / glm::length(p));
    const int hqX = roundHalfEven(longitude * milliDegreesPerRadian);
    const int hqY = roundHalfEven(latitude * milliDegreesPerRadian);
    // Made from the rounded whole numbers that are sent, so that the local place and the server's
    // agree to the thousandth of a degree.
    PlayerInfo::hqLocation = {static_cast<float>(hqX) / 1000, static_cast<float>(hqY) / 1000};
    PlayerInfo::setCountryId(country->countryServerId);
    if (Label* l = countryLabel.get()) {
        l->setText(Globe_Country::GetCountryName(country->countryServerId));
        l->object().setActive(true);
        // Puts the label in place at once instead of at the next fixed step. The label must be
        // active and the headquarters set by now, or the call returns without doing anything.
        fixedStep();
    }
    if (auto* w = waitingForServerResponseIndicator.get()) w->ShowIndicator();
    NetRequest::NetRequest_setHQLocation_tutorial(hqX, hqY, country->countryServerId, PlayerInfo::playerId(),
                                                  ProcessNetResult_setHQLocation);
    RepositionHQIndicator();
    HideAllTutIndicators();
}

// Keeps the country label beside the globe in three moves: to the side of the screen the
// headquarters is on, up above the hint, then out from under the messages. Each move reads the
// label's rectangle after the one before, so their order matters.
void TutorialAControls::fixedStep() {
    Label* l = countryLabel.get();
    Camera* camera = Camera::main();
    if (!l || !camera || !l->object().activeInHierarchy() || !PlayerInfo::HQLocationSet()) return;
    const glm::vec3 world = MyMath::PolarTo3DCoords(PlayerInfo::hqLocation, globeRadius_inspector);
    glm::vec3 s = camera->worldToScreenPoint(world);
    const glm::ivec2 screen = Display::screenSize();
    const int w = screen.x, h = screen.y;
    // The label goes into the outer sixth on the headquarters' side. On a screen 1200 wide a point
    // at 500 gives min(500, 200) = 200, and one at 700 gives max(700, 1000) = 1000.
    float x = s.x;
    if (x < static_cast<float>(w) / 2)
        x = std::min(x, static_cast<float>(w / 6));
    else
        x = std::max(x, static_cast<float>(5 * w / 6));
    // Pulls the label toward mid-height: on a screen 800 high with a pull of 0.25, a point at 100
    // moves to 100 + 300 x 0.25 = 175.
    const float y = s.y + (static_cast<float>(h) / 2 - s.y) * std::clamp(labelMidPullStrength, 0.0f, 1.0f);
    if (UiRoot* root = l->object().getComponentInParent<UiRoot>()) {
        glm::vec2 ui = root->screenToUi({x, y});
        l->object().setPosition({ui.x, ui.y, l->object().position().z});
        // Above the hint to pick a country rather than on it.
        if (Widget* hint = hintArea.get(); hint && hint->object().activeInHierarchy()) {
            const Rect label = l->rect(), below = hint->rect();
            // Here y grows upward and a rectangle's y is its lower edge. A hint at 10 with height
            // 30 and a gap of 5 gives 45, so a label whose lower edge is at 20 rises by 25,
            // provided the two overlap sideways.
            const float clear = below.y + below.h + hintGap;
            if (label.x < below.x + below.w && below.x < label.x + label.w && label.y < clear) {
                ui.y += clear - label.y;
                l->object().setPosition({ui.x, ui.y, l->object().position().z});
            }
        }
        // Below or beside Ada's messages rather than under them, whichever is the shorter way that stays clear of
        // the hint.
        if (Widget* messages = messagesArea.get(); messages && messages->object().activeInHierarchy()) {
            const Rect label = l->rect(), covered = messages->rect();
            if (!label.intersect(covered).empty()) {
                // The two ways out: right until the label's left edge meets the area's right edge,
                // or down until its top meets the area's lower edge. With the area at x 0 to 300
                // and y 400 to 700, and the label at x 200 to 320 and y 380 to 420, right is 100
                // and down is 20.
                const float right = covered.x + covered.w - label.x, down = label.y + label.h - covered.y;
                bool downClear = true;
                if (Widget* hint = hintArea.get(); hint && hint->object().activeInHierarchy()) {
                    const Rect below = hint->rect();
                    // Down is free when the label passes the hint on the left or right, or still
                    // ends above the hint and its gap. If it isn't, the label goes right however
                    // far that is.
                    downClear = label.x + label.w <= below.x || label.x >= below.x + below.w ||
                                label.y - down >= below.y + below.h + hintGap;
                }
                if (right < down || !downClear)
                    ui.x += right;
                else
                    ui.y -= down;
                l->object().setPosition({ui.x, ui.y, l->object().position().z});
            }
        }
    }
}

// Moves nothing: it plays the placement sound, and only when a headquarters is set.
void TutorialAControls::RepositionHQIndicator() {
    if (PlayerInfo::HQLocationSet()) Audio::play(hqPlacementSound);
}

void TutorialAControls::ProcessNetResult_setHQLocation(const std::string&, const NetRequestException* exc,
                                                       const std::any&) {
    // Static and without a captured scene, so it looks up the live one, which may be gone when the
    // answer comes. An error is still reported then.
    TutorialAControls* self = instance();
    if (self)
        if (auto* w = self->waitingForServerResponseIndicator.get()) w->HideIndicator();
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    // A late answer to an earlier tap must not bring the button back after the country was
    // confirmed, which is phase 90.
    if (self && self->actTutPhase() < 90)
        if (auto* b = self->confirmButton.get()) b->object().setActive(true);
}

void TutorialAControls::ConfirmCountry() {
    Ref<TutorialAControls> self(this);
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_chooseIP_confirm_title"),
        ML::Text("dialog_chooseIP_confirm_text", Globe_Country::GetCountryName(PlayerInfo::countryId())),
        [self] {
            // The dialog is closed even when the scene has gone; only the step after it needs the
            // scene.
            NguiWindowManager::HideDialog();
            if (self) self->CountryConfirmed();
        },
        nullptr);
}

void TutorialAControls::CountryConfirmed() {
    NetRequest::NetRequest_setTutorial(PlayerInfo::playerId(), global(90), nullptr);
    TutorialAdvance(90);
    if (auto* b = confirmButton.get()) b->object().setActive(false);
}

void TutorialAControls::AliasAccepted() {
    auto* window = chooseAliasWindow_inspector.get();
    if (!window) return;
    // Cleared while the request runs, so that the window can't call in here a second time. A
    // refusal sets it again in `ProcessNetResult_setAlias`.
    window->aliasAcceptedDelegate = nullptr;
    if (auto* w = waitingForServerResponseIndicator.get()) w->ShowIndicator();
    Ref<TutorialAControls> self(this);
    // Progress and alias travel in one request, so phase 110 isn't reported apart from the name it
    // depends on.
    NetRequest::NetRequest_setTutorialAndPlayerAlias(
        PlayerInfo::playerId(), global(110), window->GetChosenAlias(),
        [self](const std::string&, const NetRequestException* exc, const std::any&) {
            if (self) self->ProcessNetResult_setAlias(exc);
        });
}

void TutorialAControls::ProcessNetResult_setAlias(const NetRequestException* exc) {
    if (auto* w = waitingForServerResponseIndicator.get()) w->HideIndicator();
    auto* window = chooseAliasWindow_inspector.get();
    if (exc && window) {
        // A refused alias (most often a taken one) is asked for again, never taken as accepted.
        Ngui_GenericToastMessage::Display(exc->exceptionType == NetRequestExceptionType::DbDuplicityException
                                              ? ML::Text("toast_selectAlias_taken")
                                              : NetRequestExceptionTypeMethods::MessageToDisplay(exc->exceptionType),
                                          Ngui_GenericToastMessage::ToastType::Warning);
        // Undoes what sending changed, the flag, the button's text and the delegate, so that the
        // player can try another name.
        window->sendingAlias = false;
        if (Label* l = window->confirmButtonLabel.get()) l->setText(ML::Text("selectAlias_confirm"));
        Ref<TutorialAControls> self(this);
        window->SetAliasAcceptedDelegate([self] {
            if (self) self->AliasAccepted();
        });
        return;
    }
    // The login changes only after the server has accepted the name. Phase 110 was reported in the
    // same request, so the advance below needs no report of its own.
    PlayerInfo::setLogin(window ? window->GetChosenAlias() : PlayerInfo::login());
    NguiWindowManager::HideWindow();
    TutorialAdvance(110);
}

// Plays one phase. Several of these routines can be alive at once, because many advance to the
// next phase before they end or go on waiting after it has begun.
Routine TutorialAControls::TutorialAction(int phase) {
    HideAllTutIndicators();
    // Read once at the start: after a wait the answer could belong to a later phase.
    const bool skipping = CurrentPhaseSkipped();
    Ref<TutorialAControls> self(this);
    // The lambda is a coroutine that reads its captures from the closure, so the closure has to
    // outlive the wait. It does, as a local of this routine, which awaits each call.
    auto wait = [this, skipping](float s) -> Routine {
        if (!skipping) co_await TutorialWaitForSeconds(s);
    };
    switch (phase) {
    case 0:
        TutorialAdvance();
        break;
    case 10:
        co_await wait(2);
        Message("TutA_K1");
        TutorialAdvance();
        break;
    case 20:
        co_await wait(2);
        Message("TutA_K2");
        co_await wait(1);
        if (SceneObject* o = loginUsingPlatformServiceButton.get()) o->setActive(true);
        if (SceneObject* indicator = ShowTutIndicator())
            if (auto* b = indicator->getComponentInChildren<Ngui_Universal_DelegateButton>(true))
                b->SetOnClickDelegate([self] {
                    if (!self) return;
                    if (SceneObject* fx = self->newAccountParticles.get()) fx->setActive(true);
                    self->TutorialAdvance();
                });
        break;
    case 25:
        // From here on a language change resumes after the choice of account instead of asking for
        // it again.
        phaseBeforeSwitchingLang = global(25);
        co_await wait(1);
        Message("TutA_K25");
        TutorialAdvance();
        break;
    case 30: {
        if (SceneObject* o = newAccountObject.get()) o->setActive(false);
        co_await wait(2);
        float appear = 0;
        if (SceneObject* g = globeObject.get()) {
            g->setActive(true);
            if (auto* anim = g->getComponent<SimpleAnim>()) {
                anim->PlayAnimIfPossible(false, 0);
                appear = anim->loopDuration;
            }
        }
        // For longitudes from -180 to 180 this lies between 90 and 450, while the angle set in
        // `start` lies between -269 and 90. The globe therefore turns one way, by up to two turns.
        if (auto* cam = mainCameraObject.get()) cam->SetTargetRot(0, static_cast<float>(270 - TurnToRandomSide()));
        // Advances before the wait, so that the next phase runs while the globe still appears; the
        // arcs come on when its animation is over.
        TutorialAdvance();
        co_await Wait::seconds(appear);
        if (SceneObject* arcs = worldHacksVisualization.get()) arcs->setActive(true);
        break;
    }
    case 40:
        co_await wait(2);
        Message("TutA_K3");
        TutorialAdvance();
        break;
    case 50:
        co_await wait(3);
        Message("TutA_K4");
        TutorialAdvance();
        break;
    case 60: {
        ShowTutIndicator();
        auto* cam = mainCameraObject.get();
        const float zoom = cam ? cam->GetTargetZoom() : 0;
        co_await wait(8);
        // Fetched again, since the camera may have gone during the wait.
        cam = mainCameraObject.get();
        // An unchanged target zoom after the wait means that the player hasn't zoomed, and phase
        // 70 shows how. A player who has stays in phase 60, where a tap picks a country just as in
        // 70.
        if (actTutPhase() == 60 && (!cam || cam->GetTargetZoom() == zoom)) TutorialAdvance(70);
        if (!skipping) co_await Wait::seconds(reminderDelay);
        // This routine runs on beside phase 70. Below 80 no country has been confirmed yet, so the
        // reminder still applies.
        if (actTutPhase() < 80) Message("TutA_K65");
        break;
    }
    case 70:
        ShowTutIndicator();
        // Has to come after the HideAllTutIndicators at the top, which clears this flag.
        showingZoomIndicator = true;
        Message("TutA_K5");
        break;
    case 90:
        phaseBeforeSwitchingLang = global(90);
        co_await wait(0.25f);
        Message("TutA_K7");
        TutorialAdvance();
        break;
    case 95:
        co_await wait(4);
        // A click during the wait may have advanced already from `frame`; the check keeps phase
        // 100 from being entered twice.
        if (actTutPhase() == 95) TutorialAdvance(100);
        break;
    case 100:
        // On the way to a later phase the alias window stays closed; opening it would ask for a
        // name again.
        if (skipping) break;
        if (auto* window = chooseAliasWindow_inspector.get())
            window->SetAliasAcceptedDelegate([self] {
                if (self) self->AliasAccepted();
            });
        NguiWindowManager::ShowWindow(NguiWindowType::TutorialA_ChooseAlias, false);
        break;
    case 110:
        phaseBeforeSwitchingLang = global(110);
        co_await wait(0.25f);
        Message("TutA_K8");
        TutorialAdvance();
        break;
    case 130:
        co_await wait(1.5f);
        if (SceneObject* indicator = ShowTutIndicator())
            if (auto* b = indicator->getComponentInChildren<Ngui_Universal_DelegateButton>(true))
                b->SetOnClickDelegate([] {
                    // The resume point serves a reload of this scene only: a network that starts here later
                    // begins at its own progress.
                    phaseBeforeSwitchingLang = 0;
                    NetRequest::NetRequest_setTutorial(
                        PlayerInfo::playerId(),
                        TutorialManager::GetGlobalTutorialPhaseIdentifier(0, SceneType::Tutorial_B), nullptr);
                });
        break;
    default:
        break;
    }
}

} // namespace zq
