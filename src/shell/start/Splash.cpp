/*
 * Runs the start scene: it fetches the settings reply, brings the stored tables up to the versions
 * named there, logs in or creates an account, and fades into the game. The work goes in passes.
 * ExaminePass stops at the first table whose version differs and requests it; the reply handler
 * saves it and calls PerformVersionCheck, which examines the same kept settings text again until
 * nothing differs. PerformLogin then takes over, and GoToGame ends the scene. Most failures meet
 * in ProcessException, which leaves the player a button to go on with.
 */
#include "shell/start/Splash.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "administration/NetAdministrationControls.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "fight/NetFightControls.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "programs/CompilationServerHandler.h"
#include "services/DeepLinkingHandler.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/start/LoginUsing3rdPartyServices.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/ServerDateTime.h"
#include "shell/start/SharedTables.h"
#include "shell/start/StartFade.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_ExplicitLoginButton.h"
#include "shell/ui/ProcessingIndicator.h"
#include "world/GoalManager.h"
#include "world/MissionManager.h"
#include "world/Ngui_World_News.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {

using Type = NetRequestExceptionType;

// The sections of the settings reply that the start scene reads.
constexpr size_t nodeTypesSection = 2, otherTablesSection = 3, programTypesSection = 4, hintsSection = 6,
                 newsSection = 7, missionsSection = 8, worldNewsSection = 9, serverTimeSection = 11,
                 languagesSection = 12;
// A languages entry shorter than this ("en:1" is four) names none.
constexpr size_t shortestLanguageEntry = 3;
constexpr const char* fallbackLanguageName = "English";
constexpr const char* fallbackLanguageCode = "en";

// The progress shown once each step is current.
constexpr float progressLanguage = 2, progressNodeTypes = 3, progressProgramTypes = 4, progressHints = 5,
                progressNews = 6, progressMissions = 7, progressWorldNews = 8, progressServerTime = 9,
                progressOtherTables = 15;
// Indexed by table id. The values carry on from progressServerTime (9), and the last equals
// progressOtherTables, so the bar does not jump when the chain ends.
constexpr float progressPerOtherTable[SharedTables::count] = {10, 11, 12, 13, 14, 15};

// What one pass reads of the settings reply, checked whole before anything is used, so that a reply that is
// short or malformed changes nothing.
struct SettingsReply {
    // Versions the server announces. ExaminePass compares each with the stored one.
    int nodeTypes = 0, otherTables = 0, programTypes = 0, hints = 0, news = 0, missions = 0, worldNews = 0;
    // Civil milliseconds as ServerDateTime::Parse gives them, in the server's own zone.
    int64_t serverTime = 0;
    // Language code and version, in the order of the reply.
    std::vector<std::pair<std::string, int>> languages;
    std::vector<std::string> sections;
};

// Cuts the text before the first delim0 into sections at delim1 and reads the needed ones. One
// missing or unreadable value makes the whole result empty, so a caller never gets a half-filled
// reply.
std::optional<SettingsReply> readSettings(const std::string& text) {
    SettingsReply r;
    r.sections = Delimited::split(Delimited::split(text, NetRequest::delim0).front(), NetRequest::delim1);
    // The sections are indexed by fixed numbers below, so their count has to be tested first.
    if (r.sections.size() < Splash::settingsSections) return std::nullopt;
    auto version = [&](size_t section) -> std::optional<int> {
        // The version is the third field of its section; fields after it are ignored.
        auto fields = Delimited::split(r.sections[section], NetRequest::delim2);
        if (fields.size() < 3) return std::nullopt;
        return Delimited::parseInt(fields[2]);
    };
    // Pairs each section with the member it fills. The pointers refer to r itself, so r must stay
    // in place until the loop is done.
    std::pair<size_t, int*> versions[] = {{nodeTypesSection, &r.nodeTypes},
                                          {otherTablesSection, &r.otherTables},
                                          {programTypesSection, &r.programTypes},
                                          {hintsSection, &r.hints},
                                          {newsSection, &r.news},
                                          {missionsSection, &r.missions},
                                          {worldNewsSection, &r.worldNews}};
    for (auto [section, target] : versions) {
        auto v = version(section);
        if (!v) return std::nullopt;
        *target = *v;
    }
    auto time = ServerDateTime::Parse(r.sections[serverTimeSection]);
    if (!time) return std::nullopt;
    r.serverTime = *time;
    for (const auto& entry : Delimited::split(r.sections[languagesSection], NetRequest::delim2)) {
        // Skips blanks and scraps such as "en". An entry of three or more characters without a
        // colon, such as "eng", fails the whole reply instead.
        if (entry.size() < shortestLanguageEntry) continue;
        auto colon = entry.find(':');
        if (colon == std::string::npos) return std::nullopt;
        // "en:12" gives the code "en" and the version 12.
        auto v = Delimited::parseInt(std::string_view(entry).substr(colon + 1));
        if (!v) return std::nullopt;
        r.languages.emplace_back(entry.substr(0, colon), *v);
    }
    return r;
}

