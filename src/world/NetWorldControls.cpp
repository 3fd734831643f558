/*
 * Drives the globe scene from a start request through to play: start() sends for the world reply,
 * and the reply handlers and frame() each try PrepareScene, which does its work only when what it
 * waits for is in. PrepareScene splits the stored reply at '@' and hands the sections to the icon
 * builders, the goals, the rankings, the hack arcs and the cache of target details. A paid target
 * search later replaces the target icons and the gold from a reply read with the same section
 * numbers. The flag findingNewTargets keeps searches from overlapping, and a failed world or
 * search request leaves it set.
 */
#include "world/NetWorldControls.h"

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "core/util/MyMath.h"
#include "platform/device/GameService.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "services/AdManager.h"
#include "services/account/Ngui_World_OptionsWindow.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/LoginServices.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/PopupManager.h"
#include "world/GoalManager.h"
#include "world/MissionManager.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_ConsoleWindow.h"
#include "world/Ngui_World_FullNetInfo.h"
#include "world/RealtimeWorldHacksVisualization.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {

// Sections of the world reply.
constexpr size_t targetsSection = 0, bonusesSection = 1, goldSection = 2, flagsSection = 3, goalsSection = 4,
                 firstRankingSection = 5, rankingSections = 4, hacksSection = 9, firstDetailsSection = 10;
// Stands both for the local tutorial phase and for the value sent to the server when the last
// globe step is finished.
constexpr int tutorialDoneId = 10000;
constexpr double tutorialSearchDelay = 2, tutorialArrowDelay = 1, finalMessageDelay = 1;

// A reply with fewer sections than expected reads as empty text for the absent ones, so callers
// need no size check of their own.
std::string section(const std::vector<std::string>& sections, size_t i) {
    return i < sections.size() ? sections[i] : std::string();
}

// Reads the first comma field of the first ';' record, with 0 as the fallback: "1500,7;20" gives
// 1500. Taking front() relies on split returning at least one piece, even for empty text.
int firstRecordInt(const std::string& text) {
    return DelimitedText(Delimited::split(text, ';').front(), ',', "world reply").intOr(0, 0);
}

} // namespace

// The two detail caches are static and so outlive a scene. They are emptied here so that a new
// globe starts from the details in its own world reply.
void NetWorldControls::onCreate() {
    SceneControls::onCreate();
    instance_ = Ref<NetWorldControls>(this);
    usersNetDetails.clear();
    timeUsersNetDetailsAcquired.clear();
}

// Null when no world controller exists, so callers test the result before projecting points with
// it.
Camera* NetWorldControls::relaxCam() {
    return instance_ ? instance_->relaxCamInspector.get() : nullptr;
}
// Without a controller the result equals the default of globeRadius_inspector, so positions can
// still be worked out.
float NetWorldControls::globeRadius() {
    return instance_ ? instance_->globeRadius_inspector : 8.875f;
}
// In seconds, on the same clock as timeUsersNetDetailsAcquired.
float NetWorldControls::periodDetailsAreConsideredUpToDate() {
    return instance_ ? instance_->periodDetailsAreConsideredUpToDate_inspector : 300;
}

