/*
 * Turns each frame's touches, wheel and keys into calls on behaviours, draws the live roots, and
 * answers hit tests and lookups by name. UiRoot drives it: the first live root calls processInput
 * from its frame hook, and the renderer's canvas signal leads to draw. Dispatch goes from a pixel
 * to the topmost widget, then up its parents to an object whose behaviours want that kind of
 * event. Pointers, hover, focus and the last closed click sequence share one static state. Drawing
 * and hit tests rely on the same tree order, so what is painted last is also what gets hit first.
 */
#include "platform/ui/Ui.h"

#include <map>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRoot.h"

namespace zq {

namespace {

// What one touch is doing, from its press until Input stops reporting its id. The targets are
// chosen at the press and kept for the whole gesture, wherever the pointer goes.
struct PointerState {
    Ref<SceneObject> clickTarget;
    Ref<SceneObject> dragTarget;
    Ref<UiRoot> root;
    glm::vec2 start{0};
    bool dragging = false;
    bool canceled = false; // released without a click (a drag took it over)
    bool taken = false;    // began over the UI
    bool seen = false;     // reported this frame
};

struct State {
    std::map<int, PointerState> pointers;
    glm::vec2 lastPointer{0};
    // A click is being handled at this pixel.
    std::optional<glm::vec2> clicking;
    // Where and when (monotonic seconds) the last click that ended its sequence was.
    std::optional<glm::vec2> sequenceEndedAt;
    double sequenceEndedTime = 0;
    Ref<SceneObject> hovered;
    Ref<UiBehaviour> focused;
};

State& state() {
    static State s;
    return s;
}

using Wants = bool (UiBehaviour::*)() const;

// Components must be alive and enabled, and answer true to the given wants question. The result is
// a list of its own, so a handler that adds components does not disturb the loop in send.
std::vector<UiBehaviour*> behaviours(SceneObject& o, Wants wants) {
    std::vector<UiBehaviour*> out;
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<UiBehaviour*>(c.get()); b && b->alive() && b->enabled() && (b->*wants)())
            out.push_back(b);
    return out;
}

// The nearest object from the widget upwards with a behaviour that wants this kind of event.
SceneObject* findUp(Widget* hit, Wants wants) {
    // The search starts at the hit object itself, so a press on a label inside a button reaches
    // the button when the label does not want it.
    for (SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent())
        if (!behaviours(*o, wants).empty()) return o;
    return nullptr;
}

// Calls every behaviour of the target that wants this kind of event. The list is built anew for
// each event, so a behaviour disabled after the press hears no release. An exception is logged per
// behaviour and the others still get the event.
template <class F> void send(SceneObject* target, Wants wants, F&& call) {
    if (!target || !target->activeInHierarchy()) return;
    for (UiBehaviour* b : behaviours(*target, wants)) {
        Ref<UiBehaviour> keep(b);
        try {
            if (keep) call(*b);
        } catch (const std::exception& e) {
            Log::error("UI event on {} failed: {}", target->name(), e.what());
        }
    }
}

// An object counts as under itself.
bool isUnder(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The topmost hit of one root at a point in its units.
Widget* hitRoot(UiRoot& root, glm::vec2 p) {
    Widget* hit = nullptr;
    // The walk goes in draw order, so each later match lies above the earlier ones and replaces
    // them. Clip rectangles and the point are both in root units.
    UiLayout::walk(root.object(), [&](const UiLayout::Visit& v) {
        if (!v.widget->raycastTarget()) return;
        if (v.clipped && !v.clip.contains(p)) return;
        if (v.widget->hitRect().contains(p)) hit = v.widget;
    });
    return hit;
}

// Handles one report of one touch. A press picks the targets and returns; later reports go through
// drag start, drag, drag end, release and click, in that order.
void handlePointer(int id, glm::vec2 pos, TouchPhase phase) {
    auto& s = state();
    PointerState& ps = s.pointers[id];
    ps.seen = true;
    s.lastPointer = pos;
    if (phase == TouchPhase::Began) {
        // An id can come back for a new press, so nothing of the earlier gesture may remain.
        ps = PointerState{};
        ps.seen = true;
        ps.start = pos;
        // The press is marked as taken but gets no targets: the scene leaves it alone, no
        // behaviour hears of it, and the focus stays where it was.
        if (Ui::pressEndsClosedSequence(pos)) {
            ps.taken = true;
            return;
        }
        Widget* hit = Ui::hitTest(pos);
        // A raycast target takes the pointer even when no behaviour above it wants clicks or
        // drags, so a plain background panel shields the scene.
        ps.taken = hit != nullptr;
        ps.root = hit ? hit->root() : nullptr;
        ps.clickTarget = findUp(hit, &UiBehaviour::wantsClicks);
        ps.dragTarget = findUp(hit, &UiBehaviour::wantsDrags);
        UiBehaviour* focusable = nullptr;
        if (SceneObject* t = ps.clickTarget.get()) {
            auto f = behaviours(*t, &UiBehaviour::wantsFocus);
            if (!f.empty()) focusable = f.front();
        }
        // Runs for null too, so a press on anything that does not want focus, the scene included,
        // ends text entry. It comes before onPress, so the behaviour already has the focus when it
        // handles the press.
        Ui::setFocus(focusable);
        glm::vec2 ui = ps.root ? ps.root->screenToUi(pos) : pos;
        send(ps.clickTarget.get(), &UiBehaviour::wantsClicks, [&](UiBehaviour& b) { b.onPress(true, ui); });
        return;
    }
    if (!ps.taken && !ps.clickTarget && !ps.dragTarget) return;
    UiRoot* root = ps.root.get();
    // Pixels per UI unit. If the root has gone since the press, positions and deltas stay in
    // pixels.
    float scale = root ? root->scale() : 1;
    glm::vec2 ui = root ? root->screenToUi(pos) : pos;
    const Touch* t = Input::touch(id);
    glm::vec2 delta = t ? t->deltaPosition / scale : glm::vec2(0);

    // The distance is measured from the press, and exactly 10 pixels is still no drag. Without a
    // drag target the flag cancels nothing, so a long move that returns to the click target still
    // clicks.
    if (!ps.dragging && glm::length(pos - ps.start) > Ui::kDragThresholdPixels) {
        ps.dragging = true;
        if (ps.dragTarget) {
            // A drag is never also a click, even on a widget that takes both (a button inside a scroll view).
            if (ps.clickTarget) {
                ps.canceled = true;
                send(ps.clickTarget.get(), &UiBehaviour::wantsClicks, [&](UiBehaviour& b) { b.onPress(false, ui); });
            }
            send(ps.dragTarget.get(), &UiBehaviour::wantsDrags, [](UiBehaviour& b) { b.onDragStart(); });
            // The first drag covers the whole way from the press, or the content would trail by
            // the threshold. Pressed at x = 100 and now at 112 with scale 2, it reports 6 units.
            delta = (pos - ps.start) / scale;
        }
    }
    if (ps.dragging && ps.dragTarget && delta != glm::vec2(0))
        send(ps.dragTarget.get(), &UiBehaviour::wantsDrags, [&](UiBehaviour& b) { b.onDrag(delta, ui); });

    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        if (ps.dragging && ps.dragTarget)
            send(ps.dragTarget.get(), &UiBehaviour::wantsDrags, [](UiBehaviour& b) { b.onDragEnd(); });
        if (ps.clickTarget && !ps.canceled) {
            send(ps.clickTarget.get(), &UiBehaviour::wantsClicks, [&](UiBehaviour& b) { b.onPress(false, ui); });
            // Tested again at the release and after onPress(false), so a click needs the pointer
            // to be over the object that was pressed. A canceled touch gets the release but no
            // click.
            SceneObject* under = findUp(Ui::hitTest(pos), &UiBehaviour::wantsClicks);
            if (phase == TouchPhase::Ended && under && under == ps.clickTarget.get()) {
                // Set only around onClick; this is how endClickSequence knows that a click is
                // being handled and where.
                s.clicking = pos;
                send(under, &UiBehaviour::wantsClicks, [](UiBehaviour& b) { b.onClick(); });
                s.clicking.reset();
            }
        }
        // Only the targets are dropped. The taken mark stays until processInput erases the entry,
        // so pointerTaken still answers for the frame of the release.
        ps.clickTarget = nullptr;
        ps.dragTarget = nullptr;
    }
}

} // namespace

