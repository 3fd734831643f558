#pragma once
// The credit price of each additional builder.
namespace zq {

class BuildersPrices {
public:
    static bool Init();
    static void ForceReinit();
    // The highest builder number in the table (at least 1); -1 without a table.
    static int maxBuilders();
    // The price of builder n (from 1); -1 beyond the table and without one.
    static int GetPriceForBuilder(int newBuilderNumber);
    // The stored table prices every builder the game offers, and its last record is closed. A reply cut short
    // after a whole record, or inside one, reads as a shorter table or with a wrong last price: the scenes that
    // download it fetch it again rather than use it.
    static bool CoversEveryBuilder();
};

} // namespace zq
