#pragma once
// The fight as a player works it by taps: a node selected on the screen, then a program of the strip found,
// scrolled into view and tapped.
#include <cstddef>
#include <functional>

#include "programs/NetProgramType.h"

namespace zq {
class NetNode;
class Ngui_Fight_VirusesInventoryItem;
} // namespace zq

namespace zq::test {

class GameTest;

class FightJourney {
public:
    explicit FightJourney(GameTest& game)
        : t(game) {}

    // Taps a node until the fight selects it, turning the view when another node stands in front of it and
    // tapping away a story message that stands over it.
    bool select(NetNode& node);
    // The first item of the strip that fits the selected node now and has copies left: of a category, of a type,
    // or any; none when there is no such item.
    static Ngui_Fight_VirusesInventoryItem* item(NetProgramCategory category);
    static Ngui_Fight_VirusesInventoryItem* item(NetProgramType type);
    static Ngui_Fight_VirusesInventoryItem* anyItem();
    // Scrolls the strip with the wheel until the item shows whole, and taps it.
    void tapItem(Ngui_Fight_VirusesInventoryItem& item);
    // Every 4 s, installs an attack program on each held node that borders one the attacker does not hold and runs
    // fewer than `programsPerNode` programs, until the fight ends, `done` holds or `maxSeconds` have passed.
    void pushFromTheFront(double maxSeconds, const std::function<bool()>& done = nullptr, size_t programsPerNode = 2);
    // Whether the attacker has all the data of the defender's Core.
    static bool coreDownloaded();
    // The players' countries, which the world's tables may not name yet, get a name of their own.
    static void nameCountries();

private:
    void clearMessagesOver(const NetNode& node);
    GameTest& t;
};

} // namespace zq::test
