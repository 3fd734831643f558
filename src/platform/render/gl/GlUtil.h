#pragma once
// Small GL helpers shared by the renderer's own .cpp files; nothing outside src/platform/render includes this.
#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/GlContext.h"

namespace zq::gl {

// A linked shader program with its uniform locations looked up once.
class Program {
public:
    Program() = default;
    // Throws with the compiler's log when a stage does not compile or link.
    Program(const char* name, const std::string& vertex, const std::string& fragment);
    Program(Program&& o) noexcept;
    Program& operator=(Program&& o) noexcept;
    Program(const Program&) = delete;
    ~Program();
    void use() const;
    GLint uniform(const char* name) const;
    GLuint name() const { return program_; }

private:
    GLuint program_ = 0;
    mutable std::unordered_map<std::string, GLint> uniforms_;
};

// Counts draw calls and triangles of the frame being drawn.
struct Counters {
    int drawCalls = 0;
    int triangles = 0;
};
Counters& counters();
void drawElements(GLenum mode, GLsizei count, GLenum type, const void* offset);
// One call, counted with the triangles of every instance.
void drawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset, GLsizei instances);
void drawArrays(GLenum mode, GLint first, GLsizei count);

// Room for a buffer written anew every frame: the size it is given, which grows when the data outgrows it (by a
// quarter more) and never shrinks, so that from frame to frame the buffer is given the same size and GL writes
// it where it is rather than allocating new storage.
size_t roomFor(size_t needed, size_t& room);

// The "#version" line and precision all shaders start with.
extern const char* const kShaderHeader;

} // namespace zq::gl