// Record 0 of a reply: the text before its first ";", split at ",".
std::vector<std::string> firstRecord(const std::string& text) {
    return Delimited::split(Delimited::split(text, NetRequest::delim1).front(), NetRequest::delim2);
}

// Logs the failure and wraps it as type Unknown, which ProcessException answers with its default
// branch: the retry button and no dialog.
NetRequestException unusableReply(const char* what) {
    Log::error("The {} cannot be read", what);
    return NetRequestException(Type::Unknown, std::string("unreadable ") + what);
}

// The server's settings by key; other keys are ignored, and a value that is not of its key's form too.
void applyServerSetting(const std::string& key, const std::string& value) {
    if (key == "world_news_attacks") {
        // The test asks whether the text was a number, not whether the number is non-zero, so "0"
        // is taken as a value. Text that is no number leaves the present value as it was.
        if (auto v = Delimited::parseLong(value)) Ngui_World_News::serverNewsStats_attacks = *v;
    } else if (key == "world_news_best_hacker") {
        Ngui_World_News::serverNewsStats_bestHacker = value;
    } else if (key == "world_news_money_looted") {
        if (auto v = Delimited::parseLong(value)) Ngui_World_News::serverNewsStats_moneyLooted = *v;
    } else if (key == "chat_refresh_interval") {
        if (auto v = Delimited::parseFloat(value)) Ngui_Administration_ChatPanel::REFRESH_INTERVAL = *v;
    } else if (key == "rep_diff_for_minimal_rep_reward") {
        if (auto v = Delimited::parseInt(value)) NetFightControls::REP_DIFF_FOR_MINIMAL_REP_REWARD = *v;
    } else if (key == "simlink_max_hours") {
        if (auto v = Delimited::parseInt(value)) DeepLinkingHandler::SIMLINK_MAX_HOURS = *v;
    }
}

// The account a redirected login names: field 1 of the message's first record holds the id and the password,
// joined by the character 1.
std::optional<std::pair<int, std::string>> RedirectedAccount(const std::string& message) {
    auto record = firstRecord(Delimited::split(message, NetRequest::delim0).front());
    if (record.size() < 2) return std::nullopt;
    auto parts = Delimited::split(record[1], NetRequest::delim_indata2);
    // An empty password is refused here, before the caller overwrites the stored account with it.
    if (parts.size() < 2 || parts[1].empty()) return std::nullopt;
    auto id = Delimited::parseInt(parts[0]);
    if (!id) return std::nullopt;
    return std::pair{*id, parts[1]};
}

// The pointer form of any_cast gives null on a different type instead of throwing, so a misc that
// holds no int becomes -1. The settings request uses the same slot for its retry count.
int versionOf(const std::any& misc) {
    const int* v = std::any_cast<int>(&misc);
    return v ? *v : -1;
}

} // namespace

// Turns a member function into a request callback. The Ref is looked up when the reply comes, not
// when the request is sent, so a reply whose Splash is no longer there is dropped.
NetRequest::ProcessWebResultCallback Splash::bind(Handler handler) {
    Ref<Splash> self(this);
    return [self, handler](const std::string& res, const NetRequestException* exc, const std::any& misc) {
        if (Splash* s = self.get()) (s->*handler)(res, exc, misc);
    };
}

void Splash::setLoadingProgress(float value) {
    // Steps become a fraction of the bar: the value is divided by progressSteps. As in the helpers
    // below, a widget that is not set is passed over.
    if (updateProgressBar) updateProgressBar->setValue(value / progressSteps);
}

void Splash::show(const Ref<Button>& button, bool shown) {
    if (button) button->object().setActive(shown);
}

void Splash::setStatus(const std::string& text) {
    if (statusLabel) statusLabel->setText(text);
}

void Splash::showProgressBar(bool shown) {
    if (updateProgressBar) updateProgressBar->object().setActive(shown);
}

