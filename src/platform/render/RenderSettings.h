#pragma once
// Light, ambient tone and fog of the current scene. Each scene starts from the defaults, so a scene's set-up
// sets what it wants and the next scene does not inherit it.
#include <glm/glm.hpp>

namespace zq::RenderSettings {

// The tone of faces turned away from the light (the lit shader's dark end).
glm::vec3 ambientLight();
void setAmbientLight(glm::vec3 color);
// The tone of faces turned to the light.
glm::vec3 lightColor();
void setLightColor(glm::vec3 color);
// Unit vector towards the light.
glm::vec3 lightDirection();
void setLightDirection(glm::vec3 towardsLight);

// Linear fog by distance from the camera: none before start, all fog colour from end on.
bool fog();
void setFog(bool on);
glm::vec3 fogColor();
void setFogColor(glm::vec3 color);
float fogStartDistance();
void setFogStartDistance(float distance);
float fogEndDistance();
void setFogEndDistance(float distance);

} // namespace zq::RenderSettings
