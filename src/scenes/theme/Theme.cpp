#include "scenes/theme/Theme.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Sprites.h"
#include "scenes/theme/ProgramIcons.h"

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
    Sprites::addLater(name, [=, name = std::string(name)] {
        float border = cut + 2;
        float side = 2 * border + 4;
        glm::ivec2 size{px(side), px(side)};
        auto d = Paint::cutRect(glm::vec2(size), glm::vec2(size), {px(cut), 0, px(cut), 0});
        Sprites::add(name, Paint::shape(size, d, bottom, top, line, Shape::kLine * kPixelsPerUnit), kPixelsPerUnit,
                     glm::vec4(border));
    });
}

// A cut-corner outline of `units` square, drawn in dashes (not sliced: the dashes keep their length).
void dashedOutline(const char* name, float units, float cut, glm::vec4 line) {
    Sprites::addLater(name, [=, name = std::string(name)] {
        constexpr float kDash = 6, kPeriod = 10;
        glm::ivec2 size{px(units), px(units)};
        auto d = Paint::cutRect(glm::vec2(size), glm::vec2(size) - 2.f, {px(cut), 0, px(cut), 0});
        const float width = Shape::kLine * kPixelsPerUnit, period = kPeriod * kPixelsPerUnit;
        Image img(size.x, size.y);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float dist = d(p);
                const float stroke = std::clamp(0.5f - dist, 0.f, 1.f) - std::clamp(0.5f - (dist + width), 0.f, 1.f);
                // Along every edge and cut one of x and y runs, so their sum paces the dashes all round.
                const float phase = std::fmod(p.x + p.y, period);
                const float dash = std::clamp(std::min(phase, kDash * kPixelsPerUnit - phase) + 0.5f, 0.f, 1.f);
                img.at(x, y) = glm::vec4(glm::vec3(line), line.a * stroke * dash);
            }
        Sprites::add(name, img, kPixelsPerUnit);
    });
}

// A soft glow around a cut-corner shape, sliced so that it follows any size; drawn `margin` beyond the shape.
void cutGlow(const char* name, float cut, float margin, glm::vec4 color, float sigma, bool hollow = false) {
    Sprites::addLater(name, [=, name = std::string(name)] {
        float border = cut + 2 + margin;
        float side = 2 * border + 4;
        glm::ivec2 size{px(side), px(side)};
        glm::vec2 inner = glm::vec2(size) - glm::vec2(2 * px(margin));
        auto d = Paint::cutRect(glm::vec2(size), inner, {px(cut), 0, px(cut), 0});
        Sprites::add(name, Paint::glow(size, d, color, sigma * kPixelsPerUnit, hollow), kPixelsPerUnit,
                     glm::vec4(border));
    });
}

// The accent bracket along a window's cut top-left corner: a solid stroke on the cut and on the first part of
// the top edge (ending in a slant) and of the left edge. The sprite's top-left is the window's top-left.
void bracket() {
    float cut = Shape::kWindowCut, top = Shape::kBracketLength, left = Shape::kBracketLength * 0.4f;
    glm::ivec2 size{px(cut + top), px(cut + left)};
    float w = Shape::kBracketWidth * kPixelsPerUnit, c = static_cast<float>(px(cut));
    float topEnd = static_cast<float>(size.x), leftEnd = static_cast<float>(size.y);
    Image img(size.x, size.y);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            float qx = static_cast<float>(x) + 0.5f, qy = static_cast<float>(size.y - y) - 0.5f; // y' downwards
            float dCut = (qx + qy - c) * 0.70710678f;
            float inside = std::min({qx, qy, dCut});
            if (inside < -1) continue;
            float cover = std::clamp(inside + 0.5f, 0.f, 1.f) * std::clamp(w - inside + 0.5f, 0.f, 1.f);
            // The ends: the top one slanted like the cut, the left one square.
            cover *= std::clamp(topEnd - w - (qx + qy) + 0.5f, 0.f, 1.f);
            cover *= std::clamp(leftEnd - qy + 0.5f, 0.f, 1.f);
            img.at(x, y) = glm::vec4(glm::vec3(Palette::kAccent), cover);
        }
    Sprites::add(SpriteName::kBracket, img, kPixelsPerUnit);
}

