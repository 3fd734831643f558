/*
 * Builds the interface parts of the theme: each builder makes child objects under a given parent,
 * dresses them with sprites, labels and behaviours, and returns a struct of handles to them.
 * Buttons share one frame; after it is made, the kind sets sprite and colours and the layout
 * centres icon and text from their measured widths, so text has to be in place before layout.
 * Later changes go through the parts' methods, which repeat those steps. Where other code may
 * change a text, a sprite or a scroll position directly, small components compare it in the late
 * frame and catch up.
 */
#include "scenes/theme/Parts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/text/Unicode.h"
#include "platform/ui/UiTweens.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq::Theme {

namespace {

constexpr float kPanelShadowMargin = 20; // must match the shadow sprites' margin
constexpr float kHaloMargin = 22;
constexpr float kShadowDrop = 4;    // the shadow falls a little below its panel
constexpr float kNormalTint = 0.9f; // button faces at rest; hover shows them at full brightness

SceneObject& child(SceneObject& parent, const std::string& name) {
    return Engine::createObject(name, &parent);
}

template <class W> W& widgetOn(SceneObject& o, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    auto& w = o.addComponent<W>();
    w.setPivot(pivot);
    w.setSize(size);
    return w;
}

Sprite& sprite(SceneObject& parent, const std::string& name, const char* spriteName, glm::vec2 size,
               Sprite::Type type = Sprite::Type::Sliced) {
    auto& s = widgetOn<Sprite>(child(parent, name), size);
    s.setSprite(spriteName);
    s.setType(type);
    return s;
}

// A glow or shadow sprite that covers its parent plus a margin.
Sprite& aura(SceneObject& parent, const std::string& name, const char* spriteName, float margin, float drop,
             int depth) {
    // No size is needed here, because the anchors below derive it from the parent; the glow or
    // shadow therefore follows when the parent is resized.
    auto& s = sprite(parent, name, spriteName, {});
    s.setDepth(depth);
    // Pairs are left, right, bottom and top, each a share of the parent plus an offset. With
    // margin 20 and drop 4 the sprite reaches 20 past both sides, 24 below and 16 above.
    s.setAnchors({0, -margin}, {1, margin}, {0, -margin - drop}, {1, margin - drop});
    return s;
}

struct RoleStyle {
    FontFace face;
    float size;
    glm::vec4 color;
};

RoleStyle styleOf(TextRole role) {
    switch (role) {
    case TextRole::Timer:
        return {Type::kDisplayFace, Type::kTimer, Palette::kText};
    case TextRole::Title:
        return {Type::kDisplayFace, Type::kTitle, Palette::kText};
    case TextRole::Value:
        return {Type::kDisplayFace, Type::kValue, Palette::kText};
    case TextRole::Button:
        return {Type::kDisplayFace, Type::kButton, Palette::kText};
    case TextRole::Body:
        return {Type::kBodyFace, Type::kBody, Palette::kText};
    case TextRole::Caption:
        return {Type::kBodyFace, Type::kCaption, Palette::kText};
    case TextRole::Soft:
        return {Type::kBodyFace, Type::kCaption, Palette::kSoftText};
    }
    // Reached only by a value outside the enumerators; it is drawn as body text.
    return {Type::kBodyFace, Type::kBody, Palette::kText};
}

// A name without a codepoint gives an empty string, which the button layout counts as an icon of
// no width.
std::string iconText(const std::string& iconName) {
    char32_t c = Text::iconCodepoint(iconName);
    std::string out;
    if (c) Unicode::append(out, c);
    return out;
}

// Window titles in capitals are set wide: a thin space between the letters, and one more on each side of a word
// gap so that the words stay apart. A title in small letters keeps its own spacing, as every title read from the
// term tables does.
std::string tracked(const std::string& text) {
    // The lambda takes unsigned char because islower is undefined for negative values, which the
    // bytes of multi-byte characters can be where char is signed.
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::islower(c); })) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            out += "\u2009 \u2009";
            continue;
        }
        out += text[i];
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the thin space goes in only
        // after a character's last byte; splitting one would corrupt the text. Writing the thin
        // space as a dot, "AB C" becomes "A.B. .C": none is added after B, since the word gap
        // brings its own, and none follows the last letter.
        bool lastOfChar = i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80;
        if (lastOfChar && i + 1 < text.size() && text[i + 1] != ' ' && text[i] != ' ') out += "\u2009";
    }
    return out;
}

glm::vec4 tint(float k, float alpha = 1) {
    return {k, k, k, alpha};
}

// Brings sprite, tints, halo and text colours in line with kind_ and the button's interactable
// state. It has to run again whenever either changes, because nothing here watches them.
void applyKind(ButtonPart& b) {
    bool primary = b.kind_ == ButtonKind::Primary;
    // The shape is read back from the face's present sprite, so a disc stays a disc when its kind
    // changes and a plain button stays a button.
    bool disc = b.face->spriteName() == SpriteName::kDisc || b.face->spriteName() == SpriteName::kDiscPrimary;
    if (disc)
        b.face->setSprite(primary ? SpriteName::kDiscPrimary : SpriteName::kDisc);
    else
        b.face->setSprite(primary ? SpriteName::kButtonPrimary : SpriteName::kButton);
    if (primary)
        b.button->setColors(tint(1), tint(1), tint(0.9f), tint(0.55f, 0.7f));
    else
        b.button->setColors(tint(kNormalTint), tint(1), tint(0.82f), tint(0.6f, 0.7f));
    if (b.halo) b.halo->object().setActive(primary);
    // Being blocked wins over the kind: a disabled primary button gets the blocked colour, not the
    // dark text used on a bright face.
    glm::vec4 text = !b.button->interactable() ? Palette::kBlocked : primary ? Palette::kVoid : Palette::kText;
    if (b.label) b.label->setColor(text);
    if (b.icon) b.icon->setColor(text);
}

