#pragma once
// The small behaviours that scenes put on buttons and labels: change the scene, open, close or go back between
// windows, open a web address or a link inside a label, and reset the orbit camera.
#include <string>

#include "platform/scene/Ref.h"
#include "shell/start/SceneType.h"
#include "shell/ui/NguiClickable.h"
#include "shell/ui/NguiWindowType.h"

namespace zq {

class Label;
class CameraManipulation_final01;

class Ngui_SwitchSceneButton : public NguiClickable {
public:
    SceneType targetScene = SceneType::World;
    void OnClick() override;
};

// Nothing until the scene is ready; the compiler's window only once the compiler has been built.
class Ngui_ShowNguiWindowButton : public NguiClickable {
public:
    NguiWindowType window = NguiWindowType::Administration_Compiler;
    void OnClick() override;
};

class Ngui_ShowPreviousNguiWindowButton : public NguiClickable {
public:
    void OnClick() override;
};

class Ngui_HideActiveWindow : public NguiClickable {
public:
    void OnClick() override;
};

class Ngui_OpenURLButton : public NguiClickable {
public:
    std::string targetUrl;
    void OnClick() override;
};

// Opens the link of a label's text under the last touch.
class Ngui_BBCodeUrlListener : public NguiClickable {
public:
    Ref<Label> label;
    void OnClick() override;

protected:
    void start() override;
};

class Ngui_CameraResetButton : public NguiClickable {
public:
    Ref<CameraManipulation_final01> cameraControl;
    void OnClick() override;

protected:
    void start() override;
};

} // namespace zq
