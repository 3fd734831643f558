/*
 * Builds one inactive-then-activated MissionSettings object from a fixed table, giving each
 * faction's name an icon made from its glyph and colour.
 */
#include "scenes/world/Factions.h"

#include "platform/scene/Engine.h"
#include "scenes/theme/Parts.h"
#include "world/MissionSettings.h"

namespace zq {

namespace {

struct Faction {
    const char* name;
    const char* glyph;
    glm::vec4 color;
};
// The factions of the missions table, by the name it uses.
constexpr Faction factions[] = {
    {"ergo", "school", Theme::Palette::kGold},
    {"syndicate", "local_police", Theme::Palette::kDefenderLight},
    {"collective", "groups", Theme::Palette::kAttackerLight},
    {"corporate", "apartment", Theme::Palette::kBCoins},
    {"state", "account_balance", Theme::Palette::kAccentLight},
    {"rogue", "masks", Theme::Palette::kCredits},
};
constexpr float pictureSize = 22;

} // namespace

SceneObject& placeMissionSettings() {
    SceneObject& o = Engine::createObject("MissionSettings");
    // Held inactive until iconsByFaction is filled, so the component does not become active with
    // an empty list.
    o.setActive(false);
    auto& settings = o.addComponent<MissionSettings>();
    SceneObject& pictures = Engine::createObject("Pictures", &o);
    for (const Faction& f : factions) {
        Label& picture = Theme::icon(pictures, f.name, f.glyph, pictureSize, f.color);
        // The picture is stored under the table's name, so a mission's faction must be spelled the
        // same way to find it.
        settings.iconsByFaction.emplace_back(f.name, Ref<SceneObject>(&picture.object()));
    }
    // Hiding the parent hides all the pictures, whose own active flags stay untouched.
    pictures.setActive(false);
    o.setActive(true);
    return o;
}

} // namespace zq