// Places icon and text side by side (or the icon over a caption), centred on the face.
void layoutContent(ButtonPart& b, bool stacked) {
    // A missing or empty icon or label counts as zero wide, so it takes no gap and the other one
    // lands in the middle.
    float iconW = b.icon && !b.icon->text().empty() ? b.icon->width() : 0;
    float textW = b.label && !b.label->text().empty() ? b.label->width() : 0;
    if (stacked) {
        // With both present the icon rises 9 units and the caption sits 15 above the face's lower
        // edge; either one alone is centred.
        bool both = iconW > 0 && textW > 0;
        if (b.icon) b.icon->object().setLocalPosition({0, both ? 9.f : 0.f, 0});
        if (b.label) b.label->object().setLocalPosition({0, both ? -b.face->height() * 0.5f + 15 : 0.f, 0});
        return;
    }
    float gap = iconW > 0 && textW > 0 ? Space::kSmall + 2 : 0;
    // The pair is centred as one block. Were the gap 10, an icon 20 wide and a text 60 wide would
    // make 90: the icon's centre is at -35, the text's at 15, and they span -45 to -25 and -15 to
    // 45.
    float total = iconW + gap + textW;
    if (b.icon) b.icon->object().setLocalPosition({-total * 0.5f + iconW * 0.5f, 0, 0});
    if (b.label) b.label->object().setLocalPosition({total * 0.5f - textW * 0.5f, 0, 0});
}

// Marks a button whose behaviour plays its own click sound.
class OwnClickSound : public Component {};

// Makes what all buttons share. The outer object holds the touch area and the Button; Halo and Lip
// are its children beside Body, and the face is inside Body. The caller adds icon and label to the
// face and then calls applyKind, since colours and halo are not yet set for the kind here.
ButtonPart buttonFrame(SceneObject& parent, const std::string& name, glm::vec2 size, const char* faceSprite,
                       const char* lipSprite, Sprite::Type type) {
    ButtonPart b;
    b.object = &child(parent, name);
    b.area = &widgetOn<Widget>(*b.object, size);
    b.area->setRaycastTarget(true);
    b.button = &b.object->addComponent<Button>();
    b.halo = &aura(*b.object, "Halo", type == Sprite::Type::Sliced ? SpriteName::kButtonHalo : SpriteName::kDiscHalo,
                   kHaloMargin, 0, -3);
    b.halo->setBlend(Blend::Additive);
    b.halo->setAlpha(0.5f);
    // A disc's halo gives up its anchors for a fixed size, the disc plus the margin on both sides:
    // a disc of 64 gets a halo of 108. It is drawn as a simple picture, not sliced.
    if (type == Sprite::Type::Simple) {
        b.halo->clearAnchors();
        b.halo->setSize(size + glm::vec2(2 * kHaloMargin));
        b.halo->setType(Sprite::Type::Simple);
    }
    if (lipSprite) {
        auto& lip = sprite(*b.object, "Lip", lipSprite, size, type);
        lip.setDepth(-2);
        lip.object().setLocalPosition({0, -Shape::kLip, 0});
    }
    auto& body = child(*b.object, "Body");
    b.face = &sprite(body, "Face", faceSprite, size, type);
    b.button->setTintTarget(b.face);
    // Only Body sinks on a press. The lip and the halo are outside it and stay where they are, so
    // the face appears to be pushed down onto the lip.
    b.button->setPressMotion(&body, {0, -Shape::kPressSink}, Motion::kPress);
    Ref<Sprite> halo = b.halo;
    b.button->hovered().connectForever([halo](bool over) {
        if (halo) halo->setAlpha(over ? 0.8f : 0.5f);
    });
    Ref<SceneObject> self(b.object);
    Ref<Sprite> face(b.face);
    b.button->clicked().connectForever([self, face] {
        // Tested at the click and not when the button is built, so a component added later still
        // silences this handler and the click is heard once.
        if (!self || !face || self->getComponent<Ngui_Universal_DelegateButton>() ||
            self->getComponent<OwnClickSound>())
            return;
        // The kind is read from the face's sprite at the moment of the click, because the
        // ButtonPart is copied freely and a kind stored here would go stale after setKind.
        const std::string& s = face->spriteName();
        bool primary = s == SpriteName::kButtonPrimary || s == SpriteName::kDiscPrimary;
        Audio::play(clickSound(primary ? ButtonKind::Primary : ButtonKind::Normal));
    });
    return b;
}

} // namespace

const char* clickSound(ButtonKind kind) {
    return kind == ButtonKind::Primary ? "UI_Confirm" : "UI_Tap";
}

// A delegate button plays the sound named here, while the frame's own click handler stays silent
// once it finds that component on the button. Returns its argument so that the call can be
// chained.
Ngui_Universal_DelegateButton& sounding(Ngui_Universal_DelegateButton& d, ButtonKind kind) {
    d.soundWhenDelegateCalled = clickSound(kind);
    return d;
}

// The marker is added at most once, so repeated calls do no harm. It has no behaviour; the frame's
// click handler looks for it and then plays nothing.
void playsOwnClickSound(ButtonPart& b) {
    if (!b.object->getComponent<OwnClickSound>()) b.object->addComponent<OwnClickSound>();
}

Label& label(SceneObject& parent, const std::string& name, const std::string& text, TextRole role) {
    RoleStyle st = styleOf(role);
    auto& l = widgetOn<Label>(child(parent, name), {0, 0});
    l.setFace(st.face);
    l.setFontSize(st.size);
    l.setColor(st.color);
    l.setAlign(TextAlign::Center);
    l.setText(text);
    return l;
}

Label& icon(SceneObject& parent, const std::string& name, const std::string& iconName, float size, glm::vec4 color) {
    auto& l = widgetOn<Label>(child(parent, name), {0, 0});
    l.setFace(Type::kIconFace);
    l.setFontSize(size);
    l.setLineSpacing(1);
    // The text is a bare glyph, so markup is switched off and no character of it is read as a tag.
    l.setMarkup(false);
    l.setColor(color);
    l.setText(iconText(iconName));
    return l;
}

