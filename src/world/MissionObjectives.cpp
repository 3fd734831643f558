/*
 * Decides whether the game can play a mission's objectives and modifiers, by matching them in
 * lower case against the supported lists.
 */
#include "world/MissionObjectives.h"

#include "platform/text/Unicode.h"

namespace zq {

bool MissionObjectives::ObjectiveRecognisedByThisVersionOfApp(const std::string& objective) {
    std::string o = Unicode::toLower(objective);
    // Only one prefix is removed: "s_capture_all" is matched as "capture_all".
    if (o.starts_with("s_")) o = o.substr(2);
    for (const char* base : supportedObjectiveBases)
        if (o == base) return true;
    return false;
}

bool MissionObjectives::AllModifiersRecognisedByThisVersionOfApp(const std::string& modifiers) {
    std::string rest = Unicode::toLower(modifiers);
    // "t1sp" shrinks to "sp", "p" and then nothing, so it is accepted; "t4s" leaves "t4" and is
    // refused.
    for (std::string code : supportedModifiers)
        for (size_t at; (at = rest.find(code)) != std::string::npos;)
            rest.erase(at, code.size());
    return rest.empty();
}

} // namespace zq
