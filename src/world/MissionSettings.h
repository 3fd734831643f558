#pragma once
// The factions whose missions a scene shows or plays, with the icon of each faction's character.
#include <string>
#include <vector>

#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;

class MissionSettings : public Component {
public:
    using TupleSG = Tuple<std::string, Ref<SceneObject>>;
    std::vector<TupleSG> iconsByFaction;

    static inline Ref<MissionSettings> instance;

    // A MissionSettings is in the current scene.
    static bool Ready();
    static bool FactionSupported(const std::string& faction);
    // The icon of the faction's character, or none.
    static SceneObject* GetIcoForCharacter(const std::string& faction);
    // A copy of that icon under the parent, at its origin with unit scale; none when the faction has no icon.
    static SceneObject* CreateIcoForCharacter(const std::string& faction, SceneObject& parent);

protected:
    void onCreate() override;
};

} // namespace zq
