// The 3D part of a frame: every camera into the scene buffers (colour and glow, multisampled), the glow blurred
// at three sizes, and both composed into the window.
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <memory>

#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/Shaders.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {
namespace {

// The look's glow: blurs of these sizes (pixels at 720 lines high) added with these weights.
constexpr std::array<float, 3> kGlowSigmas = {3, 8, 22};
constexpr glm::vec3 kGlowWeights{0.4f, 0.5f, 0.55f};
constexpr float kReferenceHeight = 720;
constexpr int kGlowLevels = 3;
// The first level is a quarter of the screen, each further one half of the one before: the blurs are wide and
// smooth, so small buffers lose nothing visible and keep the software renderer fast.
constexpr int kFirstGlowDivisor = 4;

struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    bool visible(const Bounds& b) const {
        for (auto& p : planes) {
            glm::vec3 n(p);
            float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + r < 0) return false;
        }
        return true;
    }
};

struct RenderTarget {
    GLuint fbo = 0, texture = 0;
    glm::ivec2 size{0};
};

GLuint makeTexture(glm::ivec2 size) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

RenderTarget makeTarget(glm::ivec2 size) {
    RenderTarget r;
    r.size = size;
    r.texture = makeTexture(size);
    glGenFramebuffers(1, &r.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, r.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, r.texture, 0);
    return r;
}

void freeTarget(RenderTarget& r) {
    glDeleteFramebuffers(1, &r.fbo);
    glDeleteTextures(1, &r.texture);
    r = {};
}

struct Targets {
    glm::ivec2 size{0};
    int samples = 0;
    GLuint sceneFbo = 0;
    GLuint renderbuffers[3] = {0, 0, 0}; // colour, glow (multisampled only), depth
    RenderTarget color, glow;
    RenderTarget quarter;                         // the glow at a quarter of the size, before blurring
    std::array<RenderTarget, kGlowLevels> levels; // the glow blurred at each size

    void create(glm::ivec2 s, int wantedSamples) {
        size = s;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples = wantedSamples > 1 ? std::min(wantedSamples, int(maxSamples)) : 0;
        color = makeTarget(s);
        glow = makeTarget(s);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glGenRenderbuffers(3, renderbuffers);
        auto storage = [&](GLuint rb, GLenum format) {
            glBindRenderbuffer(GL_RENDERBUFFER, rb);
            if (samples > 1)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, s.x, s.y);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, format, s.x, s.y);
        };
        if (samples > 1) {
            storage(renderbuffers[0], GL_RGBA8);
            storage(renderbuffers[1], GL_RGBA8);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_RENDERBUFFER, renderbuffers[1]);
        } else {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.texture, 0);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, glow.texture, 0);
        }
        storage(renderbuffers[2], GL_DEPTH_COMPONENT24);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[2]);
        const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, both);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::error("scene buffers incomplete at {}x{} with {} samples", s.x, s.y, samples);
        glm::ivec2 level = s * 2 / kFirstGlowDivisor;
        for (int i = 0; i < kGlowLevels; ++i) {
            level = glm::max(level / 2, glm::ivec2(1));
            levels[static_cast<size_t>(i)] = makeTarget(level);
            if (i == 0) quarter = makeTarget(level);
        }
    }

    void destroy() {
        if (!sceneFbo) return;
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteRenderbuffers(3, renderbuffers);
        freeTarget(color);
        freeTarget(glow);
        freeTarget(quarter);
        for (auto& t : levels)
            freeTarget(t);
        sceneFbo = 0;
        size = {0, 0};
    }
};

struct SceneGl {
    std::array<std::unique_ptr<gl::Program>, 9> variants; // by vertex mode and shading
    std::array<uint64_t, 9> variantPass{};                // the camera pass whose uniforms each holds
    uint64_t pass = 0;
    gl::Program blur{"blur", shaders::kFullscreenVertex, shaders::kBlurFragment};
    gl::Program composite{"composite", shaders::kFullscreenVertex, shaders::kCompositeFragment};
    gl::Program downsample{"downsample", shaders::kFullscreenVertex, shaders::kDownsampleFragment};
    gl::Program combine{"combine", shaders::kFullscreenVertex, shaders::kCombineFragment};
    GLuint emptyVao = 0;
    Targets targets;
    DrawList list;
    SceneGl() { glGenVertexArrays(1, &emptyVao); }
    ~SceneGl() {
        if (!GlContext::current()) return;
        targets.destroy();
        glDeleteVertexArrays(1, &emptyVao);
    }
};