namespace {
// Enabled roots on active objects, kept by the roots themselves, in creation order.
std::vector<Ref<UiRoot>>& liveRoots() {
    static std::vector<Ref<UiRoot>> roots;
    return roots;
}
} // namespace

void Ui::addRoot(UiRoot* root) {
    auto& r = liveRoots();
    // Removing the root itself keeps a repeated add from listing it twice. Removing dead entries
    // first lets the search below dereference every one that is left.
    std::erase_if(r, [&](const Ref<UiRoot>& o) { return !o || o == root; });
    auto at = std::find_if(r.begin(), r.end(),
                           [&](const Ref<UiRoot>& o) { return o->creationOrder() > root->creationOrder(); });
    // Goes before the first root created later: with orders 1, 3 and 7 listed, 5 lands before 7.
    // With none later it goes to the end.
    r.insert(at, Ref<UiRoot>(root));
}

void Ui::removeRoot(UiRoot* root) {
    std::erase_if(liveRoots(), [&](const Ref<UiRoot>& o) { return !o || o == root; });
}

// Gives a copy, so handlers may enable or disable roots while a caller loops over it.
std::vector<UiRoot*> Ui::roots() {
    std::vector<UiRoot*> out;
    for (const Ref<UiRoot>& r : liveRoots())
        if (UiRoot* p = r.get(); p && p->activeAndEnabled()) out.push_back(p);
    return out;
}

