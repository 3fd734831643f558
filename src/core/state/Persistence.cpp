/*
 * Keeps the client's lasting data in two preference stores, and its secrets in the CredentialStore
 * under account names. Open or UseStores must run first, since access to a store that is not set
 * throws. Versioned tables are saved as a text with its version, and node and program tables are
 * also archived by version. When a table proves missing, its version is reset and the game goes
 * back to the Splash scene.
 */
#include "core/state/Persistence.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "core/util/DelimitedText.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {

// The state shared by all the methods here. Null pointers mean not opened or closed; formerAccount
// is empty when there is no earlier name to look under.
struct Stores {
    std::shared_ptr<Preferences> general;
    std::shared_ptr<Preferences> second;
    std::string account;
    std::string formerAccount;
};

// A static inside the function is built at first use, so it does not depend on the order in which
// other files' globals are initialised.
Stores& stores() {
    static Stores s;
    return s;
}

// Both the default for a version that was never stored and the mark written to make a stored table
// count as absent.
constexpr int noVersion = -1;
constexpr size_t maxArchivedVersions = 5;
// Compared with ">", so a counter of 4 still allows an attempt and 5 does not.
constexpr int maxAutoLoginFailures = 4;
// After a failed automatic platform sign-in the next attempt waits this long.
constexpr int64_t autoLoginRetryMillis = 60LL * 60 * 60 * 1000; // 2.5 days
constexpr int64_t emailOfferAfterRegisteredMillis = 21'600'000; // 6 hours
constexpr int64_t emailOfferNeverMillis = 31'536'000'000;       // 365 days
constexpr float defaultVolume = 0.7f;
// Zero-padded fields from year down to second make the order of the texts the order of the times;
// CanTryToAutoLogInToPlatformService relies on this.
constexpr const char* dateFormat = "{:04}-{:02}-{:02} {:02}:{:02}:{:02}";

Preferences& general() {
    return Persistence::generalStore();
}
Preferences& second() {
    return Persistence::secondStore();
}

// Keeps a key that is absent (nullopt) apart from one that holds an empty text.
std::optional<std::string> text(Preferences& store, const std::string& key) {
    if (!store.hasKey(key)) return std::nullopt;
    return store.getString(key);
}

// The version is cleared while the text is written, so that a kill in between never pairs a new version with an
// old text: what is left is either the old pair, no table, or the new pair.
void saveTable(Preferences& store, const std::string& versionKey, const std::string& textKey, int version,
               const std::string& fullText) {
    store.setInt(versionKey, noVersion);
    store.setString(textKey, fullText);
    store.setInt(versionKey, version);
}

// One family of archived tables: prefix begins the key of each text, and listKey names the entry
// that holds those keys, separated by commas, oldest first.
struct Archive {
    const char* prefix;
    const char* listKey;
};
constexpr Archive nodeArchive{"nti", "archivedNodeTypesInfos"};
constexpr Archive programArchive{"pti", "archivedProgramTypesInfos"};

// Node version 12 gives "nti12". The availability checks and the archive getters build the same
// key, so a changed prefix would hide what is already stored.
std::string archiveKey(const Archive& a, int version) {
    return a.prefix + std::to_string(version);
}

// Stores the text under its version's key and keeps a list of those keys, so that the oldest can
// be deleted once there are more than maxArchivedVersions.
void archive(const Archive& a, int version, const std::string& fullText) {
    std::string key = archiveKey(a, version);
    // Written before the list, so that a stop in between leaves a text that is not listed rather
    // than a listed key without its text.
    second().setString(key, fullText);
    std::string list = second().getString(a.listKey, "");
    if (list.empty()) {
        second().setString(a.listKey, key);
        return;
    }
    std::vector<std::string> entries;
    for (auto& e : Delimited::split(list, ','))
        if (!e.empty()) entries.push_back(e);
    // Saving a version again replaces its text above but leaves its place in the list, so it does
    // not count as newer.
    if (std::find(entries.begin(), entries.end(), key) != entries.end()) return;
    // Makes room for one more: with nti1 to nti5 listed, saving version 6 deletes nti1 and leaves
    // "nti2,nti3,nti4,nti5,nti6". Age is the order of first saving, not the version number. A list
    // that is too long is cut down as well.
    while (entries.size() > maxArchivedVersions - 1) {
        second().deleteKey(entries.front());
        entries.erase(entries.begin());
    }
    entries.push_back(key);
    std::string joined;
    for (const auto& e : entries)
        joined += (joined.empty() ? "" : ",") + e;
    second().setString(a.listKey, joined);
}