void disc(const char* name, glm::vec4 bottom, glm::vec4 top, glm::vec4 line) {
    Sprites::addLater(name, [=, name = std::string(name)] {
        float r = Shape::kRingDisc * 0.5f;
        glm::ivec2 size{px(2 * r), px(2 * r)};
        Sprites::add(name,
                     Paint::shape(size, Paint::circle(glm::vec2(size), px(r) - 1.f), bottom, top, line,
                                  Shape::kLine * kPixelsPerUnit),
                     kPixelsPerUnit);
    });
}

void rounded(const char* name, float radius, glm::vec4 fill, glm::vec4 line) {
    Sprites::addLater(name, [=, name = std::string(name)] {
        float border = radius + 1;
        float side = 2 * border + 2;
        glm::ivec2 size{px(side), px(side)};
        auto d = Paint::roundRect(glm::vec2(size), glm::vec2(size), radius * kPixelsPerUnit);
        Sprites::add(name, Paint::shape(size, d, fill, fill, line, line.a > 0 ? Shape::kLine * kPixelsPerUnit : 0),
                     kPixelsPerUnit, glm::vec4(border));
    });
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

// Draws a text (or an icon glyph) centred into an image, tinted; glyphs are copied out of the text atlas.
void drawText(Image& img, const std::string& text, FontFace face, float sizePx, glm::vec4 color,
              glm::vec2 offset = {0, 0}) {
    TextStyle style;
    style.face = face;
    style.size = sizePx;
    style.color = color;
    style.lineSpacing = 1;
    style.markup = false;
    auto layout = Text::layout(text, style);
    glm::vec2 origin = glm::round(glm::vec2(img.width, img.height) * 0.5f +
                                  glm::vec2(-layout->size.x, layout->size.y) * 0.5f + offset);
    for (const GlyphQuad& g : layout->glyphs) {
        auto page = Text::atlasPage(g.page);
        if (!page) continue;
        int pw = page->width(), ph = page->height();
        bool rgba = page->format() == Texture::Format::RGBA8;
        int gw = static_cast<int>(std::lround(g.rect.w)), gh = static_cast<int>(std::lround(g.rect.h));
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                int dx = static_cast<int>(origin.x + g.rect.x) + x;
                int dy = static_cast<int>(origin.y - g.rect.y) - 1 - y; // glyph rows go down from its top
                if (dx < 0 || dy < 0 || dx >= img.width || dy >= img.height) continue;
                float u = g.uv.x + (static_cast<float>(x) + 0.5f) / static_cast<float>(gw) * g.uv.w;
                float v = g.uv.y + g.uv.h - (static_cast<float>(y) + 0.5f) / static_cast<float>(gh) * g.uv.h;
                int sx = std::clamp(static_cast<int>(u * static_cast<float>(pw)), 0, pw - 1);
                int sy = std::clamp(static_cast<int>(v * static_cast<float>(ph)), 0, ph - 1);
                size_t at = static_cast<size_t>(sy) * pw + sx;
                float a = rgba ? page->pixels()[at * 4 + 3] / 255.f : page->pixels()[at] / 255.f;
                a *= g.color.a;
                glm::vec4& d = img.at(dx, dy);
                float outA = a + d.a * (1 - a);
                if (outA <= 0) continue;
                glm::vec3 rgb = (glm::vec3(g.color) * a + glm::vec3(d) * d.a * (1 - a)) / outA;
                d = glm::vec4(rgb, outA);
            }
    }
}

std::string utf8(char32_t c) {
    std::string out;
    Unicode::append(out, c);
    return out;
}

// An icon of the icon font as a sprite of `units` square.
void iconSprite(const std::string& name, const std::string& iconName, glm::vec4 color, float units) {
    Sprites::addLater(name, [=] {
        Image img(px(units), px(units));
        drawText(img, utf8(Text::iconCodepoint(iconName)), FontFace::Icons, static_cast<float>(px(units)) * 0.86f,
                 color);
        Sprites::add(name, img, kPixelsPerUnit);
    });
}