namespace {

// One layer (a root or a panel and what is under it, down to the next panels) draws in three passes: sprites,
// additive sprites (glows), then text, so that its quads fall into few batches; a nested layer draws whole where
// it stands. Parts that overlap others are layers of their own.
struct LayerDraw {
    UiDrawContext& ctx;
    struct Item {
        Widget* widget;
        float alpha;
        bool clipped;
        Rect clip; // screen pixels
    };

    // The exception is caught between pushClip and popClip, so a widget that throws does not leave
    // its clip on the canvas for the next ones.
    void drawItem(const Item& item) {
        if (item.clipped) ctx.canvas.pushClip(item.clip);
        ctx.alpha = item.alpha;
        try {
            item.widget->draw(ctx);
        } catch (const std::exception& e) {
            Log::error("drawing {} failed: {}", item.widget->object().name(), e.what());
        }
        if (item.clipped) ctx.canvas.popClip();
    }

    // Sorts an object and its descendants into the passes, handing alpha and clip down. What it
    // skips must match UiLayout::walk, or hit tests would disagree with the picture. The first
    // flag marks the layer's own object, which would otherwise start itself again without end.
    void collect(SceneObject& o, UiLayout::Visit parent, std::vector<Item> (&passes)[3], bool first) {
        if (!o.activeSelf() || o.destroyPending()) return;
        UiLayout::Visit v = parent;
        Widget* w = o.getComponent<Widget>();
        if (w && !w->shown()) return;
        // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25. A disabled widget is left
        // out itself, but its children are still collected with the parent's alpha and clip.
        if (w && w->enabled()) {
            v.alpha *= w->alpha();
            if (v.alpha < UiLayout::kInvisibleAlpha) return;
        } else {
            w = nullptr;
        }
        if (w && w->isLayer() && !first) {
            // What was collected so far must be painted before the nested layer to lie beneath it;
            // siblings that follow gather in the emptied passes and land on top.
            flush(passes);
            // Gets the parent's visit, not v: the nested collect multiplies this widget's alpha in
            // again, so passing v would turn 0.5 into 0.25.
            drawLayer(o, parent);
            return;
        }
        if (w) {
            Item item{w, v.alpha, v.clipped, v.clipped ? ctx.toScreen(v.clip) : Rect{}};
            int pass = w->drawsText() ? 2 : w->drawsAdditive() ? 1 : 0;
            passes[pass].push_back(item);
            // Applied after the item is stored, so a panel clips its children but not itself. An
            // empty rectangle means that the widget does not clip.
            Rect c = w->clipRect();
            if (!c.empty()) {
                v.clip = v.clipped ? v.clip.intersect(c) : c;
                v.clipped = true;
            }
        }
        for (SceneObject* child : UiLayout::orderedChildren(o))
            collect(*child, v, passes, false);
    }

    void flush(std::vector<Item> (&passes)[3]) {
        for (auto& pass : passes) {
            for (const Item& item : pass)
                drawItem(item);
            pass.clear();
        }
    }

