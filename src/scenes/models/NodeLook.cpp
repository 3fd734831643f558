/*
 * Makes the materials that node models, plinths, indicators and edges are drawn with. Three small
 * factories each build a new material from a shader name, a colour and, for two of them, a blend.
 * The named materials wrap such a call in a function that runs it on first use and then hands out
 * the same object, so a change to one shows wherever it is used. Dashed lamps and covers are new
 * on each call and share only their texture.
 */
#include "scenes/models/NodeLook.h"

#include <array>

namespace zq::NodeLook {

std::shared_ptr<Material> Lit(glm::vec4 color) {
    auto m = Material::create("Lit");
    m->setColor(color);
    return m;
}

std::shared_ptr<Material> Lamp(glm::vec4 color, MaterialBlend blend) {
    auto m = Material::create("Emissive");
    m->setColor(color);
    m->setBlend(blend);
    return m;
}

std::shared_ptr<Material> Unlit(glm::vec4 color, MaterialBlend blend) {
    auto m = Material::create("Unlit");
    m->setColor(color);
    m->setBlend(blend);
    return m;
}

namespace {
template <class Make> const std::shared_ptr<Material>& once(std::shared_ptr<Material>& slot, Make make) {
    if (!slot) slot = make();
    return slot;
}
} // namespace

// Each name gets its own static slot, filled at the first call, so nothing is created during
// static initialisation and the returned reference stays valid. An expression may hold commas only
// inside parentheses, or the preprocessor splits it.
#define ZQ_SHARED_MATERIAL(name, expr)                                                                                 \
    const std::shared_ptr<Material>& name() {                                                                          \
        static std::shared_ptr<Material> m;                                                                            \
        return once(m, [] { return expr; });                                                                           \
    }

ZQ_SHARED_MATERIAL(Porcelain, Lit(kPorcelain))
ZQ_SHARED_MATERIAL(PorcelainShade, Lit(kPorcelainShade))
ZQ_SHARED_MATERIAL(PorcelainDark, Lit(kPorcelainDark))
ZQ_SHARED_MATERIAL(SecurityBody, Lit(Theme::rgb(0xFF8A80)))
ZQ_SHARED_MATERIAL(PlinthBody, Lit(kPlinth))
ZQ_SHARED_MATERIAL(PlinthRim, Lamp(kRim))
ZQ_SHARED_MATERIAL(AttackerBody, Lit(Theme::Palette::kAttacker))
ZQ_SHARED_MATERIAL(AttackerLight, Lamp(Theme::Palette::kAttackerLight))
ZQ_SHARED_MATERIAL(DefenderBody, Lit(kDefenderBody))
ZQ_SHARED_MATERIAL(DefenderLight, Lamp(Theme::Palette::kDefenderLight))
ZQ_SHARED_MATERIAL(DefenderRimLight, Lamp(kDefenderRim))
ZQ_SHARED_MATERIAL(LampBlue, Lamp(kLampBlue))
ZQ_SHARED_MATERIAL(LampGold, Lamp(Theme::Palette::kGold))
ZQ_SHARED_MATERIAL(LampBCoins, Lamp(Theme::Palette::kBCoins))
ZQ_SHARED_MATERIAL(LampViolet, Lamp(kLampViolet))
ZQ_SHARED_MATERIAL(LampOff, Lit(Theme::rgb(0x2A3160)))
ZQ_SHARED_MATERIAL(AttackerPorcelain, Lit(Theme::rgb(0xB8FFE4)))
ZQ_SHARED_MATERIAL(Stunned, Lamp(Theme::rgb(0xF4F6FF)))
ZQ_SHARED_MATERIAL(Wraithed, Lamp(Theme::rgb(0x93A5FF, 0.35f), MaterialBlend::Additive))

#undef ZQ_SHARED_MATERIAL

std::shared_ptr<Material> DashedLamp(glm::vec4 color) {
    static std::shared_ptr<Texture> dashes = [] {
        // One opaque white texel, then one with alpha 0: a dash and an equal gap.
        const uint8_t px[8] = {255, 255, 255, 255, 0, 0, 0, 0};
        auto t = Texture::create(2, 1, Texture::Format::RGBA8, px);
        t->setWrap(Texture::Wrap::Repeat);
        t->setFilter(Texture::Filter::Nearest);
        return t;
    }();
    // Needs a blend that honours alpha, or the gaps would be drawn too.
    auto m = Lamp(color, MaterialBlend::Transparent);
    m->setTexture(dashes);
    // One dash and gap take 1 / 1.6 = 0.625 of u, so u passes the texture's end and relies on the
    // repeat wrap.
    m->setTextureScale("_MainTex", {1.6f, 1});
    return m;
}

std::shared_ptr<Material> Cover(glm::vec4 color, bool lit) {
    auto m = lit ? Lit(color) : Unlit(color);
    m->setTexture(CutoffRamp());
    // Just above 0: only the ramp's first texel (alpha 0) lies below it, the next being 1/255,
    // about 0.004.
    m->setFloat("_Cutoff", 0.0001f);
    m->setDoubleSided(true);
    return m;
}

const std::shared_ptr<Texture>& CutoffRamp() {
    static std::shared_ptr<Texture> ramp = [] {
        constexpr int kWidth = 256;
        std::array<uint8_t, kWidth * 4> px{};
        for (int i = 0; i < kWidth; ++i) {
            px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
            // With 256 columns each 8-bit alpha occurs once: u = 0.5 falls in column 128, alpha
            // 128/255.
            px[i * 4 + 3] = static_cast<uint8_t>(i);
        }
        auto t = Texture::create(kWidth, 1, Texture::Format::RGBA8, px.data());
        t->setFilter(Texture::Filter::Nearest);
        return t;
    }();
    return ramp;
}

} // namespace zq::NodeLook
