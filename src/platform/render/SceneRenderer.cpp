// The 3D part of a frame: every camera into the scene buffers (colour and glow, multisampled), the glow blurred
// at three sizes, and both composed into the window. On a software renderer the scene buffers take one sample a
// pixel and the composing smooths their edges instead (Window::edgeSmoothing).
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <memory>
#include <vector>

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
// A software renderer transforms, sets up and sorts into screen tiles every triangle on the calling thread, and its
// own threads fill the tiles once handed what was set up (glFlush). Handed over in parts of about this many
// triangles, each part is filled while the next is set up, and a part's setup stays small enough for the caches:
// the frame of the largest fight takes half the calling thread's time it took in one part. A part per draw would
// cost more than it saves.
constexpr int kTrianglesPerHandOver = 8000;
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

// Programs by vertex mode and shading, and the instanced meshes by shading after them.
constexpr size_t kVariants = 12;
constexpr size_t kFirstInstancedVariant = 9;

struct SceneGl {
    std::array<std::unique_ptr<gl::Program>, kVariants> variants;
    std::array<uint64_t, kVariants> variantPass{}; // the camera pass whose uniforms each holds
    uint64_t pass = 0;
    gl::Program blur{"blur", shaders::kFullscreenVertex, shaders::kBlurFragment};
    gl::Program composite{"composite", shaders::kFullscreenVertex,
                          std::string("#define SMOOTH 0\n") + shaders::kCompositeFragment};
    gl::Program smoothComposite{"smooth composite", shaders::kFullscreenVertex,
                                std::string("#define SMOOTH 1\n") + shaders::kCompositeFragment};
    gl::Program downsample{"downsample", shaders::kFullscreenVertex, shaders::kDownsampleFragment};
    gl::Program combine{"combine", shaders::kFullscreenVertex, shaders::kCombineFragment};
    GLuint emptyVao = 0;
    // What a camera's pass writes anew every frame, kept from frame to frame so that its storage stays. Writing
    // a buffer in place waits for any drawing from it that GL has not finished, so each camera of a frame has its
    // own rather than waiting for the pass before.
    struct PassBuffers {
        GLuint instances = 0;                                   // every instance of the pass
        GpuMesh stream;                                         // the small pieces drawn together, put into world space
        size_t instanceRoom = 0, vertexRoom = 0, indexRoom = 0; // gl::roomFor each
        PassBuffers() { glGenBuffers(1, &instances); }
        PassBuffers(const PassBuffers&) = delete;
        ~PassBuffers() {
            if (GlContext::current()) glDeleteBuffers(1, &instances);
        }
    };
    std::vector<std::unique_ptr<PassBuffers>> passes;
    size_t passInFrame = 0; // passes drawn in this frame
    Targets targets;
    DrawList list;
    SceneGl() { glGenVertexArrays(1, &emptyVao); }
    ~SceneGl() {
        if (!GlContext::current()) return;
        targets.destroy();
        glDeleteVertexArrays(1, &emptyVao);
    }
    PassBuffers& nextPass() {
        if (passInFrame == passes.size()) passes.push_back(std::make_unique<PassBuffers>());
        return *passes[passInFrame++];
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

size_t variantIndex(VertexMode mode, int shading) {
    return mode == VertexMode::Mesh ? kFirstInstancedVariant + static_cast<size_t>(shading)
                                    : static_cast<size_t>(int(mode) * 3 + shading);
}

// Meshes are always drawn instanced (a single one too); ribbons and billboards with uniforms.
gl::Program& variant(SceneGl& g, VertexMode mode, int shading) {
    size_t i = variantIndex(mode, shading);
    if (!g.variants[i]) {
        std::string defines = fmt::format("#define MODE {}\n#define SHADING {}\n#define INSTANCED {}\n", int(mode),
                                          shading, mode == VertexMode::Mesh ? 1 : 0);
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
void applyMaterial(const gl::Program& p, const Material& m, Texture* drawnTexture) {
    const Material::DrawParams& d = m.drawParams();
    glUniform4f(p.uniform("uColor"), d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform3f(p.uniform("uEmission"), d.emission.r, d.emission.g, d.emission.b);
    glUniform1f(p.uniform("uGlow"), d.glow);
    glUniform1f(p.uniform("uCutoff"), d.cutoff);
    glUniform1i(p.uniform("uAdditive"), m.blend() == MaterialBlend::Additive);
    glUniform4f(p.uniform("uMainTexST"), d.mainTexST.x, d.mainTexST.y, d.mainTexST.z, d.mainTexST.w);
    Texture* t = drawnTexture ? drawnTexture : Texture::white().get();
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

// Draws that share everything but their model and colours: instanced together, or merged into one when small.
bool sameState(const DrawItem& a, const DrawItem& b) {
    const Material &x = *a.material, &y = *b.material;
    return a.mode == b.mode && a.shading == b.shading && a.drawnTexture == b.drawnTexture &&
           a.pixelWidth == b.pixelWidth && x.blend() == y.blend() && x.renderQueue() == y.renderQueue() &&
           x.doubleSided() == y.doubleSided() && x.drawParams().cutoff == y.drawParams().cutoff &&
           x.drawParams().mainTexST == y.drawParams().mainTexST;
}

// Merged pieces carry their material's colour in their vertices; emission and glow stay one per draw.
bool sameGlow(const Material& x, const Material& y) {
    const Material::DrawParams &a = x.drawParams(), &b = y.drawParams();
    return a.emission == b.emission && a.glow == b.glow;
}

bool sameGeometry(const DrawItem& a, const DrawItem& b) {
    return a.gpu->geometry() == b.gpu->geometry() && a.range == b.range;
}

bool mergeable(const DrawItem& item) {
    return !item.gpu->cpuVertices().empty();
}

// Runs of more copies than this of small geometry are drawn instanced; shorter ones are merged with what follows.
constexpr size_t kMergedCopies = 32;

// A run of the sorted items drawn with one call.
struct Batch {
    size_t first = 0, count = 1;
    bool merged = false;      // drawn from the stream, in world space
    int streamRange = 0;      // of the stream, when merged
    size_t firstInstance = 0; // meshes: in the instance buffer
    int instances = 0;
};

GpuInstance instanceOf(const glm::mat4& model, const Material& m, bool lit) {
    const Material::DrawParams& d = m.drawParams();
    return {model, lit ? glm::inverseTranspose(glm::mat3(model)) : glm::mat3(1), d.color,
            glm::vec4(d.emission, d.glow)};
}

// Writes one item's range into the stream, in world space, after `base` vertices; moves both pointers on.
void appendToStream(const DrawItem& item, uint32_t base, GpuVertex*& vertices, uint32_t*& indices) {
    glm::mat3 linear(item.model);
    glm::mat3 normal = item.mode == VertexMode::Mesh ? glm::inverseTranspose(linear) : linear;
    glm::vec4 tint = item.material->drawParams().color;
    for (GpuVertex v : item.gpu->cpuVertices()) {
        v.position = glm::vec3(item.model * glm::vec4(v.position, 1));
        v.normal = normal * v.normal;
        v.color = tint * v.color;
        *vertices++ = v;
    }
    const GpuMesh::Range& r = item.gpu->range(item.range);
    for (uint32_t i : item.gpu->cpuIndices().subspan(r.first, r.count))
        *indices++ = base + i;
}

// Where an item may cover the screen, in normalised device coordinates (x0, y0, x1, y1), with a margin for
// widths given in pixels, which its bounds leave out.
glm::vec4 screenRect(const Bounds& b, const glm::mat4& viewProjection, glm::vec2 margin) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = b.center + b.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        glm::vec4 c = viewProjection * glm::vec4(corner, 1);
        if (c.w <= 1e-6f) return {-2, -2, 2, 2}; // reaches behind the camera: anywhere
        glm::vec2 ndc = glm::vec2(c) / c.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    return {lo - margin, hi + margin};
}

bool overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

// Transparent items must be drawn back to front only where they cover each other. An item joins an earlier
// run of alike items when nothing drawn between that run and itself overlaps it on screen, so alike pieces
// (labels, links, trails) come together while every picture stays as drawn in strict order.
void gatherAlikeTransparent(std::vector<DrawItem>& items, const glm::mat4& viewProjection, glm::vec2 pixel) {
    constexpr float kMarginPixels = 4, kPixelWidthMarginPixels = 32;
    size_t firstTransparent = 0;
    while (firstTransparent < items.size() && isOpaque(*items[firstTransparent].material))
        ++firstTransparent;
    if (items.size() - firstTransparent < 2) return;
    struct Run {
        std::vector<size_t> members;
        glm::vec4 rect;
    };
    static std::vector<Run> runs;
    runs.clear();
    for (size_t i = firstTransparent; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        glm::vec4 rect = screenRect(item.bounds, viewProjection,
                                    pixel * (item.pixelWidth ? kPixelWidthMarginPixels : kMarginPixels));
        Run* joined = nullptr;
        for (size_t k = runs.size(); k-- > 0;) {
            const DrawItem& first = items[runs[k].members.front()];
            bool alike = sameState(first, item) &&
                         ((mergeable(first) && mergeable(item) && sameGlow(*first.material, *item.material)) ||
                          (item.mode == VertexMode::Mesh && sameGeometry(first, item)));
            if (alike) {
                joined = &runs[k];
                break;
            }
            if (overlap(runs[k].rect, rect)) break;
        }
        if (!joined) {
            runs.push_back({{}, rect});
            joined = &runs.back();
        }
        joined->members.push_back(i);
        joined->rect = {glm::min(glm::vec2(joined->rect), glm::vec2(rect)),
                        glm::max(glm::vec2(joined->rect.z, joined->rect.w), glm::vec2(rect.z, rect.w))};
    }
    static std::vector<DrawItem> reordered;
    reordered.assign(items.begin() + static_cast<std::ptrdiff_t>(firstTransparent), items.end());
    size_t at = firstTransparent;
    for (const Run& r : runs)
        for (size_t m : r.members)
            items[at++] = reordered[m - firstTransparent];
}

// Groups the sorted items into batches, writes the instances and the stream and uploads both. The order of
// the items is kept: a batch only takes items that follow each other.
std::vector<Batch>& makeBatches(SceneGl::PassBuffers& g, const std::vector<DrawItem>& items, bool wireframe) {
    static std::vector<Batch> batches;
    static std::vector<GpuInstance> instances;
    std::vector<GpuMesh::Range> streamRanges;
    size_t streamVertices = 0, streamIndices = 0;
    batches.clear();
    instances.clear();
    for (size_t i = 0; i < items.size();) {
        const DrawItem& item = items[i];
        Batch b;
        b.first = i;
        bool isMesh = item.mode == VertexMode::Mesh;
        // The run of copies of this geometry that starts here.
        auto runEnd = [&](size_t from) {
            size_t e = from + 1;
            while (items[from].mode == VertexMode::Mesh && e < items.size() && sameState(items[from], items[e]) &&
                   sameGeometry(items[from], items[e]))
                ++e;
            return e;
        };
        size_t end = runEnd(i);
        if (end - i <= kMergedCopies && !wireframe && mergeable(item)) {
            // Small pieces of one look, a few copies of each at most: put into world space and drawn as one.
            while (end < items.size() && sameState(item, items[end]) && mergeable(items[end]) &&
                   sameGlow(*item.material, *items[end].material)) {
                size_t next = runEnd(end);
                if (next - end > kMergedCopies) break;
                end = next;
            }
            if (end > i + 1) {
                b.merged = true;
                GpuMesh::Range r{static_cast<uint32_t>(streamIndices), 0};
                for (size_t k = i; k < end; ++k) {
                    streamVertices += items[k].gpu->cpuVertices().size();
                    streamIndices += items[k].gpu->range(items[k].range).count;
                }
                r.count = static_cast<uint32_t>(streamIndices) - r.first;
                b.streamRange = static_cast<int>(streamRanges.size());
                streamRanges.push_back(r);
            } else {
                end = i + 1;
            }
        }
        b.count = end - i;
        if (isMesh) {
            b.firstInstance = instances.size();
            if (b.merged) {
                // Already in world space, normals and colours too.
                instances.push_back(instanceOf(glm::mat4(1), *item.material, false));
                instances.back().color = glm::vec4(1);
            } else {
                for (size_t k = i; k < end; ++k)
                    instances.push_back(instanceOf(items[k].model, *items[k].material, items[k].shading == 0));
            }
            b.instances = static_cast<int>(instances.size() - b.firstInstance);
        }
        batches.push_back(b);
        i = end;
    }
    if (!instances.empty()) {
        // What follows the instances is never drawn.
        instances.resize(gl::roomFor(instances.size(), g.instanceRoom));
        glBindBuffer(GL_ARRAY_BUFFER, g.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)), instances.data(),
                     GL_STREAM_DRAW);
    }
    if (!streamRanges.empty()) {
        // Nor what follows the pieces: no range reaches there.
        size_t vertexRoom = gl::roomFor(streamVertices, g.vertexRoom),
               indexRoom = gl::roomFor(streamIndices, g.indexRoom);
        g.stream.write(streamVertices, streamIndices, vertexRoom, indexRoom, std::move(streamRanges),
                       [&](GpuVertex* vertices, uint32_t* indices) {
                           uint32_t base = 0;
                           for (const Batch& b : batches) {
                               if (!b.merged) continue;
                               for (size_t k = b.first; k < b.first + b.count; ++k) {
                                   const GpuVertex* from = vertices;
                                   appendToStream(items[k], base, vertices, indices);
                                   base += static_cast<uint32_t>(vertices - from);
                               }
                           }
                       });
    }
    return batches;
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
    const std::vector<Drawable*>& drawables = Drawable::enabledDrawables();
    for (size_t k = 0; k < drawables.size(); ++k) {
        Drawable* d = drawables[k];
        if (!d->activeAndEnabled() || !(mask & Layers::bit(d->object().layer()))) continue;
        size_t before = list.items.size();
        list.gather(*d);
        // Culled after gathering: the drawable's geometry is current only then.
        if (list.items.size() > before && !frustum.visible(d->worldBounds())) list.items.resize(before);
    }
    list.sort();
    gatherAlikeTransparent(list.items, projection * view, glm::vec2(2 / r.w, 2 / r.h));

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

    SceneGl::PassBuffers& pass = g.nextPass();
    std::vector<Batch>& batches = makeBatches(pass, list.items, camera.wireframe());
    const bool handOver = Window::softwareRenderer();
    int handedOver = gl::counters().triangles;
    const gl::Program* current = nullptr;
    const Material* lastMaterial = nullptr;
    Texture* lastTexture = nullptr;
    int lastPixel = -1;
    for (const Batch& b : batches) {
        const DrawItem& item = list.items[b.first];
        gl::Program& p = variant(g, item.mode, item.shading);
        if (&p != current) {
            p.use();
            size_t i = variantIndex(item.mode, item.shading);
            if (g.variantPass[i] != g.pass) {
                applyCamera(p, cu);
                g.variantPass[i] = g.pass;
            }
            current = &p;
            lastMaterial = nullptr;
            lastPixel = -1;
        }
        if (item.material != lastMaterial || item.drawnTexture != lastTexture) {
            applyMaterial(p, *item.material, item.drawnTexture);
            lastMaterial = item.material;
            lastTexture = item.drawnTexture;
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
        GpuMesh& gpu = b.merged ? pass.stream : *item.gpu;
        int range = b.merged ? b.streamRange : item.range;
        bool wireframe = camera.wireframe() && item.mode == VertexMode::Mesh;
        if (item.mode == VertexMode::Mesh) {
            gpu.drawInstanced(range, wireframe, pass.instances, b.firstInstance, b.instances);
        } else {
            const glm::mat4 identity(1);
            glUniformMatrix4fv(p.uniform("uModel"), 1, GL_FALSE, b.merged ? &identity[0][0] : &item.model[0][0]);
            if (b.merged) {
                glUniform4f(p.uniform("uColor"), 1, 1, 1, 1);
                lastMaterial = nullptr;
            }
            gpu.draw(range, false);
        }
        if (handOver && gl::counters().triangles - handedOver >= kTrianglesPerHandOver) {
            glFlush();
            handedOver = gl::counters().triangles;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Gaussian taps of this sigma in the level's pixels: the centre, then pairs of neighbours merged into one linear
// fetch each, on both sides. Pairs at the far end that would add under a hundredth of the whole are left out (and
// the rest weighted up to the whole): each costs a software renderer two rows and two columns of fetches over the
// level, for nothing to be seen.
void setBlurKernel(const gl::Program& p, float sigma) {
    constexpr int kMaxPairs = 4;
    constexpr float kNegligible = 0.01f;
    int radius = std::clamp(static_cast<int>(std::ceil(sigma * 3)), 1, kMaxPairs * 2);
    std::vector<float> w(static_cast<size_t>(radius) + 2, 0.f);
    for (int i = 0; i <= radius; ++i)
        w[static_cast<size_t>(i)] = std::exp(-0.5f * float(i * i) / (sigma * sigma));
    struct Pair {
        float offset, weight;
    };
    std::vector<Pair> pairs;
    float sum = w[0];
    for (int i = 1; i <= radius; i += 2) {
        float a = w[static_cast<size_t>(i)], b = w[static_cast<size_t>(i) + 1];
        pairs.push_back({(float(i) * a + float(i + 1) * b) / (a + b), a + b});
        sum += 2 * (a + b);
    }
    while (!pairs.empty() && 2 * pairs.back().weight < kNegligible * sum) {
        sum -= 2 * pairs.back().weight;
        pairs.pop_back();
    }
    std::array<float, 2 * kMaxPairs + 1> offsets{}, weights{};
    int taps = 1;
    weights[0] = w[0] / sum;
    for (const Pair& pair : pairs)
        for (float side : {1.f, -1.f}) {
            offsets[static_cast<size_t>(taps)] = pair.offset * side;
            weights[static_cast<size_t>(taps)] = pair.weight / sum;
            ++taps;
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
void compose(SceneGl& g, bool glow, bool overlay, bool smooth, const Rect& area) {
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
    const gl::Program& p = smooth ? g.smoothComposite : g.composite;
    p.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.color.texture);
    glUniform1i(p.uniform("uScene"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, t.quarter.texture);
    glUniform1i(p.uniform("uGlow"), 1);
    glUniform1f(p.uniform("uGlowWeight"), glow ? 1.f : 0.f);
    if (smooth) glUniform2f(p.uniform("uTexel"), 1.f / float(t.size.x), 1.f / float(t.size.y));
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
    item.drawnTexture = texture ? texture : material->drawParams().mainTexture;
    item.shading = shadingOf(*material);
    item.model = model;
    item.mode = mode;
    item.pixelWidth = pixelWidth;
    item.distance = glm::dot(worldBounds.center - cameraPosition, cameraForward);
    item.bounds = worldBounds;
    item.sortingOrder = owner.sortingOrder();
    item.sequence = items.size();
    items.push_back(item);
}

namespace {

// Where an item goes in the order, worked out once per item rather than in every comparison: opaque ones first
// (queue, then alike draws together by what they share, the same way in every run (no pointers), each run front
// to back), then the others (queue, sorting order, back to front). The sequence number settles ties, so the
// order is stable without a stable sort. Each field is written into the words so that comparing the words as
// unsigned numbers, first to last, orders the fields as their own comparison would.
struct SortKey {
    static constexpr size_t kWords = 9;
    std::array<uint64_t, kWords> words;
    size_t index;
    bool operator<(const SortKey& o) const {
        for (size_t w = 0; w < kWords; ++w)
            if (words[w] != o.words[w]) return words[w] < o.words[w];
        return false;
    }
};

uint64_t ordered(int v) {
    return static_cast<uint32_t>(v) ^ 0x80000000u;
}

// Negative floats below positive ones and larger negatives below smaller ones; both zeros alike.
uint64_t ordered(float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v + 0.f);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

SortKey sortKey(const DrawItem& i, size_t index) {
    const Material& m = *i.material;
    const Material::DrawParams& d = m.drawParams();
    SortKey k{{}, index};
    k.words[8] = i.sequence;
    if (!isOpaque(m)) {
        k.words[0] = uint64_t{1} << 32 | ordered(m.renderQueue());
        k.words[1] = ordered(i.sortingOrder) << 32;
        k.words[7] = ordered(-i.distance);
        return k;
    }
    // Alike opaque draws go together, to be drawn as one; the order among them does not change the picture.
    k.words[0] = ordered(m.renderQueue());
    k.words[1] = ordered(0) << 32 | static_cast<uint64_t>(i.mode) << 16 | static_cast<uint64_t>(i.shading);
    k.words[2] = uint64_t{i.drawnTexture ? i.drawnTexture->glName() : 0u} << 1 | uint64_t{m.doubleSided()};
    k.words[3] = ordered(d.cutoff) << 32 | ordered(d.mainTexST.x);
    k.words[4] = ordered(d.mainTexST.y) << 32 | ordered(d.mainTexST.z);
    k.words[5] = ordered(d.mainTexST.w) << 32;
    k.words[6] = i.gpu->geometrySerial();
    k.words[7] = ordered(i.range) << 32 | ordered(i.distance);
    return k;
}

} // namespace

void DrawList::sort() {
    static std::vector<SortKey> keys;
    static std::vector<DrawItem> sorted;
    keys.clear();
    for (size_t k = 0; k < items.size(); ++k)
        keys.push_back(sortKey(items[k], k));
    std::sort(keys.begin(), keys.end());
    sorted.clear();
    for (const SortKey& k : keys)
        sorted.push_back(items[k.index]);
    items.swap(sorted);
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
    const bool smooth = Window::edgeSmoothing();
    if (glow || overlay || smooth) {
        Rect area = cameras.front()->pixelRect();
        for (Camera* c : cameras) {
            Rect r = c->pixelRect();
            area = Rect::fromMinMax(glm::min(area.min(), r.min()), glm::max(area.max(), r.max()));
        }
        compose(*g, glow, overlay, smooth, area);
    } else {
        blit(t.color.fbo, size, 0, size);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void beginSceneFrame() {
    if (auto& g = sceneGl()) g->passInFrame = 0;
}

void releaseSceneGl() {
    sceneGl().reset();
}

} // namespace RendererInternal
} // namespace zq
