// The start scene against a scripted server: the order of its table downloads, what a broken or failing reply
// leaves stored, and how each failure ends.
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include "core/protocol/ExceptionLogger.h"
#include "core/state/BuildersPrices.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/LimitFPS.h"
#include "platform/device/GameService.h"
#include "platform/scene/Engine.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/start/StartScenes.h"
#include "services/DeepLinkingHandler.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/CoreFixture.h"
#include "support/ExpectedErrors.h"
#include "world/GoalManager.h"
#include "world/Ngui_World_News.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

// One version for all tables is enough: a fresh store returns -1 for a version, so 5 always
// differs from what is stored and each table is due. A second visit in the same test then finds 5
// stored and skips what is current.
constexpr int announced = 5; // every table's version on the scripted server

// A settings reply that announces every table at one version, the English texts and two server settings.
std::string settingsReply(int version = announced) {
    // The order of the sections matters. Eleven table entries come first, then a time, then the
    // languages on offer with their versions, and only then the server settings as name and value.
    std::vector<std::string> s;
    for (int i = 0; i < 11; ++i)
        s.push_back("t,0," + std::to_string(version));
    s.push_back("2027-01-01 00:00:00");
    s.push_back("en:" + std::to_string(version));
    s.push_back("simlink_max_hours,24");
    s.push_back("chat_refresh_interval,7.5");
    // The last four settings cover the edge cases: an empty value, a text value, a name that
    // nothing knows and a section with no comma. None of them may make the whole reply unreadable.
    s.push_back("world_news_money_looted,");
    s.push_back("world_news_best_hacker,Vex");
    s.push_back("no_such_setting,1");
    s.push_back("a section without a value");
    std::string out;
    // The separator goes in front of each section but the first, so the reply ends without a
    // semicolon.
    for (const auto& x : s)
        out += (out.empty() ? "" : ";") + x;
    return out;
}

// The smallest body that lets the chain go on for each table command. answerAll looks commands up
// with at(), which throws for an unknown one, so a table request added to the scenes needs an
// entry here or the test fails. The builder prices must stay five whole records, because the test
// of a table cut short compares against them.
const std::map<std::string, std::string> tableReplies = {
    {"i18n_translations_get_language", "splash_tagline,Hack on.;"},
    {"get_node_types_and_levels", "nodes"},
    {"get_program_types_and_levels", "programs"},
    {"hints_get_list", "1,Hint;"},
    {"news_get_list", "1,News;"},
    {"missions_get_list", "x;"},
    {"world_news_get_list", "1,World;"},
    {"get_experience_list", "1,1,0,10;2,2,100,20;"},
    {"builders_count_get_list", "1,0;2,100;3,200;4,300;5,400;"},
    {"skin_types_get_list", "1,skin;"},
    {"goal_types_get_list", "1,win_hacks,3,10;"},
    {"shield_types_get_list", "1,24,36,100;"},
    {"rank_get_list", "1,0,0,0,0;"},
};

class SplashTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // This has to come after the base SetUp, which registers a plain scene with dialogs under
        // the name of every scene type. In the other order the real start scene would be replaced
        // by that plain one.
        Engine::registerScene("Splash", buildSplashScene);
    }
    // The command is the first item of the query, up to the next '&' or '='. For
    // "?hints_get_list&a=1" that gives "hints_get_list". Without a '?', find returns npos, npos +
    // 1 wraps to 0 and the search runs from the start of the URL.
    static std::string commandOf(const HttpRequest& r) {
        auto q = r.url.find('?');
        std::string c = r.url.substr(q + 1);
        return c.substr(0, c.find_first_of("&="));
    }
    // Answers every request not answered yet from the table of replies, with the overrides first; returns the
    // commands answered, in order.
    std::vector<std::string> answerAll(const std::map<std::string, std::pair<int, std::string>>& overrides = {}) {
        // Wraps the map in a function and hands over to the overload below, which does the work.
        // An empty optional means that the usual reply is used.
        return answerAll([&](const std::string& c) -> std::optional<std::pair<int, std::string>> {
            if (auto o = overrides.find(c); o != overrides.end()) return o->second;
            return std::nullopt;
        });
    }
    using Override = std::function<std::optional<std::pair<int, std::string>>(const std::string& command)>;
    // Takes a function instead of a map for tests whose answer changes from one request to the
    // next. A command that this skips is left out of the returned list too, so an empty list means
    // that no table or settings request is waiting, though a login may be.
    std::vector<std::string> answerAll(const Override& override) {
        std::vector<std::string> answered;
        // The count is read again on each pass because reply() runs a frame, in which the scene
        // may send its next request. One call therefore follows a whole chain of downloads, and
        // would not return if a scene kept asking for ever.
        for (size_t i = 0; i < sentCount(); ++i) {
            if (transport->sent[i].answered) continue;
            // Copied out as a string, since the reply below can add to the list of sent requests
            // and move its elements.
            std::string c = commandOf(request(i));
            // The account requests are answered by each test; error reports need no answer.
            if (c == "player_create" || c == "auth_id_password" || c == "exception_create") continue;
            answered.push_back(c);
            if (auto o = override(c))
                reply(i, o->first, o->second);
            else if (c == "app_setting_get_list")
                reply(i, 200, settingsReply());
            else
                reply(i, 200, tableReplies.at(c));
        }
        return answered;
    }
    // A missing label gives "(none)", so that a test expecting an empty text does not pass merely
    // because the widget is absent.
    std::string status() {
        Widget* w = Ui::find("Fade/Status");
        return w ? w->object().getComponent<Label>()->text() : "(none)";
    }
    // A widget that does not exist counts as not shown, so a negative check passes for a mistyped
    // path as well. Pair it with a positive check of the same path where possible.
    bool shown(const std::string& path) {
        Widget* w = Ui::find(path);
        return w && Ui::isVisible(*w);
    }
};

TEST_F(SplashTest, EveryTableIsFetchedInItsOwnPassAndTheSharedVersionIsStoredLast) {
    enterScene(SceneType::Splash);
    auto answered = answerAll();
    // The settings are asked for once here and serve all thirteen tables, unlike in the version
    // check scene further down, which asks again between downloads.
    std::vector<std::string> expected{"app_setting_get_list"};
    for (const char* c : {"i18n_translations_get_language", "get_node_types_and_levels", "get_program_types_and_levels",
                          "hints_get_list", "news_get_list", "missions_get_list", "world_news_get_list",
                          "get_experience_list", "builders_count_get_list", "skin_types_get_list",
                          "goal_types_get_list", "shield_types_get_list", "rank_get_list"})
        expected.push_back(c);
    EXPECT_EQ(answered, expected);
    // This only shows the end state. That the shared version waits for the last of its six tables
    // is shown by the tests in which one of them fails.
    EXPECT_EQ(Persistence::GetOtherTablesVersion(), announced);
    EXPECT_EQ(Persistence::GetNodeTypesVersion(), announced);
}

TEST_F(SplashTest, TheFirstStartBringsTheServicesOfTheWholeRunAndAReturnKeepsTheFirstOfEach) {
    enterScene(SceneType::Splash);
    ExceptionLogger* logger = ExceptionLogger::instance();
    LimitFPS* limiter = LimitFPS::instance();
    ASSERT_NE(logger, nullptr);
    ASSERT_NE(limiter, nullptr);
    EXPECT_EQ(LimitFPS::targetFrameRate(), 30);

    // Entering the scene again builds it anew, so a second logger and limiter could come with it.
    // The same pointers and a count of one show that the first ones survive the scene change and
    // no second one stays beside them.
    enterScene(SceneType::Splash);
    EXPECT_EQ(ExceptionLogger::instance(), logger);
    EXPECT_EQ(LimitFPS::instance(), limiter);
    EXPECT_EQ(Engine::findObjectsOfType<ExceptionLogger>(true).size(), 1u);
    EXPECT_EQ(Engine::findObjectsOfType<LimitFPS>(true).size(), 1u);
}

