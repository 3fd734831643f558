/*
 * Draws a canvas's batches onto the window with one shader and one set of GL buffers. The GL
 * objects are made by the first drawCanvas that has something to draw and live until
 * releaseCanvasGl, after which the next draw makes new ones. Each call uploads the whole vertex
 * and index lists once, then walks the batches in order, setting scissor, blending and texture
 * before drawing each one's range of indices.
 */
#include <cmath>
#include <memory>

#include "platform/device/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlUtil.h"

namespace zq {
namespace {

// Maps pixels to clip space: on a 1280 wide screen x = 640 becomes 0, the middle. Both spaces have
// y pointing up, so nothing is flipped.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha-only textures keep their mask in the red channel and tint white.
const char* const kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uAlphaOnly;
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uAlphaOnly) t = vec4(1.0, 1.0, 1.0, t.r);
    outColor = t * vColor;
}
)";

// Owns the program, the buffers and the vertex array that describes Vertex2D. Its constructor
// makes GL calls, so a context must be current.
struct CanvasGl {
    gl::Program program{"canvas", kVertex, kFragment};
    GLuint vao = 0, vbo = 0, ibo = 0;
    CanvasGl() {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The vertex array remembers this binding, so it has to be made while the array is bound.
        // The vertex buffer is instead captured by each glVertexAttribPointer call.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        // Unbound so that later index buffer bindings elsewhere don't change this vertex array.
        glBindVertexArray(0);
    }
    ~CanvasGl() {
        // Without a current context no GL call may be made, so the names are left alone.
        if (!GlContext::current()) return;
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

std::unique_ptr<CanvasGl>& canvasGl() {
    static std::unique_ptr<CanvasGl> g;
    return g;
}

} // namespace

namespace RendererInternal {
void releaseCanvasGl() {
    canvasGl().reset();
}
} // namespace RendererInternal

void Renderer::drawCanvas(const Canvas& canvas) {
    if (!GlContext::current() || canvas.batches().empty()) return;
    auto& g = canvasGl();
    if (!g) g = std::make_unique<CanvasGl>();
    glm::ivec2 screen = Display::screenSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    // The canvas is layered purely by drawing order, so depth is neither tested nor written. These
    // settings and the blending stay in force after the method returns.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    g->program.use();
    glUniform2f(g->program.uniform("uScreen"), float(screen.x), float(screen.y));
    glUniform1i(g->program.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    // The buffers are respecified on every call, so they follow the canvas as it grows or shrinks.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.vertices().size() * sizeof(Vertex2D)),
                 canvas.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.indices().size() * sizeof(uint32_t)),
                 canvas.indices().data(), GL_STREAM_DRAW);
    for (const Canvas::Batch& b : canvas.batches()) {
        if (b.indexCount == 0) continue;
        if (b.clip.w > 0 && b.clip.h > 0) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outward so that partly covered edge pixels are kept: x = 10.4 and w = 5 end
            // at 15.4, giving pixels 10 to 16 and a width of 6.
            auto x0 = static_cast<GLint>(std::floor(b.clip.x)), y0 = static_cast<GLint>(std::floor(b.clip.y));
            auto x1 = static_cast<GLint>(std::ceil(b.clip.x + b.clip.w));
            auto y1 = static_cast<GLint>(std::ceil(b.clip.y + b.clip.h));
            glScissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Additive blending adds light to the colour and leaves the target's alpha as it was;
        // normal blending also accumulates coverage in alpha.
        if (b.blend == Blend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The texture is not null here, as Canvas::triangles puts the white one in place of a
        // missing one.
        glBindTexture(GL_TEXTURE_2D, b.texture->glName());
        glUniform1i(g->program.uniform("uAlphaOnly"), b.texture->format() == Texture::Format::Alpha8);
        // With a bound index buffer the last argument is an offset in bytes, so firstIndex 6
        // becomes 24.
        gl::drawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    }
    // The scissor would otherwise also limit later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace zq
