#pragma once
// The mission editor's country scene: the globe with the edited mission's headquarters marker; a click on a
// country moves the headquarters to the clicked point (0.001 degree steps), takes the country, and saves.
#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/start/SceneControls.h"

namespace zq {

class CameraManipulation_final01;
class Label;
class Mission;
class SceneObject;

class MissionEditorCountrySelectControls : public SceneControls {
public:
    Engine::Template hqIndicatorTemplate;
    Ref<SceneObject> confirmButton;
    Ref<CameraManipulation_final01> mainCameraObject;
    Ref<SceneObject> selectCountryUiRoot, uiRoot3D;
    Ref<Label> networkNameLabel;
    float globeRadius = 8.875f;
    Ref<SceneObject> hqIndicator;

    static inline MissionEditorCountrySelectControls* instance = nullptr;
    static Mission* mission();

    // Longitude and latitude in degrees of a point on the globe, to the nearest thousandth (halves to even).
    static glm::vec2 HqPositionOfPoint(glm::vec3 point);
    // A point of the globe's surface at a position in degrees.
    glm::vec3 PointOfHqPosition(glm::vec2 lonLat) const;
    void PlaceMarker();

protected:
    void onCreate() override;
    void onDestroy() override;
    void start() override;
    void frame() override;
};

} // namespace zq
