/*
 * Holds mesh geometry in GL buffers and draws ranges of it, solid or as wireframe, once or
 * instanced. Geometry comes in by upload (copied), write (filled in place by a callback) or
 * uploadShared (looked up by content, so that equal meshes use one set of buffers). Both draw
 * methods go through bindForDraw, which makes the wireframe edges on first need. Buffers belong to
 * the context generation they were made in; once that has passed they are not drawn, and the next
 * upload or write makes new ones.
 */
#include "platform/render/gl/GpuMesh.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "platform/core/Log.h"

namespace zq {

// One set of GL objects with its CPU copies, held by one mesh or, when found by content, by
// several; the last holder to let go deletes it.
struct GpuMesh::Buffers {
    GLuint vao = 0, vbo = 0, ibo = 0, edgeIbo = 0;
    std::vector<Range> ranges, edgeRanges;
    std::vector<uint32_t> indices;   // kept for the edges (made when first drawn as wireframe) and for merging
    std::vector<GpuVertex> vertices; // kept only for small geometry
    bool edgesMade = false;
    bool shared = false; // found by its content: never written again
    uint64_t generation = 0;
    // Counts from 1, which leaves 0 for a mesh without buffers.
    uint64_t serial = 0;
    size_t vertexBytes = 0, indexBytes = 0; // storage made by write

    Buffers() {
        static uint64_t made = 0;
        serial = ++made;
        generation = GlContext::generation();
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        // The vertex array records the element buffer bound while it is bound, and each attribute
        // pointer records the vertex buffer of that moment, so both are bound before the
        // attributes are described.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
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
        // Unbound so that an element buffer bound later by other code does not replace the one
        // recorded here.
        glBindVertexArray(0);
    }
    Buffers(const Buffers&) = delete;
    ~Buffers() {
        // Names from a context that is gone may denote other objects in the present one. An
        // edgeIbo still at 0 is ignored by glDeleteBuffers.
        if (!GlContext::current() || stale()) return;
        GLuint buffers[3] = {vbo, ibo, edgeIbo};
        glDeleteBuffers(3, buffers);
        glDeleteVertexArrays(1, &vao);
    }
    bool stale() const { return generation != GlContext::generation(); }

    void fill(std::span<const GpuVertex> v, std::span<const uint32_t> i, std::vector<Range> r) {
        // Binding the vertex array also binds its element buffer, so the index upload below
        // reaches ibo.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size_bytes()), v.data(), GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(i.size_bytes()), i.data(), GL_DYNAMIC_DRAW);
        glBindVertexArray(0);
        // The storage now has the size of this data; zero tells write that its own storage has to
        // be allocated again.
        vertexBytes = indexBytes = 0;
        ranges = std::move(r);
        indices.assign(i.begin(), i.end());
        if (v.size() <= kMergeableVertices)
            vertices.assign(v.begin(), v.end());
        else
            vertices.clear();
        // The edges came from the old indices and are made anew at the next wireframe draw.
        edgesMade = false;
    }
};

namespace {

// 128 bits of the geometry's bytes: equal keys are taken for equal geometry.
struct Key {
    uint64_t a = 0, b = 0;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    // Half the key is enough to pick a bucket, since equality compares both halves.
    size_t operator()(const Key& k) const { return static_cast<size_t>(k.a); }
};

// Two running values, each mixed with every word; b also takes in a, and the order of the words
// matters to both.
struct Hasher {
    uint64_t a = 0x9E3779B97F4A7C15ull, b = 0xC2B2AE3D27D4EB4Full;
    void words(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            uint64_t w;
            // Copied rather than read through a cast pointer, as the data need not be aligned to 8
            // bytes.
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p + i, bytes - i);
        // The length goes into the top byte, which a tail of at most 7 bytes leaves free on a
        // little-endian machine. For 20 bytes, two whole words are mixed, then the last 4 bytes
        // together with the 20.
        mix(tail ^ (static_cast<uint64_t>(bytes) << 56));
    }
    void mix(uint64_t w) {
        a = std::rotl((a ^ w) * 0x100000001B3ull, 29);
        b = std::rotl((b + w) * 0xFF51AFD7ED558CCDull, 31) ^ a;
    }
};

// Weak pointers, so that being listed here does not keep geometry alive.
std::unordered_map<Key, std::weak_ptr<GpuMesh::Buffers>, KeyHash>& registry() {
    static std::unordered_map<Key, std::weak_ptr<GpuMesh::Buffers>, KeyHash> r;
    return r;
}

// Locations 0 to 4 hold the vertex attributes, so the instance ones take 5 to 13.
constexpr GLuint kFirstInstanceAttribute = 5;
constexpr GLuint kInstanceAttributes = 9;
// 16 floats for the model, 9 for the normal matrix and 4 each for the two vectors after them make
// 33; padding would shift the offsets computed in drawInstanced.
static_assert(sizeof(GpuInstance) == 33 * sizeof(float), "instances are read as tightly packed floats");

} // namespace

