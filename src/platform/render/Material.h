#pragma once
// A shader chosen by name and its properties by name. Shaders:
//   "Lit"      flat shading lit from the upper left: the scene's ambient tone on the far side, its light tone on
//              the near side, times "_Color" and "_MainTex"; "_EmissionColor" is added and glows;
//   "Unlit"    "_Color" times "_MainTex", unaffected by light;
//   "Emissive" like "Unlit", and all of it glows (lamps, rims, shots).
// Lines, trails and particles are never lit ("Lit" draws them as "Unlit").
// Every shader reads "_Color" (default white), "_MainTex" with its scale and offset, "_Cutoff" (alpha below it is
// not drawn; 0: off) and "_Glow" (how much of the drawn colour also glows; "Emissive": 1, else 0).
// Materials are shared: renderers hold them by pointer, and a renderer's material(i) gives it its own copy.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace zq {

enum class MaterialBlend {
    Opaque,      // drawn first, front to back, writes depth
    Transparent, // straight alpha, drawn after the opaque ones, back to front
    Additive,    // added to what lies behind, after the opaque ones, back to front
};

class Material {
public:
    // Throws for a shader that does not exist.
    static std::shared_ptr<Material> create(const std::string& shader, std::string name = {});
    std::shared_ptr<Material> clone() const;
    static bool shaderExists(const std::string& shader);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void setShader(const std::string& shader);

    MaterialBlend blend() const { return blend_; }
    void setBlend(MaterialBlend blend) { blend_ = blend; }
    // Draws before (lower) or after (higher) others of its blend; transparent ones sort by distance within it.
    int renderQueue() const { return queue_; }
    void setRenderQueue(int queue) { queue_ = queue; }
    // Drawn from both sides (thin shapes: discs, slabs, ribbons).
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool on) { doubleSided_ = on; }

    bool hasProperty(const std::string& name) const;
    glm::vec4 color(const std::string& name = "_Color") const;
    void setColor(const std::string& name, glm::vec4 value);
    void setColor(glm::vec4 value) { setColor("_Color", value); }
    float floatValue(const std::string& name) const; // 0 when unset (except "_Glow" of "Emissive": 1)
    void setFloat(const std::string& name, float value);
    std::shared_ptr<Texture> texture(const std::string& name = "_MainTex") const;
    void setTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void setTexture(std::shared_ptr<Texture> texture) { setTexture("_MainTex", std::move(texture)); }
    glm::vec2 textureScale(const std::string& name = "_MainTex") const;
    void setTextureScale(const std::string& name, glm::vec2 scale);
    glm::vec2 textureOffset(const std::string& name = "_MainTex") const;
    void setTextureOffset(const std::string& name, glm::vec2 offset);

    // What the renderer reads of a material, kept up to date by the setters.
    struct DrawParams {
        glm::vec4 color{1};
        glm::vec3 emission{0};
        float glow = 0, cutoff = 0;
        glm::vec4 mainTexST{1, 1, 0, 0}; // scale, offset
        Texture* mainTexture = nullptr;
    };
    const DrawParams& drawParams() const { return params_; }

private:
    Material() = default;
    void refresh();
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        glm::vec2 scale{1}, offset{0};
    };
    std::string name_, shader_;
    MaterialBlend blend_ = MaterialBlend::Opaque;
    int queue_ = 0;
    bool doubleSided_ = false;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    DrawParams params_;
};

} // namespace zq
