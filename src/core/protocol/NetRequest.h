#pragma once
// The single client of the game server. Every command has one builder here (NetRequest_... and a few named
// after their action); each ends in NetRequest_url (GET) or NetRequest_url_post (POST of form fields), which
// add the version and session, sign the address, and wait for the reply in a routine on a carrier object that
// lives across scene loads. How a failure is treated depends on the request's timeout mode.
//
// Replies are delimited text: "@" sections, ";" records, "," fields; deeper lists "|", "_", "*", ":". Values
// inside carry "@", ";" and "," as the characters 3, 2 and 1.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/NetRequestException.h"
#include "core/util/Tuples.h"
#include "platform/scene/Component.h"

namespace zq {

class HttpTransfer;
class Mission;
class NetNode;
enum class NetNodeType : int32_t;
struct HttpResponse;
class PlayersProgramRecord;
enum class NetProgramType : int32_t;

// A live fight's recording so far, sent with its running report so that the server can play it: the replay's
// version text, the replay text and the frame the fight is in. Empty: the report goes alone, as a GET.
struct FightSoFar {
    std::string replayVersion, replayString;
    int frame = 0;
};

class NetRequest : public Component {
public:
    enum class TimeoutMode {
        Timeout_DEFAULT_REPEATING = 0,
        Timeout_DEFAULT_NOREPEAT = 1,
        Timeout_DEFAULT_MANUAL_FIRSTTRY = 2,
        Timeout_CONNCHECK_MANUAL_FIRSTTRY = 3,
        Timeout_CONNCHECK_MANUAL_RETRY = 4,
        Timeout_DEFAULT_REPEATING_IGNOREERRORS = 5,
        Timeout_DEFAULT_REPEATING_HANDLEERRORS = 6,
        Timeout_DEFAULT_NOREPEAT_HANDLEERRORS = 7,
        Timeout_HALFTIME_NOREPEAT_DONTCARE = 8,
        Timeout_DEFAULT_NOREPEAT_IGNOREERRORS_SILENTTIMEOUTS = 9,
        Timeout_DEFAULT_TRIPLEREPEATING = 10,
    };

    // On success res is the reply and exc is null; on failure res is empty and exc names the failure. misc is
    // the context the builder was given (a node, a record, a boxed version, a room id), or empty.
    using ProcessWebResultCallback =
        std::function<void(const std::string& res, const NetRequestException* exc, const std::any& misc)>;

    // The signed address and, for a POST, the form text.
    class RequestData : public Tuple<std::string, std::string> {
    public:
        RequestData(std::string uri, std::string postData)
            : Tuple(std::move(uri), std::move(postData)) {}
        const std::string& uri() const { return item1; }
        const std::string& postData() const { return item2; }
    };

    // The tracked requests that the connection indicator watches: (deadline, half timeout, transfer), earliest
    // deadline first. Times are real seconds since start.
    using TrackedRequest = Triplet<double, double, std::shared_ptr<HttpTransfer>>;

    static constexpr char delim0 = '@';
    static constexpr char delim1 = ';';
    static constexpr char delim2 = ',';
    static constexpr char delim3 = '|';
    static constexpr char delim4 = '_';
    static constexpr char delim5 = '*';
    static constexpr char inAliasDelim0ReplaySubstitute = '\x10';
    static constexpr char inAliasDelim1ReplaySubstitute = '\x11';
    static constexpr char inAliasDelim2ReplaySubstitute = '\x12';
    static constexpr char delim_indata00 = '\x04';
    static constexpr char delim_indata0 = '\x03';
    static constexpr char delim_indata1 = '\x02';
    static constexpr char delim_indata2 = '\x01';
    static constexpr char delim_indataSpecial0 = 'Z';
    static constexpr char delim_indataSpecial1 = 'Y';
    static constexpr char delim_indataSpecial2 = 'X';
    static constexpr char delim_inPrograms = ':';
    // What a login may not contain.
    static constexpr char allDelims[9] = {'@', ';', ',', '|', '_', '*', '\x03', '\x02', '\x01'};