void Splash::start() {
    // This scene is entered again after a redirected login, so what an earlier session left
    // (requests, cookies, session id, visit count) is cleared before the first new request goes
    // out.
    Engine::setRunInBackground(false);
    NetRequest::currentlyActiveRequests.clear();
    NetRequest::ClearCookies();
    PlayerInfo::sessionId.clear();
    NetAdministrationControls::numTimesAdministrationVisited = 0;

    if (retryConnectionButton)
        retryConnectionClick_ = retryConnectionButton->clicked().connect([this] {
            // Without this reset, PerformVersionCheck would examine the kept reply again instead
            // of asking the server.
            newestVersionInfoStr.reset();
            PerformVersionCheck();
        });
    // Repeats the login alone; the settings and tables examined before it stay as they are.
    if (retryLoginButton)
        retryLoginClick_ = retryLoginButton->clicked().connect([this] { startRoutine(PerformLogin()); });
    if (makerLogo)
        logoClick_ = makerLogo->clicked().connect([this] {
            // A click counts only while explicit login is open. PerformLogin reads the counter
            // after its delay, so a click made before then leads to the login scene.
            if (!Ngui_ExplicitLoginButton::EnterExplicitLogin()) return;
            ++logoClickCounter;
            makerLogo->object().setActive(false);
        });

    setLoadingProgress(0);
    showProgressBar(true);
    show(retryLoginButton, false);
    // The version is a whole number of thousandths: 1234 is shown as "v1.234".
    if (versionLabel) versionLabel->setText(fmt::format("v{:.3f}", VersionCheck::appVersion() / 1000.0));

    // Each flag is cleared as it is read, so it holds up one start only. Neither of these two
    // branches sends a request: ProcessException shows the retry button, and the player's click
    // begins the version check.
    if (wrongSessionId) {
        wrongSessionId = false;
        ProcessException(NetRequestException(Type::WrongSessionIdException));
    } else if (unusableServerData) {
        unusableServerData = false;
        // Shown here because the default branch of ProcessException, which type Unknown reaches,
        // displays no dialog.
        Ngui_GenericOKDialog::Display("", NetRequestExceptionTypeMethods::MessageToDisplay(Type::Unknown), nullptr,
                                      true);
        ProcessException(NetRequestException(Type::Unknown, "unusable server data"));
    } else if (auto copies = Persistence::TakeSetAsideStores(); !copies.empty()) {
        // The player reads what became of the damaged settings before anything replaces their account.
        std::string names;
        // Lists bare file names, as in "a.bak, b.bak". The folder is given once in the dialog,
        // taken from the first copy.
        for (const auto& copy : copies)
            names += (names.empty() ? "" : ", ") + std::filesystem::path(copy).filename().string();
        Ngui_GenericOKDialog::Display(
            ML::Text("dialog_damagedPreferences_title"),
            ML::Text("dialog_damagedPreferences_text", names,
                     std::filesystem::path(copies.front()).parent_path().string(),
                     ML::Text("tutorial_existingAccount")),
            [this] { PerformVersionCheck(); }, true);
    } else {
        PerformVersionCheck();
    }
}

void Splash::frame() {
    // The countdown doubles as the state of the platform sign-in: positive and finite while
    // waiting, infinite once an answer has come, zero or below when the limit has passed or
    // nothing is waiting.
    float& countDown = tryingToPlatformServiceLogInCountDown;
    if (countDown > 0 && std::isfinite(countDown)) {
        countDown -= static_cast<float>(Engine::deltaTime());
        // Fires once per sign-in: with 0.01 left and a frame of 0.016 the value becomes -0.006,
        // and the test above fails from the next frame on.
        if (countDown <= 0) {
            if (tryingToPlatformServiceLogInIndicator) tryingToPlatformServiceLogInIndicator->HideIndicator();
            CreateNewPlayer();
        }
    }
}

// Start of every pass. With a kept settings text it goes straight to the examination, so all
// passes of one start compare against the same reply; without one it asks the server first.
void Splash::PerformVersionCheck() {
    if (newestVersionInfoStr) {
        ExaminePass(*newestVersionInfoStr);
        return;
    }
    show(retryConnectionButton, false);
    show(updateButton, false);
    showProgressBar(true);
    setStatus(ML::Text("splashStatus_connecting"));
    // The 0 is the count of timeouts so far; it returns to the handler as misc.
    NetRequest::NetRequest_getNewestVersionInfo(bind(&Splash::ProcessNetResult_GetNewestVersionInfo), 0,
                                                firstSettingsTimeout);
}

