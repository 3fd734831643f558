#pragma once
// Keeps a flat object turned like the camera.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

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

} // namespace zq
