#pragma once
// The SU-buffer load of a neutral node, as a fill on its plinth.
#include <memory>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;

class SUBufferIndicator : public Component {
public:
    Ref<Drawable> indicator;
    int shaderValueNameID = -1;
    std::shared_ptr<Material> targetMat;
    bool inited = false;

    void Init();
    // A side other than Neutral removes the indicator for good.
    void Refresh(float suLoadNormalized, FightAffiliation affiliation);
};

} // namespace zq
