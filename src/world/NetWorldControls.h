#pragma once
// The controller of the world scene: the globe of targets and the windows opened over it.
#include <string>

#include "platform/scene/Ref.h"
#include "shell/start/SceneControls.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class NetWorldControls : public SceneControls {
public:
    Ref<NguiWindow> consoleWindow;
    Ref<NguiWindow> optionsWindow;
    Ref<NguiWindow> videoAdWindow;
    Ref<NguiWindow> teamWindow;
    Ref<NguiWindow> goalsWindow;
    Ref<NguiWindow> crossPlatformConnectWindow_OldDevice;
    Ref<NguiWindow> crossPlatformConnectWindow_NewDevice;
    Ref<NguiWindow> crossPlatformConnectWindow_Select;
    Ref<NguiWindow> selectLanguageWindow;
    Ref<NguiWindow> emailSubscribeWindow;
    Ref<NguiWindow> ingamePromoWindow;
    // The player gave an e-mail address in this run.
    static inline bool alreadyEmailSubscribed = false;

    // The best player of the player's country, from the rankings; the news ticker names them.
    static inline std::string bestPlayerInCountry;

    // The world scene's controller; none in other scenes.
    static NetWorldControls* instance() { return instance_.get(); }

protected:
    void onCreate() override {
        SceneControls::onCreate();
        instance_ = Ref<NetWorldControls>(this);
    }

private:
    static inline Ref<NetWorldControls> instance_;
};

} // namespace zq
