#pragma once
// The themed parts that window layouts are made of. Each maker builds a small tree of widgets under a parent,
// centred on the parent's origin (move it or anchor its widget), and returns handles to what a window wires.
// Names given here are the names the test driver finds them by ("Dialog/OK").
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "scenes/theme/Theme.h"

namespace zq {
class Ngui_Universal_DelegateButton;
}

namespace zq::Theme {

// A label in one of the theme's type styles.
enum class TextRole { Timer, Title, Value, Button, Body, Caption, Soft };
Label& label(SceneObject& parent, const std::string& name, const std::string& text, TextRole role);
// A glyph of the icon font by name ("paid", "close"); size in units.
Label& icon(SceneObject& parent, const std::string& name, const std::string& iconName, float size,
            glm::vec4 color = {1, 1, 1, 1});
// An empty area of `size` held at a corner or edge of the safe area: anchor (0, 0) bottom left, (1, 1) top right,
// (0.5, 1) top centre; `inset` from the edges it touches (the margin by default).
Widget& area(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
             glm::vec2 inset = {Space::kMargin, Space::kMargin});
// A full-screen gradient of void into haze (the 2D backdrop of scenes without a 3D background).
Sprite& backdrop(SceneObject& parent);
// A full-screen veil of void that takes every click: the scene under a window (60%) or a dialog.
Sprite& dimmer(SceneObject& parent, const std::string& name, float alpha = Palette::kSceneDimAlpha);

struct PanelPart {
    SceneObject* object = nullptr;
    Widget* area = nullptr;       // the panel's rectangle: anchor or size this
    Sprite* background = nullptr; // follows the area
};
// Cut corners (12), 94% fill, a 1.5 line and a soft shadow.
PanelPart panel(SceneObject& parent, const std::string& name, glm::vec2 size);
// An unavailable card: the outline alone.
void setWireOutline(PanelPart& panel, bool wire);

enum class ButtonKind { Normal, Primary };
struct ButtonPart {
    SceneObject* object = nullptr;
    Widget* area = nullptr; // the hit rectangle
    Button* button = nullptr;
    Sprite* face = nullptr;
    Sprite* halo = nullptr;
    Label* label = nullptr;
    Label* icon = nullptr; // when made with an icon
    void setKind(ButtonKind kind);
    ButtonKind kind() const { return kind_; }
    // Disabled: grey, takes no clicks.
    void setEnabled(bool on);
    void setText(const std::string& text);
    void setSize(glm::vec2 size);
    ButtonKind kind_ = ButtonKind::Normal;
};
// A click on a primary button confirms (a rising fifth); on any other it taps. A themed button plays its sound
// itself unless a delegate button on its object does (give that one its sound with `sounding`) or the button's
// own behaviour plays one (`playsOwnClickSound`).
const char* clickSound(ButtonKind kind);
Ngui_Universal_DelegateButton& sounding(Ngui_Universal_DelegateButton& d, ButtonKind kind = ButtonKind::Normal);
void playsOwnClickSound(ButtonPart& b);
// At least 64 high: a raised face over a dark 4 lip that it sinks 3 into when pressed; primary: light
// gradient, void text and a halo. The icon (an icon-font name) stands left of the text.
ButtonPart button(SceneObject& parent, const std::string& name, const std::string& text,
                  ButtonKind kind = ButtonKind::Normal, glm::vec2 size = {200, Shape::kButtonHeight},
                  const std::string& iconName = "");
// A 72 x 72 (or larger) button with an icon over a caption; an empty caption centres the icon.
ButtonPart iconButton(SceneObject& parent, const std::string& name, const std::string& iconName,
                      const std::string& caption, glm::vec2 size = {Shape::kTouchTarget, Shape::kTouchTarget});

// A one-line label whose font shrinks (to 60% at the least) while its text is wider than `width` units.
void fitWidth(Label& label, float width);

// Tabs whose faces a window sets itself (to `activeSprite` for the chosen one) take the primary look while their
// face shows it and the normal look otherwise, after the window's work of each frame.
void followTabFaces(SceneObject& holder, std::vector<ButtonPart> tabs,
                    const std::string& activeSprite = SpriteName::kButtonPrimary);

struct TabRowPart {
    SceneObject* object = nullptr;
    std::vector<ButtonPart> tabs;
    std::shared_ptr<int> activeIndex = std::make_shared<int>(-1);
    int active() const { return *activeIndex; }
    // Marks one tab active (primary look); raises nothing.
    void select(int index);
    std::shared_ptr<Signal<int>> selected; // raised with the index of a clicked tab, after it became active
};
TabRowPart tabRow(SceneObject& parent, const std::string& name, const std::vector<std::string>& texts,
                  const std::vector<std::string>& iconNames, float tabWidth, int active = 0);

// An amount with its currency's inline icon ("$", "BC", "C"), red while the player cannot pay it.
struct PricePart {
    SceneObject* object = nullptr;
    Label* label = nullptr;
    std::string currency;
    void set(const std::string& amount, bool affordable = true);
};
PricePart price(SceneObject& parent, const std::string& name, const std::string& currency, const std::string& amount,
                bool affordable = true);

// One row of an info window: icon, name, value and the next level's gain, on a width.
struct StatRowPart {
    SceneObject* object = nullptr;
    Widget* area = nullptr;
    Label* icon = nullptr;
    Label* name = nullptr;
    Label* value = nullptr;
    Label* gain = nullptr;
};
// Shows the glyph of a statistics icon named by the tables (none for a name it does not know); the names it knows.
void showStatIcon(Label& icon, const std::string& statIconName);
std::vector<std::string> statIconNames();
StatRowPart statRow(SceneObject& parent, const std::string& name, const std::string& iconName, const std::string& title,
                    const std::string& value, const std::string& gain, float width);

// A clipped list that scrolls vertically; rows are made under `view` at growing depth below each other.
struct ListPart {
    SceneObject* object = nullptr;
    PanelPart frame;
    ScrollView* view = nullptr;
    float spacing = Space::kSmall;
    float nextTop = 0;
    // A row of the list's width: a raised strip with a text, placed under the last one.
    Widget& addRow(const std::string& name, const std::string& text, float height = 48);
};
ListPart list(SceneObject& parent, const std::string& name, glm::vec2 size);

// Signs at the sides of a row that scrolls sideways (cards of a shop, programs of a strip): a chevron stands at
// each side where items lie out of sight, and a tap on it moves the row that way. Made in the view's parent, each
// straddling an edge of the view. `height` 0 takes the view's height (at most a touch target's).
void scrollHints(ScrollView& view, float height = 0);

struct ProgressBarPart {
    SceneObject* object = nullptr;
    ProgressBar* bar = nullptr;
    Sprite* fill = nullptr;
};
ProgressBarPart progressBar(SceneObject& parent, const std::string& name, float width, glm::vec4 color,
                            float value = 0);

struct SliderPart {
    SceneObject* object = nullptr;
    Slider* slider = nullptr;
};
SliderPart slider(SceneObject& parent, const std::string& name, float width, float value = 0);

struct TextInputPart {
    SceneObject* object = nullptr;
    TextInput* input = nullptr;
    Label* text = nullptr;
};
TextInputPart textInput(SceneObject& parent, const std::string& name, float width, const std::string& placeholder);

// Cut 24, the accent bracket on the cut corner, a wide-set title at the top left and a close button at the top
// right.
struct WindowPart {
    SceneObject* object = nullptr;
    Sprite* background = nullptr;
    Label* title = nullptr;
    ButtonPart close;
    SceneObject* content = nullptr; // the area under the title, inset by the margin
};
WindowPart window(SceneObject& parent, const std::string& name, const std::string& title, glm::vec2 size);

// 560 wide: title, body, and the primary button on the right (a secondary one left of it when given).
// Its height follows the body.
struct DialogPart {
    SceneObject* object = nullptr;
    Sprite* background = nullptr;
    Label* title = nullptr;
    Label* body = nullptr;
    ButtonPart primary;
    ButtonPart secondary;
    void layout();
};
DialogPart dialog(SceneObject& parent, const std::string& name, const std::string& title, const std::string& body,
                  const std::string& primaryText, const std::string& secondaryText = "");

// One line of text on a small panel, sized to the text.
struct ToastPart {
    SceneObject* object = nullptr;
    PanelPart plate;
    Label* label = nullptr;
    void setText(const std::string& text, glm::vec4 color = Palette::kText);
};
ToastPart toast(SceneObject& parent, const std::string& name);

// Discs of 68 on a circle of radius 134 around the parent's origin, each with a caption on a tag; entries start
// at the top left and go clockwise.
struct RingMenuPart {
    SceneObject* object = nullptr;
    std::vector<ButtonPart> discs;
    std::vector<Label*> captions;
};
struct RingEntry {
    std::string name, iconName, caption;
    bool primary = false;
    bool enabled = true;
    float angle = 0; // degrees clockwise from up
};
RingMenuPart ringMenu(SceneObject& parent, const std::string& name, const std::vector<RingEntry>& entries);

// Motion: a window or dialog fades in while rising 16 (200 ms) to where it stands; a ring menu opens out from its
// centre (160 ms). Each plays the object's own tweens again when called again.
void playWindowOpen(SceneObject& windowObject);
void playRingOpen(SceneObject& ringObject);

// Plays the opening motion each time its object is shown. The window, dialog and ring menu parts carry one, so
// whatever shows them (a window manager, a controller, a scene) opens them alike. The motion starts in the first
// frame after the object is shown, once the layout has put it in place.
class OpenMotion : public Component {
public:
    enum class Kind { Window, Ring };
    Kind kind = Kind::Window;

protected:
    void onEnable() override { pending_ = true; }
    void frame() override;

private:
    bool pending_ = false;
};

} // namespace zq::Theme
