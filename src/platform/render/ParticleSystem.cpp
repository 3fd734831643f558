/*
 * Simulates short-lived sprites on the CPU and turns them into one billboard mesh when drawn. Each
 * frame ages and moves the living particles, drops the expired ones, then emits new ones while
 * playing; collect only reads the result. Positions are kept in world space or the object's space
 * as the settings say, so spawning, bounds and drawing must agree on that choice.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

ParticleSystem::ParticleSystem() = default;
// Defined here because the header only forward-declares GpuMesh, and unique_ptr needs the whole
// type to delete it.
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::play() {
    // Calling this while already playing does not restart the duration.
    if (!playing_) elapsed_ = 0;
    playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    // Whatever exceeds maxParticles is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i)
        spawn();
}

void ParticleSystem::onEnable() {
    Drawable::onEnable();
    // Xorshift never leaves zero, so a zero seed is replaced by 1.
    state_ = settings_.seed ? settings_.seed : 1;
    elapsed_ = 0;
    emitCarry_ = 0;
}

// xorshift32: the system's own sequence, so that effects never touch the game's random numbers.
float ParticleSystem::random01() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::spawn() {
    const ParticleSettings& s = settings_;
    auto unit = [&] {
        // Points outside the unit ball are rejected, since normalizing the whole cube would favour
        // its corners.
        for (int tries = 0; tries < 16; ++tries) {
            glm::vec3 v{random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1};
            float l = glm::length(v);
            if (l > 1e-3f && l <= 1) return v / l;
        }
        return glm::vec3(0, 1, 0);
    };
    glm::vec3 dir;
    if (glm::length(s.direction) < 1e-6f) {
        dir = unit();
    } else {
        glm::vec3 axis = glm::normalize(s.direction);
        // A nearly vertical axis is crossed with x instead of y, as a cross product close to zero
        // cannot be normalized.
        glm::vec3 side =
            glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
        glm::vec3 up = glm::cross(axis, side);
        // The square root spreads directions evenly over the cone's cross-section instead of
        // crowding its middle; the cube root below does the same for the ball's volume.
        float spread = std::tan(glm::radians(s.coneAngle)) * std::sqrt(random01());
        float turn = random01() * 6.2831853f;
        dir = glm::normalize(axis + (side * std::cos(turn) + up * std::sin(turn)) * spread);
    }
    glm::vec3 local = unit() * s.shapeRadius * std::cbrt(random01());
    float speed = s.startSpeed * (1 + s.speedVariation * (random01() * 2 - 1));
    Particle p;
    if (s.worldSpace) {
        const glm::mat4& m = object().localToWorld();
        p.position = glm::vec3(m * glm::vec4(local, 1));
        // Normalizing removes the object's scale, so the speed stays in world units.
        p.velocity = glm::normalize(glm::mat3(m) * dir) * speed;
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    p.age = 0;
    // The lower limit keeps the division by lifetime in collect valid.
    p.lifetime = std::max(0.01f, s.startLifetime * (1 + s.lifetimeVariation * (random01() * 2 - 1)));
    particles_.push_back(p);
}

void ParticleSystem::frame() {
    auto dt = static_cast<float>(Engine::deltaTime());
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removal comes before emission, so expired particles make room under maxParticles in the same
    // frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    if (!settings_.looping && elapsed_ > settings_.duration) {
        playing_ = false;
        return;
    }
    // The fraction is carried over: at 10 per second and 0.016 s frames, 0.16 adds up to 1.12 on
    // the seventh frame, which emits one and keeps 0.12.
    emitCarry_ += settings_.emissionRate * dt;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= float(n);
    emit(n);
}

Bounds ParticleSystem::worldBounds() const {
    glm::mat4 m = settings_.worldSpace ? glm::mat4(1) : object().localToWorld();
    Bounds b{object().position(), glm::vec3(0)};
    for (auto& p : particles_)
        b.encapsulate(glm::vec3(m * glm::vec4(p.position, 1)));
    // A sprite's corner lies about 0.71 of its size from its centre, so growing by the largest
    // full size covers it.
    b.extents += glm::vec3(settings_.startSize * std::max(1.f, settings_.endSizeFactor));
    return b;
}

void ParticleSystem::collect(DrawList& list) {
    if (particles_.empty() || materialCount() == 0) return;
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (auto& p : particles_) {
        float t = p.age / p.lifetime;
        float size = settings_.startSize * glm::mix(1.f, settings_.endSizeFactor, t);
        glm::vec4 color = glm::mix(settings_.startColor, settings_.endColor, t);
        auto base = static_cast<uint32_t>(vertices.size());
        // All four vertices sit at the particle's centre; the last field holds the corner's offset
        // from it.
        for (auto c : corners)
            vertices.push_back({p.position, {0, 0, -1}, c + 0.5f, color, c * size});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!gpu_) gpu_ = std::make_unique<GpuMesh>();
    gpu_->upload(vertices, indices, {{0, static_cast<uint32_t>(indices.size())}});
    glm::mat4 model = settings_.worldSpace ? glm::mat4(1) : object().localToWorld();
    list.add(*this, *gpu_, 0, sharedMaterial().get(), model, worldBounds(), VertexMode::Billboard);
}

} // namespace zq