// A store's credit pack: a larger pack, a larger pile of credit gems, the back ones in shade.
void creditPackSprite(int pack) {
    Sprites::addLater(fmt::format("Credits_{:02d}", pack), [=] {
        constexpr float kUnits = 48;
        // Each pile's gems (units from the centre, back to front) and their size against the sprite's.
        struct Pile {
            std::vector<glm::vec2> gems;
            float size;
        };
        static const Pile piles[] = {
            {{{0, 0}}, 0.86f},
            {{{-11, -3}, {11, 3}}, 0.5f},
            {{{0, 9}, {-11, -7}, {11, -7}}, 0.46f},
            {{{0, 9}, {-14, -8}, {0, -8}, {14, -8}}, 0.36f},
            {{{0, 13}, {-8, 1}, {8, 1}, {-15, -11}, {0, -11}, {15, -11}}, 0.32f},
        };
        const Pile& pile = piles[std::clamp(pack, 1, 5) - 1];
        Image img(px(kUnits), px(kUnits));
        const std::string gem = utf8(Text::iconCodepoint("diamond"));
        for (size_t i = 0; i < pile.gems.size(); ++i) {
            const float depth =
                pile.gems.size() == 1 ? 1 : static_cast<float>(i) / static_cast<float>(pile.gems.size() - 1);
            const float size = static_cast<float>(px(kUnits)) * pile.size;
            const glm::vec2 at = pile.gems[i] * kPixelsPerUnit;
            // A dark rim parts each gem from the one behind it.
            if (pile.gems.size() > 1) drawText(img, gem, FontFace::Icons, size * 1.14f, Palette::kPanel, at);
            drawText(img, gem, FontFace::Icons, size, scaled(Palette::kCredits, 0.7f + 0.3f * depth), at);
        }
        Sprites::add(fmt::format("Credits_{:02d}", pack), img, kPixelsPerUnit);
    });
}

// A round button: a raised disc with an icon (or a short text) on it.
void roundButton(const std::string& name, const std::string& iconName, const std::string& text = "") {
    Sprites::addLater(name, [=] {
        float r = Shape::kRingDisc * 0.5f;
        glm::ivec2 size{px(2 * r), px(2 * r)};
        Image img =
            Paint::shape(size, Paint::circle(glm::vec2(size), px(r) - 1.f), Palette::kRaised,
                         scaled(Palette::kRaised, 1.25f), scaled(Palette::kLine, 1.3f), Shape::kLine * kPixelsPerUnit);
        if (!iconName.empty())
            drawText(img, utf8(Text::iconCodepoint(iconName)), FontFace::Icons, px(Type::kIcon), Palette::kText);
        else
            drawText(img, text, Type::kDisplayFace, px(Type::kButton), Palette::kText);
        Sprites::add(name, img, kPixelsPerUnit);
    });
}

