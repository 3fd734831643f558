#pragma once
// The target's readme board during a live hack: read when the fight loads; after the Core is downloaded the
// attacker may add one post within 121 s of real time.
#include <limits>
#include <string>
#include <vector>

#include "core/protocol/NetRequestException.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class TextInput;
class Widget;
class Ngui_Universal_DelegateButton;

class Ngui_Fight_ReadmeWindow : public NguiWindow {
public:
    static constexpr double kPostingSeconds = 121;
    static constexpr size_t kKeptPosts = 19;

    std::vector<Ref<Label>> remainingEditReadmeTimeLabel;
    Ref<Ngui_Universal_DelegateButton> submitButton;
    Ref<Widget> submitButtonBackground;
    Ref<Label> submitButtonLabel;
    std::string submitInactiveBackground = "button_long_square_black";
    Ref<TextInput> readmeInput;
    Ref<Label> readmeContentLabel;
    bool readmeDownloadingInProgress = false;
    bool readmeReady = false;
    std::string readmeContent;
    double availableSince = -std::numeric_limits<double>::infinity();
    int secsPrev = -1;

    // The board from the fight reply, or none to ask the server for it.
    void FightLoaded(const std::string* readmeContent);
    void ProcessNetResult_GetReadme(const std::string& res, const NetRequestException* exc);
    bool IsReady() const { return readmeReady; }
    void StartTimer();
    int GetRemainingEditTime() const;
    void Submit();
    // Opens with the caret in the field, where the post is typed.
    void Show() override;
    // The board as shown: newest post first, one a line, delimiters turned back.
    static std::string DisplayForm(const std::string& board);

protected:
    void onCreate() override;
    void start() override;
    void frame() override;
};

} // namespace zq
