#pragma once
// What a scene editor would set on the node types: the templates of every node indicator and marker, the model
// of each type per level, the fight's node materials, the edge manager's lines and the skins. Scenes that show a
// network call these from their set-up.
#include <memory>
#include <optional>

#include "platform/render/Canvas.h"
#include "scenes/models/NodeModels.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneType.h"

namespace zq {
class NetEdgeVisualManager;
class NetNode;
class SceneObject;
class SkinManager;
} // namespace zq

namespace zq::NodeLooks {

// Levels that have a model of their own; higher ones reuse the last.
constexpr int kModelLevels = 30;
// The cage over a node being built: the height of its top ring above the node's origin and the ring's outer
// radius, in node units.
constexpr float kBuildingCageTop = NodeModels::kPlinthTop + 2.2f;
constexpr float kBuildingCageRadius = 1.1f;

// Fills the look of every node type into the scene's node settings (made on demand), with the default record's
// templates, the Code Gate barrier and the fight's node materials.
void Install();
// The object of one node: scaled up from the layout's spacing, with the node behaviour and a sphere that a tap
// picks. The sphere keeps the size it has at the layout's own scale, so that neighbours drawn larger do not overlap
// and take each other's taps.
SceneObject& MakeNode(SceneObject* parent, float scale);
// What a node takes in a fight, for the framing: its model with the firewall's arc, and its plate with the
// connection bars, which grows to read when the network is framed far out.
std::optional<CameraManipulation_final01::NetworkFrame::NodeExtent> FightNodeExtent(const NetNode& node);
// Where a node's level plate of the administration stands on the screen now, in pixels (origin bottom left); none
// where the node shows none.
std::optional<Rect> SeenLevelPlate(const NetNode& node);
// Places the scene's edge manager with its materials and widths.
NetEdgeVisualManager& PlaceEdgeManager();
// Places the scene's skin manager with every skin (background skins 0-3, node skins 0-3), with the sky sphere
// and camera disc when asked.
SkinManager& PlaceSkinManager(bool withBackground = true);
// The dark city of blocks under the network, fading into the haze with the scene's fog.
SceneObject& PlaceCity();
// What a scene holds of these, after its own set-up: skins and the music of its kind (administration, world or
// fight), and, where it shows a network, the looks, edges, city and fog.
void Stage(SceneType scene);
// What Stage adds to a scene that already holds its looks, edges and skins: the city, the fog and the music.
void Surroundings(SceneType scene);

} // namespace zq::NodeLooks
