// The scene's start and the load of the player's whole administration state: the network, the player record,
// programs, shield, rank, and the windows and messages that follow a load.
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_ConsoleWindow.h"
#include "administration/Ngui_Administration_PlayerStatsWindow.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "administration/Ngui_Administration_RemainingShieldIndicator.h"
#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "core/state/ShieldInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/model/NetSaver.h"
#include "platform/core/Log.h"
#include "platform/device/GameService.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"
#include "programs/CompilationServerHandler.h"
#include "programs/NetProgramManager.h"
#include "services/AdManager.h"
#include "services/IAPManager.h"
#include "services/IngamePromosManager.h"
#include "services/NotificationManager.h"
#include "services/skins/SkinManager.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/LoginServices.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/GoalManager.h"
#include "world/MissionManager.h"

namespace zq {

namespace {
// A Core finished this recently still counts one level lower for the missions on offer.
constexpr float recentCoreBuildSeconds = 60;
// These are zero-based positions in the reply after it is cut at '@'. The handler insists on 14
// sections, so positions 0 to 13 can be indexed directly. The offers at 15 and the tokens at 16
// lie beyond that minimum, so their readers must test the size themselves.
constexpr size_t shieldSection = 8, consoleSection = 9, serverTimeSection = 10, readmeSection = 11, offersSection = 15,
                 tokensSection = 16;
constexpr float newSkinPopupDelay = 2, friendsPopupDelay = 4;
// Levels at which the popup about friends appears, once per device.
constexpr std::pair<int, int> friendsPopupLevels{4, 19};
// The flag is kept in the second store and is written only once the message has really been
// queued.
constexpr const char* friendsPopupShownKey = "friendsPopupAlreadyShown";
// A player past either of these is worth linking to the platform account.
constexpr int linkFromExperience = 400, linkFromCredits = 509;

// Called once at the start with the login known so far and again after a load, when the player
// record has replaced it. A scene without the label is left alone.
void showLogin(const Ref<Label>& label) {
    if (label) label->setText(PlayerInfo::login());
}

// The player record, field by field, in the order the scene shows them. A balance or the builder count that
// changed while the load was out (a store purchase answered meanwhile) stays, and is asked for again.
void applyPlayerRecord(const DelimitedText& f, const std::array<int, 3>& balanceChangesWhenSent,
                       int builderChangesWhenSent) {
    // The currency's IntValue picks the slot in the array of change counts. SendLoad fills the
    // array by the same index, so both sides must keep to it; at() throws for a value outside the
    // three slots.
    const auto balance = [&](CurrencyType currency, size_t field) {
        PlayerInfo::SetCurrencyFromServer(currency, f.toInt(field),
                                          balanceChangesWhenSent.at(CurrencyTypeMethods::IntValue(currency)));
    };
    // The reply has already been cut at '@', ';' and ',' here, so a delimiter that the replacement
    // brings into the login can no longer shift the fields after it.
    PlayerInfo::setLogin(NetRequest::ReplaceSpecialDelims(f.text(1)));
    balance(CurrencyType::Gold, NetAdministrationControls::kRecordGold);
    balance(CurrencyType::Bitcoins, NetAdministrationControls::kRecordBitcoins);
    balance(CurrencyType::Credits, NetAdministrationControls::kRecordCredits);
    PlayerInfo::setExperience(f.toInt(5));
    PlayerInfo::setReputation(f.toInt(9));
    PlayerInfo::SetNumBuildersFromServer(f.toInt(NetAdministrationControls::kRecordBuilders), builderChangesWhenSent);
    // Coordinates arrive as whole thousandths: 48210 becomes 48.21. The cast comes before the
    // division because dividing integers would drop the fraction.
    PlayerInfo::hqLocation = {static_cast<float>(f.toInt(11)) / 1000.f, static_cast<float>(f.toInt(12)) / 1000.f};
    PlayerInfo::setCountryId(f.toInt(13));
    PlayerInfo::skinId = f.toInt(14);
}

// Only the first ';' record counts: a shield id and a number of seconds. The id decides what the
// seconds mean. For a known shield they are its remaining time, otherwise they are what is left of
// the cooldown.
void applyShield(const std::string& section) {
    DelimitedText f(Delimited::split(section, ';').at(0), ',', "shield record");
    const int id = f.toInt(0);
    const float seconds = static_cast<float>(f.toInt(1));
    if (const auto* shields = ShieldInfo::GetShields())
        for (const auto& s : *shields)
            if (s->serverId == id) {
                PlayerInfo::setRemainingShieldTime(seconds);
                // A shield's cooldown spans its duration, and both are in hours, so the part after
                // the shield ends is their difference times 3600. With a duration of 8, a cooldown
                // of 20 and 1800 seconds left, the result is 1800 + 43200 = 45000 seconds.
                PlayerInfo::setRemainingShieldCooldown(seconds +
                                                       static_cast<float>((s->cooldown - s->duration) * 3600));
                // Leaving here keeps the lines after the loop, which describe a player without a
                // shield, from overwriting the two values just set.
                return;
            }
    // Reached when the id matches no shield or the shield table is not there: no shield time
    // remains, and the seconds are taken as the cooldown unchanged.
    PlayerInfo::setRemainingShieldTime(0);
    PlayerInfo::setRemainingShieldCooldown(seconds);
}
} // namespace

void NetAdministrationControls::start() {
    // Without a known scene type nothing is wired up and no load is sent; the component only
    // switches itself off.
    if (SceneInfo::GetSceneType() == SceneType::Unknown) {
        setEnabled(false);
        return;
    }
    if (!SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) AdManager::Init();
    DeselectAllNetNodes();
    cameraControl = Ref<CameraManipulation_final01>(Engine::findObjectOfType<CameraManipulation_final01>());
    showLogin(networkNameLabel);
    Ref<NetAdministrationControls> self(this);
    // The three edit buttons are optional. Their delegates hold self and test it before the call,
    // so a click that comes when self has become empty does nothing.
    if (editModeButton_edit)
        editModeButton_edit->SetOnClickDelegate([self] {
            if (self) self->EnableEditMode();
        });
    if (editModeButton_save)
        editModeButton_save->SetOnClickDelegate([self] {
            if (self) self->SaveNetAndDisableEditMode();
        });
    if (editModeButton_cancel)
        editModeButton_cancel->SetOnClickDelegate([self] {
            if (self) self->DiscardChangesAndDisableEditMode();
        });
    if (inEditModeButtons) inEditModeButtons->setActive(false);
    // The program records are reached through static calls and do not belong to this object, so
    // they are emptied here instead of staying in view until the reply refills them.
    NetProgramManager::ClearProgramRecords();
    SendLoad();
}

// Takes the change counts first and sends the request afterwards. The reply handler passes these
// counts on with the server's values, which is how a change made while the request was out can be
// told from an older one. Taking them after sending could miss a change.
void NetAdministrationControls::SendLoad() {
    for (const CurrencyType c : {CurrencyType::Gold, CurrencyType::Bitcoins, CurrencyType::Credits})
        balanceChangesWhenLoadSent_.at(CurrencyTypeMethods::IntValue(c)) = PlayerInfo::balanceChanges(c);
    builderChangesWhenLoadSent_ = PlayerInfo::builderChanges();
    Ref<NetAdministrationControls> self(this);
    NetRequest::NetRequest_getPlayerNet(
        PlayerInfo::playerId(), [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_GetUsersNet(res, exc, misc);
        });
}

// The player record is the first ';' record of section 2. A reply such as "a@b@7,name,50;x@c"
// yields the fields 7, name and 50. Fewer than three sections throw a ParseError, which the load
// handler's try block turns into the general error dialog.
DelimitedText NetAdministrationControls::PlayerRecordOf(const std::string& loadReply) {
    const auto sections = Delimited::splitViews(loadReply, '@');
    if (sections.size() < 3) throw ParseError("the load reply has no player record");
    return {Delimited::splitViews(sections[2], ';').front(), ',', "player record"};
}

// Works in two stages. Inside the try block the reply is parsed and the network built, and a
// failure ends the load. After it, the windows, messages and services are told, in an order where
// later steps rely on state set by earlier ones.
void NetAdministrationControls::ProcessNetResult_GetUsersNet(const std::string& res, const NetRequestException* exc,
                                                             const std::any&) {
    if (exc) {
        // An attack or maintenance has its own text, and confirming it leads back to the splash
        // scene. Every other failure goes to the common network error dialog.
        if (exc->exceptionType == NetRequestExceptionType::NetUnderAttackException ||
            exc->exceptionType == NetRequestExceptionType::NetUnderMaintenanceException)
            Ngui_GenericOKDialog::DisplayException(*exc, [] { SceneInfo::GoToScene(SceneType::Splash, true); });
        else
            NetRequest::NetRelatedError_Dialog(res, exc);
        return;
    }
    const auto sections = Delimited::split(res, '@');
    try {
        // Section 13, the rank, is the highest position read below without a check of its own,
        // hence the minimum of 14.
        if (sections.size() < 14) throw ParseError("the load reply has too few sections");
        // The values go into PlayerInfo at once and are not rolled back if a later step in this
        // block throws.
        applyPlayerRecord(PlayerRecordOf(res), balanceChangesWhenLoadSent_, builderChangesWhenLoadSent_);
        PlayerInfo::maxReputation = DelimitedText(sections[7], ',', "maximum reputation").toInt(0);
        SkinManager::UpdateAlreadyPurchasedSkins(sections[6]);
        // The skin id came with the player record and the purchased skins with the line above, so
        // the refresh has to follow both.
        SkinManager::RefreshActSkin(-1);
        if (sections.size() > shieldSection) applyShield(sections[shieldSection]);
        if (remainingShieldIndicator) remainingShieldIndicator->ShowIfRequired(true);
        if (!NetBuilder::BuildNet(res)) NetSaver::SaveNet(true);
    } catch (const NetBuilder::LevelBeyondTable& e) {
        // Read again, the network would fail the same way for as long as the stored node table is kept: the
        // start fetches the table again. When a table fetched for this very reason does not help either, the
        // start shows the error and waits for the player instead of going round for good; the table is still
        // forgotten, so that a retry fetches it once more.
        Log::error("administration load: {}", e.what());
        // On the first such failure the flag is still false, so only the table is dropped. On a
        // second one, with no successful load in between, the flag is already true and the start
        // is told to stop.
        if (nodeTableRefetched) Splash::unusableServerData = true;
        nodeTableRefetched = true;
        return Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::NodeTypes);
    } catch (const std::exception& e) {
        Log::error("administration load: {}", e.what());
        return NetRequest::NetRelatedError();
    }
    // A load that got this far ends the streak, so a later table failure gets its one silent
    // refetch again.
    nodeTableRefetched = false;
    showLogin(networkNameLabel);
    // A player who has not chosen a location is sent to do so, and nothing below runs for this
    // load: no window hears of it and the scene is not reported ready.
    if (!PlayerInfo::HQLocationSet()) {
        SceneInfo::GoToScene(SceneType::CountrySelect, true);
        return;
    }
    // The view of another player's network leaves out every step that would act for the viewed player.
    const bool peeking = SceneInfo::GetSceneType() == SceneType::AdministrationPeeking;
    PlayerInfo::RefreshMaxGoldStorage();
    PlayerInfo::RefreshMaxBitcoinsStorage();
    RefreshPlayerInfoIndicators();
    if (NetNode* core = NetNodeManager::coreNode(); core && !peeking) {
        // A buildTime of zero or less means the Core is finished, and its absolute value is the
        // seconds since then. A level 5 Core at -30 counts as 4, and at -200 as 5. One at 40 is
        // still building, so it is not recent and also counts as 5.
        const bool recent = core->buildTime() <= 0 && std::abs(core->buildTime()) < recentCoreBuildSeconds;
        PlayerInfo::coreLevelForMissionAvailabilityEvaluation = recent ? core->level() - 1 : core->level();
        // The real level is stored here, not the one lowered for the missions.
        Persistence::SetLastKnownCoreLevel(core->level());
    }
    RefreshAllProgramInfos(sections[3], sections[4]);
    // Set only once both the network and the program records are in place, and before the
    // visibility update, so that the update sees the finished state.
    netReady = true;
    netManipulationDisabled = false;
    UpdateUIElementsVisibility();
    {
        // A missing field falls back to rank 0 or percentile 100. This code stands after the try
        // block, where a ParseError would no longer lead to the error dialog.
        DelimitedText rank(Delimited::split(sections[13], ';').at(0), ',', "rank record");
        PlayerInfo::setRank(RankUtils::GetRank(rank.intOr(0, 0)));
        PlayerInfo::setRankPercentile(rank.floatOr(1, 100));
    }
    // Comes after the new rank and percentile are stored, so the window can work with them.
    if (promotedDemotedWindow_inspector && !peeking) Ngui_Administration_PromotedDemotedWindow::AdministrationLoaded();
    if (const SceneType scene = SceneInfo::GetSceneType();
        scene == SceneType::Administration || scene == SceneType::AdministrationPeeking) {
        if (auto* console = Ngui_Administration_ConsoleWindow::instance())
            console->AdministrationLoaded(sections[consoleSection], sections[serverTimeSection]);
        if (auto* readme = Ngui_Administration_ReadmeWindow::instance())
            readme->AdministrationLoaded(sections[readmeSection]);
    }
    // The scene is tested first, so the skin test does not even run while peeking or in a
    // tutorial.
    if (SceneInfo::GetSceneType() == SceneType::Administration && SkinManager::PerformNewSkinUnlockedTest())
        Ngui_TransparentPopupPanel::ShowNewDelayedMessage(
            ML::Text("Tut_CharacterName"), ML::Text("administration_chatPopup_newSkinUnlocked"), newSkinPopupDelay,
            Ngui_PopupMessage::PAct_NEW_SKINS, nullptr, "");
    SceneInfo::SceneReady();
    // Counts every load that gets this far, peeking included. PossibleRateGamePopup, called at the
    // end, needs at least 2, so the first load of a session brings no such popup.
    ++numTimesAdministrationVisited;
    if (!MissionManager::missionLogsReady()) MissionManager::RequestLogsRefresh();
    GoalManager::GetCurrentGoalInstances(nullptr);
    {
        DelimitedText linked(Delimited::split(sections[12], ';').at(0), ',', "linked accounts");
        // Field 0 of the record tells whether the platform account is linked, and field 2 does the
        // same for Facebook. An automatic link is considered only for the player's own network,
        // and not after an attempt that already failed.
        if (!peeking && !PlayerInfo::alreadyFailedToLinkPlatformService &&
            Persistence::CanTryToAutoLogInToPlatformService()) {
            PlayerInfo::platformServiceLinked = linked.textOr(0, "0") == "1";
            if (PlayerInfo::platformServiceLinked || Persistence::GetPlatformServiceAlreadyLinkedToSomeNetwork()) {
                if (!SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) {
                    try {
                        // An exception from the achievements is reported to the server and goes no
                        // further, so the rest of the load still runs.
                        PlatformServiceAchievementsManager::AdministrationLoaded();
                    } catch (const std::exception& e) {
                        NetRequest::NetRequest_sendExceptionReport(PlayerInfo::login(), e.what(), nullptr);
                    }
                }
            } else if (PlayerInfo::experience() > linkFromExperience ||
                       PlayerInfo::currency_credits() > linkFromCredits) {
                // Reached only when neither this network nor any other known to the device is
                // linked, and the player is strictly past a limit: 401 experience is enough, 400
                // is not. The logout comes first, so the link attempt starts without an existing
                // login.
                LoginServices::PlatformLogOut();
                AutomaticPlatformServiceLinker::TryLinkCurrentNetworkWithPlatformService();
            }
        }
        // Stands outside the block above because the friends popup needs it even when platform
        // linking was skipped.
        PlayerInfo::facebookLinked = linked.textOr(2, "0") == "1";
    }
    Preferences& second = Persistence::secondStore();
    const int level = PlayerLevelSystem::GetLevelFromExp(PlayerInfo::experience());
    // A device without the platform's services (the desktop) has no friends list for the message to lead to.
    if (GameService::available() && !PlayerInfo::facebookLinked && level >= friendsPopupLevels.first &&
        level <= friendsPopupLevels.second && !second.getBool(friendsPopupShownKey, false)) {
        const std::string text = ML::Text("administration_chatPopup_checkOutFriends");
        // With an empty text neither the message nor the flag is set, so a later load can try
        // again.
        if (!text.empty()) {
            Ngui_TransparentPopupPanel::ShowNewDelayedMessage(ML::Text("Tut_CharacterName"), text, friendsPopupDelay,
                                                              Ngui_PopupMessage::PAct_CHECK_FRIENDS, nullptr, "");
            second.setBool(friendsPopupShownKey, true);
        }
    }
    if (auto* console = Ngui_Administration_ConsoleWindow::instance();
        reopenAfterReturning != ReopenAfterReturning::None && console) {
        // The tab is chosen before the window is shown, so the window opens on it.
        console->SetCurrentTab(reopenAfterReturning == ReopenAfterReturning::Hacks
                                   ? Ngui_Administration_ConsoleWindow::ConsoleTab::HacksTab
                                   : Ngui_Administration_ConsoleWindow::ConsoleTab::SecurityLogTab);
        NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
    }
    // Cleared even when no console was there to reopen, so a request holds for one load only.
    reopenAfterReturning = ReopenAfterReturning::None;
    if (sections.size() > tokensSection) {
        // The old tokens go only when the section was sent. A section that is present but empty
        // therefore leaves an empty list, while a missing one keeps the list as it was.
        PlayerInfo::pushNotifTokens.clear();
        for (const auto& t : Delimited::split(Delimited::split(sections[tokensSection], ';').at(0), ','))
            if (!t.empty()) PlayerInfo::pushNotifTokens.push_back(t);
    }
    if (sections.size() > offersSection) {
        for (const auto& record : Delimited::split(sections[offersSection], ';')) {
            const auto fields = Delimited::split(record, ',');
            // A record is an offer id and its remaining seconds. An id that is no number compares
            // unequal to the known one, so it is skipped like a foreign offer.
            if (fields.size() < 2 || Delimited::parseInt(fields[0]) != IAPManager::specialOffer01Id) continue;
            const auto seconds = Delimited::parseInt(fields[1]);
            if (!seconds) continue;
            if (auto* offer = specialOffer01Window_inspector.get()) {
                offer->SetRemainingTime(static_cast<float>(*seconds));
                // A window the load brought up (the rank change) is seen first, and neither a tutorial nor the
                // return from a hack is interrupted (the network shows what the hack brought, and a mission's
                // character answers): the offer comes at a later load.
                if (offer->WantsToBeShown() && !NguiWindowManager::SomeWindowVisible() &&
                    !SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()) &&
                    !SceneTypeMethods::PureFight(SceneInfo::previousScene))
                    offer->AdvertiseToPlayer();
            } else {
                // Without a window in this scene the time is kept through the static setter.
                Ngui_Administration_SpecialOffer01Window::setRemainingSecs(static_cast<float>(*seconds));
            }
        }
    }
    if (!peeking) {
        IngamePromosManager::AdministrationLoaded();
        // The token list was filled above. The flag must be set after that and before the sync
        // call, which compares against what the server holds.
        NotificationManager::serverPushNotifTokensInfoReady = true;
        NotificationManager::EnsureDesiredPushNotifsServerSyncState();
    }
    // Comes last because it gives way to any visible window, including an offer or console opened
    // above.
    PossibleRateGamePopup();
}

