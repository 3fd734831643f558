#pragma once
// The shield types the player can buy: hours of protection, hours until the next may be bought (both counted
// from the purchase), and the price in credits. The game knows the types 1 to 3.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

class ShieldInfo {
public:
    // Indexed by serverId - 1: the name's term, the icon and the purchase question's term of each type.
    static constexpr std::array<std::string_view, 3> names_textIdentifiers = {
        "shieldDuration_1Day", "shieldDuration_2Days", "shieldDuration_7Days"};
    static constexpr std::array<std::string_view, 3> spriteNames = {"Shield_01", "Shield_02", "Shield_03"};
    static constexpr std::array<std::string_view, 3> shieldPurchaseDialogTextsIdentifiers = {
        "dialog_activateShield_text_1day", "dialog_activateShield_text_2days", "dialog_activateShield_text_7days"};

    int serverId = 0;
    int duration = 0; // hours
    int cooldown = 0; // hours
    int price = 0;    // credits

    std::string name() const;
    std::string description() const;
    std::string spriteName() const;
    std::string shieldPurchaseDialogText() const;
    // The same for every type: neither the shield nor its cooldown is running.
    bool Purchasable() const;

    // Parsed on first use and kept for the run; none when the table is missing (then tried again next time).
    static const std::vector<std::shared_ptr<ShieldInfo>>* GetShields();
    // The question asked when the player starts a hack under their own shield; taken once.
    static const std::string& removeShieldDialogTitle();
    static const std::string& removeShieldDialogText();

    // Forgets every parsed table of this family (level, rank, builder and shield), as a new run would.
    static void ForgetParsedTables();
};

} // namespace zq
