// The console and the readme boards: what a fight row shows and offers from its record, which list and badge the
// console shows, revenge through a shield, and the owner's and the attacker's view of a board.
#include <fmt/format.h>

#include "AdministrationFixture.h"
#include "administration/Ngui_Admin_Console_ListItems.h"
#include "administration/Ngui_Administration_ConsoleWindow.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq::test {
namespace {

using Tab = Ngui_Administration_ConsoleWindow::ConsoleTab;
// Request addresses below spell this id out as 42 (shield_remove&id_player=42,
// player_set_readme&id=42), so changing it here means changing those literals too.
constexpr int kMe = 42; // the player of the fixture's load

// Puts the label on a new child of the parent and hands back a pointer, because the rows and
// windows hold their parts as raw pointers that the scene would normally wire. buttonOn does the
// same for buttons.
Label* labelOn(SceneObject& parent, const std::string& name) {
    return &Engine::createObject(name, &parent).addComponent<Label>();
}
Ngui_Universal_DelegateButton* buttonOn(SceneObject& parent, const std::string& name) {
    return &Engine::createObject(name, &parent).addComponent<Ngui_Universal_DelegateButton>();
}

// A fight record with the fields that matter to a case; the rest are those of a plain live hack.
struct Fight {
    // The cases set fields with designated initializers, which C++ accepts only in declaration
    // order, so moving a member here can stop them compiling. Members that a case leaves out keep
    // these defaults.
    int id = 7;
    std::string date = "2026-03-01 10:00:00";
    // With these defaults the player is the one attacked, so a plain Fight suits a defence row.
    // Cases for the hacks list swap the roles with attacker = kMe and another target.
    int attacker = 99, target = kMe, gold = 120, bitcoins = 5, mask = 1;
    std::string programs = "3:2";
    std::string hasReplay = "1", attackerAlias = "Eve", targetAlias = "Tester";
    int reputation = 12;
    // Three parts joined by U+0001: a leading number, then the node table 17 and the program table
    // 9 that SetUp archives. The literal is cut after each \x01 because a hex escape takes in
    // every hex digit that follows, and "\x0117" would be read as one escape.
    std::string version = "1204\x01"
                          "17\x01"
                          "9";
    int revenge = 1;
    std::string test = "0";
    // Gives the record's 19 comma-separated fields in the order the rows read them. The fixed
    // values are 64 and 250 for the countries, and 8 and 5, which appear in brackets before the
    // attacker's and the target's name. A comma inside a value would shift the later fields, so
    // aliases carry U+0001 in its place.
    std::string text() const {
        return fmt::format("{},{},{},{},{},{},{},{},{},{},{},64,250,{},{},{},8,5,{}", id, date, attacker, target, gold,
                           bitcoins, mask, programs, hasReplay, attackerAlias, targetAlias, reputation, version,
                           revenge, test);
    }
    std::vector<std::string> fields() const { return Delimited::split(text(), ','); }
};

// The fixture logs player 42 in through a load, then builds rows and windows by hand in place of
// the scene's prefabs. Row tests go through defence() or hack(), which fill one row from a Fight.
// Window tests call console(), feed it a log with AdministrationLoaded, and read the result back
// with shownRows().
class ConsoleTest : public AdministrationFixture {
protected:
    void SetUp() override {
        AdministrationFixture::SetUp();
        // The replay cases depend on these two numbers: a record naming tables 17 and 9 can be
        // replayed, and one naming program table 8 cannot.
        Persistence::ArchiveNodeTypesInfo(17, "n");
        Persistence::ArchiveProgramTypesInfo(9, "p");
        // Two news items with the higher id last in the text, so that showing "New" before "Old"
        // proves the list is turned round. The \x01 stands for a comma inside the second item's
        // content.
        Persistence::SaveNews(1, "1,2026-01-01,Old,first;2,2026-02-01,New,second\x01 part;");
        for (const char* term : {"country_64", "country_250"})
            if (!ML::HasLocalizedTerm(term)) {
                // The term serves as its own translation, so the country codes 64 and 250 have a
                // text even when the loaded localisation lacks them.
                LocalisationStore::addTerm(term);
                LocalisationStore::setTranslation(term, 0, term);
            }
        load();
    }

