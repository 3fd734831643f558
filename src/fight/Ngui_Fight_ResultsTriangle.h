#pragma once
// The results triangle: one corner per objective (Core download, storages download, network occupation), each
// drawn at a tenth of its size untouched and at full size when complete. The completed flags are set when an
// objective first reaches completion and are never cleared.
#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Widget.h"

namespace zq {

class Sprite;
class MeshRenderer;

// Draws a results triangle: the full triangle faintly, and over it the one the objectives have reached so far.
// Vertices are in the triangle's plane (x right, z up on the screen) and in units of the widget's own space.
class ResultsTriangleShape : public Widget {
public:
    std::array<float, 9> vertices{};
    float fullSize = 1;
    glm::vec4 fillColor{1, 1, 1, 1};
    glm::vec4 outlineColor{1, 1, 1, 0.15f};
    void draw(UiDrawContext& context) const override;
};

class Ngui_Fight_ResultsTriangle : public Component {
public:
    static constexpr float kReached = 0.9999f;
    static constexpr float sin30 = 0.5f;
    static constexpr float cos30 = 0.8660254f;

    float triangleSize = 2.25f;
    std::array<Ref<Sprite>, 3> triangleCorners;
    std::string cornerFailSprite = "Triangle_Empty", cornerSuccessSprite = "Triangle_full";
    // The three corners' positions in the triangle's horizontal plane, as the last Redraw left them.
    std::array<float, 9> vertices{};
    int redrawCount = 0;
    // The picture, when the triangle has one.
    Ref<ResultsTriangleShape> shape;

    // Each returns true when the objective has just been completed.
    bool UpdateCoreDBDownload(float percCoreDBDownloaded, bool forceRedraw);
    bool UpdateStoragesDownloads(float percNonCoreDBDownloaded, bool forceRedraw);
    bool UpdateNetworkOccupation(float percAttackersNodes, bool forceRedraw);
    void Redraw();

    float GetPercCoreDBDownloaded() const { return vertValues[0]; }
    float GetPercNonCoreDBDownloaded() const { return vertValues[1]; }
    float GetPercAttackersNodes() const { return vertValues[2]; }
    bool SomeObjectiveCompleted() const { return someObjectiveCompleted; }
    bool CoreDBDownloadObjectiveCompleted() const { return completed[0]; }
    bool StoragesDownloadObjectiveCompleted() const { return completed[1]; }
    bool NetworkOccupationObjectiveCompleted() const { return completed[2]; }
    int NumObjectiveCompleted() const { return int(completed[0]) + int(completed[1]) + int(completed[2]); }

private:
    bool update(int corner, float value, bool forceRedraw);

    std::array<float, 3> vertValues{0, 0, 0};
    std::array<bool, 3> completed{false, false, false};
    bool someObjectiveCompleted = false;
};

} // namespace zq
