#pragma once
// Builds faceted meshes from primitives: every face gets its own vertices and its face normal, so the lit shader
// shades each flat. Shapes stand on y = 0 unless said otherwise, centred on the y axis, and go through the
// current transform into the current submesh with the current vertex colour.
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace zq {

class MeshBuilder {
public:
    MeshBuilder();

    // Room in the current submesh for this many more vertices and indices, for a mesh of many shapes.
    MeshBuilder& reserve(size_t vertices, size_t indices);
    // Later shapes go into this submesh (material slot).
    MeshBuilder& submesh(int index);
    MeshBuilder& color(glm::vec4 vertexColor);
    // Later shapes are placed by this matrix (times the one pushed before).
    MeshBuilder& push(const glm::mat4& transform);
    MeshBuilder& pop();
    MeshBuilder& translate(glm::vec3 offset);
    MeshBuilder& rotate(float degrees, glm::vec3 axis);
    MeshBuilder& scale(glm::vec3 factors);

    // Centred box (from -size/2 to size/2, not standing on y = 0); without its bottom face where nothing can
    // see it (standing on the ground or on another part).
    MeshBuilder& box(glm::vec3 size, bool bottom = true);
    // A frustum of `sides` faces: a cylinder, a cone (topRadius 0), a drum or a prism (6 sides: hex).
    MeshBuilder& cylinder(float bottomRadius, float topRadius, float height, int sides, bool caps = true);
    MeshBuilder& cone(float radius, float height, int sides) { return cylinder(radius, 0, height, sides); }
    MeshBuilder& prism(int sides, float radius, float height) { return cylinder(radius, radius, height, sides); }
    // Centred polyhedra of this circumradius.
    MeshBuilder& sphere(float radius, int segments, int rings);
    MeshBuilder& icosahedron(float radius);
    MeshBuilder& octahedron(float radius);
    MeshBuilder& dodecahedron(float radius);
    // A pyramid of `sides` on a base of this circumradius.
    MeshBuilder& pyramid(float radius, float height, int sides = 4);
    // Ring in the xz plane, centred: `radius` to the tube's centre.
    MeshBuilder& torus(float radius, float tubeRadius, int segments, int tubeSides);
    // Flat washer in the xz plane between two radii, of this thickness, centred; an arc when sweep < 360; without
    // its underside where nothing can see it.
    MeshBuilder& ring(float innerRadius, float outerRadius, float thickness, int segments, float sweepDegrees = 360,
                      bool underside = true);
    // A one-sided disc in the xz plane facing up.
    MeshBuilder& disc(float radius, int segments);
    // A ramp: full height at -z, zero at +z, on y = 0.
    MeshBuilder& wedge(glm::vec3 size);
    // A simple polygon in the xy plane (any winding, may be concave), extruded along z from -depth/2 to depth/2.
    MeshBuilder& extrude(std::span<const glm::vec2> outline, float depth);
    // Raw faces in the current transform; the normal is taken from the winding (clockwise seen from the front).
    MeshBuilder& triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    MeshBuilder& quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);

    std::shared_ptr<Mesh> build(std::string name = {}) const;

    // Outlines for extrude: a star with `points` spikes, a cog with `teeth`.
    static std::vector<glm::vec2> starOutline(int points, float outerRadius, float innerRadius);
    static std::vector<glm::vec2> cogOutline(int teeth, float outerRadius, float innerRadius,
                                             float toothFraction = 0.5f);

private:
    void face(std::span<const glm::vec3> polygon, std::span<const glm::vec2> uvs = {});
    struct Vertex {
        glm::vec3 p, n;
        glm::vec2 uv;
        glm::vec4 c;
    };
    struct Part {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices; // into vertices
    };
    std::vector<Part> submeshes_{1};
    int current_ = 0;
    glm::vec4 color_{1};
    std::vector<glm::mat4> stack_{glm::mat4(1)};
};

} // namespace zq