    // What both fight rows hold, made as the scene's templates make them.
    template <class Row> static Row& fightRow(SceneObject& o) {
        // Wires only what the two row types share. The caller adds its own button, revenge or
        // readme access, and must do so before SetDetails, which decides whether that button is
        // shown.
        auto& row = o.addComponent<Row>();
        row.hackerName = labelOn(o, "Name");
        row.hackerCountry = labelOn(o, "Country");
        row.dateAndTime = labelOn(o, "Date");
        row.outcomeLabel = labelOn(o, "Outcome");
        row.reputationLabel = labelOn(o, "Reputation");
        row.goldLoot = labelOn(o, "Gold");
        row.bitcoinsLoot = labelOn(o, "BCoins");
        row.triangle1 = &Engine::createObject("T1", &o).addComponent<Sprite>();
        row.triangle2 = &Engine::createObject("T2", &o).addComponent<Sprite>();
        row.triangle3 = &Engine::createObject("T3", &o).addComponent<Sprite>();
        row.replayButton = buttonOn(o, "Replay");
        row.shareReplayButton = buttonOn(o, "Share");
        row.testHackIndicator = &Engine::createObject("Test", &o);
        row.programsScrollView = &Engine::createObject("Programs", &o);
        // Stands in for a prefab: each call makes one program icon under the given parent, with
        // the count label that icons() reads back later.
        row.usedProgramsItemTemplate = [](SceneObject* parent) -> SceneObject& {
            SceneObject& icon = Engine::createObject("Program", parent);
            auto& item = icon.addComponent<Ngui_Admin_ConsoleLogs_UsedProgramsItem>();
            item.iconSprite = &icon.addComponent<Sprite>();
            item.count = labelOn(icon, "Count");
            return icon;
        };
        return row;
    }
    // Builds a complete row outside any list and fills it from the record, so a case can check
    // labels and buttons without opening the console.
    static Ngui_Admin_Console_SecurityLogListItem& defence(const Fight& f) {
        SceneObject& o = Engine::createObject("Defence");
        auto& row = fightRow<Ngui_Admin_Console_SecurityLogListItem>(o);
        row.revengeButton = buttonOn(o, "Revenge");
        row.SetDetails(f.fields());
        return row;
    }
    static Ngui_Admin_Console_HacksListItem& hack(const Fight& f) {
        SceneObject& o = Engine::createObject("Hack");
        auto& row = fightRow<Ngui_Admin_Console_HacksListItem>(o);
        row.readmeAccessButton = buttonOn(o, "Readme");
        row.SetDetails(f.fields());
        return row;
    }
    // Returns the count texts in child order, such as {"x1", "x2"}. An entry that the row leaves
    // out simply has no child here, so the size of the result matters as much as its texts.
    static std::vector<std::string> icons(const Ngui_Admin_Console_FightListItem& row) {
        std::vector<std::string> out;
        for (SceneObject* icon : row.programsScrollView->children())
            out.push_back(icon->getComponent<Ngui_Admin_ConsoleLogs_UsedProgramsItem>()->count->text());
        return out;
    }