void Splash::ProcessNetResult_GetNewestVersionInfo(const std::string& res, const NetRequestException* exc,
                                                   const std::any& misc) {
    // Only a timeout is tried again, each time with the count raised by one. If settingsRetries
    // were 2, the counts 0 and 1 would be retried and a timeout at 2 reported, three requests in
    // all. Other failures are reported at once.
    int errorCounter = versionOf(misc);
    if (exc) {
        if (exc->exceptionType == Type::RequestTimedOut && errorCounter < settingsRetries)
            NetRequest::NetRequest_getNewestVersionInfo(bind(&Splash::ProcessNetResult_GetNewestVersionInfo),
                                                        errorCounter + 1, retrySettingsTimeout);
        else
            ProcessException(*exc);
        return;
    }
    // Checked before it is kept, so that an unreadable reply does not become the text that later
    // passes work from.
    if (!readSettings(res)) {
        ProcessException(unusableReply("settings reply"));
        return;
    }
    // A reply that arrives when a text is already kept does not replace it; the pass goes on with
    // the kept one.
    if (!newestVersionInfoStr) newestVersionInfoStr = res;
    ExaminePass(*newestVersionInfoStr);
}

// Walks the tables in a fixed order. At each one it either requests the table and returns, leaving
// the rest to the pass that follows the reply, or moves the bar on. Thus one download runs at a
// time, and the code after the last comparison is reached only when every step before it has
// matched.
void Splash::ExaminePass(const std::string& settingsText) {
    auto settings = readSettings(settingsText);
    if (!settings) {
        ProcessException(unusableReply("settings reply"));
        return;
    }
    const SettingsReply& s = *settings;
    setLoadingProgress(1);
    // While a table comes down, the status line says so; the bar counts the steps.
    auto downloading = [this] { setStatus(ML::Text("splashStatus_updatingTables")); };

    std::string code = LocalisationStore::currentLanguageCode();
    auto announced = [&](const std::string& c) -> std::optional<int> {
        for (const auto& [lc, v] : s.languages)
            if (lc == c) return v;
        return std::nullopt;
    };
    // The player's language may be one the server does not announce; the start then goes on in the
    // fallback language.
    if (!announced(code)) {
        code = fallbackLanguageCode;
        ML::SetLanguage(fallbackLanguageName, fallbackLanguageCode);
    }
    // Looked up again because the code may have changed just above. If the fallback is not
    // announced either, the language step is skipped. Versions are compared for difference, not
    // order: stored 7 and announced 5 also means a download.
    if (auto v = announced(code); v && Persistence::GetLanguageVersion(code) != *v) {
        downloading();
        // The code travels along with the version, since the handler needs both to store the text.
        NetRequest::NetRequest_getLanguage(bind(&Splash::ProcessNetResult_GetLanguage),
                                           Tuple<std::string, int>(code, *v));
        return;
    }
    setLoadingProgress(progressLanguage);

    if (Persistence::GetNodeTypesVersion() != s.nodeTypes) {
        downloading();
        NetRequest::NetRequest_getNodeTypesAndLevels(bind(&Splash::ProcessNetResult_GetNodeTypesAndLevels),
                                                     s.nodeTypes);
        return;
    }
    // Reached again in each later pass of the same start, not only after a download of the node
    // types. The same holds for the program types below.
    Persistence::ArchiveActNodeTypesInfo();
    setLoadingProgress(progressNodeTypes);

    if (Persistence::GetProgramTypesVersion() != s.programTypes) {
        downloading();
        NetRequest::NetRequest_getProgramTypesAndLevels(bind(&Splash::ProcessNetResult_GetProgramTypesAndLevels),
                                                        s.programTypes);
        return;
    }
    Persistence::ArchiveActProgramTypesInfo();
    setLoadingProgress(progressProgramTypes);

    if (Persistence::GetHintsVersion() != s.hints) {
        downloading();
        NetRequest::NetRequest_getHints(bind(&Splash::ProcessNetResult_GetHints), s.hints);
        return;
    }
    setLoadingProgress(progressHints);
    if (Persistence::GetNewsVersion() != s.news) {
        downloading();
        NetRequest::NetRequest_getNews(bind(&Splash::ProcessNetResult_GetNews), s.news);
        return;
    }
    setLoadingProgress(progressNews);
    if (Persistence::GetMissionsVersion() != s.missions) {
        downloading();
        NetRequest::NetRequest_getMissions(bind(&Splash::ProcessNetResult_GetMissions), s.missions);
        return;
    }
    setLoadingProgress(progressMissions);
    if (Persistence::GetWorldNewsVersion() != s.worldNews) {
        downloading();
        NetRequest::NetRequest_getWorldNews(bind(&Splash::ProcessNetResult_GetWorldNews), s.worldNews);
        return;
    }
    setLoadingProgress(progressWorldNews);

    // Local minus server time, positive when the device is ahead: 14:00:00 here and 12:00:00 there
    // give 7,200,000 ms.
    ML::serverToLocalDiffTime = std::chrono::milliseconds(ServerDateTime::LocalNow() - s.serverTime);
    setLoadingProgress(progressServerTime);

    auto ranks = Persistence::GetRanksTable();
    // Without a ranks table the saved version cannot be relied on. Setting it to -1 makes the
    // comparison below start the whole chain again, even if the version was current.
    if (!ranks || ranks->empty()) Persistence::SetOtherTablesSavedVersion(-1);
    if (Persistence::GetOtherTablesVersion() != s.otherTables) {
        downloading();
        UpdateOtherTables(s.otherTables, 0);
        return;
    }
    setLoadingProgress(progressOtherTables);

    // Applies the key and value sections, once all tables are current. The languages section
    // passes through as well, but a first field such as "en:12" matches no known key and is
    // ignored.
    for (size_t i = languagesSection; i < s.sections.size(); ++i) {
        auto fields = Delimited::split(s.sections[i], NetRequest::delim2);
        if (s.sections[i].empty() || fields.size() < 2) continue;
        applyServerSetting(fields[0], fields[1]);
    }

    // These resets come before the login, because its reply may fill the goals and mission logs
    // anew and must not be undone by them.
    CompilationServerHandler::ResetQueueSynchSeqId();
    MissionManager::InvalidateMissionLogs();
    GoalManager::InvalidateGoalInstances();
    // A build of the start scene alone goes on to the scene after it.
    constexpr int scenesOfAGame = 3;
    if (Engine::sceneCount() > scenesOfAGame)
        startRoutine(PerformLogin());
    else
        Engine::loadScene(Engine::currentSceneIndex() + 1);
}

