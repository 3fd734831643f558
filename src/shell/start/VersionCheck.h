#pragma once
// The application version as the number every request carries, and the replay formats this client plays. It is
// also the controller of the older start scene, a plain component like the start scene's.
#include <string>

#include "core/protocol/NetRequest.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "shell/start/SharedTables.h"
#include "shell/ui/NguiClickable.h"

namespace zq {

class Button;
class Label;

class VersionCheck : public Component {
public:
    // The replay format written by this client.
    static constexpr int replayVersion = 1204;

    // The integer form of the application version ("1.234" gives 1234), computed once.
    static int appVersion() { return appVersionInt(); }
    static int appVersionInt();
    // Digits, ".", three digits.
    static std::string applicationVersionText();
    // Computes the integer form of a version text; logs the malformed forms and still gives a value.
    static int ParseAppVersion(const std::string& versionText);
    static bool ReplaySupported(int fightReplayVersion);

    // The older start scene: it brings the tables that it knows up to date, then goes to the login scene.
    Ref<Label> statusLabel_inspector, messageLabel_inspector;
    Ref<Button> retryConnectionButton, updateButton;
    int publishPlatform = 0;

    // Show the named label, hide the other, and return it.
    Label* statusLabel();
    Label* messageLabel();

    void PerformVersionCheck();
    void ProcessNetResult_GetNewestVersionInfo(const std::string& res, const NetRequestException* exc,
                                               const std::any& misc);
    void UpdateOtherTables(int otherTablesVersionToDownload, int otherTableId);
    void ProcessException(const NetRequestException& exc);

    // The downloads' replies: each stores its table, then asks for the settings again.
    void ProcessNetResult_GetNodeTypesAndLevels(const std::string& res, const NetRequestException* exc,
                                                const std::any& misc);
    void ProcessNetResult_GetProgramTypesAndLevels(const std::string& res, const NetRequestException* exc,
                                                   const std::any& misc);
    void ProcessNetResult_GetHints(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetNews(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetMissions(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetWorldNews(const std::string& res, const NetRequestException* exc, const std::any& misc);
    // The reply handlers of the six tables of the shared version, in the order they are fetched.
    void ProcessNetResult_GetExpToLevelTable(const std::string& res, const NetRequestException* exc,
                                             const std::any& misc);
    void ProcessNetResult_GetBuildersPriceTable(const std::string& res, const NetRequestException* exc,
                                                const std::any& misc);
    void ProcessNetResult_GetSkinsInfo(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetGoalTypes(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetShieldTypes(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_GetRanksTable(const std::string& res, const NetRequestException* exc, const std::any& misc);

    using Handler = void (VersionCheck::*)(const std::string&, const NetRequestException*, const std::any&);

    // Settings request: the first try's timeout, the retries' (seconds), and how many retries.
    static constexpr double firstSettingsTimeout = 1;
    static constexpr double retrySettingsTimeout = 5;
    static constexpr int settingsRetries = 3;

protected:
    void start() override;

private:
    // The cached application version; -1 until first computed.
    static inline int appVersionInt_ = -1;
    // A reply callback that reaches this scene's VersionCheck only while it lives.
    NetRequest::ProcessWebResultCallback bind(Handler handler);
    // A table's reply: store it, then ask for the settings again.
    void TableReply(const std::string& res, const NetRequestException* exc, const std::any& misc,
                    void (*store)(int version, const std::string& text));
    // The reply of the id-th of the six tables of the shared version: store it, then fetch the next.
    void OtherTableReply(const std::string& res, const NetRequestException* exc, const std::any& misc, int id);
    // The six tables of the shared version; a builder price table that ends early is fetched once more.
    SharedTables sharedTables_;
};

// The retry button of the older start scene.
class Ngui_VersionCheck_RetryConnection : public NguiClickable {
public:
    Ref<VersionCheck> versionCheck;
    void ButtonClicked() {
        if (versionCheck) versionCheck->PerformVersionCheck();
    }
    void OnClick() override { ButtonClicked(); }
};

// Opens the address of the newer client, which the server sends with its outdated-client error.
class Ngui_VersionCheck_UpdateButton : public NguiClickable {
public:
    static inline std::string updatedVersionUrl;
    // Only web addresses are opened: the address comes from the server.
    static void ButtonClicked();
    void OnClick() override { ButtonClicked(); }
};

} // namespace zq
