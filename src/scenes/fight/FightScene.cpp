#include "scenes/fight/FightScene.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/LocalizeUILabel.h"
#include "devtools/DelayedDestroy.h"
#include "fight/AttackInfo.h"
#include "fight/ComputerAttacker.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_DownloadIndicator.h"
#include "fight/Ngui_Fight_InstalledViruses.h"
#include "fight/Ngui_Fight_MissionObjective.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_ReadmeWindow.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/audio/Audio.h"
#include "platform/device/Display.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRoot.h"
#include "scenes/models/NodeLooks.h"
#include "scenes/programs/ProgramLooks.h"
#include "scenes/shell/OrbitCameraRig.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "scenes/world/Factions.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "shell/ui/SmallControls.h"

namespace zq {

using namespace Theme;

namespace {
constexpr float kTopPanelHeight = 72;
constexpr float kTopPanelWidth = 240;
constexpr float kLootWidth = 250;
constexpr float kLootIcon = 26;
// The level's ring at the panel's left, or in a mission the ring of its faction's icon; the target's name begins right
// of it.
constexpr float kLevelRing = 44;
constexpr float kLevelX = -kTopPanelWidth / 2 + Space::kMedium + kLevelRing / 2;
constexpr float kNameLeft = kLevelX + kLevelRing / 2 + Space::kSmall + 4;
constexpr float kFactionIconScale = 1.4f;
constexpr float kStripItem = 84;
constexpr float kStripSpacing = 90;
constexpr float kStripHeight = 104;
constexpr glm::vec2 kLeaveSize{130, 104};
constexpr int kSlots = 3;
constexpr float kSlotSize = Shape::kTouchTarget; // the empty slot's outline is drawn at this size
constexpr float kThinBar = 4;
// Wide enough that the captions over the triangle's upper corners keep a margin inside the panel's edges.
constexpr float kTriangleBox = 196;
constexpr float kCornerCaption = 56;
constexpr glm::vec2 kPhaseBox{230, 92};
constexpr float kPhaseLetterSpacing = 4;
constexpr glm::vec2 kTestHackTag{160, 32};
// Seconds an alarm glows: a Viewing countdown alarm, the start of Brute.
constexpr float kShortAlarm = 0.6f;
constexpr float kBruteStartAlarm = 1.2f;
// The orbit camera looks down at a low slant from far away through a long lens, so the models show their sides and
// the far nodes stand nearly as large as the near ones; it comes back to its highest pitch whenever it frames the
// network.
constexpr OrbitCameraSettings orbitCamera{
    .verticalRotLimits = {15, 29}, .zoomLimits = {25, 110}, .pitch = 29, .distance = 150, .fieldOfView = 20};
// The nodes stand larger than the layout's spacing alone would make them, so that their models and health labels
// read at the distance that frames the whole network.
constexpr float kNodeScale = 2.0f;
// The network is framed whole between the top panels and the strip and clear of the panels that reach lower (the
// map or the objectives at the right, the loot where it goes under the name on a narrow screen, a replay's buttons),
// each node by what it takes itself (its model, and its health plate as large as it is drawn), never so near that a
// small network's nodes stand larger than a full one's, with room to zoom out a little further. The centre and radius
// stand for a node whose extent is not known.
const CameraManipulation_final01::NetworkFrame kNetworkFrame{
    .top = (Space::kMargin + kPhaseBox.y + Space::kSmall) / UiRoot::kDefaultHeight,
    .bottom = (Space::kMargin + kStripHeight + Space::kMedium) / UiRoot::kDefaultHeight,
    .sides = Space::kMargin / UiRoot::kDefaultHeight,
    .nodeCentre = {0, 0.9f * kNodeScale, -kNodeScale},
    .nodeRadius = kNodeScale * 2.f,
    .nearest = 58,
    .zoomOutRoom = 1.3f};
constexpr float kProgramIcon = 44;
constexpr float kLevelBadge = 22;
constexpr float kLockGlyph = 30;

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}

// A label that shows the translation of a term.
Label& termLabel(Label& l, const std::string& term) {
    l.object().addComponent<LocalizeUILabel>().term = term;
    return l;
}

Label& valueLabel(SceneObject& parent, const std::string& name, TextRole role, float x, float y,
                  glm::vec4 color = Palette::kText) {
    Label& l = label(parent, name, "", role);
    l.setColor(color);
    place(l.object(), x, y);
    return l;
}

// The defender's level in a ring that fills with the experience towards the next, and the name beside it, top left.
void targetPanel(SceneObject& ui, NetFightControls& fc) {
    Widget& box = area(ui, "Target", {0, 1}, {kTopPanelWidth, kTopPanelHeight});
    PanelPart p = panel(box.object(), "Panel", {kTopPanelWidth, kTopPanelHeight});
    SceneObject& level = Engine::createObject("Level", p.object);
    level.addComponent<Widget>();
    place(level, kLevelX, 0);
    auto& track = Engine::createObject("Experience", &level).addComponent<Sprite>();
    track.setSprite(SpriteName::kLevelRing);
    track.setSize({kLevelRing, kLevelRing});
    track.setColor(Palette::kLine);
    auto& fill = Engine::createObject("Fill", &track.object()).addComponent<Sprite>();
    fill.setSprite(SpriteName::kLevelRing);
    fill.anchorFill(0);
    fill.setColor(Palette::kAccent);
    fill.setFill(Sprite::Fill::Radial);
    auto& xp = track.object().addComponent<ProgressBar>();
    xp.setForeground(&fill);
    fc.levelDisplay = level.getComponent<Widget>();
    fc.experienceBar = &xp;
    fc.netLevelLabel = &valueLabel(level, "Value", TextRole::Value, 0, 0);
    // A mission has no level: its faction's icon stands in the level's place, as on the globe's label.
    // The icons are drawn for the globe's labels; here they fill the ring as the level's figures do.
    SceneObject& faction = Engine::createObject("MissionIcon", p.object);
    faction.addComponent<Widget>().setShown(false);
    place(faction, kLevelX, 0);
    faction.setLocalScale(glm::vec3(kFactionIconScale));
    auto& factionRing = Engine::createObject("Ring", &faction).addComponent<Sprite>();
    factionRing.setSprite(SpriteName::kLevelRing);
    factionRing.setSize(glm::vec2(kLevelRing / kFactionIconScale));
    factionRing.setColor(Palette::kLine);
    fc.missionIconHolder = faction.getComponent<Widget>();
    Label& name = valueLabel(*p.object, "Name", TextRole::Title, kNameLeft, 0);
    name.setPivot({0, 0.5f});
    name.setAlign(TextAlign::Left);
    name.setMaxLines(1);
    fitWidth(name, kTopPanelWidth / 2 - Space::kSmall - kNameLeft);
    fc.netNameLabel = &name;
    Label& attacker = valueLabel(*p.object, "ReplayAttacker", TextRole::Caption, kNameLeft, -24, Palette::kSoftText);
    attacker.setPivot({0, 0.5f});
    attacker.setAlign(TextAlign::Left);
    fc.replayAttackerLabel = &attacker;
}

// The loot panel stands right of the target's where the screen leaves room before the phase panel, under it on
// narrower screens.
class LootPlace : public Component {
public:
    LootPlace(UiRoot& root, Widget& box)
        : root_(&root)
        , box_(&box) {}

protected:
    void lateFrame() override {
        if (!root_ || !box_) return;
        const float room = root_->safeRect().w / 2 - kPhaseBox.x / 2 - Space::kSmall;
        const bool beside = room >= Space::kMargin + kTopPanelWidth + Space::kSmall + kLootWidth;
        if (beside == beside_) return;
        beside_ = beside;
        const glm::vec2 inset = beside ? glm::vec2{Space::kMargin + kTopPanelWidth + Space::kSmall, Space::kMargin}
                                       : glm::vec2{Space::kMargin, Space::kMargin + kTopPanelHeight + Space::kSmall};
        box_->setAnchors({0, inset.x}, {0, inset.x + kLootWidth}, {1, -inset.y - kTopPanelHeight}, {1, -inset.y});
    }

private:
    Ref<UiRoot> root_;
    Ref<Widget> box_;
    std::optional<bool> beside_;
};

// The loot figures keep to their columns: when one is too wide for its own (the stakes of a rich target, a large
// haul), both are set smaller, alike, until it fits, and back at their size once they fit again.
class FiguresFitTheirColumns : public Component {
public:
    struct Column {
        Ref<Label> figure;
        float room = 0;
    };
    explicit FiguresFitTheirColumns(std::vector<Column> columns, float size)
        : columns_(std::move(columns))
        , size_(size) {}

protected:
    void lateFrame() override {
        std::string texts;
        for (const Column& c : columns_)
            if (c.figure) texts += c.figure->text() + '\n';
        if (texts == shown_) return;
        shown_ = texts;
        float size = size_;
        for (const Column& c : columns_)
            if (Label* l = c.figure.get()) {
                l->setFontSize(size_);
                const float width = l->textSize().x;
                if (width > c.room) size = std::min(size, size_ * c.room / width);
            }
        size = std::max(size, size_ * kSmallest);
        for (const Column& c : columns_)
            if (Label* l = c.figure.get()) l->setFontSize(size);
    }

private:
    static constexpr float kSmallest = 0.6f;
    std::vector<Column> columns_;
    float size_;
    std::string shown_;
};

// What has been taken so far: gold and B-coins.
void lootPanel(SceneObject& ui, NetFightControls& fc) {
    Widget& box = area(ui, "Loot", {0, 1}, {kLootWidth, kTopPanelHeight});
    if (auto* root = ui.getComponent<UiRoot>()) box.object().addComponent<LootPlace>(*root, box);
    PanelPart p = panel(box.object(), "Panel", {kLootWidth, kTopPanelHeight});
    const float left = -kLootWidth / 2 + Space::kMedium;
    auto leftLabel = [](Label& l) -> Label& {
        l.setPivot({0, 0.5f});
        l.setAlign(TextAlign::Left);
        return l;
    };
    termLabel(leftLabel(valueLabel(*p.object, "Caption", TextRole::Caption, left, 20, Palette::kSoftText)),
              "fight_loot");
    Label& goldIcon = icon(*p.object, "GoldIcon", "paid", kLootIcon, Palette::kGold);
    place(goldIcon.object(), left + kLootIcon / 2, -10);
    fc.goldLootSymbol = &goldIcon;
    fc.goldLootLabel = &leftLabel(valueLabel(*p.object, "Gold", TextRole::Value, left + kLootIcon + 6, -10));
    // B-coins: a hexagon with a dark B.
    const float bcoinsLeft = left + kLootWidth / 2;
    Label& bcIcon = icon(*p.object, "BCoinsIcon", "hexagon", kLootIcon, Palette::kBCoins);
    place(bcIcon.object(), bcoinsLeft + kLootIcon / 2, -10);
    Label& b = label(bcIcon.object(), "B", "B", TextRole::Caption);
    b.setColor(Palette::kVoid);
    fc.bcoinsLootSymbol = &bcIcon;
    fc.bcoinsLootLabel = &leftLabel(valueLabel(*p.object, "BCoins", TextRole::Value, bcoinsLeft + kLootIcon + 6, -10));
    // The gold figure ends a spacing short of the B-coins' icon, theirs inside the panel's margin.
    const float column = kLootWidth / 2 - kLootIcon - 6;
    p.object->addComponent<FiguresFitTheirColumns>(
        std::vector<FiguresFitTheirColumns::Column>{{fc.goldLootLabel, column - Space::kMedium},
                                                    {fc.bcoinsLootLabel, column - 2 * Space::kMedium}},
        fc.goldLootLabel->fontSize());
}

// The phase panels share the top centre: the Viewing countdown, the stealth bar, the Brute countdown, and after a
// downloaded Core the time left to post on the target's board (its label is returned).
Label& phasePanels(SceneObject& ui, NetFightControls& fc) {
    Widget& box = area(ui, "Phase", {0.5f, 1}, kPhaseBox);
    // A phase's name is spaced out over its figure.
    auto phasePanel = [&](const std::string& name, const std::string& term, glm::vec4 color, float spacing) {
        PanelPart p = panel(box.object(), name, kPhaseBox);
        termLabel(valueLabel(*p.object, "Caption", TextRole::Caption, 0, 28, color), term).setLetterSpacing(spacing);
        return p;
    };
    PanelPart viewing = phasePanel("Viewing", "fight_phase_viewing", Palette::kAccent, kPhaseLetterSpacing);
    fc.viewingPanel = viewing.area;
    fc.viewingTimeLabel = &valueLabel(*viewing.object, "Time", TextRole::Timer, 0, -6);
    PanelPart stealth = phasePanel("Stealth", "fight_phase_stealth", Palette::kAttackerLight, kPhaseLetterSpacing);
    fc.stealthPanel = stealth.area;
    fc.stealthValueLabel = &valueLabel(*stealth.object, "Value", TextRole::Timer, 0, -4);
    ProgressBarPart bar1 = progressBar(*stealth.object, "Bar", 170, Palette::kAttacker);
    place(*bar1.object, 0, -34);
    fc.stealthProgress1 = bar1.bar;
    PanelPart brute = phasePanel("Brute", "fight_phase_brute", Palette::kDefenderLight, kPhaseLetterSpacing);
    fc.brutePanel = brute.area;
    fc.bruteTimeLabel = &valueLabel(*brute.object, "Time", TextRole::Timer, 0, -6);
    ProgressBarPart bar2 = progressBar(*brute.object, "Bar", 170, Palette::kText);
    bar2.object->getComponent<Widget>()->setSize({170, kThinBar});
    place(*bar2.object, 0, -36);
    fc.bruteProgress = bar2.bar;
    PanelPart readme = phasePanel("Readme", "fight_readme_timeLeft", Palette::kAccentLight, 0);
    fc.readmeTimeGO = readme.area;
    Label& readmeTime = valueLabel(*readme.object, "Time", TextRole::Timer, 0, -6);
    for (Widget* w : {viewing.area, stealth.area, brute.area, readme.area})
        w->setShown(false);

    // A test hack says so under the phase, all fight long.
    Widget& test = area(ui, "TestHack", {0.5f, 1}, {kTestHackTag.x, kTestHackTag.y},
                        {Space::kMargin, Space::kMargin + kPhaseBox.y + Space::kSmall});
    PanelPart tag = panel(test.object(), "Panel", kTestHackTag);
    termLabel(valueLabel(*tag.object, "Caption", TextRole::Caption, 0, 0, Palette::kGold), "fight_testHack");
    test.setShown(false);
    fc.testHackIndicator = &test;
    return readmeTime;
}

// A flush of the alarm's veil: at its full alpha when it comes, it eases out to nothing over its time, so that it
// reads as a flash of red rather than a tint over the whole fight (a replay opens on the Brute start's).
class AlarmFlush : public Component {
public:
    AlarmFlush(Sprite& veil, float seconds, float alpha)
        : veil_(&veil)
        , seconds_(seconds)
        , alpha_(alpha) {}

protected:
    void frame() override {
        elapsed_ += static_cast<float>(Engine::deltaTime());
        const float left = std::clamp(1 - elapsed_ / seconds_, 0.f, 1.f);
        if (Sprite* v = veil_.get()) v->setAlpha(alpha_ * left * left);
    }

private:
    Ref<Sprite> veil_;
    float seconds_, alpha_, elapsed_ = 0;
};

// The alarms: the screen flushes red for a moment with a warning tone; in the last seconds of Brute it stays tinted
// until the end. Taps pass through.
Engine::Template alarm(SceneObject& ui, float seconds, float alpha, bool flush = true) {
    return [ui = Ref<SceneObject>(&ui), seconds, alpha, flush](SceneObject*) -> SceneObject& {
        SceneObject& o = Engine::createObject("Alarm", ui.get());
        o.setActive(false);
        auto& veil = o.addComponent<Sprite>();
        veil.setSprite(SpriteName::kWhite);
        veil.setColor(glm::vec4(glm::vec3(Palette::kDefender), alpha));
        veil.anchorFill(0);
        if (flush) o.addComponent<AlarmFlush>(veil, seconds, alpha);
        o.addComponent<DelayedDestroy>().delay = seconds;
        o.setActive(true);
        Audio::play("Alarm");
        return o;
    };
}

void alarms(SceneObject& ui, NetFightControls& fc) {
    for (const char* name :
         {"viewingTimeRunningOutAlarm1", "viewingTimeRunningOutAlarm2", "viewingTimeRunningOutAlarm3"})
        fc.alarms[name] = alarm(ui, kShortAlarm, 0.16f);
    fc.alarms["bruteStartAlarm"] = alarm(ui, kBruteStartAlarm, 0.22f);
    fc.alarms["bruteTimeRunningOutAlarm"] = alarm(ui, fc.bruteTimeRunningOutAlarmDelay, 0.1f, false);
}

// The sounds of the fight's events (their recipes are in the assets).
void fightSounds(NetFightControls& fc) {
    fc.selectNodeSound = "Node_Select";
    fc.affiliationChangedSound_ToAttacker = "Fight_ToAttacker";
    fc.affiliationChangedSound_ToDefender = "Fight_ToDefender";
    fc.stealthAccessChangedSound_ToAttacker = "Fight_Access";
    fc.objectiveAccomplishedSound = "Fight_Objective";
    fc.stealthStartSound = "Fight_StealthStart";
    fc.bruteStartSound = "Fight_BruteStart";
    fc.fightEndedDueToTimerSound = "Fight_TimeUp";
    fc.fightWonSound = "Fight_Victory";
    fc.fightLostSound = "Fight_Defeat";
    fc.startedDownloadingGoldSound_Inspector = "Fight_DownloadStart_Gold";
    fc.startedDownloadingBCoinsSound_Inspector = "Fight_DownloadStart_BCoins";
    fc.startedDownloadingCoreSound_Inspector = "Fight_DownloadStart_Core";
    fc.downloadedGoldSound_Inspector = "Fight_Downloaded_Gold";
    fc.downloadedBCoinsSound_Inspector = "Fight_Downloaded_BCoins";
    fc.downloadedCoreSound_Inspector = "Fight_Downloaded_Core";
}

// A results triangle's corner marks, on the corners of its full size around its centre (Core, storages,
// occupation): empty, and filled when the objective is completed.
constexpr float kCornerMark = 14;
void cornerMarks(SceneObject& parent, Ngui_Fight_ResultsTriangle& tri, glm::vec2 centre) {
    const float f = tri.triangleSize;
    const glm::vec2 corners[] = {{f * Ngui_Fight_ResultsTriangle::cos30, f * Ngui_Fight_ResultsTriangle::sin30},
                                 {-f * Ngui_Fight_ResultsTriangle::cos30, f * Ngui_Fight_ResultsTriangle::sin30},
                                 {0, -f}};
    for (size_t i = 0; i < 3; ++i) {
        Sprite& mark = Engine::createObject("Corner" + std::to_string(i + 1), &parent).addComponent<Sprite>();
        mark.setSize({kCornerMark, kCornerMark});
        mark.setSprite(tri.cornerFailSprite);
        place(mark.object(), centre.x + corners[i].x, centre.y + corners[i].y);
        tri.triangleCorners[i] = &mark;
    }
}

// The three objectives' corners, top right.
void resultsPanel(SceneObject& ui, NetFightControls& fc) {
    Widget& box = area(ui, "Results", {1, 1}, {kTriangleBox, 150});
    PanelPart p = panel(box.object(), "Panel", {kTriangleBox, 150});
    auto& tri = p.object->addComponent<Ngui_Fight_ResultsTriangle>();
    tri.triangleSize = 44;
    SceneObject& shapeObject = Engine::createObject("Shape", p.object);
    auto& shape = shapeObject.addComponent<ResultsTriangleShape>();
    shape.setSize({kTriangleBox, 130});
    shape.fillColor = Palette::kAttacker;
    shape.outlineColor = glm::vec4(glm::vec3(Palette::kAccent), 0.18f);
    tri.shape = &shape;
    cornerMarks(*p.object, tri, {0, 0});
    tri.Redraw();
    const char* names[] = {"Core", "Storages", "Network"};
    const char* terms[] = {"fight_results_core", "fight_results_storages", "fight_results_network"};
    const glm::vec2 at[] = {{kCornerCaption, 48}, {-kCornerCaption, 48}, {0, -60}};
    for (int i = 0; i < 3; ++i) {
        termLabel(valueLabel(*p.object, names[i], TextRole::Caption, at[i].x, at[i].y, Palette::kSoftText), terms[i]);
    }
    fc.resultsTriangle = &tri;
    fc.regularFightHud = &box;
}

// A mission's objectives take the triangle's place: one line each, whose triangle fills when it is met.
constexpr glm::vec2 kObjectivesBox{300, 150};
constexpr float kObjectiveMark = 18;
constexpr float kObjectiveLine = 28;

void missionPanel(SceneObject& ui, NetFightControls& fc) {
    Widget& box = area(ui, "Objectives", {1, 1}, kObjectivesBox);
    PanelPart p = panel(box.object(), "Panel", kObjectivesBox);
    const float left = -kObjectivesBox.x / 2 + Space::kMedium;
    Label& caption = termLabel(valueLabel(*p.object, "Caption", TextRole::Caption, left, 56, Palette::kSoftText),
                               "fight_objectives");
    caption.setPivot({0, 0.5f});
    SceneObject& lines = Engine::createObject("Lines", p.object);
    lines.addComponent<Widget>();
    place(lines, 0, -10);
    fc.missionObjectivesParent = lines.getComponent<Widget>();
    fc.missionObjectiveTemplate = [left](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject("Objective", parent);
        o.addComponent<Widget>().setSize({kObjectivesBox.x - 2 * Space::kMedium, kObjectiveLine});
        auto& line = o.addComponent<Ngui_Fight_MissionObjective>();
        Sprite& mark = Engine::createObject("Triangle", &o).addComponent<Sprite>();
        mark.setSize({kObjectiveMark, kObjectiveMark});
        mark.setSprite(line.triangleEmptySprite);
        place(mark.object(), left + kObjectiveMark / 2, 0);
        line.triangle = &mark;
        Label& text = label(o, "Text", "", TextRole::Body);
        text.setPivot({0, 0.5f});
        place(text.object(), left + kObjectiveMark + Space::kSmall, 0);
        line.objective = &text;
        return o;
    };
    box.setShown(false);
    fc.missionFightHud = &box;
}

// A program's icon on a strip item or a slot; the item sets the sprite.
Sprite& programIcon(SceneObject& parent, float y) {
    Sprite& icon = Engine::createObject("Icon", &parent).addComponent<Sprite>();
    icon.setSize({kProgramIcon, kProgramIcon});
    place(icon.object(), 0, y);
    return icon;
}

// The program strip along the bottom and the installed-program slots at its left.
void programPanels(SceneObject& ui, NetFightControls& fc) {
    Widget& slotsBox = area(ui, "Installed", {0, 0}, {kSlots * (kSlotSize + Space::kSmall) + Space::kMedium, 104});
    PanelPart slotsPanel = panel(slotsBox.object(), "Panel", slotsBox.size());
    termLabel(valueLabel(*slotsPanel.object, "Caption", TextRole::Caption, -70, 38, Palette::kSoftText),
              "fight_installed");
    auto& installed = slotsPanel.object->addComponent<Ngui_Fight_InstalledViruses>();
    installed.panel = slotsPanel.area;
    for (int i = 0; i < kSlots; ++i) {
        ButtonPart slot = iconButton(*slotsPanel.object, "Slot" + std::to_string(i), "", "", {kSlotSize, kSlotSize});
        place(*slot.object, (static_cast<float>(i) - 1) * (kSlotSize + Space::kSmall), -10);
        auto& item = slot.object->addComponent<Ngui_Fight_InstalledVirusesItem>();
        item.uninstallSound = clickSound(ButtonKind::Normal);
        playsOwnClickSound(slot);
        // A slot lies flat in its panel; an empty one is a dashed outline.
        if (SceneObject* lip = slot.object->findChild("Lip")) lip->setActive(false);
        item.bckg = slot.face;
        auto& outline = Engine::createObject("Empty", slot.object).addComponent<Sprite>();
        outline.setSprite(SpriteName::kSlotDashed);
        outline.setSize({kSlotSize, kSlotSize});
        item.emptyOutline = &outline;
        item.iconSprite = &programIcon(*slot.object, 6);
        // The program's progress in a thin bar under its icon: installing and moving in white, copying itself in
        // the attacker's colour; a program never does two at once.
        auto thinBar = [&](const std::string& name, glm::vec4 color) {
            ProgressBarPart bar = progressBar(*slot.object, name, kSlotSize - 24, color);
            bar.object->getComponent<Widget>()->setSize({kSlotSize - 24, kThinBar});
            place(*bar.object, 0, -kSlotSize / 2 + 12);
            return bar.bar;
        };
        item.installProgressBar = thinBar("Install", Palette::kText);
        item.duplicateProgressBar = thinBar("Duplicate", Palette::kAttackerLight);
        Ref<Ngui_Fight_InstalledVirusesItem> ref(&item);
        slot.button->clicked().connectForever([ref] {
            if (ref) ref->OnClick();
        });
        installed.installedVirusesItemSlots.emplace_back(&item);
    }
    fc.installedViruses = &installed;

    // The strip fills the bottom edge between the slots and the Disconnect button; when the attacker brings more
    // programs than fit, it scrolls sideways.
    const float slotsRight = Space::kMargin + slotsBox.size().x + Space::kSmall;
    const float leaveLeft = Space::kMargin + kLeaveSize.x + Space::kSmall;
    Widget& stripBox = area(ui, "Programs", {0, 0}, {kStripItem, kStripHeight});
    stripBox.setAnchors({0, slotsRight}, {1, -leaveLeft}, {0, Space::kMargin}, {0, Space::kMargin + kStripHeight});
    PanelPart stripPanel = panel(stripBox.object(), "Panel", stripBox.size());
    stripPanel.area->anchorFill();
    auto& view = Engine::createObject("Items", stripPanel.object).addComponent<ScrollView>();
    view.setMovement(ScrollView::Movement::Horizontal);
    view.anchorFill(Space::kSmall);
    // The gaps between the items take the wheel and drags too.
    view.setRaycastTarget(true);
    SceneObject* items = &view.object();
    auto& inventory = stripPanel.object->addComponent<Ngui_Fight_VirusesInventory>();
    inventory.strip = stripPanel.area;
    inventory.scrollView = &view;
    scrollHints(view);
    inventory.horizontalSpacing = kStripSpacing;
    inventory.itemTemplate = [items](SceneObject*) -> SceneObject& {
        ButtonPart b = iconButton(*items, "Program", "", "", {kStripItem, kStripItem});
        b.object->addComponent<DragScrollView>();
        auto& item = b.object->addComponent<Ngui_Fight_VirusesInventoryItem>();
        item.iconSprite = &programIcon(*b.object, 6);
        // A long name shrinks to the item's width.
        Label& name = valueLabel(*b.object, "Name", TextRole::Caption, 0, -28);
        fitWidth(name, kStripItem - Space::kSmall);
        item.nameLabel = &name;
        item.numInstancesAvailableLabel = &valueLabel(*b.object, "NumInstances", TextRole::Value, 26, 26);
        // The level on a small accent disc in the top left corner.
        auto& badge = Engine::createObject("ProgramLevel", b.object).addComponent<Sprite>();
        badge.setSprite(SpriteName::kDiscPrimary);
        badge.setSize({kLevelBadge, kLevelBadge});
        place(badge.object(), -kStripItem / 2 + kLevelBadge / 2 + 5, kStripItem / 2 - kLevelBadge / 2 - 5);
        item.virusesLevelGO = &badge;
        item.virusLevelLabel = &valueLabel(badge.object(), "Level", TextRole::Caption, 0, 0, Palette::kVoid);
        // A program that cannot go on the selected node now stands dimmed under its lock, its level and count
        // still readable.
        auto& lock = Engine::createObject("Lock", b.object).addComponent<Sprite>();
        lock.setSprite(SpriteName::kButton);
        lock.setType(Sprite::Type::Sliced);
        lock.setSize({kStripItem, kStripItem});
        lock.setColor(glm::vec4(glm::vec3(Palette::kPanel), Palette::kLockVeilAlpha));
        lock.setRaycastTarget(false);
        place(icon(lock.object(), "Glyph", "lock", kLockGlyph, Palette::kSoftText).object(), 0, 6);
        item.lockIco = &lock;
        Ref<Ngui_Fight_VirusesInventoryItem> ref(&item);
        b.button->clicked().connectForever([ref] {
            if (ref) ref->OnClick();
        });
        return *b.object;
    };
    stripPanel.area->setShown(false);
    fc.virusesInventory = &inventory;
}

// The download bars: a chip beside each storage that is being drained, with what is left of it; the Core's chip
// shows the bar alone. They stand in a layer under the HUD and follow their node.
constexpr glm::vec2 kDownloadChip{112, 44};
constexpr glm::vec2 kCoreChip{76, 30};
constexpr glm::vec2 kDownloadLift{-70, 46};

Engine::Template downloadBar(SceneObject& layer, glm::vec4 color, bool withAmount) {
    return [layer = Ref<SceneObject>(&layer), color, withAmount](SceneObject*) -> SceneObject& {
        const glm::vec2 size = withAmount ? kDownloadChip : kCoreChip;
        SceneObject& o = Engine::createObject("Download", layer.get());
        o.addComponent<Widget>().setSize(size);
        o.addComponent<FollowTarget>().setUiOffset(kDownloadLift);
        PanelPart face = panel(o, "Bckg", size);
        // A bar only shows: a tap on it reaches the node beneath.
        face.area->setRaycastTarget(false);
        // The outline takes the colour of what is being taken.
        auto& outline = Engine::createObject("Outline", face.object).addComponent<Sprite>();
        outline.setSprite(SpriteName::kPanelWire);
        outline.setType(Sprite::Type::Sliced);
        outline.setColor(color);
        outline.anchorFill(0);
        Label& glyph = icon(*face.object, "Icon", "download", Type::kIconSmall, color);
        ProgressBarPart bar = progressBar(*face.object, "Bar", size.x - 20, color, 1);
        auto& indicator = o.addComponent<Ngui_Fight_DownloadIndicator>();
        indicator.bar = bar.bar;
        if (withAmount) {
            place(glyph.object(), -size.x / 2 + 18, 6);
            indicator.valueLabel = &valueLabel(*face.object, "Amount", TextRole::Body, 12, 6);
            place(*bar.object, 0, -12);
        } else {
            place(glyph.object(), 0, 4);
            place(*bar.object, 0, -9);
        }
        o.setActive(false);
        return o;
    };
}

void downloadBars(SceneObject& ui, NetNodeSettings& settings) {
    SceneObject& layer = Engine::createObject("Downloads", &ui);
    layer.addComponent<Widget>();
    settings.ui3DRoot_Inspector = &layer;
    if (auto* p = settings.nodeProps_Core_Inspector.get())
        p->downloadIndicator = downloadBar(layer, Palette::kAttackerLight, false);
    if (auto* p = settings.nodeProps_Database_Inspector.get())
        p->downloadIndicator = downloadBar(layer, Palette::kGold, true);
    if (auto* p = settings.nodeProps_Farm_Inspector.get())
        p->downloadIndicator = downloadBar(layer, Palette::kGold, true);
    if (auto* p = settings.nodeProps_BitcoinMixer_Inspector.get())
        p->downloadIndicator = downloadBar(layer, Palette::kBCoins, true);
    if (auto* p = settings.nodeProps_BitcoinMine_Inspector.get())
        p->downloadIndicator = downloadBar(layer, Palette::kBCoins, true);
}

void disconnectButton(SceneObject& ui) {
    Widget& box = area(ui, "Leave", {1, 0}, kLeaveSize);
    ButtonPart b = iconButton(box.object(), "Disconnect", "power_settings_new", "", kLeaveSize);
    termLabel(valueLabel(*b.object, "Caption", TextRole::Caption, 0, -32), "fight_disconnect");
    b.button->clicked().connectForever([] { NetFightControls::EndFight(); });
}

// The replay's speed and pause buttons at the right edge: round buttons whose sprite shows the speed, or whether
// the replay runs, is paused or has ended.
constexpr float kReplayButton = 68;

Sprite& roundButton(SceneObject& parent, const std::string& name, const std::string& sprite, float y,
                    Ref<Ngui_Universal_DelegateButton>& handle) {
    SceneObject& o = Engine::createObject(name, &parent);
    auto& face = o.addComponent<Sprite>();
    face.setSize({kReplayButton, kReplayButton});
    face.setSprite(sprite);
    face.setRaycastTarget(true);
    o.addComponent<Button>().setTintTarget(&face);
    place(o, 0, y);
    // The delegate button takes the clicks of the button on its object.
    handle = &sounding(o.addComponent<Ngui_Universal_DelegateButton>());
    return face;
}

void replayButtons(SceneObject& ui, NetFightControls& fc) {
    Widget& box = area(ui, "Replay", {1, 0.5f}, {kReplayButton, 2 * kReplayButton + Space::kMedium});
    fc.replaySpeedButtonSprite = &roundButton(box.object(), "Speed", fc.replaySpeed_1,
                                              (kReplayButton + Space::kMedium) / 2, fc.replaySpeedButton);
    fc.replayPauseButtonSprite = &roundButton(box.object(), "Pause", fc.replayPauseSprite,
                                              -(kReplayButton + Space::kMedium) / 2, fc.replayPauseButton);
}

// The rank's bonus under the objectives: the rank's icon, a triangle per completed objective and what they pay.
constexpr float kRankRow = -38;
constexpr float kRankIcon = 32;
constexpr float kRankTriangle = 16;

void rankBonus(SceneObject& content, Ngui_Fight_OutcomeWindow& outcome) {
    SceneObject& row = Engine::createObject("Rank", &content);
    row.addComponent<Widget>().setSize({300, kRankIcon});
    place(row, -110, kRankRow);
    outcome.rankSubWindow = row.getComponent<Widget>();
    Sprite& rankIcon = Engine::createObject("Icon", &row).addComponent<Sprite>();
    rankIcon.setSize({kRankIcon, kRankIcon});
    place(rankIcon.object(), -134, 0);
    outcome.rankIcon = &rankIcon;
    Label& caption = termLabel(valueLabel(row, "Caption", TextRole::Caption, -112, 0, Palette::kSoftText),
                               "fight_outcome_rankBonus");
    caption.setPivot({0, 0.5f});
    caption.setAlign(TextAlign::Left);
    Ref<Sprite>* tris[] = {&outcome.rankTri1, &outcome.rankTri2, &outcome.rankTri3};
    for (int i = 0; i < 3; ++i) {
        Sprite& tri = Engine::createObject("Tri" + std::to_string(i + 1), &row).addComponent<Sprite>();
        tri.setSize({kRankTriangle, kRankTriangle});
        tri.setSprite(outcome.spriteName_triangleEmpty);
        place(tri.object(), -14 + static_cast<float>(i) * (kRankTriangle + 4), 0);
        *tris[i] = &tri;
    }
    outcome.bonusLoot_money = &valueLabel(row, "Gold", TextRole::Body, 80, 0, Palette::kGold);
    outcome.bonusLoot_bc = &valueLabel(row, "BCoins", TextRole::Body, 150, 0, Palette::kBCoins);
}

// The button that leaves a mission's outcome: back to the administration, unless the scene's controller sets
// another way on.
Ngui_Universal_DelegateButton& leadsOn(ButtonPart& ok) {
    // The delegate button takes the clicks of the button on its object.
    auto& d = sounding(ok.object->addComponent<Ngui_Universal_DelegateButton>(), ok.kind());
    d.SetOnClickDelegate([] { SceneInfo::GoToScene(SceneType::Administration, true); });
    return d;
}

void outcomeWindows(SceneObject& windows, NetFightControls& fc) {
    WindowPart hack = window(windows, "FightOutcome", "", {620, 420});
    // An outcome is left by its button alone, which reports the leave and leads on or back; a window that only
    // closed would leave the player in an ended fight.
    hack.close.object->setActive(false);
    auto& outcome = hack.object->addComponent<Ngui_Fight_OutcomeWindow>();
    outcome.titleLabel = hack.title;
    SceneObject& c = *hack.content;
    outcome.goldLootLabel = &valueLabel(c, "Gold", TextRole::Value, -150, 108, Palette::kGold);
    outcome.bitcoinLootLabel = &valueLabel(c, "BCoins", TextRole::Value, 50, 108, Palette::kBCoins);
    outcome.coreLabel = &valueLabel(c, "Core", TextRole::Body, -150, 60);
    outcome.resourcesLabel = &valueLabel(c, "Resources", TextRole::Body, -150, 28);
    outcome.controlLabel = &valueLabel(c, "Control", TextRole::Body, -150, -4);
    termLabel(valueLabel(c, "ReputationCaption", TextRole::Caption, 150, 124, Palette::kSoftText),
              "fight_outcome_reputation");
    outcome.reputationLabel = &valueLabel(c, "Reputation", TextRole::Title, 150, 96, Palette::kAccentLight);
    rankBonus(c, outcome);
    SceneObject& triObject = Engine::createObject("Triangle", &c);
    auto& triShape = triObject.addComponent<ResultsTriangleShape>();
    triShape.setSize({140, 140});
    triShape.fillColor = Palette::kAttacker;
    triShape.outlineColor = glm::vec4(glm::vec3(Palette::kAccent), 0.18f);
    place(triObject, 150, 10);
    outcome.resultsTriangle = &triObject.addComponent<Ngui_Fight_ResultsTriangle>();
    outcome.resultsTriangle->triangleSize = 50;
    outcome.resultsTriangle->shape = &triShape;
    cornerMarks(c, *outcome.resultsTriangle, {150, 10});
    ButtonPart ok = button(c, "OK", "", ButtonKind::Primary);
    termLabel(*ok.label, "dialogChoice_ok");
    place(*ok.object, 180, -130);
    auto& okDelegate = ok.object->addComponent<Ngui_Universal_DelegateButton>();
    okDelegate.SetOnClickDelegate([ref = Ref<Ngui_Fight_OutcomeWindow>(&outcome)] {
        if (ref) ref->OkClicked();
    });
    outcome.okButton = &okDelegate;
    ButtonPart readme = button(c, "Readme", "", ButtonKind::Normal, {240, Shape::kButtonHeight});
    termLabel(*readme.label, "fight_outcome_readme");
    place(*readme.object, -120, -130);
    outcome.readmeAccessPanel = readme.area;
    outcome.readmeAccessButtonBackground = readme.face;
    outcome.readmeAccessButtonLabel = readme.label;
    readme.button->clicked().connectForever([ref = Ref<Ngui_Fight_OutcomeWindow>(&outcome)] {
        if (ref) ref->ReadmeAccessClicked();
    });
    outcome.remainingEditReadmeTimeLabel.emplace_back(&valueLabel(c, "ReadmeTime", TextRole::Caption, -120, -82));
    hack.object->setActive(false);
    fc.fightOutcomeWindow = &outcome;

    WindowPart mission = window(windows, "MissionOutcome", "", {560, 360});
    mission.close.object->setActive(false);
    auto& missionWindow = mission.object->addComponent<Ngui_Fight_OutcomeWindow_Mission>();
    missionWindow.titleLabel = mission.title;
    SceneObject& m = *mission.content;
    // Two rows, each named on the left: what the hack took, and what the mission pays for its objective.
    constexpr float captionX = -240, firstX = -110, secondX = 70, lootY = 80, rewardY = 24, moreY = -16;
    auto atLeft = [](Label& l) -> Label& {
        l.setPivot({0, 0.5f});
        l.setAlign(TextAlign::Left);
        return l;
    };
    termLabel(atLeft(valueLabel(m, "LootCaption", TextRole::Caption, captionX, lootY, Palette::kSoftText)),
              "mission_outcome_loot");
    termLabel(atLeft(valueLabel(m, "RewardCaption", TextRole::Caption, captionX, rewardY, Palette::kSoftText)),
              "mission_outcome_reward");
    missionWindow.loot_gold = &atLeft(valueLabel(m, "LootGold", TextRole::Value, firstX, lootY, Palette::kGold));
    missionWindow.loot_bcoins = &atLeft(valueLabel(m, "LootBCoins", TextRole::Value, secondX, lootY, Palette::kBCoins));
    missionWindow.reward_gold = &atLeft(valueLabel(m, "RewardGold", TextRole::Body, firstX, rewardY));
    missionWindow.reward_bcoins = &atLeft(valueLabel(m, "RewardBCoins", TextRole::Body, secondX, rewardY));
    missionWindow.reward_credits = &atLeft(valueLabel(m, "RewardCredits", TextRole::Body, firstX, moreY));
    missionWindow.reward_reputation = &atLeft(valueLabel(m, "RewardReputation", TextRole::Body, secondX, moreY));
    ButtonPart mOk = button(m, "OK", "", ButtonKind::Primary);
    termLabel(*mOk.label, "dialogChoice_ok");
    place(*mOk.object, 150, -110);
    missionWindow.okButton = &leadsOn(mOk);
    mission.object->setActive(false);
    fc.fightOutcomeWindow_mission = &missionWindow;

    WindowPart training = window(windows, "TrainingOutcome", "", {520, 280});
    training.close.object->setActive(false);
    auto& trainingWindow = training.object->addComponent<Ngui_Fight_OutcomeWindow_Training>();
    trainingWindow.titleLabel = training.title;
    Label& trainingText = valueLabel(*training.content, "Text", TextRole::Body, 0, 30);
    trainingText.setOverflow(Label::Overflow::ResizeHeight);
    trainingText.setSize({520 - 2 * Space::kLarge, 20});
    trainingWindow.textLabel = &trainingText;
    ButtonPart tOk = button(*training.content, "OK", "", ButtonKind::Primary);
    termLabel(*tOk.label, "dialogChoice_ok");
    place(*tOk.object, 130, -70);
    trainingWindow.okButton = &leadsOn(tOk);
    training.object->setActive(false);
    fc.fightOutcomeWindow_training = &trainingWindow;

    constexpr glm::vec2 boardWindow{620, 460};
    WindowPart board = window(windows, "FightReadme", "", boardWindow);
    termLabel(*board.title, "fight_readme_title");
    // Closing the board goes back to the outcome it was opened from.
    board.close.button->object().addComponent<Ngui_ShowPreviousNguiWindowButton>();
    auto& readmeWindow = board.object->addComponent<Ngui_Fight_ReadmeWindow>();
    // The posts wrap at the window's width and scroll above the row that adds one: the field, and Post beside it.
    const float contentWidth = boardWindow.x - 2 * Space::kLarge;
    constexpr float postWidth = 140, rowY = -120;
    const glm::vec2 boardSize{contentWidth, 210};
    auto& posts = Engine::createObject("Board", board.content).addComponent<ScrollView>();
    posts.setSize(boardSize);
    posts.setRaycastTarget(true);
    place(posts.object(), 0, 170 - boardSize.y / 2);
    Label& postsText = label(posts.object(), "Text", "", TextRole::Body);
    postsText.setPivot({0, 1});
    postsText.setOverflow(Label::Overflow::ResizeHeight);
    postsText.setAlign(TextAlign::Left);
    postsText.setSize({boardSize.x - Space::kMedium, 20});
    place(postsText.object(), -boardSize.x / 2 + Space::kSmall, boardSize.y / 2 - Space::kSmall);
    readmeWindow.readmeContentLabel = &postsText;
    const float inputWidth = contentWidth - postWidth - Space::kMedium;
    TextInputPart input = textInput(*board.content, "Input", inputWidth, "");
    place(*input.object, -contentWidth / 2 + inputWidth / 2, rowY);
    readmeWindow.readmeInput = input.input;
    ButtonPart submit = button(*board.content, "Submit", "", ButtonKind::Primary, {postWidth, Shape::kButtonHeight});
    termLabel(*submit.label, "fight_readme_post");
    place(*submit.object, contentWidth / 2 - postWidth / 2, rowY);
    readmeWindow.submitButtonBackground = submit.face;
    readmeWindow.submitButtonLabel = submit.label;
    submit.button->clicked().connectForever([ref = Ref<Ngui_Fight_ReadmeWindow>(&readmeWindow)] {
        if (ref) ref->Submit();
    });
    readmeWindow.remainingEditReadmeTimeLabel.emplace_back(
        &valueLabel(*board.content, "Time", TextRole::Caption, contentWidth / 2 - postWidth / 2, rowY + 50));
    board.object->setActive(false);
    fc.fightReadmeWindow = &readmeWindow;
}
// The framing follows the window: when its size or shape changes, the view moves to the framing of the new one, and a
// view moved or zoomed from the framing (by the player, or beside the messages) keeps its offset from it and its
// distance in proportion.
class FramingFollowsTheScreen : public Component {
protected:
    void lateFrame() override {
        auto* orbit = object().getComponent<CameraManipulation_final01>();
        const glm::ivec2 screen = Display::screenSize();
        if (!orbit || NetNodeManager::allNodes.empty() || (framed_ && screen == screen_)) return;
        // The panels take their places for the new screen first: the framing keeps clear of them as they stand.
        if (framed_ && !settled_) {
            settled_ = true;
            return;
        }
        settled_ = false;
        const std::optional<Pose> before = framed_;
        framed_ = framing(*orbit);
        screen_ = screen;
        if (!before || before->zoom <= 0) return;
        orbit->targetPos = framed_->pos + (orbit->targetPos - before->pos);
        const glm::vec2 limits = orbit->zoomLimits_private();
        orbit->targetZoom = std::clamp(framed_->zoom * orbit->targetZoom / before->zoom, limits.x, limits.y);
    }

private:
    struct Pose {
        glm::vec3 pos;
        float zoom;
    };
    // Where a reset would aim the camera now, leaving its aim as it was.
    static Pose framing(CameraManipulation_final01& orbit) {
        const glm::vec3 pos = orbit.targetPos;
        const float rotX = orbit.targetRotX, rotY = orbit.targetRotY, zoom = orbit.targetZoom;
        const bool posSet = orbit.targetPosSetManually, rotSet = orbit.targetRotSetManually,
                   zoomSet = orbit.targetZoomSetManually;
        orbit.Reset();
        const Pose framed{orbit.targetPos, orbit.targetZoom};
        orbit.targetPos = pos;
        orbit.targetRotX = rotX;
        orbit.targetRotY = rotY;
        orbit.targetZoom = zoom;
        orbit.targetPosSetManually = posSet;
        orbit.targetRotSetManually = rotSet;
        orbit.targetZoomSetManually = zoomSet;
        return framed;
    }
    std::optional<Pose> framed_;
    glm::ivec2 screen_{0};
    bool settled_ = false;
};
} // namespace

