#pragma once
// A Kraken's tentacle toward one node. Its stretch belongs to the fight simulation: the Kraken advances it every
// step and burns the target only once it is fully stretched. The wavy line on screen (KrakenTentacleLine)
// follows it and is never read back.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNode;
class NetVirus_Kraken;
class SceneObject;

class NetVirusIndicator_Kraken : public std::enable_shared_from_this<NetVirusIndicator_Kraken> {
public:
    NetVirus_Kraken* krak = nullptr;
    NetNode* sourceN = nullptr;
    NetNode* targetN = nullptr;
    // The target holds a Kraken; the Kraken keeps it current.
    bool targetContainsKraken = false;
    // 0 .. 1: how far the tentacle has reached in the simulation.
    float stretchFUpdatePhase = 0;
    // The picture, made from the Kraken's tentacle template; none without one.
    Ref<SceneObject> view;

    void SetAssociatedKraken(NetVirus_Kraken& associatedKraken, NetNode* associatedNode, NetNode* target);
    void FUpdate(float deltaTime);
    // Per second: the reciprocal of the Kraken's stretch delay.
    float stretchSpeed_() const;
    bool isStretchedAndReadyToAttack() const { return stretchFUpdatePhase >= 1; }
    int krakenStrength() const;
    int linkedConnectionsCount() const;
};

// Draws a tentacle as a wavy ribbon from its source toward its target; its width grows with the Kraken's
// strength, and its tip broadens into a joint once the target has fallen.
class KrakenTentacleLine : public Component {
public:
    int segmentation = 7;
    float baseWidth = 1.2f;             // width at strength 0
    float bonusWidthPerTentacle = 0.2f; // added width per unit of strength
    float amplit = 0.025f;              // wave amplitude
    float speed = -5;                   // wave phase, radians per second
    float step = 2;                     // phase between neighbouring points, radians
    float startWidth = 0, endWidth = 0, endStretch = 0;
    int krakStrength = -1;
    std::weak_ptr<NetVirusIndicator_Kraken> tentacle;

protected:
    void frame() override;
};

} // namespace zq