GpuMesh::GpuMesh() = default;
GpuMesh::~GpuMesh() = default;

void GpuMesh::upload(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices,
                     std::vector<Range> ranges) {
    // Buffers shared with other meshes are left to them.
    if (!buffers_ || buffers_->stale() || buffers_->shared) buffers_ = std::make_shared<Buffers>();
    buffers_->fill(vertices, indices, std::move(ranges));
}

// The rooms size the storage and must be no smaller than the counts, or mapping fails. The
// callback gets null for a count of zero and has to fill everything it is given, because the old
// contents are discarded.
void GpuMesh::write(size_t vertices, size_t indices, size_t vertexRoom, size_t indexRoom, std::vector<Range> ranges,
                    const std::function<void(GpuVertex*, uint32_t*)>& write) {
    if (!buffers_ || buffers_->stale() || buffers_->shared) buffers_ = std::make_shared<Buffers>();
    Buffers& b = *buffers_;
    b.ranges = std::move(ranges);
    // No CPU copy is kept of what the callback writes, so cpuVertices and cpuIndices are empty
    // afterwards and a wireframe finds no edges.
    b.indices.clear();
    b.vertices.clear();
    b.edgesMade = false;
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const size_t vertexBytes = vertexRoom * sizeof(GpuVertex), indexBytes = indexRoom * sizeof(uint32_t);
    // While the room stays the same from frame to frame, the storage is reused.
    if (b.vertexBytes != vertexBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), nullptr, GL_DYNAMIC_DRAW);
        b.vertexBytes = vertexBytes;
    }
    if (b.indexBytes != indexBytes) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), nullptr, GL_DYNAMIC_DRAW);
        b.indexBytes = indexBytes;
    }
    // Invalidating lets the driver hand out fresh memory instead of waiting for draws that still
    // read the old contents.
    constexpr GLbitfield kAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
    void* v =
        vertices ? glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices * sizeof(GpuVertex)), kAccess) : nullptr;
    void* i = indices ? glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices * sizeof(uint32_t)), kAccess)
                      : nullptr;
    if ((vertices && !v) || (indices && !i)) {
        // Nothing to draw from rather than what the buffers held before.
        Log::error("mapping {} vertices and {} indices failed", vertices, indices);
        for (Range& r : b.ranges)
            r.count = 0;
    } else {
        write(static_cast<GpuVertex*>(v), static_cast<uint32_t*>(i));
    }
    // A buffer whose contents were lost while mapped draws nothing this frame.
    bool kept = true;
    // The unmap stands left of && so that it runs whatever kept holds; a buffer left mapped could
    // not be drawn from. Each is tested by itself, since one mapping may have worked where the
    // other failed.
    if (v) kept = glUnmapBuffer(GL_ARRAY_BUFFER) && kept;
    if (i) kept = glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER) && kept;
    if (!kept)
        for (Range& r : b.ranges)
            r.count = 0;
    glBindVertexArray(0);
}

void GpuMesh::uploadShared(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices,
                           std::vector<Range> ranges) {
    Hasher h;
    h.words(vertices.data(), vertices.size_bytes());
    h.words(indices.data(), indices.size_bytes());
    // The ranges are part of the key, as the same triangles split in another way are a different
    // mesh.
    h.words(ranges.data(), ranges.size() * sizeof(Range));
    Key key{h.a, h.b};
    auto& r = registry();
    auto it = r.find(key);
    if (it != r.end()) {
        // lock takes a share first, so the buffers cannot go between the test and their use. Stale
        // ones count as not found, and their entry is replaced below.
        if (auto found = it->second.lock(); found && !found->stale()) {
            buffers_ = std::move(found);
            return;
        }
    }
    // Fresh buffers: the old ones may be shared, and are left to the others.
    buffers_ = std::make_shared<Buffers>();
    buffers_->fill(vertices, indices, std::move(ranges));
    // From here on upload and write make new buffers instead of changing these under the other
    // holders.
    buffers_->shared = true;
    r[key] = buffers_;
    // Forget geometry that nobody holds any more, now and then.
    static size_t sweepAt = 256;
    if (r.size() >= sweepAt) {
        std::erase_if(r, [](const auto& entry) { return entry.second.expired(); });
        // Waiting until the registry doubles keeps sweeps rare: 200 survivors put the next one at
        // 400 entries, 50 put it at 256.
        sweepAt = std::max<size_t>(256, r.size() * 2);
    }
}

