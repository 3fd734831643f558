#pragma once
// Every scene of the game, registered with the engine in the build's order; the first is the start scene.
namespace zq {

constexpr const char* kStartScene = "Splash";

void registerScenes();

} // namespace zq