std::unique_ptr<SceneGl>& sceneGl() {
    static std::unique_ptr<SceneGl> g;
    return g;
}

int shadingOf(const Material& m) {
    const std::string& shader = m.shader();
    return shader == "Lit" ? 0 : shader == "Unlit" ? 1 : 2;
}

gl::Program& variant(SceneGl& g, VertexMode mode, int shading) {
    auto i = static_cast<size_t>(int(mode) * 3 + shading);
    if (!g.variants[i]) {
        std::string defines = fmt::format("#define MODE {}\n#define SHADING {}\n", int(mode), shading);
        g.variants[i] =
            std::make_unique<gl::Program>("scene", defines + shaders::kSceneVertex, defines + shaders::kSceneFragment);
    }
    return *g.variants[i];
}

// What every draw of one camera shares.
struct CameraUniforms {
    glm::mat4 view, projection;
    glm::vec3 position, right, up, forward;
    bool ortho;
    float pixelWorld;
};

void applyCamera(const gl::Program& p, const CameraUniforms& c) {
    glUniformMatrix4fv(p.uniform("uView"), 1, GL_FALSE, &c.view[0][0]);
    glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, &c.projection[0][0]);
    glUniform3f(p.uniform("uCameraPosition"), c.position.x, c.position.y, c.position.z);
    glUniform3f(p.uniform("uCameraRight"), c.right.x, c.right.y, c.right.z);
    glUniform3f(p.uniform("uCameraUp"), c.up.x, c.up.y, c.up.z);
    glUniform3f(p.uniform("uCameraForward"), c.forward.x, c.forward.y, c.forward.z);
    glUniform1i(p.uniform("uOrtho"), c.ortho);
    glUniform1f(p.uniform("uPixelWorld"), c.pixelWorld);
    glm::vec3 ambient = RenderSettings::ambientLight(), light = RenderSettings::lightColor();
    glm::vec3 toLight = RenderSettings::lightDirection();
    glUniform3f(p.uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    glUniform3f(p.uniform("uLight"), light.r, light.g, light.b);
    glUniform3f(p.uniform("uLightDirection"), toLight.x, toLight.y, toLight.z);
    glUniform1i(p.uniform("uFog"), RenderSettings::fog());
    glm::vec3 fog = RenderSettings::fogColor();
    glUniform3f(p.uniform("uFogColor"), fog.r, fog.g, fog.b);
    glUniform2f(p.uniform("uFogRange"), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());
    glUniform1i(p.uniform("uMainTex"), 0);
}

bool isOpaque(const Material& m) {
    return m.blend() == MaterialBlend::Opaque;
}

