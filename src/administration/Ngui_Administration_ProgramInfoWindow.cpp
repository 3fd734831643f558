/*
 * Draws one program type's details and turns its per-level statistic columns into rows. The type
 * is a static member, so SetProgram has to run before the refresh that should show it.
 * ProgramStatRows::Show does the row work for this window and the upgrade window alike: it scales
 * table values, formats them and, on request, compares them with the next level.
 */
#include "administration/Ngui_Administration_ProgramInfoWindow.h"

#include <cmath>

#include "administration/Ngui_Administration_NodeInfoWindow.h"
#include "core/text/ML.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {

constexpr float kDifferenceScale = 1000;

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
void setActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// A duration in seconds as a short time; anything else as a number with its suffix.
std::string Format(float value, const std::string& suffix, bool withSuffix) {
    // The suffix "#" marks a duration and is not printed, so withSuffix has no effect on this
    // branch.
    if (suffix == "#") return ML::TimeToShortString(value);
    return ML::ToStringF(value) + (withSuffix ? suffix : std::string());
}

// An index outside the column reads as 0, so a column shorter than the others does not break the
// row.
float At(const std::vector<int>& column, int index) {
    return index >= 0 && index < static_cast<int>(column.size())
               ? static_cast<float>(column[static_cast<size_t>(index)])
               : 0.f;
}

// Rows whose figure is a cost to the player: the next level raising it is a loss.
bool LowerIsBetter(const std::string& statIconName) {
    // Matched by icon name: a new cost statistic has to be listed here, or its rise would be
    // flagged as a gain.
    return statIconName == "program_stats_install_time" || statIconName == "program_stats_disk_size" ||
           statIconName == "program_stats_compilation_time" || statIconName == "program_stats_compilation_cost";
}

} // namespace

void ProgramStatRows::Show(const std::vector<Ref<Ngui_Administration_InfoItem_Stat>>& rows, NetProgramType type,
                           bool levelUpDifference) {
    const ProgramStats s = NetProgramTypeMethods::GetProgramStats(type);
    const int level = NetProgramManager::GetProgramLevel(type);
    const size_t count = s.statNames.size();
    // The length of the first column stands for the highest level of the whole type. With 5
    // entries, level 4 compares index 3 with index 4, while level 5 has no next entry and falls
    // back to plain values, as does level 0, which has no current one.
    const bool difference =
        levelUpDifference && level >= 1 && count > 0 && level < static_cast<int>(s.statValues[0].size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        // Rows beyond the type's statistics, and statistics without a name, are hidden, since the
        // row may still show another program.
        if (i >= count || s.statNames[i].empty()) {
            rows[i]->Hide();
            continue;
        }
        const float k = s.multiplyKoefs[i];
        const std::string& suffix = s.suffixes[i];
        const auto& column = s.statValues[i];
        // Entry 0 belongs to level 1, so a program not yet developed (level 0) shows its level 1
        // figures.
        if (!difference) {
            rows[i]->Show(s.statIconNames[i], s.statNames[i],
                          Format(k * At(column, std::max(level - 1, 0)), suffix, true), "");
            continue;
        }
        const float c = k * At(column, level - 1);
        const float n = k * At(column, level);
        // Shown to a thousandth: the float difference of two table values carries noise beyond it.
        const float d = std::round((n - c) * kDifferenceScale) / kDifferenceScale;
        std::string gain;
        // A rise needs its plus sign written out. A falling number brings its own minus, but a
        // duration is formatted from its absolute value and gets the minus in front. No change
        // leaves the text empty.
        if (d > 0)
            gain = "+" + Format(d, suffix, false);
        else if (d < 0)
            gain = suffix == "#" ? "-" + ML::TimeToShortString(std::fabs(d)) : ML::ToStringF(d);
        // An install time going from 20 to 15 has d = -5 and is no loss; the same drop in a
        // statistic outside the cost list is one.
        const bool loss = LowerIsBetter(s.statIconNames[i]) ? d > 0 : d < 0;
        rows[i]->Show(s.statIconNames[i], s.statNames[i], Format(c, suffix, true), gain, loss);
    }
}

void Ngui_Administration_ProgramInfoWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    setActive(compilerWindowButton, NetNodeManager::CompilerReady());
    setActive(evolverWindowButton, NetNodeManager::EvolverReady());
    const NetProgramProperties* p = NetProgramTypeMethods::GetProgramProperties(programType);
    const int level = NetProgramManager::GetProgramLevel(programType);
    if (programIco && p) programIco->setSprite(p->spriteName);
    setText(programNameLabel, p ? p->name() : std::string());
    setText(levelNumLabel, level == 0 ? "--" : ML::ToString(level));
    setText(longDescriptionLabel, p ? p->longDescription() : std::string());

    const NguiWindowType previous = NguiWindowManager::previousWindowType();
    auto tab = [&](const Ref<Sprite>& s, bool active) {
        if (s) s->setSprite(active ? activeButtonBckgSpriteName : inactiveButtonBckgSpriteName);
    };
    const bool fromEvolver = previous == NguiWindowType::Administration_Evolver;
    const bool fromAi = previous == NguiWindowType::Administration_AIProgram;
    tab(button_evolver, fromEvolver);
    tab(button_ais, fromAi);
    // Any previous window other than the evolver or the AI one falls to this tab, so exactly one
    // is drawn active.
    tab(button_compiler, !fromEvolver && !fromAi);
    // Here the next level's change is shown for AI programs only; the upgrade window asks for it
    // for every type.
    ProgramStatRows::Show(stats, programType, NetProgramTypeMethods::IsAI(programType));
}

void Ngui_Administration_ProgramsButton::OnClick() {
    // The compiler wins when both are ready, and with neither the click does nothing.
    if (NetNodeManager::CompilerReady())
        NguiWindowManager::ShowWindow(NguiWindowType::Administration_Compiler, false);
    else if (NetNodeManager::EvolverReady())
        NguiWindowManager::ShowWindow(NguiWindowType::Administration_Evolver, false);
}

} // namespace zq
