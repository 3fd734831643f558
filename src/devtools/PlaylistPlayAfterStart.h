#pragma once
// Makes a scene's playlist controller play a playlist (and clip), or stop, once the scene has started.
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class PlaylistPlayAfterStart : public Component {
public:
    std::string playlistControllerName = "PLCtrl";
    std::string playlistName = "Playlist_Admin"; // empty: stop
    std::string clipName;                        // played at once; empty: none
    bool loopPlaylist = true;

protected:
    void start() override;

private:
    Routine play();
};

} // namespace zq
