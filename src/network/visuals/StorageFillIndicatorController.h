#pragma once
// Shows how full a storage node is (0 to 1) on its model, in steps: Databases light their drums' gaps, B-coin
// Mixers show one band. In the makers' trailer scene the fill moves at random instead.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;
class SceneObject;

class StorageFillIndicatorController : public Component {
public:
    // The step shown for a fill of 0 to 1: the first steps fill early.
    static int FillStep(float fillAmount, int steps);

    virtual void RefreshFillAmount(float fillAmount) = 0;

protected:
    void start() override;
    virtual int stepCount() const = 0;
    virtual void applyStep(int step) = 0;
    int lastFillState = -1;

private:
    Routine trailerFill();
};

// The first s renderers lit, the others empty.
class StorageFillIndicatorController_Database : public StorageFillIndicatorController {
public:
    std::shared_ptr<Material> emptyState;
    std::shared_ptr<Material> fullState;
    std::vector<Ref<Drawable>> fillStates;

    void RefreshFillAmount(float fillAmount) override;

protected:
    int stepCount() const override { return static_cast<int>(fillStates.size()); }
    void applyStep(int step) override;
};

// Only the object of step s shows (none for 0).
class StorageFillIndicatorController_Mixer : public StorageFillIndicatorController {
public:
    std::vector<Ref<SceneObject>> fillStates;

    void RefreshFillAmount(float fillAmount) override;

protected:
    int stepCount() const override { return static_cast<int>(fillStates.size()); }
    void applyStep(int step) override;
};

} // namespace zq