Widget& area(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 inset) {
    auto& w = widgetOn<Widget>(child(parent, name), size);
    w.setAnchorToSafeArea(true);
    // Along each axis the area touches the low edge (0), the high edge (1), or is centred on the anchor.
    auto span = [](float a, float length, float in) {
        // The anchor is compared exactly with 0 and 1. A length of 200 with inset 16 spans 16 to
        // 216 from the low edge at 0, and -216 to -16 from the high edge at 1. Any other anchor,
        // such as 0.5, spans -100 to 100 around that point and ignores the inset.
        float low = a == 0 ? in : a == 1 ? -in - length : -length * 0.5f;
        return std::pair<Anchor, Anchor>{{a, low}, {a, low + length}};
    };
    auto [l, r] = span(anchor.x, size.x, inset.x);
    auto [b, t] = span(anchor.y, size.y, inset.y);
    w.setAnchors(l, r, b, t);
    return w;
}

Sprite& backdrop(SceneObject& parent) {
    auto& s = sprite(parent, "Backdrop", SpriteName::kBackdrop, {}, Sprite::Type::Simple);
    // The picture fills its whole parent, beyond the safe area too, so that no bare strip shows at
    // the screen's edges; the low depth keeps it behind the rest.
    s.setAnchorToSafeArea(false);
    s.anchorFill(0);
    s.setDepth(-100);
    return s;
}

Sprite& dimmer(SceneObject& parent, const std::string& name, float alpha) {
    auto& s = sprite(parent, name, SpriteName::kWhite, {}, Sprite::Type::Simple);
    s.setColor({Palette::kVoid.r, Palette::kVoid.g, Palette::kVoid.b, alpha});
    // Takes the touches that land on it, so that what lies behind does not react while it is
    // shown.
    s.setRaycastTarget(true);
    s.anchorFill(-2);
    return s;
}

// Shadow and background hang on anchors, so resizing the area is enough to resize the whole panel;
// a toast relies on this. Their depths of -20 and -10 leave content added at depth 0 in front.
PanelPart panel(SceneObject& parent, const std::string& name, glm::vec2 size) {
    PanelPart p;
    p.object = &child(parent, name);
    p.area = &widgetOn<Panel>(*p.object, size);
    p.area->setRaycastTarget(true);
    aura(*p.object, "Shadow", SpriteName::kPanelShadow, kPanelShadowMargin, kShadowDrop, -20);
    p.background = &sprite(*p.object, "Background", SpriteName::kPanel, {});
    p.background->setDepth(-10);
    p.background->anchorFill(0);
    return p;
}

void setWireOutline(PanelPart& p, bool wire) {
    p.background->setSprite(wire ? SpriteName::kPanelWire : SpriteName::kPanel);
    // The shadow is found by the name that panel() gives it, so the two have to stay the same. A
    // wire outline has no shadow, as its inside is not a solid plate.
    if (auto* shadow = p.object->findChild("Shadow")) shadow->setActive(!wire);
}

void ButtonPart::setKind(ButtonKind k) {
    kind_ = k;
    applyKind(*this);
}

void ButtonPart::setEnabled(bool on) {
    // The state has to be set first, because applyKind reads it to choose the text colour.
    button->setInteractable(on);
    applyKind(*this);
}

void ButtonPart::setText(const std::string& text) {
    // A button built without a caption has no label, and the call then does nothing. Otherwise the
    // new text has a new width, so the content is centred again, side by side.
    if (!label) return;
    label->setText(text);
    layoutContent(*this, false);
}

// Area, face and lip have fixed sizes and are set one by one, while the halo of a sliced button
// follows through its anchors. A button without a lip is allowed.
void ButtonPart::setSize(glm::vec2 size) {
    area->setSize(size);
    face->setSize(size);
    if (auto* lip = object->findChild("Lip")) lip->getComponent<Widget>()->setSize(size);
    layoutContent(*this, false);
}

namespace {
// Lets code that marks the active tab by swapping its face sprite get the full look of a primary
// button: tints, halo and text colour. The parts are used untested in each late frame, so the tabs
// have to live as long as the object that holds this.
class TabFaceLook : public Component {
public:
    TabFaceLook(std::vector<ButtonPart> tabs, std::string active)
        : tabs_(std::move(tabs))
        , active_(std::move(active)) {}

protected:
    void lateFrame() override {
        for (ButtonPart& t : tabs_) {
            // The active sprite has to be the one applyKind gives a primary face. setKind writes
            // that sprite over the face, and the next frame compares again; with another name the
            // tab would drop back to normal.
            const ButtonKind want = t.face->spriteName() == active_ ? ButtonKind::Primary : ButtonKind::Normal;
            if (t.kind() != want) t.setKind(want);
        }
    }

private:
    std::vector<ButtonPart> tabs_;
    std::string active_;
};
// A window's title stands in capitals, whichever case its text is written in; a player's text (markup off, such as
// another player's alias) stands as typed.
class TitleInCapitals : public Component {
public:
    explicit TitleInCapitals(Label& title)
        : title_(&title) {}

protected:
    void lateFrame() override {
        Label* l = title_.get();
        // Once the capitals are set the text equals shown_, so conversion happens only after
        // somebody sets a new text. The markup test comes first and leaves typed names alone.
        if (!l || !l->markup() || l->text() == shown_) return;
        shown_ = Unicode::toUpper(l->text());
        // A text that is in capitals already is remembered but not set again.
        if (shown_ != l->text()) l->setText(shown_);
    }

private:
    Ref<Label> title_;
    std::string shown_;
};
// A ring menu's caption tag takes the size of its caption when a menu changes the text.
class TagFitsCaption : public Component {
public:
    TagFitsCaption(Sprite& tag, Label& caption)
        : tag_(&tag)
        , caption_(&caption) {}
    // Shared by the first sizing in the ring menu and the later refits, so that both give the same
    // border around the text.
    static glm::vec2 sizeFor(const Label& caption) { return caption.size() + glm::vec2(Space::kMedium, 4); }

protected:
    void lateFrame() override {
        if (!tag_ || !caption_ || caption_->text() == fitted_) return;
        fitted_ = caption_->text();
        tag_->setSize(sizeFor(*caption_));
    }

private:
    Ref<Sprite> tag_;
    Ref<Label> caption_;
    std::string fitted_;
};
// Keeps a one-line label within a width by shrinking its font, down to 60% of the size it was made with.
class FitWidth : public Component {
public:
    // The font size is taken once, here, and serves as the full size from then on; it has to be
    // set on the label before fitting is asked for.
    FitWidth(Label& label, float width)
        : label_(&label)
        , width_(width)
        , size_(label.fontSize()) {}

protected:
    void lateFrame() override {
        // Work is done only when the text differs from the last one fitted, so the measuring below
        // does not run in every frame.
        if (!label_ || label_->text() == fitted_) return;
        fitted_ = label_->text();
        float size = size_;
        // Starts from the full size again, so a short text after a long one is not left small.
        label_->setFontSize(size);
        // The limit is tested before the step, so the last step may end a little under it: six
        // steps leave 0.606 of the full size, which still passes, and a seventh gives about 0.558.
        // That is the smallest it gets.
        while (size > 0.6f * size_ && label_->textSize().x > width_) {
            size *= 0.92f;
            label_->setFontSize(size);
        }
    }

private:
    Ref<Label> label_;
    float width_;
    float size_;
    std::string fitted_;
};
} // namespace