FightSceneHandles buildFightScene(SceneType type, const AddFightControls& addControls) {
    // The scene tells its type before anything reads the tables: a replay reads those it was recorded under.
    SceneObject& scene = Engine::createObject("Fight");
    scene.setActive(false);
    auto& info = scene.addComponent<SceneInfo>();
    info.sceneType = type;
    // The orbit camera: a rig at the network's centre, the camera on its arm looking in.
    CameraManipulation_final01& orbit = buildOrbitCamera(orbitCamera);
    orbit.SetTargetRot(orbitCamera.pitch, orbitCamera.yaw);
    orbit.networkFrame = kNetworkFrame;
    orbit.networkFrame->nodeExtent = NodeLooks::FightNodeExtent;
    orbit.object().addComponent<FramingFollowsTheScreen>();
    TouchTracker::GetTrackedTouches();
    auto& nodeSettings = Engine::createObject("Zzz_NetNodeSettings").addComponent<NetNodeSettings>();
    nodeSettings.netNodePrefab_Inspector = [](SceneObject* parent) -> SceneObject& {
        return NodeLooks::MakeNode(parent, kNodeScale);
    };
    Engine::createObject("Zzz_NetNodeManager").addComponent<NetNodeManager>();
    NodeLooks::Install();
    NodeLooks::PlaceEdgeManager();
    NodeLooks::PlaceSkinManager();
    // A mission fight shows its faction's icon; other fights, replays among them, need no mission table.
    if (AttackInfo::isMission) placeMissionSettings();

    Theme::install();
    auto& root = Engine::createObject("UI").addComponent<UiRoot>();
    ShellUi::Handles shell = ShellUi::build(&info);
    // The status column goes under the phase panel and the test hack's tag.
    ShellUi::placeStatus(shell, Space::kMargin + kPhaseBox.y + Space::kSmall + kTestHackTag.y + Space::kSmall);
    scene.addComponent<AttackInfo>();
    auto& fc = addControls ? addControls(scene) : scene.addComponent<NetFightControls>();
    SceneObject& ui = root.object();
    downloadBars(ui, nodeSettings);
    targetPanel(ui, fc);
    lootPanel(ui, fc);
    Label& readmeTime = phasePanels(ui, fc);
    resultsPanel(ui, fc);
    missionPanel(ui, fc);
    for (const char* name : {"Target", "Loot", "Phase", "TestHack", "Results", "Objectives"})
        if (SceneObject* panel = ui.findChild(name))
            if (auto* w = panel->getComponent<Widget>()) orbit.networkFrame->panels.emplace_back(w);
    programPanels(ui, fc);
    disconnectButton(ui);
    replayButtons(ui, fc);
    // A replay's buttons stand into the view at the right (they show in replays alone).
    for (Widget* w : {static_cast<Widget*>(fc.replaySpeedButtonSprite.get()),
                      static_cast<Widget*>(fc.replayPauseButtonSprite.get())})
        if (w) orbit.networkFrame->panels.emplace_back(w);
    alarms(ui, fc);
    fightSounds(fc);
    // The computer attacker plays in the player's place, after the fight's own step.
    if (AttackInfo::computerAttacker) scene.addComponent<ComputerAttacker>();
    outcomeWindows(shell.windows ? *shell.windows : ui, fc);
    // The readme timer over the phase counts down with the outcome window's own, and with the board's while the
    // board stands in the outcome's place.
    fc.fightOutcomeWindow->remainingEditReadmeTimeLabel.emplace_back(&readmeTime);
    fc.fightReadmeWindow->remainingEditReadmeTimeLabel.emplace_back(&readmeTime);
    ProgramLooks::Build();
    scene.setActive(true);
    return {&ui, shell.windows ? shell.windows : &ui, &fc};
}

} // namespace zq
