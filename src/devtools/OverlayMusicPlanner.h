#pragma once
// The extra music layer of the administration scenes: one song at a time, with random pauses between them.
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class PlaylistController;

class OverlayMusicPlanner : public Component {
public:
    static inline const std::string kOverlayControllerName = "PLCtrl_Overlay";

    std::string adminOverlayPlaylistName = "Playlist_Admin_Overlay";
    glm::vec2 timeToStartAnotherClip{5, 20}; // shortest and longest pause, seconds
    PlaylistController* overlayPlaylistController = nullptr;

protected:
    void start() override;

private:
    Routine plan();
};

} // namespace zq
