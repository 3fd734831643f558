// The world by taps alone: from the network out to the globe, turning and zooming it, reading a target, hacking
// it and coming back with its loot to spend on the network; buying new targets, collecting bonuses and moving the
// headquarters.
#include <SQLiteCpp/Statement.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

#include "FightJourney.h"
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/MyMath.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeFightController.h"
#include "platform/audio/Audio.h"
#include "platform/device/Display.h"
#include "platform/device/IncomingLinks.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "play/AdministrationJourney.h"
#include "server/Server.h"
#include "server/Store.h"
#include "services/IngamePromosManager.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/CountrySelectControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_CreditsBonus.h"
#include "world/Ngui_World_FullNetInfo.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

using W = NetWorldControls;

class WorldJourneyTest : public AdministrationJourneyTest {
protected:
    void enterWorld(GameOptions options = {}) {
        ASSERT_NO_FATAL_FAILURE(enterAsSample(options));
        tap("WorldArea/World");
        ASSERT_NO_FATAL_FAILURE(worldBuilt());
    }
    void worldBuilt() {
        ASSERT_TRUE(waitForScene("WORLD", 60));
        ASSERT_TRUE(waitUntil([] { return W::instance() && W::instance()->sceneReady; }, "the world reply", 60));
        wait(3); // the cover opens and the camera settles
    }
    // Turns the globe until the bonus faces the camera.
    void turnTo(const Ngui_World_CreditsBonus& bonus) {
        const glm::vec3 p = bonus.object().position();
        W::CenterTo({glm::degrees(std::atan2(p.z, p.x)), glm::degrees(std::asin(p.y / glm::length(p)))});
        wait(3);
    }
    static Ngui_World_CreditsBonus* bonusOf(int category) {
        for (auto* b : Engine::findObjectsOfType<Ngui_World_CreditsBonus>())
            if (b->bonusServerCategoryId == category) return b;
        return nullptr;
    }
    void tapBonus(const Ngui_World_CreditsBonus& bonus) {
        ASSERT_NO_FATAL_FAILURE(turnTo(bonus));
        ASSERT_TRUE(bonus.tapTarget);
        tapAt(bonus.tapTarget->getComponent<Widget>()->screenRect().center());
    }
    // The confirmation link of the last mail the server sent.
    std::string verificationLink() const {
        std::string mail;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir))
            if (e.path().extension() == ".eml") {
                std::ifstream in(e.path());
                mail.assign(std::istreambuf_iterator<char>(in), {});
            }
        std::smatch link;
        EXPECT_TRUE(std::regex_search(mail, link, std::regex("zerlinq://verify\\?[^\\r\\n]+"))) << mail;
        return link.str();
    }
    // The player's purse as the server keeps it.
    std::pair<int64_t, int64_t> serverPurse() {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "SELECT gold, bitcoins FROM players WHERE id = ?");
        q.bind(1, static_cast<int64_t>(PlayerInfo::playerId()));
        if (!q.executeStep()) return {-1, -1};
        return {q.getColumn(0).getInt64(), q.getColumn(1).getInt64()};
    }
    void emptyPurse(int64_t player) {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "UPDATE players SET gold = 0, bitcoins = 0 WHERE id = ?");
        q.bind(1, player);
        q.exec();
    }
    // The figure of a shown amount ("{$} 1 350"), whatever separates its thousands.
    static int64_t figureOf(const std::string& shown) {
        int64_t n = 0;
        for (char c : shown.substr(shown.find('}') + 1))
            if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
        return n;
    }
    // From the globe, hacks the first target without a shield from its Connection for a minute, then disconnects
    // and waits for the outcome, which the server has confirmed.
    void hackTheFirstTarget() {
        Ngui_World_AnotherUsersNetIcon* target = nullptr;
        for (auto& i : W::instance()->usersNets)
            if (i && i->remainingShieldTime() <= 0 && !target) target = i.get();
        ASSERT_TRUE(target);
        tapAt(labelRect(*target).center());
        ASSERT_TRUE(waitUntil([this] { return isShown("TargetPanelArea/TargetPanel/Connect"); }, "the target panel"));
        tap("TargetPanelArea/TargetPanel/Connect");
        ASSERT_TRUE(waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                              "the target's network", 60));
        wait(2);
        ASSERT_NO_FATAL_FAILURE(fight.pushFromTheFront(60));
        if (NetFightControls::fightPhase() != NetFightPhase::Ended) {
            tap("Leave/Disconnect");
            ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
            tap("YesNoDialog/OK");
        }
        ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Fight_Outcome; },
                              "the outcome window"));
        ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    }
    // From the outcome of a hack back to the network, loaded.
    void comeHome() {
        tap("FightOutcome/OK");
        // A daily goal the hack finished holds the way back until it is confirmed.
        ASSERT_TRUE(waitUntil(
            [this] {
                if (isShown("FinishedGoals/Window/Content/Confirm")) tap("FinishedGoals/Window/Content/Confirm");
                return Engine::currentSceneName() == "MAIN_SCENE_administration";
            },
            "the network", 60));
        ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the network"));
    }
    FightJourney fight{*this};
    static Rect labelRect(Ngui_World_AnotherUsersNetIcon& icon) {
        return icon.usersDetails->object().getComponent<Widget>()->screenRect();
    }
    static bool shownPin(const SceneObject& pin) {
        const auto* plate = pin.getComponent<Widget>();
        return plate && pin.activeInHierarchy() && Ui::isVisible(*plate);
    }
    // A pin's screen rectangle with all it shows (a target's stalk and foot, a diamond's glyph).
    static Rect wholePin(const SceneObject& pin) {
        Rect whole = pin.getComponent<Widget>()->screenRect();
        for (const SceneObject* part : pin.children())
            if (const auto* w = part->getComponent<Widget>(); w && part->activeInHierarchy() && Ui::isVisible(*w))
                whole = Rect::fromMinMax(glm::min(whole.min(), w->screenRect().min()),
                                         glm::max(whole.max(), w->screenRect().max()));
        return whole;
    }
    std::vector<Ngui_World_AnotherUsersNetIcon*> icons() {
        std::vector<Ngui_World_AnotherUsersNetIcon*> all;
        for (auto& i : W::instance()->usersNets)
            if (i) all.push_back(i.get());
        for (auto& i : W::instance()->missionNets)
            if (i) all.push_back(i.get());
        return all;
    }
};

