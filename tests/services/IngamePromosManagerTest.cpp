// The promo manager's reading of the server's reply, its addresses and its image cache names, and when the
// administration scene's loads ask the server.
#include <gtest/gtest.h>

#include "core/state/PlayerInfo.h"
#include "platform/net/Http.h"
#include "platform/scene/SceneObject.h"
#include "services/IngamePromosManager.h"
#include "support/CoreFixture.h"
#include "support/EngineFixture.h"

namespace zq::test {
namespace {

// Transfers that never end: the image routine waits and nothing leaves the machine.
class SilentTransport : public HttpTransport {
public:
    // Keeps the address and drops the transfer, so no answer, error or progress ever comes back.
    void start(const std::shared_ptr<HttpTransfer>&, const HttpRequest& request) override {
        urls.push_back(request.url);
    }
    std::vector<std::string> urls;
};

class IngamePromosManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The transport is replaced before the manager exists, so no request of the manager can
        // reach the real network.
        transport = std::make_shared<SilentTransport>();
        Http::setTransport(transport);
        manager = &Engine::createObject("promos").addComponent<IngamePromosManager>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Http::setTransport(nullptr);
    }
    // Hands a reply straight to the handler and returns the id of the promo then active, or
    // nothing. Since one manager serves all cases, a refused reply must also clear the promo that
    // an earlier case left active.
    std::optional<int> take(const std::string& reply) {
        manager->ProcessNetResult_GetPromos(reply, nullptr, {});
        return manager->activeNetPromoDetails ? std::optional<int>(manager->activeNetPromoDetails->id) : std::nullopt;
    }
    std::shared_ptr<SilentTransport> transport;
    IngamePromosManager* manager = nullptr;
};

TEST_F(IngamePromosManagerTest, TheFirstValidRecordIsTakenWhenItsAddressesAreWebAddresses) {
    // The last two fields of a record are the page and its image. Records with a 0 in the second
    // field, empty ones and ones that cannot be read are passed over. A bad address is different:
    // record 4 is chosen first and then refused, and record 5 does not take its place.
    const std::string web = ",https://example.org/p,https://example.org/p.png";
    struct Case {
        std::string reply;
        std::optional<int> id;
    } cases[] = {
        {"1,0,50,t" + web + ";2,1,20,t" + web + ";", 2},
        {"1,1,50,t" + web + ";2,1,20,t" + web + ";", 1},
        {";;3,1,10,t" + web + ";@9,1,10,t" + web, 3},
        {"4,1,10,t,file:///etc/passwd,https://example.org/p.png;5,1,10,t" + web, std::nullopt},
        {"6,1,10,t,https://example.org/p,javascript:alert(1);", std::nullopt},
        {"7,1,10,t,https://example.org/p;", std::nullopt},
        {"x,1,10,t" + web, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(take(c.reply), c.id) << c.reply;
        // A reply without a usable promo still counts as loaded.
        EXPECT_TRUE(manager->promosInfoLoaded);
    }
    EXPECT_EQ(transport->urls.front(), "https://example.org/p.png") << "the image of the first one taken";
}

TEST_F(IngamePromosManagerTest, OnlyHttpAndHttpsAreWebAddresses) {
    for (const char* yes : {"http://127.0.0.1:9/a.png", "https://example.org/", "HTTPS://EXAMPLE.ORG/x"})
        EXPECT_TRUE(IngamePromosManager::IsWebAddress(yes)) << yes;
    // The scheme must stand at the very start, be exactly http or https in any letter case, and
    // have something after the slashes. A leading space is enough to refuse an address.
    for (const char* no : {"", "http://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/a",
                           " https://example.org", "httpx://a"})
        EXPECT_FALSE(IngamePromosManager::IsWebAddress(no)) << no;
}

TEST_F(IngamePromosManagerTest, TheCacheNameIsTheSameInEveryRunAndBuild) {
    // These are the 32-bit FNV-1a values; an empty text gives the starting value unchanged. A
    // different hash would give new names, and images already on disk would not be found again.
    EXPECT_EQ(IngamePromosManager::StableHash(""), 2166136261u);
    EXPECT_EQ(IngamePromosManager::StableHash("a"), 3826002220u);
    const std::string path = IngamePromosManager::ImageCachePath(12, "http://127.0.0.1:8080/promo/1.png");
    // Only the end of the path is compared, since the folder before it depends on the machine. The
    // promo's id names the folder and the hash of the address names the file.
    EXPECT_EQ(path.substr(path.size() - std::string("data/prom_12/785956515").size()), "data/prom_12/785956515");
    // A hash above the sign bit names the file by the absolute value of its signed reading.
    const std::string high = IngamePromosManager::ImageCachePath(1, "a");
    // Read as a signed number, 3826002220 is 3826002220 - 4294967296 = -468965076, and the file
    // name drops the minus sign.
    EXPECT_EQ(high.substr(high.size() - std::string("prom_1/468965076").size()), "prom_1/468965076");
}

class PromoRequestsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::Administration);
        Engine::createObject("promos").addComponent<IngamePromosManager>();
        PlayerInfo::setPlayerId(7);
    }
    // Counts by the request's name, because other requests of the scene may be in the same log.
    size_t promoRequests() const {
        size_t n = 0;
        for (size_t i = 0; i < sentCount(); ++i)
            n += request(i).url.find("player_get_active_ingame_promos") != std::string::npos;
        return n;
    }
    // Another administration load, after that many seconds.
    void loadAfter(double seconds) {
        // The time passes first, so the load happens at the end of the given seconds.
        pump(seconds);
        IngamePromosManager::AdministrationLoaded();
    }
};

TEST_F(PromoRequestsTest, From700ExperienceALoadAsksAndThenNotAgainWithinTheHour) {
    PlayerInfo::setExperience(699);
    loadAfter(1);
    EXPECT_EQ(promoRequests(), 0u) << "below 700";
    // The limit itself is included: 699 asks nothing, 700 asks.
    PlayerInfo::setExperience(700);
    loadAfter(1);
    ASSERT_EQ(promoRequests(), 1u);
    reply(sentCount() - 1, 200, "1,1,25,t,https://example.org/p,https://example.org/p.png;");
    ASSERT_TRUE(IngamePromosManager::instance->activeNetPromoDetails);
    // Taken or refused: no promo is asked for within the hour that follows, then one is.
    loadAfter(1000);
    // Clearing the promo makes sure that the next load stays quiet because of the waiting time,
    // not because a promo is still held.
    IngamePromosManager::Clear();
    // This load comes kReloadAfterSeconds + 990 seconds after the request, yet it must not ask:
    // the wait counts from second 1000, when the promo was cleared, and has ten seconds left. The
    // load 20 seconds later is ten past the limit and asks.
    loadAfter(IngamePromosManager::kReloadAfterSeconds - 10);
    EXPECT_EQ(promoRequests(), 1u);
    loadAfter(20);
    EXPECT_EQ(promoRequests(), 2u);
}

} // namespace
} // namespace zq::test
