/*
 * Keeps and draws the lines of the network's edges. The static methods look lines up by node pair
 * in lists held in one file-wide state, and the manager's object carries a DrawNetEdge component
 * for each line. Each DrawNetEdge builds a LineRenderer on a child object when enabled with known
 * ends and destroys it when disabled, so hiding and showing a line rebuilds it from its current
 * fields. Highlighting an edge disables its plain line and hiding the highlight enables it again;
 * hidden highlights wait in a pool for reuse.
 */
#include "network/visuals/NetEdgeVisualManager.h"

#include <algorithm>
#include <cmath>

#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "services/skins/SkinManager.h"

namespace zq {

namespace {

constexpr const char* kManagerName = "Zzz_NetEdgeVisualManager";
// Points this close count as one, because no direction can be taken between them.
constexpr float kSamePoint = 1e-5f;

// Lists in the order edges were made: nothing here may depend on pointer order.
template <class V> using EdgeList = std::vector<std::pair<NetEdgeVisualManager::Edge, V>>;

// Lives outside the manager, so it outlasts any one of them; onCreate empties it for the new
// manager.
struct State {
    Ref<NetEdgeVisualManager> instance;
    EdgeList<Ref<DrawNetEdge>> edgeVisuals;
    EdgeList<Ref<DrawNetEdge>> edgeHighlights;
    std::vector<Ref<DrawNetEdge>> inactiveEdgeHighlights;
    Ref<DrawNetEdge> edgeInProgress;
};
State& state() {
    static State s;
    return s;
}

// Linear search. The result points into the vector, so it must not be used after an entry is added
// to or erased from that list.
template <class V> V* find(EdgeList<V>& list, const NetEdgeVisualManager::Edge& e) {
    for (auto& [key, value] : list)
        if (key == e) return &value;
    return nullptr;
}
template <class V> void erase(EdgeList<V>& list, const NetEdgeVisualManager::Edge& e) {
    std::erase_if(list, [&](const auto& p) { return p.first == e; });
}

// Unit vector, or zero for coinciding points, which avoids a division by zero and makes any offset
// along it vanish.
glm::vec3 direction(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    float l = glm::length(d);
    return l <= kSamePoint ? glm::vec3(0) : d / l;
}

// The material's colour as the line shows it: 8 bits a channel.
glm::vec4 lineColor(const Material& m) {
    // A channel of 0.25 becomes 63.75, rounds to 64 and comes back as about 0.251.
    glm::vec4 c = glm::clamp(m.color(), glm::vec4(0), glm::vec4(1));
    return glm::round(c * 255.f) / 255.f;
}

DrawNetEdge& addLine(NetEdgeVisualManager& manager) {
    return manager.object().addComponent<DrawNetEdge>();
}

} // namespace

// --- one line ---------------------------------------------------------------------------------------------------

void DrawNetEdge::setMaterial(std::shared_ptr<Material> material) {
    // Changes only the colour of a line already built; its texture stays until SetMaterial or a
    // rebuild. Before the line exists the material is just stored for Init.
    material_ = std::move(material);
    if (line_ && material_) line_->setColor(lineColor(*material_));
}

LineRenderer* DrawNetEdge::vectorLine() const {
    return line_.get();
}

void DrawNetEdge::Init() {
    if (inited) return;
    // Without known ends this does nothing and leaves inited false, so it can be called again once
    // the ends are set.
    if (!positionsSetExternally && (!transformA || !transformB)) return;
    auto& o = Engine::createObject("NetEdge", &object());
    o.setLayer(NetEdgeVisualManager::layer());
    auto& l = o.addComponent<LineRenderer>();
    l.setPositions({glm::vec3(0), glm::vec3(0)});
    l.setWidthInPixels(true);
    l.setWidth(width);
    if (material_) {
        // The line draws the material's texture; its colour is the line's own.
        auto m = material_->clone();
        // White goes on a clone because material_ may be shared by many edges, and its real colour
        // is still read for the line just below.
        m->setColor(glm::vec4(1));
        l.setSharedMaterial(std::move(m));
        l.setColor(lineColor(*material_));
        // A textured edge (dashes) repeats its texture along the line.
        if (material_->texture()) l.setTextureMode(LineTextureMode::Tile);
    }
    // Must be set before SetLinePoints, which returns early without a line. A line with external
    // positions has no ends to follow and stays at the origin until SetLinePositions.
    line_ = &l;
    SetLinePoints();
    inited = true;
}

void DrawNetEdge::SetLinePoints() {
    if (!line_ || !transformA || !transformB) return;
    glm::vec3 a = transformA->position(), b = transformB->position();
    // Offsets shorten the line from both ends: nodes 10 apart with offsets of 1 give a line from 1
    // to 9.
    glm::vec3 d = direction(a, b);
    line_->setPositions({a + d * startOffset, b - d * endOffset});
}

void DrawNetEdge::SetLinePositions(glm::vec3 posA, glm::vec3 posB) {
    if (!line_) return;
    line_->setPositions({posA, posB});
}

// Unlike setMaterial, this also replaces the material of a built line, so the texture changes too.
// If either node is null, the present ends are kept.
void DrawNetEdge::SetMaterial(std::shared_ptr<Material> material, NetNode* first, NetNode* second) {
    if (first && second) {
        transformA = &first->object();
        transformB = &second->object();
    }
    setMaterial(material);
    if (line_ && material_) {
        auto m = material_->clone();
        m->setColor(glm::vec4(1));
        line_->setSharedMaterial(std::move(m));
    }
}

void DrawNetEdge::start() {
    if (positionsSetExternally || (transformA && transformB)) Init();
}

// The line was destroyed on disabling, so Init builds a new one with the current ends, width and
// material. Reused highlights rely on this to move to their new edge.
void DrawNetEdge::onEnable() {
    Init();
    SetLinePoints();
}

void DrawNetEdge::onDisable() {
    destroyLine();
}

// Destroys the child object that carries the LineRenderer, not this component. Clearing inited
// lets the next Init build again.
void DrawNetEdge::destroyLine() {
    if (line_) line_->object().destroy();
    line_ = nullptr;
    inited = false;
}

void DrawNetEdge::lateFrame() {
    // Lines follow their nodes as the layout moves them.
    if (inited && !positionsSetExternally) SetLinePoints();
}

// --- the manager ------------------------------------------------------------------------------------------------

void NetEdgeVisualManager::onCreate() {
    State& s = state();
    // A second manager removes itself before touching the lists, which belong to the first one.
    if (s.instance && s.instance.get() != this) {
        duplicate_ = true;
        object().destroy();
        return;
    }
    s.instance = this;
    s.edgeVisuals.clear();
    s.edgeHighlights.clear();
    s.inactiveEdgeHighlights.clear();
    s.edgeInProgress = nullptr;
}

// Nothing to hand the lines: they face whichever camera draws them, the main camera included.
void NetEdgeVisualManager::start() {}

void NetEdgeVisualManager::onDestroy() {
    // Only the registered manager gives up the place, so a duplicate's end leaves the working one
    // registered.
    if (!duplicate_ && state().instance.get() == this) state().instance = nullptr;
}

NetEdgeVisualManager* NetEdgeVisualManager::instance() {
    return state().instance.get();
}

NetEdgeVisualManager& NetEdgeVisualManager::CheckInstance() {
    State& s = state();
    // Prefers a manager already in the scene. The new one is not assigned here because its
    // onCreate registers it, which has to happen before the reference is returned.
    if (!s.instance) {
        if (auto* found = Engine::findObjectOfType<NetEdgeVisualManager>(true))
            s.instance = found;
        else
            Engine::createObject(kManagerName).addComponent<NetEdgeVisualManager>();
    }
    return *s.instance;
}

int NetEdgeVisualManager::layer() {
    return instance() ? instance()->object().layer() : 0;
}

bool NetEdgeVisualManager::drawDebugInfo() {
    return instance() && instance()->drawDebugInfo_Inspector;
}

void NetEdgeVisualManager::RegisterEdge(NetNode& a, NetNode& b) {
    NetEdgeVisualManager& m = CheckInstance();
    Edge e(&a, &b);
    // The key ignores order, so registering (b, a) after (a, b) adds nothing.
    if (find(state().edgeVisuals, e)) return;
    DrawNetEdge& line = addLine(m);
    line.transformA = &a.object();
    line.transformB = &b.object();
    // Every plain edge shares the node skin's edge colour.
    if (m.edgeMaterial && SkinManager::actNodesSkin) m.edgeMaterial->setColor(SkinManager::actNodesSkin->edgesColor);
    // Comes after the recolouring above, and all fields are set before Init, since Init reads
    // colour, width and offsets when it builds the line.
    line.setMaterial(m.edgeMaterial);
    line.width = m.edgeWidth;
    line.startOffset = line.endOffset = m.edgesOffset;
    line.Init();
    state().edgeVisuals.emplace_back(e, &line);
}

void NetEdgeVisualManager::UnregisterEdge(NetNode& a, NetNode& b) {
    CheckInstance();
    Edge e(&a, &b);
    if (auto* line = find(state().edgeVisuals, e)) {
        // The component is destroyed first, as line points into the list and is invalid once the
        // entry is erased.
        if (*line) (*line)->destroy();
        erase(state().edgeVisuals, e);
    }
}

bool NetEdgeVisualManager::EdgeRegistered(NetNode& a, NetNode& b) {
    return find(state().edgeVisuals, Edge(&a, &b)) != nullptr;
}

int NetEdgeVisualManager::registeredEdgeCount() {
    return static_cast<int>(state().edgeVisuals.size());
}

DrawNetEdge* NetEdgeVisualManager::EdgeLine(NetNode& a, NetNode& b) {
    auto* line = find(state().edgeVisuals, Edge(&a, &b));
    return line ? line->get() : nullptr;
}

void NetEdgeVisualManager::ShowEdgeHighlight(NetNode& a, NetNode& b, std::shared_ptr<Material> material, float width) {
    NetEdgeVisualManager& m = CheckInstance();
    State& s = state();
    Edge e(&a, &b);
    if (find(s.edgeHighlights, e)) return;
    DrawNetEdge* line = nullptr;
    // Pooled references can have gone empty, so these are dropped until a live line turns up or
    // the pool runs out.
    while (!line && !s.inactiveEdgeHighlights.empty()) {
        line = s.inactiveEdgeHighlights.back().get();
        s.inactiveEdgeHighlights.pop_back();
    }
    bool pooled = line != nullptr;
    if (!line) line = &addLine(m);
    line->transformA = &a.object();
    line->transformB = &b.object();
    line->setMaterial(material ? material : m.edgeHighlightMaterial);
    line->width = width < 0 ? m.edgeHighlightWidth : width;
    // Enabling a pooled line runs onEnable, which builds it from the fields set above, so they
    // must be set first. A new line is built through Init instead and gets its offsets here; a
    // pooled one kept them.
    if (pooled) {
        line->setEnabled(true);
    } else {
        line->startOffset = line->endOffset = m.edgesOffset;
        line->Init();
    }
    // The plain line is hidden while highlighted, not drawn underneath.
    if (auto* plain = find(s.edgeVisuals, e); plain && *plain) (*plain)->setEnabled(false);
    s.edgeHighlights.emplace_back(e, line);
}

void NetEdgeVisualManager::HideEdgeHighlight(NetNode& a, NetNode& b) {
    CheckInstance();
    State& s = state();
    Edge e(&a, &b);
    if (auto* h = find(s.edgeHighlights, e)) {
        if (*h) {
            (*h)->setEnabled(false);
            // Pooled before the erase below, which invalidates h.
            s.inactiveEdgeHighlights.push_back(*h);
        }
        erase(s.edgeHighlights, e);
    }
    if (auto* plain = find(s.edgeVisuals, e); plain && *plain) (*plain)->setEnabled(true);
}

bool NetEdgeVisualManager::EdgeHighlighted(NetNode& a, NetNode& b) {
    return find(state().edgeHighlights, Edge(&a, &b)) != nullptr;
}

DrawNetEdge* NetEdgeVisualManager::EdgeHighlight(NetNode& a, NetNode& b) {
    auto* h = find(state().edgeHighlights, Edge(&a, &b));
    return h ? h->get() : nullptr;
}

void NetEdgeVisualManager::HideAllEdgeHighlights() {
    State& s = state();
    // Does the work of HideEdgeHighlight in place, because erasing entries one by one would break
    // the loop over the same list.
    for (auto& [e, h] : s.edgeHighlights) {
        if (h) {
            h->setEnabled(false);
            s.inactiveEdgeHighlights.push_back(h);
        }
        if (auto* plain = find(s.edgeVisuals, e); plain && *plain) (*plain)->setEnabled(true);
    }
    s.edgeHighlights.clear();
}

int NetEdgeVisualManager::hiddenHighlightCount() {
    return static_cast<int>(state().inactiveEdgeHighlights.size());
}

void NetEdgeVisualManager::ShowRadiusEdgesHighlights(NetNode& origin, int radius, glm::vec4 color) {
    ShowRadiusEdgesHighlights(origin, radius, color, color);
}

void NetEdgeVisualManager::ShowRadiusEdgesHighlights(NetNode& origin, int radius, glm::vec4 colorStart,
                                                     glm::vec4 colorEnd) {
    // Needed first because ShowEdgeHighlight ignores edges already highlighted, so old colours
    // would stay. It clears every highlight, not only those of an earlier radius.
    HideAllRadiusEdgeHighlights();
    NetEdgeVisualManager& m = CheckInstance();
    glm::vec4 gap = colorEnd - colorStart;
    // Nearly equal colours share one tinted clone instead of making one for each edge.
    bool oneColour = glm::dot(gap, gap) < 1e-10f;
    auto tinted = [&](glm::vec4 c) {
        // Without a radius material this gives null, and ShowEdgeHighlight then uses the default
        // highlight material, untinted.
        auto mat = m.radiusEdgeHighlightMaterial ? m.radiusEdgeHighlightMaterial->clone() : nullptr;
        if (mat) mat->setColor(c);
        return mat;
    };
    std::shared_ptr<Material> shared = oneColour ? tinted(colorStart) : nullptr;
    // Indexed by node id, hence the range checks on both ends below.
    std::vector<int> dist = NetNodeManager::DistancesFromNode(origin);
    for (const Ref<NetNode>& a : NetNodeManager::allNodes) {
        if (!a || a->id < 0 || static_cast<size_t>(a->id) >= dist.size()) continue;
        int da = dist[static_cast<size_t>(a->id)];
        // Unreachable nodes keep their distance as it is: it is never raised.
        if (da == NetNode::kUnreachable || da > radius - 1) continue;
        for (const Ref<NetNode>& b : a->neighbors) {
            if (!b || b->id < 0 || static_cast<size_t>(b->id) >= dist.size()) continue;
            // An edge leading back towards the origin was or will be drawn from its nearer end,
            // with that end's colour. An edge between equally distant nodes is met from both
            // sides, and ShowEdgeHighlight ignores the second.
            if (dist[static_cast<size_t>(b->id)] < da) continue;
            std::shared_ptr<Material> mat = shared;
            if (!oneColour) {
                // A radius of 1 has no span to spread the colours over: the origin's own edges take the first.
                float t =
                    radius > 1 ? std::clamp(static_cast<float>(da) / static_cast<float>(radius - 1), 0.f, 1.f) : 0.f;
                // With a radius of 3, nodes 0, 1 and 2 hops away give t of 0, 0.5 and 1, so the
                // outermost edges take exactly colorEnd.
                mat = tinted(colorStart + gap * t);
            }
            ShowEdgeHighlight(*a, *b, mat, m.radiusEdgeHighlightWidth);
        }
    }
}

void NetEdgeVisualManager::HideAllRadiusEdgeHighlights() {
    HideAllEdgeHighlights();
}

void NetEdgeVisualManager::UpdateEdgeInProgress(glm::vec3 from, glm::vec3 to) {
    NetEdgeVisualManager& m = CheckInstance();
    State& s = state();
    if (!s.edgeInProgress) {
        DrawNetEdge& line = addLine(m);
        // Must be set before Init, which otherwise waits for two nodes this line never gets.
        line.positionsSetExternally = true;
        line.setMaterial(m.edgeMaterial);
        line.width = m.edgeWidth;
        s.edgeInProgress = &line;
    }
    // Brings back a line hidden by HideEdgeInProgress; Init then covers a newly made one and does
    // nothing if the line is already built.
    s.edgeInProgress->setEnabled(true);
    s.edgeInProgress->Init();
    // Only the start is trimmed: with an offset of 1, dragging from 0 to 5 draws 1 to 5. Closer
    // than the offset, the line keeps its last points.
    if (glm::distance(from, to) > m.edgesOffset)
        s.edgeInProgress->SetLinePositions(from + direction(from, to) * m.edgesOffset, to);
}

void NetEdgeVisualManager::HideEdgeInProgress() {
    if (state().edgeInProgress) state().edgeInProgress->setEnabled(false);
}

DrawNetEdge* NetEdgeVisualManager::edgeInProgress() {
    return state().edgeInProgress.get();
}

void NetEdgeVisualManager::ConnectionActivated(NetNode& a, NetNode& b) {
    NetEdgeVisualManager& m = CheckInstance();
    // Passing the nodes makes the line run from a to b, whichever order the edge was registered
    // in. An unregistered edge is ignored.
    if (DrawNetEdge* line = EdgeLine(a, b)) line->SetMaterial(m.activeConnectionMaterial, &a, &b);
}

void NetEdgeVisualManager::ConnectionDeactivated(NetNode& a, NetNode& b) {
    NetEdgeVisualManager& m = CheckInstance();
    // Null nodes leave the ends as activation set them; only the material goes back.
    if (DrawNetEdge* line = EdgeLine(a, b)) line->SetMaterial(m.edgeMaterial, nullptr, nullptr);
}

} // namespace zq
