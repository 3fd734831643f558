#pragma once
// A row of slots that shows a count, the first ones full; refreshes touch renderers only when counts change.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;

// Shows a count of slots, the first ones full.
class SlotsIndicator : public Component {
public:
    std::shared_ptr<Material> freeSlotMaterial;
    std::shared_ptr<Material> fullSlotMaterial;
    std::vector<Ref<Drawable>> slotRenderers;
    int numVisibleSlots = 0;
    int numUsedSlots = 0;
    bool inited = false;

    void Init();

protected:
    // Shows `count` slots (at most as many as there are renderers); a slot made visible is full below `full`.
    void showSlots(int count, int full);
    void colour(int slot, bool full);
};

} // namespace zq
