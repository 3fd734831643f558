#pragma once
// Fades the administration scenes' music layer out when a scene that carries it starts.
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class FadeOutOverlayMusicAfterStart : public Component {
public:
    // Fades the overlay controller to silence over 2 s.
    static void OverlayFadeOut();

protected:
    void start() override;

private:
    Routine fadeOut();
};

} // namespace zq
