#pragma once
// The first scene a new account sees: over a hidden globe the tutorial offers a new account (or the way to an
// existing one), then shows the globe with the live hacks, lets the player tap a country for the headquarters,
// asks for confirmation and an alias, and leads on to the second tutorial. The decisive steps are reported as
// progress (1090, 1110, 2000), so a restarted game resumes where the player was.
#include <any>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "shell/start/SceneControls.h"
#include "world/TutorialPhases.h"

namespace zq {

class CameraManipulation_final01;
class Label;
class NetRequestException;
class NguiWindow;
class Ngui_TutorialA_ChooseAliasWindow;
class Ngui_Universal_DelegateButton;
class ProcessingIndicator;
class SceneObject;
class TweenPosition;
class Widget;

class TutorialAControls : public SceneControls, public TutorialPhases {
public:
    TutorialAControls();

    // How far the country label is pulled toward the vertical middle of the screen (0..1).
    float labelMidPullStrength = 0.25f;
    // The way to an existing account; may be absent.
    Ref<SceneObject> loginUsingPlatformServiceButton;
    Ref<SceneObject> newAccountObject, newAccountParticles, worldHacksVisualization, globeObject;
    std::string hqPlacementSound;
    Ref<ProcessingIndicator> waitingForServerResponseIndicator;
    Ref<Ngui_TutorialA_ChooseAliasWindow> chooseAliasWindow_inspector;
    Ref<NguiWindow> crossPlatformConnectWindow_NewDevice_inspector, selectLanguageWindow_inspector;
    Ref<Ngui_Universal_DelegateButton> confirmButton;
    Ref<CameraManipulation_final01> mainCameraObject;
    Ref<Label> networkNameLabel;
    Ref<TweenPosition> networkNameTween;
    // Names the tapped country beside the globe, clear of the messages' area.
    Ref<Label> countryLabel;
    Ref<Widget> messagesArea;
    // The hint to pick a country under the globe: the label keeps this far above it (in root units) where they would
    // stand one over the other.
    Ref<Widget> hintArea;
    float hintGap = 0;
    float globeRadius_inspector = 8.875f;
    // Places on land (longitude and latitude in degrees), of which the pointer shows the one nearest to the side the
    // globe first turns to; none: the pointer stands where the globe faces.
    std::vector<glm::vec2> landSpots;
    bool showingZoomIndicator = false;
    // The progress to resume at when a language change reloads this scene.
    static inline int phaseBeforeSwitchingLang = 0;

    static TutorialAControls* instance() { return instance_.get(); }
    // The land the pointer shows since the globe appeared: of `landSpots` the nearest to the side it faced.
    glm::vec2 landToPick() const { return landToPick_; }
    // Of `landSpots`, the place nearest to the point of the equator at a longitude; that point without any.
    glm::vec2 LandNearest(float longitude) const;
    static float globeRadius();
    static NguiWindow* chooseAliasWindow();
    static NguiWindow* crossPlatformConnectWindow_NewDevice();
    static NguiWindow* selectLanguageWindow();

    void TutorialAdvance(int toValue = -1);
    // Also ends the wait for a zoom: after it, a zoom hides nothing.
    void HideAllTutIndicators();
    void RepositionHQIndicator();
    void ConfirmCountry();
    static void ProcessNetResult_setHQLocation(const std::string& res, const NetRequestException* exc,
                                               const std::any& misc);

protected:
    void onCreate() override;
    void start() override;
    void frame() override;
    void fixedStep() override;

private:
    Routine TutorialAction(int phase);
    void PickHeadquarters();
    void CountryConfirmed();
    void AliasAccepted();
    void ProcessNetResult_setAlias(const NetRequestException* exc);
    // The land nearest to a random side, to point at, and the longitude that faces it.
    int TurnToRandomSide();
    glm::vec2 landToPick_{0, 0};
    static inline Ref<TutorialAControls> instance_;
};

} // namespace zq
