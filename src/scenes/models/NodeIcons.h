#pragma once
// Pictures of the node types for the shop and other lists: each type's model at level 3 on the neutral plinth,
// drawn on the CPU from above at the scene camera's angle, flat shaded and lit from the upper left, its lamps
// glowing, and beside each its wire picture: the model's outline and folds as thin lines, which a list shows for
// a type that cannot be had. Each is drawn into the sprite atlas when it is first shown, once per run, and named
// in the types' properties.
#include <string>

#include "network/tables/NetNodeType.h"

namespace zq::NodeIcons {

// The sprite name of a type's picture.
std::string SpriteName(NetNodeType type);
// The sprite name of the wire picture that goes with a picture; there is one only for the types' own pictures.
std::string WireSpriteName(const std::string& picture);
// Makes ready the pictures that are not there yet, to be drawn when first shown, and names them in the properties
// of the types that name none.
void Install();

} // namespace zq::NodeIcons
