// The builders of start-up, tables, the account and the reports.
#include <fmt/format.h>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "platform/net/Encoding.h"
#include "shell/start/VersionCheck.h"

namespace zq {

using M = NetRequest::TimeoutMode;

namespace {
std::string esc(const std::string& s) {
    return Encoding::urlEscape(s);
}
} // namespace

void NetRequest::Send(TimeoutMode mode, const std::string& query, ProcessWebResultCallback callback, std::any misc,
                      int tries, bool survives) {
    nextRequestTimeoutMode = mode;
    NetRequest_url(serverUrl() + query, std::move(callback), std::move(misc), -1, tries, survives);
}

void NetRequest::NetRequest_getNewestVersionInfo(ProcessWebResultCallback callback, int errorCounter, double timeout) {
    nextRequestTimeoutMode = M::Timeout_DEFAULT_MANUAL_FIRSTTRY;
    NetRequest_url(serverUrl() + "?app_setting_get_list=1", std::move(callback), errorCounter, timeout);
}

void NetRequest::NetRequest_getLanguageVersion(const std::string& languageCode, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, "?app_setting_get_list=1", std::move(callback), languageCode);
}

void NetRequest::NetRequest_testConnection(bool alreadyFailedBefore, ProcessWebResultCallback callback) {
    Send(alreadyFailedBefore ? M::Timeout_CONNCHECK_MANUAL_RETRY : M::Timeout_CONNCHECK_MANUAL_FIRSTTRY,
         "?check_connectivity=1", std::move(callback));
}

void NetRequest::NetRequest_getNodeTypesAndLevels(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?get_node_types_and_levels=1", std::move(callback), version);
}
void NetRequest::NetRequest_getProgramTypesAndLevels(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?get_program_types_and_levels=1", std::move(callback), version);
}
void NetRequest::NetRequest_getHints(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?hints_get_list=1", std::move(callback), version);
}
void NetRequest::NetRequest_getNews(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?news_get_list=1", std::move(callback), version);
}
void NetRequest::NetRequest_getMissions(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?missions_get_list=1", std::move(callback), version);
}
void NetRequest::NetRequest_getWorldNews(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?world_news_get_list=1", std::move(callback), version);
}
void NetRequest::NetRequest_getExpToLevelTable(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?get_experience_list=1", std::move(callback), version);
}
void NetRequest::NetRequest_getBuildersPriceTable(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?builders_count_get_list=1", std::move(callback), version);
}
void NetRequest::NetRequest_getSkinsInfo(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?skin_types_get_list", std::move(callback), version);
}
void NetRequest::NetRequest_getGoalTypes(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?goal_types_get_list", std::move(callback), version);
}
void NetRequest::NetRequest_getShieldTypes(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?shield_types_get_list", std::move(callback), version);
}
void NetRequest::ProcessNetResult_GetRanksTable(ProcessWebResultCallback callback, int version) {
    Send(M::Timeout_DEFAULT_REPEATING, "?rank_get_list", std::move(callback), version);
}

void NetRequest::NetRequest_getLanguage(ProcessWebResultCallback callback,
                                        const Tuple<std::string, int>& langVersionBeingDownloaded) {
    Send(M::Timeout_DEFAULT_REPEATING,
         "?i18n_translations_get_language=1&language_code=" + langVersionBeingDownloaded.item1, std::move(callback),
         langVersionBeingDownloaded);
}

void NetRequest::NetRequest_createPlayer(ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, "?player_create=1", std::move(callback));
}

// The password is escaped: it is typed text, and a "&" or "+" in it would otherwise change the request.
void NetRequest::NetRequest_playerLogin(int playerId, const std::string& playerPass,
                                        ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?auth_id_password&id_player={}&password={}", playerId, esc(playerPass)), std::move(callback));
}

void NetRequest::NetRequest_validateLogin(const std::string& playerName, const std::string& playerPassword,
                                          ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, "?auth=1&name=" + esc(playerName) + "&password=" + esc(playerPassword),
         std::move(callback));
}

void NetRequest::NetRequest_playerExist(const std::string& playerName, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, "?player_exist=1&name=" + esc(playerName), std::move(callback));
}

void NetRequest::NetRequest_getUsersIdByName(const std::string& playerName, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, "?dbg_get_users_id_by_name=1&name=" + esc(playerName), std::move(callback));
}

void NetRequest::NetRequest_loginUsingPlatformService(
    const std::string& tokenOrCodeOrSomething, ProcessWebResultCallback callback,
    std::function<void(const NetRequestException*)> serverResponseBasedAction) {
    Send(M::Timeout_DEFAULT_REPEATING, "?auth_google_new&authCode=" + tokenOrCodeOrSomething, std::move(callback),
         std::move(serverResponseBasedAction));
}