void Splash::ProcessNetResult_GetLanguage(const std::string& res, const NetRequestException* exc,
                                          const std::any& misc) {
    // This handler and those for the other tables share one pattern: a failure saves nothing, so
    // the stored version still differs and a later pass asks again; a success saves the text with
    // its version and begins the next pass.
    if (exc) return ProcessException(*exc);
    // Without the code and version there is no telling what the text belongs to, so nothing is
    // saved.
    const auto* language = std::any_cast<Tuple<std::string, int>>(&misc);
    if (!language) return ProcessException(unusableReply("language download"));
    Persistence::SaveLanguage(language->item1, language->item2, res);
    // Must precede the next pass, which takes its status texts from ML.
    ML::ForceReinit();
    PerformVersionCheck();
}

void Splash::ProcessNetResult_GetNodeTypesAndLevels(const std::string& res, const NetRequestException* exc,
                                                    const std::any& misc) {
    if (exc) return ProcessException(*exc);
    // The version that was asked for is stored with the text. If the announced version were not
    // stored, the next pass would find a difference again and repeat the same download.
    Persistence::SaveNodeTypes(versionOf(misc), res);
    PerformVersionCheck();
}

void Splash::ProcessNetResult_GetProgramTypesAndLevels(const std::string& res, const NetRequestException* exc,
                                                       const std::any& misc) {
    if (exc) return ProcessException(*exc);
    Persistence::SaveProgramTypes(versionOf(misc), res);
    PerformVersionCheck();
}

void Splash::ProcessNetResult_GetHints(const std::string& res, const NetRequestException* exc, const std::any& misc) {
    if (exc) return ProcessException(*exc);
    Persistence::SaveHints(versionOf(misc), res);
    PerformVersionCheck();
}

void Splash::ProcessNetResult_GetNews(const std::string& res, const NetRequestException* exc, const std::any& misc) {
    if (exc) return ProcessException(*exc);
    Persistence::SaveNews(versionOf(misc), res);
    PerformVersionCheck();
}

void Splash::ProcessNetResult_GetMissions(const std::string& res, const NetRequestException* exc,
                                          const std::any& misc) {
    if (exc) return ProcessException(*exc);
    Persistence::SaveMissions(versionOf(misc), res);
    // As with the language, the owner is made to start over after the save and before the next
    // pass.
    MissionManager::ForceReinit("");
    PerformVersionCheck();
}

void Splash::ProcessNetResult_GetWorldNews(const std::string& res, const NetRequestException* exc,
                                           const std::any& misc) {
    if (exc) return ProcessException(*exc);
    Persistence::SaveWorldNews(versionOf(misc), res);
    PerformVersionCheck();
}