void NetWorldControls::start() {
    if (!SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) AdManager::Init();
    // A root that was already assigned is kept; the search through the scene is only the fallback.
    if (!labelsRoot) labelsRoot = Engine::findObjectOfType<UiRoot>();
    if (networkNameLabel) networkNameLabel->setText(PlayerInfo::login());
    RefreshSearchPrice();
    if (fullNetInfo) fullNetInfo->object().setActive(false);
    if (searchingInProgress) searchingInProgress->setActive(false);
    // Searches are locked until the world reply is in; otherwise the two replies could both
    // rebuild the target icons and set the gold.
    findingNewTargets = true;
    // Counts as not linked until PrepareScene reads the account flags from the reply.
    PlayerInfo::platformServiceLinked = false;
    // The reply can come after this controller is gone, so the callback holds a Ref and does
    // nothing once it is empty.
    Ref<NetWorldControls> self(this);
    NetRequest::NetRequest_playerGetWorld(
        PlayerInfo::playerId(), PlayerInfo::countryId(),
        [self](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (self) self->ProcessNetResult_PlayerGetWorld(res, exc);
        });
    // Nothing is called back here when the logs arrive; frame() polls missionLogsReady and builds
    // the scene then.
    if (!MissionManager::missionLogsReady()) MissionManager::RequestLogsRefresh();
    // A game started again at a tutorial step on the globe (the fifth tutorial's, or the last one's) comes here
    // straight from the start scene, before any load of the player's record: the globe asks for it, so that the
    // player's panel and headquarters show.
    if (PlayerInfo::login().empty()) {
        // Set before the request goes out, because PrepareScene refuses to run while it is true.
        // Without it a faster world reply would build the scene with no headquarters position
        // known.
        playerInfoPending = true;
        NetRequest::NetRequest_getPlayerInfo(
            PlayerInfo::playerId(), [self](const std::string& res, const NetRequestException* exc, const std::any&) {
                if (self) self->ProcessNetResult_GetPlayerInfo(res, exc);
            });
    }
    if (searchButtonTutArrow) searchButtonTutArrow->setActive(false);
    if (SceneInfo::GetSceneType() == SceneType::World &&
        TutorialManager::TutPhaseToJumpTo == TutorialManager::FinalInWorldTutorialPhaseId)
        startRoutine(InWorldTutorial());
}

void NetWorldControls::ProcessNetResult_PlayerGetWorld(const std::string& res, const NetRequestException* exc) {
    // A world that cannot be had leaves the scene covered for ever; the start scene loads everything again.
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    // Kept rather than used on the spot, since the mission logs or the player's record may still
    // be on their way. Being optional, it tells an empty reply from none at all.
    currentTargetsString = res;
    if (MissionManager::missionLogsReady()) PrepareScene();
    // Opens the search even if the scene itself is still waiting for the logs or the player's
    // record.
    findingNewTargets = false;
}

void NetWorldControls::ProcessNetResult_GetPlayerInfo(const std::string& res, const NetRequestException* exc) {
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    // The reads without a fallback throw ParseError on an absent or malformed field. That ends
    // like a failed request: playerInfoPending stays true, so the scene is not built from half a
    // record.
    try {
        const DelimitedText f(Delimited::split(res, ';').front(), ',', "player info");
        PlayerInfo::setLogin(NetRequest::ReplaceSpecialDelims(f.text(1)));
        // Country 0: the player has not set up a headquarters yet, and the globe shows none.
        if (const int country = f.toInt(13); country > 0) {
            // The record carries thousandths of a degree, longitude first: 21012 and 52230 become
            // 21.012 and 52.23.
            PlayerInfo::hqLocation = {static_cast<float>(f.toInt(11)) / 1000.f,
                                      static_cast<float>(f.toInt(12)) / 1000.f};
            PlayerInfo::setCountryId(country);
        }
    } catch (const ParseError&) {
        NetRequest::NetRelatedError();
        return;
    }
    if (networkNameLabel) networkNameLabel->setText(PlayerInfo::login());
    playerInfoPending = false;
    // The world reply may have come first and been turned away by the pending flag, so the build
    // is tried again here.
    if (MissionManager::missionLogsReady()) PrepareScene();
}

