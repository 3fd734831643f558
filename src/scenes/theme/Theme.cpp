#include "scenes/theme/Theme.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprites.h"

namespace zq::Theme {

namespace {

// Sprites are drawn at twice their size in units so that they stay sharp up to twice the 720-high layout.
constexpr float kPixelsPerUnit = 2;
constexpr float kShadowMargin = 20; // units around a panel that its shadow covers
constexpr float kHaloMargin = 22;

int px(float units) {
    return static_cast<int>(std::lround(units * kPixelsPerUnit));
}

glm::vec4 scaled(glm::vec4 c, float k) {
    return {glm::min(glm::vec3(c) * k, glm::vec3(1)), c.a};
}

// A nine-sliced cut-corner shape: `cut` at top left and bottom right, filled and stroked.
void cutShape(const char* name, float cut, glm::vec4 bottom, glm::vec4 top, glm::vec4 line) {
    float border = cut + 2;
    float side = 2 * border + 4;
    glm::ivec2 size{px(side), px(side)};
    auto d = Paint::cutRect(glm::vec2(size), glm::vec2(size), {px(cut), 0, px(cut), 0});
    Sprites::add(name, Paint::shape(size, d, bottom, top, line, Shape::kLine * kPixelsPerUnit), kPixelsPerUnit,
                 glm::vec4(border));
}

// A soft glow around a cut-corner shape, sliced so that it follows any size; drawn `margin` beyond the shape.
void cutGlow(const char* name, float cut, float margin, glm::vec4 color, float sigma, bool hollow = false) {
    float border = cut + 2 + margin;
    float side = 2 * border + 4;
    glm::ivec2 size{px(side), px(side)};
    glm::vec2 inner = glm::vec2(size) - glm::vec2(2 * px(margin));
    auto d = Paint::cutRect(glm::vec2(size), inner, {px(cut), 0, px(cut), 0});
    Sprites::add(name, Paint::glow(size, d, color, sigma * kPixelsPerUnit, hollow), kPixelsPerUnit, glm::vec4(border));
}

// The accent bracket along a window's cut top-left corner: a stroke on the cut and the first part of the top
// and left edges, fading out at its ends. The sprite's top-left is the window's top-left.
void bracket() {
    float cut = Shape::kWindowCut, top = Shape::kBracketLength, left = Shape::kBracketLength * 0.45f;
    glm::ivec2 size{px(cut + top), px(cut + left)};
    float w = Shape::kBracketWidth * kPixelsPerUnit, c = static_cast<float>(px(cut));
    Image img(size.x, size.y);
    auto fade = [](float along, float length) { return std::clamp((length - along) / (length * 0.35f), 0.f, 1.f); };
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            float qx = static_cast<float>(x) + 0.5f, qy = static_cast<float>(size.y - y) - 0.5f; // y' downwards
            float dCut = (qx + qy - c) * 0.70710678f;
            float inside = std::min({qx, qy, dCut});
            if (inside < -1) continue;
            float cover = std::clamp(inside + 0.5f, 0.f, 1.f) * std::clamp(w - inside + 0.5f, 0.f, 1.f);
            if (dCut > w + 1)
                cover *= qy < qx ? fade(qx, static_cast<float>(size.x)) : fade(qy, static_cast<float>(size.y));
            img.at(x, y) = glm::vec4(glm::vec3(Palette::kAccent), cover);
        }
    Sprites::add(SpriteName::kBracket, img, kPixelsPerUnit);
}

void disc(const char* name, glm::vec4 bottom, glm::vec4 top, glm::vec4 line) {
    float r = Shape::kRingDisc * 0.5f;
    glm::ivec2 size{px(2 * r), px(2 * r)};
    Sprites::add(name,
                 Paint::shape(size, Paint::circle(glm::vec2(size), px(r) - 1.f), bottom, top, line,
                              Shape::kLine * kPixelsPerUnit),
                 kPixelsPerUnit);
}

void rounded(const char* name, float radius, glm::vec4 fill, glm::vec4 line) {
    float border = radius + 1;
    float side = 2 * border + 2;
    glm::ivec2 size{px(side), px(side)};
    auto d = Paint::roundRect(glm::vec2(size), glm::vec2(size), radius * kPixelsPerUnit);
    Sprites::add(name, Paint::shape(size, d, fill, fill, line, line.a > 0 ? Shape::kLine * kPixelsPerUnit : 0),
                 kPixelsPerUnit, glm::vec4(border));
}

void inlineIcons() {
    // Gold: a coin with its sign cut out; B-coins: a hexagon with a dark B; credits: a gem.
    Text::registerInlineIcon("$", Text::iconCodepoint("paid"), Palette::kGold);
    Text::registerInlineIcon(
        "BC",
        {InlineIconLayer{Text::iconCodepoint("hexagon"), Palette::kBCoins, FontFace::Icons, 1, {0, 0}},
         InlineIconLayer{U'B', Palette::kVoid, FontFace::BodyBold, 0.55f, {0, 0}}},
        1);
    Text::registerInlineIcon("C", Text::iconCodepoint("diamond"), Palette::kCredits);
}

} // namespace

