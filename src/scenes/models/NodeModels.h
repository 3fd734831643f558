#pragma once
// The node models: one per reachable node type, built from primitives, growing with the level (1-2 fewer
// repeats or smaller, 3-5 as drawn, 6 and more taller with a lamp ring and four studs), each with its idle,
// select and attack pieces. Models stand on the plinth top, centred on the node; the plinths show the side.
#include <glm/glm.hpp>

#include "network/tables/NetNodeType.h"

namespace zq {
class SceneObject;
}

namespace zq::NodeModels {

constexpr float kPlinthRadius = 1;
constexpr float kPlinthTop = 0.16f;
constexpr int kTallFromLevel = 6;
constexpr int kSmallUpToLevel = 2;

// The 18 types a network can hold.
bool HasModel(NetNodeType type);
// A model of the type at the level under parent; a type without a model gets a plain block.
SceneObject& Build(NetNodeType type, int level, SceneObject* parent);

// Pieces the looks share: a constant turn, and a band that rises from y0 to y1 and starts again.
void Spin(SceneObject& o, glm::vec3 degreesPerSecond);
void Rise(SceneObject& o, float y0, float y1, float seconds);

// The plinths of the three sides: a disc, a diamond, an eight-spike star; each on a cone keel.
SceneObject& NeutralPlinth(SceneObject* parent);
SceneObject& AttackerPlinth(SceneObject* parent);
SceneObject& DefenderPlinth(SceneObject* parent);

// Names of the parts that displays look up under a model.
inline constexpr const char* kFillPrefix = "fill";          // Database drums' lit gaps, Mixer's fill levels
inline constexpr const char* kSpinesCover = "spines cover"; // Program Library: hides the empty part of its spines
inline constexpr const char* kReadyLamp = "ready lamp";     // AI nodes
inline constexpr const char* kCentre = "centre";            // the part Scanner and Turret turn
inline constexpr const char* kAvatarMount = "avatar";       // AI nodes: where the avatar hovers

} // namespace zq::NodeModels