TEST_F(SplashTest, ServerSettingsReachTheirTargetsAndTheRestIsIgnored) {
    enterScene(SceneType::Splash);
    answerAll();
    EXPECT_EQ(DeepLinkingHandler::SIMLINK_MAX_HOURS, 24);
    // Comparing floats exactly works here because 7.5 has an exact binary form. A value such as
    // 7.3 would need the same float literal on both sides.
    EXPECT_EQ(Ngui_Administration_ChatPanel::REFRESH_INTERVAL, 7.5f);
    EXPECT_EQ(Ngui_World_News::serverNewsStats_bestHacker, "Vex");
    // The number is the value the field has before any setting arrives, and it must still be there
    // afterwards.
    EXPECT_EQ(Ngui_World_News::serverNewsStats_moneyLooted, 592345259) << "an empty value is ignored";
}

TEST_F(SplashTest, ALanguageTheServerDoesNotOfferGivesWayToEnglish) {
    // The settings reply offers only "en", so the stored choice "tlh" has no version on the
    // server.
    LocalisationStore::setCurrentLanguage("Klingon", "tlh");
    enterScene(SceneType::Splash);
    auto answered = answerAll();
    EXPECT_EQ(LocalisationStore::currentLanguageCode(), "en");
    ASSERT_GE(answered.size(), 2u);
    EXPECT_EQ(answered[1], "i18n_translations_get_language");
    // Request 0 is the settings and request 1 the language table. The switch to English must
    // happen between the two, or the texts would be asked for in the language that is not offered.
    EXPECT_NE(request(1).url.find("language_code=en"), std::string::npos);
}

TEST_F(SplashTest, AnEmptyRanksTableIsAFailedDownloadAndNotAnEndlessChain) {
    enterScene(SceneType::Splash);
    // Without this the logged error would fail the test by itself. It also demands that at least
    // one such error is logged before the test ends.
    ExpectError empty("cannot be read");
    auto answered = answerAll({{"rank_get_list", {200, ""}}});
    // A second passes so that a request sent after a delay would show up in the check below.
    pump(1);
    // The experience list is the first of the six tables that share a version. If an empty ranks
    // table started the chain over, it would be asked for again, and the count would be more than
    // one.
    EXPECT_EQ(std::count(answered.begin(), answered.end(), "get_experience_list"), 1);
    EXPECT_TRUE(answerAll().empty()) << "nothing more is asked";
    EXPECT_TRUE(shown("Fade/Retry"));
    EXPECT_NE(Persistence::GetOtherTablesVersion(), announced) << "the six tables' version is not stored";
}

// A builder price table cut short, after a whole record or inside one, reads as a shorter table or with a wrong
// last price: it is fetched once more, and a table that stays short is taken rather than fetched for good.
TEST_F(SplashTest, ABuilderPriceTableCutShortIsFetchedOnceMore) {
    struct Case {
        // Replies to successive fetches of the table. The last one is repeated if the scene asks
        // more often than that.
        std::vector<std::string> replies;
        // The price expected for the third builder, -1 where the table has no such record, and the
        // highest number of builders the table allows.
        int builder3, maxBuilders;
    };
    const std::string whole = tableReplies.at("builders_count_get_list");
    // The first table stops inside "3,200" and would price the third builder at 2. The second has
    // all five records but ends in "5,4" instead of "5,400;", so counting records alone would not
    // notice it. In both cases the second fetch is whole and gives 200 and 5. The third ends
    // cleanly after two records and does so twice, so it is accepted as it is: no third price and
    // at most 2 builders.
    for (const Case& c : {Case{{"1,0;2,100;3,2", whole}, 200, 5}, Case{{"1,0;2,100;3,200;4,300;5,4", whole}, 200, 5},
                          Case{{"1,0;2,100;", "1,0;2,100;"}, -1, 2}}) {
        SCOPED_TRACE(c.replies[0]);
        // The case before stored version 5, which equals the announced one. Without going back to
        // -1 the six tables would count as current and the price table would not be fetched at
        // all.
        Persistence::SetOtherTablesSavedVersion(-1);
        enterScene(SceneType::Splash);
        size_t fetched = 0;
        auto answered = answerAll([&](const std::string& command) -> std::optional<std::pair<int, std::string>> {
            if (command != "builders_count_get_list") return std::nullopt;
            // The index stops at the last reply while the counter goes on. A third fetch would be
            // answered like the second and be seen as a count of 3, instead of reading past the
            // end.
            return std::pair(200, c.replies[std::min(fetched++, c.replies.size() - 1)]);
        });
        EXPECT_EQ(fetched, 2u);
        EXPECT_TRUE(answerAll().empty());
        EXPECT_EQ(BuildersPrices::GetPriceForBuilder(3), c.builder3);
        EXPECT_EQ(BuildersPrices::maxBuilders(), c.maxBuilders);
        EXPECT_EQ(Persistence::GetOtherTablesVersion(), announced) << "the chain goes on";
    }
}

