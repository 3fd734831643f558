#pragma once
// The controller of the world scene: a globe with the player's headquarters, the networks that the server offers
// as targets, the available missions, collectable bonuses, live hack arcs, the target panel and the windows
// opened over it. The scene is built once, when both the world reply and the mission logs are in.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/protocol/NetRequest.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/start/SceneControls.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Camera;
class CameraManipulation_final01;
class Label;
class Mission;
class Ngui_Universal_DelegateButton;
class Ngui_World_AnotherUsersNetIcon;
class Ngui_World_CreditsBonus;
class Ngui_World_FullNetInfo;
class Ngui_World_MissionNetIcon;
class RealtimeWorldHacksVisualization;
class SceneObject;
class UiRoot;

class NetWorldControls : public SceneControls {
public:
    using LabelPair = std::pair<Ref<Ngui_World_AnotherUsersNetIcon>, glm::vec2>;

    Ref<Camera> relaxCamInspector;
    Ref<CameraManipulation_final01> mainCameraObject;
    float labelsTopBorder = 0.9f;
    float labelsBottomBorder = 0.2f;
    float labelMidPullStrength = 0.25f;
    // Root units: the least room between a column of labels and the safe area's edge, and between a column and the
    // globe's rim, where the pins of its edge stand.
    float labelsSideMargin = 0;
    float labelsClearOfTheRim = 0;
    Ref<SceneObject> uiRoot3D;
    Engine::Template anotherUsersNetIconTemplate;
    Engine::Template missionNetIconTemplate;
    Engine::Template creditsBonusTemplate, videoAdBonusTemplate, emailBonusTemplate, ingamePromoBonusTemplate;
    Engine::Template hqIndicator;
    Ref<RealtimeWorldHacksVisualization> hacksVisualization;
    Ref<Label> networkNameLabel;
    Ref<Label> newSearchPriceLabel;
    Ref<Ngui_Universal_DelegateButton> searchButton;
    Ref<SceneObject> searchButtonTutArrow;
    Ref<Ngui_World_FullNetInfo> fullNetInfo;
    Ref<SceneObject> searchingInProgress;
    float globeRadius_inspector = 8.875f;
    Ref<NguiWindow> consoleWindow;
    Ref<NguiWindow> optionsWindow;
    Ref<NguiWindow> videoAdWindow;
    Ref<NguiWindow> teamWindow;
    Ref<NguiWindow> goalsWindow;
    Ref<NguiWindow> crossPlatformConnectWindow_OldDevice;
    Ref<NguiWindow> crossPlatformConnectWindow_NewDevice;
    Ref<NguiWindow> crossPlatformConnectWindow_Select;
    Ref<NguiWindow> selectLanguageWindow;
    Ref<NguiWindow> emailSubscribeWindow;
    Ref<NguiWindow> ingamePromoWindow;
    // The player gave an e-mail address in this run.
    static inline bool alreadyEmailSubscribed = false;
    Ref<SceneObject> menuButtons;
    Ref<Ngui_Universal_DelegateButton> goalsButton;
    Ref<SceneObject> somethingNewInGoalsIndicator;
    std::string creditsCollectSound;

    std::vector<Ref<Ngui_World_AnotherUsersNetIcon>> usersNets;
    std::vector<Ref<Ngui_World_MissionNetIcon>> missionNets;
    std::vector<LabelPair> leftLabels, rightLabels;
    float periodDetailsAreConsideredUpToDate_inspector = 300;
    bool findingNewTargets = false;
    // The whole world reply; unset until it is in.
    std::optional<std::string> currentTargetsString;
    // The player's record asked for (a start straight onto the globe, with no administration load before it).
    bool playerInfoPending = false;
    int detailsRequestedForNetId = -1;
    bool sceneReady = false;
    // The headquarters marker made from hqIndicator.
    Ref<SceneObject> hqMarker;
    // The UI whose screen the labels are laid out on; found at start.
    Ref<UiRoot> labelsRoot;

    // The world scene's controller; none in other scenes.
    static NetWorldControls* instance() { return instance_.get(); }
    // The best player of the player's country, from the rankings; the news ticker names them.
    static inline std::string bestPlayerInCountry;
    static inline std::map<int, std::string> usersNetDetails;
    // Real time since start, seconds.
    static inline std::map<int, double> timeUsersNetDetailsAcquired;

    static Camera* relaxCam();
    static float globeRadius();
    static float periodDetailsAreConsideredUpToDate();

    static void FindNewTargets();
    // Longitude x and latitude y, degrees.
    static void CenterTo(glm::vec2 lonLat);
    static void CenterToPlayersHq();
    void RefreshSearchPrice();

    void PrepareScene();
    void ProcessNetResult_PlayerGetWorld(const std::string& res, const NetRequestException* exc);
    // The player's name, headquarters and country from their record.
    void ProcessNetResult_GetPlayerInfo(const std::string& res, const NetRequestException* exc);
    void ProcessNetResult_FindNewTargets(const std::string& res, const NetRequestException* exc);
    void CreateUsersNetIcons(const std::string& targets);
    void CreateMissionNetIcons();
    void PossiblePlatformServiceLinkingPopup();
    Routine InWorldTutorial();
    Routine FinalMessageWithDelay();

    // Label layout of every icon; the first step of each frame.
    void RelaxUserNetLabels();
    // One column of labels (screen pixels): sorted by height, pushed apart, held between the borders with the
    // top border last; each icon's pos is set.
    static void RelaxLabelColumn(std::vector<LabelPair>& column, float bottomBorder, float topBorder);

    void CreateBonusIcons(const std::string& bonuses);
    static bool CanShowEmailSubscribeBonus();
    static void BonusCollected(Ngui_World_CreditsBonus& bonus);

    static void ShowNetDetails(int netId, int level, const std::string& name, int countryId, float remainingShield);
    static void ShowMissionNetDetails(const std::shared_ptr<Mission>& mission);
    virtual void ShowMissionNetDetailsImpl(const std::shared_ptr<Mission>& mission);
    static void DeclineMission(const std::shared_ptr<Mission>& mission);
    static void ProcessNetResult_GetNetDetailsInWorld(const std::string& res, const NetRequestException* exc,
                                                      const std::any& misc);

    // Server ids of bonus categories with a look of their own in the scene; the rest are credit bonuses.
    static constexpr int videoAdBonusCategory = 3;
    // Experience from which the first and the second account-linking question are asked.
    static constexpr int linkingPopupFirstExp = 3000, linkingPopupSecondExp = 8000;

protected:
    void onCreate() override;
    void start() override;
    void frame() override;
    void lateFrame() override;

private:
    void DestroyTargetIcons();
    // Gliding labels that would lie on each other jump to their laid-out places, which lie apart.
    void KeepGlidingLabelsApart();
    // Labels under the open target panel give way to it.
    void GiveWayToThePanel();
    void ShowFinalTutorialStep();

    static inline Ref<NetWorldControls> instance_;
};

} // namespace zq