// The sprites that the game's rules name, drawn in the theme's look.
void namedSprites() {
    Sprites::alias("button_long", SpriteName::kButton);
    Sprites::alias("button_long_square", SpriteName::kButton);
    Sprites::alias("button_long_square_black", SpriteName::kButtonPrimary);
    cutShape("button_long_gray", Shape::kCut, scaled(Palette::kBlocked, 0.45f), scaled(Palette::kBlocked, 0.55f),
             Palette::kBlocked);

    // Builder slots: a filled box for a busy builder, an outline for a free one, a dim one with a lock.
    constexpr float kBox = 22;
    glm::ivec2 box{px(kBox), px(kBox)};
    auto boxShape = Paint::cutRect(glm::vec2(box), glm::vec2(box) - 2.f, {px(5), 0, px(5), 0});
    Sprites::add("builders_counter_box_full", Paint::shape(box, boxShape, Palette::kAccent, Palette::kAccentLight),
                 kPixelsPerUnit);
    Sprites::add("builders_counter_box_empty",
                 Paint::shape(box, boxShape, rgb(0x000000, 0), rgb(0x000000, 0), Palette::kAccentLight, 2.5f),
                 kPixelsPerUnit);
    Image locked = Paint::shape(box, boxShape, rgb(0x0A0E22, 0.6f), rgb(0x0A0E22, 0.6f), Palette::kLine, 2.5f);
    drawText(locked, utf8(Text::iconCodepoint("lock")), FontFace::Icons, px(14), Palette::kSoftText);
    Sprites::add("builders_counter_box_locked", locked, kPixelsPerUnit);

    // Rating triangles of the security log.
    constexpr float kTriangle = 16;
    glm::ivec2 tri{px(kTriangle), px(kTriangle)};
    auto triangle = [](glm::vec2 p) {
        glm::vec2 c = glm::vec2(px(kTriangle)) * 0.5f, q = p - c;
        float h = px(kTriangle) * 0.42f;
        // Upward triangle as three half-planes.
        float d1 = -q.y - h * 0.5f;
        float d2 = (q.y * 0.5f + q.x * 0.866f) - h * 0.5f;
        float d3 = (q.y * 0.5f - q.x * 0.866f) - h * 0.5f;
        return std::max({d1, d2, d3});
    };
    Sprites::add("Triangle_full", Paint::shape(tri, triangle, Palette::kAttackerLight, Palette::kAttackerLight),
                 kPixelsPerUnit);
    Sprites::add("Triangle_Empty", Paint::shape(tri, triangle, rgb(0, 0), rgb(0, 0), Palette::kSoftText, 2),
                 kPixelsPerUnit);

    // Ranks climb from soft blue through accent and B-coin blue to gold.
    for (int rank = 1; rank <= 11; ++rank) {
        glm::vec4 c = rank <= 3   ? Palette::kSoftText
                      : rank <= 6 ? Palette::kAccent
                      : rank <= 9 ? Palette::kBCoins
                                  : Palette::kGold;
        iconSprite(fmt::format("Rank_{:02d}", rank), "military_tech", c, 48);
    }
    iconSprite("Shield_01", "shield", Palette::kAccent, 48);
    iconSprite("Shield_02", "shield", Palette::kBCoins, 48);
    iconSprite("Shield_03", "shield", Palette::kGold, 48);
    iconSprite("lock", "lock", Palette::kSoftText, 32);
    for (int pack = 1; pack <= 5; ++pack)
        creditPackSprite(pack);
    // Skin icons: node skins in their rim colour, backgrounds in their land colour.
    const glm::vec4 nodeSkins[] = {rgb(0xE8ECFF), rgb(0xFFC24A), rgb(0x7DFFD0), rgb(0xFF8FD2)};
    const glm::vec4 bckgSkins[] = {rgb(0x4354A6), rgb(0x2F8C8A), rgb(0x9A4A3A), rgb(0x2C3F8C)};
    for (int i = 0; i < 4; ++i) {
        iconSprite(fmt::format("NodesSkin_{}", i), "palette", nodeSkins[i], 48);
        iconSprite(fmt::format("BckgSkin_{}", i), "landscape", bckgSkins[i], 48);
    }

    roundButton("replay_1x", "", "1x");
    roundButton("replay_2x", "", "2x");
    roundButton("replay_4x", "", "4x");
    roundButton("replay_play", "play_arrow");
    roundButton("replay_pause", "pause");
    roundButton("replay_stop", "stop");
    roundButton("button_round_no", "delete");
    roundButton("button_round_cancel", "undo");
    roundButton("button_round_connect_mode", "link_off");
    roundButton("button_round_connect", "hub");
    roundButton("button_round_programs", "memory");
    roundButton("button_round_ai", "smart_toy");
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
    cutShape(SpriteName::kPanelWire, Shape::kCut, glm::vec4(0), glm::vec4(0), scaled(Palette::kLine, 1.2f));
    dashedOutline(SpriteName::kSlotDashed, Shape::kTouchTarget, Shape::kCut, scaled(Palette::kLine, 1.6f));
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
    namedSprites();
    ProgramIcons::install();
}

} // namespace zq::Theme
