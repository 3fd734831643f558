/*
 * Keeps each globe icon joined to its pin and name label. On start an icon sizes its label's
 * layout rectangle and creates its line; the label layout then gives it a screen position through
 * setPos, the label component glides there in frame, and the icon's lateFrame draws the line
 * between pin and label and hides what the globe covers. Clicks on a label go through the icon's
 * virtual Clicked, so networks, missions and countries each react in their own way. All icons and
 * labels share one static camera and globe radius, which FindCamera renews when the scene changes.
 */
#include "world/Ngui_World_AnotherUsersNetIcon.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/text/ML.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "services/skins/BckgSkinInfo.h"
#include "services/skins/NodesSkinInfo.h"
#include "services/skins/SkinManager.h"
#include "shell/start/CountrySelectControls.h"
#include "shell/start/SceneInfo.h"
#include "world/Mission.h"
#include "world/MissionSettings.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_FullNetInfo.h"
#include "world/TutorialAControls.h"

namespace zq {

namespace {

constexpr float lineWidth = 1.5f;
// The line lies this many globe radii in front of the globe's centre, or behind it for a far-side icon.
constexpr float lineDepthRadii = 1.5f;
constexpr float zeroLength = 0.00001f;
constexpr float farLabelAlpha = 0.55f;
// The scene whose camera and globe radius the statics hold.
int cameraSceneLoadId = -1;

// A vector too short to normalise gives zero instead of a division by almost nothing; OnFarSide
// then sees a dot product of 0.
glm::vec3 direction(glm::vec3 v) {
    const float l = glm::length(v);
    return l <= zeroLength ? glm::vec3(0) : v / l;
}

} // namespace

// Cheap enough to call each frame: it returns early while the scene's load id is unchanged and the
// camera still exists. A missing camera is looked up again on the next call.
void Ngui_World_AnotherUsersNetIcon::FindCamera() {
    if (cameraSceneLoadId == SceneInfo::sceneLoadId && cam) return;
    cameraSceneLoadId = SceneInfo::sceneLoadId;
    const SceneType scene = SceneInfo::GetSceneType();
    if (scene == SceneType::CountrySelect || scene == SceneType::MissionEditor_CountrySelect ||
        scene == SceneType::Tutorial_A) {
        cam = Camera::main();
        globeRadius =
            scene == SceneType::Tutorial_A ? TutorialAControls::globeRadius() : CountrySelectControls::globeRadius();
    } else {
        cam = NetWorldControls::relaxCam();
        globeRadius = NetWorldControls::globeRadius();
    }
    camTransform = cam ? &cam->object() : nullptr;
}

// The position is the label's centre; the column layout measures half of detailsRect.h up and down
// from it.
void Ngui_World_AnotherUsersNetIcon::setPos(glm::vec2 p) {
    pos_internal = p;
    detailsRect.x = p.x;
    detailsRect.y = p.y;
}

void Ngui_World_AnotherUsersNetIcon::setNick(const std::string& value) {
    nickValue = value;
    if (netNameLabel) netNameLabel->setText(value);
    // Only the first five characters count, in either case: "Level 12" gives "level" and takes the
    // level sprite, while a shorter or empty name cannot match.
    std::string lower = value.substr(0, 5);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "level" && sprite) sprite->setSprite(spriteNameForLevels);
}

void Ngui_World_AnotherUsersNetIcon::setNetLevel(int value) {
    netLevel_internal = value;
    if (netLevelLabel) netLevelLabel->setText(ML::ToString(value));
    if (pinLevelLabel) pinLevelLabel->setText(ML::ToString(value));
}

// Counts down from the last value set, without a timer: 60 seconds set at time 100 read as 30 at
// time 130, and as 0 from time 160 on.
float Ngui_World_AnotherUsersNetIcon::remainingShieldTime() const {
    const double elapsed = Engine::realtimeSinceStartup() - timeWhenRemainingShieldTimeUpdated;
    return std::max(0.f, remainingShieldTimeWhenUpdated - static_cast<float>(elapsed));
}

