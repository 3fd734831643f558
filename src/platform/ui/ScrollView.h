#pragma once
// A clipping panel whose children scroll: dragged (with momentum), by the wheel, or by a spring to an offset.
// When its content leaves the visible area it springs back. Moving the content moves the scroll view's own
// object by `offset` while the visible area stays put, so the children keep their local positions.
#include "platform/scene/Ref.h"
#include "platform/ui/Widget.h"

namespace zq {

class ScrollView : public Panel {
public:
    enum class Movement { Horizontal, Vertical, Both };
    static constexpr float kDefaultSpringStrength = 8;
    static constexpr float kWheelUnitsPerLine = 40;

    ScrollView() { setClipping(true); }

    Movement movement() const { return movement_; }
    void setMovement(Movement m) { movement_ = m; }
    // Springs back when the content leaves the visible area.
    bool restrictWithinBounds() const { return restrict_; }
    void setRestrictWithinBounds(bool on) { restrict_ = on; }
    // A row of content narrower than the view stands in its middle rather than at its left.
    void setCentreShortContent(bool on) { centreShortContent_ = on; }

    glm::vec2 offset() const { return offset_; }
    // Jumps there; stops any spring and momentum.
    void setOffset(glm::vec2 offset);
    // Moves smoothly towards an offset; strength is per second (higher is faster).
    void springTo(glm::vec2 offset, float strength = kDefaultSpringStrength);
    bool springing() const { return springing_; }
    bool dragging() const { return dragging_; }
    // Back to the start: content top (and left) aligned with the visible area.
    void resetPosition();
    // The nearest offset that keeps the content within the visible area.
    glm::vec2 constrained(glm::vec2 offset) const;
    float shortContentShift(const Rect& view, const Rect& content) const;

    // The visible area and the content's bounds, both in this object's own space.
    Rect viewBounds() const;
    Rect contentBounds() const;

    // The visible area in root units; it stays put while the content moves.
    Rect viewRect() const;
    Rect clipRect() const override;
    Rect hitRect() const override { return viewRect(); }
    glm::vec2 anchorOffset() const override { return offset_; }

    bool wantsDrags() const override { return true; }
    bool wantsScroll() const override { return true; }
    void onDragStart() override;
    void onDrag(glm::vec2 delta, glm::vec2 uiPoint) override;
    void onDragEnd() override;
    void onScroll(float lines) override;

protected:
    void frame() override;

private:
    glm::vec2 axes() const;
    void apply();
    Movement movement_ = Movement::Vertical;
    bool restrict_ = true;
    bool centreShortContent_ = false;
    glm::vec2 offset_{0};
    glm::vec2 applied_{0}; // the part of offset_ already in the object's position
    glm::vec2 velocity_{0};
    glm::vec2 springTarget_{0};
    float springStrength_ = kDefaultSpringStrength;
    bool springing_ = false;
    bool dragging_ = false;
};

// Lets drags and the wheel on an object scroll a scroll view that is not among its parents.
class DragScrollView : public UiBehaviour {
public:
    void setScrollView(ScrollView* view) { view_ = view; }
    ScrollView* scrollView() const { return view_.get(); }

    bool wantsDrags() const override { return true; }
    bool wantsScroll() const override { return true; }
    void onDragStart() override;
    void onDrag(glm::vec2 delta, glm::vec2 uiPoint) override;
    void onDragEnd() override;
    void onScroll(float lines) override;

protected:
    void onCreate() override;

private:
    Ref<ScrollView> view_;
};

} // namespace zq