void NetWorldControls::PrepareScene() {
    // Makes the several callers harmless: whichever comes last with everything present does the
    // build, and later calls return at once.
    if (sceneReady || !currentTargetsString || playerInfoPending) return;
    const std::vector<std::string> sections = Delimited::split(*currentTargetsString, '@');
    // An absent flags section yields empty fields, which read as not linked and not subscribed.
    const DelimitedText flags(Delimited::split(section(sections, flagsSection), ';').front(), ',', "account flags");
    PlayerInfo::platformServiceLinked = flags.textOr(0, "") == "1";
    // Must come before CreateBonusIcons, which asks CanShowEmailSubscribeBonus and so depends on
    // this flag.
    alreadyEmailSubscribed = flags.textOr(2, "") == "1";
    if (!SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) {
        CreateUsersNetIcons(section(sections, targetsSection));
        CreateBonusIcons(section(sections, bonusesSection));
    }
    // Unlike targets and bonuses, missions are put on the globe in tutorial scenes too.
    CreateMissionNetIcons();
    PlayerInfo::setCurrency_gold(firstRecordInt(section(sections, goldSection)));
    // Needs the linked flag read above; with the value left by start() a linked player could be
    // asked again.
    PossiblePlatformServiceLinkingPopup();
    RefreshSearchPrice();
    // Set before the rest of the build, so frame() will not enter it a second time.
    sceneReady = true;
    SceneInfo::SceneReady();

    const glm::vec3 p = MyMath::PolarTo3DCoords(PlayerInfo::hqLocation, globeRadius());
    if (hqIndicator && uiRoot3D) {
        SceneObject& marker = hqIndicator(uiRoot3D.get());
        marker.setPosition(p);
        // The two-vector quaternion below is the rotation that carries the up axis onto the
        // outward direction at p.
        marker.setRotation(glm::quat(1, 0, 0, 0));
        // It stands radially on the globe.
        marker.setRotation(glm::quat(glm::vec3(0, 1, 0), glm::normalize(p)));
        if (auto* button = marker.getComponentInChildren<Ngui_Universal_DelegateButton>())
            button->SetOnClickDelegate([] { CenterToPlayersHq(); });
        hqMarker = &marker;
    }
    CenterToPlayersHq();
    // The goal section is handed over before the goal instances are asked for further down.
    GoalManager::ManualReinit(section(sections, goalsSection));

    if (goalsButton) {
        // Hidden until the goal instances arrive, so it cannot be pressed while there is nothing
        // to list.
        goalsButton->object().setActive(false);
        if (somethingNewInGoalsIndicator) somethingNewInGoalsIndicator->setActive(false);
        Ref<NetWorldControls> self(this);
        GoalManager::GetCurrentGoalInstances([self](const std::vector<GoalManager::GoalInstancePtr>& goals) {
            if (!self || !self->goalsButton) return;
            self->goalsButton->object().setActive(true);
            // A goal counts as new when its server id is not among the stored ids. With "4,9"
            // stored, goals 4 and 9 leave the mark off, while goals 4 and 12 turn it on.
            const std::vector<std::string> seen = Delimited::split(Persistence::GetLastAvailableGoalIds(), ',');
            bool somethingNew = false;
            for (const auto& goal : goals)
                if (std::find(seen.begin(), seen.end(), std::to_string(goal->serverId)) == seen.end())
                    somethingNew = true;
            if (!somethingNew || !self->somethingNewInGoalsIndicator) return;
            self->somethingNewInGoalsIndicator->setActive(true);
            self->goalsButton->SetOnClickDelegate([self] {
                if (self && self->somethingNewInGoalsIndicator) self->somethingNewInGoalsIndicator->setActive(false);
            });
        });
    }

    // Joins sections 5 to 8 back into one '@' text for the ladders window. Absent sections still
    // get their separator, so the position of each ranking holds.
    std::string rankings;
    for (size_t i = 0; i < rankingSections; ++i)
        rankings += (i ? "@" : "") + section(sections, firstRankingSection + i);
    if (auto* ladders = dynamic_cast<Ngui_World_ConsoleWindow*>(consoleWindow.get())) ladders->Init(rankings);
    if (hacksVisualization) hacksVisualization->LoadWorldHacks(section(sections, hacksSection));

    // Details come in pairs from section 10 on, with i on the second of each pair: 10 with 11,
    // then 12 with 13. A last section without a partner is left out.
    for (size_t i = firstDetailsSection + 1; i < sections.size(); i += 2) {
        // The first comma field of the pair's first section is the network id. A pair whose id
        // does not parse is skipped, and a repeated id keeps the later pair.
        const auto key = Delimited::parseInt(Delimited::split(sections[i - 1], ',').front());
        if (!key) continue;
        // The time of arrival is stored beside the text so that the age of the details can be
        // measured against the up-to-date period.
        timeUsersNetDetailsAcquired[*key] = Engine::realtimeSinceStartup();
        usersNetDetails[*key] = sections[i - 1] + "@" + sections[i];
    }
}

