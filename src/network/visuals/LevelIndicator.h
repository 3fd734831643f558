#pragma once
// A node's level number in administration scenes; red while an upgrade may start.
#include <glm/glm.hpp>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Material;
class NetNode;
class TextMesh;

class LevelIndicator : public Component {
public:
    static constexpr glm::vec4 kUpgradable{1, 0, 0, 1};
    static constexpr glm::vec4 kPlain{1, 1, 1, 1};

    Ref<TextMesh> label;
    bool inited = false;
    int setLevel = -1;
    std::shared_ptr<Material> mat;

    void Init(int level);
    // None, or a scene other than administration: an empty label.
    void Refresh(NetNode* associatedNode);
};

} // namespace zq