// State set once per material change.
void applyMaterial(const gl::Program& p, const Material& m, Texture* overrideTexture) {
    glm::vec4 c = m.color();
    glUniform4f(p.uniform("uColor"), c.r, c.g, c.b, c.a);
    glm::vec4 e = m.color("_EmissionColor");
    glUniform3f(p.uniform("uEmission"), e.r, e.g, e.b);
    glUniform1f(p.uniform("uGlow"), m.floatValue("_Glow"));
    glUniform1f(p.uniform("uCutoff"), m.floatValue("_Cutoff"));
    glUniform1i(p.uniform("uAdditive"), m.blend() == MaterialBlend::Additive);
    glm::vec2 scale = m.textureScale(), offset = m.textureOffset();
    glUniform4f(p.uniform("uMainTexST"), scale.x, scale.y, offset.x, offset.y);
    Texture* t = overrideTexture ? overrideTexture : m.texture().get();
    if (!t) t = Texture::white().get();
    glBindTexture(GL_TEXTURE_2D, t->glName());
    glUniform1i(p.uniform("uAlphaOnly"), t->format() == Texture::Format::Alpha8);
    switch (m.blend()) {
    case MaterialBlend::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case MaterialBlend::Transparent:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    case MaterialBlend::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
    if (m.doubleSided())
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

void drawCamera(SceneGl& g, Camera& camera, int64_t frame) {
    Rect r = camera.pixelRect();
    if (r.empty()) return;
    auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    auto w = static_cast<GLsizei>(std::lround(r.w)), h = static_cast<GLsizei>(std::lround(r.h));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const GLfloat one = 1;
    const GLfloat black[4] = {0, 0, 0, 0};
    glDepthMask(GL_TRUE);
    if (camera.clearFlags() == CameraClear::Color) {
        glm::vec4 bg = camera.backgroundColor();
        glClearBufferfv(GL_COLOR, 0, &bg.r);
        glClearBufferfv(GL_COLOR, 1, black);
    }
    if (camera.clearFlags() != CameraClear::Nothing) glClearBufferfv(GL_DEPTH, 0, &one);

    glm::mat4 view = camera.viewMatrix(), projection = camera.projectionMatrix();
    DrawList& list = g.list;
    list.clear();
    list.camera = &camera;
    list.cameraPosition = camera.object().position();
    list.cameraForward = camera.object().forward();
    list.frame = frame;
    Frustum frustum(projection * view);
    uint32_t mask = camera.cullingMask();
    for (Drawable* d : Engine::findObjectsOfType<Drawable>()) {
        if (!(mask & Layers::bit(d->object().layer()))) continue;
        size_t before = list.items.size();
        list.gather(*d);
        // Culled after gathering: the drawable's geometry is current only then.
        if (list.items.size() > before && !frustum.visible(d->worldBounds())) list.items.resize(before);
    }
    list.sort();

    CameraUniforms cu{view,
                      projection,
                      list.cameraPosition,
                      camera.object().right(),
                      camera.object().up(),
                      list.cameraForward,
                      camera.orthographic(),
                      camera.orthographic() ? 2 * camera.orthographicSize() / r.h
                                            : 2 * std::tan(glm::radians(camera.fieldOfView()) * 0.5f) / r.h};
    ++g.pass;
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const gl::Program* current = nullptr;
    const Material* lastMaterial = nullptr;
    Texture* lastTexture = nullptr;
    int lastPixel = -1;
    for (const DrawItem& item : list.items) {
        int shading = shadingOf(*item.material);
        gl::Program& p = variant(g, item.mode, shading);
        if (&p != current) {
            p.use();
            auto i = static_cast<size_t>(int(item.mode) * 3 + shading);
            if (g.variantPass[i] != g.pass) {
                applyCamera(p, cu);
                g.variantPass[i] = g.pass;
            }
            current = &p;
            lastMaterial = nullptr;
            lastPixel = -1;
        }
        if (item.material != lastMaterial || item.texture != lastTexture) {
            applyMaterial(p, *item.material, item.texture);
            lastMaterial = item.material;
            lastTexture = item.texture;
        }
        if (int(item.pixelWidth) != lastPixel) {
            glUniform1i(p.uniform("uPixelWidth"), item.pixelWidth);
            lastPixel = item.pixelWidth;
        }
        // Ribbons and billboards face the camera by construction; only meshes have a back.
        if (item.mode != VertexMode::Mesh)
            glDisable(GL_CULL_FACE);
        else if (!item.material->doubleSided())
            glEnable(GL_CULL_FACE);
        glUniformMatrix4fv(p.uniform("uModel"), 1, GL_FALSE, &item.model[0][0]);
        if (item.mode == VertexMode::Mesh && shading == 0) {
            glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
            glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, &normal[0][0]);
        }
        item.gpu->draw(item.range, camera.wireframe() && item.mode == VertexMode::Mesh);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Gaussian taps of this sigma in the level's pixels: the centre, then pairs of neighbours merged into one linear
// fetch each, on both sides.
void setBlurKernel(const gl::Program& p, float sigma) {
    constexpr int kMaxPairs = 4;
    int radius = std::clamp(static_cast<int>(std::ceil(sigma * 3)), 1, kMaxPairs * 2);
    std::vector<float> w(static_cast<size_t>(radius) + 2, 0.f);
    float sum = 0;
    for (int i = 0; i <= radius; ++i) {
        w[static_cast<size_t>(i)] = std::exp(-0.5f * float(i * i) / (sigma * sigma));
        sum += i == 0 ? w[0] : 2 * w[static_cast<size_t>(i)];
    }
    for (auto& v : w)
        v /= sum;
    std::array<float, 2 * kMaxPairs + 1> offsets{}, weights{};
    int taps = 1;
    weights[0] = w[0];
    for (int i = 1; i <= radius; i += 2) {
        float a = w[static_cast<size_t>(i)], b = w[static_cast<size_t>(i) + 1];
        float offset = (float(i) * a + float(i + 1) * b) / (a + b);
        for (float side : {1.f, -1.f}) {
            offsets[static_cast<size_t>(taps)] = offset * side;
            weights[static_cast<size_t>(taps)] = a + b;
            ++taps;
        }
    }
    glUniform1i(p.uniform("uTaps"), taps);
    glUniform1fv(p.uniform("uOffsets"), static_cast<GLsizei>(offsets.size()), offsets.data());
    glUniform1fv(p.uniform("uWeights"), static_cast<GLsizei>(weights.size()), weights.data());
}

void blit(GLuint from, glm::ivec2 fromSize, GLuint to, glm::ivec2 toSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, fromSize.x, fromSize.y, 0, 0, toSize.x, toSize.y, GL_COLOR_BUFFER_BIT,
                      fromSize == toSize ? GL_NEAREST : GL_LINEAR);
}

// Blurs one level into the next; a larger source is averaged down on the way by the bilinear fetches.
void blurPass(SceneGl& g, const RenderTarget& from, const RenderTarget& to) {
    glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
    glViewport(0, 0, to.size.x, to.size.y);
    glBindTexture(GL_TEXTURE_2D, from.texture);
    glUniform2f(g.blur.uniform("uTexel"), 1.f / float(to.size.x), 1.f / float(to.size.y));
    gl::drawArrays(GL_TRIANGLES, 0, 3);
}

void blurGlow(SceneGl& g) {
    Targets& t = g.targets;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(g.emptyVao);
    glActiveTexture(GL_TEXTURE0);
    g.downsample.use();
    glUniform1i(g.downsample.uniform("uSource"), 0);
    glUniform2f(g.downsample.uniform("uTexel"), 1.f / float(t.glow.size.x), 1.f / float(t.glow.size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, t.quarter.fbo);
    glViewport(0, 0, t.quarter.size.x, t.quarter.size.y);
    glBindTexture(GL_TEXTURE_2D, t.glow.texture);
    gl::drawArrays(GL_TRIANGLES, 0, 3);

    g.blur.use();
    glUniform1i(g.blur.uniform("uSource"), 0);
    float scale = float(t.size.y) / kReferenceHeight;
    // Blur so far, in full-size pixels: the 4x4 average of the first level (its standard deviation).
    float reached = float(kFirstGlowDivisor) / std::sqrt(12.f);
    // Each level starts from the one before, the first from the quarter copy.
    for (size_t i = 0; i < kGlowLevels; ++i) {
        float target = kGlowSigmas[i] * scale;
        float add = std::sqrt(std::max(target * target - reached * reached, 0.25f));
        float levelPixels = float(t.size.y) / float(t.levels[i].size.y);
        setBlurKernel(g.blur, add / levelPixels);
        blurPass(g, i == 0 ? t.quarter : t.levels[i - 1], t.levels[i]);
        reached = target;
    }
    g.combine.use();
    glBindFramebuffer(GL_FRAMEBUFFER, t.quarter.fbo);
    glViewport(0, 0, t.quarter.size.x, t.quarter.size.y);
    const char* names[kGlowLevels] = {"uGlow0", "uGlow1", "uGlow2"};
    for (size_t i = 0; i < kGlowLevels; ++i) {
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, t.levels[i].texture);
        glUniform1i(g.combine.uniform(names[i]), int(i));
    }
    glUniform3f(g.combine.uniform("uGlowWeights"), kGlowWeights.x, kGlowWeights.y, kGlowWeights.z);
    gl::drawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
}

// Puts the scene (and its glow) into the window. Over the canvas (overlay cameras) the scene's buffer counts
// as premultiplied by its alpha, so what no camera drew lets the UI show through.
void compose(SceneGl& g, bool glow, bool overlay, const Rect& area) {
    Targets& t = g.targets;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(g.emptyVao);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, t.size.x, t.size.y);
    if (overlay) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
        auto x0 = static_cast<GLint>(std::floor(area.x)), y0 = static_cast<GLint>(std::floor(area.y));
        glScissor(x0, y0, static_cast<GLsizei>(std::ceil(area.x + area.w)) - x0,
                  static_cast<GLsizei>(std::ceil(area.y + area.h)) - y0);
    } else {
        glDisable(GL_BLEND);
        glDisable(GL_SCISSOR_TEST);
    }
    g.composite.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.color.texture);
    glUniform1i(g.composite.uniform("uScene"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, t.quarter.texture);
    glUniform1i(g.composite.uniform("uGlow"), 1);
    glUniform1f(g.composite.uniform("uGlowWeight"), glow ? 1.f : 0.f);
    gl::drawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace

void DrawList::add(const Drawable& owner, GpuMesh& gpu, int range, Material* material, const glm::mat4& model,
                   const Bounds& worldBounds, VertexMode mode, bool pixelWidth, Texture* texture) {
    if (!material || range < 0 || range >= gpu.rangeCount() || gpu.range(range).count == 0) return;
    DrawItem item;
    item.gpu = &gpu;
    item.range = range;
    item.material = material;
    item.texture = texture;
    item.model = model;
    item.mode = mode;
    item.pixelWidth = pixelWidth;
    item.distance = glm::dot(worldBounds.center - cameraPosition, cameraForward);
    item.sortingOrder = owner.sortingOrder();
    item.sequence = items.size();
    items.push_back(item);
}

void DrawList::sort() {
    // The sequence number settles ties, so the order is stable without a stable sort.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        bool ao = isOpaque(*a.material), bo = isOpaque(*b.material);
        if (ao != bo) return ao;
        if (a.material->renderQueue() != b.material->renderQueue())
            return a.material->renderQueue() < b.material->renderQueue();
        if (!ao && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return ao ? a.distance < b.distance : a.distance > b.distance;
        return a.sequence < b.sequence;
    });
}

