#pragma once
// A developer overlay of frame rate, screen size and scene index.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "network/visuals/ControllableRotate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;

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

} // namespace zq
