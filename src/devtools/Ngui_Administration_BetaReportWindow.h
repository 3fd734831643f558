#pragma once
// The testers' report window of the administration scene: a free text sent to the server as an issue, with the
// tester's identity. A refused or failed report keeps the text, so that it can be sent again.
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class NetRequestException;
class Ngui_Universal_DelegateButton;
class TextInput;

class Ngui_Administration_BetaReportWindow : public NguiWindow {
public:
    Ref<TextInput> reportInput;
    Ref<Ngui_Universal_DelegateButton> submitButton;
    Ref<Label> submitButtonLabel;

    void Submit();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void BindSubmit();
    void ProcessNetResult_SendReport(const std::string& res, const NetRequestException* exc);
};

// Marks a scene object for testers: it hides itself whenever it is shown, unless the game runs as a test build.
class ShowOnlyInTestBuild : public Component {
protected:
    void onEnable() override;
};

} // namespace zq