void NetRequest::NetRequest_linkPlatformService(int playerId, const std::string& tokenOrCodeOrSomething,
                                                ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT_HANDLEERRORS,
         fmt::format("?auth_pair_google_new&id_player={}&authCode={}", playerId, tokenOrCodeOrSomething),
         std::move(callback), tokenOrCodeOrSomething);
}

void NetRequest::NetRequest_unlinkPlatformService(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?auth_unpair_google&id_player={}", playerId), std::move(callback));
}

void NetRequest::NetRequest_getCrossPlatformConnectCode(int playerId, ProcessWebResultCallback callback,
                                                        int commandOrderId) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?cp_generate_code&id_player={}&platform=google", playerId),
         std::move(callback), commandOrderId);
}

void NetRequest::NetRequest_tryToLinkUsingCrossPlatformConnect(int playerId, const std::string& code,
                                                               ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?cp_use_code&id_player={}&code={}&platform=google", playerId, code),
         std::move(callback));
}

void NetRequest::ChangeAlias(int playerId, const std::string& newAlias, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_set_name_once&id={}&name={}", playerId, esc(newAlias)),
         std::move(callback));
}

// The address is typed text: a "+" in it ("name+tag@...") would otherwise arrive as a space.
void NetRequest::NetRequest_emailSubscribe(int playerId, const std::string& email, const std::string& language,
                                           ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING_HANDLEERRORS,
         fmt::format("?email_subscribe&player_id={}&email={}&language={}", playerId, esc(email), language),
         std::move(callback));
}

void NetRequest::NetRequest_emailVerify(int playerId, const std::string& verificationCode,
                                        ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?email_verify&p={}&vc={}", playerId, verificationCode),
         std::move(callback));
}

void NetRequest::NetRequest_PushNotifTokenRegister(const std::string& token, const std::string& language,
                                                   ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING_HANDLEERRORS,
         fmt::format("?push_notif_token_register&platform=android&player_id={}&token={}&language={}",
                     PlayerInfo::playerId(), esc(token), language),
         std::move(callback), {}, -1, true);
}

void NetRequest::NetRequest_PushNotifTokenReplace(const std::string& oldToken, const std::string& token,
                                                  const std::string& language, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING_HANDLEERRORS,
         fmt::format("?push_notif_token_replace&platform=android&player_id={}&old_token={}&token={}&language={}",
                     PlayerInfo::playerId(), esc(oldToken), esc(token), language),
         std::move(callback), {}, -1, true);
}

void NetRequest::NetRequest_PushNotifTokenRemove(const std::string& token, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING_HANDLEERRORS,
         fmt::format("?push_notif_token_remove&platform=android&player_id={}&token={}", PlayerInfo::playerId(),
                     esc(token)),
         std::move(callback), {}, -1, true);
}

void NetRequest::NetRequest_linkFacebook(int playerId, const std::string& token, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?auth_pair_fb&id_player={}&token={}", playerId, token),
         std::move(callback), token);
}

void NetRequest::NetRequest_unlinkFacebook(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?auth_unpair_fb&id_player={}", playerId), std::move(callback));
}

void NetRequest::NetRequest_loginUsingFacebook(const std::string& token, ProcessWebResultCallback callback,
                                               std::function<void(const NetRequestException*)> action) {
    Send(M::Timeout_DEFAULT_REPEATING, "?auth_fb&token=" + token, std::move(callback), std::move(action));
}

void NetRequest::NetRequest_getFacebookFriends(int playerId, const std::string& token,
                                               ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_get_fb_friends&id={}&token={}", playerId, token),
         std::move(callback));
}

std::string NetRequest::ReportPlayerNameField(const std::string& playerName) {
    return fmt::format("{}%20%5B{}%5D%20{}", buildKindIdentifier, PlayerInfo::playerId(), esc(playerName));
}

void NetRequest::NetRequest_sendExceptionReport(const std::string& playerName, const std::string& exceptionContent,
                                                ProcessWebResultCallback callback) {
    Send(M::Timeout_HALFTIME_NOREPEAT_DONTCARE,
         fmt::format("?exception_create=1&player_name={}&exception={}&app_version_number={}",
                     ReportPlayerNameField(playerName), esc(exceptionContent), VersionCheck::appVersion()),
         std::move(callback));
}

void NetRequest::NetRequest_sendBetaReport(const std::string& playerName, const std::string& issueContent,
                                           ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?issue_create=1&player_name={}&issue={}", ReportPlayerNameField(playerName), issueContent),
         std::move(callback));
}

void NetRequest::NetRequest_reportAnotherPlayer(int reporterId, int reportedTargetId,
                                                const std::string& message_unescaped,
                                                ProcessWebResultCallback callback) {
    Send(M::Timeout_HALFTIME_NOREPEAT_DONTCARE,
         fmt::format("?report_create&id_reporter={}&id_reported={}&message={}", reporterId, reportedTargetId,
                     esc(message_unescaped)),
         std::move(callback));
}

} // namespace zq