void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;

    Image white(4, 4);
    for (auto& p : white.pixels)
        p = glm::vec4(1);
    Sprites::add(SpriteName::kWhite, white);

    Image backdrop(4, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 4; ++x) {
            float t = static_cast<float>(y) / 255.f;
            backdrop.at(x, y) = Palette::kVoid + (Palette::kHaze - Palette::kVoid) * (0.25f + 0.5f * t);
            backdrop.at(x, y).a = 1;
        }
    Sprites::add(SpriteName::kBackdrop, backdrop);

    glm::vec4 panelFill = Palette::kPanel;
    panelFill.a = Shape::kPanelFillAlpha;
    cutShape(SpriteName::kPanel, Shape::kCut, panelFill, panelFill, Palette::kLine);
    cutShape(SpriteName::kWindow, Shape::kWindowCut, panelFill, scaled(panelFill, 1.12f), Palette::kLine);
    cutGlow(SpriteName::kPanelShadow, Shape::kCut, kShadowMargin, rgb(0x000000, 0.55f), 7);
    cutGlow(SpriteName::kWindowShadow, Shape::kWindowCut, kShadowMargin, rgb(0x000000, 0.6f), 8);
    bracket();

    // Button faces are drawn a little brighter than the palette, since their normal tint darkens them.
    constexpr float kNormalTint = 0.9f;
    cutShape(SpriteName::kButton, Shape::kCut, scaled(Palette::kRaised, 1 / kNormalTint),
             scaled(Palette::kRaised, 1.18f / kNormalTint), scaled(Palette::kLine, 1.1f / kNormalTint));
    cutShape(SpriteName::kButtonPrimary, Shape::kCut, Palette::kAccent, Palette::kAccentLight, rgb(0xE4E9FF));
    cutShape(SpriteName::kButtonLip, Shape::kCut, Palette::kLip, Palette::kLip, rgb(0x2A3466));
    cutGlow(SpriteName::kButtonHalo, Shape::kCut, kHaloMargin, Palette::kAccent, 7, true);

    disc(SpriteName::kDisc, scaled(Palette::kRaised, 1 / kNormalTint), scaled(Palette::kRaised, 1.25f / kNormalTint),
         scaled(Palette::kLine, 1.3f / kNormalTint));
    disc(SpriteName::kDiscPrimary, Palette::kAccent, Palette::kAccentLight, rgb(0xE4E9FF));
    {
        float r = Shape::kRingDisc * 0.5f, m = kHaloMargin;
        glm::ivec2 size{px(2 * (r + m)), px(2 * (r + m))};
        Sprites::add(
            SpriteName::kDiscHalo,
            Paint::glow(size, Paint::circle(glm::vec2(size), px(r)), Palette::kAccent, 8 * kPixelsPerUnit, true),
            kPixelsPerUnit);
        float R = Shape::kRingRadius + 16;
        glm::ivec2 ringSize{px(2 * R + 4), px(2 * R + 4)};
        Sprites::add(SpriteName::kRing,
                     Paint::shape(ringSize,
                                  Paint::ring(glm::vec2(ringSize), px(R), px(R) - Shape::kLine * kPixelsPerUnit),
                                  rgb(0xC3CDFF, 0.45f), rgb(0xC3CDFF, 0.45f)),
                     kPixelsPerUnit);
    }

    {
        constexpr float kLevelRadius = 22, kLevelWidth = 3;
        glm::ivec2 size{px(2 * kLevelRadius), px(2 * kLevelRadius)};
        Sprites::add(SpriteName::kLevelRing,
                     Paint::shape(size,
                                  Paint::ring(glm::vec2(size), px(kLevelRadius) - 1.f, px(kLevelRadius - kLevelWidth)),
                                  glm::vec4(1), glm::vec4(1)),
                     kPixelsPerUnit);
    }
    rounded(SpriteName::kBarBack, 2, rgb(0x05071A, 0.9f), glm::vec4(0));
    rounded(SpriteName::kBarFill, 2, glm::vec4(1), glm::vec4(0));
    rounded(SpriteName::kTag, 4, rgb(0x070A18, 0.88f), rgb(0x3A4784, 0.7f));

    inlineIcons();
}

} // namespace zq::Theme
