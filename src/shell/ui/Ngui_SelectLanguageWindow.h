#pragma once
// Switches the game's language: one button per language offered, the current one marked. A choice is confirmed in
// both languages; then the server's translations of the new language are brought up to date and the scene
// reloads in it.
#include <any>
#include <string>
#include <vector>

#include "core/util/Tuples.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class NetRequestException;
class Ngui_Universal_DelegateButton;
class ProcessingIndicator;
class Sprite;

class Ngui_SelectLanguageWindow : public NguiWindow {
public:
    // A language as the localisation store names it, its code, and its button (with the button's face).
    class TripletSSB : public Triplet<std::string, std::string, Ref<Ngui_Universal_DelegateButton>> {
    public:
        TripletSSB()
            : Triplet("English", "en", {}) {}
        TripletSSB(std::string name, std::string code, Ngui_Universal_DelegateButton* button, Sprite* face)
            : Triplet(std::move(name), std::move(code), button)
            , background(face) {}
        Ref<Sprite> background;
    };

    std::string activeLanguageBckg = "button_long_square_black";
    std::string inactiveLanguageBckg = "button_long_square";
    Ref<ProcessingIndicator> processingIndicator;
    std::vector<TripletSSB> languageButtons;
    Tuple<std::string, std::string> targetLanguage{"English", "en"};
    bool alreadyChangingLanguage = false;

    void Refresh(bool calledInternally) override;
    void PromptLanguageChange(const std::string& languageName, const std::string& languageCode);
    void CheckAndDownloadServerTexts(const std::string& languageCode);
    void ProcessNetResult_GetLanguageVersion(const std::string& res, const NetRequestException* exc,
                                             const std::any& misc);
    void ProcessNetResult_GetLanguage(const std::string& res, const NetRequestException* exc, const std::any& misc);

protected:
    void start() override;
    void onEnable() override;

private:
    // Gives the window back to the player after a failed request, in the language that was current before.
    void ChangeFailed();
    std::string previousName_, previousCode_;
};

} // namespace zq
