#pragma once
// The pictures and sounds of the fight programs, as a scene editor would set them: the pool templates of
// packets, beams, ice, the gate barrier, the leech mark, the tentacle, moving programs, AI avatars and their
// effects, and the names the program settings give them.
namespace zq {

class NetProgramSettings;
class SceneObject;

namespace ProgramLooks {
// Registers every template this scene may spawn (once per scene) and adds the scene's program settings, with
// their pictures and sounds, to `parent`.
void Build(SceneObject& parent);
// Gives the settings the pool and sound names of the looks.
void Apply(NetProgramSettings& settings);
} // namespace ProgramLooks

} // namespace zq
