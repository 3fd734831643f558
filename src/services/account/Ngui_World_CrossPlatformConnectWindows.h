#pragma once
// Pairing a second device: the old device asks the server for a one-time code and shows it while it is valid; the
// new device sends the typed code, receives the network's id and a password of its own, and signs in as it.
#include <any>
#include <string>

#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class NetRequestException;
class Ngui_Universal_DelegateButton;
class ProcessingIndicator;
class SceneObject;
class TextInput;

class Ngui_World_CrossPlatformConnectWindow_OldDevice : public NguiWindow {
public:
    static inline float maxCodeTime = 300;

    Ref<SceneObject> processingContent;
    Ref<ProcessingIndicator> processingIndicator;
    Ref<SceneObject> instructionsContent;
    Ref<Label> remainingTimeLabel, cpCodeLabel;
    int commandOrderId = 0;
    bool codeReady = false;
    double realTimeCodeReceived = 0;
    int secsRemaining = 0;

    void ProcessNetResult_GetCrossPlatformConnectCode(const std::string& res, const NetRequestException* exc,
                                                      const std::any& misc);

protected:
    void onEnable() override;
    void frame() override;
};

class Ngui_World_CrossPlatformConnectWindow_NewDevice : public NguiWindow {
public:
    Ref<TextInput> codeInput;
    Ref<Ngui_Universal_DelegateButton> confirmButton;

    void Confirm();
    void ProcessNetResult_TryToLinkUsingCrossPlatformConnect(const std::string& res, const NetRequestException* exc,
                                                             const std::any& misc);
    void Show() override;

protected:
    void onEnable() override;
    void start() override;
};

} // namespace zq
