/*
 * Searches a small grid of candidate shifts for the place where a box covers least. Candidates
 * pair every x shift with every y shift, taken from home, the room's edges, the extra heights and
 * the sides of each thing in the way. The kept shift is tried first and ends the search if it
 * still covers next to nothing.
 */
#include "platform/ui/KeepClear.h"

#include <algorithm>
#include <cmath>

namespace zq {

float KeepClear::covered(const Rect& r) const {
    float c = 0;
    for (const Thing& o : inTheWay)
        if (const Rect shared = o.rect.intersect(r); !shared.empty()) c += shared.w * shared.h * o.weight;
    return c;
}

glm::vec2 KeepClear::shift(const Rect& home, glm::vec2 kept) const {
    // Less than this many square units counts as covering nothing, or as covering as much.
    constexpr float kSame = 0.5f;
    auto moved = [&](glm::vec2 d) { return Rect{home.x + d.x, home.y + d.y, home.w, home.h}; };
    // Exact float comparison works because ys holds copies of these same values.
    auto further = [&](float dy) { return std::find(moreShifts.begin(), moreShifts.end(), dy) != moreShifts.end(); };
    auto allowed = [&](glm::vec2 d) {
        return std::fabs(d.x) <= home.w * reach.x && (std::fabs(d.y) <= home.h * reach.y || further(d.y)) &&
               (!fits || fits(moved(d)));
    };
    // A place once taken was within reach.
    if ((!fits || fits(moved(kept))) && covered(moved(kept)) < kSame) return kept;
    std::vector<float> xs{0}, ys{0};
    ys.insert(ys.end(), moreShifts.begin(), moreShifts.end());
    if (room) {
        xs.insert(xs.end(), {room->min().x - home.min().x, room->max().x - home.max().x});
        ys.insert(ys.end(), {room->min().y - home.min().y, room->max().y - home.max().y});
    }
    for (const Thing& t : inTheWay) {
        const Rect& r = t.rect;
        // With home spanning 0 to 10, a thing 8 to 20 and a gap of 2, the shifts are 22 and -4.
        xs.insert(xs.end(), {r.max().x + gap - home.min().x, r.min().x - gap - home.max().x});
        ys.insert(ys.end(), {r.max().y + gap - home.min().y, r.min().y - gap - home.max().y});
    }
    // If no candidate is allowed, the box stays at home.
    glm::vec2 best(0);
    float least = INFINITY, nearest = INFINITY;
    for (const float dx : xs)
        for (const float dy : ys) {
            const glm::vec2 d(dx, dy);
            if (!allowed(d)) continue;
            const float c = covered(moved(d)), distance = glm::length(d);
            // Near-equal cover goes to the shorter shift: after 10 units at distance 30, 10.3 at
            // distance 5 wins, but 9.8 at distance 40 does not.
            if (c < least - kSame || (c < least + kSame && distance < nearest)) {
                best = d;
                least = c;
                nearest = distance;
            }
        }
    return best;
}

} // namespace zq
