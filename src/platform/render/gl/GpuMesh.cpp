#include "platform/render/gl/GpuMesh.h"

#include <cstddef>

namespace zq {

GpuMesh::~GpuMesh() {
    if (!GlContext::current() || !vao_ || stale()) return;
    GLuint buffers[3] = {vbo_, ibo_, edgeIbo_};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices,
                     std::vector<Range> ranges) {
    if (stale()) vao_ = vbo_ = ibo_ = edgeIbo_ = 0;
    if (!vao_) {
        generation_ = GlContext::generation();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
        auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, expand)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    ranges_ = std::move(ranges);
    indices_.assign(indices.begin(), indices.end());
    edgesMade_ = false;
}

void GpuMesh::draw(int range, bool wireframe) {
    if (range < 0 || range >= rangeCount() || !vao_ || stale()) return;
    glBindVertexArray(vao_);
    if (!wireframe) {
        const Range& r = ranges_[static_cast<size_t>(range)];
        if (r.count)
            gl::drawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
        return;
    }
    if (!edgesMade_) {
        std::vector<uint32_t> edges;
        edgeRanges_.clear();
        for (const Range& r : ranges_) {
            Range e{static_cast<uint32_t>(edges.size()), 0};
            for (uint32_t i = r.first; i + 3 <= r.first + r.count && i + 3 <= indices_.size(); i += 3) {
                uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
                edges.insert(edges.end(), {a, b, b, c, c, a});
            }
            e.count = static_cast<uint32_t>(edges.size()) - e.first;
            edgeRanges_.push_back(e);
        }
        if (!edgeIbo_) glGenBuffers(1, &edgeIbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edgeIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(edges.size() * sizeof(uint32_t)), edges.data(),
                     GL_STATIC_DRAW);
        edgesMade_ = true;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, edgeIbo_);
    const Range& r = edgeRanges_[static_cast<size_t>(range)];
    if (r.count)
        gl::drawElements(GL_LINES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
}

} // namespace zq
