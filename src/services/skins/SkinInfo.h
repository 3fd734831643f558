#pragma once
// The skins: background skins (the sphere around the scene, the camera disc, the globe, label colours,
// particles) and node skins (node bases and rings, edge colour). Background skins have server ids below 100 and
// their skin id is the server id; node skins have server ids of 100 and more and their skin id is the server id
// modulo 100. A combination is background skin id x 100 + node skin id; skin id 0 of either kind is free.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"

namespace zq {

class Material;

class SkinInfo {
public:
    static constexpr int kFirstNodesSkinServerId = 100;

    virtual ~SkinInfo() = default;

    int serverId = 0;
    std::string skinIconSprite = "NodesSkin_0";
    std::string skinNameTextIdentifier = "networkSkinName_0";
    int price = 5;     // credits; the skin table's value replaces it
    int repNeeded = 0; // highest reputation the player must have reached
    bool purchased = false;

    virtual int SkinId() const = 0;

    // The localised name, upper-cased.
    std::string skinName() const;
    bool EnoughRepForPurchase() const;
    bool CurrentlyInUse() const;
    bool Unlocked() const;
    bool AlreadyOwned() const;
};

} // namespace zq
