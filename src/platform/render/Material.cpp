/*
 * Keeps material properties in maps by name and mirrors those needed for drawing in params_. The
 * setters here store the new value first and then call refresh(), so reading drawParams() needs no
 * map lookup. Getters fall back to defaults for unset names without storing them, which leaves
 * hasProperty() false for those names.
 */
#include "platform/render/Material.h"

#include <array>
#include <stdexcept>

namespace zq {
namespace {

constexpr std::array<const char*, 3> kShaders = {"Lit", "Unlit", "Emissive"};

} // namespace

bool Material::shaderExists(const std::string& shader) {
    for (const char* s : kShaders)
        if (shader == s) return true;
    return false;
}

std::shared_ptr<Material> Material::create(const std::string& shader, std::string name) {
    std::shared_ptr<Material> m(new Material());
    m->setShader(shader);
    if (name.empty()) name = shader;
    m->name_ = std::move(name);
    return m;
}

std::shared_ptr<Material> Material::clone() const {
    // The copy has its own maps but shares the textures. The raw pointer copied in params_ stays
    // valid because the copy's own slot also holds the texture.
    std::shared_ptr<Material> m(new Material(*this));
    return m;
}

void Material::setShader(const std::string& shader) {
    // Checked before anything is stored, so an unknown name leaves the material as it was.
    if (!shaderExists(shader)) throw std::invalid_argument("no shader named " + shader);
    shader_ = shader;
    // Needed even though no property changed: the default of "_Glow" depends on the shader.
    refresh();
}

void Material::refresh() {
    params_.color = color();
    params_.emission = glm::vec3(color("_EmissionColor"));
    params_.glow = floatValue("_Glow");
    params_.cutoff = floatValue("_Cutoff");
    params_.mainTexST = {textureScale(), textureOffset()};
    // A raw pointer kept alive by the "_MainTex" slot in textures_, so replacing that texture must
    // be followed by a refresh.
    params_.mainTexture = texture().get();
}

bool Material::hasProperty(const std::string& name) const {
    return colors_.contains(name) || floats_.contains(name) || textures_.contains(name);
}

glm::vec4 Material::color(const std::string& name) const {
    auto it = colors_.find(name);
    if (it != colors_.end()) return it->second;
    return name == "_EmissionColor" ? glm::vec4(0) : glm::vec4(1);
}

void Material::setColor(const std::string& name, glm::vec4 value) {
    colors_[name] = value;
    refresh();
}

float Material::floatValue(const std::string& name) const {
    auto it = floats_.find(name);
    if (it != floats_.end()) return it->second;
    // Reached only when nothing is stored: a "_Glow" of 0.3 set on an "Emissive" material stays
    // 0.3.
    return name == "_Glow" && shader_ == "Emissive" ? 1.f : 0.f;
}

void Material::setFloat(const std::string& name, float value) {
    floats_[name] = value;
    refresh();
}

std::shared_ptr<Texture> Material::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    textures_[name].texture = std::move(texture);
    refresh();
}

glm::vec2 Material::textureScale(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(1) : it->second.scale;
}

void Material::setTextureScale(const std::string& name, glm::vec2 scale) {
    // Creates the slot if there is none, so a scale alone makes hasProperty() true while texture()
    // still returns null.
    textures_[name].scale = scale;
    refresh();
}

glm::vec2 Material::textureOffset(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(0) : it->second.offset;
}

void Material::setTextureOffset(const std::string& name, glm::vec2 offset) {
    textures_[name].offset = offset;
    refresh();
}

} // namespace zq
