// The older start scene of VersionCheck, and its two buttons.
#include "core/state/BuildersPrices.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/device/Links.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/VersionCheck.h"
#include "world/GoalManager.h"
#include "world/MissionManager.h"

namespace zq {

namespace {

using Type = NetRequestExceptionType;

// A table of the settings reply: its section, how its stored version is read, and how it is downloaded.
struct VersionedTable {
    size_t section;
    int (*storedVersion)();
    void (*download)(NetRequest::ProcessWebResultCallback, int);
    void (*store)(int, const std::string&);
};

void storeMissions(int version, const std::string& text) {
    Persistence::SaveMissions(version, text);
    MissionManager::ForceReinit("");
}

const VersionedTable tables[] = {
    {2, Persistence::GetNodeTypesVersion, NetRequest::NetRequest_getNodeTypesAndLevels, Persistence::SaveNodeTypes},
    {4, Persistence::GetProgramTypesVersion, NetRequest::NetRequest_getProgramTypesAndLevels,
     Persistence::SaveProgramTypes},
    {6, Persistence::GetHintsVersion, NetRequest::NetRequest_getHints, Persistence::SaveHints},
    {7, Persistence::GetNewsVersion, NetRequest::NetRequest_getNews, Persistence::SaveNews},
    {8, Persistence::GetMissionsVersion, NetRequest::NetRequest_getMissions, storeMissions},
    {9, Persistence::GetWorldNewsVersion, NetRequest::NetRequest_getWorldNews, Persistence::SaveWorldNews},
};
constexpr size_t otherTablesSection = 3;
constexpr size_t sectionsRead = 10;

void storeLevels(const std::string& text) {
    Persistence::SaveLevelSystemTable(text);
    PlayerLevelSystem::ForceReinit();
}
void storeBuilders(const std::string& text) {
    Persistence::SaveBuildersPriceTable(text);
    BuildersPrices::ForceReinit();
}
void storeGoalTypes(const std::string& text) {
    Persistence::SaveGoalTypes(text);
    GoalManager::ForceReinit();
}
void storeRanks(const std::string& text) {
    Persistence::SaveRanksTable(text);
    RankUtils::ForceReinit();
}

// The six tables of the shared version, in order, each with its owner read again. All six are fetched before the
// version is stored, as the start scene does: storing it after fewer would leave the others stale under a current
// version.
struct OtherTable {
    void (*download)(NetRequest::ProcessWebResultCallback, int);
    void (*store)(const std::string&);
};
const OtherTable otherTables[] = {
    {NetRequest::NetRequest_getExpToLevelTable, storeLevels},
    {NetRequest::NetRequest_getBuildersPriceTable, storeBuilders},
    {NetRequest::NetRequest_getSkinsInfo, Persistence::SaveSkinsInfo},
    {NetRequest::NetRequest_getGoalTypes, storeGoalTypes},
    {NetRequest::NetRequest_getShieldTypes, Persistence::SaveShieldTypes},
    {NetRequest::ProcessNetResult_GetRanksTable, storeRanks},
};
constexpr int otherTablesCount = 6;

std::optional<int> versionIn(const std::vector<std::string>& sections, size_t section) {
    auto fields = Delimited::split(sections[section], NetRequest::delim2);
    return fields.size() < 3 ? std::nullopt : Delimited::parseInt(fields[2]);
}

} // namespace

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
    if (retryConnectionButton)
        retryClick_ = retryConnectionButton->clicked().connect([this] { PerformVersionCheck(); });
    if (updateButton) updateClick_ = updateButton->clicked().connect(Ngui_VersionCheck_UpdateButton::ButtonClicked);
    PerformVersionCheck();
}

void VersionCheck::PerformVersionCheck() {
    if (retryConnectionButton) retryConnectionButton->object().setActive(false);
    if (updateButton) updateButton->object().setActive(false);
    if (Label* l = statusLabel()) l->setText("Connecting...");
    Ref<VersionCheck> self(this);
    NetRequest::NetRequest_getNewestVersionInfo(
        [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_GetNewestVersionInfo(res, exc, misc);
        },
        0, firstSettingsTimeout);
}