// An icon may already be gone by other means, hence the test. Clearing the list keeps the
// per-frame passes from visiting dead entries.
void NetWorldControls::DestroyTargetIcons() {
    for (auto& icon : usersNets)
        if (icon) icon->object().destroy();
    usersNets.clear();
}

// Replaces the whole set of targets; even an empty list or a lacking template leaves the old icons
// removed.
void NetWorldControls::CreateUsersNetIcons(const std::string& targets) {
    DestroyTargetIcons();
    if (!anotherUsersNetIconTemplate || !uiRoot3D) return;
    for (const std::string& record : Delimited::split(targets, ';')) {
        // Drops the empty piece after a closing ';' and other scraps too short to be a target.
        if (record.size() <= 3) continue;
        const DelimitedText f(record, ',', "target");
        const int playerId = f.intOr(0, -1);
        const std::string nick = f.has(1) ? NetRequest::ReplaceSpecialDelims(f.text(1)) : std::string();
        // The third field is experience, not a level, and is converted here. A record without it
        // gets level -1.
        const int level = f.has(2) ? PlayerLevelSystem::GetLevelFromExp(f.intOr(2, 0)) : -1;
        // Thousandths of a degree again: "-74006,40713" in fields 3 and 4 gives longitude -74.006
        // and latitude 40.713.
        const glm::vec2 hq(f.floatOr(3, 0) / 1000.f, f.floatOr(4, 0) / 1000.f);
        const int country = f.intOr(5, -1);
        const float shield = f.floatOr(6, 0);
        // A target without a name is passed over before its icon is made, so nothing has to be
        // undone.
        if (nick.empty()) continue;
        SceneObject& o = anotherUsersNetIconTemplate(uiRoot3D.get());
        o.setPosition(MyMath::PolarTo3DCoords(hq, globeRadius()));
        auto* icon = o.getComponent<Ngui_World_AnotherUsersNetIcon>();
        icon->playerId = playerId;
        icon->setNick(nick);
        icon->setNetLevel(level);
        icon->countryId = country;
        icon->playerHqPos = hq;
        icon->setRemainingShieldTime(shield);
        // The label starts at the pin's own place on the screen, and the layout moves it from
        // there in later frames.
        if (Camera* cam = relaxCam()) {
            const glm::vec3 s = cam->worldToScreenPoint(o.position());
            icon->setPos({s.x, s.y});
        }
        usersNets.emplace_back(icon);
    }
}

// Mission icons share the fields of player icons, filled from the mission instead of a reply.
void NetWorldControls::CreateMissionNetIcons() {
    for (auto& icon : missionNets)
        if (icon) icon->object().destroy();
    missionNets.clear();
    if (!missionNetIconTemplate || !uiRoot3D) return;
    for (const auto& mission : MissionManager::GetCurrentlyAvailableMissions()) {
        SceneObject& o = missionNetIconTemplate(uiRoot3D.get());
        o.setPosition(MyMath::PolarTo3DCoords(mission->hqPos, globeRadius()));
        auto* icon = o.getComponent<Ngui_World_MissionNetIcon>();
        // For a mission icon this field holds the mission id, so it must not be sent to the server
        // as a player's id.
        icon->playerId = mission->missionId;
        icon->setNick(mission->missionName());
        icon->setNetLevel(0);
        icon->countryId = mission->countryId;
        icon->playerHqPos = mission->hqPos;
        if (Camera* cam = relaxCam()) {
            const glm::vec3 s = cam->worldToScreenPoint(o.position());
            icon->setPos({s.x, s.y});
        }
        icon->setMission(mission);
        missionNets.emplace_back(icon);
    }
}

