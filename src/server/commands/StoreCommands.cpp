// What the player buys and is offered: skins for credits; credit packs and the special offer from the platform's
// store, of which only the test store's receipts are taken; and the in-game promo, which pays once for opening it.
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>
#include <optional>

#include "core/util/DelimitedText.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

// Node skins have server ids from here up, while a combination holds only the offset: nodes part 5
// is skin 105. Background parts are used as ids unchanged.
constexpr int firstNodesSkin = 100;
constexpr int skinsPerKind = 100;

// The terms of one skin as buySkin checks them; both fields fall back to 0, which means free or
// open to everyone.
struct SkinRow {
    int price = 0;
    int repNeeded = 0;
};

// Scans the table text on each call and stops at the first record with the id. Field 0 is the id,
// 2 the price and 3 the reputation needed, so "7,x,300,20" gives price 300 and reputation 20. An
// empty result means the shop has no such skin.
std::optional<SkinRow> skinRow(const GameTables& tables, int serverId) {
    for (const auto& record : Delimited::split(tables.skinsText().text, ';')) {
        if (record.empty()) continue;
        DelimitedText f(record, ',', "skin");
        if (f.intOr(0, -1) == serverId) return SkinRow{f.intOr(2, 0), f.intOr(3, 0)};
    }
    return std::nullopt;
}

bool ownsSkin(CommandContext& c, int64_t player, int serverId) {
    SQLite::Statement q(c.store.db(), "SELECT 1 FROM player_skins WHERE player_id = ? AND skin = ?");
    q.bind(1, player);
    q.bind(2, serverId);
    return q.executeStep();
}