    static constexpr double DEFAULT_TIMEOUT = 12;
    static constexpr double RETRY_TIMEOUT = 12;
    static constexpr double CONNCHECK_TIMEOUT = 8;
    static constexpr double HALFTIME_TIMEOUT = 6;
    static constexpr int STANDARD_RETRY_COUNT = 2;

    // The build-kind marker at the head of the player name in reports.
    static constexpr std::string_view buildKindIdentifier = "gr";
    // The response header that announces a maintenance, in whole seconds from now.
    static constexpr std::string_view maintenanceHeader = "X-Zerlinq-Maintenance";

    // The mode of the next request to start; builders set it just before they send, the road resets it.
    static inline TimeoutMode nextRequestTimeoutMode = TimeoutMode::Timeout_DEFAULT_REPEATING;
    static inline std::vector<TrackedRequest> currentlyActiveRequests;

    // The server: its origin ("https://host[:port]"; plain http only for a loopback host) and the signing
    // secret agreed with it. Throws std::invalid_argument for an origin that is not allowed.
    static void SetServer(const std::string& origin, const std::string& secret);
    static const std::string& serverUrl();
    static size_t serverUrlDomainPartLentgh();

    static void NetRequest_url(const std::string& requestUrl, ProcessWebResultCallback callback = nullptr,
                               std::any misc = {}, double timeout = -1, int retryRequestCount = -1,
                               bool surviveSceneChange = false);
    // postFields: already escaped values, sent in this order.
    static void NetRequest_url_post(const std::string& requestUrl,
                                    const std::vector<std::pair<std::string, std::string>>& postFields,
                                    ProcessWebResultCallback callback = nullptr, std::any misc = {},
                                    double timeout = -1, int retryRequestCount = -1, bool surviveSceneChange = false);

    static std::string AddCheckSum(const std::string& url);
    static std::string Base64ToUrl(const std::string& base64String);
    // The address with the values of the credential parameters left out, for logs and reports.
    static std::string WithoutCredentials(const std::string& url);
    static void CheckInstance();
    static NetRequest* instance();
    static bool CurrentlyActiveRequestsSorter(const TrackedRequest& a, const TrackedRequest& b);

    static std::string ReplaceSpecialDelims(std::string s);
    static std::string EncodeAliasForReplay(std::string alias);
    static std::string DecodeAliasFromReplay(std::string alias);
    static std::string DecodeStringFromBase64(const std::string& stringToDecode);
    // Leaves the HTTP client's cookies as they are: the session cookie survives a return to the start scene.
    static void ClearCookies() {}

    // Failures (the recovery road back to the start scene). The road logs which reply handler gave up, and on what
    // failure when it has one, before it leaves.
    static void NetRelatedError(const NetRequestException* exc = nullptr,
                                std::source_location where = std::source_location::current());
    static void GoToSplashScene();
    static void NetRelatedError_Dialog(const std::string& serverResponse, const std::string* requestUrl);
    static void NetRelatedError_Dialog(const std::string& res, const NetRequestException* exc);

