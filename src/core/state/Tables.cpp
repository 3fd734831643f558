// The level, rank, builder price and shield tables: stored texts parsed on first use.
#include <algorithm>
#include <fmt/format.h>

#include "core/state/BuildersPrices.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "core/state/ShieldInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"

namespace zq {

namespace {

// A stored table this short cannot hold a record.
constexpr size_t shortestTable = 2;

// One closing ';' is dropped first, so that nothing after it is taken for a further, malformed
// record. The result points into text, so the stored string must outlive it.
std::vector<std::string_view> records(std::string_view text) {
    if (!text.empty() && text.back() == ';') text.remove_suffix(1);
    return Delimited::splitViews(text, ';');
}

// An empty optional means not parsed yet; a parsed table without usable records is still a value
// and is not parsed again.
std::optional<std::vector<int>> expsTable;
std::optional<std::vector<int>> newTargetsSearchPrice;
std::optional<std::vector<int>> buildersPrices;
std::shared_ptr<Rank> defaultRank_;
std::vector<std::shared_ptr<Rank>> ranks_;
// A flag of its own, because an empty ranks_ cannot tell "not tried" from "tried and found
// nothing".
bool ranksInited = false;
std::optional<std::vector<std::shared_ptr<ShieldInfo>>> shields;
std::optional<std::string> removeTitle, removeText;

constexpr int noTableSearchPrice = 9'999'999;
// Ranks and builders are numbered from 1 and held by number: a table naming a higher one is damaged.
constexpr int highestTableId = 1000;
// Taken from the sprite list, so the ids GetShields accepts are the ones byServerId can look up.
constexpr int shieldTypeCount = static_cast<int>(ShieldInfo::spriteNames.size());

} // namespace

// Fills both level vectors from the same records, so entry i of each belongs to level i + 1. A
// missing table is reported and leaves them unset, so the next call tries again. A broken first
// record leaves them empty but parsed, and then the level is 0 for any experience.
bool PlayerLevelSystem::Init() {
    if (expsTable) return true;
    auto stored = Persistence::GetLevelSystemTable();
    if (!stored || stored->size() <= shortestTable) {
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::OtherTables);
        return false;
    }
    std::vector<int> exps, prices;
    for (std::string_view r : records(*stored)) {
        DelimitedText fields(r, ',', "level record");
        auto minimum = Delimited::parseInt(fields.textOr(2, ""));
        auto price = Delimited::parseInt(fields.textOr(3, ""));
        if (!minimum || !price) {
            // Levels are positional: the records after a broken one cannot be numbered.
            Log::warning("The level table ends at a malformed record after level {}", exps.size());
            break;
        }
        exps.push_back(*minimum);
        prices.push_back(*price);
    }
    expsTable = std::move(exps);
    newTargetsSearchPrice = std::move(prices);
    return true;
}

// The reset has to come first, since Init() returns at once while expsTable holds a value.
void PlayerLevelSystem::ForceReinit() {
    expsTable.reset();
    newTargetsSearchPrice.reset();
    Init();
}

int PlayerLevelSystem::GetLevelFromExp(int exp) {
    if (!Init()) return -1;
    const auto& t = *expsTable;
    // The index of the first minimum above exp is the number of levels reached, which relies on
    // rising minima. With 0, 100 and 250, an exp of 120 stops at index 2, so level 2; 250 finds
    // none and gives 3.
    auto it = std::find_if(t.begin(), t.end(), [exp](int minimum) { return minimum > exp; });
    return static_cast<int>(it - t.begin());
}

float PlayerLevelSystem::GetLevelProgressFromExp(int exp) {
    if (!Init()) return 0;
    const auto& t = *expsTable;
    int level = GetLevelFromExp(exp);
    int count = static_cast<int>(t.size());
    // Level 0 means exp is below the first minimum, and the top level has no next minimum to
    // measure against.
    if (level < 1 || level >= count) return 0;
    // Level n begins at t[n - 1] and ends at t[n]. With minima 0, 100 and 250, an exp of 120 is
    // level 2 and gives 20 / 150, about 0.13.
    int span = t[level] - t[level - 1];
    if (span == 0) return 0;
    return static_cast<float>(exp - t[level - 1]) / static_cast<float>(span);
}

int PlayerLevelSystem::GetNewTargetsSearchPrice(int exp) {
    if (!Init()) return noTableSearchPrice;
    int level = GetLevelFromExp(exp);
    int count = static_cast<int>(newTargetsSearchPrice->size());
    // The same bounds as for the progress: the price of level n is at index n - 1, and the last
    // level gets the fixed price instead of its record's.
    if (level < 1 || level >= count) return noTableSearchPrice;
    return (*newTargetsSearchPrice)[level - 1];
}