TEST_F(WorldJourneyTest, ATargetIsReadHackedAndLeftAndTheWorldComesBack) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    ASSERT_GE(W::instance()->usersNets.size(), 4u) << "targets near the player's level";
    EXPECT_FALSE(W::instance()->missionNets.empty()) << "the training mission";

    // The labels of each column never overlap.
    auto all = icons();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Rect a = labelRect(*all[i]), b = labelRect(*all[j]);
            EXPECT_TRUE(a.intersect(b).empty()) << all[i]->nick() << " and " << all[j]->nick();
        }

    // Turning and zooming the globe.
    auto* camera = W::instance()->mainCameraObject.get();
    const float yaw = camera->targetRotY, zoom = camera->targetZoom;
    dragAt({640, 400}, {400, 400}, 0.5);
    wait(1);
    EXPECT_NE(camera->targetRotY, yaw);
    wheelAt({640, 360}, 3);
    wait(1);
    EXPECT_NE(camera->targetZoom, zoom);

    // A target's label opens the panel with its loot and the reputation at stake.
    Ngui_World_AnotherUsersNetIcon* target = nullptr;
    for (auto& i : W::instance()->usersNets)
        if (i && i->remainingShieldTime() <= 0 && !target) target = i.get();
    ASSERT_TRUE(target);
    const int targetId = target->playerId;
    wait(2); // the labels glide to their new places
    tapAt(labelRect(*target).center());
    ASSERT_TRUE(waitUntil([this] { return isShown("TargetPanelArea/TargetPanel"); }, "the target panel"));
    ASSERT_TRUE(
        waitUntil([this] { return visibleText("TargetPanelArea/TargetPanel").find("---") == std::string::npos; },
                  "the target's details"));
    const std::string panel = visibleText("TargetPanelArea/TargetPanel");
    EXPECT_NE(panel.find(target->nick()), std::string::npos) << panel;
    EXPECT_NE(panel.find("Win: +"), std::string::npos) << panel;

    tap("TargetPanelArea/TargetPanel/Connect");
    ASSERT_TRUE(waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                          "the target's network", 60));
    EXPECT_EQ(AttackInfo::targetPlayerId, targetId);
    wait(2);
    // Leaving while only viewing ends the fight at once.
    tap("Leave/Disconnect");
    ASSERT_NO_FATAL_FAILURE(worldBuilt());

    // The rankings come with the world reply: the window shows them without asking again.
    tap("Menu/Rankings");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::World_Console; },
                          "the rankings"));
    EXPECT_EQ(server().commandCounts()["ranking_get_all"], 0);
}