void fitWidth(Label& label, float width) {
    label.object().addComponent<FitWidth>(label, width);
}

// The component keeps its own copies of the parts, and so its own record of each tab's kind; it is
// the face sprite that both sides share.
void followTabFaces(SceneObject& holder, std::vector<ButtonPart> tabs, const std::string& activeSprite) {
    holder.addComponent<TabFaceLook>(std::move(tabs), activeSprite);
}

ButtonPart button(SceneObject& parent, const std::string& name, const std::string& text, ButtonKind kind,
                  glm::vec2 size, const std::string& iconName) {
    ButtonPart b = buttonFrame(parent, name, size, SpriteName::kButton, SpriteName::kButtonLip, Sprite::Type::Sliced);
    if (!iconName.empty()) b.icon = &icon(b.face->object(), "Icon", iconName, Type::kIcon);
    // The label is made even for an empty text, so that setText works later; an empty one takes no
    // room in the layout.
    b.label = &label(b.face->object(), "Label", text, TextRole::Button);
    b.kind_ = kind;
    applyKind(b);
    layoutContent(b, false);
    return b;
}

ButtonPart iconButton(SceneObject& parent, const std::string& name, const std::string& iconName,
                      const std::string& caption, glm::vec2 size) {
    ButtonPart b = buttonFrame(parent, name, size, SpriteName::kButton, SpriteName::kButtonLip, Sprite::Type::Sliced);
    b.icon = &icon(b.face->object(), "Icon", iconName, Type::kIcon);
    // Without a caption there is no label at all, and setText on such a button does nothing.
    if (!caption.empty()) b.label = &label(b.face->object(), "Label", caption, TextRole::Caption);
    applyKind(b);
    layoutContent(b, true);
    return b;
}

void TabRowPart::select(int index) {
    *activeIndex = index;
    // Every tab is set anew, so exactly the one at the index is primary; an index outside the row
    // leaves none primary. The index is written through a pointer that copies of the row share.
    // Nothing is emitted here, so selecting from code does not notify listeners.
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i].setKind(static_cast<int>(i) == index ? ButtonKind::Primary : ButtonKind::Normal);
}

TabRowPart tabRow(SceneObject& parent, const std::string& name, const std::vector<std::string>& texts,
                  const std::vector<std::string>& iconNames, float tabWidth, int active) {
    TabRowPart row;
    row.object = &child(parent, name);
    float n = static_cast<float>(texts.size());
    // One gap fewer than there are tabs. Three tabs of 100 with gaps of 10 make 320, and their
    // centres come to -110, 0 and 110.
    float total = n * tabWidth + (n - 1) * Space::kSmall;
    widgetOn<Widget>(*row.object, {total, Shape::kButtonHeight});
    row.selected = std::make_shared<Signal<int>>();
    for (size_t i = 0; i < texts.size(); ++i) {
        // The icon list may be shorter than the texts; the tabs left over get no icon.
        std::string iconName = i < iconNames.size() ? iconNames[i] : "";
        ButtonPart tab =
            button(*row.object, texts[i], texts[i], ButtonKind::Normal, {tabWidth, Shape::kButtonHeight}, iconName);
        tab.object->setLocalPosition(
            {-total * 0.5f + tabWidth * (static_cast<float>(i) + 0.5f) + Space::kSmall * static_cast<float>(i), 0, 0});
        row.tabs.push_back(tab);
    }
    row.select(active);
    // A second loop, because each handler keeps a copy of the row and that copy has to contain all
    // the tabs; connected in the first loop, the early tabs would know only those before them.
    for (size_t i = 0; i < row.tabs.size(); ++i) {
        TabRowPart copy = row;
        int index = static_cast<int>(i);
        row.tabs[i].button->clicked().connectForever([copy, index]() mutable {
            // The selection is made before the signal goes out, so listeners already find the new
            // index and look. A tap on the tab that is active emits as well.
            copy.select(index);
            copy.selected->emit(index);
        });
    }
    return row;
}

void PricePart::set(const std::string& amount, bool affordable) {
    label->setText("{" + currency + "} " + amount);
    label->setColor(affordable ? Palette::kText : Palette::kRefused);
}

PricePart price(SceneObject& parent, const std::string& name, const std::string& currency, const std::string& amount,
                bool affordable) {
    PricePart p;
    p.object = &child(parent, name);
    p.currency = currency;
    p.label = &label(*p.object, "Amount", "", TextRole::Value);
    // Has to come after currency and label are filled in, as set() uses both.
    p.set(amount, affordable);
    return p;
}

namespace {
struct StatIcon {
    std::string_view statIcon, glyph;
    glm::vec4 color;
};
// The glyph of each statistics icon that the node and program tables name; the amounts of a currency take its
// sign and colour, so that a node's gold and B-coin storages tell apart at a glance.
constexpr StatIcon kStatIcons[] = {
    {"program_stats_firewall", "shield", Palette::kAccent},
    {"program_stats_max_nodes", "lan", Palette::kAccent},
    {"program_stats_production_speed_dollars", "paid", Palette::kGold},
    {"program_stats_production_speed_dollars2", "trending_up", Palette::kGold},
    {"program_stats_compilation_cost", "hexagon", Palette::kBCoins},
    {"program_stats_production_speed_bcoins2", "trending_up", Palette::kBCoins},
    {"program_stats_visibility", "visibility", Palette::kAccent},
    {"program_stats_strength", "bolt", Palette::kAccent},
    {"program_stats_install_time", "download", Palette::kAccent},
    {"program_stats_download", "download", Palette::kAccent},
    {"program_stats_disk_size", "sd_card", Palette::kAccent},
    {"program_stats_compilation_time", "schedule", Palette::kAccent},
    {"program_stats_buffer_size", "memory", Palette::kAccent},
    {"program_stats_regeneration", "autorenew", Palette::kAccent},
    {"program_stats_stun", "flash_off", Palette::kAccent},
};
} // namespace

