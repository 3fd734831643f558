#pragma once
// The globe of the world scenes, drawn from the country map: a lit sphere of dark sea and land in four tints,
// glowing coasts and borders, and a halo around its rim. Optionally every country is an area that a ray cast
// finds (the scenes in which the player picks a country).
#include "platform/scene/SceneObject.h"

namespace zq {

struct GlobeOptions {
    float radius = 8.875f;
    bool pickableCountries = false;
    // The orbit camera's rig: it turns with the camera about the globe's centre, so the halo under it always
    // faces the camera.
    SceneObject* cameraRig = nullptr;
};

SceneObject& buildGlobe(const GlobeOptions& options);

// One country lit over a globe built with this radius: its land tinted and its outline glowing in the player's
// colour, on a child of the globe that turns with it.
SceneObject& buildCountryHighlight(SceneObject& globe, float radius, int countryId);

} // namespace zq
