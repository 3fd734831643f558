// Any table text the server may send (levels, builder prices, ranks, shields, hints, node and program types) must
// be read, or refused, without harm; what is read answers every question with values of its own range.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "FuzzGame.h"
#include "core/state/BuildersPrices.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "core/state/ShieldInfo.h"
#include "core/text/Hints.h"

namespace {

using zq::fuzz::check;

// Both ends of the int range and the values around zero, where sums and table lookups are most
// likely to go wrong.
constexpr int kExps[] = {std::numeric_limits<int>::min(), -1, 0, 1, 50, 999, 123456, std::numeric_limits<int>::max()};

// The text is stored before the reinit, so that the queries are not answered from the table of an
// earlier input. Each loop step asks for level, progress and search price with the same
// experience.
void levels(const std::string& text) {
    zq::Persistence::SaveLevelSystemTable(text);
    zq::PlayerLevelSystem::ForceReinit();
    for (int exp : kExps) {
        const int level = zq::PlayerLevelSystem::GetLevelFromExp(exp);
        const float progress = zq::PlayerLevelSystem::GetLevelProgressFromExp(exp);
        // -1 is accepted as a level, but the progress must still be a finite share from 0 to 1.
        check(level >= -1);
        check(std::isfinite(progress) && progress >= 0 && progress <= 1);
        zq::PlayerLevelSystem::GetNewTargetsSearchPrice(exp);
    }
}

void builders(const std::string& text) {
    zq::Persistence::SaveBuildersPriceTable(text);
    zq::BuildersPrices::ForceReinit();
    const int most = zq::BuildersPrices::maxBuilders();
    // -1 is the one answer allowed below 1; a most of 0 stops the run.
    check(most == -1 || most >= 1);
    // Asks on both sides of the limit: with a most of 5 the last two are 5 and 6, with -1 they
    // repeat -1 and 0.
    for (int n : {-1, 0, 1, 2, most, most + 1})
        zq::BuildersPrices::GetPriceForBuilder(n);
}

void ranks(const std::string& text) {
    zq::Persistence::SaveRanksTable(text);
    zq::RankUtils::ForceReinit();
    // A table may leave no default rank. If there is one, looking it up by its id must lead back
    // to the same rank.
    if (auto lowest = zq::RankUtils::defaultRank()) check(zq::RankUtils::GetRank(lowest->id) == lowest);
    for (const auto& rank : zq::RankUtils::ranks()) {
        if (!rank) continue;
        // A promotion threshold of the largest int marks a rank with nothing above it. A rank with
        // any other threshold must have a successor whose id is one higher.
        check(rank->promoteToNextRankRep == std::numeric_limits<int>::max() || zq::RankUtils::GetRank(rank->id + 1));
        rank->GetLocalizedRankName();
        rank->GetSpriteName();
    }
    for (int id : {-1, 0, 1, 12, std::numeric_limits<int>::max()})
        zq::RankUtils::GetRank(id);
}

void shields(const std::string& text) {
    zq::Persistence::SaveShieldTypes(text);
    zq::ShieldInfo::ForgetParsedTables();
    if (const auto* list = zq::ShieldInfo::GetShields())
        for (const auto& s : *list) {
            // The sprite name is the one answer with a condition; the other two only have to
            // return.
            check(!s->spriteName().empty());
            s->name();
            s->shieldPurchaseDialogText();
        }
}

void hints(const std::string& text) {
    zq::Persistence::SaveHints(1, text);
    zq::Hints::ForgetParsedTable();
    zq::Hints::Init();
    for (int level : {-1, 0, 1, 5, 30, std::numeric_limits<int>::max()})
        zq::Hints::GetRandomHint(level);
}

// The recorded fight is played under this table in place of its own, which is put back afterwards.
void nodeTypes(const std::string& text) {
    zq::Persistence::ArchiveNodeTypesInfo(1, text);
    zq::fuzz::playFight(zq::fuzz::recordedFight().replay, 10);
    zq::Persistence::ArchiveNodeTypesInfo(1, zq::fuzz::recordedFight().nodes);
}

// Works as nodeTypes does. The result of playFight is ignored, because a fight that refuses to
// load under a damaged table is an acceptable end.
void programTypes(const std::string& text) {
    zq::Persistence::ArchiveProgramTypesInfo(1, text);
    zq::fuzz::playFight(zq::fuzz::recordedFight().replay, 10);
    zq::Persistence::ArchiveProgramTypesInfo(1, zq::fuzz::recordedFight().programs);
}

} // namespace

// The first byte chooses the table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Must come before a table is saved: the first call of game() stores tables itself, hints
    // among them, and would overwrite the text under test.
    zq::fuzz::game();
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder spreads all byte values over the seven tables: 7 gives levels again, and 13
    // gives 6, the program types.
    switch (data[0] % 7) {
    case 0:
        levels(text);
        break;
    case 1:
        builders(text);
        break;
    case 2:
        ranks(text);
        break;
    case 3:
        shields(text);
        break;
    case 4:
        hints(text);
        break;
    case 5:
        nodeTypes(text);
        break;
    default:
        programTypes(text);
        break;
    }
    return 0;
}
