// The headquarters scene's controller against scripted replies: revealed once both replies are in, picked points
// in thousandths of a degree, the label held in the outer sixths, and the move paid for once.
#include <gtest/gtest.h>

#include "core/state/PlayerInfo.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "shell/start/CountrySelectControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "support/CoreFixture.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"

namespace zq::test {
namespace {

// The player-info record: 4 credits, 11 and 12 the headquarters (thousandths of a degree), 13 the country.
std::string playerInfo(int credits) {
    // Six zeros fill fields 5 to 10, so 13405 lands at index 11, 52520 at 12 and 64 at 13; the
    // tests read them back as the point (13.405, 52.52) and country 64.
    return "7,me,0,0," + std::to_string(credits) + ",0,0,0,0,0,0,13405,52520,64,0";
}

// Builds the scene by hand and leaves each test with two unanswered requests. Replies are given by
// index, 0 for the player's info and 1 for the price, so a test chooses the order in which they
// arrive.
class CountrySelectTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::CountrySelect);
        PlayerInfo::setPlayerId(7);
        SceneObject& cam = Engine::createObject("Main Camera");
        cam.addComponent<Camera>();
        cam.setPosition({0, 0, -50});
        Engine::createObject("HUD").addComponent<UiRoot>();
        SceneObject& o = Engine::createObject("Controls");
        // The object stays inactive until countryLabel is set, so the controls are never switched
        // on without their label.
        o.setActive(false);
        c = &o.addComponent<CountrySelectControls>();
        label = &Engine::createObject("Label").addComponent<Ngui_CountrySelect_CountryLabel>();
        c->countryLabel = label;
        o.setActive(true);
        pump();
        // A fatal failure here skips the test body, whose replies by index would otherwise go to
        // the wrong requests.
        ASSERT_EQ(transport->sent.size(), 2u) << "the player's info and the price";
    }
    // Counts requests whose URL contains the text. A longer fragment with parameters therefore
    // also checks their values and their order.
    size_t sentTo(const std::string& command) const {
        size_t n = 0;
        for (const auto& s : transport->sent)
            if (s.request.url.find(command) != std::string::npos) ++n;
        return n;
    }
    CountrySelectControls* c = nullptr;
    Ngui_CountrySelect_CountryLabel* label = nullptr;
};

TEST_F(CountrySelectTest, TheSceneIsRevealedOnceBothRepliesAreInInEitherOrder) {
    // The price is answered before the player's info, the reverse of the other tests, so both
    // orders are covered.
    reply(1, 200, "300");
    pump();
    EXPECT_TRUE(c->priceReady);
    EXPECT_FALSE(c->playerInfoReady);
    EXPECT_FALSE(SceneInfo::actSceneReady);
    reply(0, 200, playerInfo(1000));
    pump();
    EXPECT_TRUE(SceneInfo::actSceneReady);
    EXPECT_EQ(c->hqMovePrice, 300);
    EXPECT_EQ(PlayerInfo::hqLocation, glm::vec2(13.405f, 52.52f));
    EXPECT_EQ(CountrySelectControls::countrySelected, 64);
    EXPECT_TRUE(label->object().activeSelf()) << "the label names the country of the headquarters";
}

TEST_F(CountrySelectTest, PickedPointsKeepThousandthsOfADegreeRoundedToEven) {
    struct Case {
        glm::vec2 in, out;
    };
    // 12.3456 is 12345.6 thousandths and becomes 12346, while -0.4 becomes 0. Likewise -179999.6
    // becomes -180000, which is -180 degrees, and 89999.4 becomes 89999.
    for (const Case k : {Case{{12.3456f, -0.0004f}, {12.346f, 0}}, Case{{-179.9996f, 89.9994f}, {-180, 89.999f}}})
        EXPECT_EQ(CountrySelectControls::RoundToThousandths(k.in), k.out);
}

TEST_F(CountrySelectTest, TheLabelKeepsToTheOuterSixthsOfTheScreen) {
    reply(0, 200, playerInfo(1000));
    reply(1, 200, "300");
    pump();
    const float w = Engine::findObjectOfType<UiRoot>()->screenSize().x;
    for (glm::vec3 at : {glm::vec3(3, 0, 0), glm::vec3(-3, 0, 0)}) {
        label->object().setPosition(at);
        step(0.1);
        const float x = label->pos().x;
        // The bounds use whole-number division: a width of 1280 gives 5 * 1280 / 6 = 1066 on the
        // right and 1280 / 6 = 213 on the left.
        if (at.x > 0)
            EXPECT_GE(x, static_cast<float>(5 * static_cast<int>(w) / 6));
        else
            EXPECT_LE(x, static_cast<float>(static_cast<int>(w) / 6));
    }
}

TEST_F(CountrySelectTest, AMoveIsPaidOnceAndAnUnchangedOneOrOneWithoutTheCreditsIsNotSent) {
    reply(0, 200, playerInfo(1000));
    reply(1, 200, "300");
    pump();
    auto* ok = NguiWindowManager::instance()->okDialog();
    auto* yesNo = NguiWindowManager::instance()->yesNoDialog();
    // Nothing has been picked since the replies, so the selection still equals the stored
    // headquarters and the player is told so instead of being asked.
    c->ConfirmCountry();
    EXPECT_TRUE(ok->object().activeSelf()) << "the location was not changed";
    ok->object().setActive(false);

    // -131.068 is one of the thousandths whose float lies just nearer zero than the value itself.
    CountrySelectControls::hqLocationSelected = CountrySelectControls::RoundToThousandths({-131.068f, 48.85f});
    CountrySelectControls::countrySelected = 59;
    c->ConfirmCountry();
    ASSERT_TRUE(yesNo->object().activeSelf());
    yesNo->ButtonPressed_Yes();
    // 1000 - 300 = 700, and it is already so before the move request has any reply.
    EXPECT_EQ(PlayerInfo::currency_credits(), 700);
    // Cutting off the fraction of a value just nearer zero than -131.068 would send -131067, so
    // this text holds only if the thousandths are rounded.
    EXPECT_EQ(sentTo("player_hq_move=1&id=7&hq_location_x=-131068&hq_location_y=48850&country=59"), 1u);
    c->ConfirmCountry();
    c->CancelButtonDelegate();
    EXPECT_EQ(sentTo("player_hq_move"), 1u) << "once confirmed the scene only leaves";
}

TEST_F(CountrySelectTest, TooFewCreditsLeaveForTheWorldWithoutAMove) {
    reply(0, 200, playerInfo(100));
    reply(1, 200, "300");
    pump();
    // A point other than the stored one gets past the check for an unchanged location, so the 100
    // credits against a price of 300 decide the outcome.
    CountrySelectControls::hqLocationSelected = {2.35f, 48.85f};
    c->ConfirmCountry();
    EXPECT_TRUE(c->hqUneditable);
    EXPECT_EQ(sentTo("player_hq_move"), 0u);
    EXPECT_EQ(PlayerInfo::hqLocation, glm::vec2(13.405f, 52.52f));
}

} // namespace
} // namespace zq::test
