#pragma once
// Triangles with per-vertex positions, normals, texture coordinates and colours, split into submeshes (one per
// material slot of its renderer). Writable at any time; the renderer uploads a changed mesh before it draws it.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Bounds.h"

namespace zq {

class GpuMesh;

class Mesh {
public:
    static std::shared_ptr<Mesh> create(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    std::shared_ptr<Mesh> clone() const;

    const std::string& name() const { return name_; }

    // Normals, uvs and colours are optional: missing ones read as up, (0, 0) and white.
    const std::vector<glm::vec3>& positions() const { return positions_; }
    void setPositions(std::vector<glm::vec3> positions);
    const std::vector<glm::vec3>& normals() const { return normals_; }
    void setNormals(std::vector<glm::vec3> normals);
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    void setUvs(std::vector<glm::vec2> uvs);
    const std::vector<glm::vec4>& colors() const { return colors_; }
    void setColors(std::vector<glm::vec4> colors);

    int submeshCount() const { return static_cast<int>(submeshes_.size()); }
    void setSubmeshCount(int count);
    // Triangle list of a submesh; indices must be below the vertex count when drawn (checked at upload).
    const std::vector<uint32_t>& indices(int submesh = 0) const;
    void setIndices(std::vector<uint32_t> indices, int submesh = 0);

    // Bounds of the positions, kept up to date by setPositions.
    const Bounds& bounds() const { return bounds_; }
    // Smooth normals from the triangles (shared vertices average their faces).
    void recalculateNormals();
    void clear();

    size_t triangleCount() const;
    uint64_t version() const { return version_; }
    // For the renderer: the GL buffers, uploaded on demand (needs a current context).
    GpuMesh& gpu();

private:
    Mesh() = default;
    void changed() { ++version_; }
    std::string name_;
    std::vector<glm::vec3> positions_, normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<uint32_t>> submeshes_{1};
    Bounds bounds_;
    uint64_t version_ = 1;
    std::unique_ptr<GpuMesh> gpu_;
};

} // namespace zq
