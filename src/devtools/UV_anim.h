#pragma once
// Makes a mesh's texture shimmer: each texture coordinate moves on a small circle around its rest value, while
// the renderer is seen.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Mesh;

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

} // namespace zq
