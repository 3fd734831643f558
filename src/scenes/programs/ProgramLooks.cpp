/*
 * Builds the looks of the programs in a fight from primitives and ties them to the program
 * settings. Each look is registered as a template under a pool name, and the settings receive that
 * same name, so the two halves meet only through these strings. Most templates are filled by a
 * function that runs when the pool needs an object, not when it is registered. The small helpers
 * supply materials, shapes and trails, and the look functions combine them with the component that
 * the program drives. Templates are registered first and the names are written into the settings
 * after that.
 */
#include "scenes/programs/ProgramLooks.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "network/visuals/AdditionalVisualRematerialer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetPacket.h"
#include "programs/NetProgramSettings.h"
#include "programs/ai/AIFightAvatar.h"
#include "programs/security/NetSecurity_CodeGate.h"
#include "programs/security/NetSecurity_Guardian.h"
#include "programs/security/NetSecurity_Turret.h"
#include "programs/viruses/NetVirusIndicator_Beam.h"
#include "programs/viruses/NetVirusIndicator_Kraken.h"
#include "programs/viruses/NetVirus_IceWall.h"
#include "scenes/theme/ProgramIcons.h"
#include "scenes/theme/Theme.h"

namespace zq {

namespace {

using Theme::Palette::kAi;
using Theme::Palette::kAttacker;
using Theme::Palette::kAttackerLight;
using Theme::Palette::kDefenderLight;

namespace Pool = ProgramLooks::Pool;

// Length of the avatar list written for each AI program; every entry gets the same avatar.
constexpr int kAvatarLevels = 5;
// Distance of the circling shard from the node's centre, in the local units of the ice look.
constexpr float kIceRingRadius = 1.6f;
// Must outlast the bursts of EffectLook: they emit for 0.1 s and a particle lives a nominal 0.5 s,
// so the last one ends near 0.6 s.
constexpr float kEffectSeconds = 0.8f;

// Turns its object steadily about its own up axis.
class Spin : public Component {
public:
    // Set by the look right after the component is added; 360 is one turn a second, 120 one turn
    // in three seconds.
    float degreesPerSecond = 180;

protected:
    void frame() override {
        // Multiplying on the right turns about the object's own axis, even if it is tilted.
        // Scaling by the frame time keeps the speed the same at any frame rate: at 180 degrees a
        // second, a frame of 0.02 s turns it by 3.6 degrees.
        object().setLocalRotation(
            object().localRotation() *
            glm::angleAxis(glm::radians(degreesPerSecond * static_cast<float>(Engine::deltaTime())),
                           glm::vec3(0, 1, 0)));
    }
};

// Returns its object to its pool a while after each spawn.
class ReturnAfter : public Component {
public:
    float seconds = kEffectSeconds;

protected:
    // The wait hangs on enabling, not on creation, because a pooled object is reused: each
    // activation starts a new countdown.
    void onEnable() override { startRoutine(wait()); }

private:
    Routine wait() {
        co_await Wait::seconds(seconds);
        // The object goes back to its pool instead of being destroyed, so this component belongs
        // only on objects that came from a pool.
        Pools::despawn(object());
    }
};

// Makes a new material at each call; a caller that wants several objects to share one must keep
// the pointer, as PacketLook does. Both faces are drawn, which thin or open shapes need to be seen
// from behind.
std::shared_ptr<Material> Glow(glm::vec4 color, MaterialBlend blend = MaterialBlend::Opaque) {
    auto m = Material::create("Emissive");
    m->setColor(color);
    m->setBlend(blend);
    m->setDoubleSided(true);
    return m;
}

// The shaded counterpart of Glow, used for the avatar bodies; their eyes use Glow and so keep
// their full colour in the dark.
std::shared_ptr<Material> Lit(glm::vec4 color) {
    auto m = Material::create("Lit");
    m->setColor(color);
    return m;
}

// Replaces the alpha and does not multiply it: a colour with alpha 0.5 faded to 0.8 comes out at
// 0.8.
glm::vec4 Faded(glm::vec4 c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Adds a child that carries a finished mesh. The mesh and material are shared pointers, so many
// objects can hold the same ones. The child is returned so that the caller can place it or add
// components.
SceneObject& Shape(SceneObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> material) {
    SceneObject& o = Engine::createObject(name, &parent);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

// Builds the mesh anew at each call. Inside a template's fill function that means one mesh per
// created object; looks made in large numbers build theirs beforehand and use the other overload.
SceneObject& Shape(SceneObject& parent, const std::string& name, const MeshBuilder& mesh,
                   std::shared_ptr<Material> material) {
    return Shape(parent, name, mesh.build(name), std::move(material));
}

// The trail narrows to nothing and fades to zero alpha at its far end. Without a material it gets
// an additive glow of its own in the same colour.
TrailRenderer& Trail(SceneObject& o, glm::vec4 color, float width, float seconds,
                     std::shared_ptr<Material> material = {}) {
    auto& trail = o.addComponent<TrailRenderer>();
    trail.setTime(seconds);
    trail.setWidth(width, 0);
    trail.setColors(color, Faded(color, 0));
    trail.setSharedMaterial(material ? std::move(material) : Glow(color, MaterialBlend::Additive));
    return trail;
}

// Registers a template made inactive, so that its components start when the pool hands it out.
void Register(const std::string& pool, std::function<void(SceneObject&)> fill) {
    // The first registration of a name wins, so registering everything a second time changes
    // nothing.
    if (Pools::hasTemplate(pool)) return;
    // The name and the fill function are captured by value because the maker runs long after this
    // call has returned.
    Pools::registerTemplate(pool, [pool, fill](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject(pool, parent);
        // This has to come before the fill. On an active object the components would start as they
        // are added, before their fields are set; ReturnAfter, for one, would begin its countdown
        // on an object nobody has spawned.
        o.setActive(false);
        fill(o);
        return o;
    });
}

// A packet: a body that faces its end node, a trail behind it, sounds and the hit effect.
template <class Packet>
void PacketLook(const std::string& pool, const MeshBuilder& body, glm::vec4 color, const std::string& fireSound,
                const std::string& hitSound, float trailWidth = 0.18f) {
    // Register makes the same check, but by then the mesh and materials would already have been
    // built for nothing.
    if (Pools::hasTemplate(pool)) return;
    // Every shot is an object of its own: the mesh and materials are made once and shared by all of them.
    const std::shared_ptr<Mesh> mesh = body.build("Body");
    const std::shared_ptr<Material> bodyMaterial = Glow(color);
    const std::shared_ptr<Material> trailMaterial = Glow(color, MaterialBlend::Additive);
    // The copied pointers keep the shared mesh and materials alive for as long as the pool holds
    // this maker.
    Register(pool, [=](SceneObject& o) {
        Shape(o, "Body", mesh, bodyMaterial);
        SceneObject& tail = Engine::createObject("Trail", &o);
        TrailRenderer& trail = Trail(tail, color, trailWidth, 0.25f, trailMaterial);
        auto& packet = o.addComponent<Packet>();
        packet.manipulateForwardDirection = true;
        // The packet gets a plain pointer to the trail, which sits on a child of the packet's own
        // object, so the two belong to one hierarchy.
        packet.trailRenderers.push_back(&trail);
        packet.doNotPlaySoundOutsideOfBrutePhase = true;
        packet.spawnSound = fireSound;
        packet.packetArrivalSound = hitSound;
        // Only the pool name is stored here, which is why RegisterTemplates can register the hit
        // effect after the packets that use it.
        packet.packetArrivalEffectTemplate = Pool::hitEffect;
    });
}

// A beam joined along the local y axis, 2 long so that the placement's scale of half the distance spans it.
template <class Indicator>
void BeamLook(const std::string& pool, glm::vec4 color, float radius, std::function<void(Indicator&)> more = {}) {
    Register(pool, [=](SceneObject& o) {
        MeshBuilder core;
        // The cylinder runs from y -1 to 1, centred on the object. For nodes 6 apart the placement
        // scales y by 3, and 2 times 3 spans the gap exactly; another mesh length would break that
        // match.
        core.translate({0, -1, 0}).cylinder(radius, radius, 2, 10);
        o.addComponent<MeshRenderer>(core.build(pool), Glow(color));
        // The halo is a child of the beam, so it stretches with it. For a radius of 0.16 it is
        // about 0.42 wide in radius.
        Shape(o, "Halo", MeshBuilder().translate({0, -1, 0}).cylinder(radius * 2.6f, radius * 2.6f, 2, 10),
              Glow(Faded(color, 0.3f), MaterialBlend::Additive));
        // No length until it is laid between two nodes: a beam made while its program waits shows nothing.
        o.setLocalScale({1, 0, 1});
        // The indicator is added last, and the optional function then sets fields that only this
        // indicator type has, such as the running sound of the overnet beams.
        auto& indicator = o.addComponent<Indicator>();
        if (more) more(indicator);
    });
}

// Ice circling its node: the trail's length shows the ice left.
template <class Indicator> void IceLook(const std::string& pool, glm::vec4 color) {
    // The arm turns and carries the shard round, while the root stays still for the indicator. The
    // arm makes one lap a second, so the trail's time is also the share of the circle it covers: 1
    // s closes the ring, 0.5 s would draw half of it. Changing the spin speed breaks this
    // relation.
    Register(pool, [=](SceneObject& o) {
        SceneObject& arm = Engine::createObject("Arm", &o);
        arm.addComponent<Spin>().degreesPerSecond = 360;
        SceneObject& shard = Shape(arm, "Shard", MeshBuilder().octahedron(0.22f), Glow(color));
        shard.setLocalPosition({kIceRingRadius, 0.35f, 0});
        auto& indicator = o.addComponent<Indicator>();
        // The trail must sit on the shard, the part that travels; on the arm, which turns in
        // place, it would draw nothing.
        indicator.trailRenderer = &Trail(shard, Faded(color, 0.8f), 0.35f, 1);
    });
}

// Makes a single burst of about the given number of particles. Emission lasts 0.1 s, so the rate
// is ten times the count: a burst of 12 emits 120 a second for 0.1 s, which is 12 particles.
// Duration and factor must change together.
void EffectLook(const std::string& pool, glm::vec4 color, int burst, float speed) {
    Register(pool, [=](SceneObject& o) {
        auto& particles = o.addComponent<ParticleSystem>();
        particles.settings().looping = false;
        particles.settings().duration = 0.1f;
        particles.settings().emissionRate = static_cast<float>(burst) * 10;
        particles.settings().startLifetime = 0.5f;
        particles.settings().startSpeed = speed;
        particles.settings().speedVariation = 0.5f;
        particles.settings().startSize = 0.25f;
        particles.settings().endSizeFactor = 0.2f;
        particles.settings().startColor = color;
        particles.settings().endColor = Faded(color, 0);
        particles.setSharedMaterial(Glow(color, MaterialBlend::Additive));
        // Keeps its default time, so whoever spawns the effect need not give it back.
        o.addComponent<ReturnAfter>();
    });
}

// Stands for a program while it travels between nodes. The look holds no component that moves it;
// the trail shows only once its user moves the root.
void MoveLook(const std::string& pool, glm::vec4 color) {
    Register(pool, [=](SceneObject& o) {
        Shape(o, "Body", MeshBuilder().sphere(0.28f, 10, 6), Glow(color));
        Trail(o, color, 0.3f, 0.4f);
    });
}

// The body is captured by value, so the builder passed in may go out of scope after registration.
// The avatar component is on the root, with body and eye as separate children, each with its own
// material for the attacker's side.
void AvatarLook(const std::string& pool, const MeshBuilder& body) {
    Register(pool, [=](SceneObject& o) {
        SceneObject& model = Shape(o, "Body", body, Lit(kAi));
        // Only the body is enlarged; the eye hangs on the root and keeps its own size and place.
        model.setLocalScale(glm::vec3(1.4f));
        // An attacker's avatar takes on the attacker's green, keeping a touch of its own violet.
        model.addComponent<AdditionalVisualRematerialer>().attackerNodeMaterial = {
            Lit(glm::mix(kAi, kAttacker, 0.65f))};
        // The eye sits towards positive z, which marks the avatar's front.
        SceneObject& eye = Shape(o, "Eye", MeshBuilder().translate({0, 0, 0.45f}).sphere(0.14f, 8, 6), Glow(kAi));
        eye.addComponent<AdditionalVisualRematerialer>().attackerNodeMaterial = {Glow(kAttackerLight)};
        // The trail is again given by pool name, together with one additive material per side,
        // since its own sprites are white.
        auto& avatar = o.addComponent<AIFightAvatar>();
        avatar.deathSound = "AI_Death";
        avatar.particlesTemplate = Pool::avatarTrail;
        avatar.attackerParticleMaterial = Glow(kAttackerLight, MaterialBlend::Additive);
        avatar.defenderParticleMaterial = Glow(kAi, MaterialBlend::Additive);
    });
}

// A value the scene has not given yet.
void Fill(std::string& field, const std::string& value) {
    // A value that is already set wins over the default given here, and a second run changes
    // nothing.
    if (field.empty()) field = value;
}

} // namespace

// Registers every template under the names that Apply hands out. The component type in each call
// matters as much as the look: a program must be given a pool whose objects carry the component it
// drives.
void ProgramLooks::RegisterTemplates() {
    MeshBuilder dart;
    // The turn by 90 degrees about x lays the cone's length along z instead of y, and 0.35 is half
    // its height of 0.7, which centres it on the packet. Transforms affect the shapes added after
    // them, so the cone comes last.
    dart.rotate(90, {1, 0, 0}).translate({0, -0.35f, 0}).cone(0.16f, 0.7f, 6);
    MeshBuilder burr;
    burr.icosahedron(0.22f);
    PacketLook<NetPacket>(Pool::attackerPacket, dart, kAttackerLight, "Packet_Fire", "Packet_Hit");
    PacketLook<NetPacket>(Pool::heavyPacket, MeshBuilder().octahedron(0.4f), kAttackerLight, "Packet_Fire",
                          "Packet_Hit", 0.35f);
    PacketLook<NetPacket_Blaster>(Pool::blasterPacket, MeshBuilder().octahedron(0.3f), kAttackerLight, "Packet_Fire",
                                  "Packet_Shock", 0.3f);
    PacketLook<NetPacket>(Pool::crackerPacket, MeshBuilder().box({0.3f, 0.3f, 0.6f}), kAttackerLight, "Packet_Fire",
                          "Packet_Hit", 0.25f);
    PacketLook<NetPacket_Kraken>(Pool::expansionPacket, MeshBuilder().sphere(0.3f, 10, 6), kAttacker, "", "", 0.45f);
    PacketLook<NetPacket>(Pool::defenderPacket, burr, kDefenderLight, "Packet_FireDefender", "Packet_Hit");
    PacketLook<NetPacket>(Pool::blackIcePacket, MeshBuilder().dodecahedron(0.3f), kDefenderLight, "Packet_FireDefender",
                          "Packet_Hit", 0.3f);
    PacketLook<OvernetPacket>(Pool::overnetPacket, MeshBuilder().octahedron(0.24f), kAi, "Packet_Fire", "Packet_Hit");
    // The box is exactly 1 long in y, so a y scale of 5 gives a bolt of 5 units. Mesh and material
    // are made outside the function so that all bolts share them.
    const std::shared_ptr<Mesh> bolt = MeshBuilder().box({0.12f, 1, 0.02f}).build("Bolt");
    const std::shared_ptr<Material> boltMaterial = Glow(kAttackerLight, MaterialBlend::Additive);
    Register(Pool::shockerPacket, [bolt, boltMaterial](SceneObject& o) {
        // A bolt along the whole edge; its length is the y scale the packet gives it.
        Shape(o, "Bolt", bolt, boltMaterial);
        // Does not go through PacketLook, as a bolt has no trail and no arrival effect, only the
        // sound.
        auto& packet = o.addComponent<NetPacket_Shocker>();
        packet.packetArrivalSound = "Packet_Shock";
    });
    EffectLook(Pool::hitEffect, kAttackerLight, 12, 2);
    EffectLook(Pool::gateBroken, kDefenderLight, 40, 4);
    EffectLook(Pool::aiInstalled, kAi, 30, 3);
    EffectLook(Pool::aiDeath, kAi, 60, 5);

    BeamLook<NetVirusIndicator_Beam>(Pool::beam, kAttackerLight, 0.16f);
    BeamLook<NetSecurityIndicator_Turret>(Pool::turretBeam, kDefenderLight, 0.16f);
    // Passed as the extra step of BeamLook, so that both overnet beams get the same running sound.
    auto hum = [](OvernetBeamIndicator& beam) { beam.runningSoundName = "AI_Beam"; };
    BeamLook<OvernetBeamIndicator>(Pool::overnetAttacker, kAttackerLight, 0.05f, hum);
    BeamLook<OvernetBeamIndicator>(Pool::overnetDefender, kDefenderLight, 0.05f, hum);

    IceLook<NetVirusIndicator_IceWall>(Pool::iceWall, kAttackerLight);
    IceLook<NetVirusIndicator_Protector>(Pool::protector, kAttacker);
    IceLook<NetSecurityIndicator_GuardianIce>(Pool::guardianIce, kDefenderLight);

    Register(Pool::codeGate, [](SceneObject& o) {
        // A barrier of bars in front of the node; their vertex alpha rises with height, so the cut-out eats them
        // from below as the code strength wears down.
        MeshBuilder bars;
        constexpr int kBars = 6, kPieces = 5;
        for (int i = 0; i < kBars; ++i) {
            // Six bars from x -1.1 to 1.1, 0.44 apart: -1.1, -0.66, -0.22, 0.22, 0.66 and 1.1. A
            // different number of bars needs a new step to stay centred.
            const float x = -1.1f + 0.44f * static_cast<float>(i);
            for (int k = 0; k < kPieces; ++k) {
                // Piece centres lie at 0.25, 0.65, 1.05, 1.45 and 1.85; each piece is 0.4 high, so
                // they join into one bar.
                const float y = 0.25f + 0.4f * static_cast<float>(k);
                // Alpha goes 0.05, 0.25, 0.45, 0.65, 0.85 from the lowest piece up. With a cut-off
                // of 0.5 the lower three pieces vanish and the upper two remain.
                bars.color({1, 1, 1, 0.05f + 0.2f * static_cast<float>(k)});
                // The push and pop confine the offset to this one box; without the pop the offsets
                // would add up from piece to piece.
                bars.push(glm::translate(glm::mat4(1), {x, y, -1.35f})).box({0.1f, 0.4f, 0.1f}).pop();
            }
        }
        // The top rail has full alpha, so it is the last part the rising cut-off reaches.
        bars.color({1, 1, 1, 1}).push(glm::translate(glm::mat4(1), {0, 2.3f, -1.35f})).box({2.6f, 0.14f, 0.14f}).pop();
        auto material = Glow(kDefenderLight);
        auto& renderer = o.addComponent<MeshRenderer>(bars.build(Pool::codeGate), material);
        // The indicator works on the renderer of its own object, so both live and go together.
        o.addComponent<NetSecurityIndicator_CodeGate>().cutoutRenderer = &renderer;
    });
    Register(Pool::leechMark, [](SceneObject& o) {
        SceneObject& ring = Shape(o, "Ring", MeshBuilder().torus(1.1f, 0.08f, 24, 6), Glow(kAttackerLight));
        ring.setLocalPosition({0, 2.6f, 0});
        ring.addComponent<Spin>().degreesPerSecond = 120;
        // The half turn about x points the cone downwards, towards the node.
        SceneObject& drop =
            Shape(o, "Drop", MeshBuilder().rotate(180, {1, 0, 0}).cone(0.25f, 0.5f, 8), Glow(kAttacker));
        drop.setLocalPosition({0, 2.9f, 0});
    });
    Register(Pool::tentacle, [](SceneObject& o) {
        auto& line = o.addComponent<LineRenderer>();
        line.setColors(kAttacker, kAttackerLight);
        line.setSharedMaterial(Glow(kAttacker));
        // A wave of a fifth of a unit reads at the distances the camera keeps in a fight.
        o.addComponent<KrakenTentacleLine>().amplit = 0.2f;
    });
    MoveLook(Pool::wormsMove, kAttackerLight);
    MoveLook(Pool::sentryMove, kDefenderLight);
    MoveLook(Pool::iceMove, kDefenderLight);

    MeshBuilder offensive;
    // The wedge is pushed and popped so that its shift back along z applies to it alone.
    offensive.octahedron(0.5f).push(glm::translate(glm::mat4(1), {0, 0, -0.1f})).wedge({1.6f, 0.08f, 0.6f}).pop();
    AvatarLook(Pool::avatarOffensive, offensive);
    MeshBuilder defensive;
    defensive.dodecahedron(0.45f).torus(0.75f, 0.05f, 20, 6);
    AvatarLook(Pool::avatarDefensive, defensive);
    MeshBuilder stealth;
    // The translate and the half turn come after the first pyramid and affect only the second: the
    // first stands upright, the second hangs point down beneath it, which makes a three-sided
    // spindle.
    stealth.pyramid(0.55f, 0.9f, 3).translate({0, -0.2f, 0}).rotate(180, {1, 0, 0}).pyramid(0.55f, 0.5f, 3);
    AvatarLook(Pool::avatarStealth, stealth);
    // Has no ReturnAfter, unlike the bursts, so it lasts until its user gives it back. At 30
    // particles a second, each living 0.6 s, about 18 are alive at once.
    Register(Pool::avatarTrail, [](SceneObject& o) {
        auto& particles = o.addComponent<ParticleSystem>();
        particles.settings().emissionRate = 30;
        particles.settings().startLifetime = 0.6f;
        particles.settings().startSpeed = 0.2f;
        particles.settings().startSize = 0.15f;
        particles.settings().endSizeFactor = 0;
        // White sprites: the avatar gives the trail the material of its side.
        particles.settings().startColor = glm::vec4(1);
        particles.settings().endColor = glm::vec4(1, 1, 1, 0);
        particles.setSharedMaterial(Glow(kAi, MaterialBlend::Additive));
    });
}

// Writes the list positions unconditionally but fills other fields only where they are empty. The
// Access, Portal, Wraith and Guardian programs get no template here, just a position and the two
// installation sounds.
void ProgramLooks::Apply(NetProgramSettings& s) {
    // The order of the program lists: attack viruses as they unlock, then stealth, the leech, security and AI.
    int position = 1;
    // Positions run from 1 for Shuriken to 23 for Stealth, purely by place in this list; inserting
    // a program moves all those after it by one.
    for (NetProgramProperties* p : std::initializer_list<NetProgramProperties*>{
             &s.virProps_Shuriken_Inspector,  &s.virProps_Worms_Inspector,        &s.virProps_Blaster_Inspector,
             &s.virProps_IonCannon_Inspector, &s.virProps_BatteringRam_Inspector, &s.virProps_Shock_Inspector,
             &s.virProps_Maniac_Inspector,    &s.virProps_IceWall_Inspector,      &s.virProps_Protector_Inspector,
             &s.virProps_Kraken_Inspector,    &s.svirProps_Access_Inspector,      &s.svirProps_Portal_Inspector,
             &s.svirProps_Wraith_Inspector,   &s.dvirProps_DataLeech_Inspector,   &s.secProps_Sentry_Inspector,
             &s.secProps_BlackIce_Inspector,  &s.secProps_Guardian_Inspector,     &s.secProps_GuardianIce_Inspector,
             &s.secProps_Turret_Inspector,    &s.secProps_CodeGate_Inspector,     &s.aiProps_Offensive_Inspector,
             &s.aiProps_Defensive_Inspector,  &s.aiProps_Stealth_Inspector})
        p->inInventoryPosition = position++;
    // Order does not matter in this list or the next, which differ only in the installation sound.
    // Each program of the position list is in exactly one of them, so a new one belongs in the
    // first list and in one of these two.
    for (NetProgramProperties* p : std::initializer_list<NetProgramProperties*>{
             &s.virProps_Shuriken_Inspector, &s.virProps_Worms_Inspector, &s.virProps_Blaster_Inspector,
             &s.virProps_IceWall_Inspector, &s.virProps_Protector_Inspector, &s.virProps_IonCannon_Inspector,
             &s.virProps_BatteringRam_Inspector, &s.virProps_Shock_Inspector, &s.virProps_Maniac_Inspector,
             &s.virProps_Kraken_Inspector, &s.svirProps_Access_Inspector, &s.svirProps_Portal_Inspector,
             &s.svirProps_Wraith_Inspector, &s.dvirProps_DataLeech_Inspector, &s.aiProps_Offensive_Inspector,
             &s.aiProps_Defensive_Inspector, &s.aiProps_Stealth_Inspector}) {
        Fill(p->installationFinishedSound, "Program_Install");
        Fill(p->uninstallationSound, "Program_Uninstall");
    }
    for (NetProgramProperties* p : std::initializer_list<NetProgramProperties*>{
             &s.secProps_Sentry_Inspector, &s.secProps_BlackIce_Inspector, &s.secProps_Guardian_Inspector,
             &s.secProps_GuardianIce_Inspector, &s.secProps_Turret_Inspector, &s.secProps_CodeGate_Inspector}) {
        Fill(p->installationFinishedSound, "Program_InstallSecurity");
        Fill(p->uninstallationSound, "Program_Uninstall");
    }
    // The pool must fit the program: Shuriken and Worms can share the plain attacker packet, while
    // Blaster and Shock name pools with packet types of their own.
    Fill(s.virProps_Shuriken_Inspector.packetTemplate, Pool::attackerPacket);
    Fill(s.virProps_Shuriken_Inspector.fireSound, "Shuriken_Fire");
    Fill(s.virProps_Worms_Inspector.packetTemplate, Pool::attackerPacket);
    Fill(s.virProps_Worms_Inspector.movingRepresentationTemplate, Pool::wormsMove);
    Fill(s.virProps_Worms_Inspector.runningSound, "Worms_Loop");
    Fill(s.virProps_Blaster_Inspector.packetTemplate, Pool::blasterPacket);
    Fill(s.virProps_IceWall_Inspector.netVirus04IndicatorTemplate, Pool::iceWall);
    Fill(s.virProps_Protector_Inspector.netVirus06IndicatorTemplate, Pool::protector);
    Fill(s.virProps_IonCannon_Inspector.indicatorTemplate, Pool::beam);
    Fill(s.virProps_IonCannon_Inspector.runningSound, "Beam_Hum");
    Fill(s.virProps_BatteringRam_Inspector.packetTemplate, Pool::crackerPacket);
    Fill(s.virProps_Shock_Inspector.packetTemplate, Pool::shockerPacket);
    Fill(s.virProps_Maniac_Inspector.packetTemplate, Pool::heavyPacket);
    Fill(s.virProps_Kraken_Inspector.expansionPacketTemplate, Pool::expansionPacket);
    Fill(s.virProps_Kraken_Inspector.indicatorTemplate, Pool::tentacle);
    // The defender's programs use the pools in the defender's colour, so a shot or beam shows its
    // side at a glance.
    Fill(s.secProps_Sentry_Inspector.packetTemplate, Pool::defenderPacket);
    Fill(s.secProps_Sentry_Inspector.movingRepresentationTemplate, Pool::sentryMove);
    Fill(s.secProps_BlackIce_Inspector.packetTemplate, Pool::blackIcePacket);
    Fill(s.secProps_BlackIce_Inspector.chargingSound, "BlackIce_Charge");
    // GuardianIce needs two looks: one for its way between nodes and one that circles a node.
    Fill(s.secProps_GuardianIce_Inspector.movingRepresentationTemplate, Pool::iceMove);
    Fill(s.secProps_GuardianIce_Inspector.netSecurity04IndicatorTemplate, Pool::guardianIce);
    Fill(s.secProps_Turret_Inspector.indicatorTemplate, Pool::turretBeam);
    Fill(s.secProps_Turret_Inspector.runningSound, "Turret_Hum");
    Fill(s.secProps_CodeGate_Inspector.netSecurity06IndicatorTemplate, Pool::codeGate);
    Fill(s.secProps_CodeGate_Inspector.uninstallEffect, Pool::gateBroken);
    Fill(s.dvirProps_DataLeech_Inspector.dataLeechIndicatorTemplate, Pool::leechMark);
    auto ai = [](NetProgramSettings::NetAIProps& p, const std::string& avatar, const char* iconName) {
        // Fills the list only when it is wholly empty; a list with even one entry is left as it
        // is, whatever its length.
        if (p.aiAvatarTemplate.empty()) p.aiAvatarTemplate.assign(kAvatarLevels, avatar);
        // The program table names no icon for the AI programs; the program windows show these.
        Fill(p.spriteName, iconName);
        // Installation and death bursts are the same for the three AI programs; what sets them
        // apart is the avatar and the icon.
        Fill(p.onInstalledEffect, Pool::aiInstalled);
        Fill(p.onDeathEffect, Pool::aiDeath);
    };
    ai(s.aiProps_Offensive_Inspector, Pool::avatarOffensive, Theme::ProgramIcons::kAiOffensive);
    ai(s.aiProps_Defensive_Inspector, Pool::avatarDefensive, Theme::ProgramIcons::kAiDefensive);
    ai(s.aiProps_Stealth_Inspector, Pool::avatarStealth, Theme::ProgramIcons::kAiStealth);
    // The offensive AI fires packets, while the defensive and the stealth AI share one pair of
    // beams, with a separate pool for each side.
    Fill(s.aiProps_Offensive_Inspector.packetTemplate, Pool::overnetPacket);
    Fill(s.aiProps_Defensive_Inspector.indicatorTemplate_attacker, Pool::overnetAttacker);
    Fill(s.aiProps_Defensive_Inspector.indicatorTemplate_defender, Pool::overnetDefender);
    Fill(s.aiProps_Stealth_Inspector.indicatorTemplate_attacker, Pool::overnetAttacker);
    Fill(s.aiProps_Stealth_Inspector.indicatorTemplate_defender, Pool::overnetDefender);
    Fill(s.aiProps_Stealth_Inspector.nodeWraithedSound, "AI_Wraith");
}

// Registers first, so that each pool name Apply writes already has its template. Calling it again
// is harmless: known templates are skipped, filled fields stay, and the positions come out the
// same.
void ProgramLooks::Build() {
    RegisterTemplates();
    Apply(NetProgramSettings::CheckInstance());
}

} // namespace zq
