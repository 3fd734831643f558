#pragma once
// The first tutorial's alias window: a line on what the alias is for, the input and the confirm button. The
// tutorial's scene puts it under its windows and gives it to its controller.
namespace zq {

class SceneObject;
class Ngui_TutorialA_ChooseAliasWindow;

Ngui_TutorialA_ChooseAliasWindow& buildChooseAliasWindow(SceneObject& windows);

} // namespace zq