// The special offer waits for a visit to the network that does not come back from a hack, where the network shows
// what the hack brought. The sample player's first visit showed its rank change first, so the offer still waits.
TEST_F(WorldJourneyTest, TheSpecialOfferWaitsForAVisitThatDoesNotComeBackFromAHack) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    ASSERT_NO_FATAL_FAILURE(hackTheFirstTarget());
    ASSERT_NO_FATAL_FAILURE(comeHome());
    const auto offered = [] {
        return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_SpecialOffer01;
    };
    bool offeredOnReturn = false;
    for (int look = 0; look < 50; ++look) {
        offeredOnReturn |= offered();
        wait(0.1);
    }
    EXPECT_FALSE(offeredOnReturn) << "the offer over the return from a hack";
    EXPECT_GT(Ngui_Administration_SpecialOffer01Window::remainingSecs(), 0) << "the offer runs";
    NguiWindowManager::HideWindow();
    tap("WorldArea/World");
    ASSERT_NO_FATAL_FAILURE(worldBuilt());
    tap("Menu/Network");
    EXPECT_TRUE(waitUntil(offered, "the offer on the next visit", 60));
}

// While the globe loads (its cover opening, the globe turning to the headquarters) and while it turns far round
// afterwards, on a wide screen and on a 4:3 one, no two labels that the player sees lie on each other in any frame.
TEST_F(WorldJourneyTest, NoTwoLabelsLieOnEachOtherWhileTheGlobeLoadsOrTurns) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample());
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        Display::setScreen(size, 96);
        wait(1);
        tap("WorldArea/World");
        ASSERT_TRUE(waitForScene("WORLD", 60));
        ASSERT_TRUE(waitUntil([] { return W::instance() && W::instance()->sceneReady; }, "the world reply", 60));
        int seen = 0, overlapping = 0;
        std::string first;
        auto look = [&] {
            const auto* cover = Engine::findObjectOfType<SceneTransitionEffect>();
            if (cover && cover->shown() && cover->coverOpacity() >= 1) return;
            std::vector<std::pair<std::string, Rect>> shown;
            for (auto* icon : icons())
                if (const auto* w = icon->usersDetails->object().getComponent<Widget>();
                    w && icon->usersDetails->object().activeInHierarchy() && Ui::isVisible(*w) && w->finalAlpha() > 0)
                    shown.emplace_back(icon->nick(), w->screenRect());
            ++seen;
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    if (!shown[i].second.intersect(shown[j].second).empty() && overlapping++ == 0)
                        first = shown[i].first + " and " + shown[j].first + " in frame " + std::to_string(seen);
        };
        look();
        for (int f = 0; f < 150; ++f) {
            frame();
            look();
        }
        for (const float lon : {120.f, -60.f}) {
            W::CenterTo({lon, 20});
            for (int f = 0; f < 120; ++f) {
                frame();
                look();
            }
        }
        EXPECT_GT(seen, 300);
        EXPECT_EQ(overlapping, 0) << "first: " << first;
        tap("Menu/Network");
        ASSERT_TRUE(waitForAdministration());
    }
}

