#pragma once
// The UI toolkit's building blocks: behaviours that take pointer events, and widgets (rectangles that draw).
//
// UI objects are scene objects under a UiRoot. Their space is the root's: virtual units with the origin at the
// centre of the screen, y up; the root keeps its object at the origin with unit scale. A widget's rectangle
// is its object's position (the pivot point) and its size; anchors, when set, place it every late frame
// relative to its parent widget (or the root, or the safe area).
//
// Draw order is hierarchy order (siblings sorted by depth, stable); the last drawn raycast target under the
// pointer takes it. An object carries at most one widget.
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/render/Canvas.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class UiRoot;
class SceneObject;

// Pointer and key events, sent by the toolkit (Ui.cpp) once a frame, before the frame hooks of later
// components. A press goes to the nearest object (from the one hit upwards) with a behaviour that wants clicks;
// a drag to the nearest that wants drags; the wheel to the nearest that wants scrolling.
class UiBehaviour : public Component {
public:
    virtual bool wantsClicks() const { return false; }
    virtual bool wantsDrags() const { return false; }
    virtual bool wantsScroll() const { return false; }
    virtual bool wantsFocus() const { return false; }

    virtual void onHover(bool /*over*/) {}
    // uiPoint: where, in root units.
    virtual void onPress(bool /*pressed*/, glm::vec2 /*uiPoint*/) {}
    virtual void onClick() {}
    virtual void onDragStart() {}
    // delta in root units since the last call; uiPoint is the pointer now.
    virtual void onDrag(glm::vec2 /*delta*/, glm::vec2 /*uiPoint*/) {}
    virtual void onDragEnd() {}
    virtual void onScroll(float /*lines*/) {}
    virtual void onFocus(bool /*focused*/) {}
    // Every frame while focused: read keys and typed text from Input.
    virtual void onKeys() {}
};

class Widget;

// One relative edge: a fraction of the target's extent from its left (or bottom) plus an offset in units. The
// target is the parent widget (or the safe area) unless the edge names another widget (a row stacked under the
// row before it).
struct Anchor {
    float relative = 0;
    float absolute = 0;
    Ref<Widget> target;
};

// What a widget draws into, in screen pixels.
struct UiDrawContext {
    Canvas& canvas;
    float scale = 1;     // pixels per unit
    glm::vec2 origin{0}; // pixel of the root's origin
    float alpha = 1;     // the widget's alpha times its ancestors'
    Rect toScreen(const Rect& ui) const {
        return {origin.x + ui.x * scale, origin.y + ui.y * scale, ui.w * scale, ui.h * scale};
    }
    glm::vec2 toScreen(glm::vec2 p) const { return origin + p * scale; }
};

class Widget : public UiBehaviour {
public:
    glm::vec2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    void setSize(glm::vec2 s) { size_ = glm::max(s, glm::vec2(0)); }
    void setWidth(float w) { setSize({w, size_.y}); }
    void setHeight(float h) { setSize({size_.x, h}); }
    // The point of the rectangle at the object's position: (0, 0) bottom left, (0.5, 0.5) centre.
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 p) { pivot_ = p; }

    glm::vec4 color() const { return color_; }
    void setColor(glm::vec4 c) { color_ = c; }
    // Multiplies this widget and everything under it.
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    // The alpha as drawn: this one's times every ancestor widget's.
    float finalAlpha() const;
    // Off: neither this widget nor anything under it draws or takes the pointer (alpha and tweens untouched).
    bool shown() const { return shown_; }
    void setShown(bool on) { shown_ = on; }
    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Anchors: left and right against the target's width, bottom and top against its height.
    void setAnchors(Anchor left, Anchor right, Anchor bottom, Anchor top);
    // Fills the target, inset by the given units on every side (negative grows).
    void anchorFill(float inset = 0) { setAnchors({0, inset}, {1, -inset}, {0, inset}, {1, -inset}); }
    void clearAnchors() { anchored_ = false; }
    bool anchored() const { return anchored_; }
    Anchor leftAnchor() const { return anchors_[0]; }
    Anchor rightAnchor() const { return anchors_[1]; }
    Anchor bottomAnchor() const { return anchors_[2]; }
    Anchor topAnchor() const { return anchors_[3]; }
    // Anchors against the root's safe area instead of the parent.
    void setAnchorToSafeArea(bool on) { anchorToSafeArea_ = on; }
    // Places the widget by its anchors now (its parents first); the root does it every late frame.
    void updateAnchors();

    // The rectangle in root units.
    Rect rect() const;
    // The rectangle in screen pixels (origin bottom left).
    Rect screenRect() const;
    // The rectangle in the local space of another object (ignoring rotation).
    Rect rectIn(const SceneObject& space) const;
    // Where the pointer can hit it (the rectangle, unless a widget says otherwise).
    virtual Rect hitRect() const { return rect(); }

    UiRoot* root() const;
    Widget* parentWidget() const;

    // Draws itself (not its children); reads only.
    virtual void draw(UiDrawContext& /*context*/) const {}
    // Drawing order: a layer draws its sprites, then its additive sprites, then its text; panels are layers.
    virtual bool isLayer() const { return false; }
    virtual bool drawsText() const { return false; }
    virtual bool drawsAdditive() const { return false; }
    // Panels clip what is under them to this rectangle (root units); empty: no clipping.
    virtual Rect clipRect() const { return {}; }
    // The text it shows, as the player reads it (labels).
    virtual std::string visibleText() const { return {}; }
    // Extra offset added after anchoring (scroll views move their content).
    virtual glm::vec2 anchorOffset() const { return {0, 0}; }

protected:
    void onEnable() override;

private:
    glm::vec2 size_{100, 100};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec4 color_{1, 1, 1, 1};
    float alpha_ = 1;
    int depth_ = 0;
    bool raycastTarget_ = false;
    bool shown_ = true;
    bool anchored_ = false;
    bool anchorToSafeArea_ = false;
    bool updatingAnchors_ = false; // guards against anchors that lead round in a circle
    Anchor anchors_[4];
};

// A container that can clip what is under it, and a drawing layer: what is under it draws over what came
// before it, whatever its kind.
class Panel : public Widget {
public:
    // SoftClip and TextureMask clip alike here; ConstrainButDontClip keeps scroll views in bounds without clipping.
    enum class ClipMode { None, SoftClip, TextureMask, ConstrainButDontClip };

    bool isLayer() const override { return true; }
    bool clipping() const { return mode_ == ClipMode::SoftClip || mode_ == ClipMode::TextureMask; }
    void setClipping(bool on) { mode_ = on ? ClipMode::SoftClip : ClipMode::None; }
    ClipMode clipMode() const { return mode_; }
    void setClipMode(ClipMode m) { mode_ = m; }
    // The clipped area in the panel's own space (centre and size); none set: the panel's rectangle.
    void setClipRegion(Rect centreAndSize) { region_ = centreAndSize; }
    void setClipOffset(glm::vec2 offset) { clipOffset_ = offset; }
    glm::vec2 clipOffset() const { return clipOffset_; }
    // The visible area in root units (also when not clipping).
    Rect visibleRect() const;
    Rect clipRect() const override { return clipping() ? visibleRect() : Rect{}; }

private:
    ClipMode mode_ = ClipMode::None;
    std::optional<Rect> region_;
    glm::vec2 clipOffset_{0};
};

} // namespace zq
