/*
 * Turns a seeded random number generator into player input. Each step first records a changed
 * purse, then either restarts an ended game or rolls once to choose a kind of event, draws its
 * details, notes it in the trail and only then sends it to the game. Everything random comes from
 * the one generator, so adding, removing or reordering a draw changes all later events of a seed.
 * The two functions at the end read the length and the seeds of a run from the environment.
 */
#include "Monkey.h"

#include <cstdlib>
#include <fmt/format.h>

#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"

namespace zq::test {

namespace {

// The trail keeps this many entries, purse changes and restarts included; note drops the oldest
// beyond that.
constexpr size_t kTrail = 40;

// Texts a player may type: plain, long, markup-like, right to left, emoji, and bytes that are not UTF-8.
const char* const kTexts[] = {"a",
                              "Zerlinq 42",
                              "[b]bold[/b] <i>",
                              "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d",
                              "😀🚀",
                              "%s %d {0} \\n \" ' ;,@",
                              "\xc3\x28 broken \xff",
                              "0123456789012345678901234567890123456789"};

const Key kKeys[] = {Key::Escape, Key::Enter, Key::Backspace, Key::Delete, Key::Tab,  Key::Left,
                     Key::Right,  Key::Up,    Key::Down,      Key::Space,  Key::A,    Key::Z,
                     Key::Digit1, Key::F1,    Key::F5,        Key::F11,    Key::Plus, Key::Minus};

// The right and bottom limits are excluded: on a screen 800 wide, x may be 0 but not 800.
bool onScreen(glm::vec2 p) {
    const glm::vec2 size = Display::screenSize();
    return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

} // namespace

// The draws inside braces run from left to right, so x is drawn before y on every compiler and a
// seed keeps its points.
glm::vec2 Monkey::anywhere() {
    const glm::vec2 size = Display::screenSize();
    return {between(0, size.x - 1), between(0, size.y - 1)};
}

// Gathers the reachable buttons and the visible nodes in one list and draws evenly from it: with
// six buttons and two nodes, each has one chance in eight.
glm::vec2 Monkey::target(std::string& what) {
    std::vector<std::pair<glm::vec2, std::string>> places;
    for (Button* button : Engine::findObjectsOfType<Button>()) {
        auto* w = button->object().getComponent<Widget>();
        if (!w || !Ui::isVisible(*w) || !Ui::isReachable(*w)) continue;
        if (const glm::vec2 c = w->screenRect().center(); onScreen(c)) places.emplace_back(c, button->object().name());
    }
    if (Camera* camera = Camera::main())
        for (const Ref<NetNode>& n : NetNodeManager::allNodes) {
            if (!n) continue;
            const glm::vec2 p(camera->worldToScreenPoint(n->object().position()));
            // A point behind the camera can still project onto the screen, hence the test of z. A
            // node under a UI element is left out because the tap would meet the UI first.
            if (camera->worldToScreenPoint(n->object().position()).z > 0 && onScreen(p) && !Ui::hitTest(p))
                places.emplace_back(p, "node " + std::to_string(n->serverId));
        }
    // An empty list has to be handled before the draw, as below needs a count of at least one.
    if (places.empty()) {
        what = "anywhere";
        return anywhere();
    }
    const auto& chosen = places[static_cast<size_t>(below(static_cast<int>(places.size())))];
    what = chosen.second;
    return chosen.first;
}

// Called before the event is sent, so the entry carries the scene the event started in and is
// already in the trail if the event makes the game fail.
void Monkey::note(std::string event) {
    scenes_.insert(Engine::currentSceneName());
    trail_.push_back(Engine::currentSceneName() + ": " + std::move(event));
    if (trail_.size() > kTrail) trail_.pop_front();
}

std::string Monkey::trail() const {
    std::string out;
    for (const std::string& e : trail_)
        out += "  " + e + "\n";
    return out;
}

// The stored text starts empty, so the first call always makes an entry. Later entries stand
// between the event after which the purse changed and the next one.
void Monkey::notePurse() {
    std::string purse = fmt::format("purse: gold {} bc {} credits {}", PlayerInfo::currency_gold(),
                                    PlayerInfo::currency_bitcoins(), PlayerInfo::currency_credits());
    if (purse == purse_) return;
    purse_ = purse;
    note(std::move(purse));
}

void Monkey::step() {
    notePurse();
    // A restart takes up the whole step: nothing is rolled and no input is sent until the next
    // call.
    if (game_.gameEnded()) {
        note("the game ended; started again");
        ++restarts_;
        game_.restartGame();
        return;
    }
    auto at = [](glm::vec2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); };
    // The limits below are cumulative, so the chance of an event is the gap to the limit before
    // it: a roll of 60 is under 61 but not under 57 and gives a double tap, which has 4 chances in
    // 100. Changing one limit also changes the share of the next branch.
    const int roll = below(100);
    std::string what;
    if (roll < 45) {
        const glm::vec2 p = target(what);
        note("tap " + what + " " + at(p));
        game_.tapAt(p);
    } else if (roll < 57) {
        const glm::vec2 p = anywhere();
        note("tap anywhere " + at(p));
        game_.tapAt(p);
    } else if (roll < 61) {
        const glm::vec2 p = target(what);
        note("double tap " + what + " " + at(p));
        game_.doubleTapAt(p);
    } else if (roll < 66) {
        const glm::vec2 p = target(what);
        const double seconds = between(0.2f, 2.5f);
        note(fmt::format("hold {} {} for {:.1f} s", what, at(p), seconds));
        game_.holdAt(p, seconds);
    } else if (roll < 74) {
        // Half of the drags start on a target, the others anywhere, in which case the name in the
        // note stays empty. The start is drawn before the end.
        const glm::vec2 from = below(2) ? target(what) : anywhere(), to = anywhere();
        const double seconds = between(0.05f, 0.8f);
        note(fmt::format("drag {} {} to {} in {:.2f} s", what, at(from), at(to), seconds));
        // One drag in four holds still for 0.5 to 1.5 seconds first; of the others, one in five
        // uses the right button.
        if (below(4) == 0)
            game_.holdAndDragAt(from, to, between(0.5f, 1.5f), seconds);
        else
            game_.dragAt(from, to, seconds, below(5) == 0 ? MouseButton::Right : MouseButton::Left);
    } else if (roll < 78) {
        const glm::vec2 p = anywhere();
        const float lines = between(-6, 6);
        note(fmt::format("wheel {} by {:.1f}", at(p), lines));
        game_.wheelAt(p, lines);
    } else if (roll < 80) {
        const glm::vec2 p = anywhere();
        const float from = between(20, 300), to = between(20, 300);
        note(fmt::format("pinch {} from {:.0f} to {:.0f}", at(p), from, to));
        game_.pinchAt(p, from, to, between(0.1f, 0.6f));
    } else if (roll < 88) {
        const Key key = kKeys[below(static_cast<int>(std::size(kKeys)))];
        KeyModifiers mods;
        // The modifiers are drawn separately, so both are held in about one key press in 48.
        mods.shift = below(6) == 0;
        mods.ctrl = below(8) == 0;
        note(fmt::format("key {}{}{}", mods.ctrl ? "ctrl " : "", mods.shift ? "shift " : "", static_cast<int>(key)));
        game_.press(key, mods);
    } else if (roll < 92) {
        const char* text = kTexts[below(static_cast<int>(std::size(kTexts)))];
        note(fmt::format("type \"{}\"", text));
        game_.type(text);
    } else if (roll < 99) {
        // A third of the waits are long, 2 to 12 seconds; the rest stay under about 1.5 seconds.
        const double seconds = below(3) == 0 ? between(2, 12) : between(0.1f, 1.5f);
        note(fmt::format("wait {:.1f} s", seconds));
        game_.wait(seconds);
    } else {
        const double seconds = between(1, 120);
        note(fmt::format("switch away for {:.0f} s", seconds));
        game_.suspend(seconds);
    }
}

// A variable that is unset, is not a number, or is zero or less leaves the short form in place.
int monkeyEvents(int shortForm) {
    const char* v = std::getenv("ZERLINQ_MONKEY_EVENTS");
    if (auto n = v ? Delimited::parseInt(v) : std::nullopt; n && *n > 0) return *n;
    return shortForm;
}

// Entries that do not parse or are negative are skipped: "3,-1,5" gives 3 and 5. Order and
// duplicates are kept, and a number beyond 32 bits keeps only its low 32 bits.
std::vector<uint32_t> monkeySeeds(std::vector<uint32_t> shortForm) {
    const char* v = std::getenv("ZERLINQ_MONKEY_SEEDS");
    if (!v || !*v) return shortForm;
    std::vector<uint32_t> seeds;
    for (const std::string& s : Delimited::split(v, ','))
        if (auto n = Delimited::parseLong(s); n && *n >= 0) seeds.push_back(static_cast<uint32_t>(*n));
    // A list without one usable seed falls back to the short form instead of leaving the tests
    // with no seeds.
    return seeds.empty() ? shortForm : seeds;
}

} // namespace zq::test
