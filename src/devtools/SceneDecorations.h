#pragma once
// Small components that orient and dress scene objects: billboards, spins, random turns, a developer overlay
// of frame rate and screen facts, a wireframe camera, the scene's fog and ambient light, and a bounds fix.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class SceneObject;

// Keeps a flat object turned like the camera.
class CameraFacingBillboard : public Component {
public:
    SceneObject* myTransform = nullptr;
    static inline Ref<SceneObject> mainCameraTransform;
    bool inited = false;

protected:
    void start() override { setUp(); }
    void onEnable() override;
    void frame() override { face(); }

private:
    void setUp();
    void face();
};

class Rotate : public Component {
public:
    glm::vec3 rotateSpeed{0}; // degrees per second
    glm::vec3 rotateOffset{0};
    RotateSpace rotateSpace = RotateSpace::Self;
    SceneObject* myTransform = nullptr;

protected:
    virtual void setUp();
    virtual void step();
    void start() override { setUp(); }
    void frame() override { step(); }
};

// 100 degrees a second about the world's vertical axis.
class RotateCS : public Component {
public:
    glm::vec3 angle{0};

protected:
    void start() override;
    void frame() override;
};

class SetRandomRotationWhenEnabled : public Component {
public:
    glm::vec2 xRotation{0, 360}, yRotation{0, 0}, zRotation{0, 0}; // bounds of each local Euler angle
    SceneObject* myTransform = nullptr;

protected:
    void onCreate() override { myTransform = &object(); }
    void onEnable() override;
};

class ShowBasicInfo : public Component {
public:
    bool showFPS = true;
    bool showResolution = false;
    bool supportedResolutions = false;
    bool showLevelID = true;
    glm::vec4 guiColor{0, 0, 0, 1};
    float updateInterval = 0.5f;
    float lastInterval = 0;
    float frames = 0;
    float fps = 0;
    // A line is drawn only when every overlay that started wants it.
    static inline bool showFPSStatic = true;
    static inline bool showResolutionStatic = true;
    static inline bool supportedResolutionsStatic = true;
    static inline bool showLevelIDStatic = true;

    // The lines as drawn, top first.
    std::vector<std::string> Lines() const;

protected:
    void start() override;
    void frame() override;
    void lateFrame() override;

private:
    std::vector<Ref<Label>> labels_;
};

class Camera_WireframeRendering : public Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

class SceneRenderSettings : public Component {
public:
    enum class FogMode { Linear, Exponential, ExponentialSquared };
    bool fog = false;
    bool fogInEditMode = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.01f;
    float linearFogStart = 0;
    float linearFogEnd = 300;
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1};

protected:
    void start() override;
};

// Recomputes the bounds of the object's shared mesh once.
class RecalcSharedMeshBounds : public Component {
protected:
    void start() override;
};

} // namespace zq