// The six tables of the shared version: each reply is stored by the shared chain, which says what to fetch next.
void Splash::ProcessNetResult_GetExpToLevelTable(const std::string& res, const NetRequestException* exc,
                                                 const std::any& misc) {
    // The misc holds just the version, so each handler supplies the id of its own table, which
    // must match its place in splashOtherTableHandlers.
    OtherTableReply(res, exc, misc, 0);
}
void Splash::ProcessNetResult_GetBuildersPriceTable(const std::string& res, const NetRequestException* exc,
                                                    const std::any& misc) {
    OtherTableReply(res, exc, misc, 1);
}
void Splash::ProcessNetResult_GetSkinsInfo(const std::string& res, const NetRequestException* exc,
                                           const std::any& misc) {
    OtherTableReply(res, exc, misc, 2);
}
void Splash::ProcessNetResult_GetGoalTypes(const std::string& res, const NetRequestException* exc,
                                           const std::any& misc) {
    OtherTableReply(res, exc, misc, 3);
}
void Splash::ProcessNetResult_GetShieldTypes(const std::string& res, const NetRequestException* exc,
                                             const std::any& misc) {
    OtherTableReply(res, exc, misc, 4);
}
void Splash::ProcessNetResult_GetRanksTable(const std::string& res, const NetRequestException* exc,
                                            const std::any& misc) {
    OtherTableReply(res, exc, misc, 5);
}

namespace {
// The handler of each table of the shared chain, by its place in the chain.
constexpr std::array<void (Splash::*)(const std::string&, const NetRequestException*, const std::any&),
                     SharedTables::count>
    splashOtherTableHandlers = {
        &Splash::ProcessNetResult_GetExpToLevelTable, &Splash::ProcessNetResult_GetBuildersPriceTable,
        &Splash::ProcessNetResult_GetSkinsInfo,       &Splash::ProcessNetResult_GetGoalTypes,
        &Splash::ProcessNetResult_GetShieldTypes,     &Splash::ProcessNetResult_GetRanksTable};
} // namespace

// Takes turns with OtherTableReply: this sends the request for an id, and that stores the reply
// and calls back with the next id. A plain run goes through 0, 1, 2, 3, 4, 5 and ends with 6,
// which equals the count.
void Splash::UpdateOtherTables(int version, int id) {
    if (id >= 0 && id < SharedTables::count) {
        SharedTables::download(id, bind(splashOtherTableHandlers.at(static_cast<size_t>(id))), version);
    } else if (id == SharedTables::count) {
        // All six are stored: only now is their shared version.
        Persistence::SetOtherTablesSavedVersion(version);
        PerformVersionCheck();
    }
    // Any other id: a failed download ended the chain.
}

// Common end of the six handlers. A failure returns before UpdateOtherTables is called, so the
// shared version stays unsaved and a later pass begins the chain again at 0.
void Splash::OtherTableReply(const std::string& res, const NetRequestException* exc, const std::any& misc, int id) {
    if (exc) return ProcessException(*exc);
    const int next = sharedTables_.store(id, res);
    if (next == SharedTables::unusable) return ProcessException(unusableReply("ranks table (it is empty)"));
    // The same id coming back means that the table is fetched once more, so the bar waits.
    // Otherwise id 1 sets it to 11.
    if (next != id) setLoadingProgress(progressPerOtherTable[id]);
    UpdateOtherTables(versionOf(misc), next);
}

// Runs as a routine because it waits before deciding. It ends in one of three ways: the login
// scene, a platform sign-in when no account is stored, or a login request with the stored account.
Routine Splash::PerformLogin() {
    show(retryLoginButton, false);
    co_await Wait::endOfFrame();
    co_await Wait::seconds(loginDelay);
    // Asked after the waits, so that a click on the logo during them still counts.
    if (Ngui_ExplicitLoginButton::EnterExplicitLogin() || logoClickCounter > 0) {
        SceneInfo::GoToScene(SceneType::Login, true);
        co_return;
    }
    playerId = Persistence::GetPlayerId();
    playerPass = Persistence::GetPlayerPass().value_or("");
    // A negative id or an empty password means that no usable account is stored; a missing
    // password was turned into an empty one just above.
    if (playerId < 0 || playerPass.empty()) {
        StartPlatformSignIn();
        co_return;
    }
    show(retryLoginButton, false);
    setStatus(ML::Text("splashStatus_connecting"));
    NetRequest::NetRequest_playerLogin(playerId, playerPass, bind(&Splash::ProcessNetResult_PlayerLogin));
}