    void drawLayer(SceneObject& o, UiLayout::Visit parent) {
        // Each layer has its own passes, so a nested layer's text cannot slip into the passes of
        // the layer around it.
        std::vector<Item> passes[3];
        collect(o, parent, passes, true);
        flush(passes);
    }
};

} // namespace

void Ui::draw(Canvas& canvas) {
    for (UiRoot* root : roots()) {
        UiDrawContext ctx{canvas, root->scale(), root->screenSize() * 0.5f, 1};
        LayerDraw{ctx}.drawLayer(root->object(), UiLayout::Visit{});
    }
}

Widget* Ui::hitTest(glm::vec2 screenPixels) {
    Widget* hit = nullptr;
    // Roots can differ in scale, so the pixel is converted for each. A later root is drawn over
    // earlier ones, so its hit wins.
    for (UiRoot* root : roots())
        if (Widget* h = hitRoot(*root, root->screenToUi(screenPixels))) hit = h;
    return hit;
}

bool Ui::pointerTaken(int touchId) {
    auto& p = state().pointers;
    auto it = p.find(touchId);
    return it != p.end() && it->second.taken;
}

bool Ui::wheelOverScrollable() {
    return Input::mousePresent() && findUp(hitTest(Input::mousePosition()), &UiBehaviour::wantsScroll) != nullptr;
}

// Notes where and when the current click happened; pressEndsClosedSequence compares later presses
// with it.
void Ui::endClickSequence() {
    auto& s = state();
    if (!s.clicking) return;
    s.sequenceEndedAt = s.clicking;
    s.sequenceEndedTime = Clock::monotonicSeconds();
}

bool Ui::pressEndsClosedSequence(glm::vec2 screenPixels) {
    const auto& s = state();
    // A clock that went back (another run of the game) ends the sequence too.
    const double since = Clock::monotonicSeconds() - s.sequenceEndedTime;
    // After a sequence ended at 10.0 s at (100, 100), a press at 10.3 s at (106, 108) is exactly
    // 10 pixels away and matches; one at 10.5 s is too late. Asking does not clear the record.
    return s.sequenceEndedAt && since >= 0 && since < kDoubleClickSeconds &&
           glm::length(screenPixels - *s.sequenceEndedAt) <= kDoubleClickPixels;
}

void Ui::reset() {
    // The focused behaviour gets no onFocus(false) here. The list of live roots is kept apart from
    // this state and survives.
    state() = State{};
}

bool Ui::pointerOverUi() {
    for (auto& [id, p] : state().pointers)
        if (p.taken) return true;
    return Input::mousePresent() && hitTest(Input::mousePosition()) != nullptr;
}

glm::vec2 Ui::lastPointerPosition() {
    return state().lastPointer;
}

UiBehaviour* Ui::focus() {
    return state().focused.get();
}

void Ui::setFocus(UiBehaviour* behaviour) {
    auto& s = state();
    UiBehaviour* old = s.focused.get();
    if (old == behaviour) return;
    // Stored before the callbacks, so focus() called inside onFocus already returns the new
    // behaviour.
    s.focused = behaviour;
    if (old) old->onFocus(false);
    if (behaviour) behaviour->onFocus(true);
}

void Ui::processInput() {
    auto& s = state();

    // Entries go a frame after their touch ended, since an ended touch is still reported once.
    for (auto it = s.pointers.begin(); it != s.pointers.end();)
        it = Input::touch(it->first) ? std::next(it) : s.pointers.erase(it);
    for (auto& [id, p] : s.pointers)
        p.seen = false;
    for (const Touch& t : Input::touches()) {
        // Mouse buttons arrive as touches too; only the left one presses the UI.
        if (t.fromMouse && t.id != Input::kMouseTouchBase + static_cast<int>(MouseButton::Left)) continue;
        handlePointer(t.id, t.position, t.phase);
    }

    if (Input::mousePresent()) {
        SceneObject* over = findUp(hitTest(Input::mousePosition()), &UiBehaviour::wantsClicks);
        if (over != s.hovered.get()) {
            SceneObject* old = s.hovered.get();
            s.hovered = over;
            send(old, &UiBehaviour::wantsClicks, [](UiBehaviour& b) { b.onHover(false); });
            send(over, &UiBehaviour::wantsClicks, [](UiBehaviour& b) { b.onHover(true); });
        }
        if (float lines = Input::wheel(); lines != 0) {
            SceneObject* target = findUp(hitTest(Input::mousePosition()), &UiBehaviour::wantsScroll);
            send(target, &UiBehaviour::wantsScroll, [&](UiBehaviour& b) { b.onScroll(lines); });
        }
    }

    // Keys come last, so an input focused by a press in this frame also gets this frame's keys. A
    // focused behaviour that is no longer active loses the focus instead.
    if (UiBehaviour* f = s.focused.get()) {
        if (!f->activeAndEnabled()) {
            setFocus(nullptr);
        } else {
            try {
                f->onKeys();
            } catch (const std::exception& e) {
                Log::error("UI keys on {} failed: {}", f->object().name(), e.what());
            }
        }
    }
}