TEST_F(SplashTest, AFailureInTheSixTableChainKeepsTheSharedVersionAndTheNextStartBeginsItAgain) {
    enterScene(SceneType::Splash);
    // The skin types are the third of the six tables, so the experience list and the builder
    // prices have already arrived when the chain breaks.
    answerAll({{"skin_types_get_list", {500, "InvalidTargetException"}}});
    EXPECT_TRUE(shown("Fade/Retry"));
    EXPECT_NE(Persistence::GetOtherTablesVersion(), announced);

    enterScene(SceneType::Splash);
    auto answered = answerAll();
    ASSERT_GE(answered.size(), 2u);
    // The tables with a version of their own, and the texts, are not asked for again. The six know
    // only the shared version, which was not stored, so the two that did arrive are fetched once
    // more.
    EXPECT_EQ(answered[1], "get_experience_list") << "the tables before it are current, the chain starts over";
}

TEST_F(SplashTest, AShortOrMalformedSettingsReplyStoresNothingAndOffersARetry) {
    std::string badVersion = settingsReply();
    // The first three entries are 17 characters long, three times five and two semicolons. They
    // are replaced by the same text with an "x" as the third version, so the reply has its full
    // number of sections and fails only on that number.
    badVersion.replace(badVersion.find("t,0,5;t,0,5;t,0,5"), 17, "t,0,5;t,0,5;t,0,x");
    // Too few sections, a version that is not a number, and nothing at all.
    const std::string replies[] = {"t,0,5;t,0,5", badVersion, ""};
    for (const auto& r : replies) {
        SCOPED_TRACE(r);
        enterScene(SceneType::Splash);
        // Declared inside the loop, so each of the three replies has to log its own error.
        ExpectError unreadable("cannot be read");
        answerAll({{"app_setting_get_list", {200, r}}});
        EXPECT_TRUE(answerAll().empty());
        EXPECT_TRUE(shown("Fade/Retry"));
        // The language version is -1 in a fresh store. It staying so shows that a reply unreadable
        // in one part is not used in its other parts.
        EXPECT_EQ(Persistence::GetLanguageVersion("en"), -1);
    }
}

TEST_F(SplashTest, ARefusedSessionShowsWhyAndWaitsForTheRetryButton) {
    // Set before the scene is loaded, because the scene decides at its start whether to ask the
    // server at all. CoreFixture::SetUp clears the flag again for the next test.
    Splash::wrongSessionId = true;
    enterScene(SceneType::Splash);
    EXPECT_EQ(sentCount(), 0u);
    EXPECT_TRUE(NguiWindowManager::SomeDialogVisible());
    EXPECT_TRUE(shown("Fade/Retry"));
    // The dialog is closed first, as a player would have to do before reaching the button behind
    // it.
    NguiWindowManager::HideDialog();
    Ui::find("Fade/Retry")->object().getComponent<Button>()->click();
    pump();
    // The retry begins with the settings, as a normal start does, and the refusal does not show up
    // a second time.
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(commandOf(request(0)), "app_setting_get_list");
}

