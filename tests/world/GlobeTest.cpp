// The globe's pieces that stand on their own: the country map and table, the label columns, the hack feed's
// rhythm and the loot a target's details promise.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/util/DelimitedText.h"
#include "network/tables/NetNodeSettings.h"
#include "network/tables/NetNodeType.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "support/CoreFixture.h"
#include "world/GlobeCountryCollider.h"
#include "world/GlobeMap.h"
#include "world/Globe_Country.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_FullNetInfo.h"
#include "world/RealtimeWorldHacksVisualization.h"

namespace zq::test {
namespace {

// GlobeMap keeps its map in static state, so the file is loaded once per suite and not per test.
// The fixtures derived from this one inherit that step.
class GlobeTest : public CoreFixture {
protected:
    static void SetUpTestSuite() {
        const char* assets = std::getenv("ZERLINQ_ASSETS");
        GlobeMap::load(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/world/countries.txt");
    }
    // A label of this height, laid out at y.
    NetWorldControls::LabelPair labelAt(float y, float height) {
        auto& icon = Engine::createObject("icon").addComponent<Ngui_World_AnotherUsersNetIcon>();
        icon.detailsRect.h = height;
        return {&icon, {100, y}};
    }
    static std::vector<float> ys(const std::vector<NetWorldControls::LabelPair>& column) {
        std::vector<float> out;
        for (const auto& [icon, p] : column)
            out.push_back(p.y);
        return out;
    }
};

TEST_F(GlobeTest, EveryCountryOfTheTableHasItsAreaAndPointsFindTheirCountry) {
    EXPECT_EQ(Globe_Country::table().size(), 169u);
    EXPECT_EQ(Globe_Country::countryNameToId().at("Bahamas"), 154);
    EXPECT_EQ(Globe_Country::idToCountryName().at(42), "Cote d'lvoire");
    for (int id : {0, 1, 26, 27})
        EXPECT_EQ(Globe_Country::idToCountryName().count(id), 0u) << id;
    // Joins both sources: each id of the table must have an area in the map, and the area's label
    // point must lead back to the same id. ASSERT_NE stops the test before a null area is read.
    for (const auto& [name, id] : Globe_Country::table()) {
        const GlobeMap::Area* area = GlobeMap::FindCountry(id);
        ASSERT_NE(area, nullptr) << name;
        EXPECT_EQ(GlobeMap::CountryAt(area->labelPoint), id) << name << ": its label stands inside it";
    }
    struct Case {
        const char* place;
        glm::vec2 lonLat;
        int country;
    };
    // Points are longitude, then latitude, in degrees, and -1 is the answer for open sea. The
    // awkward shapes are a country on both sides of 180 degrees and one enclosed by another.
    const Case cases[] = {
        {"Berlin", {13.4f, 52.5f}, 64},
        {"the Atlantic", {-30, 30}, -1},
        {"Chukotka, east of the date line", {-175, 66}, 132},
        {"Chukotka, west of it", {175, 66}, 132},
        {"Lesotho, inside South Africa", {28.2f, -29.5f}, 142},
        {"French Guiana, a part of France in the source", {-53, 4}, 60},
        {"near the South Pole", {0, -89}, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobeMap::CountryAt(c.lonLat), c.country) << c.place;
    EXPECT_EQ(Globe_Country::GetCountryName(-1), "");
    EXPECT_EQ(Globe_Country::GetCountryName(64), "Germany");
}

TEST_F(GlobeTest, ARayFindsTheCountryUnderItOnTheNearSideOfTheGlobe) {
    SceneObject& globe = Engine::createObject("globe");
    for (int id : {64, 128}) {
        SceneObject& o = Engine::createObject("country", &globe);
        o.addComponent<Globe_Country>().countryServerId = id;
        o.addComponent<GlobeCountryCollider>(id, 8.875f);
    }
    // Seen from above Berlin, 56 away from the centre.
    const glm::vec3 eye(33.15f, 44.44f, 7.9f);
    auto hit = Physics::raycast({eye, glm::normalize(-eye)});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->getComponent<Globe_Country>()->countryServerId, 64);
    EXPECT_NEAR(hit->distance, 56 - 8.875f, 0.1f);
    EXPECT_FALSE(Physics::raycast({eye, glm::normalize(glm::vec3(1, 0, 0))})) << "a ray past the globe";
}

TEST_F(GlobeTest, AMalformedCountryFileIsRefusedWithItsLine) {
    // In turn: a ring with an odd count of numbers, a ring before any country, an unknown kind of
    // line and an id that is no number.
    for (const char* text : {"c 5\nr 1 2 3\n", "r 0 0 1 0 0 1\n", "c 5\nq 1 2\n", "c x\n"})
        EXPECT_THROW(GlobeMap::parse(text), ParseError) << text;
    // The ring is a start point followed by steps: 1000 right, 1000 up, 1000 left. It closes to a
    // square that holds (5, 5) but does not reach (15, 5).
    GlobeMap::parse("# a square country\nc 7\nr 0 0 1000 0 0 1000 -1000 0\n");
    EXPECT_EQ(GlobeMap::CountryAt({5, 5}), 7);
    EXPECT_EQ(GlobeMap::CountryAt({15, 5}), -1);
    // parse replaced the shared map with the one square, which later tests of the suite would
    // otherwise search.
    SetUpTestSuite();
}

TEST_F(GlobeTest, LabelsOfAColumnNeverOverlapAndStayBetweenTheBorders) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> labels; // y, height
        float bottom, top;
        std::vector<float> expected; // laid-out y, lowest first
    };
    // Borders apply to a label's edges, positions to its centre. In the second case a label 40
    // high above 144 has its centre at 164, and its neighbour follows at 164 + 40 = 204. In the
    // third, 300 of labels meet 200 of space: the top one ends at 500 with its centre at 450, and
    // the lowest, at 250, reaches down to 200, past the bottom.
    const Case cases[] = {
        {"two at one height touch", {{300, 20}, {300, 20}}, 0, 720, {290, 310}},
        {"one below the border is lifted and pushes the next up", {{100, 40}, {150, 40}}, 144, 720, {164, 204}},
        {"too many for the space: the top one at the top border, the rest below it",
         {{400, 100}, {400, 100}, {400, 100}},
         300,
         500,
         {250, 350, 450}},
        {"apart already: nothing moves", {{200, 20}, {400, 20}}, 0, 720, {200, 400}},
    };
    for (const Case& c : cases) {
        std::vector<NetWorldControls::LabelPair> column;
        for (auto [y, h] : c.labels)
            column.push_back(labelAt(y, h));
        NetWorldControls::RelaxLabelColumn(column, c.bottom, c.top);
        EXPECT_EQ(ys(column), c.expected) << c.what;
        for (const auto& [icon, p] : column)
            EXPECT_EQ(icon->pos(), p) << c.what;
    }
}

class HackFeedTest : public GlobeTest {
protected:
    RealtimeWorldHacksVisualization& feed() {
        SceneObject& o = Engine::createObject("hacks");
        return o.addComponent<RealtimeWorldHacksVisualization>();
    }
    static std::vector<float> delays(const RealtimeWorldHacksVisualization& v) {
        std::vector<float> out;
        for (const auto& h : v.worldHacks)
            out.push_back(h.item1);
        return out;
    }
};

TEST_F(HackFeedTest, GapsKeepTheirRatiosAtAMeanOfAQuarterSecondAndTheLoopStartsAgain) {
    auto& v = feed();
    // Newest first, as the server lists them; the times need 64 bits.
    v.LoadWorldHacks("5000000000100,1000,2000,3000,4000;5000000000090,0,0,0,0;5000000000060,-1000,-2000,0,0;");
    ASSERT_EQ(v.worldHacks.size(), 3u);
    // Oldest first, the times end in 60, 90 and 100, so the gaps are 30 and 10. Three hacks at
    // 0.25 s share 0.75 s: 30/40 of it is 0.5625 and 10/40 is 0.1875. The first has no gap before
    // it and gets 0.
    const std::vector<float> d = delays(v);
    EXPECT_FLOAT_EQ(d[0], 0);
    EXPECT_FLOAT_EQ(d[1], 0.5625f);
    EXPECT_FLOAT_EQ(d[2], 0.1875f);
    EXPECT_EQ(v.worldHacks[0].item2, glm::vec2(-1, -2)) << "the oldest first";
    EXPECT_TRUE(v.visualizationReady);

    v.ShowCurrentHack();
    EXPECT_EQ(v.nextWorldHackToVisualize, 1);
    EXPECT_FLOAT_EQ(v.timeToNextHack, 0.5625f);
    v.ShowCurrentHack();
    v.ShowCurrentHack();
    EXPECT_EQ(v.nextWorldHackToVisualize, 0) << "after the last the loop starts again";
    // The wait after the last hack is still the last gap, not the 0 stored for the first entry.
    EXPECT_FLOAT_EQ(v.timeToNextHack, 0.1875f);
}

TEST_F(HackFeedTest, FeedsWithoutARhythmKeepTheMeanRateAndAnEmptyOneShowsNothing) {
    // One hack, or several at the same time, leave a total gap of 0, from which no ratio can be
    // formed. Each entry then gets the mean, the first included.
    for (const char* text : {"77,0,0,10,10;", "77,0,0,10,10;77,5,5,20,20;77,1,1,2,2;"}) {
        auto& v = feed();
        v.LoadWorldHacks(text);
        for (float d : delays(v))
            EXPECT_FLOAT_EQ(d, 0.25f) << text;
    }
    auto& empty = feed();
    empty.LoadWorldHacks(";;");
    EXPECT_TRUE(empty.worldHacks.empty());
    step(1);
    EXPECT_EQ(empty.nextWorldHackToVisualize, 0);
}

TEST_F(HackFeedTest, ALoadWhileOneRunsIsRefused) {
    auto& v = feed();
    // Without a text the feed is requested from the server, and loadingFreshHacks stays set
    // because this test never answers. The text passed in the meantime is not loaded.
    v.LoadWorldHacks(std::nullopt);
    ASSERT_TRUE(v.loadingFreshHacks);
    v.LoadWorldHacks("1,0,0,0,0;");
    EXPECT_TRUE(v.worldHacks.empty());
    EXPECT_EQ(transport->sent.size(), 1u) << "one request for the feed";
}

class LootTest : public GlobeTest {
protected:
    void SetUp() override {
        GlobeTest::SetUp();
        enterScene(SceneType::World);
        NetNodeSettings::CheckInstance();
        // nodeProps_Farm returns a reference, so these values replace the shared ones. The first
        // entry is level 1: a Farm of level 3 makes 500 an hour and holds 800.
        auto& farm = NetNodeSettings::nodeProps_Farm();
        farm.productionPerHour = {100, 300, 500};
        farm.capacity = {200, 500, 800};
    }
    static std::string farm(int level, int secondsSinceBuilt) {
        return "1,5," + std::to_string(NetNodeTypeUtils::GetNetNodeTypeId(NetNodeType::Farm)) + "," +
               std::to_string(level) + "," + std::to_string(secondsSinceBuilt) + ",0";
    }
    // The details of a target with this much gold stored.
    static std::string details(int gold, const std::string& nodes) {
        return "5,name," + std::to_string(gold) + ",0,0,100,0,0,0,0,0,0,0,64,0@" + nodes;
    }
};

// The loot is 0.3 of the stored gold plus what the Farms made: two hours at 500 an hour is 1000,
// cut to 800, while one hour stays at 500. Negative seconds mark a Farm that is not finished yet.
TEST_F(LootTest, FinishedFarmsAddTheirProductionUpToCapacityAndHalvesRoundToEven) {
    EXPECT_FLOAT_EQ(Ngui_World_FullNetInfo::EstimatedLoot(details(0, farm(3, 7200))).first, 800 * 0.3f);
    EXPECT_FLOAT_EQ(Ngui_World_FullNetInfo::EstimatedLoot(details(0, farm(3, 3600))).first, 500 * 0.3f);
    EXPECT_FLOAT_EQ(Ngui_World_FullNetInfo::EstimatedLoot(details(100, farm(3, -50))).first, 30)
        << "a Farm still building adds nothing";
    EXPECT_FLOAT_EQ(Ngui_World_FullNetInfo::EstimatedLoot(details(100, farm(9, 7200) + ";x;")).first, 30)
        << "a level outside the table and a short record add nothing";
    struct Case {
        int gold, shown;
    };
    // 0.3 of these is 304.5, 307.5 and 301.5. The 304 rules out rounding halves up, the 308 and
    // 302 rule out cutting them off.
    for (const Case c : {Case{1015, 304}, Case{1025, 308}, Case{1005, 302}})
        EXPECT_EQ(Ngui_World_FullNetInfo::RoundLoot(Ngui_World_FullNetInfo::EstimatedLoot(details(c.gold, "")).first),
                  c.shown)
            << c.gold;
}

} // namespace
} // namespace zq::test
