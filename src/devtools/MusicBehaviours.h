#pragma once
// Scene components that drive the music: the stored volumes, a scene's playlist, the overlay layer of the
// administration scenes (one song at a time with random pauses) and its fade-out.
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class PlaylistController;

class AudioVolumeController : public Component {
public:
    // Master volumes of sound effects and of playlists, 0..1; they hold until the next call.
    static void SetVolume(float soundsVolume, float musicVolume);

protected:
    void onCreate() override;
};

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