std::string formatLocal(const LocalDateTime& t) {
    return fmt::format(dateFormat, t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::optional<std::string> parseLocalKey(const std::string& s) {
    // "yyyy-MM-dd HH:mm:ss": compared as text once checked, since the fields have fixed widths.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    // The positions of the digits; the separators were checked above. Only the shape is tested,
    // not whether a month or an hour is in range.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    return s;
}

// A secret of the credential storage; one kept under the account's former name moves to its present one.
std::optional<std::string> loadSecret(const std::string& key) {
    const Stores& s = stores();
    // The present name comes first, so a secret saved under it wins over one left under the former
    // name.
    if (auto found = CredentialStore::load(s.account + "/" + key)) return found;
    if (s.formerAccount.empty()) return std::nullopt;
    auto former = CredentialStore::load(s.formerAccount + "/" + key);
    // The former copy is removed only once the new one is saved. If saving fails, the secret is
    // still returned and the next load tries the move again.
    if (former && CredentialStore::save(s.account + "/" + key, *former))
        CredentialStore::remove(s.formerAccount + "/" + key);
    return former;
}

// Removes under both names; a copy left under the former one would be found by loadSecret and
// moved back into use.
void removeSecret(const std::string& key) {
    CredentialStore::remove(stores().account + "/" + key);
    if (!stores().formerAccount.empty()) CredentialStore::remove(stores().formerAccount + "/" + key);
}

int64_t nowMillis() {
    return Clock::unixMillis();
}

} // namespace

namespace {

// Paths of the damaged stores moved away since the last Open; TakeSetAsideStores hands them out
// and empties the list.
std::vector<std::string>& setAside() {
    static std::vector<std::string> paths;
    return paths;
}

// The store at path; one that cannot be read is moved aside to a free name "path.damaged[-N]" first.
std::shared_ptr<Preferences> openOrSetAside(const std::string& path) {
    namespace fs = std::filesystem;
    // The filesystem calls that take an error code report through it instead of throwing.
    std::error_code ec;
    std::string problem;
    // A file of zero bytes is set aside without trying to open it. A missing file is not a regular
    // file, so it takes the other branch and goes straight to Preferences::open.
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        problem = "it is empty";
    } else {
        try {
            return Preferences::open(path);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    // The first free name is taken, so earlier damaged copies are not overwritten:
    // general.prefs.damaged, then general.prefs.damaged-2, then -3.
    std::string copy = path + ".damaged";
    for (int n = 2; fs::exists(copy, ec); ++n)
        copy = fmt::format("{}.damaged-{}", path, n);
    fs::rename(path, copy, ec);
    // Its write-ahead log goes along: left behind, it would be read into the fresh store.
    if (!ec) {
        // A separate code, because ec decides below whether the main move failed; trouble with
        // these side files must not count as that.
        std::error_code ignored;
        for (const char* suffix : {"-wal", "-journal"})
            if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, copy + suffix, ignored);
        // SQLite rebuilds this shared-memory index from the log, so it is dropped and not kept
        // with the copy.
        fs::remove(path + "-shm", ignored);
    }
    // Stops here with the file still in its place, rather than opening the same unreadable file
    // again.
    if (ec)
        throw std::runtime_error(fmt::format("cannot set aside the damaged {} ({}): {}", path, problem, ec.message()));
    Log::info("the preferences {} cannot be read ({}): kept as {}, the game starts them afresh", path, problem, copy);
    setAside().push_back(copy);
    // Outside the try block, so a failure to create the fresh store reaches the caller of Open.
    return Preferences::open(path);
}

} // namespace

// Both stores are opened before UseStores replaces the shared state, so if either throws, the
// stores in use before stay in place. The list of set-aside paths is already cleared by then.
void Persistence::Open(const std::string& folder, const std::string& account, const std::string& formerAccount) {
    setAside().clear();
    auto general = openOrSetAside(folder + "/general.prefs");
    auto second = openOrSetAside(folder + "/second.prefs");
    UseStores(std::move(general), std::move(second), account, formerAccount);
}

// The swap hands the paths over and leaves the list empty, so each damaged store is reported once.
std::vector<std::string> Persistence::TakeSetAsideStores() {
    std::vector<std::string> out;
    out.swap(setAside());
    return out;
}

void Persistence::UseStores(std::shared_ptr<Preferences> g, std::shared_ptr<Preferences> s, const std::string& account,
                            const std::string& formerAccount) {
    // A former name equal to the present one is stored as empty, which spares loadSecret and
    // removeSecret a second pass over the same key.
    stores() = Stores{std::move(g), std::move(s), account, formerAccount == account ? "" : formerAccount};
}

// Drops this file's references and both account names. A store lives on while someone else holds
// its shared pointer.
void Persistence::Close() {
    stores() = Stores{};
}

bool Persistence::IsOpen() {
    return stores().general && stores().second;
}

// Throws instead of dereferencing null when the store is not open; the returned reference must not
// be kept past Close.
Preferences& Persistence::generalStore() {
    if (!stores().general) throw std::logic_error("the general store is used before it is opened");
    return *stores().general;
}

Preferences& Persistence::secondStore() {
    if (!stores().second) throw std::logic_error("the second store is used before it is opened");
    return *stores().second;
}

// Empties the two preference stores only; the entries in the CredentialStore are not part of it.
void Persistence::DeleteAll() {
    general().deleteAll();
    second().deleteAll();
}

int Persistence::GetPlayerId() {
    return second().getInt("playerId", -1);
}
void Persistence::SavePlayerId(int id) {
    second().setInt("playerId", id);
}

// Reading can also write: a password found only under the former account name is moved to the
// present one.
std::optional<std::string> Persistence::GetPlayerPass() {
    return loadSecret("playerPass");
}
void Persistence::SavePlayerPass(const std::string& pass) {
    CredentialStore::save(stores().account + "/playerPass", pass);
}
void Persistence::DeletePlayerPass() {
    removeSecret("playerPass");
}

// The default is returned but not stored.
std::string Persistence::GetProtectedString(const std::string& key, const std::string& defaultValue) {
    return loadSecret(key).value_or(defaultValue);
}
void Persistence::SetProtectedString(const std::string& key, const std::string& value) {
    CredentialStore::save(stores().account + "/" + key, value);
}

int Persistence::GetLanguageVersion(const std::string& code) {
    return second().getInt("langVersion_" + code, noVersion);
}
std::optional<std::string> Persistence::GetLanguage(const std::string& code) {
    return text(second(), "lang_" + code);
}
// Each language has its own pair of keys: "en" uses langVersion_en and lang_en.
void Persistence::SaveLanguage(const std::string& code, int version, const std::string& fullLanguage) {
    saveTable(second(), "langVersion_" + code, "lang_" + code, version, fullLanguage);
}

int Persistence::GetNodeTypesVersion() {
    return second().getInt("nodeTypesVersion", noVersion);
}
std::optional<std::string> Persistence::GetNodeTypesInfo() {
    return text(second(), "nodeTypesInfo");
}
void Persistence::SaveNodeTypes(int version, const std::string& fullNodesInfo) {
    saveTable(second(), "nodeTypesVersion", "nodeTypesInfo", version, fullNodesInfo);
    // The current entry holds just one version; the archive keeps this one readable after a newer
    // table replaces it.
    ArchiveNodeTypesInfo(version, fullNodesInfo);
}
void Persistence::ArchiveNodeTypesInfo(int version, const std::string& fullNodesInfo) {
    archive(nodeArchive, version, fullNodesInfo);
}
void Persistence::ArchiveActNodeTypesInfo() {
    int version = GetNodeTypesVersion();
    // Fills the gap when a current table has no archived copy, for instance after a stop between
    // the two steps of SaveNodeTypes. A cleared version (-1) is skipped, as there would be no
    // valid number to file it under.
    if (version >= 0 && !NodeTypesVersionAvailable(version))
        ArchiveNodeTypesInfo(version, GetNodeTypesInfo().value_or(""));
}
std::optional<std::string> Persistence::GetArchivedNodeTypesInfo(int version) {
    return text(second(), archiveKey(nodeArchive, version));
}
// Looks for the text's own key, not for its entry in the list.
bool Persistence::NodeTypesVersionAvailable(int v) {
    return second().hasKey(archiveKey(nodeArchive, v));
}

int Persistence::GetProgramTypesVersion() {
    return second().getInt("programTypesVersion", noVersion);
}
std::optional<std::string> Persistence::GetProgramTypesInfo() {
    return text(second(), "programTypesInfo");
}
void Persistence::SaveProgramTypes(int version, const std::string& fullProgramsInfo) {
    saveTable(second(), "programTypesVersion", "programTypesInfo", version, fullProgramsInfo);
    ArchiveProgramTypesInfo(version, fullProgramsInfo);
}
void Persistence::ArchiveProgramTypesInfo(int version, const std::string& fullProgramsInfo) {
    // Programs have their own prefix and list, so their limit of five is counted apart from that
    // of the nodes.
    archive(programArchive, version, fullProgramsInfo);
}
void Persistence::ArchiveActProgramTypesInfo() {
    int version = GetProgramTypesVersion();
    if (version >= 0 && !ProgramTypesVersionAvailable(version))
        ArchiveProgramTypesInfo(version, GetProgramTypesInfo().value_or(""));
}
std::optional<std::string> Persistence::GetArchivedProgramTypesInfo(int version) {
    return text(second(), archiveKey(programArchive, version));
}
bool Persistence::ProgramTypesVersionAvailable(int v) {
    return second().hasKey(archiveKey(programArchive, v));
}

int Persistence::GetHintsVersion() {
    return general().getInt("hintsVersion", noVersion);
}
std::optional<std::string> Persistence::GetHints() {
    return text(general(), "hints");
}
void Persistence::SaveHints(int version, const std::string& t) {
    saveTable(general(), "hintsVersion", "hints", version, t);
}
int Persistence::GetNewsVersion() {
    return general().getInt("newsVersion", noVersion);
}
std::optional<std::string> Persistence::GetNews() {
    return text(general(), "news");
}
void Persistence::SaveNews(int version, const std::string& t) {
    saveTable(general(), "newsVersion", "news", version, t);
}
int Persistence::GetMissionsVersion() {
    return second().getInt("missionsVersion", noVersion);
}
std::optional<std::string> Persistence::GetMissions() {
    return text(second(), "missions");
}
void Persistence::SaveMissions(int version, const std::string& t) {
    // The version and the text of a table go into the same store, and
    // PersistenceRelatedError_DataMissing must reset the version there too: missions in the second
    // store, hints and both kinds of news in the general one.
    saveTable(second(), "missionsVersion", "missions", version, t);
}
int Persistence::GetWorldNewsVersion() {
    return general().getInt("worldNewsVersion", noVersion);
}
std::optional<std::string> Persistence::GetWorldNews() {
    return text(general(), "worldNews");
}
void Persistence::SaveWorldNews(int version, const std::string& t) {
    saveTable(general(), "worldNewsVersion", "worldNews", version, t);
}

int Persistence::GetOtherTablesVersion() {
    return general().getInt("otherTablesVersion", noVersion);
}
// The Save methods that follow, from the level system to the ranks, write a text and no version.
// Calling this after them keeps an interrupted save from leaving a new version beside old texts.
void Persistence::SetOtherTablesSavedVersion(int version) {
    general().setInt("otherTablesVersion", version);
}
std::optional<std::string> Persistence::GetLevelSystemTable() {
    return text(general(), "levelSystemTable");
}
void Persistence::SaveLevelSystemTable(const std::string& t) {
    general().setString("levelSystemTable", t);
}
std::optional<std::string> Persistence::GetBuildersPriceTable() {
    return text(second(), "buildersPriceTableObsc");
}
void Persistence::SaveBuildersPriceTable(const std::string& t) {
    second().setString("buildersPriceTableObsc", t);
}
std::optional<std::string> Persistence::GetSkinsInfo() {
    return text(general(), "skinsInfo");
}
void Persistence::SaveSkinsInfo(const std::string& t) {
    general().setString("skinsInfo", t);
}
std::optional<std::string> Persistence::GetGoalTypes() {
    return text(general(), "goalTypes");
}
void Persistence::SaveGoalTypes(const std::string& t) {
    general().setString("goalTypes", t);
}
std::optional<std::string> Persistence::GetShieldTypes() {
    return text(general(), "shieldTypes");
}
void Persistence::SaveShieldTypes(const std::string& t) {
    general().setString("shieldTypes", t);
}
std::optional<std::string> Persistence::GetRanksTable() {
    return text(second(), "ranksTable");
}
void Persistence::SaveRanksTable(const std::string& t) {
    second().setString("ranksTable", t);
}

// The first value tells whether a choice was already stored, the second whether notifications are
// on. Reading records the default: the first call returns false and true and stores 1, the next
// returns true and true.
std::pair<bool, bool> Persistence::GetNotificationsEnabled() {
    int stored = general().getInt("notificationsEnabled", -1);
    if (stored == -1) general().setInt("notificationsEnabled", 1);
    return {stored != -1, stored != 0};
}
void Persistence::SetNotificationsEnabled(bool enabled) {
    general().setInt("notificationsEnabled", enabled ? 1 : 0);
}

// The sign of the stored level holds the state: negative means there are unseen items, positive
// that they were viewed. With 4 stored and level 5, -5 is written and the answer stays true until
// NewItemsInNodesInventoryViewed writes 5. On a fresh store the default -1 already means level 1
// with unseen items, so nothing is written.
bool Persistence::SomethingNewInNodesInventory(int actCoreLevel) {
    int stored = general().getInt("lastCoreLevelSigned", -1);
    if (std::abs(stored) == actCoreLevel) return stored < 0;
    general().setInt("lastCoreLevelSigned", -actCoreLevel);
    return true;
}
void Persistence::NewItemsInNodesInventoryViewed(int actCoreLevel) {
    general().setInt("lastCoreLevelSigned", actCoreLevel);
}
int Persistence::GetLastKnownCoreLevel() {
    return general().getInt("lastCoreLevel", 1);
}
void Persistence::SetLastKnownCoreLevel(int coreLevel) {
    general().setInt("lastCoreLevel", coreLevel);
}
int Persistence::GetLastKnownRankId() {
    return second().getInt("lastRankId", 1);
}
void Persistence::SetLastKnownRankId(int rankId) {
    second().setInt("lastRankId", rankId);
}
int Persistence::GetLastShownDefenseLogId() {
    return general().getInt("lastShownDefenseId", -1);
}
void Persistence::SetLastShownDefenseLogId(int id) {
    general().setInt("lastShownDefenseId", id);
}
int Persistence::GetLastShownNewsId() {
    return general().getInt("lastShownNewsId", -1);
}
void Persistence::SetLastShownNewsId(int id) {
    general().setInt("lastShownNewsId", id);
}
std::optional<std::string> Persistence::GetLastReadmeContent() {
    return text(general(), "readmeContent");
}
void Persistence::SetLastReadmeContent(const std::string& c) {
    general().setString("readmeContent", c);
}

bool Persistence::GetPlatformServiceAlreadyLinkedToSomeNetwork() {
    return general().getInt("platformServiceAlreadyLinkedSomewhere", 0) != 0;
}
void Persistence::SetPlatformServiceAlreadyLinkedToSomeNetwork() {
    general().setInt("platformServiceAlreadyLinkedSomewhere", 1);
}
// The presence of the key is the flag; its value is not read, so writing 0 would not undo it.
bool Persistence::AlreadyManuallyDisconnectedPlatformLoginService() {
    return general().hasKey("manuallyDisconnectedPlatformLoginService");
}
void Persistence::ManuallyDisconnectedPlatformLoginService() {
    general().setInt("manuallyDisconnectedPlatformLoginService", 1);
}

bool Persistence::CanTryToAutoLogInToPlatformService() {
    if (AlreadyManuallyDisconnectedPlatformLoginService()) return false;
    // Tested before the waiting time, so the fifth recorded failure blocks further attempts
    // however long ago it was.
    if (general().getInt("autoLogInToPlatformServiceFailCounter", 0) > maxAutoLoginFailures) return false;
    if (!general().hasKey("lastAutoLogInToPlatformServiceFail")) return true;
    // Despite its key, the entry holds the earliest time of the next attempt, not the time of the
    // failure.
    auto earliest = parseLocalKey(general().getString("lastAutoLogInToPlatformServiceFail"));
    // A stored text of the wrong shape blocks the attempt rather than allowing it.
    if (!earliest) return false;
    return formatLocal(Clock::localNow()) >= *earliest;
}

void Persistence::FailedToAutoLogInToPlatformService() {
    // Still Unix time at this point; toLocal makes it local below. A failure on 1 March at 10:00
    // stores 3 March at 22:00, if the clocks do not change in between.
    int64_t local = Clock::unixMillis() + autoLoginRetryMillis;
    general().setString("lastAutoLogInToPlatformServiceFail", formatLocal(Clock::toLocal(local)));
    general().setInt("autoLogInToPlatformServiceFailCounter",
                     general().getInt("autoLogInToPlatformServiceFailCounter", 0) + 1);
}

bool Persistence::GetPlatformServiceLinkingPopupAlreadyShown(int order) {
    // One number stands for all the popups up to it: a stored 2 answers true for orders 1 and 2
    // and false for 3. The setter overwrites it, so a lower order would make later ones count as
    // not shown again.
    return general().getInt("platformServicePopupShown", 0) >= order;
}
void Persistence::SetPlatformServiceLinkingPopupAlreadyShown(int order) {
    general().setInt("platformServicePopupShown", order);
}
bool Persistence::GetRatingPopupAlreadyShown(int order) {
    int stored = general().getInt("ratingPopupShown", 0);
    // Any negative value counts as shown for every order, which lets a caller switch the popup off
    // altogether.
    return stored < 0 || stored >= order;
}
void Persistence::SetRatingPopupAlreadyShown(int order) {
    general().setInt("ratingPopupShown", order);
}

// The entry is the time from which the offer may appear. The first call stores the present time
// and returns true, and later calls stay true until one of the two methods below moves that time
// into the future.
bool Persistence::CanShowEmailSubscribe() {
    int64_t stored = second().getLong("timeToShowMailSubscribe", -1);
    if (stored >= 0) return nowMillis() >= stored;
    second().setLong("timeToShowMailSubscribe", nowMillis());
    return true;
}
void Persistence::EmailSubscribeRegisteredEmail() {
    second().setLong("timeToShowMailSubscribe", nowMillis() + emailOfferAfterRegisteredMillis);
}
// Works as a delay of 365 days, after which CanShowEmailSubscribe answers true again.
void Persistence::EmailSubscribeNever() {
    second().setLong("timeToShowMailSubscribe", nowMillis() + emailOfferNeverMillis);
}

float Persistence::GetSoundsVolume() {
    return general().getFloat("soundsVolume", defaultVolume);
}
// Stored as given; no range is applied here.
void Persistence::SetSoundsVolume(float v) {
    general().setFloat("soundsVolume", v);
}
float Persistence::GetMusicVolume() {
    return general().getFloat("musicVolume", defaultVolume);
}
void Persistence::SetMusicVolume(float v) {
    general().setFloat("musicVolume", v);
}
int Persistence::GetUnlockedSkinsSum() {
    return general().getInt("unlockedSkinsSum", 0);
}
void Persistence::SetUnlockedSkinsSum(int sum) {
    general().setInt("unlockedSkinsSum", sum);
}
std::string Persistence::GetLastAvailableMissionIds() {
    return general().getString("lastAvailableMissionIds", "");
}
void Persistence::SetLastAvailableMissionIds(const std::string& v) {
    general().setString("lastAvailableMissionIds", v);
}
std::string Persistence::GetLastAvailableGoalIds() {
    return general().getString("lastAvailableGoalIds", "");
}
void Persistence::SetLastAvailableGoalIds(const std::string& v) {
    general().setString("lastAvailableGoalIds", v);
}
std::string Persistence::GetActiveAdministrationChatMessages() {
    return general().getString("activeAdministrationPopupMessages", "");
}
void Persistence::SetActiveAdministrationChatMessages(const std::string& v) {
    general().setString("activeAdministrationPopupMessages", v);
}

// The caller's key is used unchanged in the second store, which also holds entries such as
// playerId and nodeTypesVersion, so a new key must not repeat one of those names.
std::optional<std::string> Persistence::GetObscuredString(const std::string& key,
                                                          std::optional<std::string> defaultValue) {
    if (!second().hasKey(key)) return defaultValue;
    return second().getString(key);
}
// No value deletes the key, so the next read returns the caller's default; an empty text is stored
// and read back as empty.
void Persistence::SetObscuredString(const std::string& key, const std::optional<std::string>& value) {
    if (value)
        second().setString(key, *value);
    else
        second().deleteKey(key);
}
bool Persistence::GetObscuredBool(const std::string& key, bool defaultValue) {
    return second().getBool(key, defaultValue);
}
void Persistence::SetObscuredBool(const std::string& key, bool value) {
    second().setBool(key, value);
}
std::optional<std::string> Persistence::GetGeneralStoreString(const std::string& key,
                                                              std::optional<std::string> defaultValue) {
    if (!general().hasKey(key)) return defaultValue;
    return general().getString(key);
}
// Takes a plain string, so unlike SetObscuredString it cannot delete an entry.
void Persistence::SetGeneralStoreString(const std::string& key, const std::string& value) {
    general().setString(key, value);
}

// Makes a table count as absent by clearing its version, then changes to the Splash scene. The
// text itself stays until the next save replaces it.
void Persistence::PersistenceRelatedError_DataMissing(CachedTable table) {
    // On Splash itself nothing is reset and no scene change is asked for, which would only lead
    // back to the same scene.
    if (SceneInfo::GetSceneType() == SceneType::Splash) return;
    switch (table) {
    case CachedTable::NodeTypes:
        second().setInt("nodeTypesVersion", noVersion);
        break;
    case CachedTable::ProgramTypes:
        second().setInt("programTypesVersion", noVersion);
        break;
    case CachedTable::Hints:
        general().setInt("hintsVersion", noVersion);
        break;
    case CachedTable::News:
        general().setInt("newsVersion", noVersion);
        break;
    case CachedTable::Missions:
        second().setInt("missionsVersion", noVersion);
        break;
    case CachedTable::WorldNews:
        general().setInt("worldNewsVersion", noVersion);
        break;
    case CachedTable::OtherTables:
        SetOtherTablesSavedVersion(noVersion);
        break;
    }
    // Comes after the reset, so that the scene already finds noVersion when it reads the version.
    SceneInfo::GoToScene(SceneType::Splash, false);
}

} // namespace zq
