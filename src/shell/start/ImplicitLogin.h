#pragma once
// The silent login of the older login road (the scene "LoginImplicit"): it logs in with the stored id and
// password, or offers to make a new account when none is stored, and fades into the first game scene.
#include <any>
#include <string>

#include "core/protocol/NetRequest.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace zq {

class Button;
class Label;
class Widget;

class ImplicitLogin : public Component {
public:
    Ref<Widget> fadeUiPanel;
    Ref<Label> statusLabel;
    Ref<Label> versionLabel;
    Ref<Button> retryLoginButton;
    Ref<Button> tempCreatePlayerButton;
    int playerId = -1;
    std::string playerPass;
    bool loadingGame = false;

    // Seconds waited before the stored account is read.
    static constexpr double loginDelay = 1;
    static constexpr float fadingTime = 0.5f;

    void PerformLogin();
    void ProcessNetResult_PlayerLogin(const std::string& res, const NetRequestException* exc, const std::any& misc);
    Routine GoToGame(bool justRegistered);

protected:
    void start() override;

private:
    Routine StartRoutine();
    void CreatePlayer();
    void setStatus(const std::string& text);
    Connection retryClick_, createClick_;
};

} // namespace zq