// The globe stands as far off as keeps its share of the screen's width, on a wide screen and a 4:3 one: a window
// that changes its shape moves it, and a distance the player zoomed to keeps its share too.
// The network's extra layer of music plays only there: on the globe it fades to silence.
// A scene change that waits for the server: the closed cover shows its sign that the load goes on, and the sign
// leaves with the cover once the globe stands.
TEST_F(WorldJourneyTest, TheClosedCoverShowsItsSignWhileTheGlobesLoadWaits) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample());
    server().addFault({server::FaultKind::Delay, "player_get_world", 1, 8});
    tap("WorldArea/World");
    ASSERT_TRUE(waitForScene("WORLD", 60));
    wait(2);
    ASSERT_FALSE(W::instance() && W::instance()->sceneReady) << "the globe's reply waits";
    Widget* sign = widget("Cover/Backdrop/Loading");
    ASSERT_TRUE(sign);
    EXPECT_TRUE(isShown("Cover/Backdrop/Loading"));
    EXPECT_GT(sign->finalAlpha(), 0.9f) << "the sign stands out on the closed cover";
    ASSERT_NO_FATAL_FAILURE(worldBuilt());
    EXPECT_FALSE(isShown("Cover/Backdrop/Loading")) << "the sign leaves with the cover";
}

TEST_F(WorldJourneyTest, TheNetworksLayerOfMusicFadesOutOnTheGlobe) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample());
    PlaylistController* overlay = Audio::playlistController("PLCtrl_Overlay");
    ASSERT_TRUE(overlay);
    EXPECT_GT(overlay->volume(), 0);
    tap("WorldArea/World");
    ASSERT_NO_FATAL_FAILURE(worldBuilt());
    EXPECT_EQ(overlay->volume(), 0);
}

TEST_F(WorldJourneyTest, AResizedWindowKeepsTheGlobesShareOfTheWidth) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    const glm::ivec2 wide = Display::screenSize(), narrow{1024, 768};
    ASSERT_GT(static_cast<float>(wide.x) / wide.y, 1.7f);
    auto share = [] {
        const Camera& camera = *Camera::main();
        const glm::vec3 side = camera.object().rotation() * glm::vec3(1, 0, 0);
        const glm::vec3 centre = camera.worldToScreenPoint(glm::vec3(0)),
                        edge = camera.worldToScreenPoint(side * W::globeRadius());
        return (edge.x - centre.x) / static_cast<float>(Display::screenSize().x);
    };
    auto resize = [this](glm::ivec2 size) {
        Display::setScreen(size, 96);
        wait(2);
    };
    const float atStart = share();
    resize(narrow);
    EXPECT_NEAR(share(), atStart, atStart * 0.01f) << "4:3";
    resize(wide);
    EXPECT_NEAR(share(), atStart, atStart * 0.01f) << "wide again";

    wheelAt(glm::vec2(wide) / 2.f, 3);
    wait(2);
    const float zoomed = share();
    ASSERT_GT(std::abs(zoomed - atStart), atStart * 0.05f) << "the wheel zooms";
    resize(narrow);
    EXPECT_NEAR(share(), zoomed, zoomed * 0.01f) << "zoomed, on 4:3";
}

TEST_F(WorldJourneyTest, TheTargetsLabelsStayClearOfTheMessagesBesideThem) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    Ngui_TransparentPopupPanel::RemoveAllMessages();
    // As the tutorial's last words stand at the bottom left.
    Ngui_TransparentPopupPanel::ShowNewMessage("Ada",
                                               "These are other hackers' networks. Tap New targets whenever you "
                                               "want a fresh set to choose from.",
                                               0, nullptr, "t1");
    Ngui_TransparentPopupPanel::ShowNewMessage("Ada", "That's all I can teach you. The world is yours now.", 0, nullptr,
                                               "t2");
    wait(3);
    std::vector<Rect> messages;
    for (const Ref<Ngui_PopupMessage>& m : Ngui_TransparentPopupPanel::instance()->allMessages)
        if (m && m->bg && m->bg->object().activeInHierarchy()) messages.push_back(m->bg->screenRect());
    ASSERT_EQ(messages.size(), 2u);
    int left = 0;
    for (auto& icon : W::instance()->usersNets) {
        const Rect label = icon->usersDetails->object().getComponent<Widget>()->screenRect();
        if (label.center().x > static_cast<float>(Display::screenSize().x) / 2) continue;
        ++left;
        for (const Rect& m : messages)
            EXPECT_FALSE(label.min().x < m.max().x && m.min().x < label.max().x && label.min().y < m.max().y &&
                         m.min().y < label.max().y)
                << "a target's label under a message";
    }
    EXPECT_GT(left, 0) << "labels in the left column";
}

