#pragma once
// The factions whose missions the game shows and plays, each with the picture of its character; every scene that
// shows or plays missions places them.
#include "platform/scene/SceneObject.h"

namespace zq {

// A MissionSettings of every faction, with their pictures kept hidden under it.
SceneObject& placeMissionSettings();

} // namespace zq
