#pragma once
// One objective line of a mission fight: a triangle that fills when the objective is met, and its instruction.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class Sprite;

class Ngui_Fight_MissionObjective : public Component {
public:
    std::string triangleEmptySprite = "Triangle_Empty";
    std::string triangleFullSprite = "Triangle_full";
    Ref<Sprite> triangle;
    Ref<Label> objective;

    void SetObjective(const std::string& objectiveStr);
    // The instruction of an objective key (any case); "???" for an unknown key.
    static std::string ObjectiveToInstructions(const std::string& objectiveStr);
    void ObjectiveFulfilled();
    bool fulfilled() const { return fulfilled_; }

protected:
    void onCreate() override;

private:
    bool fulfilled_ = false;
};

} // namespace zq