// The names come in the order of the table, and each is copied into a string of its own.
std::vector<std::string> statIconNames() {
    std::vector<std::string> names;
    for (const StatIcon& i : kStatIcons)
        names.emplace_back(i.statIcon);
    return names;
}

// Sets glyph and colour together from the first matching entry. A name that is not in the table
// clears the glyph, so a reused row does not keep the icon it had before.
void showStatIcon(Label& icon, const std::string& statIconName) {
    for (const StatIcon& i : kStatIcons)
        if (i.statIcon == statIconName) {
            icon.setText(iconText(std::string(i.glyph)));
            icon.setColor(i.color);
            return;
        }
    icon.setText("");
}

StatRowPart statRow(SceneObject& parent, const std::string& name, const std::string& iconName, const std::string& title,
                    const std::string& value, const std::string& gain, float width) {
    StatRowPart r;
    r.object = &child(parent, name);
    r.area = &widgetOn<Widget>(*r.object, {width, 40});
    auto& line = sprite(*r.object, "Rule", SpriteName::kWhite, {width, 1}, Sprite::Type::Simple);
    line.setColor({Palette::kLine.r, Palette::kLine.g, Palette::kLine.b, 0.6f});
    line.object().setLocalPosition({0, -20, 0});
    float left = -width * 0.5f, right = width * 0.5f;
    r.icon = &icon(*r.object, "Icon", "", Type::kIconSmall, Palette::kAccent);
    // The icon is made empty and filled here, because the given name is that of a statistic and
    // not of a glyph.
    showStatIcon(*r.icon, iconName);
    r.icon->object().setLocalPosition({left + 12, 0, 0});
    r.name = &label(*r.object, "Name", title, TextRole::Body);
    r.name->setColor(Palette::kSoftText);
    r.name->setPivot({0, 0.5f});
    r.name->object().setLocalPosition({left + 32, 0, 0});
    r.gain = &label(*r.object, "Gain", gain, TextRole::Body);
    r.gain->setColor(Palette::kAttackerLight);
    r.gain->setPivot({1, 0.5f});
    r.gain->object().setLocalPosition({right, 0, 0});
    r.value = &label(*r.object, "Value", value, TextRole::Button);
    r.value->setPivot({1, 0.5f});
    // The value stands to the left of the gain, both aligned by their right edges, so the gain's
    // measured width decides where the value ends. With no gain the value takes the right edge.
    // This is measured once, while building.
    float gainW = gain.empty() ? 0 : r.gain->width() + Space::kSmall;
    r.value->object().setLocalPosition({right - gainW, 0, 0});
    return r;
}

// Stacks rows downwards: nextTop is the distance from the view's top to the next row and grows by
// height and spacing with each call. Row width and first position come from the view's size at the
// time of the call.
Widget& ListPart::addRow(const std::string& name, const std::string& text, float height) {
    float w = view->width();
    auto& row = sprite(view->object(), name, SpriteName::kButton, {w, height});
    row.setColor(tint(kNormalTint));
    row.setPivot({0.5f, 1});
    // The row hangs from its top edge. In a view 300 high with nextTop at 0, rows of 40 and a
    // spacing of 8 put the first top at 150 and the second at 102.
    row.object().setLocalPosition({0, view->height() * 0.5f - nextTop, 0});
    auto& l = label(row.object(), "Text", text, TextRole::Body);
    l.setPivot({0, 0.5f});
    // Positions count from the row's pivot, which is its top centre, so the text goes half a
    // height down to stand in the middle.
    l.object().setLocalPosition({-w * 0.5f + Space::kMedium, -height * 0.5f, 0});
    nextTop += height + spacing;
    return row;
}

ListPart list(SceneObject& parent, const std::string& name, glm::vec2 size) {
    ListPart l;
    l.frame = panel(parent, name, size);
    l.object = l.frame.object;
    auto& viewObject = child(*l.object, "View");
    l.view = &widgetOn<ScrollView>(viewObject, size);
    l.view->anchorFill(Space::kSmall);
    // The view takes the finger and the wheel itself, so that rows of plain pictures and texts scroll too.
    l.view->setRaycastTarget(true);
    return l;
}

ProgressBarPart progressBar(SceneObject& parent, const std::string& name, float width, glm::vec4 color, float value) {
    ProgressBarPart p;
    p.object = &child(parent, name);
    // The track is the part's own object, so the fill anchored inside it takes exactly the track's
    // size at its full extent.
    auto& back = widgetOn<Sprite>(*p.object, {width, Shape::kBarHeight});
    back.setSprite(SpriteName::kBarBack);
    back.setType(Sprite::Type::Sliced);
    p.fill = &sprite(*p.object, "Fill", SpriteName::kBarFill, {});
    p.fill->anchorFill(0);
    p.fill->setColor(color);
    p.bar = &p.object->addComponent<ProgressBar>();
    p.bar->setForeground(p.fill);
    p.bar->setValue(value);
    return p;
}

SliderPart slider(SceneObject& parent, const std::string& name, float width, float value) {
    SliderPart s;
    s.object = &child(parent, name);
    // The touch area is 40 high, whatever the height of the bar, so that a thin bar is still easy
    // to grab.
    auto& area = widgetOn<Widget>(*s.object, {width, 40});
    area.setRaycastTarget(true);
    auto& back = sprite(*s.object, "Back", SpriteName::kBarBack, {width, Shape::kBarHeight});
    // The fill is a child of the bar and not of the touch area, otherwise its anchors would
    // stretch it to the area's height.
    auto& fill = sprite(back.object(), "Fill", SpriteName::kBarFill, {});
    fill.anchorFill(0);
    fill.setColor(Palette::kAccent);
    auto& thumb = sprite(*s.object, "Thumb", SpriteName::kDiscPrimary, {24, 24}, Sprite::Type::Simple);
    s.slider = &s.object->addComponent<Slider>();
    s.slider->setForeground(&fill);
    s.slider->setThumb(&thumb.object());
    s.slider->setValue(value);
    return s;
}

