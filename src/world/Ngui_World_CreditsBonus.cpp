/*
 * Gives globe bonuses their server data and looks, and passes a tap on to
 * NetWorldControls::BonusCollected. Set must come before a tap, because the category stored there
 * picks the effect's material and the handler receives the bonus itself. The e-mail, promo and
 * video-ad kinds replace Set and Tapped but share the effect and the handling of the tap target.
 */
#include "world/Ngui_World_CreditsBonus.h"

#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "world/NetWorldControls.h"

namespace zq {

namespace {
// Compared with a squared length, so no square root is needed.
constexpr float unsetPointSq = 0.0000000001f;
}

void Ngui_World_CreditsBonus::Set(int serverId, int category, int credits) {
    bonusServerId = serverId;
    bonusServerCategoryId = category;
    numCredits = credits;
    if (propertiesByBonusType.empty()) return;
    // The first entry stands in for a category not in the table. If a category occurs twice, the
    // last entry wins here.
    const QuadrupleIntMatMatMat* look = &propertiesByBonusType.front();
    for (const auto& entry : propertiesByBonusType)
        if (entry.item1 == category) look = &entry;
    // An entry without a material leaves the renderer with the one it has.
    if (bonusRenderer && look->item2) bonusRenderer->setSharedMaterial(look->item2);
    if (bonusGlowRenderer && look->item3) bonusGlowRenderer->setSharedMaterial(look->item3);
}

void Ngui_World_CreditsBonus::SpawnCollectEffect(const std::shared_ptr<Material>& material) {
    if (!collectEffect) return;
    SceneObject& effect = collectEffect(nullptr);
    effect.setPosition(object().position());
    effect.setRotation(object().rotation());
    // Without a material the effect keeps the look of its template.
    if (!material) return;
    std::vector<Drawable*> renderers;
    effect.getComponentsInChildren(renderers);
    for (auto* renderer : renderers)
        renderer->setSharedMaterial(material);
}

void Ngui_World_CreditsBonus::Tapped() {
    for (const auto& entry : propertiesByBonusType)
        if (entry.item1 == bonusServerCategoryId) {
            SpawnCollectEffect(entry.item4);
            break;
        }
    NetWorldControls::BonusCollected(*this);
}

void Ngui_World_CreditsBonus::onEnable() {
    if (tapTarget) tapTarget->setActive(true);
}

void Ngui_World_CreditsBonus::onDisable() {
    if (tapTarget) tapTarget->setActive(false);
}

void Ngui_World_CreditsBonus::onDestroy() {
    if (tapTarget) tapTarget->destroy();
}

glm::vec2 Ngui_World_EmailBonus::currentBonusPolarCoords() {
    // Zero means not chosen yet. The draws are whole degrees, so any other point has a squared
    // length of at least 1; a draw of exactly (0, 0) is simply made again at the next call.
    if (glm::dot(currentBonusPolarCoords_, currentBonusPolarCoords_) < unsetPointSq)
        currentBonusPolarCoords_ = {static_cast<float>(Random::rangeInclusive(0, 359)),
                                    static_cast<float>(Random::rangeInclusive(-70, 69))};
    return currentBonusPolarCoords_;
}

// The server id and category passed in are ignored: this bonus is known by its fixed category, and
// -1 stands for no server id.
void Ngui_World_EmailBonus::Set(int, int, int credits) {
    bonusServerId = -1;
    bonusServerCategoryId = EMAIL_BONUS_CATEGORY_ID;
    numCredits = credits;
}

void Ngui_World_EmailBonus::Tapped() {
    SpawnCollectEffect(nullptr);
    NetWorldControls::BonusCollected(*this);
}

void Ngui_World_IngamePromoBonus::Set(int, int, int credits) {
    bonusServerId = -1;
    bonusServerCategoryId = INGAME_PROMO_BONUS_CATEGORY_ID;
    numCredits = credits;
}

void Ngui_World_IngamePromoBonus::Tapped() {
    SpawnCollectEffect(nullptr);
    NetWorldControls::BonusCollected(*this);
}

// Keeps the server's id and category, but does not touch the materials as the base version does.
void Ngui_World_VideoAdBonus::Set(int serverId, int category, int credits) {
    bonusServerId = serverId;
    bonusServerCategoryId = category;
    numCredits = credits;
}

void Ngui_World_VideoAdBonus::Tapped() {
    SpawnCollectEffect(nullptr);
    NetWorldControls::BonusCollected(*this);
}

} // namespace zq
