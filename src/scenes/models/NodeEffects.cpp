/*
 * Builds node effects in code and registers them as templates in named pools, so that spawning one
 * needs just its pool's name. One-shot effects are put together from a ripple, sparks or a flash
 * under a root that carries a DelayedDespawn; the helpers hand their animations to that component,
 * which also holds the pool to return to. The stun and wraith effects loop and carry no such
 * timer. Install() does the registering, then writes pool names, spawners and materials into
 * static fight fields and the node settings, where other code picks them up.
 */
#include "scenes/models/NodeEffects.h"

#include "devtools/DelayedDespawn.h"
#include "devtools/SimpleAnim.h"
#include "devtools/SimpleAnim_ShaderColorAlpha.h"
#include "fight/NetFightControls.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "scenes/models/NodeLook.h"

namespace zq::NodeEffects {

using namespace NodeLook;

namespace {

constexpr const char* kFx = "generalNodeFx.";

// A ring on the ground that grows and fades once.
void ripple(SceneObject& parent, glm::vec4 color, float seconds, float to, DelayedDespawn& end) {
    auto& o = Engine::createObject("ripple", &parent);
    // Lifted slightly off the parent's origin, so the ring does not share its depth with a surface
    // at that height.
    o.setLocalPosition({0, 0.05f, 0});
    auto& r = o.addComponent<MeshRenderer>(MeshBuilder().ring(0.9f, 1.0f, 0.02f, 48).build("ripple"),
                                           Lamp(color, MaterialBlend::Additive));
    auto& grow = o.addComponent<SimpleAnim>();
    // The ring's outer radius is 1, so `to` is also the radius it ends at: 2.4 for a capture.
    grow.scale = SimpleAnim::SimpleAnimItem(1, to);
    grow.scale.applyTransform = true;
    // Height keeps its scale while the ring widens.
    grow.scale.y = Curve::constant(1);
    grow.mode = SimpleAnimRunMode::PlayOnRequest_Repeatable;
    grow.numLoops = 1;
    grow.loopDuration = seconds;
    grow.blendInDuration = 0;
    auto& fade = o.addComponent<SimpleAnim_ShaderColorAlpha>();
    fade.targetRenderer = &r;
    fade.aValue = Curve::linear(0, color.a, 1, 0);
    fade.mode = SimpleAnimRunMode::PlayOnRequest_Repeatable;
    fade.numLoops = 1;
    fade.loopDuration = seconds;
    fade.blendInDuration = 0;
    // Both animations are of the on-request kind, so they are listed with the despawn component to
    // be started. The pointers stay valid because the ring is a child of the effect that holds the
    // list.
    end.animsToPlaynOSpawn.push_back(&grow);
    end.animsToPlaynOSpawn.push_back(&fade);
}

// A burst of sparks.
ParticleSystem& sparks(SceneObject& parent, glm::vec4 color, int count, float speed, float size, bool looping) {
    auto& o = Engine::createObject("sparks", &parent);
    o.setLocalPosition({0, 0.6f, 0});
    auto& ps = o.addComponent<ParticleSystem>();
    ParticleSettings& s = ps.settings();
    s.looping = looping;
    // `count` has two meanings: particles per second when looping, otherwise the size of the
    // single burst emitted below.
    s.emissionRate = looping ? static_cast<float>(count) : 0;
    s.startLifetime = 0.6f;
    s.lifetimeVariation = 0.4f;
    s.startSpeed = speed;
    s.speedVariation = 0.5f;
    s.startSize = size;
    s.endSizeFactor = 0.2f;
    s.startColor = color;
    // Same colour at zero alpha, so sparks fade without shifting in hue.
    s.endColor = glm::vec4(glm::vec3(color), 0);
    s.shapeRadius = 0.5f;
    s.gravity = {0, -1.5f, 0};
    ps.setSharedMaterial(Lamp(glm::vec4(1), MaterialBlend::Additive));
    if (!looping) ps.emit(count);
    return ps;
}

// An effect object that returns to `pool` after `delay` seconds.
DelayedDespawn& effect(SceneObject*& out, SceneObject* parent, const std::string& pool, float delay) {
    out = &Engine::createObject(pool, parent);
    auto& end = out->addComponent<DelayedDespawn>();
    // The delay has to outlast the effect's longest animation, or the object goes back to its pool
    // in mid-play; a capture's 0.7 s ripple fits into 0.8 s.
    end.delay = delay;
    end.poolName = pool;
    return end;
}

void registerPool(const std::string& pool, Engine::Template make) {
    // The first template under a name stays: a later call with another colour or shape for the
    // same name changes nothing.
    if (!Pools::hasTemplate(pool)) Pools::registerTemplate(pool, std::move(make));
}

void capture(const std::string& name, glm::vec4 color) {
    std::string pool = kFx + name;
    // Name and colour are captured by value, since the template is run after this function has
    // returned.
    registerPool(pool, [pool, color](SceneObject* parent) -> SceneObject& {
        SceneObject* o = nullptr;
        DelayedDespawn& end = effect(o, parent, pool, 0.8f);
        // The flash: 120 ms of white, then the ripple in the new side's light.
        auto& flash = Engine::createObject("flash", o);
        flash.setLocalPosition({0, 0.8f, 0});
        auto& r = flash.addComponent<MeshRenderer>(MeshBuilder().sphere(1.1f, 12, 8).build("flash"),
                                                   Lamp(glm::vec4(1, 1, 1, 0.8f), MaterialBlend::Additive));
        auto& fade = flash.addComponent<SimpleAnim_ShaderColorAlpha>();
        fade.targetRenderer = &r;
        fade.aValue = Curve::linear(0, 0.8f, 1, 0);
        fade.mode = SimpleAnimRunMode::PlayOnRequest_Repeatable;
        fade.numLoops = 1;
        fade.loopDuration = 0.12f;
        fade.blendInDuration = 0;
        end.animsToPlaynOSpawn.push_back(&fade);
        ripple(*o, color, 0.7f, 2.4f, end);
        return *o;
    });
}

} // namespace

// On a repeated call the pools keep their templates, while the fields and settings below are
// assigned again.
void Install() {
    capture("affiliationChangedToAttacker", Theme::Palette::kAttackerLight);
    capture("affiliationChangedToDefender", Theme::Palette::kDefenderLight);
    registerPool(kSelectedPool, [](SceneObject* parent) -> SceneObject& {
        SceneObject* o = nullptr;
        DelayedDespawn& end = effect(o, parent, kSelectedPool, 0.5f);
        ripple(*o, Theme::rgb(0x93A5FF, 0.8f), 0.45f, 1.9f, end);
        return *o;
    });
    registerPool(std::string(kFx) + "accessGrantedEffect", [](SceneObject* parent) -> SceneObject& {
        SceneObject* o = nullptr;
        DelayedDespawn& end = effect(o, parent, std::string(kFx) + "accessGrantedEffect", 1);
        ripple(*o, Theme::rgb(0x7DFFD0, 0.7f), 0.6f, 2.0f, end);
        sparks(*o, Theme::rgb(0x7DFFD0), 30, 2.5f, 0.14f, false);
        return *o;
    });
    // Stunned nodes flicker white while the stun lasts; wraithed ones trail a violet mist for the whole fight.
    registerPool(kStunnedPool, [](SceneObject* parent) -> SceneObject& {
        // No DelayedDespawn here: the effect has no end of its own, so whoever spawns it has to
        // take it away.
        auto& o = Engine::createObject(kStunnedPool, parent);
        sparks(o, glm::vec4(1), 40, 1.6f, 0.1f, true);
        return o;
    });
    registerPool(kWraithedPool, [](SceneObject* parent) -> SceneObject& {
        auto& o = Engine::createObject(kWraithedPool, parent);
        ParticleSystem& mist = sparks(o, Theme::rgb(0xC44DFF, 0.5f), 14, 0.4f, 0.45f, true);
        // Replaces the downward pull set by sparks() with a slight lift, so the mist rises. With
        // the longer life, 14 particles a second keep roughly 22 in the air.
        mist.settings().gravity = {0, 0.4f, 0};
        mist.settings().startLifetime = 1.6f;
        return o;
    });
    NetFightControls::stunnedEfectParticlesPrefab = kStunnedPool;
    NetFightControls::wraithedEfectParticlesPrefab = kWraithedPool;

    // Collected currency: a burst of its colour.
    const std::pair<NetNodeSettings::NetNodeProps_Production*, glm::vec4> production[] = {
        {&NetNodeSettings::nodeProps_Farm(), Theme::Palette::kGold},
        {&NetNodeSettings::nodeProps_BitcoinMine(), Theme::Palette::kBCoins},
    };
    // The pair is copied but holds a pointer, so the assignments reach the settings themselves.
    for (auto [props, color] : production) {
        // The colour picks the pool's name: a further row in a colour other than gold would share
        // "bcoinsCollected" and get the colour registered there first.
        props->currencyCollectedEffect =
            Burst(color == Theme::Palette::kGold ? "goldCollected" : "bcoinsCollected", color);
        props->collectCurrencyDisplayMaterial = Lamp(color);
    }
}

Engine::Template Burst(const std::string& name, glm::vec4 color) {
    std::string pool = std::string(kFx) + name;
    registerPool(pool, [pool, color](SceneObject* parent) -> SceneObject& {
        SceneObject* o = nullptr;
        DelayedDespawn& end = effect(o, parent, pool, 1.2f);
        sparks(*o, color, 36, 3, 0.16f, false);
        ripple(*o, glm::vec4(glm::vec3(color), 0.8f), 0.5f, 1.8f, end);
        return *o;
    });
    // The parent passed in is ignored: the spawner holds just the pool's name and takes an
    // instance from that pool on each call.
    return [pool](SceneObject*) -> SceneObject& { return Pools::spawn(pool); };
}

} // namespace zq::NodeEffects
