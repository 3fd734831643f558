#pragma once
// Values that a scene sets for several parts of the game: three colours, the credits-spent sound and the
// finished-goals window.
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Ngui_FinishedGoalsWindow;

class Globals : public Component {
public:
    glm::vec4 colorWhite_inspector{1, 1, 1, 1};
    glm::vec4 colorRed_inspector{172.0f / 255.0f, 0, 0, 1};
    glm::vec4 colorGrey_inspector{0.5f, 0.5f, 0.5f, 1};
    std::string subtractCurrencySound_credits_inspector;
    Ref<Ngui_FinishedGoalsWindow> finishedGoalsWindow_inspector;

    // The current scene's Globals; none when the scene has none.
    static Globals* instance();
    static void setInstance(Globals* globals);

    // These need a Globals in the scene.
    static glm::vec4 colorWhite() { return get().colorWhite_inspector; }
    static glm::vec4 colorRed() { return get().colorRed_inspector; }
    static glm::vec4 colorGrey() { return get().colorGrey_inspector; }
    static const std::string& subtractCurrencySound_credits() { return get().subtractCurrencySound_credits_inspector; }
    static Ngui_FinishedGoalsWindow* finishedGoalsWindow() { return get().finishedGoalsWindow_inspector.get(); }

protected:
    void onCreate() override { setInstance(this); }

private:
    static Globals& get();
    static inline Ref<Globals> instance_internal;
};

} // namespace zq
