#pragma once
// The area of one country on a globe centred on its object, for ray casts: a ray hits it where it meets the
// globe's sphere inside the country's outline.
#include "platform/physics/Collider.h"

namespace zq {

class GlobeCountryCollider : public Collider {
public:
    GlobeCountryCollider(int countryId, float globeRadius)
        : countryId_(countryId)
        , radius_(globeRadius) {}

    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const override;
    Bounds worldBounds() const override;

private:
    int countryId_;
    float radius_;
};

} // namespace zq
