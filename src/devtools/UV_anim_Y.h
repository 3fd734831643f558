#pragma once
// Like UV_anim, with the texture coordinates moving up and down only.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "devtools/UV_anim.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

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
