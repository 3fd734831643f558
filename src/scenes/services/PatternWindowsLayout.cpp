/*
 * Builds three pattern windows and the head-up button that leads to them. The head-up button shows
 * the generator window, whose copy button in turn shows the tile-tapping reader; both go through
 * NguiWindowManager by window type, not by pointer. Each window is made inactive, given its
 * component and wired, then stored in the controller's matching field. The tile grids are only
 * described here, by a parent, a template, a spacing and two colours.
 */
#include "scenes/services/PatternWindowsLayout.h"

#include "administration/NetAdministrationControls.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "scenes/theme/Parts.h"
#include "services/pattern/PatternWindows.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/SmallControls.h"

namespace zq {

using namespace Theme;

namespace {
constexpr glm::vec2 windowSize{640, 600};
constexpr float tileSpacing = 34;
constexpr glm::vec2 hudButton{96, 80};
// The head-up button stands in the bottom row beside rebuild mode's and the console's, where the network's own
// actions stand; rebuild mode has its own buttons there and puts it away.
constexpr float hudLeft = 2 * (hudButton.x + Space::kSmall);

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
// The title is set through a localisation term, not a fixed text. The window is inactive on
// return, so a component the caller adds can have its fields filled before it is created.
WindowPart patternWindow(SceneObject& windows, const std::string& name, const std::string& titleTerm) {
    WindowPart w = window(windows, name, "", windowSize);
    w.title->object().addComponent<LocalizeUILabel>().term = titleTerm;
    w.close.button->object().addComponent<Ngui_HideActiveWindow>();
    w.object->setActive(false);
    return w;
}
// A tile: a white square the window colours; the pattern reader's take taps.
Engine::Template tile(bool tappable) {
    return [tappable](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Tile", parent);
        auto& s = o.addComponent<Sprite>();
        s.setSprite(SpriteName::kWhite);
        // Only tappable tiles catch the pointer; the others let a tap through to what lies behind
        // them.
        if (tappable) {
            s.setRaycastTarget(true);
            o.addComponent<Button>();
        }
        return o;
    };
}
PatternTiles tiles(SceneObject& content, float y, bool tappable) {
    PatternTiles t;
    SceneObject& parent = Engine::createObject("Grid", &content);
    // The grid's square is one spacing per tile along each side, so it follows patternSize when
    // that changes.
    parent.addComponent<Widget>().setSize(glm::vec2(tileSpacing * LPatternGenerator::patternSize));
    place(parent, 0, y);
    t.quadsParent = &parent;
    t.quad = tile(tappable);
    t.spacing = {tileSpacing, tileSpacing};
    t.mat0 = Palette::kVoid;
    t.mat1 = Palette::kText;
    return t;
}
} // namespace

void buildPatternWindows(SceneObject& windows, SceneObject& hud, NetAdministrationControls& c) {
    {
        WindowPart w = patternWindow(windows, "FriendlyHackGenerator", "pattern_generator_title");
        auto& win = w.object->addComponent<Ngui_Administration_FriendlyHackGeneratorWindow>();
        win.grid = tiles(*w.content, 40, false);
        // The button sits on the window object itself, so tapping the window asks for a refresh
        // without a separate control.
        auto& tap = w.object->addComponent<Button>();
        Ref<Ngui_Administration_FriendlyHackGeneratorWindow> ref(&win);
        tap.clicked().connectForever([ref] {
            if (ref) ref->Refresh(true);
        });
        ButtonPart copy =
            button(*w.content, "CopyCode", ML::Text("pattern_copyCode"), ButtonKind::Normal, {260, 56}, "grid_on");
        // Counted from the window's bottom edge: -600 / 2 + 90 = -210.
        place(*copy.object, 0, -windowSize.y / 2 + 90);
        copy.button->clicked().connectForever(
            [] { NguiWindowManager::ShowWindow(NguiWindowType::Administration_EasterReader, false); });
        c.friendlyHackGeneratorWindow_inspector = &win;
    }
    {
        WindowPart w = patternWindow(windows, "FriendlyHackReader", "pattern_reader_title");
        auto& win = w.object->addComponent<Ngui_Administration_FriendlyHackReaderWindow>();
        // The scanner lives on the window's own object and so shares its lifetime and its active
        // state.
        win.scanner = &w.object->addComponent<LPatternReader>();
        c.friendlyHackReaderWindow_inspector = &win;
    }
    {
        WindowPart w = patternWindow(windows, "PatternReader", "pattern_copy_title");
        auto& win = w.object->addComponent<Ngui_Administration_EasterReaderWindow>();
        win.grid = tiles(*w.content, 60, true);
        Label& data = label(*w.content, "Data", "", TextRole::Caption);
        // The pattern data is shown as it is: with markup on, characters that look like tags would
        // be swallowed or change the style.
        data.setMarkup(false);
        data.setFace(FontFace::Display);
        place(data.object(), 0, -windowSize.y / 2 + 80);
        win.patternDataLabel = &data;
        c.easterReaderWindow_inspector = &win;
    }
    // The variable already hides the theme's function of the same name within its own initialiser,
    // so the call has to be qualified.
    Widget& area = Theme::area(hud, "FriendlyHack", {0, 0}, hudButton, {Space::kMargin + hudLeft, Space::kMargin});
    // The area is listed, not the button, so that the whole corner goes away together.
    c.uiToHideInEditMode.emplace_back(&area.object());
    ButtonPart open = iconButton(area.object(), "Open", "qr_code_2", ML::Text("pattern_open"), hudButton);
    open.button->clicked().connectForever(
        [] { NguiWindowManager::ShowWindow(NguiWindowType::Administration_FriendlyHackGenerator, false); });
}

} // namespace zq