void VersionCheck::ProcessNetResult_GetNewestVersionInfo(const std::string& res, const NetRequestException* exc,
                                                         const std::any& misc) {
    const int* counter = std::any_cast<int>(&misc);
    int errorCounter = counter ? *counter : settingsRetries;
    if (exc) {
        // Here a connection failure is retried, a timeout is not.
        if (exc->exceptionType == Type::Unknown && errorCounter < settingsRetries) {
            Ref<VersionCheck> self(this);
            NetRequest::NetRequest_getNewestVersionInfo(
                [self](const std::string& r, const NetRequestException* e, const std::any& m) {
                    if (self) self->ProcessNetResult_GetNewestVersionInfo(r, e, m);
                },
                errorCounter + 1, retrySettingsTimeout);
        } else {
            ProcessException(*exc);
        }
        return;
    }
    auto sections = Delimited::split(res, NetRequest::delim1);
    bool usable = sections.size() >= sectionsRead && versionIn(sections, otherTablesSection);
    for (const auto& t : tables)
        usable = usable && versionIn(sections, t.section);
    if (!usable) {
        Log::error("The settings reply cannot be read");
        ProcessException(NetRequestException(Type::Unknown, "unreadable settings reply"));
        return;
    }
    for (const auto& t : tables) {
        int announced = *versionIn(sections, t.section);
        if (t.storedVersion() == announced) continue;
        if (Label* l = statusLabel()) l->setText("Downloading updated settings");
        t.download(tableHandler(t.store), announced);
        return;
    }
    if (int announced = *versionIn(sections, otherTablesSection); Persistence::GetOtherTablesVersion() != announced) {
        if (Label* l = statusLabel()) l->setText("Downloading updated settings");
        UpdateOtherTables(announced, 0);
        return;
    }
    constexpr int scenesOfAGame = 3;
    if (Engine::sceneCount() > scenesOfAGame)
        SceneInfo::GoToScene(SceneType::Login, true);
    else
        Engine::loadScene(Engine::currentSceneIndex() + 1);
}

NetRequest::ProcessWebResultCallback VersionCheck::tableHandler(void (*store)(int, const std::string&)) {
    Ref<VersionCheck> self(this);
    return [self, store](const std::string& res, const NetRequestException* exc, const std::any& misc) {
        if (!self) return;
        if (exc) return self->ProcessException(*exc);
        const int* version = std::any_cast<int>(&misc);
        store(version ? *version : -1, res);
        self->PerformVersionCheck();
    };
}

NetRequest::ProcessWebResultCallback VersionCheck::otherTableHandler(int id, void (*store)(const std::string&)) {
    Ref<VersionCheck> self(this);
    return [self, id, store](const std::string& res, const NetRequestException* exc, const std::any& misc) {
        if (!self) return;
        const int* version = std::any_cast<int>(&misc);
        if (exc) {
            self->ProcessException(*exc);
            self->UpdateOtherTables(-1, -1);
            return;
        }
        store(res);
        self->UpdateOtherTables(version ? *version : -1, id + 1);
    };
}

void VersionCheck::UpdateOtherTables(int version, int id) {
    if (id < 0) return;
    if (id < otherTablesCount) {
        otherTables[id].download(otherTableHandler(id, otherTables[id].store), version);
        return;
    }
    Persistence::SetOtherTablesSavedVersion(version);
    PerformVersionCheck();
}

void VersionCheck::ProcessException(const NetRequestException& exc) {
    Label* l = statusLabel();
    if (exc.exceptionType == Type::OldVersionException) {
        if (l) l->setText(NetRequestExceptionTypeMethods::MessageToDisplay(exc.exceptionType));
        auto record = Delimited::split(Delimited::split(exc.what(), NetRequest::delim1).front(), NetRequest::delim2);
        Ngui_VersionCheck_UpdateButton::updatedVersionUrl = record.size() > 1 ? record[1] : "";
        if (updateButton) updateButton->object().setActive(true);
        return;
    }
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
