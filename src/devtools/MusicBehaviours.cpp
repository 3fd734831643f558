/*
 * Applies the stored volumes and steers playlist controllers that are looked up by name. The
 * playlist, planner and fade-out components each start a routine that waits one fixed step before
 * it touches a controller. The planner and the fade-out meet only in the shared overlay
 * controller: the fade-out brings its volume to 0, and a running planner notices the silence at
 * its next check and pauses it.
 */
#include "devtools/AudioVolumeController.h"
#include "devtools/FadeOutOverlayMusicAfterStart.h"
#include "devtools/OverlayMusicPlanner.h"
#include "devtools/PlaylistPlayAfterStart.h"

#include "core/state/Persistence.h"
#include "platform/audio/Audio.h"
#include "platform/core/Random.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
constexpr double kOverlayFadeOutSeconds = 2;
constexpr double kOverlayFadeInSeconds = 4;
constexpr double kOverlayCheckSeconds = 1;
} // namespace

void AudioVolumeController::SetVolume(float soundsVolume, float musicVolume) {
    Audio::setEffectsVolume(soundsVolume);
    Audio::setMusicVolume(musicVolume);
}

void AudioVolumeController::onCreate() {
    SetVolume(Persistence::GetSoundsVolume(), Persistence::GetMusicVolume());
}

void PlaylistPlayAfterStart::start() {
    startRoutine(play());
}

Routine PlaylistPlayAfterStart::play() {
    co_await Wait::fixedStep();
    // An empty playlist name stops the named controller, or all playlists when no controller is
    // named either.
    if (playlistName.empty()) {
        if (playlistControllerName.empty()) {
            Audio::stopAllPlaylists();
        } else if (PlaylistController* c = Audio::playlistController(playlistControllerName)) {
            c->stop();
        }
        co_return;
    }
    PlaylistController* c = Audio::playlistController(playlistControllerName);
    if (!c) co_return;
    if (c->playlistName() != playlistName)
        c->changePlaylist(playlistName, true);
    else if (!c->playing() && !c->crossFading())
        c->startPlaylist(playlistName); // a playlist that already plays is left running
    if (!clipName.empty()) c->playClip(clipName);
    // Applied even when the playlist was already running, so the loop setting follows this scene.
    c->setLoop(loopPlaylist);
}

void OverlayMusicPlanner::start() {
    startRoutine(plan());
}

Routine OverlayMusicPlanner::plan() {
    co_await Wait::fixedStep();
    overlayPlaylistController = Audio::playlistController(kOverlayControllerName);
    if (!overlayPlaylistController) co_return;
    overlayPlaylistController->changePlaylist(adminOverlayPlaylistName, false);
    for (;;) {
        if (!SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) co_return;
        // Looked up again on each pass, as the controller may have gone during the waits.
        PlaylistController* c = Audio::playlistController(kOverlayControllerName);
        if (!c) co_return;
        if (c->playing() || c->crossFading()) {
            co_await Wait::seconds(kOverlayCheckSeconds);
            // A layer faded out to silence is paused, and the next song comes after a new pause.
            if (c->volume() == 0) c->pause();
            continue;
        }
        // The pause is drawn anew before each song, 5 to 20 seconds by default.
        co_await Wait::seconds(Random::range(timeToStartAnotherClip.x, timeToStartAnotherClip.y));
        c->playNextSong();
        // An earlier fade-out may have left the volume at 0; without this the next song would be
        // silent and paused at the next check.
        c->fadeTo(1, kOverlayFadeInSeconds);
        // Gives the song time to count as playing before the loop tests it again.
        co_await Wait::seconds(kOverlayCheckSeconds);
    }
}

void FadeOutOverlayMusicAfterStart::OverlayFadeOut() {
    if (PlaylistController* c = Audio::playlistController(OverlayMusicPlanner::kOverlayControllerName))
        c->fadeTo(0, kOverlayFadeOutSeconds);
}

void FadeOutOverlayMusicAfterStart::start() {
    startRoutine(fadeOut());
}

Routine FadeOutOverlayMusicAfterStart::fadeOut() {
    co_await Wait::fixedStep();
    OverlayFadeOut();
}

} // namespace zq
