// The older start scene of VersionCheck, and its two buttons.
#include <array>

#include "core/state/Persistence.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/device/Links.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SharedTables.h"
#include "shell/start/VersionCheck.h"

#include "world/MissionManager.h"
#include <array>

namespace zq {

namespace {

using Type = NetRequestExceptionType;

// A table of the settings reply: its section, how its stored version is read, how it is downloaded, and the
// handler of its reply.
struct VersionedTable {
    // Index into the settings reply split at delim1. It must stay below sectionsRead, since
    // versionIn indexes without a check.
    size_t section;
    int (*storedVersion)();
    // The int is the announced version; the reply handlers take the version to store from misc.
    void (*download)(NetRequest::ProcessWebResultCallback, int);
    VersionCheck::Handler handler;
};

// The order of the rows is the order of download, as the first row with a differing version is
// fetched. Section 3 is left out because one version there covers six tables, which
// UpdateOtherTables fetches as a chain.
const VersionedTable tables[] = {
    {2, Persistence::GetNodeTypesVersion, NetRequest::NetRequest_getNodeTypesAndLevels,
     &VersionCheck::ProcessNetResult_GetNodeTypesAndLevels},
    {4, Persistence::GetProgramTypesVersion, NetRequest::NetRequest_getProgramTypesAndLevels,
     &VersionCheck::ProcessNetResult_GetProgramTypesAndLevels},
    {6, Persistence::GetHintsVersion, NetRequest::NetRequest_getHints, &VersionCheck::ProcessNetResult_GetHints},
    {7, Persistence::GetNewsVersion, NetRequest::NetRequest_getNews, &VersionCheck::ProcessNetResult_GetNews},
    {8, Persistence::GetMissionsVersion, NetRequest::NetRequest_getMissions,
     &VersionCheck::ProcessNetResult_GetMissions},
    {9, Persistence::GetWorldNewsVersion, NetRequest::NetRequest_getWorldNews,
     &VersionCheck::ProcessNetResult_GetWorldNews},
};
constexpr size_t otherTablesSection = 3;
// The highest section read is 9, so ten are needed. A row with a higher section must raise this.
constexpr size_t sectionsRead = 10;

int versionOf(const std::any& misc) {
    // The pointer form of any_cast gives null on another type instead of throwing, so a misc
    // without an int becomes -1.
    const int* v = std::any_cast<int>(&misc);
    return v ? *v : -1;
}

// The version is the third field of a section. Fewer fields, or a third one that is not a number,
// give no value. The caller must have checked that the section exists.
std::optional<int> versionIn(const std::vector<std::string>& sections, size_t section) {
    auto fields = Delimited::split(sections[section], NetRequest::delim2);
    return fields.size() < 3 ? std::nullopt : Delimited::parseInt(fields[2]);
}

} // namespace

// The result is null when the layout has no status label, yet the message label is hidden all the
// same. Callers therefore test the pointer.
Label* VersionCheck::statusLabel() {
    if (messageLabel_inspector) messageLabel_inspector->object().setActive(false);
    if (statusLabel_inspector) statusLabel_inspector->object().setActive(true);
    return statusLabel_inspector.get();
}

Label* VersionCheck::messageLabel() {
    if (statusLabel_inspector) statusLabel_inspector->object().setActive(false);
    if (messageLabel_inspector) messageLabel_inspector->object().setActive(true);
    return messageLabel_inspector.get();
}

void VersionCheck::start() {
    PerformVersionCheck();
}

// Every round of the update starts here: at scene start, on the player's retry, after each stored
// table and after the shared chain. Both buttons are hidden first, so that neither stays on screen
// while a request is running. The 0 passed along is the retry count, which comes back in misc.
void VersionCheck::PerformVersionCheck() {
    if (retryConnectionButton) retryConnectionButton->object().setActive(false);
    if (updateButton) updateButton->object().setActive(false);
    if (Label* l = statusLabel()) l->setText("Connecting...");
    NetRequest::NetRequest_getNewestVersionInfo(bind(&VersionCheck::ProcessNetResult_GetNewestVersionInfo), 0,
                                                firstSettingsTimeout);
}

void VersionCheck::ProcessNetResult_GetNewestVersionInfo(const std::string& res, const NetRequestException* exc,
                                                         const std::any& misc) {
    const int* counter = std::any_cast<int>(&misc);
    // A misc without a count is treated as if the retries were used up, so a failure is then shown
    // to the player instead of being repeated without end.
    int errorCounter = counter ? *counter : settingsRetries;
    if (exc) {
        // Here a connection failure is retried, a timeout is not.
        if (exc->exceptionType == Type::Unknown && errorCounter < settingsRetries) {
            // Counts 0, 1 and 2 each send one more request, and at 3 the error is shown. That
            // makes at most four requests in a round: one with a timeout of 1 second and three
            // with 5 seconds.
            NetRequest::NetRequest_getNewestVersionInfo(bind(&VersionCheck::ProcessNetResult_GetNewestVersionInfo),
                                                        errorCounter + 1, retrySettingsTimeout);
        } else {
            ProcessException(*exc);
        }
        return;
    }
    auto sections = Delimited::split(res, NetRequest::delim1);
    // The size test must come first, because versionIn indexes the sections unchecked and && stops
    // at the first failure. Once usable is true, each version read below has a value and can be
    // dereferenced.
    bool usable = sections.size() >= sectionsRead && versionIn(sections, otherTablesSection);
    for (const auto& t : tables)
        usable = usable && versionIn(sections, t.section);
    if (!usable) {
        Log::error("The settings reply cannot be read");
        // An unreadable reply goes straight to the error text and the retry button; it does not
        // use up the automatic retries.
        ProcessException(NetRequestException(Type::Unknown, "unreadable settings reply"));
        return;
    }
    // One pass starts at most one download and returns. The reply handler stores the table and
    // asks for the settings again, and the next pass then finds the next difference. With sections
    // 2 and 6 out of date, the first pass fetches 2, the second fetches 6 and the third goes on.
    // This ends only if storing a table makes its stored version equal to the announced one.
    for (const auto& t : tables) {
        int announced = *versionIn(sections, t.section);
        // Any difference counts, so a lower announced version is downloaded too.
        if (t.storedVersion() == announced) continue;
        if (Label* l = statusLabel()) l->setText("Downloading updated settings");
        t.download(bind(t.handler), announced);
        return;
    }
    // Reached only when the six separate tables match. The chain starts at table 0 whatever was
    // fetched before, since its single version does not tell which of its tables are current.
    if (int announced = *versionIn(sections, otherTablesSection); Persistence::GetOtherTablesVersion() != announced) {
        if (Label* l = statusLabel()) l->setText("Downloading updated settings");
        UpdateOtherTables(announced, 0);
        return;
    }
    constexpr int scenesOfAGame = 3;
    // With four or more scenes the login scene is chosen by its type; with three or fewer, the
    // scene after the current one is loaded.
    if (Engine::sceneCount() > scenesOfAGame)
        SceneInfo::GoToScene(SceneType::Login, true);
    else
        Engine::loadScene(Engine::currentSceneIndex() + 1);
}

NetRequest::ProcessWebResultCallback VersionCheck::bind(Handler handler) {
    // The callback holds a Ref and not a bare this, because a reply may arrive after the scene has
    // gone; it is then dropped.
    Ref<VersionCheck> self(this);
    return [self, handler](const std::string& res, const NetRequestException* exc, const std::any& misc) {
        if (VersionCheck* v = self.get()) (v->*handler)(res, exc, misc);
    };
}

void VersionCheck::TableReply(const std::string& res, const NetRequestException* exc, const std::any& misc,
                              void (*store)(int, const std::string&)) {
    // On failure nothing is stored and no new request is sent, so the update waits for the player.
    if (exc) return ProcessException(*exc);
    // The table must be stored before the next check, which compares stored versions; otherwise
    // the same table would be fetched again.
    store(versionOf(misc), res);
    PerformVersionCheck();
}

void VersionCheck::OtherTableReply(const std::string& res, const NetRequestException* exc, const std::any& misc,
                                   int id) {
    if (exc) return ProcessException(*exc);
    // The shared chain picks the next id, which need not be id + 1: a price table that ended early
    // is asked for again.
    const int next = sharedTables_.store(id, res);
    if (next == SharedTables::unusable) {
        Log::error("The ranks table is empty");
        return ProcessException(NetRequestException(Type::Unknown, "unreadable ranks table (it is empty)"));
    }
    // The version travels through misc from request to request, so that it is still known when the
    // chain ends and it has to be saved.
    UpdateOtherTables(versionOf(misc), next);
}

void VersionCheck::ProcessNetResult_GetNodeTypesAndLevels(const std::string& res, const NetRequestException* exc,
                                                          const std::any& misc) {
    TableReply(res, exc, misc, Persistence::SaveNodeTypes);
}
void VersionCheck::ProcessNetResult_GetProgramTypesAndLevels(const std::string& res, const NetRequestException* exc,
                                                             const std::any& misc) {
    TableReply(res, exc, misc, Persistence::SaveProgramTypes);
}
void VersionCheck::ProcessNetResult_GetHints(const std::string& res, const NetRequestException* exc,
                                             const std::any& misc) {
    TableReply(res, exc, misc, Persistence::SaveHints);
}
void VersionCheck::ProcessNetResult_GetNews(const std::string& res, const NetRequestException* exc,
                                            const std::any& misc) {
    TableReply(res, exc, misc, Persistence::SaveNews);
}
void VersionCheck::ProcessNetResult_GetMissions(const std::string& res, const NetRequestException* exc,
                                                const std::any& misc) {
    TableReply(res, exc, misc, [](int version, const std::string& text) {
        Persistence::SaveMissions(version, text);
        // Reinitialised after the save, so that missions read from the store at this point are the
        // new ones.
        MissionManager::ForceReinit("");
    });
}
void VersionCheck::ProcessNetResult_GetWorldNews(const std::string& res, const NetRequestException* exc,
                                                 const std::any& misc) {
    TableReply(res, exc, misc, Persistence::SaveWorldNews);
}

// The six tables of the shared version: each reply is stored by the shared chain, which says what to fetch next.
void VersionCheck::ProcessNetResult_GetExpToLevelTable(const std::string& res, const NetRequestException* exc,
                                                       const std::any& misc) {
    // The number is the table's place in the chain and must match the handler's place in
    // versionCheckOtherTableHandlers, or a reply would be stored as another table.
    OtherTableReply(res, exc, misc, 0);
}
void VersionCheck::ProcessNetResult_GetBuildersPriceTable(const std::string& res, const NetRequestException* exc,
                                                          const std::any& misc) {
    OtherTableReply(res, exc, misc, 1);
}
void VersionCheck::ProcessNetResult_GetSkinsInfo(const std::string& res, const NetRequestException* exc,
                                                 const std::any& misc) {
    OtherTableReply(res, exc, misc, 2);
}
void VersionCheck::ProcessNetResult_GetGoalTypes(const std::string& res, const NetRequestException* exc,
                                                 const std::any& misc) {
    OtherTableReply(res, exc, misc, 3);
}
void VersionCheck::ProcessNetResult_GetShieldTypes(const std::string& res, const NetRequestException* exc,
                                                   const std::any& misc) {
    OtherTableReply(res, exc, misc, 4);
}
void VersionCheck::ProcessNetResult_GetRanksTable(const std::string& res, const NetRequestException* exc,
                                                  const std::any& misc) {
    OtherTableReply(res, exc, misc, 5);
}

namespace {
// The handler of each table of the shared chain, by its place in the chain.
constexpr std::array<void (VersionCheck::*)(const std::string&, const NetRequestException*, const std::any&),
                     SharedTables::count>
    versionCheckOtherTableHandlers = {
        &VersionCheck::ProcessNetResult_GetExpToLevelTable, &VersionCheck::ProcessNetResult_GetBuildersPriceTable,
        &VersionCheck::ProcessNetResult_GetSkinsInfo,       &VersionCheck::ProcessNetResult_GetGoalTypes,
        &VersionCheck::ProcessNetResult_GetShieldTypes,     &VersionCheck::ProcessNetResult_GetRanksTable};
} // namespace

void VersionCheck::UpdateOtherTables(int version, int id) {
    // A negative id ends the chain quietly, with no version saved and no further check.
    if (id < 0) return;
    if (id < SharedTables::count) {
        SharedTables::download(id, bind(versionCheckOtherTableHandlers.at(static_cast<size_t>(id))), version);
        return;
    }
    // An id equal to the table count means that the last table is stored. The version is saved
    // only now: if the chain breaks off earlier, the old version remains and the next check starts
    // again from table 0.
    Persistence::SetOtherTablesSavedVersion(version);
    PerformVersionCheck();
}

// An outdated client gets the update button and no retry button, as asking again would not change
// its version. Other errors lead to the retry button, which starts a new round.
void VersionCheck::ProcessException(const NetRequestException& exc) {
    Label* l = statusLabel();
    if (exc.exceptionType == Type::OldVersionException) {
        if (l) l->setText(NetRequestExceptionTypeMethods::MessageToDisplay(exc.exceptionType));
        // The address is the second field of the first record in the error text. With a single
        // field it becomes empty, and ButtonClicked then refuses to open it.
        auto record = Delimited::split(Delimited::split(exc.what(), NetRequest::delim1).front(), NetRequest::delim2);
        Ngui_VersionCheck_UpdateButton::updatedVersionUrl = record.size() > 1 ? record[1] : "";
        if (updateButton) updateButton->object().setActive(true);
        return;
    }
    // Maintenance has its own message; the remaining types, timeouts and unreadable replies among
    // them, share one text.
    if (l)
        l->setText(exc.exceptionType == Type::ServerMaintenanceException
                       ? NetRequestExceptionTypeMethods::MessageToDisplay(exc.exceptionType)
                       : "Connection error");
    if (retryConnectionButton) retryConnectionButton->object().setActive(true);
}

void Ngui_VersionCheck_UpdateButton::ButtonClicked() {
    const std::string& url = updatedVersionUrl;
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        Log::warning("The update address is not a web address and is not opened");
        return;
    }
    Links::open(url);
}

} // namespace zq
