#pragma once
// Collectable bonuses on the world globe. A credit bonus pays its credits when tapped; an e-mail, promo or
// video-ad bonus opens the window that deals with it, which later removes or hides it. A bonus is an object on
// the globe with a body and a glow, and a tap target among the scene's widgets that follows it.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace zq {

class Material;
class MeshRenderer;
class SceneObject;

class Ngui_World_CreditsBonus : public Component {
public:
    // (category, body material, glow material, collect-effect material).
    using QuadrupleIntMatMatMat =
        Quadruple<int, std::shared_ptr<Material>, std::shared_ptr<Material>, std::shared_ptr<Material>>;

    int bonusServerId = -1;
    int bonusServerCategoryId = -1;
    int numCredits = 0;
    Ref<MeshRenderer> bonusRenderer, bonusGlowRenderer;
    Engine::Template collectEffect;
    std::vector<QuadrupleIntMatMatMat> propertiesByBonusType;
    // The tap target among the scene's widgets; it goes with the bonus.
    Ref<SceneObject> tapTarget;

    virtual void Set(int serverId, int category, int credits);
    // A tap on the bonus.
    virtual void Tapped();

protected:
    // The tap target stands in the UI, apart from the bonus: it shows while the bonus does.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // The collect effect at the bonus, with this material when one is given.
    void SpawnCollectEffect(const std::shared_ptr<Material>& material);
};

class Ngui_World_EmailBonus : public Ngui_World_CreditsBonus {
public:
    static constexpr int EMAIL_BONUS_CATEGORY_ID = -10;
    static constexpr int CREDITS_REWARD_AMOUNT = 250;

    // Chosen at first use and kept for the run of the app: longitude x, latitude y, degrees.
    static glm::vec2 currentBonusPolarCoords();

    void Set(int serverId, int category, int credits) override;
    void Tapped() override;

private:
    static inline glm::vec2 currentBonusPolarCoords_{0};
};

class Ngui_World_IngamePromoBonus : public Ngui_World_CreditsBonus {
public:
    static constexpr int INGAME_PROMO_BONUS_CATEGORY_ID = -20;
    static constexpr int CREDITS_REWARD_AMOUNT = 25;

    void Set(int serverId, int category, int credits) override;
    void Tapped() override;
};

class Ngui_World_VideoAdBonus : public Ngui_World_CreditsBonus {
public:
    void Set(int serverId, int category, int credits) override;
    void Tapped() override;
};

} // namespace zq