int GpuMesh::rangeCount() const {
    return buffers_ ? static_cast<int>(buffers_->ranges.size()) : 0;
}

// Needs geometry and an index from 0 to rangeCount() - 1.
const GpuMesh::Range& GpuMesh::range(int i) const {
    return buffers_->ranges[static_cast<size_t>(i)];
}

// Empty for geometry above kMergeableVertices. The span looks into the buffers' own copy, so it
// lasts only until they are refilled or released.
std::span<const GpuVertex> GpuMesh::cpuVertices() const {
    return buffers_ ? std::span<const GpuVertex>(buffers_->vertices) : std::span<const GpuVertex>();
}

std::span<const uint32_t> GpuMesh::cpuIndices() const {
    return buffers_ ? std::span<const uint32_t>(buffers_->indices) : std::span<const uint32_t>();
}

// Names the set of buffers, not their contents: meshes sharing geometry return the same number,
// and an upload into existing buffers keeps it.
uint64_t GpuMesh::geometrySerial() const {
    return buffers_ ? buffers_->serial : 0;
}

bool GpuMesh::stale() const {
    return buffers_ && buffers_->stale();
}

void GpuMesh::bindForDraw(bool wireframe) {
    Buffers& b = *buffers_;
    glBindVertexArray(b.vao);
    if (!wireframe) return;
    if (!b.edgesMade) {
        std::vector<uint32_t> edges;
        b.edgeRanges.clear();
        for (const Range& r : b.ranges) {
            // One edge range for each triangle range, in the same order, so that a range number
            // works for either list.
            Range e{static_cast<uint32_t>(edges.size()), 0};
            // Each triangle becomes three lines: 6 indices give 12. A remainder of one or two
            // indices is dropped, and the second test stops at the end of the index copy.
            for (uint32_t i = r.first; i + 3 <= r.first + r.count && i + 3 <= b.indices.size(); i += 3) {
                uint32_t x = b.indices[i], y = b.indices[i + 1], z = b.indices[i + 2];
                edges.insert(edges.end(), {x, y, y, z, z, x});
            }
            e.count = static_cast<uint32_t>(edges.size()) - e.first;
            b.edgeRanges.push_back(e);
        }
        if (!b.edgeIbo) glGenBuffers(1, &b.edgeIbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.edgeIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(edges.size() * sizeof(uint32_t)), edges.data(),
                     GL_STATIC_DRAW);
        b.edgesMade = true;
    }
    // This changes the binding recorded in the vertex array; drawInstanced puts ibo back after the
    // draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.edgeIbo);
}

void GpuMesh::draw(int range, bool wireframe) {
    drawInstanced(range, wireframe, 0, 0, 0);
}

void GpuMesh::drawInstanced(int range, bool wireframe, GLuint instanceBuffer, size_t firstInstance, int instances) {
    // rangeCount() is 0 without buffers, so this also guards the accesses to buffers_ below.
    if (range < 0 || range >= rangeCount() || stale()) return;
    bindForDraw(wireframe);
    Buffers& b = *buffers_;
    const Range& r = (wireframe ? b.edgeRanges : b.ranges)[static_cast<size_t>(range)];
    if (r.count) {
        // GL wants the start in bytes: a range whose first index is 6 begins at 24.
        const void* offset = reinterpret_cast<void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t));
        GLenum mode = wireframe ? GL_LINES : GL_TRIANGLES;
        if (instances > 0) {
            // The vertex attributes keep the buffer recorded with them, so only the pointers set
            // below read from this one.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
            // OpenGL ES 3.0 has no draw that starts at a later instance, so the attribute pointers
            // are moved instead: 10 instances of 132 bytes start the reading at 1320.
            size_t base = firstInstance * sizeof(GpuInstance);
            // Four columns of the model, three of the normal matrix, the colour, the emission and glow.
            const GLint sizes[kInstanceAttributes] = {4, 4, 4, 4, 3, 3, 3, 4, 4};
            size_t at = base;
            for (GLuint i = 0; i < kInstanceAttributes; ++i) {
                GLuint location = kFirstInstanceAttribute + i;
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(location, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at));
                // Steps on once per instance instead of once per vertex.
                glVertexAttribDivisor(location, 1);
                at += static_cast<size_t>(sizes[i]) * sizeof(float);
            }
            gl::drawElementsInstanced(mode, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT, offset, instances);
            // The mesh's other draws read constant values there.
            for (GLuint i = 0; i < kInstanceAttributes; ++i)
                glDisableVertexAttribArray(kFirstInstanceAttribute + i);
        } else {
            gl::drawElements(mode, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT, offset);
        }
    }
    // Without this, later solid draws would read the edge list as triangles, and the next fill or
    // write would put its indices into the edge buffer.
    if (wireframe) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
}

} // namespace zq