TextInputPart textInput(SceneObject& parent, const std::string& name, float width, const std::string& placeholder) {
    TextInputPart t;
    t.object = &child(parent, name);
    auto& field = widgetOn<Sprite>(*t.object, {width, 48});
    field.setSprite(SpriteName::kTag);
    field.setType(Sprite::Type::Sliced);
    // The text scrolls inside this clip; caret and selection live in it too.
    auto& clip = widgetOn<Panel>(child(*t.object, "Clip"), {});
    clip.setClipping(true);
    // Leaves the same margin left and right and 8 above and below, so a field 48 high shows text
    // in a strip of 32.
    clip.setAnchors({0, Space::kMedium}, {1, -Space::kMedium}, {0, 8}, {1, -8});
    auto& selection = sprite(clip.object(), "Selection", SpriteName::kWhite, {0, 0}, Sprite::Type::Simple);
    selection.setColor({Palette::kAccent.r, Palette::kAccent.g, Palette::kAccent.b, 0.35f});
    t.text = &label(clip.object(), "Text", "", TextRole::Body);
    t.text->setAlign(TextAlign::Left);
    t.text->setPivot({0, 0.5f});
    // The clip's margins are equal, so its centre is the field's centre, and this is the clip's
    // left edge. Were the margin 16, a field 300 wide would start its text at -134.
    t.text->object().setLocalPosition({-(width * 0.5f - Space::kMedium), 0, 0});
    auto& caret = sprite(clip.object(), "Caret", SpriteName::kWhite, {2, 20}, Sprite::Type::Simple);
    caret.setColor(Palette::kAccentLight);
    t.input = &t.object->addComponent<TextInput>();
    t.input->setLabel(t.text);
    t.input->setCaret(&caret);
    t.input->setSelectionHighlight(&selection);
    t.input->setColors(Palette::kText, Palette::kSoftText);
    t.input->setPlaceholder(placeholder);
    return t;
}

WindowPart window(SceneObject& parent, const std::string& name, const std::string& title, glm::vec2 size) {
    WindowPart w;
    w.object = &child(parent, name);
    auto& area = widgetOn<Panel>(*w.object, size);
    area.setRaycastTarget(true);
    aura(*w.object, "Shadow", SpriteName::kWindowShadow, kPanelShadowMargin, kShadowDrop + 2, -20);
    w.background = &sprite(*w.object, "Background", SpriteName::kWindow, {});
    w.background->setDepth(-10);
    w.background->anchorFill(0);
    auto& bracket = sprite(*w.object, "Bracket", SpriteName::kBracket, {}, Sprite::Type::Simple);
    bracket.makePixelPerfect();
    glm::vec2 b = bracket.size();
    // Pins the bracket to the top left corner at its own pixel size: both x anchors lie on the
    // left edge and both y anchors on the top edge, so a resized window does not stretch it.
    bracket.setAnchors({0, 0}, {0, b.x}, {1, -b.y}, {1, 0});
    bracket.setDepth(-5);
    w.title = &label(*w.object, "Title", tracked(title), TextRole::Title);
    // The capitals come from this component also for titles set later; the wide spacing is applied
    // just to the text given here.
    w.title->object().addComponent<TitleInCapitals>(*w.title);
    w.title->setPivot({0, 0.5f});
    // Title and close button are placed from the size given here, both 48 below the top, whereas
    // background, shadow, bracket and content hang on anchors.
    w.title->object().setLocalPosition({-size.x * 0.5f + Shape::kWindowCut + Space::kMedium, size.y * 0.5f - 48, 0});
    w.close = iconButton(*w.object, "Close", "close", "", {64, 64});
    w.close.object->setLocalPosition({size.x * 0.5f - Space::kLarge - 32, size.y * 0.5f - 48, 0});
    w.object->addComponent<OpenMotion>();
    w.content = &child(*w.object, "Content");
    auto& content = widgetOn<Widget>(*w.content, {});
    // The top 96 units are kept for the title line, which is centred at 48. Were the margin 24, a
    // window of 800 by 600 would leave 752 by 480 for the content.
    content.setAnchors({0, Space::kLarge}, {1, -Space::kLarge}, {0, Space::kLarge}, {1, -96});
    return w;
}

// Sizes the dialog to its texts and places everything from the new height; call it again after a
// text or a button width changes. Say the padding is 24, the medium space 16, title 30, body 60
// and button 56: the height is 234, the title's centre is at 78, the body runs from 47 to -13, and
// 24 remain above the button.
void DialogPart::layout() {
    constexpr float kPadding = Space::kLarge;
    float w = Shape::kDialogWidth;
    float titleH = title->height();
    // An empty body counts as nothing, whatever height its label reports.
    float bodyH = body->text().empty() ? 0 : body->height();
    float h = kPadding + titleH + Space::kMedium + bodyH + kPadding + Shape::kButtonHeight + kPadding;
    object->getComponent<Widget>()->setSize({w, h});
    float top = h * 0.5f;
    title->object().setLocalPosition({-w * 0.5f + kPadding + Shape::kCut, top - kPadding - titleH * 0.5f, 0});
    body->object().setLocalPosition({0, top - kPadding - titleH - Space::kMedium, 0});
    // The lip shows below the face, so the button is raised by half of it; face and lip together
    // are then centred in their slot.
    float buttonY = -h * 0.5f + kPadding + Shape::kButtonHeight * 0.5f + Shape::kLip * 0.5f;
    float right = w * 0.5f - kPadding;
    float pw = primary.area->width();
    primary.object->setLocalPosition({right - pw * 0.5f, buttonY, 0});
    // The second button stands to the left of the primary one, measured from that one's actual
    // width; a dialog without it skips this.
    if (secondary.object)
        secondary.object->setLocalPosition({right - pw - Space::kMedium - secondary.area->width() * 0.5f, buttonY, 0});
}

