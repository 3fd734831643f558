#pragma once
// Texture animations without curves: a flip-book over a grid of frames, and meshes whose texture shimmers as
// each texture coordinate moves on a small circle (UV_anim) or up and down (UV_anim_Y) around its rest value.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;
class Mesh;

class SpriteSheet_Anim : public Component {
public:
    std::string textureName = "_MainTex";
    int Columns = 5;
    int Rows = 5;
    float FramesPerSecond = 10;
    bool RunOnce = true;
    Ref<Drawable> renderer;
    std::shared_ptr<Material> materialCopy;
    bool inited = false;

    float RunTimeInSeconds() const { return static_cast<float>(Columns * Rows) / FramesPerSecond; }
    void Init();

protected:
    void onEnable() override;

private:
    Routine play();
};

class UV_anim : public Component {
public:
    float animSpeed = 1; // radians per second
    float animAmplitude = 0.004f;
    int numPolysHorizontal = 0;
    int numPolysVertical = 0;
    std::vector<bool> uvsToChange;
    bool uvsToChangeSet = false;
    bool ForcedBoundsCheck = false;
    float minUvX = 0, maxUvX = 1, minUvY = 0, maxUvY = 1;
    std::shared_ptr<Mesh> mesh;
    std::vector<glm::vec2> defUvs;
    int numUvs = 0;
    std::vector<float> timeMultipliers;
    bool inited = false;

    virtual void Init();
    // After the mask was edited: UVs it leaves alone go back to their rest values.
    virtual void InspectorValuesChanged();

protected:
    void start() override;
    void frame() override;
    // The moved UV i for the angle in degrees.
    virtual glm::vec2 moved(int i, float angle) const;
    virtual glm::vec2 reset(int i, glm::vec2 current) const { return i < numUvs ? defUvs[i] : current; }
    bool takeMesh();
    void setUpMultipliers();
};

class UV_anim_Y : public UV_anim {
public:
    void Init() override;

protected:
    glm::vec2 moved(int i, float angle) const override;
    glm::vec2 reset(int i, glm::vec2 current) const override {
        return i < numUvs ? glm::vec2(current.x, defUvs[i].y) : current;
    }
};

} // namespace zq
