/*
 * Holds triangle geometry on the CPU and turns it into GL buffers on demand. Setters that change
 * geometry end in changed(), which raises version_; gpu() compares that number with the one it
 * last uploaded and does the work only when they differ or the buffers are stale. The vertex
 * arrays may differ in length while being edited, because gpu() takes the vertex count from the
 * positions and fills gaps with defaults.
 */
#include "platform/render/Mesh.h"

#include <stdexcept>

#include "platform/render/gl/GpuMesh.h"

namespace zq {
namespace {
// Compared with <=, so a mesh of exactly 4096 vertices still takes the shared path in gpu().
constexpr size_t kShareableVertices = 4096;
} // namespace

std::shared_ptr<Mesh> Mesh::create(std::string name) {
    std::shared_ptr<Mesh> m(new Mesh());
    m->name_ = std::move(name);
    return m;
}

// Defined here because destroying the unique_ptr needs the complete GpuMesh type, which the header
// only declares.
Mesh::~Mesh() = default;

std::shared_ptr<Mesh> Mesh::clone() const {
    // Only the CPU data is copied. The clone starts without a GpuMesh and makes its own on the
    // first gpu() call.
    auto m = create(name_);
    m->positions_ = positions_;
    m->normals_ = normals_;
    m->uvs_ = uvs_;
    m->colors_ = colors_;
    m->submeshes_ = submeshes_;
    m->bounds_ = bounds_;
    return m;
}

void Mesh::setPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    if (positions_.empty()) {
        bounds_ = {};
    } else {
        glm::vec3 lo = positions_[0], hi = positions_[0];
        for (auto& p : positions_) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_ = Bounds::fromMinMax(lo, hi);
    }
    changed();
}

void Mesh::setNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    changed();
}

void Mesh::setUvs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    changed();
}

void Mesh::setColors(std::vector<glm::vec4> colors) {
    colors_ = std::move(colors);
    changed();
}

void Mesh::setSubmeshCount(int count) {
    if (count < 1) throw std::invalid_argument("a mesh has at least one submesh");
    submeshes_.resize(static_cast<size_t>(count));
    changed();
}

const std::vector<uint32_t>& Mesh::indices(int submesh) const {
    if (submesh < 0 || submesh >= submeshCount()) throw std::out_of_range("no submesh " + std::to_string(submesh));
    return submeshes_[static_cast<size_t>(submesh)];
}

void Mesh::setIndices(std::vector<uint32_t> indices, int submesh) {
    if (submesh < 0) throw std::out_of_range("no submesh " + std::to_string(submesh));
    // Grows the list on demand, unlike indices(), which throws for a submesh that does not exist.
    // Submeshes skipped over start empty.
    if (submesh >= submeshCount()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    if (indices.size() % 3) throw std::invalid_argument("triangle indices come in threes");
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    changed();
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> n(positions_.size(), glm::vec3(0));
    for (auto& list : submeshes_)
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Left unnormalized on purpose: its length is twice the triangle's area, so large
            // faces weigh more in the sum. Legs of 2 and 1 at a right angle give a length of 2.
            glm::vec3 f = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
            n[a] += f;
            n[b] += f;
            n[c] += f;
        }
    for (auto& v : n)
        v = glm::length(v) > 0 ? glm::normalize(v) : glm::vec3(0, 1, 0);
    setNormals(std::move(n));
}

void Mesh::clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    // One empty submesh remains, since submesh 0 is the default of indices() and setIndices().
    submeshes_.assign(1, {});
    bounds_ = {};
    changed();
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes_)
        n += s.size() / 3;
    return n;
}

GpuMesh& Mesh::gpu() {
    if (!gpu_) gpu_ = std::make_unique<GpuMesh>();
    if (gpu_->version != version_ || gpu_->stale()) {
        std::vector<GpuVertex> v(positions_.size());
        for (size_t i = 0; i < v.size(); ++i) {
            v[i].position = positions_[i];
            v[i].normal = i < normals_.size() ? normals_[i] : glm::vec3(0, 1, 0);
            v[i].uv = i < uvs_.size() ? uvs_[i] : glm::vec2(0);
            v[i].color = i < colors_.size() ? colors_[i] : glm::vec4(1);
        }
        std::vector<uint32_t> all;
        std::vector<GpuMesh::Range> ranges;
        for (auto& list : submeshes_) {
            // All submeshes go into one index buffer, and each gets a range even when empty, so
            // range numbers match submesh numbers. Lists of 36 and 6 valid indices give {0, 36}
            // and {36, 6}.
            GpuMesh::Range r{static_cast<uint32_t>(all.size()), 0};
            // A triangle naming a missing vertex would read outside the buffer; it is left out.
            for (size_t i = 0; i + 2 < list.size(); i += 3)
                if (list[i] < v.size() && list[i + 1] < v.size() && list[i + 2] < v.size())
                    all.insert(all.end(), {list[i], list[i + 1], list[i + 2]});
            r.count = static_cast<uint32_t>(all.size()) - r.first;
            ranges.push_back(r);
        }
        // Models are made of many copies of the same small parts: equal geometry shares its buffers, so that the
        // renderer draws the copies together. Large meshes are seldom copied and not worth the hash.
        if (v.size() <= kShareableVertices)
            gpu_->uploadShared(v, all, std::move(ranges));
        else
            gpu_->upload(v, all, std::move(ranges));
        // Recorded after the upload, so an upload that throws is tried again on the next call.
        gpu_->version = version_;
    }
    return *gpu_;
}

} // namespace zq