TEST_F(SplashTest, ARedirectedLoginStoresTheNamedAccountAndStartsAgain) {
    Persistence::SavePlayerId(41);
    Persistence::SavePlayerPass("old-password");
    enterScene(SceneType::Splash);
    answerAll();
    // Thirty steps of 0.1 s make three seconds, well past the wait, so rounding in the sum of the
    // steps does not matter.
    for (int i = 0; i < 30; ++i)
        pump(0.1); // the two seconds before the login
    // answerAll leaves the login unanswered and nothing is sent after it, so it is the last
    // request in the list.
    size_t login = sentCount() - 1;
    ASSERT_EQ(commandOf(request(login)), "auth_id_password");
    int loads = SceneInfo::sceneLoadId;
    // The error name and the new id are split by a comma, the id and the new password by the
    // control character 1. The id must replace 41 and the password the old one, both in the stores
    // and not just in memory.
    reply(login, 500, std::string("CpRedirectedException,77") + '\x01' + "new-password");
    pump();
    EXPECT_EQ(Persistence::GetPlayerId(), 77);
    EXPECT_EQ(Persistence::GetPlayerPass().value_or(""), "new-password");
    // Exactly one load. A larger difference would mean that the scene was started more than once
    // for a single redirect.
    EXPECT_EQ(SceneInfo::sceneLoadId, loads + 1) << "the start scene again, at once";
}

