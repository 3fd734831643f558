#pragma once
// Where a box that follows something on the screen (a callout over a node, a marker over a point) stands clear of
// the things around it that must stay readable or reachable: it steps over, beside or under them by as little as
// clears them all, within its reach and where it fits, or failing that takes the place that covers least. It keeps
// a place it took until that place covers something again, so that it does not hop from frame to frame.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/render/Canvas.h"

namespace zq {

struct KeepClear {
    // What the box keeps clear of, in the box's units, and how much covering each of its square units weighs.
    struct Thing {
        Rect rect;
        float weight = 1;
    };
    std::vector<Thing> inTheWay;
    // Room kept between the box and each thing it steps beside.
    float gap = 0;
    // How far the box may go from its place each way, in its own widths and heights.
    glm::vec2 reach{1.5f, 1.5f};
    // Further heights to try, as shifts of the box, however far they go.
    std::vector<float> moreShifts;
    // Where the box may stand at all (on the screen, say); none: anywhere.
    std::function<bool(const Rect&)> fits;
    // The room it stands in (the screen, say): its edges are further places to try, the box flush against them.
    std::optional<Rect> room;

    // How much of the things in the way a box at `r` covers, in weighed square units.
    float covered(const Rect& r) const;
    // The shift from `home` at which the box stands, given the one it kept from before.
    glm::vec2 shift(const Rect& home, glm::vec2 kept) const;
};

} // namespace zq