// Sets three outcomes racing: the service answers, the service fails, or frame() counts the limit
// down. The countdown and the indicator are set before the call, so that an answer given during
// the call already finds them in place.
void Splash::StartPlatformSignIn() {
    if (tryingToPlatformServiceLogInIndicator) tryingToPlatformServiceLogInIndicator->ShowIndicator();
    tryingToPlatformServiceLogInCountDown = platformSignInLimit;
    // Remembered for comparison in decide: an answer that comes after another scene load finds a
    // different id and is ignored.
    platformSignInSceneLoadId_ = SceneInfo::sceneLoadId;
    Ref<Splash> self(this);
    // Either outcome is heard only while this scene is loaded and the time limit has not decided already (the
    // limit fires at zero, so zero counts as decided).
    auto decide = [self]() -> Splash* {
        Splash* s = self.get();
        if (!s || SceneInfo::sceneLoadId != s->platformSignInSceneLoadId_ ||
            s->tryingToPlatformServiceLogInCountDown <= 0)
            return nullptr;
        // Infinity stops the count in frame(), so the time limit can no longer create an account
        // once an answer has come.
        s->tryingToPlatformServiceLogInCountDown = std::numeric_limits<float>::infinity();
        if (s->tryingToPlatformServiceLogInIndicator) s->tryingToPlatformServiceLogInIndicator->HideIndicator();
        return s;
    };
    LoginUsing3rdPartyServices::LoginUsingPlatformService(
        [decide](const NetRequestException* exc) {
            // A null exception means success, and then nothing more is done here. With an
            // exception the start goes on with a new account.
            Splash* s = decide();
            // Success: the sign-in stored the account and reloads this scene, which logs in with it.
            if (s && exc) s->CreateNewPlayer();
        },
        [decide] {
            Splash* s = decide();
            if (!s) return;
            // This outcome alone is recorded as a failed link. Neither the time limit nor an
            // exception reported by the sign-in sets these marks.
            PlayerInfo::alreadyFailedToLinkPlatformService = true;
            Persistence::FailedToAutoLogInToPlatformService();
            s->CreateNewPlayer();
        });
}

// Reached from the time limit and from both sign-in callbacks. Explicit login is asked about
// again, since it may have been opened while the sign-in was pending.
void Splash::CreateNewPlayer() {
    if (Ngui_ExplicitLoginButton::EnterExplicitLogin()) {
        SceneInfo::GoToScene(SceneType::Login, true);
        return;
    }
    setStatus(ML::Text("splashStatus_creatingNewAccount"));
    NetRequest::NetRequest_createPlayer(bind(&Splash::ProcessNetResult_CreatePlayer));
}

// Expects id, password and an optional session id in the first record: "42,pw,s1" gives 42, "pw"
// and "s1", while "42,pw" leaves the session id empty.
void Splash::ProcessNetResult_CreatePlayer(const std::string& res, const NetRequestException* exc, const std::any&) {
    if (exc) return ProcessException(*exc);
    auto fields = firstRecord(res);
    auto id = fields.size() >= 2 ? Delimited::parseInt(fields[0]) : std::nullopt;
    // The order of the tests matters: an id exists only if there were at least two fields, so
    // fields[1] is not read from a shorter record.
    if (!id || *id < 0 || fields[1].empty()) return ProcessException(unusableReply("account creation reply"));
    PlayerInfo::sessionId = fields.size() > 2 ? fields[2] : "";
    PlayerInfo::setPlayerId(*id);
    PlayerInfo::password = fields[1];
    setStatus(ML::Text("splashStatus_loadingAdministration"));
    // PlayerInfo serves the running session; the stored copy is what PerformLogin reads at the
    // next start. Both are written only after the reply has passed its checks.
    Persistence::SavePlayerId(*id);
    Persistence::SavePlayerPass(fields[1]);
    startRoutine(GoToGame(true));
}