// The label layout sets each icon's pos, and the panel test reads it, so the layout runs first.
void NetWorldControls::frame() {
    RelaxUserNetLabels();
    GiveWayToThePanel();
    if (!sceneReady && currentTargetsString && MissionManager::missionLogsReady()) PrepareScene();
    // Clicks on widgets (icons, labels, the panel's buttons) are the widgets' own and raise no click here, so
    // they keep their effect; any other click closes the panel.
    if (TouchTracker::clickJustOccured) {
        if (fullNetInfo) fullNetInfo->object().setActive(false);
        if (menuButtons) menuButtons->setActive(true);
    }
}

void NetWorldControls::GiveWayToThePanel() {
    // Null when the panel is closed or has no widget. The update below then clears labelCovered on
    // the icons, which brings back labels hidden earlier.
    const Widget* panel = fullNetInfo && fullNetInfo->object().activeInHierarchy()
                              ? fullNetInfo->object().getComponent<Widget>()
                              : nullptr;
    const Rect covered = panel ? panel->screenRect() : Rect{};
    auto update = [&](Ngui_World_AnotherUsersNetIcon* icon) {
        // pos is the label's centre, so half the size is taken off to get the corner: a 120 by 40
        // label at (400, 300) starts at (340, 280).
        const Rect label{icon->pos().x - icon->detailsRect.w / 2, icon->pos().y - icon->detailsRect.h / 2,
                         icon->detailsRect.w, icon->detailsRect.h};
        icon->labelCovered = panel && !label.intersect(covered).empty();
    };
    for (auto& icon : usersNets)
        if (icon) update(icon.get());
    for (auto& icon : missionNets)
        if (icon) update(icon.get());
}

void NetWorldControls::RefreshSearchPrice() {
    if (!newSearchPriceLabel) return;
    newSearchPriceLabel->setText("$ " +
                                 ML::ToString(PlayerLevelSystem::GetNewTargetsSearchPrice(PlayerInfo::experience())));
}

void NetWorldControls::FindNewTargets() {
    NetWorldControls* w = instance();
    // Also refuses while the first world reply is outstanding, before any gold is taken.
    if (!w || w->findingNewTargets) return;
    // Worked out from experience by the same call as the price label, so the price shown is the
    // price charged.
    const int price = PlayerLevelSystem::GetNewTargetsSearchPrice(PlayerInfo::experience());
    // Checks and takes the gold in one step; on false the search ends with the toast and the old
    // targets stay.
    if (!PlayerInfo::SubtractAvailableCurrency(price, CurrencyType::Gold)) {
        Ngui_GenericToastMessage::Display(ML::Text("toast_notEnoughResources"),
                                          Ngui_GenericToastMessage::ToastType::Error);
        return;
    }
    w->DestroyTargetIcons();
    if (w->fullNetInfo) w->fullNetInfo->object().setActive(false);
    if (w->searchingInProgress) w->searchingInProgress->setActive(true);
    // Set before the request, so a second press cannot pay for another search while this one runs.
    w->findingNewTargets = true;
    Ref<NetWorldControls> self(w);
    NetRequest::NetRequest_findNewTargets(
        PlayerInfo::playerId(), [self](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (self) self->ProcessNetResult_FindNewTargets(res, exc);
        });
}

void NetWorldControls::ProcessNetResult_FindNewTargets(const std::string& res, const NetRequestException* exc) {
    // The gold is already taken and the search stays locked: the start scene sets both right again.
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    const std::vector<std::string> sections = Delimited::split(res, '@');
    CreateUsersNetIcons(section(sections, targetsSection));
    if (searchingInProgress) searchingInProgress->setActive(false);
    // The server's balance replaces the amount reduced locally when the search began.
    PlayerInfo::setCurrency_gold(firstRecordInt(section(sections, goldSection)));
    RefreshSearchPrice();
    findingNewTargets = false;
}

void NetWorldControls::CenterTo(glm::vec2 lonLat) {
    NetWorldControls* w = instance();
    if (!w || !w->mainCameraObject) return;
    // Turns a place into camera angles: pitch is the latitude and yaw is -90 less the longitude.
    // Longitude 30, latitude 50 gives (50, -120).
    w->mainCameraObject->SetTargetRot(lonLat.y, -90 - lonLat.x);
}

void NetWorldControls::CenterToPlayersHq() {
    CenterTo(PlayerInfo::hqLocation);
}

