// Building a fight from its reply: what the defender's record says is what the fight scene shows.
#include <gtest/gtest.h>
#include <string>

#include "app/fighthost/RecordedFight.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "services/skins/SkinManager.h"

namespace zq {
namespace {

// The replay text with one field of the defender's record replaced.
std::string withDefenderField(const std::string& replay, size_t field, const std::string& value) {
    auto sections = Delimited::split(replay, '@');
    auto record = Delimited::split(sections[2], ',');
    record[field] = value;
    std::string joined, out;
    for (size_t i = 0; i < record.size(); ++i)
        joined += (i ? "," : "") + record[i];
    sections[2] = joined;
    for (size_t i = 0; i < sections.size(); ++i)
        out += (i ? "@" : "") + sections[i];
    return out;
}

TEST(FightLoadTest, TheDefendersSkinIsShownOnceTheReplyHasArrived) {
    constexpr size_t kSkinField = 14;
    constexpr int kDefenderSkin = 203;
    try {
        host::FightFile file = host::ReadFightFile(std::string(ZQ_REPLAYS_DIR) + "/tiny.fight");
        file.replay = withDefenderField(file.replay, kSkinField, std::to_string(kDefenderSkin));
        host::RecordedFight fight(file, false);
        fight.Load();
        for (int i = 0; i < 200 && !(NetFightControls::instance && NetFightControls::instance->sceneReady); ++i)
            fight.Frame();
        ASSERT_TRUE(NetFightControls::instance && NetFightControls::instance->sceneReady);
        EXPECT_EQ(AttackInfo::targetSkinId, kDefenderSkin);
        // The scene took the skin of whatever was current when it started; the reply's skin must replace it.
        EXPECT_EQ(SkinManager::actSkinId(), kDefenderSkin);
    } catch (const host::Failure& f) {
        FAIL() << f.what;
    }
}

} // namespace
} // namespace zq