TEST_F(SplashTest, ANetworkUnderAttackIsToldAndTheLoginCanBeTriedAgain) {
    Persistence::SavePlayerId(41);
    Persistence::SavePlayerPass("password");
    enterScene(SceneType::Splash);
    answerAll();
    for (int i = 0; i < 30; ++i)
        pump(0.1);
    size_t login = sentCount() - 1;
    ASSERT_EQ(commandOf(request(login)), "auth_id_password");
    reply(login, 500, "NetUnderAttackException");
    // The cast gives null both for no dialog and for one of another kind, so the assertion below
    // covers the two cases.
    auto* dialog = dynamic_cast<Ngui_GenericOKDialog*>(NguiWindowManager::activeDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(shown("Fade/RetryLogin")) << "not before the player has read why";
    dialog->OKButtonPressed();
    pump();
    EXPECT_TRUE(shown("Fade/RetryLogin"));
    EXPECT_FALSE(shown("Fade/Progress"));
    EXPECT_EQ(status(), "");

    Ui::find("Fade/RetryLogin")->object().getComponent<Button>()->click();
    for (int i = 0; i < 30; ++i)
        pump(0.1);
    EXPECT_EQ(commandOf(request(sentCount() - 1)), "auth_id_password");
    // login is an index, so login + 1 requests had been sent before the click. If it is 14, there
    // were 15, and 16 now: one new login and no table fetched again.
    EXPECT_EQ(sentCount(), login + 2);
}

TEST_F(SplashTest, AShortLoginReplyStoresNothingAndOffersARetry) {
    Persistence::SavePlayerId(41);
    Persistence::SavePlayerPass("password");
    // A value set beforehand so that any write by the login code would be noticed below.
    TutorialManager::TutPhaseToJumpTo = 10000;
    enterScene(SceneType::Splash);
    answerAll();
    for (int i = 0; i < 30; ++i)
        pump(0.1);
    ExpectError unreadable("cannot be read");
    // The reply starts with a valid id and password and breaks off after them. Nothing of it may
    // be taken over, not even those first fields, so the player id keeps the -1 from SetUp.
    reply(sentCount() - 1, 200, "41,password;@@");
    EXPECT_EQ(PlayerInfo::playerId(), -1);
    EXPECT_EQ(TutorialManager::TutPhaseToJumpTo, 10000);
    EXPECT_TRUE(shown("Fade/Retry"));
    // One more second, in which a scene change that had been started in spite of the error would
    // take place.
    pump(1);
    EXPECT_EQ(Engine::currentSceneName(), "Splash");
}

// A platform game service that signs in only when the test says so.
class SlowPlatform : public GameService::Backend {
public:
    bool available() const override { return true; }
    bool authenticated() const override { return false; }
    // Only counts. No status is reported from here, so the start scene is left waiting until its
    // own time limit or until a test calls GameService::reportAuthStatus.
    void authenticate() override { ++attempts; }
    void loadServerCredentials(GameService::CredentialsCallback callback) override { callback("", "refused"); }
    void signOut() override {}
    int attempts = 0;
};

class SplashSignInTest : public SplashTest {
protected:
    void TearDown() override {
        // The backend belongs to the whole process, so it is taken out here or the next test would
        // find a platform it did not ask for.
        GameService::setBackend(nullptr);
        SplashTest::TearDown();
    }
    int created() {
        int n = 0;
        // The comparison adds 1 for each request to make an account, answered or not. answerAll
        // skips these requests, so they stay in the list unanswered.
        for (size_t i = 0; i < sentCount(); ++i)
            n += commandOf(request(i)) == "player_create";
        return n;
    }
    // Through the tables to the login step, in quarter seconds (which add up exactly).
    void toLogin() {
        enterScene(SceneType::Splash);
        answerAll();
        // Nine quarter seconds are 2.25 s, just past the two seconds before the login.
        for (int i = 0; i < 9; ++i)
            pump(0.25);
    }
};

TEST_F(SplashSignInTest, WithoutAStoredAccountOrAPlatformAnAccountIsMadeAtOnce) {
    toLogin();
    EXPECT_EQ(created(), 1);
}

TEST_F(SplashSignInTest, APlatformThatNeverAnswersGivesWayToANewAccountAfterTwentySecondsOnce) {
    auto platform = std::make_unique<SlowPlatform>();
    // The service takes over ownership of the platform. This reference is kept to read the count
    // of attempts and is good as long as that backend stays installed.
    SlowPlatform& p = *platform;
    GameService::setBackend(std::move(platform));
    enterScene(SceneType::Splash);
    answerAll();
    // Stops in the very frame in which the platform is first asked, so that the count of frames
    // below starts at the right moment. Forty steps, or 10 s, are the upper bound if it is never
    // asked.
    for (int i = 0; i < 40 && p.attempts == 0; ++i)
        pump(0.25);
    ASSERT_EQ(p.attempts, 1);
    EXPECT_TRUE(shown("Fade/SigningIn/Shown"));
    int frames = 0;
    // The limit of 200 frames, or 50 s, keeps the test from hanging if no account is ever made.
    while (created() == 0 && frames < 200) {
        pump(0.25);
        ++frames;
    }
    // 0.25 is a power of two, so 80 steps add up to 20 without rounding. Frame 80 and not 81 means
    // that no time left already counts as expired.
    EXPECT_EQ(frames, 80) << "20 s in quarter seconds, the last of which leaves exactly 0";
    EXPECT_FALSE(shown("Fade/SigningIn/Shown"));

    // The platform's late answer no longer moves the start scene.
    GameService::reportAuthStatus(GameService::AuthStatus::Failed, "too late");
    pump();
    EXPECT_EQ(created(), 1);
}

class VersionCheckTest : public SplashTest {
protected:
    void SetUp() override {
        // The base registers its own scenes first, and the real version check scene then takes the
        // place of the plain one.
        SplashTest::SetUp();
        Engine::registerScene("VersionCheck", buildVersionCheckScene);
    }
    std::string statusText() {
        Widget* w = Ui::find("Status");
        // Unlike status() above, this also reports a label that exists but is switched off, so a
        // stale text in a hidden label does not pass for a shown one.
        return w && w->object().activeInHierarchy() ? w->object().getComponent<Label>()->text() : "(hidden)";
    }
};

TEST_F(VersionCheckTest, EachDownloadAsksForTheSettingsAgainAndTheSixSharedTablesComeBeforeTheirVersion) {
    enterScene(SceneType::VersionCheck);
    std::vector<std::string> answered;
    // Ends at the first round that finds nothing to answer. Thirty is only a bound for a scene
    // that never settles.
    for (int round = 0; round < 30; ++round) {
        auto more = answerAll();
        if (more.empty()) break;
        answered.insert(answered.end(), more.begin(), more.end());
    }
    // Each table with its own version is followed by a new settings request, while the six with
    // the shared version run through without one. The last settings reply finds every table
    // current and ends the chain. No language table is fetched by this scene.
    const std::vector<std::string> expected{"app_setting_get_list",    "get_node_types_and_levels",
                                            "app_setting_get_list",    "get_program_types_and_levels",
                                            "app_setting_get_list",    "hints_get_list",
                                            "app_setting_get_list",    "news_get_list",
                                            "app_setting_get_list",    "missions_get_list",
                                            "app_setting_get_list",    "world_news_get_list",
                                            "app_setting_get_list",    "get_experience_list",
                                            "builders_count_get_list", "skin_types_get_list",
                                            "goal_types_get_list",     "shield_types_get_list",
                                            "rank_get_list",           "app_setting_get_list"};
    EXPECT_EQ(answered, expected);
    EXPECT_EQ(Persistence::GetOtherTablesVersion(), announced);
}

TEST_F(VersionCheckTest, TheGoalTypesTheyFetchAreReadAgainAtOnce) {
    Persistence::SaveGoalTypes("1,win_hacks,3,10;");
    GoalManager::ForceReinit();
    // Makes sure the old table has been read into memory before the download. Otherwise the checks
    // at the end could not tell a fresh read from a first one.
    ASSERT_NE(GoalManager::GetGoalTypeById(1), nullptr);
    enterScene(SceneType::VersionCheck);
    // The loop condition does the answering and the body only counts the rounds.
    for (int round = 0; round < 30 && !answerAll({{"goal_types_get_list", {200, "2,loot_mixers,4,10;"}}}).empty();)
        ++round;
    // The new table replaces the old one as a whole. Goal type 1 is gone and not merged with type
    // 2.
    EXPECT_EQ(GoalManager::GetGoalTypeById(1), nullptr);
    EXPECT_NE(GoalManager::GetGoalTypeById(2), nullptr);
}

// A failed last download, or an empty ranks table, which is no table at all.
TEST_F(VersionCheckTest, TheSharedVersionWaitsForTheLastOfTheSixTables) {
    // Stands outside the loop because only the empty reply logs this error. The refused download
    // with status 500 need not, so one error over both cases is enough.
    ExpectError empty("ranks table is empty");
    for (const std::pair<int, std::string>& ranks :
         {std::pair(500, std::string("InvalidTargetException")), std::pair(200, std::string())}) {
        SCOPED_TRACE(ranks.second);
        enterScene(SceneType::VersionCheck);
        for (int round = 0; round < 30 && !answerAll({{"rank_get_list", ranks}}).empty();)
            ++round;
        EXPECT_EQ(Persistence::GetOtherTablesVersion(), -1);
        EXPECT_TRUE(shown("Retry"));
    }
}

TEST_F(VersionCheckTest, AConnectionFailureIsTriedFourTimesAndATimeoutOnce) {
    enterScene(SceneType::VersionCheck);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(sentCount(), i + 1);
        // The first try gets one second and each repeat five.
        EXPECT_EQ(request(i).timeoutSeconds, i == 0 ? 1 : 5);
        // fail() runs a frame, in which the next try goes out. That is why the count at the top of
        // the loop has grown by one each time, and why it still being 4 afterwards shows that
        // there is no fifth try.
        fail(i);
    }
    EXPECT_EQ(sentCount(), 4u);
    EXPECT_EQ(statusText(), "Connection error");
    EXPECT_TRUE(shown("Retry"));

    Ui::find("Retry")->object().getComponent<Button>()->click();
    pump();
    ASSERT_EQ(sentCount(), 5u);
    // Request 4 is the first one after the button. A refused connection at this point would have
    // been repeated, but a timeout ends at once with the same message.
    timeOut(4);
    EXPECT_EQ(sentCount(), 5u) << "a timeout is not tried again here";
    EXPECT_EQ(statusText(), "Connection error");
}

} // namespace
} // namespace zq::test
