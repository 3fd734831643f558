/*
 * Checks what the game keeps on disk: cached server tables with their versions, an archive of
 * older tables, the player's login data, and remembered flags and times. Persistence writes to two
 * preference stores, general and second, and tests reopen them where a value must be shown to come
 * back from storage. Flags that expire are tested by moving the fixture's clock. Across the tests
 * -1 is the version of a table that is not held, and the write order test depends on that.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/state/Persistence.h"
#include "platform/storage/Preferences.h"
#include "shell/start/SceneInfo.h"
#include "support/CoreFixture.h"

namespace zq {
namespace {

using PersistenceTest = test::CoreFixture;

// Read in binary mode so that no line ending is converted and a search sees the bytes exactly as
// stored.
std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(PersistenceTest, TablesAndTheFiveVersionArchiveSurviveAReopen) {
    // Values that travel inside server texts must come back byte for byte.
    const std::string awkward = "a\x01"
                                "b\x02"
                                "c\x03"
                                "d\x04"
                                "e\x10"
                                "f\x11"
                                "g\x12"
                                "h;@,";
    // Saving also archives, and the archive holds five versions, so the sixth save pushes out
    // version 1.
    for (int v = 1; v <= 6; ++v)
        Persistence::SaveNodeTypes(v, "nodes v" + std::to_string(v) + awkward);
    Persistence::SaveProgramTypes(3, "programs");
    Persistence::SaveLanguage("en", 4, awkward);
    Persistence::SaveHints(2, "1,x,1,3;");
    Persistence::SetOtherTablesSavedVersion(9);
    // Everything below is read through newly opened stores, so values that lived only in memory
    // would be missing.
    reopenStores();

    EXPECT_EQ(Persistence::GetNodeTypesVersion(), 6);
    EXPECT_EQ(Persistence::GetNodeTypesInfo(), "nodes v6" + awkward);
    EXPECT_FALSE(Persistence::NodeTypesVersionAvailable(1));
    for (int v = 2; v <= 6; ++v)
        EXPECT_EQ(Persistence::GetArchivedNodeTypesInfo(v), "nodes v" + std::to_string(v) + awkward) << v;
    // The list names the archived entries from oldest to newest, each as a prefix and its version.
    // Its order decides which entry is dropped next.
    EXPECT_EQ(Persistence::secondStore().getString("archivedNodeTypesInfos"), "nti2,nti3,nti4,nti5,nti6");
    EXPECT_TRUE(Persistence::ProgramTypesVersionAvailable(3));
    EXPECT_EQ(Persistence::GetLanguage("en"), awkward);
    EXPECT_EQ(Persistence::GetLanguageVersion("en"), 4);
    // A language never saved gives -1, while a table never saved gives no value at all, as the
    // level system table shows below.
    EXPECT_EQ(Persistence::GetLanguageVersion("de"), -1);
    EXPECT_EQ(Persistence::GetHints(), "1,x,1,3;");
    EXPECT_EQ(Persistence::GetOtherTablesVersion(), 9);
    EXPECT_EQ(Persistence::GetLevelSystemTable(), std::nullopt);
}

TEST_F(PersistenceTest, ArchiveKeepsFirstArchivedOrderAndCleansItsList) {
    // Starts with empty entries in the list, at the front and in the middle.
    Persistence::secondStore().setString("archivedNodeTypesInfos", ",nti1,,nti2");
    // Version 1 is already listed, so its text is replaced while the list, empty entries included,
    // is not rewritten.
    Persistence::ArchiveNodeTypesInfo(1, "again");
    EXPECT_EQ(Persistence::secondStore().getString("archivedNodeTypesInfos"), ",nti1,,nti2"); // already listed
    EXPECT_EQ(Persistence::GetArchivedNodeTypesInfo(1), "again");
    // Adding a new version rewrites the list and drops the empty entries: ",nti1,,nti2" becomes
    // "nti1,nti2,nti7".
    Persistence::ArchiveNodeTypesInfo(7, "seven");
    EXPECT_EQ(Persistence::secondStore().getString("archivedNodeTypesInfos"), "nti1,nti2,nti7");
    // Without a stored list the first entry must stand alone, with no comma before it.
    Persistence::secondStore().deleteKey("archivedNodeTypesInfos");
    Persistence::ArchiveProgramTypesInfo(7, "p7");
    EXPECT_EQ(Persistence::secondStore().getString("archivedProgramTypesInfos"), "pti7");
    Persistence::ArchiveActNodeTypesInfo(); // no current table: nothing
    // With no current table the version is -1, and nothing may be archived under that number.
    EXPECT_FALSE(Persistence::NodeTypesVersionAvailable(-1));
}

TEST_F(PersistenceTest, ThePasswordIsInNeitherPreferenceStore) {
    const std::string password = "Zq7fK2mP9xQ4wLs";
    Persistence::SavePlayerId(77);
    Persistence::SavePlayerPass(password);
    // This value begins with the password, so the single search below would find either of the two
    // in plain text.
    Persistence::SetProtectedString("lastPassword", password + "typed");
    reopenStores();
    EXPECT_EQ(Persistence::GetPlayerId(), 77);
    EXPECT_EQ(Persistence::GetPlayerPass(), password);
    EXPECT_EQ(Persistence::GetProtectedString("lastPassword"), password + "typed");
    for (const char* store : {"general.prefs", "second.prefs"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // Matches names that begin with the store's name, so files kept beside a store under a
            // longer name are searched as well.
            if (entry.path().filename().string().rfind(store, 0) != 0) continue;
            EXPECT_EQ(fileBytes(entry.path()).find(password), std::string::npos) << entry.path();
        }
    }
    Persistence::DeleteAll();
    EXPECT_EQ(Persistence::GetPlayerId(), -1);
}

// A kill between the two writes of a table must not pair the new version with the old text.
TEST_F(PersistenceTest, ATableVersionNeverNamesAnotherText) {
    // Saved before the recording store is put in place, so only the writes of the second save are
    // recorded.
    Persistence::SaveNews(1, "old");
    // Passes each call on to a real store and notes the writes made by setInt and setString, in
    // order. These two are enough here because a table's version is a number and its contents are
    // a string.
    struct Recording : Preferences {
        std::shared_ptr<Preferences> inner;
        std::vector<std::pair<std::string, std::string>>* writes;
        bool hasKey(const std::string& k) const override { return inner->hasKey(k); }
        void deleteKey(const std::string& k) override { inner->deleteKey(k); }
        void deleteAll() override { inner->deleteAll(); }
        int getInt(const std::string& k, int f) const override { return inner->getInt(k, f); }
        int64_t getLong(const std::string& k, int64_t f) const override { return inner->getLong(k, f); }
        float getFloat(const std::string& k, float f) const override { return inner->getFloat(k, f); }
        bool getBool(const std::string& k, bool f) const override { return inner->getBool(k, f); }
        std::string getString(const std::string& k, const std::string& f) const override {
            return inner->getString(k, f);
        }
        void setInt(const std::string& k, int v) override {
            inner->setInt(k, v);
            writes->push_back({k, std::to_string(v)});
        }
        void setLong(const std::string& k, int64_t v) override { inner->setLong(k, v); }
        void setFloat(const std::string& k, float v) override { inner->setFloat(k, v); }
        void setBool(const std::string& k, bool v) override { inner->setBool(k, v); }
        void setString(const std::string& k, const std::string& v) override {
            inner->setString(k, v);
            writes->push_back({k, v});
        }
    };
    std::vector<std::pair<std::string, std::string>> writes;
    auto general = std::make_shared<Recording>();
    // The stores are closed first because the same files are opened again below.
    Persistence::Close();
    general->inner = Preferences::open((folder / "general.prefs").string());
    general->writes = &writes;
    Persistence::UseStores(general, Preferences::open((folder / "second.prefs").string()), "game.test");
    Persistence::SaveNews(2, "new");
    // After every prefix of the writes, the stored version is -1 or names the stored text.
    std::map<std::string, std::string> state = {{"newsVersion", "1"}, {"news", "old"}};
    // Replays the writes one at a time, as if the game had been killed after each. The order
    // version -1, text "new", version 2 passes at every step. Writing version 2 first would pair
    // it with "old" and fail.
    for (const auto& [key, value] : writes) {
        state[key] = value;
        bool consistent = state["newsVersion"] == "-1" || (state["newsVersion"] == "1" && state["news"] == "old") ||
                          (state["newsVersion"] == "2" && state["news"] == "new");
        EXPECT_TRUE(consistent) << key << "=" << value;
    }
    EXPECT_EQ(Persistence::GetNewsVersion(), 2);
    // Puts ordinary stores back before the test ends, since the recording store points to the
    // local list of writes.
    reopenStores();
}

TEST_F(PersistenceTest, RememberedFlagsAndTimes) {
    EXPECT_TRUE(Persistence::SomethingNewInNodesInventory(5));
    // A negative level means the news was signalled but not yet viewed. That is why asking again
    // for level 5 still says yes, until the viewed call below settles it.
    EXPECT_EQ(Persistence::generalStore().getInt("lastCoreLevelSigned"), -5);
    EXPECT_TRUE(Persistence::SomethingNewInNodesInventory(5));
    Persistence::NewItemsInNodesInventoryViewed(5);
    EXPECT_FALSE(Persistence::SomethingNewInNodesInventory(5));
    EXPECT_TRUE(Persistence::SomethingNewInNodesInventory(6));

    EXPECT_FALSE(Persistence::GetRatingPopupAlreadyShown(3));
    Persistence::SetRatingPopupAlreadyShown(3);
    EXPECT_TRUE(Persistence::GetRatingPopupAlreadyShown(3));
    EXPECT_FALSE(Persistence::GetRatingPopupAlreadyShown(4));
    // The value -1 marks the popup as shown for every number, so 100 counts as shown although it
    // was never set.
    Persistence::SetRatingPopupAlreadyShown(-1);
    EXPECT_TRUE(Persistence::GetRatingPopupAlreadyShown(100));

    // Asking once changes the first member from false to true, so a caller can recognise the very
    // first query. The second member, true from the start, is the default.
    EXPECT_EQ(Persistence::GetNotificationsEnabled(), std::make_pair(false, true));
    EXPECT_EQ(Persistence::GetNotificationsEnabled(), std::make_pair(true, true));

    EXPECT_TRUE(Persistence::CanTryToAutoLogInToPlatformService());
    Persistence::FailedToAutoLogInToPlatformService();
    EXPECT_FALSE(Persistence::CanTryToAutoLogInToPlatformService());
    // One failure blocks further attempts for two and a half days; the extra second steps past
    // that limit.
    clock->advance(2.5 * 86400 + 1);
    EXPECT_TRUE(Persistence::CanTryToAutoLogInToPlatformService());
    // These bring the count to five failures. From then on time alone no longer helps, as thirty
    // more days show.
    for (int i = 0; i < 4; ++i)
        Persistence::FailedToAutoLogInToPlatformService();
    clock->advance(30 * 86400);
    EXPECT_FALSE(Persistence::CanTryToAutoLogInToPlatformService());
    // The counter is cleared so that only the unreadable date can decide, and it must block the
    // attempt.
    Persistence::generalStore().setInt("autoLogInToPlatformServiceFailCounter", 0);
    Persistence::generalStore().setString("lastAutoLogInToPlatformServiceFail", "not a date");
    EXPECT_FALSE(Persistence::CanTryToAutoLogInToPlatformService());

    EXPECT_TRUE(Persistence::CanShowEmailSubscribe());
    Persistence::EmailSubscribeRegisteredEmail();
    // Five hours after the registration the form is still held back; one more hour makes six and
    // allows it again.
    clock->advance(5 * 3600);
    EXPECT_FALSE(Persistence::CanShowEmailSubscribe());
    clock->advance(3600);
    EXPECT_TRUE(Persistence::CanShowEmailSubscribe());

    Persistence::SetObscuredString("EasterReaderData", "x");
    // Storing no value removes the key instead of leaving an empty entry behind.
    Persistence::SetObscuredString("EasterReaderData", std::nullopt);
    EXPECT_FALSE(Persistence::secondStore().hasKey("EasterReaderData"));
    EXPECT_FLOAT_EQ(Persistence::GetSoundsVolume(), 0.7f);
}

TEST_F(PersistenceTest, AMissingTableForgetsItsVersionOutsideTheStartScene) {
    enterScene(SceneType::Splash);
    // Creates the faulty state on purpose: a version is stored but the text for it is empty.
    Persistence::SaveMissions(5, "");
    Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::Missions);
    // In the start scene the stored version is left alone.
    EXPECT_EQ(Persistence::GetMissionsVersion(), 5);
    enterScene(SceneType::World);
    // Outside the start scene the version is forgotten, so the empty table no longer passes for a
    // current one, and the game goes back to Splash.
    Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::Missions);
    EXPECT_EQ(Persistence::GetMissionsVersion(), -1);
    pump();
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

} // namespace
} // namespace zq