void Ngui_World_AnotherUsersNetIcon::setRemainingShieldTime(float seconds) {
    remainingShieldTimeWhenUpdated = seconds;
    timeWhenRemainingShieldTimeUpdated = Engine::realtimeSinceStartup();
}

// The label's own sprite and text colours are saved here, before lateFrame can first show the icon
// as chosen; ShowChosen restores them later. The line must be assigned before Reskin, which
// otherwise skips its colour.
void Ngui_World_AnotherUsersNetIcon::start() {
    if (usersDetails) usersDetails->usersNet = this;
    if (UiRoot* root = Engine::findObjectOfType<UiRoot>()) {
        const glm::vec2 screen = root->screenSize();
        // A 1600 by 900 screen gives a layout rectangle of 400 by 90 pixels.
        detailsRect.w = std::floor(screen.x / 4);
        detailsRect.h = std::floor(screen.y / 10);
    }
    FindCamera();
    // The mask's lowest set bit is the layer number: 256 gives layer 8. An empty mask gives 32,
    // which is no layer, and the line's children keep theirs.
    const int layer = lineLayer == 0 ? 32 : std::countr_zero(lineLayer);
    auto& edge = object().addComponent<DrawNetEdge>();
    edge.positionsSetExternally = true;
    edge.setMaterial(lineMaterial);
    edge.startOffset = edge.endOffset = 0;
    edge.width = lineWidth;
    edge.Init();
    if (layer < 32)
        for (SceneObject* child : object().children())
            if (child->name() == "NetEdge") child->setLayer(layer);
    line = &edge;
    if (netLabelBckg) labelSprite_ = netLabelBckg->spriteName();
    if (netNameLabel) nameColor_ = netNameLabel->color();
    if (netLevelLabel) levelColor_ = netLevelLabel->color();
    Reskin();
}

// The isMission test is needed besides the id: a mission sets the requested id to -1, which is
// also the playerId of an icon that was given none.
bool Ngui_World_AnotherUsersNetIcon::OnTargetPanel() const {
    const NetWorldControls* w = NetWorldControls::instance();
    const Ngui_World_FullNetInfo* panel = w ? w->fullNetInfo.get() : nullptr;
    return panel && panel->object().activeInHierarchy() && !panel->isMission && w->detailsRequestedForNetId == playerId;
}

// Called each frame, so it acts only when the state changes. An icon without a chosen sprite keeps
// its ordinary look.
void Ngui_World_AnotherUsersNetIcon::ShowChosen(bool chosen) {
    if (chosen == chosen_ || chosenLabelSprite.empty()) return;
    chosen_ = chosen;
    if (netNameLabel) netNameLabel->setColor(chosen ? chosenTextColor : nameColor_);
    if (netLevelLabel) netLevelLabel->setColor(chosen ? chosenTextColor : levelColor_);
    if (netLabelBckg) {
        netLabelBckg->setSprite(chosen ? chosenLabelSprite : labelSprite_);
        if (chosen) netLabelBckg->setColor(glm::vec4(1));
    }
    if (levelRingBckg && chosen) levelRingBckg->setColor(chosenTextColor);
    // The skin's colours come back with the label's own face.
    if (!chosen) Reskin();
}

void Ngui_World_AnotherUsersNetIcon::Reskin() {
    if (const auto& bckg = SkinManager::actBckgSkin) {
        if (netLabelBckg) netLabelBckg->setColor(bckg->worldNetLabelsColor);
        if (levelRingBckg) levelRingBckg->setColor(bckg->worldNetLabelsColor);
    }
    if (const auto& nodes = SkinManager::actNodesSkin; nodes && line && line->material()) {
        // The colour goes on a clone, so that other lines using the same material are not
        // recoloured with this one.
        auto m = line->material()->clone();
        m->setColor(nodes->edgesColor);
        line->setMaterial(m);
    }
}

