#pragma once
// The makers' hidden controls on the login screens: the entry to the developer login scene, the login by player
// id there, the wipe of everything stored, and a button that tries platform-service linking. Each works only
// while the developer gesture is held, except the login by id inside the developer scene.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class TextInput;
class NetRequestException;

class Ngui_ExplicitLoginButton : public Component {
public:
    // The developer gesture is held: more than three touches that lie in all four quarters of the screen, or the
    // keys E and L, or E and G, together.
    static bool EnterExplicitLogin();
    void OnClick();
};

class Ngui_ExplicitLogin_ConnectButton : public Component {
public:
    Ref<TextInput> netIdInput;
    Ref<TextInput> netPassInput;
    // The last values submitted.
    static inline int netId = -1;
    static inline std::string netPass;

    void OnClick();
};

class Ngui_ExplicitLogin_DeleteStoresButton : public Component {
public:
    void OnClick();
};

class Ngui_SendPlatformServiceToken : public Component {
public:
    // Real seconds since start of the last linking result taken.
    float lastTimeLinkPlatformServiceCallbackCalled = -10;

    void OnClick();
    void LinkingResult(const std::string& code);
};

// A redirected login: the new player id and password in the error's message. False when it holds none.
bool TakeRedirectedAccount(const NetRequestException& exc);

} // namespace zq