bool BuildersPrices::Init() {
    if (buildersPrices) return true;
    auto stored = Persistence::GetBuildersPriceTable();
    if (!stored || stored->size() <= shortestTable) {
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::OtherTables);
        return false;
    }
    // Builder 1 has an entry from the start, at price 0 unless a record names it. Numbers the
    // table skips are 0 as well: "2,100;4,500" gives 0, 100, 0, 500.
    std::vector<int> prices(1, 0);
    std::vector<std::string_view> all = records(*stored);
    // From the last record to the first, so that a number named twice keeps the first record's price.
    for (auto r = all.rbegin(); r != all.rend(); ++r) {
        DelimitedText fields(*r, ',', "builder price record");
        auto n = Delimited::parseInt(fields.textOr(0, ""));
        auto price = Delimited::parseInt(fields.textOr(1, ""));
        // The upper bound also limits how far a single damaged record can make the vector grow.
        if (!n || !price || *n < 1 || *n > highestTableId) {
            Log::warning("Skipped a malformed builder price record");
            continue;
        }
        // The vector only grows, so records may come in any order without cutting off a higher
        // number stored before.
        if (static_cast<size_t>(*n) > prices.size()) prices.resize(static_cast<size_t>(*n), 0);
        prices[static_cast<size_t>(*n - 1)] = *price;
    }
    buildersPrices = std::move(prices);
    return true;
}

// This is the highest number a valid record names, at least 1, and not the number of records.
int BuildersPrices::maxBuilders() {
    if (!Init()) return -1;
    return static_cast<int>(buildersPrices->size());
}

// -1 stands both for a missing table and for a number outside 1 to maxBuilders().
int BuildersPrices::GetPriceForBuilder(int newBuilderNumber) {
    if (!Init()) return -1;
    if (newBuilderNumber < 1 || newBuilderNumber > maxBuilders()) return -1;
    return (*buildersPrices)[static_cast<size_t>(newBuilderNumber - 1)];
}

// The text must end in ';', so one cut off within a record fails, and the table must reach one
// builder past maxBuildersWithoutAll. The text is read afresh but the prices come from the parsed
// copy, so after the stored table changes ForceReinit() has to run first.
bool BuildersPrices::CoversEveryBuilder() {
    auto stored = Persistence::GetBuildersPriceTable();
    if (!stored || stored->empty() || stored->back() != ';' || !Init()) return false;
    for (int n = 1; n <= PlayerInfo::maxBuildersWithoutAll + 1; ++n)
        if (GetPriceForBuilder(n) < 0) return false;
    return true;
}

void BuildersPrices::ForceReinit() {
    buildersPrices.reset();
    Init();
}

std::string Rank::GetLocalizedRankName() const {
    return ML::Text("rank_" + std::to_string(id));
}

std::optional<std::string> Rank::GetSpriteName() const {
    if (id < 1 || id > RankUtils::highestRankWithSprite) return std::nullopt;
    // Two digits at least: id 3 gives "Rank_03".
    return fmt::format("Rank_{:02}", id);
}

void RankUtils::Init() {
    // Set before any work, because GetRank() below would otherwise start Init() again without end.
    // It also means that a missing table is reported once and not looked for again until
    // ForceReinit() or ForgetParsedTables().
    ranksInited = true;
    auto stored = Persistence::GetRanksTable();
    if (!stored || stored->empty()) {
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::OtherTables);
        return;
    }
    std::vector<std::shared_ptr<Rank>> list;
    std::shared_ptr<Rank> lowest;
    int highestId = 0;
    for (std::string_view r : Delimited::splitViews(*stored, ';')) {
        if (r.size() <= 1) continue;
        try {
            DelimitedText f(r, ',', "rank record");
            auto rank = std::make_shared<Rank>();
            rank->id = f.toInt(0);
            rank->promoteRep = f.toInt(1);
            rank->demoteRep = f.toInt(2);
            rank->bonusMoney = f.toInt(3);
            rank->bonusBC = f.toInt(4);
            // Checked before the rank is listed, because the id later serves as an index and sets
            // the size of ranks_.
            if (rank->id < 1 || rank->id > highestTableId)
                throw ParseError(fmt::format("rank record: id {} is not 1 to {}", rank->id, highestTableId));
            if (!lowest || rank->id < lowest->id) lowest = rank;
            highestId = std::max(highestId, rank->id);
            list.push_back(std::move(rank));
        } catch (const ParseError& e) {
            Log::warning("Skipped a malformed rank record: {}", e.what());
        }
    }
    // Ranks are held at the index of their id, so slot 0 stays null, as do ids without a record:
    // ids 1, 2 and 5 give six slots with 0, 3 and 4 null.
    ranks_.assign(static_cast<size_t>(highestId) + 1, nullptr);
    // An id named twice takes its last record. The default rank is the one the table holds at the lowest id, so
    // that it learns its promotion threshold as every rank in the table does.
    for (auto& rank : list)
        ranks_[static_cast<size_t>(rank->id)] = rank;
    // Looked up in ranks_ because lowest may be an earlier record of an id named twice, which the
    // loop above has replaced.
    defaultRank_ = lowest ? ranks_[static_cast<size_t>(lowest->id)] : nullptr;
    // Each rank hands its threshold to the one below: if rank 2 promotes at 300, rank 1 gets 300
    // as its next step. Below rank 1 or a gap in the ids GetRank() gives null, so a rank under a
    // gap keeps the int maximum. For a repeated id the last write comes from the record that was
    // kept.
    for (auto& rank : list)
        if (auto below = GetRank(rank->id - 1)) below->promoteToNextRankRep = rank->promoteRep;
}