DialogPart dialog(SceneObject& parent, const std::string& name, const std::string& title, const std::string& body,
                  const std::string& primaryText, const std::string& secondaryText) {
    DialogPart d;
    d.object = &child(parent, name);
    // The height of 200 is provisional; layout() replaces it at the end.
    auto& area = widgetOn<Panel>(*d.object, {Shape::kDialogWidth, 200});
    area.setRaycastTarget(true);
    aura(*d.object, "Shadow", SpriteName::kWindowShadow, kPanelShadowMargin, kShadowDrop + 2, -20);
    d.background = &sprite(*d.object, "Background", SpriteName::kWindow, {});
    d.background->setDepth(-10);
    d.background->anchorFill(0);
    auto& bracket = sprite(*d.object, "Bracket", SpriteName::kBracket, {}, Sprite::Type::Simple);
    bracket.makePixelPerfect();
    glm::vec2 b = bracket.size() * 0.7f;
    bracket.setAnchors({0, 0}, {0, b.x}, {1, -b.y}, {1, 0});
    bracket.setDepth(-5);
    d.title = &label(*d.object, "Title", title, TextRole::Value);
    d.title->setPivot({0, 0.5f});
    d.body = &label(*d.object, "Body", body, TextRole::Body);
    d.body->setColor(Palette::kSoftText);
    d.body->setAlign(TextAlign::Left);
    d.body->setPivot({0.5f, 1});
    // The width is fixed and the height grows as the text wraps, and layout() reads that height to
    // size the dialog.
    d.body->setOverflow(Label::Overflow::ResizeHeight);
    d.body->setSize({Shape::kDialogWidth - 2 * Space::kLarge - Shape::kCut, 0});
    d.primary = button(*d.object, "OK", primaryText, ButtonKind::Primary, {180, Shape::kButtonHeight});
    if (!secondaryText.empty())
        d.secondary = button(*d.object, "Cancel", secondaryText, ButtonKind::Normal, {180, Shape::kButtonHeight});
    d.object->addComponent<OpenMotion>();
    // Runs last, because it reads the sizes of title, body and buttons.
    d.layout();
    return d;
}

void ToastPart::setText(const std::string& text, glm::vec4 color) {
    label->setText(text);
    label->setColor(color);
    // Read after the text is set, so the plate fits the new text; its background and shadow follow
    // through their anchors. Until the first text the plate keeps its starting size.
    plate.area->setSize(label->size() + glm::vec2(2 * Space::kLarge, 2 * Space::kMedium));
}

ToastPart toast(SceneObject& parent, const std::string& name) {
    ToastPart t;
    t.plate = panel(parent, name, {200, 48});
    t.object = t.plate.object;
    t.label = &label(*t.object, "Text", "", TextRole::Body);
    return t;
}

RingMenuPart ringMenu(SceneObject& parent, const std::string& name, const std::vector<RingEntry>& entries) {
    RingMenuPart m;
    m.object = &child(parent, name);
    widgetOn<Widget>(*m.object, glm::vec2(2 * (Shape::kRingRadius + Shape::kRingDisc)));
    // The kind is set after the component is added, which works because the opening is played in a
    // later frame.
    m.object->addComponent<OpenMotion>().kind = OpenMotion::Kind::Ring;
    auto& ring = sprite(*m.object, "Ring", SpriteName::kRing, {}, Sprite::Type::Simple);
    ring.makePixelPerfect();
    ring.setDepth(-10);
    for (const RingEntry& e : entries) {
        float a = e.angle * std::numbers::pi_v<float> / 180.f;
        // Angles are in degrees, clockwise from the top, hence sine for x and cosine for y. With a
        // radius of 100, 0 gives (0, 100), 90 gives (100, 0) and 180 gives (0, -100).
        glm::vec2 at = glm::vec2(std::sin(a), std::cos(a)) * Shape::kRingRadius;
        ButtonPart disc = buttonFrame(*m.object, e.name, glm::vec2(Shape::kRingDisc), SpriteName::kDisc, nullptr,
                                      Sprite::Type::Simple);
        disc.object->setLocalPosition({at.x, at.y, 0});
        disc.icon = &icon(disc.face->object(), "Icon", e.iconName, Type::kIcon);
        disc.kind_ = e.primary ? ButtonKind::Primary : ButtonKind::Normal;
        // Set before applyKind, which picks the icon colour by it. A disabled entry stays in the
        // ring, dimmed, so the places of the others do not depend on it.
        disc.button->setInteractable(e.enabled);
        applyKind(disc);
        if (!e.enabled) disc.area->setAlpha(0.5f);
        // Captions sit on a tag outside the disc: above it in the upper half, below it in the lower.
        auto& tagObject = child(*m.object, e.name + "Caption");
        auto& tag = widgetOn<Sprite>(tagObject, {0, 0});
        tag.setSprite(SpriteName::kTag);
        tag.setType(Sprite::Type::Sliced);
        auto& caption = label(tagObject, "Text", e.caption, TextRole::Caption);
        caption.setColor(e.enabled ? Palette::kText : Palette::kBlocked);
        tag.setSize(TagFitsCaption::sizeFor(caption));
        tagObject.addComponent<TagFitsCaption>(tag, caption);
        float dy = (Shape::kRingDisc * 0.5f + 16) * (at.y >= 0 ? 1.f : -1.f);
        tagObject.setLocalPosition({at.x, at.y + dy, 0});
        // Disc and caption are added together, so an index into either list is the index of the
        // entry.
        m.discs.push_back(disc);
        m.captions.push_back(&caption);
    }
    return m;
}

namespace {
// Reuses a tween that is already there, so opening the same object again does not pile up tweens
// that work against each other.
template <class T> T& tweenOn(SceneObject& o) {
    if (auto* t = o.getComponent<T>()) return *t;
    return o.addComponent<T>();
}
} // namespace

