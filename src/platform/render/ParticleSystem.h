#pragma once
// Camera-facing sprites that are emitted from the object, move, and change size and colour over their life.
// Simulated in the frame hook on game time with its own random sequence, so drawing only reads it.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Drawable.h"

namespace zq {

class GpuMesh;

struct ParticleSettings {
    float emissionRate = 10; // per second while playing
    int maxParticles = 500;
    bool looping = true;
    float duration = 1;          // seconds of emission when not looping
    float startLifetime = 1;     // seconds
    float lifetimeVariation = 0; // fraction, 0..1
    float startSpeed = 1;        // world units per second
    float speedVariation = 0;    // fraction, 0..1
    float startSize = 0.2f;      // world units
    float endSizeFactor = 1;     // size at the end of life, times the start size
    glm::vec4 startColor{1};
    glm::vec4 endColor{1, 1, 1, 0};
    float shapeRadius = 0;  // emitted from inside a sphere of this radius
    glm::vec3 direction{0}; // in the object's space; zero: every direction, else a cone around it
    float coneAngle = 25;   // degrees around direction
    glm::vec3 gravity{0};   // world units per second squared
    bool worldSpace = true; // particles stay where they were emitted when the object moves
    uint32_t seed = 1;
};

class ParticleSystem : public Drawable {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    void play();
    void stop(bool clearParticles = false);
    bool playing() const { return playing_; }
    // Emits this many at once (also while stopped).
    void emit(int count);
    void clear();
    int particleCount() const { return static_cast<int>(particles_.size()); }

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    void setSettings(const ParticleSettings& s) { settings_ = s; }

    Bounds worldBounds() const override;

protected:
    void onEnable() override;
    void frame() override;
    void collect(DrawList& list) override;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };
    float random01();
    void spawn();
    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool playing_ = true;
    float emitCarry_ = 0, elapsed_ = 0;
    uint32_t state_ = 1;
    std::unique_ptr<GpuMesh> gpu_;
};

} // namespace zq
