/*
 * Builds shader programs, caches their uniform locations and counts what is drawn. A Program owns
 * its GL name and hands it on when moved; a failed build throws and leaves no program behind. The
 * draw helpers forward to GL and add to one shared set of counters, so a draw that calls GL
 * directly goes uncounted.
 */
#include "platform/render/gl/GlUtil.h"

#include <stdexcept>
#include <vector>

#include "platform/render/GlContext.h"

namespace zq::gl {
namespace {

GLuint compile(const char* name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    // The header goes first because GLSL ES wants the #version line at the very start of the
    // source.
    std::string full = std::string(kShaderHeader) + source;
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so that log.data() is a terminated string even when the driver
        // gives no log.
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name + " does not compile: " + log.data());
    }
    return shader;
}

} // namespace

const char* const kShaderHeader = "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";

Program::Program(const char* name, const std::string& vertex, const std::string& fragment) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the name is deleted here.
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error(std::string("shader ") + name + " does not link: " + log);
    }
}

Program::Program(Program&& o) noexcept
    : program_(o.program_)
    , uniforms_(std::move(o.uniforms_)) {
    // Zero keeps the moved-from object's destructor from deleting the name that now belongs to
    // this one.
    o.program_ = 0;
}

Program& Program::operator=(Program&& o) noexcept {
    if (this != &o) {
        if (program_) glDeleteProgram(program_);
        program_ = o.program_;
        uniforms_ = std::move(o.uniforms_);
        o.program_ = 0;
    }
    return *this;
}

Program::~Program() {
    // Without a current context there is nothing to make the GL call in.
    if (program_ && GlContext::current()) glDeleteProgram(program_);
}

void Program::use() const {
    glUseProgram(program_);
}

// A name the program does not use is cached too, as -1, which GL ignores when a uniform is set.
GLint Program::uniform(const char* name) const {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

size_t roomFor(size_t needed, size_t& room) {
    // With room 100, a need of 120 raises it to 150, and a later need of 110 still gets 150.
    if (needed > room) room = needed + needed / 4;
    return room;
}

Counters& counters() {
    static Counters c;
    return c;
}

void drawElements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    glDrawElements(mode, count, type, offset);
    ++counters().drawCalls;
    // Lines, as in wireframe, count as a draw call but add no triangles.
    if (mode == GL_TRIANGLES) counters().triangles += count / 3;
}

void drawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset, GLsizei instances) {
    glDrawElementsInstanced(mode, count, type, offset, instances);
    ++counters().drawCalls;
    // 36 indices drawn for 10 instances add 120 triangles.
    if (mode == GL_TRIANGLES) counters().triangles += count / 3 * instances;
}

void drawArrays(GLenum mode, GLint first, GLsizei count) {
    glDrawArrays(mode, first, count);
    ++counters().drawCalls;
    if (mode == GL_TRIANGLES) counters().triangles += count / 3;
}

} // namespace zq::gl
