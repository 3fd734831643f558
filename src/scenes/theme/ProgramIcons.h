#pragma once
// The icons of the programs, drawn as sprites under the names the program tables give them. The AI programs have
// none there; theirs are named here.
namespace zq::Theme::ProgramIcons {

constexpr const char* kAiOffensive = "ai_offensive";
constexpr const char* kAiDefensive = "ai_defensive";
constexpr const char* kAiStealth = "ai_stealth";

// Draws them; the theme's install does it once per run.
void install();

} // namespace zq::Theme::ProgramIcons
