#pragma once
// Curve animations over a loop of fixed length: SimpleAnim moves, turns and scales its object; the material
// members animate one property of the object's material (a colour's alpha, a colour, a float). A component plays
// while it is enabled and holds its last pose when disabled. Node models play them by animation group, pooled
// effects when spawned, scripts directly.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "network/visuals/ControllableAnim.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;
class SceneObject;

enum class SimpleAnimRunMode : int32_t {
    AnimateWhenVisible = 0,
    AlwaysAnimate = 1,
    PlayOnRequest_OneShot = 2,
    PlayOnRequest_Repeatable = 3,
};

// The loop, its run mode and the blend-in shared by the four members.
class SimpleAnimBase : public ControllableAnim {
public:
    using SimpleAnimRunMode = zq::SimpleAnimRunMode;

    int numLoops = 0; // 0 or less: without end
    float loopDuration = 2;
    float loopDurationInv = 0.5f;
    float startOffset = 0;
    SimpleAnimRunMode mode = SimpleAnimRunMode::AlwaysAnimate;
    bool reverse = false;
    bool resetWhenReenabled = false;
    int actLoop = 1;
    float actAnimTime = 0;
    bool inited = false;
    float blendInDuration = 0.5f;
    float blendInTime = 0;
    float actBlendInTime = 0;

    void Reset() override;
    void PlayAnim() override;
    float GetRemainingAnimTime() override;
    void PlayAnimIfPossible(bool resetIfNotCurrentlyPlaying, float blendInTime);

protected:
    // Set-up waits for the first frame (or the first request), when the creator has set the fields.
    void start() override;
    void onEnable() override;
    void frame() override;

    // Writes the value at the current time (blended while blending in).
    virtual void apply(float t, float blend) = 0;
    // Remembers the current value as the blend-in's start.
    virtual void rememberBlendStart() = 0;
    // The loop wraps when the time reaches (true) or exceeds (false) the loop's length.
    virtual bool wrapsAtEnd() const { return false; }
    virtual void loopEnded() {}
    virtual void beforeReset() {}
    void setUpLoop();
    void applyNow();
    bool hasRenderer() const;
};

class SimpleAnim : public SimpleAnimBase {
public:
    struct SimpleAnimItem {
        bool applyTransform = false;
        Curve x, y, z;
        SimpleAnimItem(float min, float max)
            : x(Curve::linear(0, min, 1, max))
            , y(Curve::linear(0, min, 1, max))
            , z(Curve::linear(0, min, 1, max)) {}
        glm::vec3 at(float t) const { return {x(t), y(t), z(t)}; }
    };

    SimpleAnimItem translation{0, 0};
    SimpleAnimItem rotation{0, 0};
    SimpleAnimItem scale{1, 1};
    // Each loop continues from where the previous one ended.
    bool continuousMode = false;
    glm::vec3 defaultLocalPosition{0};
    glm::vec3 defaultLocalEulerAngles{0};
    glm::vec3 defaultLocalScale{1};
    glm::vec3 temp{0};
    glm::vec3 blendInLocalPosition{0};
    glm::quat blendInLocalRotation{1, 0, 0, 0};
    glm::vec3 blendInLocalScale{1};

    void Init() override;
    // The rest pose becomes the current pose.
    void ResetDefaultValuesToCurrent();

protected:
    void apply(float t, float blend) override;
    void rememberBlendStart() override;
    bool wrapsAtEnd() const override { return true; }
    void loopEnded() override;
    void beforeReset() override;
};

// The members that animate a property of a material.
class SimpleAnimMaterialBase : public SimpleAnimBase {
public:
    std::string valueName = "_Color";
    Ref<Drawable> targetRenderer;
    std::shared_ptr<Material> targetMaterial;
    int valueNameID = -1;

    void Init() override;

protected:
    virtual const char* className() const = 0;
};

} // namespace zq
