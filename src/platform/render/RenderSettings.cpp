#include "platform/render/RenderSettings.h"

#include <string>

#include "platform/scene/Engine.h"

namespace zq {
namespace {

// The porcelain tones of the look: far side, near side; the light comes from the upper left, in front.
struct Settings {
    glm::vec3 ambient{0x3B / 255.f, 0x45 / 255.f, 0x80 / 255.f};
    glm::vec3 light{0xEE / 255.f, 0xF0 / 255.f, 0xFC / 255.f};
    glm::vec3 direction = glm::normalize(glm::vec3(-0.6f, 0.75f, -0.3f));
    bool fog = false;
    glm::vec3 fogColor{0x1B / 255.f, 0x24 / 255.f, 0x50 / 255.f};
    float fogStart = 20, fogEnd = 80;
};

// The settings belong to the scene they were made in; another scene starts from the defaults.
Settings& current() {
    static Settings settings;
    static std::string scene;
    if (Engine::currentSceneName() != scene) {
        settings = {};
        scene = Engine::currentSceneName();
    }
    return settings;
}

} // namespace

glm::vec3 RenderSettings::ambientLight() {
    return current().ambient;
}
void RenderSettings::setAmbientLight(glm::vec3 color) {
    current().ambient = color;
}
glm::vec3 RenderSettings::lightColor() {
    return current().light;
}
void RenderSettings::setLightColor(glm::vec3 color) {
    current().light = color;
}
glm::vec3 RenderSettings::lightDirection() {
    return current().direction;
}
void RenderSettings::setLightDirection(glm::vec3 towardsLight) {
    if (glm::length(towardsLight) > 0) current().direction = glm::normalize(towardsLight);
}
bool RenderSettings::fog() {
    return current().fog;
}
void RenderSettings::setFog(bool on) {
    current().fog = on;
}
glm::vec3 RenderSettings::fogColor() {
    return current().fogColor;
}
void RenderSettings::setFogColor(glm::vec3 color) {
    current().fogColor = color;
}
float RenderSettings::fogStartDistance() {
    return current().fogStart;
}
void RenderSettings::setFogStartDistance(float distance) {
    current().fogStart = distance;
}
float RenderSettings::fogEndDistance() {
    return current().fogEnd;
}
void RenderSettings::setFogEndDistance(float distance) {
    current().fogEnd = distance;
}

} // namespace zq
