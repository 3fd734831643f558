#pragma once
// The pattern-code windows of the administration scene and the head-up button that opens them.
namespace zq {

class NetAdministrationControls;
class SceneObject;

void buildPatternWindows(SceneObject& windows, SceneObject& hud, NetAdministrationControls& controls);

} // namespace zq