// Init() has no early return here, so ranksInited need not be cleared. Ranks that callers still
// hold stay alive through their shared pointers but are no longer the ones in the table.
void RankUtils::ForceReinit() {
    defaultRank_.reset();
    ranks_.clear();
    Init();
}

std::shared_ptr<Rank> RankUtils::defaultRank() {
    if (!ranksInited) Init();
    return defaultRank_;
}

std::shared_ptr<Rank> RankUtils::GetRank(int rankId) {
    if (!ranksInited) Init();
    if (rankId <= 0 || static_cast<size_t>(rankId) >= ranks_.size()) return nullptr;
    return ranks_[static_cast<size_t>(rankId)];
}

const std::vector<std::shared_ptr<Rank>>& RankUtils::ranks() {
    if (!ranksInited) Init();
    return ranks_;
}

namespace {
// Server ids count from 1 and the arrays from 0; an id outside the array gives "", which the
// callers take as no term.
template <size_t N> std::string byServerId(const std::array<std::string_view, N>& table, int serverId) {
    if (serverId < 1 || serverId > static_cast<int>(N)) return "";
    return std::string(table[static_cast<size_t>(serverId - 1)]);
}
} // namespace

std::string ShieldInfo::name() const {
    std::string term = byServerId(names_textIdentifiers, serverId);
    // An unknown type must not reach ML, which would log an empty term as an error.
    return term.empty() ? "" : ML::Text(term);
}
std::string ShieldInfo::description() const {
    return ML::Text("shield_description");
}
std::string ShieldInfo::spriteName() const {
    return byServerId(spriteNames, serverId);
}
std::string ShieldInfo::shieldPurchaseDialogText() const {
    std::string term = byServerId(shieldPurchaseDialogTextsIdentifiers, serverId);
    return term.empty() ? "" : ML::Text(term);
}

const std::string& ShieldInfo::removeShieldDialogTitle() {
    // The text stays in the language of the first call until ForgetParsedTables() drops it.
    if (!removeTitle) removeTitle = ML::Text("dialog_removeShield_title");
    return *removeTitle;
}
const std::string& ShieldInfo::removeShieldDialogText() {
    if (!removeText) removeText = ML::Text("dialog_removeShield_text");
    return *removeText;
}

bool ShieldInfo::Purchasable() const {
    return PlayerInfo::remainingShieldTime() <= 0 && PlayerInfo::remainingShieldCooldown() <= 0;
}

// The pointer leads into the cache itself, so it holds only until ForgetParsedTables(). A table
// whose records are all malformed gives an empty list, not null, and that list is kept.
const std::vector<std::shared_ptr<ShieldInfo>>* ShieldInfo::GetShields() {
    if (shields) return &*shields;
    auto stored = Persistence::GetShieldTypes();
    if (!stored || stored->empty()) {
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::OtherTables);
        return nullptr;
    }
    std::vector<std::shared_ptr<ShieldInfo>> list;
    for (std::string_view r : Delimited::splitViews(*stored, ';')) {
        if (r.empty()) continue;
        try {
            DelimitedText f(r, ',', "shield record");
            auto s = std::make_shared<ShieldInfo>();
            s->serverId = f.toInt(0);
            s->duration = f.toInt(1);
            s->cooldown = f.toInt(2);
            s->price = f.toInt(3);
            if (s->serverId < 1 || s->serverId > shieldTypeCount)
                throw ParseError(fmt::format("shield record: unknown shield type {}", s->serverId));
            list.push_back(std::move(s));
        } catch (const ParseError& e) {
            Log::warning("Skipped a malformed shield record: {}", e.what());
        }
    }
    shields = std::move(list);
    return &*shields;
}

// Nothing is parsed here; each table is read again on its next use. References and pointers from
// GetShields(), ranks() and the removeShield texts must not be used across this call.
void ShieldInfo::ForgetParsedTables() {
    shields.reset();
    removeTitle.reset();
    removeText.reset();
    expsTable.reset();
    newTargetsSearchPrice.reset();
    buildersPrices.reset();
    defaultRank_.reset();
    ranks_.clear();
    // Without this the cleared rank list would count as parsed and stay empty.
    ranksInited = false;
}

} // namespace zq
