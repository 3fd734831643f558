#pragma once
// The skins of the game: four background skins (the sky sphere, the camera disc, the globe, label colours and
// particles) and four node skins (plinth, rim and edge colour), with their icons, names and prices.
namespace zq {
class SkinManager;
}

namespace zq::Skins {

// Places the scene's skin manager with every skin; with the background, also the sky sphere and camera disc.
SkinManager& Place(bool withBackground);

} // namespace zq::Skins
