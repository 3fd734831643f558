/*
 * Click handlers for small controls that switch scenes, show or hide windows, open links and reset
 * the camera. The link listener and the camera button look up the component they need in start
 * unless one was assigned, and their clicks do nothing without it. Both link handlers also report
 * to analytics.
 */
#include "shell/ui/SmallControls.h"

#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Analytics.h"
#include "platform/device/Links.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRoot.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

namespace {

// The scene type's name as the analytics events carry it.
const char* memberName(SceneType t) {
    // Indexed by the SceneType value, so the order here must follow the enum: a type inserted
    // there without its name here shifts the names after it.
    static constexpr const char* kNames[] = {"Administration",
                                             "Fight",
                                             "Login",
                                             "World",
                                             "VersionCheck",
                                             "CountrySelect",
                                             "Tutorial_A",
                                             "Tutorial_B",
                                             "Tutorial_C",
                                             "Tutorial_D",
                                             "Tutorial_E",
                                             "Tutorial_F",
                                             "Tutorial_G",
                                             "Unknown",
                                             "MissionEditor_MissionSelect",
                                             "MissionEditor_Administration",
                                             "MissionEditor_CountrySelect",
                                             "Splash",
                                             "SkinPreview",
                                             "StartReplay",
                                             "AdministrationPeeking",
                                             "Trailer",
                                             "ReplayPlayer"};
    // The 23 names cover values 0 to 22. A larger value, or a negative one that wraps around in
    // the cast, gives "Unknown".
    auto i = static_cast<size_t>(t);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// Where the pointer was last: the latest touch, else the mouse.
glm::vec2 lastPointer() {
    const auto& touches = Input::touches();
    return touches.empty() ? Input::mousePosition() : touches.back().position;
}

} // namespace

void Ngui_SwitchSceneButton::OnClick() {
    SceneInfo::GoToScene(targetScene, true);
}

void Ngui_ShowNguiWindowButton::OnClick() {
    // Clicks are dropped until the scene is ready; the compiler window must also wait for
    // CompilerReady.
    if (!SceneInfo::actSceneReady) return;
    if (window == NguiWindowType::Administration_Compiler) {
        if (!NetNodeManager::CompilerReady()) return;
    }
    NguiWindowManager::ShowWindow(window, false);
}

void Ngui_ShowPreviousNguiWindowButton::OnClick() {
    NguiWindowManager::ShowPreviousWindow();
}

void Ngui_HideActiveWindow::OnClick() {
    NguiWindowManager::HideWindow();
}

void Ngui_OpenURLButton::OnClick() {
    Links::open(targetUrl);
    Analytics::event("OpenURLButtonClicked",
                     {{"Scene", memberName(SceneInfo::GetSceneType())}, {"Target URL", targetUrl}});
}

void Ngui_BBCodeUrlListener::start() {
    // Keeps an assigned label and otherwise takes the one on the same object.
    if (!label) label = Ref<Label>(object().getComponent<Label>());
}

void Ngui_BBCodeUrlListener::OnClick() {
    Label* l = label.get();
    if (!l) return;
    UiRoot* root = l->root();
    if (!root) return;
    // The pointer is in screen coordinates, so the label's root converts it before the lookup. A
    // click beside any link gives an empty address and is not reported.
    std::string url = l->linkAt(root->screenToUi(lastPointer()));
    if (url.empty()) return;
    // Reported before opening, so an address the opener refuses still shows up in analytics.
    Analytics::event("BBCode URL clicked", {{"url", url}});
    // Only web addresses are opened; the opener refuses anything else.
    Links::open(url);
}

void Ngui_CameraResetButton::start() {
    // Searches the scene only when no camera control was assigned.
    if (!cameraControl)
        cameraControl = Ref<CameraManipulation_final01>(Engine::findObjectOfType<CameraManipulation_final01>());
}

void Ngui_CameraResetButton::OnClick() {
    CameraManipulation_final01* cam = cameraControl.get();
    if (!cam) return;
    // Comes before the reset, so that the nodes' bounds are already renewed when the camera moves;
    // without a camera neither step runs.
    NetNodeManager::ForceNetNodesAABBRecalc();
    cam->Reset();
}

} // namespace zq
