/*
 * Runs the music components against audio opened without sound and checks what the playlist
 * controllers report. The playback tests enter a scene, add a component to a new object and let
 * time pass in small frames, each stepping the engine first and the audio second. Starts, pauses
 * and fades need such frames before they can be read back, whereas the volumes are in place as
 * soon as their component is added.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/state/Persistence.h"
#include "devtools/AudioVolumeController.h"
#include "devtools/FadeOutOverlayMusicAfterStart.h"
#include "devtools/OverlayMusicPlanner.h"
#include "devtools/PlaylistPlayAfterStart.h"
#include "platform/audio/Audio.h"
#include "platform/scene/SceneObject.h"
#include "support/CoreFixture.h"

namespace zq::test {
namespace {

class MusicBehavioursTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        const char* assets = std::getenv("ZERLINQ_ASSETS");
        // ZERLINQ_ASSETS, when set, takes the place of the asset folder compiled in. TearDown
        // undoes the two steps in reverse, closing the audio before the core.
        Audio::openSilent(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/sounds");
    }
    void TearDown() override {
        Audio::close();
        CoreFixture::TearDown();
    }
    PlaylistPlayAfterStart& player(const std::string& playlist, const std::string& clip = {},
                                   const std::string& controller = "PLCtrl") {
        auto& o = Engine::createObject("music");
        // The object stays inactive while the fields are filled in, so the component first becomes
        // active with its playlist, clip and controller already set.
        o.setActive(false);
        auto& p = o.addComponent<PlaylistPlayAfterStart>();
        p.playlistName = playlist;
        p.clipName = clip;
        p.playlistControllerName = controller;
        o.setActive(true);
        return p;
    }
    void run(double seconds) {
        // The 1e-9 keeps rounding from adding a frame. A length is rounded up to whole frames:
        // run(0.1) makes three, 0.12 seconds.
        for (double t = 0; t < seconds - 1e-9; t += 0.04) {
            step(0.04);
            Audio::update();
        }
    }
    PlaylistController& main() { return *Audio::playlistController("PLCtrl"); }
};

TEST_F(MusicBehavioursTest, AScenesPlaylistStartsAndAPlayingOneIsLeftRunning) {
    enterScene(SceneType::Administration);
    player("Playlist_Admin");
    run(0.1);
    EXPECT_EQ(main().playlistName(), "Playlist_Admin");
    EXPECT_TRUE(main().playing() || main().crossFading());
    std::string song = main().songName();

    enterScene(SceneType::Administration);
    player("Playlist_Admin");
    run(0.1);
    // A second player asking for the playlist already running must not change the song; naming a
    // clip of it, as below, does.
    EXPECT_EQ(main().songName(), song);
    player("Playlist_Admin", "Music_Admin_03");
    run(0.1);
    EXPECT_EQ(main().songName(), "Music_Admin_03");
}

TEST_F(MusicBehavioursTest, AnEmptyPlaylistStopsItsControllerOrEveryOne) {
    enterScene(SceneType::World);
    player("Playlist_World");
    run(0.1);
    // No controller is named here, so the stop has to reach PLCtrl without being pointed at it.
    player("", "", "");
    run(0.1);
    EXPECT_FALSE(main().playing() || main().crossFading());
}

TEST_F(MusicBehavioursTest, VolumesComeFromStorageAndSetVolumeHolds) {
    Persistence::SetSoundsVolume(0.3f);
    Persistence::SetMusicVolume(0.4f);
    Engine::createObject("volumes").addComponent<AudioVolumeController>();
    EXPECT_FLOAT_EQ(Audio::effectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.4f);
    AudioVolumeController::SetVolume(1, 0);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0);
}

TEST_F(MusicBehavioursTest, TheOverlayPlaysWithPausesInAdministrationOnlyAndFadesOutOnRequest) {
    enterScene(SceneType::Administration);
    auto& planner = Engine::createObject("overlay").addComponent<OverlayMusicPlanner>();
    // Equal ends leave nothing to chance: the pause is half a second, so the layer is silent after
    // 0.2 seconds and playing by 1.2.
    planner.timeToStartAnotherClip = {0.5f, 0.5f};
    PlaylistController& overlay = *Audio::playlistController("PLCtrl_Overlay");
    run(0.2);
    EXPECT_EQ(overlay.playlistName(), "Playlist_Admin_Overlay");
    EXPECT_FALSE(overlay.playing());
    run(1);
    EXPECT_TRUE(overlay.playing() || overlay.crossFading());

    // Faded to silence, the layer is paused (or has played out) and waits its next pause before another song.
    planner.timeToStartAnotherClip = {60, 60};
    // The planner goes on running during the fade; the 60-second pause set above keeps it from
    // starting a song within these 3.5 seconds.
    FadeOutOverlayMusicAfterStart::OverlayFadeOut();
    run(3.5);
    EXPECT_FLOAT_EQ(overlay.volume(), 0);
    EXPECT_TRUE(overlay.paused() || overlay.state() == PlaylistController::State::Stopped);

    // Outside administration the planner ends at its next check.
    enterScene(SceneType::Fight);
    auto& other = Engine::createObject("overlay").addComponent<OverlayMusicPlanner>();
    (void)other;
    overlay.stop();
    run(3);
    EXPECT_FALSE(overlay.playing());
}

} // namespace
} // namespace zq::test
