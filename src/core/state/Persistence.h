#pragma once
// Everything the game keeps on the device between runs, over three stores: the general store, a second store
// kept apart from it, and the protected credential storage (passwords only). Every key has one store, type and
// default; nothing is cached here. Each server table is kept whole as (version, text), version -1 meaning none;
// the node-type and program-type tables are also archived under their version (five each) so that replays
// recorded under older tables still play.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zq {

class Preferences;

class Persistence {
public:
    // The tables whose text a reader can find missing, for the recovery of PersistenceRelatedError_DataMissing.
    enum class CachedTable { NodeTypes, ProgramTypes, Hints, News, Missions, WorldNews, OtherTables };

    // Opens the two stores in a folder; `account` names this server's account in the credential storage.
    // `formerAccount`, when given, is the name an earlier version of the game stored it under: a secret found only
    // there moves to `account` when it is first read.
    static void Open(const std::string& folder, const std::string& account, const std::string& formerAccount = "");
    // Uses the given stores (tests).
    static void UseStores(std::shared_ptr<Preferences> general, std::shared_ptr<Preferences> second,
                          const std::string& account, const std::string& formerAccount = "");
    // A store that cannot be read (or that is empty, which the game never leaves it) is set aside under a new
    // name beside it and opened afresh; Open keeps the copies' paths here until the start scene takes them to tell
    // the player.
    static std::vector<std::string> TakeSetAsideStores();
    static void Close();
    static bool IsOpen();
    static Preferences& generalStore();
    static Preferences& secondStore();
    // Deletes every key of both preference stores (the login screen's wipe).
    static void DeleteAll();

    static int GetPlayerId();
    static void SavePlayerId(int id);
    static std::optional<std::string> GetPlayerPass();
    static void SavePlayerPass(const std::string& pass);
    static void DeletePlayerPass();
    // A secret of the credential storage by key ("lastPassword").
    static std::string GetProtectedString(const std::string& key, const std::string& defaultValue = "");
    static void SetProtectedString(const std::string& key, const std::string& value);

    static int GetLanguageVersion(const std::string& languageCode);
    static std::optional<std::string> GetLanguage(const std::string& languageCode);
    static void SaveLanguage(const std::string& languageCode, int version, const std::string& fullLanguage);

    static int GetNodeTypesVersion();
    static std::optional<std::string> GetNodeTypesInfo();
    static void SaveNodeTypes(int version, const std::string& fullNodesInfo);
    static void ArchiveNodeTypesInfo(int version, const std::string& fullNodesInfo);
    static void ArchiveActNodeTypesInfo();
    static std::optional<std::string> GetArchivedNodeTypesInfo(int version);
    static bool NodeTypesVersionAvailable(int nodeTypesVersion);

    static int GetProgramTypesVersion();
    static std::optional<std::string> GetProgramTypesInfo();
    static void SaveProgramTypes(int version, const std::string& fullProgramsInfo);
    static void ArchiveProgramTypesInfo(int version, const std::string& fullProgramsInfo);
    static void ArchiveActProgramTypesInfo();
    static std::optional<std::string> GetArchivedProgramTypesInfo(int version);
    static bool ProgramTypesVersionAvailable(int programTypesVersion);

    static int GetHintsVersion();
    static std::optional<std::string> GetHints();
    static void SaveHints(int version, const std::string& fullTableString);
    static int GetNewsVersion();
    static std::optional<std::string> GetNews();
    static void SaveNews(int version, const std::string& fullTableString);
    static int GetMissionsVersion();
    static std::optional<std::string> GetMissions();
    static void SaveMissions(int version, const std::string& fullTableString);
    static int GetWorldNewsVersion();
    static std::optional<std::string> GetWorldNews();
    static void SaveWorldNews(int version, const std::string& fullTableString);

