/*
 * Keeps a beam laid between two nodes by reading both positions anew at each placement; with
 * either node missing, the beam stays as it was.
 */
#include "programs/viruses/NetVirusIndicator_Beam.h"

#include "network/model/NetNode.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

void NetVirusIndicator_Beam::Init() {
    sc = {scaleX, scaleYMultiplier, scaleZ};
    inited = true;
}

void NetVirusIndicator_Beam::SetNodes(NetNode* start, NetNode* end) {
    startNode = start;
    endNode = end;
}

void NetVirusIndicator_Beam::UpdatePlacement() {
    if (!startNode || !endNode) return;
    // The scale fields are copied once, so later changes to them need another Init.
    if (!inited) Init();
    ProgramVisuals::PlaceBeam(object(), ProgramVisuals::NodePosition(*startNode),
                              ProgramVisuals::NodePosition(*endNode), sc);
}

} // namespace zq
