/*
 * Tells which factions the scene has pictures for, which decides the missions that can be offered,
 * and makes copies of those pictures for display. The static methods work through one shared
 * instance, set at creation or looked up at first need, and return false or null without it.
 * Faction names are compared without regard to case.
 */
#include "world/MissionSettings.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "world/MissionManager.h"

namespace zq {

void MissionSettings::onCreate() {
    // Set before the parse below, which reaches this object through Ready and FactionSupported.
    instance = this;
    // A parse without a scene that names factions offered nothing; this scene can offer its missions.
    if (MissionManager::initedWithUnknownCharactersInfo) MissionManager::ForceReinit("");
}

bool MissionSettings::Ready() {
    // Covers calls that arrive before onCreate has set the instance.
    if (!instance) instance = Engine::findObjectOfType<MissionSettings>();
    return static_cast<bool>(instance);
}

bool MissionSettings::FactionSupported(const std::string& faction) {
    if (!Ready()) return false;
    std::string f = Unicode::toLower(faction);
    for (const auto& pair : instance->iconsByFaction)
        if (Unicode::toLower(pair.item1) == f) return true;
    return false;
}

// The first matching entry wins. Null means that there are no settings or no picture for the
// faction.
SceneObject* MissionSettings::GetIcoForCharacter(const std::string& faction) {
    if (!Ready()) return nullptr;
    std::string f = Unicode::toLower(faction);
    for (const auto& pair : instance->iconsByFaction)
        if (Unicode::toLower(pair.item1) == f) return pair.item2.get();
    return nullptr;
}

SceneObject* MissionSettings::CreateIcoForCharacter(const std::string& faction, SceneObject& parent) {
    const SceneObject* picture = GetIcoForCharacter(faction);
    if (!picture) return nullptr;
    // A picture is a glyph or a sprite.
    SceneObject& copy = Engine::createObject(picture->name(), &parent);
    // The copy sits at the parent's origin, unrotated and at unit scale, whatever transform the
    // picture has.
    copy.setLocalPosition(glm::vec3(0));
    copy.setLocalRotation(glm::quat(1, 0, 0, 0));
    copy.setLocalScale(glm::vec3(1));
    // A label takes precedence over a sprite. A picture with neither yields an object that has
    // only the name.
    if (const auto* glyph = picture->getComponent<Label>()) {
        auto& l = copy.addComponent<Label>();
        l.setFace(glyph->face());
        l.setFontSize(glyph->fontSize());
        l.setText(glyph->text());
        l.setColor(glyph->color());
        l.setSize(glyph->size());
    } else if (const auto* image = picture->getComponent<Sprite>()) {
        auto& s = copy.addComponent<Sprite>();
        s.setSprite(image->spriteName());
        s.setSize(image->size());
        s.setColor(image->color());
    }
    return &copy;
}

} // namespace zq