    // The six other tables share one version, stored once all six are.
    static int GetOtherTablesVersion();
    static void SetOtherTablesSavedVersion(int version);
    static std::optional<std::string> GetLevelSystemTable();
    static void SaveLevelSystemTable(const std::string& fullTableString);
    static std::optional<std::string> GetBuildersPriceTable();
    static void SaveBuildersPriceTable(const std::string& fullTableString);
    static std::optional<std::string> GetSkinsInfo();
    static void SaveSkinsInfo(const std::string& fullTableString);
    static std::optional<std::string> GetGoalTypes();
    static void SaveGoalTypes(const std::string& fullTableString);
    static std::optional<std::string> GetShieldTypes();
    static void SaveShieldTypes(const std::string& fullTableString);
    static std::optional<std::string> GetRanksTable();
    static void SaveRanksTable(const std::string& fullTableString);

    // (was stored, enabled); the first read stores "enabled".
    static std::pair<bool, bool> GetNotificationsEnabled();
    static void SetNotificationsEnabled(bool enabled);
    static bool SomethingNewInNodesInventory(int actCoreLevel);
    static void NewItemsInNodesInventoryViewed(int actCoreLevel);
    static int GetLastKnownCoreLevel();
    static void SetLastKnownCoreLevel(int coreLevel);
    static int GetLastKnownRankId();
    static void SetLastKnownRankId(int rankId);
    static int GetLastShownDefenseLogId();
    static void SetLastShownDefenseLogId(int lastDefenseId);
    static int GetLastShownNewsId();
    static void SetLastShownNewsId(int id);
    static std::optional<std::string> GetLastReadmeContent();
    static void SetLastReadmeContent(const std::string& readmeContent);
    static bool GetPlatformServiceAlreadyLinkedToSomeNetwork();
    static void SetPlatformServiceAlreadyLinkedToSomeNetwork();
    static bool AlreadyManuallyDisconnectedPlatformLoginService();
    static void ManuallyDisconnectedPlatformLoginService();
    static bool CanTryToAutoLogInToPlatformService();
    static void FailedToAutoLogInToPlatformService();
    static bool GetPlatformServiceLinkingPopupAlreadyShown(int popupOrder);
    static void SetPlatformServiceLinkingPopupAlreadyShown(int popupOrder);
    static bool GetRatingPopupAlreadyShown(int popupOrder);
    static void SetRatingPopupAlreadyShown(int popupOrder);
    static bool CanShowEmailSubscribe();
    static void EmailSubscribeRegisteredEmail();
    static void EmailSubscribeNever();
    static float GetSoundsVolume();
    static void SetSoundsVolume(float volume);
    static float GetMusicVolume();
    static void SetMusicVolume(float volume);
    static int GetUnlockedSkinsSum();
    static void SetUnlockedSkinsSum(int skinsIdSum);
    static std::string GetLastAvailableMissionIds();
    static void SetLastAvailableMissionIds(const std::string& availableMissions);
    static std::string GetLastAvailableGoalIds();
    static void SetLastAvailableGoalIds(const std::string& availableGoals);
    static std::string GetActiveAdministrationChatMessages();
    static void SetActiveAdministrationChatMessages(const std::string& chatMessages);

    // Keys that other parts own, by name. Setting none deletes the key.
    static std::optional<std::string> GetObscuredString(const std::string& key,
                                                        std::optional<std::string> defaultValue = std::nullopt);
    static void SetObscuredString(const std::string& key, const std::optional<std::string>& value);
    static bool GetObscuredBool(const std::string& key, bool defaultValue);
    static void SetObscuredBool(const std::string& key, bool value);
    static std::optional<std::string> GetGeneralStoreString(const std::string& key,
                                                            std::optional<std::string> defaultValue = std::nullopt);
    static void SetGeneralStoreString(const std::string& key, const std::string& value);

    // A reader found its stored table missing: back to the start scene, which downloads it again. Outside the
    // start scene the table's version is forgotten first, so that the start scene sees it differ.
    static void PersistenceRelatedError_DataMissing(CachedTable table);
};

} // namespace zq