    // The scene's console with rows of both kinds, news rows and empty-list notes.
    Ngui_Administration_ConsoleWindow& console() {
        SceneObject& o = Engine::createObject("Console");
        // The object is inactive before the component is added and stays so while its fields are
        // filled, so the window is fully wired before ShowWindow brings it up.
        o.setActive(false);
        auto& w = o.addComponent<Ngui_Administration_ConsoleWindow>();
        w.scrollView = &Engine::createObject("List", &o).addComponent<ScrollView>();
        w.consoleNewsIndicator = &Engine::createObject("Badge", &o);
        // Walks over the addresses of the four button members so that one loop can fill them all.
        // Each tab object gets a Sprite before its button.
        for (auto* b : {&w.securityLogTabButton, &w.hacksTabButton, &w.newsTabButton, &w.friendsTabButton}) {
            SceneObject& tab = Engine::createObject("Tab", &o);
            tab.addComponent<Sprite>();
            *b = &tab.addComponent<Ngui_Universal_DelegateButton>();
        }
        w.securityLogItemTemplate = [](SceneObject* p) -> SceneObject& {
            SceneObject& r = Engine::createObject("Defence", p);
            fightRow<Ngui_Admin_Console_SecurityLogListItem>(r).revengeButton = buttonOn(r, "Revenge");
            return r;
        };
        w.hacksItemTemplate = [](SceneObject* p) -> SceneObject& {
            SceneObject& r = Engine::createObject("Hack", p);
            fightRow<Ngui_Admin_Console_HacksListItem>(r).readmeAccessButton = buttonOn(r, "Readme");
            return r;
        };
        w.securityLogEmptyListTemplate = [](SceneObject* p) -> SceneObject& {
            return Engine::createObject("NoDefence", p);
        };
        w.hacksEmptyListTemplate = [](SceneObject* p) -> SceneObject& { return Engine::createObject("NoHack", p); };
        w.newsItemTemplate = [](SceneObject* p) -> SceneObject& {
            SceneObject& r = Engine::createObject("News", p);
            auto& item = r.addComponent<Ngui_Admin_Console_NewsListItem>();
            item.newsTitle = labelOn(r, "Title");
            item.newsContent = labelOn(r, "Content");
            return r;
        };
        // Init runs once the list, badge, tabs and templates are in place, and before the
        // controller gets the window. The load in SetUp has been answered by then, so a test that
        // wants fights in the list passes them to AdministrationLoaded itself.
        w.Init();
        controls->consoleWindow_inspector = &w;
        return w;
    }
    // Names each row by what identifies it: a news row by its title, a fight by its object name
    // and id, as in "Defence 9", and an empty-list note by its name alone. Rows already marked for
    // destruction are skipped, as they can still be children just after a tab change.
    static std::vector<std::string> shownRows(const Ngui_Administration_ConsoleWindow& w) {
        std::vector<std::string> out;
        for (SceneObject* row : w.scrollView->object().children())
            if (!row->destroyPending()) {
                if (auto* news = row->getComponent<Ngui_Admin_Console_NewsListItem>())
                    out.push_back(news->newsTitle->text());
                else if (auto* f = row->getComponent<Ngui_Admin_Console_FightListItem>())
                    out.push_back(row->name() + " " + std::to_string(f->attackId));
                else
                    out.push_back(row->name());
            }
        return out;
    }
    // The pump after showing lets the frame's pending work finish before the rows are read.
    // close() pumps for the same reason.
    void open() {
        NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
        pump();
    }
    void close() {
        NguiWindowManager::HideWindow();
        pump();
    }
};

TEST_F(ConsoleTest, AFightRowShowsItsRecordFromThePlayersSide) {
    Fight f;
    f.mask = 1 | 8; // the Core downloaded, unseen to the end of Stealth
    // Inside an alias U+0001 stands for a comma, U+0002 for a semicolon and U+0003 for an at sign,
    // because the plain characters separate fields and records. This one must therefore read
    // "A@b;c,d".
    f.attackerAlias = "A\x03"
                      "b\x02"
                      "c\x01"
                      "d";
    // Ids and counts alternate: 3 used twice, 5 used zero times, then an empty tail. Only the
    // first pair leaves an icon, "x2".
    f.programs = "3:2:5:0:";
    auto& row = defence(f);
    EXPECT_EQ(row.hackerName->text(), "[8] A@b;c,d");
    // Bit 1 of the mask fills the first triangle. Bit 8 is also set here, yet the second triangle
    // must stay empty.
    EXPECT_EQ(row.triangle1->spriteName(), row.triangleFull);
    EXPECT_EQ(row.triangle2->spriteName(), row.triangleEmpty);
    EXPECT_EQ(row.outcomeLabel->text(), ML::Text("hack_defense_hacked") + ":");
    EXPECT_EQ(row.goldLoot->text(), "{$} -120") << "the player's loss";
    EXPECT_EQ(row.reputationLabel->text(), "-12");
    EXPECT_FALSE(row.revengeButton->object().activeSelf()) << "a hack unseen in Stealth gives no revenge";
    EXPECT_EQ(icons(row), std::vector<std::string>{"x2"}) << "a count of 0 and the empty tail show nothing";

    // Seen from the attacker's side, the row names the target with its own bracketed number 5, a
    // mask of 0 reads as a failed attack, and the same 120 gold is shown without a minus.
    auto& own = hack(Fight{.attacker = kMe, .target = 99, .mask = 0});
    EXPECT_EQ(own.hackerName->text(), "[5] Tester");
    EXPECT_EQ(own.outcomeLabel->text(), ML::Text("hack_attack_fail") + ":");
    EXPECT_EQ(own.goldLoot->text(), "{$} 120");
}

TEST_F(ConsoleTest, UsedProgramsShowOnlyTypesThatExist) {
    struct Case {
        std::string programs;
        std::vector<std::string> icons;
    };
    // The first list reads as the pairs 3:1, 999:4 and 5:2. Dropping 999 must take its count
    // along, or the 4 would be read as an id and the last icon would come out wrong.
    const Case cases[] = {
        {"3:1:999:4:5:2", {"x1", "x2"}}, // an id no program has is left out, not shown as another
        {"3", {}},                       // an id without its count
        {"3:1\x01", {}},                 // a list that was never split
    };
    for (const Case& c : cases)
        EXPECT_EQ(icons(defence(Fight{.programs = c.programs})), c.icons) << c.programs;
}

TEST_F(ConsoleTest, AReplayIsOfferedOnlyWithItsTablesAtHand) {
    struct Case {
        std::string version, hasReplay;
        bool offered;
    };
    // A replay needs all of this at once: a fitting leading number, both tables archived, and the
    // replay flag at "1". Each later case breaks one of these; 1199 fails although its tables are
    // at hand.
    const Case cases[] = {
        {"1204\x01"
         "17\x01"
         "9",
         "1", true},
        {"1204\x01"
         "17\x01"
         "8",
         "1", false}, // the program table 8 is not archived here
        {"1204", "1", false},
        {"1199\x01"
         "17\x01"
         "9",
         "1", false},
        {"1204\x01"
         "17\x01"
         "9",
         "0", false}, // an abandoned fight
    };
    for (const Case& c : cases) {
        auto& row = defence(Fight{.hasReplay = c.hasReplay, .version = c.version});
        EXPECT_EQ(row.replayOffered, c.offered) << c.version;
        // The button gets a click handler only when the replay is offered, so pressing it in the
        // other cases has nothing to start.
        EXPECT_EQ(static_cast<bool>(row.replayButton->clickDelegate), c.offered);
    }
    auto& row = hack(Fight{.id = 31, .attacker = kMe, .target = 99});
    // Pressing replay fills the shared AttackInfo with the fight's id and the program table from
    // the third part of its version. It also notes the hacks list as the place to reopen on
    // return.
    row.replayButton->OnClick();
    EXPECT_EQ(NetAdministrationControls::reopenAfterReturning, NetAdministrationControls::ReopenAfterReturning::Hacks);
    EXPECT_TRUE(AttackInfo::isReplay);
    EXPECT_EQ(AttackInfo::replayAttackId, 31);
    EXPECT_EQ(AttackInfo::replayVersion_Programs, 9);
}

TEST_F(ConsoleTest, TestHacksAndReadmeAccessFollowTheRecord) {
    struct Case {
        std::string test;
        int mask, attacker;
        bool testHack, readme;
    };
    // Mask 17 is 16 + 1, and mask 1 lacks the 16 that readme access needs. In the test field both
    // "0" and "0x" mean an ordinary fight, while an empty text and "1" mean a test hack, which
    // gives no readme access even with mask 17.
    const Case cases[] = {
        {"0", 17, kMe, false, true}, {"0", 1, kMe, false, false}, {"0x", 17, 7, false, false},
        {"", 17, kMe, true, false},  {"1", 17, kMe, true, false},
    };
    for (const Case& c : cases) {
        auto& row = hack(Fight{.attacker = c.attacker, .mask = c.mask, .test = c.test});
        EXPECT_EQ(row.isTestHack, c.testHack) << c.test << " " << c.mask;
        EXPECT_EQ(row.testHackIndicator->activeSelf(), c.testHack);
        EXPECT_EQ(row.readmeAccessButton->object().activeSelf(), c.readme) << c.test << " " << c.mask;
    }
}

TEST_F(ConsoleTest, DatesTakeTheServerToLocalOffsetAcrossAMonth) {
    // The offset is static and outlives the test, so it is set back to zero at the end. Two hours
    // added to 23:30 on 31 January must carry into the day and the month, while a text that is no
    // date comes back unchanged.
    ML::serverToLocalDiffTime = std::chrono::hours(2);
    EXPECT_EQ(ConsoleFightRecord::LocalDate("2026-01-31 23:30:00"), "2026-02-01 01:30:00");
    EXPECT_EQ(ConsoleFightRecord::LocalDate("soon"), "soon");
    ML::serverToLocalDiffTime = {};
}

TEST_F(ConsoleTest, NewsComeFirstAndTheBadgeStaysUntilTheSecurityLogIsSeen) {
    auto& w = console();
    // The player is both attacker and target here, so this one record has to appear in the
    // security log and in the hacks list.
    const std::string both = Fight{.id = 5, .attacker = kMe, .target = kMe}.text();
    // The log holds fights 9, 5 and 3 with the scraps "x" and an empty piece between them. Fight 9
    // was made against the player and fight 3 by the player, which leaves 9 and 5 for the security
    // log and 5 and 3 for the hacks.
    w.AdministrationLoaded(Fight{.id = 9}.text() + ";x;;" + both + ";" +
                               Fight{.id = 3, .attacker = kMe, .target = 99}.text() + ";",
                           "2027-01-01 00:00:00");
    ASSERT_TRUE(w.somethingNewInNews && w.somethingNewInSecurityLog);
    EXPECT_TRUE(w.consoleNewsIndicator->activeSelf());

    open();
    EXPECT_EQ(w.activeTab, Tab::NewsTab);
    EXPECT_EQ(shownRows(w), (std::vector<std::string>{"New", "Old"})) << "newest first";
    EXPECT_EQ(Persistence::GetLastShownNewsId(), 2);
    EXPECT_TRUE(w.consoleNewsIndicator->activeSelf()) << "the security log is still new";
    close();
    EXPECT_EQ(w.activeTab, Tab::None);

    // The first opening marked the news as seen, so this one goes straight to the security log.
    // Showing that log stores fight 9 as the last one seen and puts out the badge.
    open();
    EXPECT_EQ(w.activeTab, Tab::SecurityLogTab);
    EXPECT_EQ(shownRows(w), (std::vector<std::string>{"Defence 9", "Defence 5"})) << "short pieces make no rows";
    EXPECT_EQ(Persistence::GetLastShownDefenseLogId(), 9);
    EXPECT_FALSE(w.consoleNewsIndicator->activeSelf());
    // The row's address is kept because a rebuilt list could show the same texts. Only the same
    // object proves that the tab was left alone.
    SceneObject* first = w.scrollView->object().children().front();
    w.SetCurrentTab(Tab::SecurityLogTab);
    EXPECT_EQ(w.scrollView->object().children().front(), first) << "the tab already shown is not rebuilt";

    w.SetCurrentTab(Tab::HacksTab);
    pump();
    EXPECT_EQ(shownRows(w), (std::vector<std::string>{"Hack 5", "Hack 3"})) << "a fight on oneself is in both";
}

TEST_F(ConsoleTest, APlayerNeverAttackedSeesTheEmptyLog) {
    // Id 2 is the newest item that SetUp stores, so no news is unseen and the console opens on the
    // security log. The stored log id 4 must then fall to -1, since an empty log has no last
    // fight.
    Persistence::SetLastShownNewsId(2);
    Persistence::SetLastShownDefenseLogId(4);
    auto& w = console();
    w.AdministrationLoaded("", "2027-01-01 00:00:00");
    open();
    EXPECT_EQ(shownRows(w), std::vector<std::string>{"NoDefence"});
    EXPECT_EQ(Persistence::GetLastShownDefenseLogId(), -1);
}

// With a shield up, revenge takes three steps: the click asks a question, yes sends the shield
// removal, and only the server's "ok" starts the fight. AttackInfo is checked on both sides of
// this chain.
TEST_F(ConsoleTest, RevengeDropsTheShieldFirst) {
    PlayerInfo::setRemainingShieldTime(3600);
    auto& shielded = defence(Fight{.attacker = 78});
    ASSERT_TRUE(shielded.revengeAvailable);
    shielded.revengeButton->OnClick();
    EXPECT_FALSE(AttackInfo::isRevenge) << "not before the player agrees";
    // answerYes() can fail fatally, but a fatal failure in a helper only leaves the helper. This
    // wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(answerYes());
    const int at = lastRequest("shield_remove&id_player=42");
    // lastRequest gives -1 when nothing matched, and cast to size_t that would become a huge
    // index, so the check has to come before the reply.
    ASSERT_GE(at, 0);
    reply(static_cast<size_t>(at), 200, "ok");
    EXPECT_TRUE(AttackInfo::isRevenge);
    EXPECT_EQ(AttackInfo::targetPlayerId, 78);
}

TEST_F(ConsoleTest, RevengeWithoutAShieldStartsAtOnce) {
    auto& row = defence(Fight{.attacker = 77});
    row.revengeButton->OnClick();
    EXPECT_TRUE(AttackInfo::isRevenge);
    EXPECT_EQ(AttackInfo::targetPlayerId, 77);
    EXPECT_EQ(lastRequest("shield_remove"), -1);
}

// Builds on ConsoleTest for its rows, its console and its load as player 42. The owner's tests
// feed boards straight into the readme window, while the attacker's test reaches the access window
// through a hack row's button.
class ReadmeTest : public ConsoleTest {
protected:
    Ngui_Administration_ReadmeWindow& readme() {
        SceneObject& o = Engine::createObject("Readme");
        o.setActive(false);
        auto& w = o.addComponent<Ngui_Administration_ReadmeWindow>();
        w.titleAdmin = &Engine::createObject("TitleAdmin", &o);
        w.titleIntruder = &Engine::createObject("TitleIntruder", &o);
        // The window starts under the owner's title. The intruder title appears only with an
        // alert, and the alert test checks that the two change places again on closing.
        w.titleIntruder->setActive(false);
        w.readmeInput = &Engine::createObject("Input", &o).addComponent<TextInput>();
        w.scrollView = &Engine::createObject("Posts", &o).addComponent<ScrollView>();
        w.itemsParent = &Engine::createObject("Items", &w.scrollView->object());
        w.itemTemplate = [](SceneObject* p) -> SceneObject& {
            SceneObject& item = Engine::createObject("Post", p);
            item.addComponent<Ngui_Admin_ReadmeItem>().postContentLabel = labelOn(item, "Text");
            return item;
        };
        controls->readmeWindow_inspector = &w;
        return w;
    }
    // Puts each post's id before its text, which shows that the ids are renumbered from 0 after a
    // removal and still match the positions RemovePost takes.
    static std::vector<std::string> posts(const Ngui_Administration_ReadmeWindow& w) {
        std::vector<std::string> out;
        for (const auto& p : w.posts)
            out.push_back(std::to_string(p->postId) + " " + p->postContentLabel->text());
        return out;
    }
    // Returns what follows "&text=", six characters long, in the newest address that sent the
    // board, still percent-encoded. "none" means that no board was sent.
    std::string sentBoard() {
        const int at = lastRequest("player_set_readme&id=42&text=");
        return at < 0 ? "none"
                      : request(static_cast<size_t>(at))
                            .url.substr(request(static_cast<size_t>(at)).url.find("&text=") + 6);
    }
};

TEST_F(ReadmeTest, TheOwnerPostsAndTheOldestBeyondTwentyDrops) {
    auto& w = readme();
    // Twenty posts, p0 to p19, joined by U+0004 with the newest first. One more goes in front and
    // pushes out p19, which leaves p18 at the end.
    std::string board = "p0";
    for (int i = 1; i < 20; ++i)
        board += "\x04p" + std::to_string(i);
    w.AdministrationLoaded(board + ";");
    EXPECT_EQ(w.posts.size(), 20u) << "the final \";\" is dropped";
    // U+0004 separates posts, so leaving it in the input would split this post in two. The four
    // bytes after "b " are one emoji in UTF-8; with the separator turned into a space and the
    // emoji removed, "a b !" remains.
    w.readmeInput->setValue("a\x04"
                            "b \xF0\x9F\x98\x80!");
    w.Submit();
    const auto parts = Ngui_Administration_ReadmeWindow::MySplit(w.readmeContent, '\x04');
    ASSERT_EQ(parts.size(), 20u);
    EXPECT_EQ(parts.front(), ML::Text("readmePostAuthor_admin") + " a b !") << "U+0004 a space, the emoji gone";
    EXPECT_EQ(parts.back(), "p18");
    EXPECT_EQ(Persistence::GetLastReadmeContent(), w.readmeContent);
    EXPECT_EQ(sentBoard().substr(0, 3), "%5B") << "sent percent-encoded";
    EXPECT_TRUE(w.readmeInput->value().empty());

    w.AdministrationLoaded("x\x04y\x04z");
    w.RemovePost(0);
    pump();
    EXPECT_EQ(posts(w), (std::vector<std::string>{"0 y", "1 z"}));
    // Only ids 0 and 1 exist after the first removal, so 5 lies outside the board.
    w.RemovePost(5);
    EXPECT_EQ(w.readmeContent, "y\x04z") << "a post outside the board changes nothing";
    // A bare "ok" is read as an empty board, not as one post with that text.
    w.AdministrationLoaded("ok");
    EXPECT_TRUE(w.posts.empty());
}

TEST_F(ReadmeTest, TheIntruderAlertRisesForANewPostOfSomeoneElse) {
    struct Case {
        // Without a value nothing is written to storage before the load. That works only for the
        // first case, because each load stores its board and later cases would find the one
        // before.
        std::optional<std::string> lastSeen;
        std::string board;
        bool windowOpen, alert;
    };
    const std::string admin = ML::Text("readmePostAuthor_admin");
    // The alert needs a stored board, a changed one whose newest post is not the owner's, and no
    // window open. The third case alone meets all of this; the others each miss one condition.
    const Case cases[] = {
        {std::nullopt, "Eve: hi\x04Mallory: yo", false, false}, // the first visit on this device
        {"Eve: hi", "Eve: hi", false, false},                   // unchanged
        {"Eve: hi",
         "Mallory: yo\x04"
         "Eve: hi",
         false, true},
        {"Eve: hi", "Mallory: yo", true, false}, // a window is open
        {"Eve: hi",
         admin + " mine\x04"
                 "Eve: hi",
         false, false}, // the owner's own post is newest
    };
    // One case opens the console before the board arrives, so that window has to exist on the
    // controller.
    console();
    // The first case is the first visit: nothing is stored yet.
    for (const Case& c : cases) {
        // Closes what the case before left open. Otherwise the console opened in the fourth case
        // would hold back the alert in the fifth, which would then pass for the wrong reason.
        NguiWindowManager::HideWindow();
        auto& w = readme();
        if (c.lastSeen) Persistence::SetLastReadmeContent(*c.lastSeen);
        if (c.windowOpen) NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
        w.AdministrationLoaded(c.board);
        EXPECT_EQ(w.intruderAlert, c.alert) << c.board;
        EXPECT_EQ(w.titleIntruder->activeSelf(), c.alert);
        EXPECT_EQ(Persistence::GetLastReadmeContent(), c.board);
        if (c.alert) {
            EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), NguiWindowType::Administration_Readme);
            // Closing the window ends the alert and brings back the owner's title, so a later
            // opening does not warn about the same post again.
            NguiWindowManager::HideWindow();
            EXPECT_FALSE(w.intruderAlert);
            EXPECT_TRUE(w.titleAdmin->activeSelf());
        }
    }
}