void Ngui_World_AnotherUsersNetIcon::Clicked() {
    NetWorldControls::ShowNetDetails(playerId, netLevel(), nick(), countryId, remainingShieldTime());
    NetWorldControls::CenterTo(playerHqPos);
}

// Compares the view direction with the icon's direction from the world origin, where the globe's
// centre is taken to be. At the default cosValue of 0, an icon facing the camera gives about -1
// and is near, and one straight behind the globe gives 1 and is far.
bool Ngui_World_AnotherUsersNetIcon::OnFarSide() const {
    if (!cam) return false;
    return glm::dot(cam->object().forward(), direction(object().position())) > cosValue;
}

void Ngui_World_AnotherUsersNetIcon::lateFrame() {
    if (!cam || !camTransform || !line || !usersDetails) return;
    glm::vec3 a = cam->worldToScreenPoint(object().position());
    if (const Widget* pin = pinObject && lineEndsAtThePin ? pinObject->getComponent<Widget>() : nullptr;
        pin && pinObject->activeInHierarchy()) {
        const glm::vec2 c = pin->screenRect().center();
        a = {c.x, c.y, a.z};
    }
    // Both ends start at the same point, so without a UI root the line has no length.
    glm::vec2 b{a.x, a.y};
    if (UiRoot* root = usersDetails->object().getComponentInParent<UiRoot>()) {
        const glm::vec3 p = usersDetails->object().position();
        b = root->uiToScreen({p.x, p.y});
        // The line meets the label's edge that faces the pin, and never crosses the label's face.
        if (const auto* plate = usersDetails->object().getComponent<Widget>()) {
            // Half the width is applied in UI units, before the conversion to pixels. With a label
            // centred at 300 and 200 wide, a pin to its right at 500 puts the line's end at 400.
            const float half = plate->size().x / 2;
            b = root->uiToScreen({a.x < b.x ? p.x - half : p.x + half, p.y});
        }
    }
    // Takes the camera's local z as its distance from the globe's centre. At distance 30 and
    // radius 8.875 the offset is 13.3125, so a near line is drawn at depth 16.6875 and a far one
    // at 43.3125.
    const float d = std::abs(camTransform->localPosition().z);
    const bool far = OnFarSide();
    const float depth = far ? d + lineDepthRadii * globeRadius : d - lineDepthRadii * globeRadius;
    // A label hidden with the scene's UI (under a window) or covered takes its line along.
    if (labelCovered || !usersDetails->object().activeInHierarchy()) b = {a.x, a.y};
    line->SetLinePositions(cam->screenToWorldPoint({a.x, a.y, depth}), cam->screenToWorldPoint({b.x, b.y, depth}));
    // The pin of a far-side icon is hidden by the globe, as its line is; its label stays, dimmed, and a tap on
    // it turns the globe there.
    if (pinObject) pinObject->setActive(!far);
    if (auto* label = usersDetails->object().getComponent<Widget>()) {
        label->setAlpha(far ? farLabelAlpha : 1);
        label->setShown(!labelCovered);
    }
    // The panel's state is polled here, so opening, closing or switching the panel needs no call
    // to the icons.
    ShowChosen(OnTargetPanel());
}

// Pin and label live in the scene's UI, not under this object, so they have to be destroyed
// explicitly.
void Ngui_World_AnotherUsersNetIcon::onDestroy() {
    if (pinObject) pinObject->destroy();
    if (usersDetails) usersDetails->object().destroy();
}

// The old pictures go before the new one is made; a null mission just clears them. Without an
// iconParent the mission is still stored.
void Ngui_World_MissionNetIcon::setMission(std::shared_ptr<Mission> m) {
    mission_ = std::move(m);
    if (!iconParent) return;
    for (SceneObject* child : iconParent->children())
        child->destroy();
    if (mission_) MissionSettings::CreateIcoForCharacter(mission_->faction, *iconParent);
}

