#pragma once
// The scripted scene of tutorial B: a staged fight inside an administration scene.
#include <memory>

#include "administration/NetAdministrationControls.h"

namespace zq {

class Material;

class TutorialBControls : public NetAdministrationControls {
public:
    // The attacker material that node models take where a model piece has none of its own.
    std::shared_ptr<Material> attackerNodeMaterial;
};

} // namespace zq
