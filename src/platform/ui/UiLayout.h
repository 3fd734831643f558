#pragma once
// The toolkit's walk over a UI tree in draw order; shared by drawing, hit tests, layout and lookups.
#include <algorithm>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"

namespace zq {

class UiRoot;

namespace UiLayout {

// Below this alpha a subtree is neither drawn nor hit.
constexpr float kInvisibleAlpha = 0.002f;

struct Visit {
    Widget* widget = nullptr;
    Rect clip; // root units; meaningful when clipped
    bool clipped = false;
    float alpha = 1; // the widget's alpha times its ancestors'
};

// Children sorted by the depth of their widgets (stable).
inline std::vector<SceneObject*> orderedChildren(const SceneObject& o) {
    std::vector<std::pair<int, SceneObject*>> kids;
    kids.reserve(o.children().size());
    bool sorted = true;
    for (SceneObject* c : o.children()) {
        auto* w = c->getComponent<Widget>();
        int d = w ? w->depth() : 0;
        if (!kids.empty() && d < kids.back().first) sorted = false;
        kids.emplace_back(d, c);
    }
    // Insertion sort: stable, and only run when some depth is out of order.
    if (!sorted)
        for (size_t i = 1; i < kids.size(); ++i)
            for (size_t j = i; j > 0 && kids[j].first < kids[j - 1].first; --j)
                std::swap(kids[j], kids[j - 1]);
    std::vector<SceneObject*> out;
    out.reserve(kids.size());
    for (auto& k : kids)
        out.push_back(k.second);
    return out;
}

// Calls enter(visit) for each drawn widget before its children and leave(visit) after them.
template <class Enter, class Leave> void walk(SceneObject& o, Visit parent, Enter&& enter, Leave&& leave) {
    if (!o.activeSelf() || o.destroyPending()) return;
    Visit v = parent;
    v.widget = nullptr;
    Widget* w = o.getComponent<Widget>();
    if (w && !w->shown()) return;
    if (w && w->enabled()) {
        v.alpha *= w->alpha();
        if (v.alpha < kInvisibleAlpha) return;
        v.widget = w;
    }
    if (v.widget) enter(v);
    Visit inner = v;
    if (v.widget) {
        Rect c = v.widget->clipRect();
        if (!c.empty()) {
            inner.clip = inner.clipped ? inner.clip.intersect(c) : c;
            inner.clipped = true;
        }
    }
    for (SceneObject* child : orderedChildren(o))
        walk(*child, inner, enter, leave);
    if (v.widget) leave(v);
}

template <class Enter> void walk(SceneObject& o, Enter&& enter) {
    walk(o, Visit{}, enter, [](const Visit&) {});
}

// Places every anchored widget of a root's tree, parents first.
void layout(UiRoot& root);

} // namespace UiLayout
} // namespace zq