// An alias of the longest length the alias window takes stands whole in the globe's player panel, clear of the
// menu's first button beside it.
TEST_F(WorldJourneyTest, TheLongestAliasStandsWholeInThePlayersPanel) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample());
    const std::string alias = "Quillonquillon27";
    {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "UPDATE players SET name = ? WHERE id = ?");
        q.bind(1, alias);
        q.bind(2, static_cast<int64_t>(PlayerInfo::playerId()));
        q.exec();
    }
    restartGame();
    ASSERT_TRUE(waitForAdministration());
    tap("WorldArea/World");
    ASSERT_NO_FATAL_FAILURE(worldBuilt());
    Label* name = W::instance()->networkNameLabel.get();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), alias);
    const Rect shown = name->screenRect();
    const Rect panel = name->object().parent()->getComponent<Widget>()->screenRect();
    Widget* network = widget("Menu/Network");
    ASSERT_TRUE(network);
    EXPECT_LE(shown.max().x, panel.max().x) << "the alias runs out of its panel";
    EXPECT_LE(shown.max().x, network->screenRect().min().x) << "the alias runs under the Network button";
}

// Bonuses lie where the server puts them, often beside a target's headquarters: wherever the globe turns, a bonus's
// disc lies over no target's pin, mission's or headquarters' diamond.
TEST_F(WorldJourneyTest, ABonusLiesOverNoPin) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    const SceneObject* pins = Engine::findObject("Pins");
    ASSERT_TRUE(pins);
    int bonusesSeen = 0, aside = 0;
    for (float lon = -180; lon < 180; lon += 30) {
        SCOPED_TRACE("longitude " + std::to_string(lon));
        W::CenterTo({lon, 20});
        wait(3);
        for (const auto* b : Engine::findObjectsOfType<Ngui_World_CreditsBonus>()) {
            const auto* disc = b->tapTarget ? b->tapTarget->getComponent<Widget>() : nullptr;
            if (!disc || !Ui::isVisible(*disc)) continue;
            ++bonusesSeen;
            const Rect r = disc->screenRect();
            if (glm::distance(r.center(), glm::vec2(Camera::main()->worldToScreenPoint(b->object().position()))) > 2)
                ++aside;
            for (const SceneObject* pin : pins->children())
                if (const auto* plate = pin->getComponent<Widget>();
                    plate && !pin->getComponent<Button>() && pin->activeInHierarchy() && Ui::isVisible(*plate))
                    EXPECT_TRUE(r.intersect(plate->screenRect()).empty()) << "a bonus over " << pin->name();
        }
    }
    EXPECT_GE(bonusesSeen, 4) << "the day's bonuses";
    EXPECT_GE(aside, 1) << "some bonus lies beside a pin and steps aside";
}

// Missions often lie beside a target's headquarters, and the player's own headquarters beside both: wherever the
// globe turns, on a wide screen and on a 4:3 one, no mission's diamond lies over a target's pin (with its stalk), the
// headquarters or another mission, and the headquarters lie over no target's pin.
TEST_F(WorldJourneyTest, NoDiamondLiesOverAPin) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    const SceneObject* pins = Engine::findObject("Pins");
    ASSERT_TRUE(pins);
    int seen = 0;
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}})
        for (float lon = -180; lon < 180; lon += 30) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + ", longitude " + std::to_string(lon));
            Display::setScreen(size, 96);
            W::CenterTo({lon, 20});
            wait(3);
            for (const SceneObject* diamond : pins->children()) {
                const bool mission = diamond->name() == "MissionPin";
                if ((!mission && diamond->name() != "HeadquartersPin") || !shownPin(*diamond)) continue;
                ++seen;
                const Rect r = wholePin(*diamond);
                for (const SceneObject* other : pins->children())
                    if (other != diamond && shownPin(*other) &&
                        (other->name() == "TargetPin" ||
                         (mission && (other->name() == "MissionPin" || other->name() == "HeadquartersPin"))))
                        EXPECT_TRUE(r.intersect(wholePin(*other)).empty())
                            << diamond->name() << " over " << other->name();
            }
        }
    EXPECT_GE(seen, 20) << "the missions and the headquarters in view";
}