void NetWorldControls::PossiblePlatformServiceLinkingPopup() {
    // Without the platform's game service (the desktop) there is nothing to link to.
    if (!GameService::available()) return;
    if (PlayerInfo::platformServiceLinked || PlayerInfo::alreadyFailedToLinkPlatformService ||
        Persistence::AlreadyManuallyDisconnectedPlatformLoginService() ||
        PlayerInfo::experience() < linkingPopupFirstExp)
        return;
    // Below 3000 experience nothing is asked, from 3000 to 7999 the first question, from 8000 the
    // second. A player first seen here with 9000 gets the second without having had the first.
    const int order = PlayerInfo::experience() < linkingPopupSecondExp ? 1 : 2;
    if (Persistence::GetPlatformServiceLinkingPopupAlreadyShown(order)) return;
    Ngui_GenericYesNoDialog::Display(
        ML::Text("dialog_linkingPopup_accountNotConnectedToPlatformService_title_android"),
        ML::Text("dialog_linkingPopup_accountNotConnectedToPlatformService_text"),
        [options = Ref<NguiWindow>(optionsWindow)] {
            // The platform session is ended before linking starts, so the sign-in begins afresh.
            LoginServices::PlatformLogOut();
            // The options window answers the sign-in as its own link button does: a failure is told, a network
            // already linked elsewhere is offered.
            if (auto* o = dynamic_cast<Ngui_World_OptionsWindow*>(options.get())) {
                Ref<Ngui_World_OptionsWindow> window(o);
                AutomaticPlatformServiceLinker::LinkPlatformService([window](const std::string& code) {
                    if (window) window->LinkPlatformServiceCallback(code);
                });
                return;
            }
            // Used when no options window is there to take the answer.
            AutomaticPlatformServiceLinker::LinkPlatformService(
                AutomaticPlatformServiceLinker::LinkPlatformServiceCallback);
        },
        [] {}, true, ML::Text("dialog_linkingPopup_accountNotConnectedToPlatformService_but1"),
        ML::Text("dialog_linkingPopup_accountNotConnectedToPlatformService_but2"));
    // Recorded as soon as the question is put up, whatever the player answers, so each of the two
    // is asked once.
    Persistence::SetPlatformServiceLinkingPopupAlreadyShown(order);
}

Routine NetWorldControls::InWorldTutorial() {
    // The button stays hidden until the message about it has been up for a second, so it cannot be
    // pressed early.
    if (searchButton) searchButton->object().setActive(false);
    co_await Wait::seconds(tutorialSearchDelay);
    PopupManager::DisplayTutorialMessage(ML::GetLocalizedTutorialMessage("TutWorld_SearchButton"));
    co_await Wait::seconds(tutorialArrowDelay);
    if (searchButton) {
        searchButton->object().setActive(true);
        Ref<NetWorldControls> self(this);
        // In this step a press moves the tutorial on instead of starting a paid search.
        searchButton->SetOnClickDelegate([self] {
            if (self) self->ShowFinalTutorialStep();
        });
    }
    if (searchButtonTutArrow) searchButtonTutArrow->setActive(true);
}

void NetWorldControls::ShowFinalTutorialStep() {
    if (searchButtonTutArrow) searchButtonTutArrow->setActive(false);
    // Removes the tutorial's action so that a second press cannot send the step and queue the
    // message again.
    if (searchButton) searchButton->SetOnClickDelegate(nullptr);
    // start() compares this value to decide whether to run InWorldTutorial, so it is moved on at
    // once, without waiting for the server.
    TutorialManager::TutPhaseToJumpTo = tutorialDoneId;
    NetRequest::NetRequest_setTutorial(PlayerInfo::playerId(), tutorialDoneId, nullptr);
    startRoutine(FinalMessageWithDelay());
}

Routine NetWorldControls::FinalMessageWithDelay() {
    co_await Wait::seconds(finalMessageDelay);
    PopupManager::DisplayTutorialMessage(ML::GetLocalizedTutorialMessage("TutWorld_ThatsAll"));
}

} // namespace zq
