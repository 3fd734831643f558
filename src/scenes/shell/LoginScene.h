#pragma once
// The makers' login scene, which the start scene opens while the developer gesture is held: a login by player id
// and password, a login by name and password, the platform sign-in, platform linking and the wipe of everything
// stored.
namespace zq {

void buildExplicitLoginScene();

} // namespace zq
