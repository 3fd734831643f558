#pragma once
// A flip-book over a texture laid out as a grid of frames, top row first.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;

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

} // namespace zq