void playWindowOpen(SceneObject& windowObject) {
    auto& fade = tweenOn<TweenAlpha>(windowObject);
    fade.from = Motion::kOpenAlpha;
    fade.to = 1;
    fade.setDuration(Motion::kWindow);
    fade.setEase(Ease::Out);
    // The window rises to where it stands; one shown again before its rise ended still rises to where it stood.
    auto* existing = windowObject.getComponent<TweenPosition>();
    auto& rise = existing ? *existing : windowObject.addComponent<TweenPosition>();
    // A tween still enabled means the rise was cut short, and the object is below its place. If it
    // rests at 0 and is caught at -8, taking its position now would make it settle at -8 for good.
    if (!existing || !existing->enabled()) rise.to = windowObject.localPosition();
    rise.from = rise.to - glm::vec3(0, Motion::kWindowRise, 0);
    rise.setDuration(Motion::kWindow);
    rise.setEase(Ease::Out);
    // Both tweens are put to their starting values before either plays, so the window does not
    // flash at its final place.
    fade.resetToBeginning();
    rise.resetToBeginning();
    fade.play();
    rise.play();
}

void playRingOpen(SceneObject& ringObject) {
    auto* existing = ringObject.getComponent<TweenScale>();
    auto& grow = existing ? *existing : ringObject.addComponent<TweenScale>();
    // The same care as with a window's rise: a ring caught at 0.8 while growing to 1 keeps 1 as
    // its goal and does not shrink a little with each reopening.
    if (!existing || !existing->enabled()) grow.to = ringObject.localScale();
    grow.from = grow.to * 0.6f;
    grow.setDuration(Motion::kRingMenu);
    grow.setEase(Ease::Out);
    auto& fade = tweenOn<TweenAlpha>(ringObject);
    fade.from = Motion::kOpenAlpha;
    fade.to = 1;
    fade.setDuration(Motion::kRingMenu);
    grow.resetToBeginning();
    fade.resetToBeginning();
    grow.play();
    fade.play();
}

void OpenMotion::frame() {
    // The opening waits for a frame, so whoever builds the part can still place it and set its
    // kind; the position found then becomes the resting place. Clearing the flag first makes it
    // play once per request.
    if (!pending_) return;
    pending_ = false;
    if (kind == Kind::Ring)
        playRingOpen(object());
    else
        playWindowOpen(object());
}

namespace {
// The share of a row's visible width that one tap on its chevron moves it: the next cards come in whole and the
// last one seen stays in sight.
constexpr float kScrollHintPage = 0.75f;

// Keeps the chevrons of a sideways row at its edges and shows each while items lie out of sight on its side.
class ScrollHints : public Component {
public:
    Ref<ScrollView> view;
    Ref<SceneObject> left, right;
    // Units out of sight below which a side counts as shown whole: the items' shadows may stand out of it.
    static constexpr float kHiddenSlack = kPanelShadowMargin + 2;

protected:
    // Runs on the view's object and not on the chevrons, so it goes on working while they are
    // inactive and can show them again.
    void lateFrame() override {
        ScrollView* v = view.get();
        SceneObject* parent = v ? v->object().parent() : nullptr;
        if (!v || !parent) return;
        // In the view's own space the content stands still and the visible area moves over it.
        const Rect seen = v->viewBounds(), content = v->contentBounds();
        // The slack is 22, the shadow margin plus 2. Content starting 100 left of the visible area
        // shows the left chevron; content starting 15 left of it does not.
        const bool moreLeft = seen.x - content.x > kHiddenSlack;
        const bool moreRight = content.x + content.w - (seen.x + seen.w) > kHiddenSlack;
        // The visible area in the parent's space; each chevron straddles its edge.
        const Rect r = v->viewRect();
        const glm::mat4 m = parent->worldToLocal();
        const glm::vec4 a = m * glm::vec4(r.x, r.y, 0, 1), b = m * glm::vec4(r.x + r.w, r.y + r.h, 0, 1);
        // The parent's transform may swap the corners, so the smaller x is taken as the left edge.
        // Each chevron is centred in height and keeps its own z.
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y = (a.y + b.y) / 2;
        if (SceneObject* l = left.get()) {
            l->setActive(moreLeft);
            l->setLocalPosition({x0, y, l->localPosition().z});
        }
        if (SceneObject* o = right.get()) {
            o->setActive(moreRight);
            o->setLocalPosition({x1, y, o->localPosition().z});
        }
    }
};
} // namespace

// Adds a chevron plate on each side as a sibling of the view, so the plates do not scroll away
// with the content; a view without a parent gets none. A height of zero or less means the view's
// own height, capped at the touch target.
void scrollHints(ScrollView& view, float height) {
    SceneObject* parent = view.object().parent();
    if (!parent) return;
    const float h = height > 0 ? height : std::min(view.size().y, Shape::kTouchTarget);
    auto& hints = view.object().addComponent<ScrollHints>();
    hints.view = &view;
    // A tap on a chevron moves the row most of a view's width towards its side; drag and wheel scroll it as ever.
    Ref<ScrollView> row(&view);
    // The builder refers to locals and is used just within this call, while the click handler
    // inside outlives it and therefore copies the view's Ref and the direction.
    const auto make = [&](const char* name, const char* glyph, float towards) {
        PanelPart plate = panel(*parent, name, {Shape::kScrollHintWidth, h});
        plate.area->setRaycastTarget(true);
        icon(*plate.object, "Icon", glyph, Type::kIcon, Palette::kAccentLight);
        auto& tap = plate.object->addComponent<Button>();
        tap.setTintTarget(plate.background);
        tap.clicked().connectForever([row, towards] {
            ScrollView* v = row.get();
            if (!v) return;
            // Items to the right come into sight as the offset falls.
            const float step = v->viewBounds().w * kScrollHintPage;
            // In a view 400 wide a tap moves 300: the offset falls by that for the right chevron
            // and rises for the left one. The target is constrained before the spring starts, so a
            // tap near the end stops at the end.
            v->springTo(v->constrained(v->offset() - glm::vec2(towards * step, 0)));
            // These plates use a bare Button without the common frame, so the click sound has to
            // be played here.
            Audio::play(clickSound(ButtonKind::Normal));
        });
        // Starts hidden; the late frame shows it once items really lie out of sight on its side,
        // so a short row does not flash its chevrons.
        plate.object->setActive(false);
        return plate.object;
    };
    hints.left = make("ScrollLeft", "chevron_left", -1);
    hints.right = make("ScrollRight", "chevron_right", 1);
}

} // namespace zq::Theme
