#pragma once
// Applies the stored volumes of sound effects and music when it is made.
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class AudioVolumeController : public Component {
public:
    // Master volumes of sound effects and of playlists, 0..1; they hold until the next call.
    static void SetVolume(float soundsVolume, float musicVolume);

protected:
    void onCreate() override;
};

} // namespace zq
