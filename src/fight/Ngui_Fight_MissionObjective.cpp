/*
 * Shows a mission objective as a translated instruction beside a triangle sprite. SetObjective
 * looks the key up in a fixed table and writes the line, while ObjectiveFulfilled sets the flag
 * and the full sprite. The two are independent: setting a new objective leaves the flag and the
 * triangle as they were.
 */
#include "fight/Ngui_Fight_MissionObjective.h"

#include <map>

#include "core/text/ML.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "services/skins/BckgSkinInfo.h"
#include "services/skins/SkinManager.h"

namespace zq {

namespace {
// Keys are stored in lower case because the lookup lowers its input first; a key with a capital
// here would never be found.
const std::map<std::string, std::string>& objectiveToInstructionsDict() {
    static const std::map<std::string, std::string> dict = {
        {"s_standard", "missionObjective_general_stealth"},
        {"s_download_core", "missionObjective_downloadCore_stealth"},
        {"s_capture_all", "missionObjective_captureAllNodes_stealth"},
        {"s_loot_resources", "missionObjective_lootResources_stealth"},
        {"standard", "missionObjective_general"},
        {"download_core", "missionObjective_downloadCore"},
        {"capture_all", "missionObjective_captureAllNodes"},
        {"loot_resources", "missionObjective_lootResources"},
    };
    return dict;
}
} // namespace

namespace {
// The line reads on the mission's background: it takes the labels' colour of the active skin.
void takeSkinColour(Label* label) {
    // Without a label or an active skin the colour stays as it is.
    if (label && SkinManager::actBckgSkin) label->setColor(SkinManager::actBckgSkin->labelsColor);
}
} // namespace

void Ngui_Fight_MissionObjective::onCreate() {
    if (auto* t = triangle.get()) t->setSprite(triangleEmptySprite);
    takeSkinColour(objective.get());
}

void Ngui_Fight_MissionObjective::SetObjective(const std::string& objectiveStr) {
    if (auto* l = objective.get()) l->setText(ObjectiveToInstructions(objectiveStr));
    takeSkinColour(objective.get());
}

// Lowers ASCII letters only, then looks the result up: "S_Loot_Resources" becomes
// "s_loot_resources" and gives the text of missionObjective_lootResources_stealth.
std::string Ngui_Fight_MissionObjective::ObjectiveToInstructions(const std::string& objectiveStr) {
    std::string key = objectiveStr;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    auto it = objectiveToInstructionsDict().find(key);
    return it == objectiveToInstructionsDict().end() ? "???" : ML::Text(it->second);
}

void Ngui_Fight_MissionObjective::ObjectiveFulfilled() {
    fulfilled_ = true;
    if (auto* t = triangle.get()) t->setSprite(triangleFullSprite);
}

} // namespace zq