// On failure it sorts the errors into those that call for another login, a redirect to a different
// account, and the rest, which go to ProcessException. On success it fills the session state and
// starts the game.
void Splash::ProcessNetResult_PlayerLogin(const std::string& res, const NetRequestException* exc, const std::any&) {
    if (exc) {
        setStatus("");
        switch (exc->exceptionType) {
        case Type::NetUnderAttackException:
        case Type::NetUnderMaintenanceException:
        case Type::InvalidTargetException: {
            Ref<Splash> self(this);
            Ngui_GenericOKDialog::DisplayException(*exc, [self] {
                // Cookies are cleared even if the scene has gone by the time the dialog closes;
                // only the widgets need the Splash. The player is then offered a new login, not a
                // new version check.
                NetRequest::ClearCookies();
                if (Splash* s = self.get()) {
                    s->show(s->retryLoginButton, true);
                    s->showProgressBar(false);
                    s->setStatus("");
                }
            });
            return;
        }
        case Type::CpRedirectedException:
            // The account named by the server replaces the stored one, and the start scene is
            // loaded afresh so that its login uses it. Nothing is stored if the message cannot be
            // read.
            if (auto account = RedirectedAccount(exc->what())) {
                Persistence::SavePlayerId(account->first);
                Persistence::SavePlayerPass(account->second);
                SceneInfo::GoToScene(SceneType::Splash, false);
            } else {
                ProcessException(unusableReply("account redirection"));
            }
            return;
        default:
            ProcessException(*exc);
            return;
        }
    }
    // Section 0 holds the account record, section 1 the goals and section 2 the mission logs. The
    // record's fields are id, password, tutorial phase, session id and cpState, of which the first
    // three are required.
    auto sections = Delimited::split(res, NetRequest::delim0);
    auto fields = firstRecord(sections.front());
    auto id = fields.size() >= 3 ? Delimited::parseInt(fields[0]) : std::nullopt;
    auto tutorial = fields.size() >= 3 ? Delimited::parseInt(fields[2]) : std::nullopt;
    // Keeps apart a value that was not sent and one that cannot be read: a missing or empty field
    // leaves -1, while text that is no number empties the optional and fails the reply below.
    std::optional<int> cpState = -1;
    if (fields.size() > 4 && !fields[4].empty()) cpState = Delimited::parseInt(fields[4]);
    // All fields are checked before any state is touched, so a bad reply leaves PlayerInfo as it
    // was. The test of id comes first and guards the access to fields[1].
    if (!id || !tutorial || !cpState || fields[1].empty()) return ProcessException(unusableReply("login reply"));

    setStatus(ML::Text("splashStatus_loadingAdministration"));
    PlayerInfo::setPlayerId(*id);
    PlayerInfo::password = fields[1];
    TutorialManager::TutPhaseToJumpTo = *tutorial;
    PlayerInfo::sessionId = fields.size() > 3 ? fields[3] : "";
    PlayerInfo::cpState = *cpState;
    // The two later sections are optional; if one is absent or empty, its manager is not called.
    if (sections.size() > 1 && !sections[1].empty()) GoalManager::ManualReinit(sections[1]);
    if (sections.size() > 2 && !sections[2].empty()) MissionManager::ManualReinitMissionLogs(sections[2]);
    startRoutine(GoToGame(false));
}

// Shared ending of login and account creation. It fades the panel out first and loads the scene
// only after that has finished.
Routine Splash::GoToGame(bool justRegistered) {
    loadingGame = true;
    co_await FadeOutForGame(fadeUiPanel, fadingTime);
    co_await Wait::endOfFrame();
    // A scene set here overrides the usual choice, for new and returning players alike. Otherwise
    // a new account goes to Tutorial_A and a known one to the scene TutorialManager names.
    if (!sceneAfterLogin.empty()) {
        Engine::loadScene(sceneAfterLogin);
        co_return;
    }
    SceneInfo::GoToScene(justRegistered ? SceneType::Tutorial_A : TutorialManager::GetStartingScene(), true);
}

// Ends the current attempt: the bar is hidden and a button appears, to update for an old client
// and to reconnect for the rest. Nothing is tried again until the player acts.
void Splash::ProcessException(const NetRequestException& exc) {
    using namespace NetRequestExceptionTypeMethods;
    showProgressBar(false);
    switch (exc.exceptionType) {
    case Type::WrongSessionIdException:
        Ngui_GenericOKDialog::Display("", MessageToDisplay(exc.exceptionType), nullptr, true);
        show(retryConnectionButton, true);
        show(updateButton, false);
        setStatus(ML::Text("splashStatus_connectionInterrupted"));
        break;
    case Type::OldVersionException: {
        Ngui_GenericOKDialog::Display(ML::Text("dialog_clientOutOfDate_title"), MessageToDisplay(exc.exceptionType),
                                      nullptr, true);
        // The message's first record carries the update address in field 1, cut at the first
        // delim_indata2. Without that separator find gives npos and substr keeps the whole field;
        // without a second field the address is left empty.
        auto fields = firstRecord(exc.what());
        Ngui_VersionCheck_UpdateButton::updatedVersionUrl =
            fields.size() > 1 ? fields[1].substr(0, fields[1].find(NetRequest::delim_indata2)) : "";
        show(updateButton, true);
        setStatus("");
        break;
    }
    case Type::ServerMaintenanceException:
        Ngui_GenericOKDialog::Display(ML::Text("dialog_serverMaintenance_title"), MessageToDisplay(exc.exceptionType),
                                      nullptr, true);
        show(retryConnectionButton, true);
        setStatus(ML::Text("splashStatus_noServerConnection"));
        break;
    // Covers failed downloads and unreadable replies alike. No dialog is shown, so a caller that
    // wants one has to display it itself, as start() does.
    default:
        show(retryConnectionButton, true);
        setStatus("");
        break;
    }
}

} // namespace zq