// Unlike the base version, this colours the line alone; the skin's label colour is not applied to
// a mission's plate or ring.
void Ngui_World_MissionNetIcon::Reskin() {
    if (const auto& nodes = SkinManager::actNodesSkin; nodes && line && line->material()) {
        auto m = line->material()->clone();
        m->setColor(nodes->edgesColor);
        line->setMaterial(m);
    }
}

// Matches the mission object itself, not its id, so the panel must hold the same shared instance
// as the icon.
bool Ngui_World_MissionNetIcon::OnTargetPanel() const {
    const NetWorldControls* w = NetWorldControls::instance();
    const Ngui_World_FullNetInfo* panel = w ? w->fullNetInfo.get() : nullptr;
    return panel && mission_ && panel->object().activeInHierarchy() && panel->isMission && panel->mission == mission_;
}

void Ngui_World_MissionNetIcon::Clicked() {
    NetWorldControls::ShowMissionNetDetails(mission_);
    NetWorldControls::CenterTo(playerHqPos);
}

void Ngui_CountrySelect_CountryLabel::setCountryName(const std::string& name) {
    countryName_internal = name;
    if (label) label->setText(name);
}

// Replaces the base behaviour entirely: no target panel opens, and in scenes other than the
// country selection a tap does nothing.
void Ngui_CountrySelect_CountryLabel::Clicked() {
    if (SceneInfo::GetSceneType() == SceneType::CountrySelect) CountrySelectControls::CenterToPlayersHq();
}

void Ngui_World_AnotherUsersDetails::onCreate() {
    myTransform = &object();
}

void Ngui_World_AnotherUsersDetails::Clicked() {
    if (usersNet) usersNet->Clicked();
}

// Reports what the last frame() worked out, so a newly laid-out position shows up here only after
// the next one.
bool Ngui_World_AnotherUsersDetails::atItsPlace() const {
    return still_;
}

void Ngui_World_AnotherUsersDetails::frame() {
    if (!usersNet || !myTransform) return;
    Ngui_World_AnotherUsersNetIcon::FindCamera();
    UiRoot* root = object().getComponentInParent<UiRoot>();
    if (!root) return;
    const glm::vec2 target = root->screenToUi(usersNet->pos());
    const glm::vec3 p = myTransform->position();
    // The share of the remaining way covered this frame: at speed 2.5 a frame of 0.02 s covers 5
    // percent. The clamp makes a frame of 0.4 s or longer land on the target rather than
    // overshoot.
    const float t = std::clamp(positionLerpSpeed * static_cast<float>(Engine::deltaTime()), 0.f, 1.f);
    // A label starts where it is laid out, and glides from there.
    const bool placed = p.x != 0 || p.y != 0;
    // A position of exactly (0, 0) counts as not yet placed, and such a label jumps straight to
    // its target.
    const glm::vec2 next = placed ? glm::mix(glm::vec2(p.x, p.y), target, t) : target;
    myTransform->setPosition({next.x, next.y, p.z});
    // Root units; a glide comes this near its end in a few frames more.
    constexpr float near = 1;
    // Both conditions are needed: a label can be close to a target that is itself moving with the
    // globe. The frame that first places a label does not count as still.
    still_ = placed && glm::distance(target, lastTarget_) < near && glm::distance(next, target) < near;
    lastTarget_ = target;
    const auto& cam = Ngui_World_AnotherUsersNetIcon::cam;
    const auto& camTransform = Ngui_World_AnotherUsersNetIcon::camTransform;
    if (cam && camTransform) {
        const float e = cam->worldToScreenPoint(usersNet->object().position()).z;
        const float d = std::abs(camTransform->localPosition().z);
        // Blends the camera's distance d with the icon's own depth e. With d 30, e 36 and
        // sizeVariance 0.5 the depth is 33 and the scale about 0.91; with sizeVariance 0 the scale
        // is 1. A depth of zero or less falls back to 1.
        const float depth = d + (e - d) * std::clamp(sizeVariance, 0.f, 1.f);
        myTransform->setLocalScale(glm::vec3(depth > 0 ? d / depth : 1));
    }
}

} // namespace zq
