#pragma once
// A node's free and used connection slots in administration scenes.
#include "network/visuals/SlotsIndicator.h"

namespace zq {

class ConnectionSlotsIndicator : public SlotsIndicator {
public:
    void Refresh(int numNeighbors, int maxNeighbors);
};

} // namespace zq