TEST_F(ReadmeTest, AnAttackerReadsTheBoardWhileAPostOfItsOwnIsOnIt) {
    SceneObject& o = Engine::createObject("Access");
    o.setActive(false);
    auto& access = o.addComponent<Ngui_Administration_ReadmeAccessWindow>();
    access.title = labelOn(o, "Title");
    access.readmeContentLabel = labelOn(o, "Board");
    controls->readmeAccessWindow_inspector = &access;
    console();
    // Follows the attacker's path: it closes any window, opens the console and presses readme
    // access on a hack of the player's own. Mask 17 holds the 16 that offers the button, and the
    // \x01 in the alias must show as a comma in the title.
    auto fromConsole = [&](int target) {
        NguiWindowManager::HideWindow();
        NguiWindowManager::ShowWindow(NguiWindowType::Administration_Console, false);
        hack(Fight{.attacker = kMe, .target = target, .mask = 17, .targetAlias = "Vic\x01tim"})
            .readmeAccessButton->OnClick();
        pump();
    };
    fromConsole(50);
    EXPECT_EQ(access.title->text(), ML::Text("readMeFile") + " - Vic,tim");
    EXPECT_EQ(access.readmeContentLabel->text(), ML::Text("readMeBackdoor_connecting"));
    const int first = lastRequest("player_get_readme&id=50");
    ASSERT_GE(first, 0);

    // The player turns to another board before the first one arrives: the late board is not shown under it.
    fromConsole(51);
    // This late board does hold a post by the player's alias and would be accepted on its content.
    // It is turned away only because the window now waits for player 51.
    reply(static_cast<size_t>(first), 200, "tester: mine");
    EXPECT_FALSE(access.readmeReady);
    const int second = lastRequest("player_get_readme&id=51");
    ASSERT_GE(second, 0);
    // The reply shows three rules together: U+0001 becomes a comma, the closing semicolon is
    // dropped, and "TESTER" counts as the player's alias Tester.
    reply(static_cast<size_t>(second), 200, "Owner\x01 keep out\x04TESTER: was here;");
    EXPECT_TRUE(access.readmeReady) << "the alias matches in any letter case";
    EXPECT_EQ(access.readmeContentLabel->text(), ReadmeBoard::DisplayForm("Owner, keep out\x04TESTER: was here"));

    // The owner has deleted the post since: access is denied and the window goes back to the console.
    access.targetPlayerInLoading = -1;
    fromConsole(51);
    // The request is looked up after the click, so the answer goes to the newest one for player
    // 51. The board has no post by the player, so its text must stay hidden.
    reply(static_cast<size_t>(lastRequest("player_get_readme&id=51")), 200, "Owner: gone");
    EXPECT_EQ(access.readmeContentLabel->text(), "");
    auto* denied = dynamic_cast<Ngui_GenericOKDialog*>(NguiWindowManager::activeDialog());
    ASSERT_NE(denied, nullptr);
    // The return to the console hangs on this press: the denial dialog is closed first, and then
    // the active window is checked.
    denied->OKButtonPressed();
    EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), NguiWindowType::Administration_Console);
}

} // namespace
} // namespace zq::test
