// What the attacker downloads from storages in a fight, and the Scanner's values.
#include "NetworkFixture.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_DownloadIndicator.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgram.h"
#include "world/GoalManager.h"

namespace zq::test {
namespace {

using FA = FightAffiliation;
using Storage = NetNodeSpecialFightProperties_NodeWithDownloadableStorage;

// Runs the download of data from storage nodes in a fight, step by step, and checks the node's
// remaining amount, the fight's totals and the download bar. Control goes from a node's fight
// controller to its special part, which starts or stops the download when the holder or the
// programs change and takes data off at each step. The totals in NetFightControls are static, so
// the net is built and they are zeroed before a test sets any amounts. This small program stands
// on a node as a running data leech and does nothing else.
class Leech : public NetProgram {
public:
    void Init(NetNode& node) override {
        NetProgram::Init(node);
        // Running is set after the base Init, so the leech works at once and no test has to wait
        // for the install time.
        setState(NetProgramState::Running);
    }
    void FUpdate(float) override {}
    NetProgramType GetProgramType() const override { return NetProgramType::DVir_DataLeech; }
    int GetProgramPriority() const override { return 1; }
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
    float GetInstallTime() const override { return 1; }
    std::string GetSpriteName() const override { return "leech"; }
};

class StorageTest : public NetworkFixture {
protected:
    void buildFight() {
        // Connection 2 - Core 1 - Farm 3, Database 4, Mine 5, Scanner 6 (finished) and 7 (being built).
        build(SceneType::Fight,
              {{1, TypeId::Core},
               {2, TypeId::Connection},
               {3, TypeId::Farm},
               {4, TypeId::Database},
               {5, TypeId::Mine},
               {6, TypeId::Scanner},
               {7, TypeId::Scanner, 1, -10, 1}},
              {{0, 1}, {0, 2}, {0, 3}, {2, 4}, {3, 5}, {3, 6}});
        // These totals outlive a test, so without zeroing them sums such as 900 would depend on
        // what ran before.
        NetFightControls::setTotalStoragesCapacity_Gold(0);
        NetFightControls::setTotalStoragesCapacity_BCoins(0);
        NetFightControls::setDownloadedGoldWithoutCore(0);
        NetFightControls::setDownloadedStoragesAmount(0);
        // The fight asks this function for a bar when a storage needs one. Only the Database gets
        // it here, so a test that wants a bar on another type must set it there too.
        NetNodeSettings::nodeProps_Database().downloadIndicator = [](SceneObject* parent) -> SceneObject& {
            SceneObject& o = Engine::createObject("DownloadBar", parent);
            o.addComponent<Ngui_Fight_DownloadIndicator>();
            return o;
        };
    }
    // A reference cast throws std::bad_cast for a node without storage instead of giving null. The
    // Core passes, as its special part is a storage too.
    static Storage& storage(int serverId) { return dynamic_cast<Storage&>(*node(serverId).fightCtrl->specialProps); }
    // Fixed steps of the fight at 0.04 s.
    static void steps(NetNodeFightController& fc, int count) {
        for (int i = 0; i < count; ++i)
            fc.FUpdate(0.04f);
    }
};

TEST_F(StorageTest, CapacitiesAndSpeedsComeFromTheTable) {
    buildFight();
    // A fight puts only three tenths of the Database's 5000 within reach, which is 1500.
    EXPECT_FLOAT_EQ(storage(4).maxCapacity, 0.3f * 5000);
    EXPECT_EQ(storage(4).GetDownloadSpeed(), 10);
    auto& core = dynamic_cast<NetNodeSpecialFightProperties_Core&>(storage(1));
    EXPECT_FLOAT_EQ(core.maxCapacity, 200);
    EXPECT_FLOAT_EQ(core.maxCapacityGold, 300);
    core.SetUsedCapacity(120, 60);
    EXPECT_FLOAT_EQ(core.used, 200); // the Core's data always starts full
    EXPECT_FLOAT_EQ(NetFightControls::totalCoreDBCapacity(), 200);

    storage(4).SetUsedCapacity(1000);
    storage(3).SetUsedCapacity(100);
    // Setting an amount again replaces the node's share of the total: 800 and 100 make 900, not
    // 1900.
    storage(4).SetUsedCapacity(800);
    EXPECT_FLOAT_EQ(NetFightControls::totalStoragesCapacity_Gold(), 900);

    AttackInfo::isMission = true;
    EXPECT_EQ(storage(4).GetDownloadSpeed(), 20);
    EXPECT_EQ(storage(5).GetDownloadSpeed(), 10); // the Mine is never doubled
}

TEST_F(StorageTest, TheAttackerDownloadsWhileHoldingTheNodeInBrute) {
    buildFight();
    Storage& db = storage(4);
    NetNodeFightController& fc = *node(4).fightCtrl;
    db.SetUsedCapacity(5);
    NetFightControls::setFightPhase(NetFightPhase::Brute);
    steps(fc, 1);
    EXPECT_FALSE(db.dataUploadActive);
    // The change of holder starts the download by itself, before any further step.
    fc.SetAffiliation(FA::Attacker);
    EXPECT_TRUE(db.dataUploadActive);
    // Five steps of 0.04 seconds make 0.2 seconds, so 2 of the 5 go and 3 remain, a share of 0.6.
    steps(fc, 5); // 10 per second
    EXPECT_NEAR(db.used, 3, 1e-4);
    ASSERT_TRUE(db.downloadIndicator);
    EXPECT_TRUE(db.downloadIndicator->shown());
    EXPECT_NEAR(db.downloadIndicator->percRemaining(), 0.6f, 1e-4);
    // Losing the node stops the download and hides the bar, but what was taken does not come back.
    fc.SetAffiliation(FA::Defender);
    EXPECT_FALSE(db.dataUploadActive);
    steps(fc, 5);
    EXPECT_NEAR(db.used, 3, 1e-4);
    EXPECT_FALSE(db.downloadIndicator->shown());
}

TEST_F(StorageTest, ARunningDataLeechDownloadsBeforeBrute) {
    buildFight();
    Storage& db = storage(4);
    NetNodeFightController& fc = *node(4).fightCtrl;
    db.SetUsedCapacity(100);
    NetFightControls::setFightPhase(NetFightPhase::Stealth);
    // The node is never handed to the attacker here, so the leech alone starts the download. 25
    // steps make one second, which is 10 units.
    fc.InstallProgram(std::make_shared<Leech>());
    EXPECT_TRUE(db.dataUploadActive);
    steps(fc, 25);
    EXPECT_NEAR(db.used, 90, 1e-3);
    EXPECT_NEAR(NetFightControls::downloadedGoldWithoutCore(), 10, 1e-3);
}

TEST_F(StorageTest, AnEmptiedStorageCountsOnceAndItsBarGoes) {
    buildFight();
    Storage& db = storage(4);
    db.SetUsedCapacity(2.5f);
    // Setting the flag by hand and calling DownloadData directly leaves the phase and the holder
    // out of it. Zero seconds take no data but bring the bar up to date.
    db.dataUploadActive = true;
    db.DownloadData(0);
    ASSERT_TRUE(db.downloadIndicator);
    EXPECT_EQ(db.downloadIndicator->dataRemaining(), 2); // halves to even
    // 3.5 shows as 4 where 2.5 showed as 2, as a half goes to the even neighbour.
    db.SpecialTutorialCapacityAlteration(3.5f);
    db.DownloadData(0);
    EXPECT_EQ(db.downloadIndicator->dataRemaining(), 4);

    // Ten seconds could take 100, but only the 3.5 present are taken. The second call must add
    // nothing, and the total counts data, not storages.
    db.DownloadData(10);
    EXPECT_TRUE(db.AllDataDownloaded());
    EXPECT_FLOAT_EQ(db.GetPercentageOfDataDownloaded(), 1);
    EXPECT_GE(db.timeDatabaseDownloaded, 0);
    db.DownloadData(10);
    EXPECT_NEAR(NetFightControls::downloadedStoragesAmount(), 3.5f, 1e-4);
}

TEST_F(StorageTest, TheCoresBarShowsNoAmount) {
    buildFight();
    NetNodeSettings::nodeProps_Core().downloadIndicator = NetNodeSettings::nodeProps_Database().downloadIndicator;
    Storage& core = storage(1);
    Storage& db = storage(4);
    // The Core starts from its full 200 whatever is passed here, so its bar is checked against
    // usedAtStart and not against 120.
    core.SetUsedCapacity(120);
    db.SetUsedCapacity(50);
    for (Storage* s : {&core, &db}) {
        s->dataUploadActive = true;
        s->DownloadData(10);
    }
    ASSERT_TRUE(core.downloadIndicator && db.downloadIndicator);
    EXPECT_FALSE(core.downloadIndicator->displayValue);
    EXPECT_TRUE(db.downloadIndicator->displayValue);
    EXPECT_NEAR(core.downloadIndicator->percRemaining(), core.used / core.usedAtStart, 1e-4);
}

TEST_F(StorageTest, AStorageThatStartedEmptyNeverDownloads) {
    buildFight();
    Storage& farm = storage(3);
    farm.SetUsedCapacity(0);
    // Brute and an attacking holder would start a filled storage. An empty one stays still, and
    // its share reads as fully downloaded, with no division of zero by zero.
    NetFightControls::setFightPhase(NetFightPhase::Brute);
    node(3).fightCtrl->SetAffiliation(FA::Attacker);
    EXPECT_FALSE(farm.dataUploadActive);
    EXPECT_FLOAT_EQ(farm.GetPercentageOfDataDownloaded(), 1);
}

TEST_F(StorageTest, ScannersWorkUntilTakenOrWraithed) {
    buildFight();
    auto scanner = [](int id) {
        return dynamic_cast<NetNodeSpecialFightProperties_Scanner*>(node(id).fightCtrl->specialProps.get());
    };
    // The pointer cast gives null for other special parts, so both are checked before use.
    ASSERT_TRUE(scanner(6) && scanner(7));
    EXPECT_FLOAT_EQ(scanner(6)->visibilityMultiplier, 1.5f);
    EXPECT_EQ(scanner(6)->scanRange, 3);
    // Scanner 7 is still being built and so adds nothing yet.
    EXPECT_FLOAT_EQ(scanner(7)->visibilityMultiplier, 0);
    EXPECT_EQ(scanner(7)->scanRange, 0);
    // The effect shows at once, with no step of the fight in between.
    node(6).fightCtrl->setWraithed(true);
    EXPECT_FLOAT_EQ(scanner(6)->visibilityMultiplier, 0);
    EXPECT_EQ(scanner(6)->scanRange, 0);
}

} // namespace
} // namespace zq::test