// The labels' columns stand beside the globe, on a wide screen and on a 4:3 one: wherever the globe turns, no
// target's or mission's label lies over a pin (with its stalk), a diamond or a bonus's disc.
TEST_F(WorldJourneyTest, NoLabelCoversAPinOrABonus) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    const SceneObject* pins = Engine::findObject("Pins");
    ASSERT_TRUE(pins);
    int pinsSeen = 0, bonusesSeen = 0;
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}})
        for (float lon = -180; lon < 180; lon += 20) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + ", longitude " + std::to_string(lon));
            Display::setScreen(size, 96);
            W::CenterTo({lon, 20});
            wait(3);
            for (const SceneObject* pin : pins->children()) {
                if (!shownPin(*pin)) continue;
                ++(pin->getComponent<Button>() ? bonusesSeen : pinsSeen);
                const Rect p = wholePin(*pin);
                for (auto* icon : icons())
                    if (Ui::isVisible(*icon->usersDetails->object().getComponent<Widget>()))
                        EXPECT_TRUE(labelRect(*icon).intersect(p).empty())
                            << icon->nick() << "'s label over a " << pin->name();
            }
        }
    EXPECT_GE(pinsSeen, 100) << "the targets, missions and headquarters in view";
    EXPECT_GE(bonusesSeen, 8) << "the day's bonuses in view";
}

// The last tutorial step's arrow at New targets, wherever the globe turns and however near it is zoomed, on a wide
// screen and on a 4:3 one: it stays under the button and covers no target's label and no pin.
TEST_F(WorldJourneyTest, TheArrowAtNewTargetsCoversNoLabelOrPin) {
    ASSERT_NO_FATAL_FAILURE(enterAsSample());
    {
        server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
        SQLite::Statement q(store.db(), "UPDATE players SET tutorial = ? WHERE id = ?");
        q.bind(1, TutorialManager::FinalInWorldTutorialPhaseId);
        q.bind(2, static_cast<int64_t>(PlayerInfo::playerId()));
        q.exec();
    }
    restartGame();
    ASSERT_NO_FATAL_FAILURE(worldBuilt());
    ASSERT_TRUE(waitUntil([this] { return isShown("SearchArea/TutorialArrow"); }, "the arrow", 60));
    const Widget* arrow = widget("SearchArea/TutorialArrow");
    const Widget* button = widget("SearchArea/NewTargets");
    const SceneObject* pins = Engine::findObject("Pins");
    ASSERT_TRUE(arrow && button && pins);
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}}) {
        Display::setScreen(size, 96);
        for (const bool zoomed : {false, true}) {
            // Zoomed in as far as the wheel goes, the globe reaches under the top row.
            for (int turn = 0; zoomed && turn < 10; ++turn) {
                wheelAt(glm::vec2(size) / 2.f, 3);
                wait(0.3);
            }
            for (float lon = -180; lon < 180; lon += 30) {
                SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + (zoomed ? ", zoomed" : "") +
                             ", longitude " + std::to_string(lon));
                W::CenterTo({lon, 20});
                wait(3);
                const Rect a = arrow->screenRect(), b = button->screenRect();
                EXPECT_TRUE(a.min().x >= b.min().x && a.max().x <= b.max().x && a.max().y <= b.min().y)
                    << "the arrow left its button";
                for (auto* icon : icons())
                    EXPECT_TRUE(a.intersect(labelRect(*icon)).empty()) << "the arrow over " << icon->nick();
                for (const SceneObject* pin : pins->children())
                    if (shownPin(*pin))
                        EXPECT_TRUE(a.intersect(wholePin(*pin)).empty()) << "the arrow over a " << pin->name();
            }
        }
        wheelAt(glm::vec2(size) / 2.f, -30);
        wait(2);
    }
}