std::string buySkin(CommandContext& c) {
    const int64_t player = c.ownPlayer("id");
    const int serverId = c.request.integer32("id_skin");
    const auto row = skinRow(c.tables, serverId);
    if (!row) throw CommandError(ErrorKind::Unknown, "no such skin");
    // A repeated purchase ends here, before any check or payment, so a request sent twice is
    // charged once.
    if (ownsSkin(c, player, serverId)) return "ok";
    // With two arguments SQLite's max compares values within the row. A player who once reached
    // the needed reputation may still buy after losing it: 80 now with a best of 120 passes a
    // limit of 100.
    SQLite::Statement q(c.store.db(), "SELECT credits, max(reputation, max_reputation) FROM players WHERE id = ?");
    q.bind(1, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such player");
    if (q.getColumn(1).getInt() < row->repNeeded) throw CommandError(ErrorKind::Unknown, "reputation too low");
    if (q.getColumn(0).getInt64() < row->price) throw CommandError(ErrorKind::Unknown, "not enough credits");
    // Reached only after both checks above, so the price never exceeds the credits that were read.
    SQLite::Statement pay(c.store.db(), "UPDATE players SET credits = credits - ? WHERE id = ?");
    pay.bind(1, row->price);
    pay.bind(2, player);
    pay.exec();
    SQLite::Statement own(c.store.db(), "INSERT INTO player_skins(player_id, skin) VALUES(?, ?)");
    own.bind(1, player);
    own.bind(2, serverId);
    own.exec();
    return "ok";
}

// A combination may hold the free skins, bought ones and the part the player wears already.
std::string setSkin(CommandContext& c) {
    const int64_t player = c.ownPlayer("id");
    const int combination = c.request.integer32("skin");
    // Division and remainder keep the sign in C++: -5 would split into background 0, which is
    // allowed, and nodes -5, which would then be looked up as skin 95.
    if (combination < 0) throw CommandError(ErrorKind::Unknown, "no such skin");
    SQLite::Statement q(c.store.db(), "SELECT skin FROM players WHERE id = ?");
    q.bind(1, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such player");
    const int current = q.getColumn(0).getInt();
    // 305 splits into background 3 and nodes 5, each judged by itself. A part of 0 is the free one
    // and needs no row in player_skins.
    const int background = combination / skinsPerKind, nodes = combination % skinsPerKind;
    const bool backgroundOk = background == 0 || background == current / skinsPerKind ||
                              (skinRow(c.tables, background) && ownsSkin(c, player, background));
    // The part already worn passes without a purchase, so a player can change the background and
    // keep the nodes. Otherwise the skin must be both in the table and owned.
    const bool nodesOk = nodes == 0 || nodes == current % skinsPerKind ||
                         (skinRow(c.tables, firstNodesSkin + nodes) && ownsSkin(c, player, firstNodesSkin + nodes));
    if (!backgroundOk || !nodesOk) throw CommandError(ErrorKind::Unknown, "skin not owned");
    SQLite::Statement set(c.store.db(), "UPDATE players SET skin = ? WHERE id = ?");
    set.bind(1, combination);
    set.bind(2, player);
    set.exec();
    return "ok";
}

// What each store product pays. The special offer also brings a builder, while one is left to have.
struct StoreProduct {
    // Compared as text with the product the request names, so ids must match exactly and stay
    // distinct.
    const char* id;
    int credits;
    int builders;
};
constexpr StoreProduct storeProducts[] = {{"1", 100, 0},  {"2", 550, 0},  {"3", 1200, 0},
                                          {"4", 2500, 0}, {"5", 6500, 0}, {"100", 1000, 1}};
// Must stay equal to an id in storeProducts: applyPurchase records that id, and specialOffersText
// looks for it to end the offer.
constexpr const char* specialOfferProduct = "100";
// A new player is offered the special offer for this long.
constexpr int64_t specialOfferSeconds = 72 * 3600;
constexpr const char* testStore = "TestStore";

// Replies "credits,builders;", for instance "1550,3;", from the row as it stands at the call. A
// repeated purchase therefore also shows whatever was spent or earned in between.
std::string balanceText(CommandContext& c, int64_t player) {
    SQLite::Statement q(c.store.db(), "SELECT credits, builders FROM players WHERE id = ?");
    q.bind(1, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such player");
    return fmt::format("{},{};", q.getColumn(0).getInt64(), q.getColumn(1).getInt());
}

// A purchase is applied once per store transaction; the same transaction again gets the balance it brought.
std::string applyPurchase(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    const std::string store = c.request.text("store"), productId = c.request.text("product"),
                      transaction = c.request.text("transaction"), receipt = c.request.text("receipt");
    // Stays null for an unknown product id, which the next check refuses before the pointer is
    // used. A matching receipt for product 2 in transaction t1 reads "TestStore:t1:2".
    const StoreProduct* product = nullptr;
    for (const auto& p : storeProducts)
        if (productId == p.id) product = &p;
    // No real store can be asked here: only the test store's own receipts stand.
    if (!product || store != testStore || transaction.empty() ||
        receipt != std::string(testStore) + ":" + transaction + ":" + productId)
        throw CommandError(ErrorKind::InvalidPaymentException);
    SQLite::Statement seen(c.store.db(), "SELECT player_id, product FROM purchases WHERE store = ? AND "
                                         "transaction_id = ?");
    seen.bind(1, store);
    seen.bind(2, transaction);
    // A known transaction must come from the same player for the same product. Then only the
    // balance is sent and nothing is paid; any difference is refused, so one transaction cannot
    // pay two players.
    if (seen.executeStep()) {
        if (seen.getColumn(0).getInt64() != player || seen.getColumn(1).getString() != productId)
            throw CommandError(ErrorKind::InvalidPaymentException);
        return balanceText(c, player);
    }
    // This row is what the lookup above finds when the transaction comes again; without it each
    // repeat would pay once more.
    SQLite::Statement record(c.store.db(), "INSERT INTO purchases(store, transaction_id, player_id, product, at) "
                                           "VALUES(?, ?, ?, ?, ?)");
    record.bind(1, store);
    record.bind(2, transaction);
    record.bind(3, player);
    record.bind(4, productId);
    record.bind(5, c.now);
    record.exec();
    // One less than the number of pieces the split returns, used below as the ceiling for
    // builders.
    const int maxBuilders = static_cast<int>(Delimited::split(c.tables.buildersText().text, ';').size()) - 1;
    // The inner max keeps the ceiling from taking builders away. With a ceiling of 5, the offer
    // turns 4 builders into 5, leaves 5 at 5 and leaves 6 at 6. Credits are paid in full either
    // way, and products that bring 0 builders leave the count unchanged.
    SQLite::Statement pay(c.store.db(),
                          "UPDATE players SET credits = credits + ?, builders = min(builders + ?, max(builders, ?)) "
                          "WHERE id = ?");
    pay.bind(1, product->credits);
    pay.bind(2, product->builders);
    pay.bind(3, maxBuilders);
    pay.bind(4, player);
    pay.exec();
    return balanceText(c, player);
}

// The promos the server runs: an image and a page of this server's own, and the credits paid for opening it.
struct Promo {
    int id;
    int reward;
    const char* title;
};
constexpr Promo promos[] = {{1, 50, "ingamePromo_1_title"}};

// Empty means the player has not answered this promo. Callers test only whether a choice exists,
// so taken and refused weigh the same.
std::optional<std::string> promoChoice(CommandContext& c, int64_t player, int promo) {
    SQLite::Statement q(c.store.db(), "SELECT choice FROM promo_choices WHERE player_id = ? AND promo = ?");
    q.bind(1, player);
    q.bind(2, promo);
    if (!q.executeStep()) return std::nullopt;
    return q.getColumn(0).getString();
}

std::string activePromos(CommandContext& c) {
    const int64_t player = c.ownPlayer("id");
    std::string text;
    // Each open promo becomes one record of six fields: id, 1, reward, title, page and image. The
    // last two are built from the request's origin and the promo id, so a new entry in promos
    // needs both files under its id.
    for (const auto& p : promos)
        if (!promoChoice(c, player, p.id))
            text += fmt::format("{},1,{},{},{}/promo/{}.html,{}/promo/{}.png;", p.id, p.reward, p.title, c.origin, p.id,
                                c.origin, p.id);
    return text;
}

// Taking pays the reward once; a promo taken or refused is offered no more.
std::string choosePromo(CommandContext& c, const char* choice) {
    const int64_t player = c.ownPlayer("id_player");
    const int id = c.request.integer32("id_promo");
    const Promo* promo = nullptr;
    for (const auto& p : promos)
        if (p.id == id) promo = &p;
    if (!promo) throw CommandError(ErrorKind::Unknown, "no such promo");
    // The first answer stands: a promo refused earlier is not paid when taken later, and a second
    // taking gets "ok" without credits.
    if (promoChoice(c, player, id)) return "ok";
    SQLite::Statement note(c.store.db(), "INSERT INTO promo_choices(player_id, promo, choice) VALUES(?, ?, ?)");
    note.bind(1, player);
    note.bind(2, id);
    note.bind(3, choice);
    note.exec();
    // The conversion makes this a comparison of text; two plain char pointers would be compared by
    // address.
    if (std::string(choice) == "taken") {
        SQLite::Statement pay(c.store.db(), "UPDATE players SET credits = credits + ? WHERE id = ?");
        pay.bind(1, promo->reward);
        pay.bind(2, player);
        pay.exec();
    }
    return "ok";
}

} // namespace

std::string specialOffersText(CommandContext& c, int64_t player) {
    // The placeholders bind in textual order, so the subquery takes the first two and the outer
    // WHERE the third. A single recorded purchase of the offer ends it for good.
    SQLite::Statement q(c.store.db(), "SELECT created_at, (SELECT COUNT(*) FROM purchases WHERE player_id = ? AND "
                                      "product = ?) FROM players WHERE id = ?");
    q.bind(1, player);
    q.bind(2, specialOfferProduct);
    q.bind(3, player);
    if (!q.executeStep() || q.getColumn(1).getInt() > 0) return "";
    // Seconds until the offer closes. An account created at 1000000 has 59200 left at 1200000,
    // giving "100,59200;"; at exactly 72 hours nothing is left and the text is empty.
    const int64_t left = q.getColumn(0).getInt64() + specialOfferSeconds - c.now;
    return left > 0 ? fmt::format("{},{};", specialOfferProduct, left) : "";
}

// Lists skin ids in ascending order, each followed by a semicolon, as in "3;105;", or nothing when
// none were bought. Free skins have no row and do not appear.
std::string boughtSkinsText(CommandContext& c, int64_t player) {
    SQLite::Statement q(c.store.db(), "SELECT skin FROM player_skins WHERE player_id = ? ORDER BY skin");
    q.bind(1, player);
    std::string text;
    while (q.executeStep())
        text += std::to_string(q.getColumn(0).getInt()) + ";";
    return text;
}

void addStoreCommands(CommandList& list) {
    list.add("player_buy_skin", {true, buySkin});
    list.add("player_set_skin", {true, setSkin});
    list.add("iap_purchase_apply", {true, applyPurchase});
    list.add("player_get_active_ingame_promos", {true, activePromos});
    // Both promo commands share choosePromo and differ only in the word stored; "taken" is the one
    // that pays.
    list.add("ingame_promo_reward", {true, [](CommandContext& c) { return choosePromo(c, "taken"); }});
    list.add("ingame_promo_reject", {true, [](CommandContext& c) { return choosePromo(c, "refused"); }});
}

} // namespace zq::server