// The lambda takes itself as a parameter in order to recurse. The root's own widget is left out
// because UiRoot sets its size from the screen. Disabled widgets are still placed; inactive
// subtrees are not.
void UiLayout::layout(UiRoot& root) {
    auto visit = [](auto& self, SceneObject& o) -> void {
        if (!o.activeSelf()) return;
        if (auto* w = o.getComponent<Widget>(); w && w->anchored()) w->updateAnchors();
        for (SceneObject* c : o.children())
            self(self, *c);
    };
    for (SceneObject* c : root.object().children())
        visit(visit, *c);
}

// Lookups.

namespace {

// Depth first: a match deep inside the first child wins over a direct child further on.
SceneObject* findUnder(SceneObject& o, std::string_view name) {
    for (SceneObject* c : o.children()) {
        if (!c->activeSelf()) continue;
        if (c->name() == name) return c;
        if (SceneObject* d = findUnder(*c, name)) return d;
    }
    return nullptr;
}

} // namespace

SceneObject* Ui::findObject(std::string_view path) {
    for (UiRoot* root : roots()) {
        SceneObject* at = &root->object();
        std::string_view rest = path;
        while (at && !rest.empty()) {
            size_t slash = rest.find('/');
            std::string_view segment = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            // For "Dialog/OK" this finds the first Dialog, then OK beneath it. If that Dialog has
            // no OK, the search moves to the next root, not to another Dialog in this one. An
            // empty path stays at the root object and finds nothing.
            at = findUnder(*at, segment);
        }
        if (at && at != &root->object()) return at;
    }
    return nullptr;
}

Widget* Ui::find(std::string_view path) {
    SceneObject* o = findObject(path);
    return o ? o->getComponent<Widget>() : nullptr;
}

bool Ui::isVisible(const Widget& widget) {
    UiRoot* root = widget.root();
    if (!root || !widget.activeAndEnabled()) return false;
    bool seen = false;
    // The walk starts at the root so that alpha, hiding and clipping of all ancestors count. A
    // widget that it never reaches stays unseen.
    UiLayout::walk(root->object(), [&](const UiLayout::Visit& v) {
        if (v.widget != &widget) return;
        Rect r = widget.hitRect();
        if (v.clipped) r = r.intersect(v.clip);
        seen = !r.intersect(root->rect()).empty();
    });
    return seen;
}

bool Ui::isReachable(const Widget& widget) {
    if (!isVisible(widget)) return false;
    UiRoot* root = widget.root();
    // A widget partly scrolled out of its panel is reached at the middle of what shows of it.
    Rect r = widget.hitRect();
    UiLayout::walk(root->object(), [&](const UiLayout::Visit& v) {
        if (v.widget == &widget && v.clipped) r = r.intersect(v.clip);
    });
    // The hit test covers every root, so a widget of another root lying on top makes this one
    // unreachable. If only 0 to 60 shows of a button spanning 0 to 100, the test is at 30.
    Widget* top = hitTest(root->uiToScreen(r.center()));
    return top && isUnder(&top->object(), &widget.object());
}

std::string Ui::visibleText(const SceneObject& object) {
    std::string out;
    auto* start = const_cast<SceneObject*>(&object);
    // The walk checks only the object's own active flag and starts with no clip or alpha from
    // above, so the ancestors are checked here and by isVisible for each widget.
    if (!start->activeInHierarchy()) return out;
    UiLayout::walk(*start, [&](const UiLayout::Visit& v) {
        std::string text = v.widget->visibleText();
        if (text.empty() || !isVisible(*v.widget)) return;
        if (!out.empty()) out += '\n';
        out += text;
    });
    return out;
}

} // namespace zq