    // Start-up, tables and account.
    static void NetRequest_getNewestVersionInfo(ProcessWebResultCallback callback, int errorCounter, double timeout);
    static void NetRequest_getLanguageVersion(const std::string& languageCode, ProcessWebResultCallback callback);
    static void NetRequest_testConnection(bool alreadyFailedBefore, ProcessWebResultCallback callback);
    static void NetRequest_getNodeTypesAndLevels(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getProgramTypesAndLevels(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getHints(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getNews(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getMissions(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getWorldNews(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getExpToLevelTable(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getBuildersPriceTable(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getSkinsInfo(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getGoalTypes(ProcessWebResultCallback callback, int versionBeingDownloaded);
    static void NetRequest_getShieldTypes(ProcessWebResultCallback callback, int versionBeingDownloaded);
    // A builder despite its name.
    static void ProcessNetResult_GetRanksTable(ProcessWebResultCallback callback, int versionBeingDownloaded);
    // The language code and the version being downloaded; handed back whole as misc.
    static void NetRequest_getLanguage(ProcessWebResultCallback callback,
                                       const Tuple<std::string, int>& langVersionBeingDownloaded);
    static void NetRequest_createPlayer(ProcessWebResultCallback callback);
    static void NetRequest_playerLogin(int playerId, const std::string& playerPass, ProcessWebResultCallback callback);
    static void NetRequest_validateLogin(const std::string& playerName, const std::string& playerPassword,
                                         ProcessWebResultCallback callback);
    static void NetRequest_playerExist(const std::string& playerName, ProcessWebResultCallback callback);
    static void NetRequest_getUsersIdByName(const std::string& playerName, ProcessWebResultCallback callback);
    // The auth code arrives escaped from the caller. misc: an action taking the failure.
    static void
    NetRequest_loginUsingPlatformService(const std::string& tokenOrCodeOrSomething, ProcessWebResultCallback callback,
                                         std::function<void(const NetRequestException*)> serverResponseBasedAction);
    static void NetRequest_linkPlatformService(int playerId, const std::string& tokenOrCodeOrSomething,
                                               ProcessWebResultCallback callback);
    static void NetRequest_unlinkPlatformService(int playerId, ProcessWebResultCallback callback);
    static void NetRequest_getCrossPlatformConnectCode(int playerId, ProcessWebResultCallback callback,
                                                       int commandOrderId);
    static void NetRequest_tryToLinkUsingCrossPlatformConnect(int playerId, const std::string& code,
                                                              ProcessWebResultCallback callback);
    static void ChangeAlias(int playerId, const std::string& newAlias, ProcessWebResultCallback callback);
    static void NetRequest_emailSubscribe(int playerId, const std::string& email, const std::string& language,
                                          ProcessWebResultCallback callback);
    static void NetRequest_emailVerify(int playerId, const std::string& verificationCode,
                                       ProcessWebResultCallback callback);
    static void NetRequest_PushNotifTokenRegister(const std::string& token, const std::string& language,
                                                  ProcessWebResultCallback callback);
    static void NetRequest_PushNotifTokenReplace(const std::string& oldToken, const std::string& token,
                                                 const std::string& language, ProcessWebResultCallback callback);
    static void NetRequest_PushNotifTokenRemove(const std::string& token, ProcessWebResultCallback callback);
    static void NetRequest_linkFacebook(int playerId, const std::string& tokenOrCodeOrSomething,
                                        ProcessWebResultCallback callback);
    static void NetRequest_unlinkFacebook(int playerId, ProcessWebResultCallback callback);
    static void
    NetRequest_loginUsingFacebook(const std::string& tokenOrCodeOrSomething, ProcessWebResultCallback callback,
                                  std::function<void(const NetRequestException*)> serverResponseBasedAction);
    static void NetRequest_getFacebookFriends(int playerId, const std::string& tokenOrCodeOrSomething,
                                              ProcessWebResultCallback callback);

    // Reports.
    static void NetRequest_sendExceptionReport(const std::string& playerName, const std::string& exceptionContent,
                                               ProcessWebResultCallback callback);
    // issueContent arrives escaped.
    static void NetRequest_sendBetaReport(const std::string& playerName, const std::string& issueContent,
                                          ProcessWebResultCallback callback);
    static void NetRequest_reportAnotherPlayer(int reporterId, int reportedTargetId,
                                               const std::string& message_unescaped, ProcessWebResultCallback callback);
    // The player name field of a report: "gr [id] name", escaped.
    static std::string ReportPlayerNameField(const std::string& playerName);

    // Administration and programs (the builders that take a node or a program record arrive with those types).
    static void NetRequest_getPlayerNet(int playerId, ProcessWebResultCallback callback);
    // playerNet: the network's layout text, sent as it is. The reply comes back whatever scene is shown by then: an
    // edit made while an upload is out follows that upload, even when its scene has ended meanwhile.
    static void NetRequest_updatePlayerNet(int playerId, const std::string& playerNet,
                                           ProcessWebResultCallback callback);
    // The node commands hand the node to their reply handlers as a Ref<NetNode>; a removal hands the removed
    // node's NetNodeType instead. Creation sends the type's server id, since the node has none yet.
    static void NetRequest_createNewNode(int nodeTypeId, int playerId, const std::string& newNet, NetNode& newNode,
                                         ProcessWebResultCallback callback);
    static void NetRequest_deleteNode(int nodeServerId, int playerId, const std::string& newNet, NetNodeType nodeType,
                                      ProcessWebResultCallback callback);
    static void NetRequest_cancelNodeUpgrade(NetNode& node, ProcessWebResultCallback callback);
    static void NetRequest_finishBuildingNode(NetNode& node, ProcessWebResultCallback callback);
    static void NetRequest_upgradeNode(NetNode& node, ProcessWebResultCallback callback);
    static void NetRequest_instantUpgradeNode(NetNode& node, ProcessWebResultCallback callback);
    // The tutorials' forms: the same edits, and the tutorial phase to analytics.
    static void NetRequest_setTutorialAndCreateNewNode(int playerId, int tutPhase, int nodeTypeId,
                                                       const std::string& newNet, NetNode& newNode,
                                                       ProcessWebResultCallback callback);
    static void NetRequest_setTutorialAndUpgradeNode(int playerId, int tutPhase, NetNode& node,
                                                     ProcessWebResultCallback callback);
    static void NetRequest_collectProducedCurrency(NetNode& node, ProcessWebResultCallback callback);
    static void NetRequest_setBuildersCountForNode(NetNode& node, int buildersCount, ProcessWebResultCallback callback);
    static void NetRequest_buyNewBuilder(int playerId, ProcessWebResultCallback callback);
    static void NetRequest_buyCurrency(int currencyId, int playerId, int percentOfMaxStorage,
                                       ProcessWebResultCallback callback);
    static void NetRequest_purchaseShield(int playerId, int shieldTypeId, ProcessWebResultCallback callback);
    static void NetRequest_removeShield(int playerId, ProcessWebResultCallback callback);
    static void NetRequest_getPlayerStats(int playerId, ProcessWebResultCallback callback);
    static void NetRequest_getReadme(int playerId, ProcessWebResultCallback callback);
    // readmeContent arrives escaped.
    static void NetRequest_setReadme(int playerId, const std::string& readmeContent, ProcessWebResultCallback callback);
    static void NetRequest_getFriendsFights(int friendId, ProcessWebResultCallback callback);
    static void NetRequest_upgradeProgram(int programServerId, ProcessWebResultCallback callback);
    static void NetRequest_upgradeProgramInstant(int programServerId, ProcessWebResultCallback callback);
    static void NetRequest_reviveAiProgram(int programServerId, ProcessWebResultCallback callback);
    static void NetRequest_reviveAiProgramInstant(int programServerId, ProcessWebResultCallback callback);
    static void NetRequest_finishAiProgramRevive(int programServerId, ProcessWebResultCallback callback);
    // The record travels as the context.
    static void NetRequest_evolveProgram(int programId, int playerId,
                                         std::shared_ptr<PlayersProgramRecord> newProgRecord,
                                         ProcessWebResultCallback callback);
    static void NetRequest_evolveProgramInstant(int programId, int playerId,
                                                std::shared_ptr<PlayersProgramRecord> newProgRecord,
                                                ProcessWebResultCallback callback);
    static void NetRequest_finishEvolvingProgram(std::shared_ptr<PlayersProgramRecord> programRecord,
                                                 ProcessWebResultCallback callback);
    // The compile queue. A list is written entry by entry as "type id,count;"; synchId travels as the context.
    static void NetRequest_synchCompilation(const std::vector<Tuple<NetProgramType, int>>& compList, int playerId,
                                            int seqId, ProcessWebResultCallback callback, int synchId);
    static void NetRequest_synchAndFinishCompilation(const std::vector<Tuple<NetProgramType, int>>& compList,
                                                     int playerId, ProcessWebResultCallback callback, int synchId);
    static void
    NetRequest_EditCompiledProgramsNumbers(int playerId,
                                           const std::vector<Tuple<NetProgramType, int>>& editedCompiledProgramsCounts,
                                           ProcessWebResultCallback callback);
    static std::string ProgramCountsList(const std::vector<Tuple<NetProgramType, int>>& list);

    // Fights and replays.
    static void NetRequest_getNetFight(int targetId, int attackerId, ProcessWebResultCallback callback);
    static void NetRequest_getNetTestHack(int targetId, int attackerId, ProcessWebResultCallback callback);
    static void NetRequest_CheckForNetTestHackAvailability(int targetId, int attackerId,
                                                           ProcessWebResultCallback callback);
    static void NetRequest_getMissionFight(int missionId, int attackerId, ProcessWebResultCallback callback);
    static void NetRequest_getFightReplay(int attackId, ProcessWebResultCallback callback);
    static void NetRequest_deeplinkedReplayInfo(int64_t replayId, ProcessWebResultCallback callback);
    static void NetRequest_getFightsInfos(int playerId, ProcessWebResultCallback callback);
    // The two texts arrive built by the caller.
    static void MissionOutcomeReport(int playerId, int missionId, int goldLootTotal, int bitcoinsLootTotal, int victory,
                                     const std::string& remainingNodesCurrencies,
                                     const std::string& updatedProgramsCounts, ProcessWebResultCallback callback);
    static void NetRequest_leaveFight(int playerId, int targetId, ProcessWebResultCallback callback);
    // readmeContent arrives escaped.
    static void NetRequest_setReadmeFromFight(int playerId, int targetId, const std::string& readmeContent,
                                              ProcessWebResultCallback callback);
    // The node list of the fight reports: as many ids and values as the shorter list has, each joined by ",".
    static std::pair<std::string, std::string> FightNodeLists(const std::vector<int>& nodeIdsList,
                                                              const std::vector<int>& nodeLootValues);
    // The programs a fight used, in the stock's order: type and count.
    using UsedPrograms = std::vector<std::pair<NetProgramType, int>>;
    // "server type id,count" for each entry, joined by ",".
    static std::string UsedProgramsList(const UsedPrograms& usedPrograms);
    // The report at the end of a live fight or a test hack: a POST whose one form field carries the replay
    // (escaped here; it takes no part in the signature), tried three times and surviving scene changes. A live
    // fight sends no totals, and "&keepLock=1" only with the readme right.
    static void NetRequest_FightOutcomeReport(int attackerId, int targetId, int goldMainLoot, int bcMainLoot,
                                              const std::vector<int>& nodeIdsList,
                                              const std::vector<int>& nodeLootValues, int attackSuccess,
                                              const UsedPrograms& usedPrograms, const std::string& replayVersion,
                                              const std::string& replayString, bool canEditReadme,
                                              ProcessWebResultCallback callback, bool isTestHack, int goldTotalLoot,
                                              int bcTotalLoot);
    // The report while a fight runs: fire and forget, so the callback is never called.
    static void NetRequest_FightRunningReport(int attackerId, int targetId, int goldMainLoot, int bcMainLoot,
                                              const std::vector<int>& nodeIdsList,
                                              const std::vector<int>& nodeLootValues, int attackSuccess,
                                              const UsedPrograms& usedPrograms, ProcessWebResultCallback callback,
                                              bool isTestHack, int goldTotalLoot, int bcTotalLoot,
                                              const FightSoFar& soFar = {});

    // World, missions, goals, tutorials, social and store.
    static void NetRequest_playerGetWorld(int playerId, int countryId, ProcessWebResultCallback callback);
    static void NetRequest_findNewTargets(int playerId, ProcessWebResultCallback callback);
    static void NetRequest_getNetDetailsInWorld(int playerId, ProcessWebResultCallback callback);
    static void NetRequest_collectBonus(int bonusServerId, ProcessWebResultCallback callback);
    static void NetRequest_getWorldHacks(ProcessWebResultCallback callback);
    static void NetRequest_getRankings(int playerId, int countryId, ProcessWebResultCallback callback);
    static void NetRequest_setHQLocation_tutorial(int hqX, int hqY, int countryID, int playerId,
                                                  ProcessWebResultCallback callback);
    static void NetRequest_moveHQLocation(int hqX, int hqY, int countryID, int playerId,
                                          ProcessWebResultCallback callback);
    static void NetRequest_getHQMovePrice(ProcessWebResultCallback callback);
    static void NetRequest_getPlayerInfo(int playerId, ProcessWebResultCallback callback);
    static void MissionDeclined(int playerId, int missionId, ProcessWebResultCallback callback);
    static void GetMissionLogs(int playerId, ProcessWebResultCallback callback);
    static void MissionReactionMessageDelivered(int playerId, int missionId, ProcessWebResultCallback callback);
    static void GetGoalInstances(int playerId, ProcessWebResultCallback callback);
    static void DiscardGoal(int goalId, ProcessWebResultCallback callback);
    static void UpdateGoal(int goalId, int newRecord, ProcessWebResultCallback callback);
    static void NetRequest_setTutorial(int playerId, int tutPhase, ProcessWebResultCallback callback);
    static void NetRequest_setTutorialAndPlayerAlias(int playerId, int tutPhase, const std::string& alias,
                                                     ProcessWebResultCallback callback);
    static void NetRequest_setTutorialAndUpdatePlayerNet(int playerId, int tutPhase, const std::string& playerNet,
                                                         ProcessWebResultCallback callback);
    static void NetRequest_setTutorialAndUpdateMission(int playerId, int missionId, int goldLootTotal,
                                                       int bitcoinsLootTotal, int victory,
                                                       const std::string& remainingNodesCurrencies,
                                                       const std::string& updatedProgramsCounts, int tutPhase,
                                                       ProcessWebResultCallback callback);
    static void NetRequest_setTutorialBuyNewBuilder(int playerId, int tutPhase, ProcessWebResultCallback callback);
    // Raised after every tutorial command, whatever its outcome.
    static void SetTutorialAnalyticsReport(int playerId, int tutPhase);
    // lastChatPostTime and message arrive as they are to be sent.
    static void NetRequest_chatDisplay(int chatRoomId, const std::string& lastChatPostTime,
                                       ProcessWebResultCallback callback, int currentChatRoomId);
    static void NetRequest_chatSend(int chatRoomId, const std::string& lastChatPostTime, const std::string& message,
                                    int playerId, ProcessWebResultCallback callback, int currentChatRoomId);
    static void NetRequest_getActiveIngamePromosForPlayer(int playerId, ProcessWebResultCallback callback);
    static void NetRequest_ingamePromoReject(int playerId, int promoId, ProcessWebResultCallback callback);
    static void NetRequest_ingamePromoReward(int playerId, int promoId, ProcessWebResultCallback callback);
    static void NetRequest_buySkin(int playerId, int skinId, ProcessWebResultCallback callback);
    // A store purchase for the server to check and apply: "?iap_purchase_apply&id_player=&store=&product=
    // &transaction=&receipt="; tries three times and survives scene changes. misc goes back to the callback.
    static void NetRequest_applyStorePurchase(int playerId, const std::string& store, const std::string& product,
                                              const std::string& transaction, const std::string& receipt,
                                              ProcessWebResultCallback callback, std::any misc);
    static void NetRequest_setPlayersSkin(int playerId, int skinId, ProcessWebResultCallback callback);
    static void NetRequest_redeemPromoCode(int playerId, const std::string& promoCode,
                                           ProcessWebResultCallback callback);
    // The mission editor's save: the fields the editor keeps (id, headquarters, country, network, programs,
    // maximum loot); the server answers "ok". Only an account with the developer right may save.
    static void NetRequest_saveMission(const Mission& m, ProcessWebResultCallback callback);
    // The replay list's list of every fight (developer right only): ";"-records of 16 fields.
    static void NetRequest_getFightsForReplayPlayer(ProcessWebResultCallback callback);

private:
    struct Pending;
    static Routine WaitForRequest(RequestData requestData, ProcessWebResultCallback callback, std::any misc,
                                  int sceneLoadIdBeforeRequest, double specifiedTimeout, int triesRemaining,
                                  bool firstTry);
    static void Start(RequestData data, ProcessWebResultCallback callback, std::any misc, double timeout,
                      int retryRequestCount, bool surviveSceneChange);
    static void HandleServerError(const NetRequestException& exc, const ProcessWebResultCallback& callback,
                                  const std::any& misc, const RequestData& data);
    // Sets the mode of the next request, then sends it.
    static void Send(TimeoutMode mode, const std::string& query, ProcessWebResultCallback callback, std::any misc = {},
                     int tries = -1, bool survives = false);
};

} // namespace zq
