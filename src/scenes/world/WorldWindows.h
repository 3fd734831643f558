#pragma once
// The layouts of the world scene's goals and rankings windows and of its news ticker, and the finished-goals
// window that every scene shows over its cover.
namespace zq {

class Ngui_FinishedGoalsWindow;
class Ngui_World_ConsoleWindow;
class Ngui_World_GoalsWindow;
class Ngui_World_News;
class SceneObject;

namespace WorldWindows {
// Under the shell's window layer; the scene hands them to its controller's window accessors.
Ngui_World_GoalsWindow& buildGoals(SceneObject& windows);
Ngui_World_ConsoleWindow& buildRankings(SceneObject& windows);
// A strip along the bottom of the safe area.
Ngui_World_News& buildNewsTicker(SceneObject& hud);
// Above the cover, with the scene's Globals that the window framework finds it through.
Ngui_FinishedGoalsWindow& buildFinishedGoals(SceneObject& overCover);
} // namespace WorldWindows

} // namespace zq