TEST_F(WorldJourneyTest, NewTargetsBonusesAndAMovedHeadquarters) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    const int gold = PlayerInfo::currency_gold();
    std::vector<int> before;
    for (auto& i : W::instance()->usersNets)
        before.push_back(i->playerId);
    tap("SearchArea/NewTargets");
    ASSERT_TRUE(waitUntil([] { return !W::instance()->findingNewTargets; }, "the new targets"));
    EXPECT_LT(PlayerInfo::currency_gold(), gold) << "the search costs the level's price";
    EXPECT_EQ(server().commandCounts()["player_get_new_targets"], 1);
    EXPECT_FALSE(W::instance()->usersNets.empty());

    auto bonuses = Engine::findObjectsOfType<Ngui_World_CreditsBonus>();
    Ngui_World_CreditsBonus* bonus = nullptr;
    for (auto* b : bonuses)
        if (b->bonusServerId > 0 && !dynamic_cast<Ngui_World_VideoAdBonus*>(b) && b->tapTarget &&
            b->tapTarget->activeInHierarchy() && !bonus)
            bonus = b;
    ASSERT_TRUE(bonus) << "a bonus of the day";
    ASSERT_NO_FATAL_FAILURE(turnTo(*bonus));
    const int credits = PlayerInfo::currency_credits(), worth = bonus->numCredits;
    tapAt(bonus->tapTarget->getComponent<Widget>()->screenRect().center());
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + worth);
    ASSERT_TRUE(waitUntil([this] { return server().commandCounts()["bonus_collect"] == 1; }, "the collection"));

    // While a promo is offered, its bonus lies on the globe in place of the e-mail one; refused, it is gone.
    ASSERT_TRUE(IngamePromosManager::activePromo()) << "the promo of an experienced player";
    Ngui_World_CreditsBonus* promo = bonusOf(Ngui_World_IngamePromoBonus::INGAME_PROMO_BONUS_CATEGORY_ID);
    ASSERT_TRUE(promo);
    EXPECT_FALSE(bonusOf(Ngui_World_EmailBonus::EMAIL_BONUS_CATEGORY_ID));
    ASSERT_NO_FATAL_FAILURE(tapBonus(*promo));
    ASSERT_TRUE(waitUntil([this] { return isShown("IngamePromo/Never"); }, "the promo window"));
    tap("IngamePromo/Never");
    EXPECT_TRUE(waitUntil([] { return !IngamePromosManager::activePromo(); }, "the refusal"));

    tap("Menu/MoveHeadquarters");
    ASSERT_TRUE(waitForScene("IP_Move", 60));
    wait(3);
    // The globe turns to the headquarters; the player taps Bucharest, west of them.
    const glm::vec2 hq = PlayerInfo::hqLocation;
    const glm::vec3 bucharest =
        Camera::main()->worldToScreenPoint(MyMath::PolarTo3DCoords({26.1f, 44.43f}, W::globeRadius()));
    tapAt({bucharest.x, bucharest.y});
    wait(0.5);
    tap("Actions/Confirm");
    ASSERT_TRUE(waitUntil([this] { return isShown("YesNoDialog"); }, "the confirmation"));
    tap("YesNoDialog/OK");
    ASSERT_NO_FATAL_FAILURE(worldBuilt());
    EXPECT_NE(PlayerInfo::hqLocation, hq);
    EXPECT_EQ(PlayerInfo::countryId(), 131) << "Romania";
    EXPECT_EQ(server().commandCounts()["player_hq_move"], 1);

    // Back on the globe without the promo, the e-mail bonus opens the subscription window; the address it
    // registers is confirmed by the link of the server's mail, which pays the credits.
    Ngui_World_CreditsBonus* email = bonusOf(Ngui_World_EmailBonus::EMAIL_BONUS_CATEGORY_ID);
    ASSERT_TRUE(email) << "the e-mail offer of an experienced player";
    ASSERT_NO_FATAL_FAILURE(tapBonus(*email));
    ASSERT_TRUE(waitUntil([this] { return isShown("EmailSubscribe/Confirm"); }, "the subscription window"));
    tap("EmailSubscribe/Address");
    type("player+globe@example.com");
    tap("EmailSubscribe/Confirm");
    ASSERT_TRUE(waitUntil([this] { return isShown("OKDialog"); }, "the registration"));
    EXPECT_EQ(server().commandCounts()["email_subscribe"], 1);
    EXPECT_FALSE(email->object().activeInHierarchy()) << "the bonus goes once the address is registered";
    tap("OKDialog/OK");
    const int beforeConfirmation = PlayerInfo::currency_credits();
    IncomingLinks::deliver(verificationLink());
    EXPECT_TRUE(
        waitUntil([&] { return PlayerInfo::currency_credits() > beforeConfirmation; }, "the confirmation's credits"));
}