// Replaces everything known about programs with the server's state. The programs go in first, then
// the queue, and finally the result is marked as the state in sync with the server.
void NetAdministrationControls::RefreshAllProgramInfos(const std::string& programsInfos,
                                                       const std::string& queuesInfos) {
    NetProgramManager::ClearProgramRecords();
    for (const auto& record : Delimited::split(programsInfos, ';')) {
        // A closing ';' leaves an empty piece, which is passed over here.
        if (record.size() <= 1) continue;
        auto fields = Delimited::split(record, ',');
        NetProgramType type;
        if (fields.size() < 3 ||
            !NetProgramTypeUtils::GetNetProgramTypeById(Delimited::parseInt(fields[2]).value_or(-1), type))
            continue;
        // The pointer refers to the loop's own string, which does not outlive this loop.
        NetProgramManager::AddProgramRecord(type, &record);
    }
    // The records below are the server's own queue: adding them must not sync it back.
    CompilationServerHandler::suppressQueueSynchs = true;
    for (const auto& record : Delimited::split(queuesInfos, ';'))
        if (record.size() > 1) NetProgramManager::AddQueueInfo(record);
    CompilationServerHandler::synched = true;
    // The snapshot is taken while syncing is still suppressed and after the last queue entry, so
    // the loaded queue does not count as a change to send.
    CompilationServerHandler::SetLastSynchDataToCurrent();
    CompilationServerHandler::suppressQueueSynchs = false;
}

void NetAdministrationControls::RefreshProgramInfosOfReply(const std::string& programsInfos,
                                                           const std::string& queuesInfos) {
    // With no change waiting, the reply is the latest truth and replaces everything. Otherwise
    // only the AI programs are taken over, and the other records and the queue stay as the player
    // left them.
    if (!CompilationServerHandler::ChangeUnsent()) return RefreshAllProgramInfos(programsInfos, queuesInfos);
    // The reply was made before the server saw the waiting change: its compile stock would undo the change.
    for (const auto& record : Delimited::split(programsInfos, ';')) {
        auto fields = Delimited::split(record, ',');
        NetProgramType type;
        if (record.size() <= 1 || fields.size() < 3 ||
            !NetProgramTypeUtils::GetNetProgramTypeById(Delimited::parseInt(fields[2]).value_or(-1), type) ||
            !NetProgramTypeMethods::IsAI(type))
            continue;
        NetProgramManager::AddProgramRecord(type, &record);
    }
    // The reply is still noted as what the server holds, although the local stock and queue differ
    // from it while the change waits.
    CompilationServerHandler::BelieveServerHolds(programsInfos, queuesInfos);
}

} // namespace zq