namespace RendererInternal {

// Draws every camera and the glow into the window; false when there is no camera (the caller clears).
bool drawScene(bool glow, bool overlay) {
    auto cameras = Camera::allCameras();
    std::erase_if(cameras, [&](Camera* c) { return c->overlay() != overlay; });
    if (cameras.empty()) return false;
    auto& g = sceneGl();
    if (!g) g = std::make_unique<SceneGl>();
    glm::ivec2 size = Display::screenSize();
    int samples = Window::msaaSamples();
    if (g->targets.size != size || (g->targets.samples > 1) != (samples > 1)) {
        g->targets.destroy();
        g->targets.create(size, samples);
    }
    Targets& t = g->targets;
    glBindFramebuffer(GL_FRAMEBUFFER, t.sceneFbo);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    const GLfloat black[4] = {0, 0, 0, overlay ? 0.f : 1.f};
    // Without glow the second attachment is left alone: writing it costs a fifth of the frame.
    const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1}, colorOnly[2] = {GL_COLOR_ATTACHMENT0, GL_NONE};
    glDrawBuffers(2, glow ? both : colorOnly);
    glClearBufferfv(GL_COLOR, 0, black);
    if (glow) glClearBufferfv(GL_COLOR, 1, black);
    int64_t frame = Engine::frameCount();
    for (Camera* c : cameras)
        drawCamera(*g, *c, frame);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (t.samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.sceneFbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.color.fbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (glow) {
            glReadBuffer(GL_COLOR_ATTACHMENT1);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.glow.fbo);
            glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    if (glow) blurGlow(*g);
    if (glow || overlay) {
        Rect area = cameras.front()->pixelRect();
        for (Camera* c : cameras) {
            Rect r = c->pixelRect();
            area = Rect::fromMinMax(glm::min(area.min(), r.min()), glm::max(area.max(), r.max()));
        }
        compose(*g, glow, overlay, area);
    } else {
        blit(t.color.fbo, size, 0, size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void releaseSceneGl() {
    sceneGl().reset();
}

} // namespace RendererInternal
} // namespace zq
