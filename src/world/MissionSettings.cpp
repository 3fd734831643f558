#include "world/MissionSettings.h"

#include "platform/scene/Engine.h"
#include "platform/text/Unicode.h"
#include "world/MissionManager.h"

namespace zq {

void MissionSettings::onCreate() {
    instance = this;
    // A parse without a scene that names factions offered nothing; this scene can offer its missions.
    if (MissionManager::initedWithUnknownCharactersInfo) MissionManager::ForceReinit("");
}

bool MissionSettings::Ready() {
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

SceneObject* MissionSettings::GetIcoForCharacter(const std::string& faction) {
    if (!Ready()) return nullptr;
    std::string f = Unicode::toLower(faction);
    for (const auto& pair : instance->iconsByFaction)
        if (Unicode::toLower(pair.item1) == f) return pair.item2.get();
    return nullptr;
}

} // namespace zq