TEST_F(WorldJourneyTest, TheLootOfAHackFromTheGlobeIsSpentOnTheNetwork) {
    // The sample player with an empty purse: whatever is spent afterwards was taken in the hack.
    startGame();
    auto sample = server().createSampleAccount();
    emptyPurse(sample.id);
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    restartGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
    NguiWindowManager::HideWindow();
    wait(1);
    tap("WorldArea/World");
    ASSERT_NO_FATAL_FAILURE(worldBuilt());
    ASSERT_EQ(PlayerInfo::currency_gold(), 0);

    ASSERT_NO_FATAL_FAILURE(hackTheFirstTarget());
    // The purse was empty, so the server holds the loot the outcome shows and nothing else.
    const auto [gold, bitcoins] = serverPurse();
    const Ngui_Fight_OutcomeWindow& outcome = *NetFightControls::instance->fightOutcomeWindow;
    EXPECT_GT(gold, 0) << "the hack took gold";
    EXPECT_EQ(gold, figureOf(outcome.goldLootLabel->text()));
    EXPECT_EQ(bitcoins, figureOf(outcome.bitcoinLootLabel->text()));

    // Back on the network, the loot pays for an upgrade.
    ASSERT_NO_FATAL_FAILURE(comeHome());
    NguiWindowManager::HideWindow();
    wait(1);
    EXPECT_EQ(PlayerInfo::currency_gold(), gold);
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), bitcoins);
    // A node the loot can upgrade; another node's callout may stand over it, so the player turns the view.
    NetNode* node = nullptr;
    for (auto& n : NetNodeManager::allNodes)
        if (n && !node && n->buildTime() <= 0 && n->GetUpgradeBlocker() == NodeUpgradeBlocker::None &&
            n->nodeType() != NetNodeType::Core)
            node = n.get();
    ASSERT_TRUE(node) << "an upgrade the loot pays for";
    for (int turn = 0; turn < 12; ++turn) {
        const glm::vec3 p = Camera::main()->worldToScreenPoint(node->object().position());
        if (p.z > 0 && !Ui::hitTest({p.x, p.y})) break;
        dragAt({640, 420}, {760, 420}, 0.5);
        wait(1);
    }
    // A tap that lands on a producing node in front collects what it holds: the upgrade's price is counted from
    // what the player holds once the node is selected. A player whose tap on the menu missed (the menu still
    // turning clear of its neighbours) selects the node and taps again.
    int heldGold = 0, heldBitcoins = 0;
    const auto upgradeShown = [] {
        return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodeUpgrade;
    };
    for (int attempt = 0; attempt < 3 && !upgradeShown(); ++attempt) {
        ASSERT_TRUE(selectNode(*node));
        heldGold = PlayerInfo::currency_gold();
        heldBitcoins = PlayerInfo::currency_bitcoins();
        tap("NodeMenu/Upgrade");
        for (int i = 0; i < 60 && !upgradeShown(); ++i)
            frame();
    }
    ASSERT_TRUE(waitUntil(upgradeShown, "the upgrade window"));
    tap("NodeUpgrade/Upgrade");
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() > 0 && !C::netManipulationDisabled; }, "the upgrade"));
    EXPECT_GT(heldGold - PlayerInfo::currency_gold() + heldBitcoins - PlayerInfo::currency_bitcoins(), 0);
    const int spentGold = static_cast<int>(gold) - PlayerInfo::currency_gold();
    const int spentBitcoins = static_cast<int>(bitcoins) - PlayerInfo::currency_bitcoins();
    EXPECT_TRUE(waitUntil(
        [&] { return serverPurse() == std::pair<int64_t, int64_t>(gold - spentGold, bitcoins - spentBitcoins); },
        "the server's purse after the upgrade"));
}

} // namespace
} // namespace zq::test
