/*
 * Tests the audio manager by pulling its mixed output into buffers and measuring how strong a
 * frequency is in them, or, with no device, by watching the states and times it reports. Small
 * recipe files written to a temporary folder supply sine tones of 440 and 880 Hz, so the pitch
 * tells which sound or song is heard. Time comes from a manual clock: a frame is mixed, the clock
 * moves on by the same 20 ms and the manager updates, which keeps sound and clock in step. Each
 * test that needs audio opens it itself; the teardown closes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <unistd.h>

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "platform/core/Clock.h"
#include "support/ExpectedErrors.h"

namespace zq {
namespace {

// The loopback is opened at this rate and toneLevel divides by it, so both must use the same value
// or a tone would be looked for at the wrong pitch.
constexpr int kRate = 48000;

// Steady tones, so that levels can be compared: a 440 Hz effect, a looped 880 Hz hum, and two songs.
const char* kEffects = R"(
[Tone]
voices = 2
volume = 1
fade_out = 0.5
wave = "sine"
attack = 0.001
sustain = 1
release = 0.002
step = 2
notes = "A4"
[Hum]
voices = 2
loop = true
length = 1
wave = "sine"
attack = 0.001
release = 0.002
step = 1
notes = "A5"
)";
// Low is one bar of four beats at 60 bpm, so 4 s with one held note. High takes all but its notes
// from Low, and Once doubles the bars to 8 s. The waiting times in the tests rest on these
// lengths.
const char* kSongs = R"(
[Low]
bpm = 60
bars = 1
wave = "sine"
attack = 0.001
release = 0.002
steps_per_beat = 1
notes = "A4 - - -"
[High]
base = "Low"
notes = "A5 - - -"
[Once]
base = "Low"
bars = 2
)";
// The lists differ in how they move on: Songs repeats its song, Chain and Plain go to the next,
// Single stops after each. The waits of 1.1 s in the tests are there to outlast the 1 s cross-fade
// of Songs.
const char* kPlaylists = R"(
controllers = ["Main", "Layer"]
[Songs]
songs = ["Low", "High"]
advance = "repeat"
cross_fade = 1
[Chain]
songs = ["Once", "Low"]
advance = "next"
cross_fade = 0.5
[Plain]
songs = ["Low", "High"]
cross_fade = 0
[Single]
songs = ["Once", "High"]
advance = "stop"
cross_fade = 0
)";

std::filesystem::path fixtureFolder() {
    // One folder per process: ctest runs the tests side by side, and a file rewritten while another reads it is empty.
    auto dir = std::filesystem::path(testing::TempDir()) / ("zerlinq-audio-fixture-" + std::to_string(getpid()));
    // Creating the subfolder also creates its parent, so this must come before the writes. Each
    // stream is a temporary that closes at the end of its statement, so the files are complete on
    // return.
    std::filesystem::create_directories(dir / "music");
    std::ofstream(dir / "tones.toml") << kEffects;
    std::ofstream(dir / "music" / "songs.toml") << kSongs;
    std::ofstream(dir / "playlists.toml") << kPlaylists;
    return dir;
}

// Level of a frequency in a stereo buffer (left channel), by the Goertzel filter.
double toneLevel(const std::vector<float>& buf, double frequency) {
    double w = 2 * std::numbers::pi * frequency / kRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    // Samples are interleaved left and right, so a buffer of 1920 floats holds 960 frames. At
    // least one frame is needed, because n is a divisor below.
    size_t n = buf.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        double s0 = buf[i * 2] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // For a sine of amplitude a, the root comes to about a * n / 2. Multiplying by 2 / n gives
    // back a, so levels from buffers of different lengths can be compared.
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) * 2 / static_cast<double>(n);
}

// Takes both channels together, whatever the pitch, which makes it the measure for silence. An
// empty buffer counts as 0.
double rms(const std::vector<float>& buf) {
    double sum = 0;
    for (float v : buf)
        sum += static_cast<double>(v) * v;
    return buf.empty() ? 0 : std::sqrt(sum / static_cast<double>(buf.size()));
}

// Holds the manual clock and the two helpers that drive the loopback. The clock is installed
// before a test opens audio, so no test depends on real time.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualTimeSource>();
        Clock::setSource(clock);
    }
    // Runs after a failed ASSERT too, so the next test starts with audio closed.
    // UnknownAndEmptyNamesPlayNothing relies on that for its first checks.
    void TearDown() override {
        Audio::close();
        Clock::setSource(nullptr);
    }
    // Waits for the rendering to finish, so that a test can measure a sound from its first frame.
    // SongAskedForBeforeItIsRenderedStartsWhenReady leaves this helper out on purpose.
    void openLoopback() {
        Audio::openLoopback(fixtureFolder(), kRate);
        Audio::finishRendering();
        Audio::update();
    }
    // Mixes `seconds` of output while the clock moves with it, one frame of 20 ms at a time; returns the mix.
    std::vector<float> run(double seconds) {
        constexpr double kFrame = 0.02;
        std::vector<float> all;
        // Adding 0.02 repeatedly leaves t slightly off; without the 1e-9, a t just under the end
        // would add a frame. Times round up to whole frames: run(0.1) mixes 5, and run(1.95) mixes
        // 98, which is 1.96 s.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            std::vector<float> out(static_cast<size_t>(kFrame * kRate) * 2);
            Audio::renderLoopback(out);
            all.insert(all.end(), out.begin(), out.end());
            // The clock moves after the frame is mixed and before the update, so the manager sees
            // the time at which that frame ends.
            clock->advance(kFrame);
            Audio::update();
        }
        return all;
    }
    // Shared with Clock, so advancing it here moves the time that the audio code reads.
    std::shared_ptr<ManualTimeSource> clock;
};

TEST_F(AudioTest, PlayedSoundIsAudibleUntilStopped) {
    openLoopback();
    EXPECT_EQ(rms(run(0.1)), 0);
    Voice* v = Audio::play("Tone");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->playing());
    EXPECT_GT(toneLevel(run(0.2), 440), 0.3);
    // The tolerance leaves room for one 20 ms frame between the mix and the reported time.
    EXPECT_NEAR(v->time(), 0.2, 0.03);
    v->stop();
    // One frame is let through before measuring, so the tail of the stopped tone does not count as
    // sound.
    run(0.02);
    EXPECT_LT(rms(run(0.1)), 1e-4);
    EXPECT_FALSE(v->playing());
}

TEST_F(AudioTest, VoicesAreListedAndLimited) {
    openLoopback();
    SoundGroup* g = Audio::group("Tone");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->voiceCount(), 2);
    Voice* a = g->play();
    Voice* b = g->play(0.5f);
    EXPECT_EQ(g->play(), nullptr); // both voices busy
    EXPECT_EQ(g->playingCount(), 2);
    EXPECT_EQ(&g->voices()[0], a);
    EXPECT_EQ(&g->voices()[1], b);
    EXPECT_FLOAT_EQ(b->volume(), 0.5f);
    // This voice jumps ahead to 1.5 s, so 0.1 s later it stands at 1.6 while the first one is only
    // at 0.1.
    b->setTime(1.5);
    run(0.1);
    EXPECT_NEAR(b->time(), 1.6, 0.03);
    Audio::stopSound("Hum"); // another sound: these play on
    Audio::stopSound("");
    EXPECT_EQ(g->playingCount(), 2);
    // The tone is 2 s long: the first voice plays out and is free again.
    run(1.95);
    // The first voice has now run 0.1 + 1.96 = 2.06 s, just past its 2 s. The second passed its
    // end earlier, so both are free, and the group hands out the first one again.
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(g->playingCount(), 0);
    EXPECT_EQ(g->play(), a);
}

TEST_F(AudioTest, FadeReachesItsLevelOnTime) {
    openLoopback();
    Voice* v = Audio::play("Hum");
    ASSERT_NE(v, nullptr);
    double full = toneLevel(run(0.2), 880);
    // Going from 1 to 0.2 in one second, the volume halfway is 1 - 0.8 * 0.5 = 0.6. Afterwards the
    // measured level must have dropped by the same factor as the volume, to 0.2 of the full tone.
    v->fadeTo(0.2f, 1.0);
    run(0.5);
    EXPECT_NEAR(v->volume(), 0.6f, 0.03f);
    run(0.5);
    EXPECT_FLOAT_EQ(v->volume(), 0.2f);
    EXPECT_FALSE(v->fading());
    EXPECT_NEAR(toneLevel(run(0.2), 880) / full, 0.2, 0.02);
    // Fading out ends the voice after the group's fade-out time.
    Audio::group("Tone")->play()->fadeOut();
    // The group was idle, so the voice just played is its first. Its fade lasts 0.5 s: it must
    // still play after 0.44 s and be over after 0.54 s.
    Voice* tone = &Audio::group("Tone")->voices()[0];
    run(0.44);
    EXPECT_TRUE(tone->playing());
    run(0.1);
    EXPECT_FALSE(tone->playing());
    EXPECT_TRUE(v->playing()); // the looped hum goes on
}

TEST_F(AudioTest, PauseAllSilencesEffectsButNotMusic) {
    openLoopback();
    PlaylistController* c = Audio::playlistController("Main");
    c->startPlaylist("Songs");
    c->playClip("High"); // 880 Hz, apart from the effect's 440 Hz
    // Outlasts the 1 s cross-fade, so Low with its 440 Hz is gone and that pitch belongs to the
    // effect alone.
    run(1.1);
    Voice* v = Audio::play("Tone");
    run(0.1);
    Audio::pauseAll();
    EXPECT_TRUE(v->paused());
    double at = v->time();
    auto paused = run(0.3);
    EXPECT_LT(toneLevel(paused, 440), 0.01);
    EXPECT_GT(toneLevel(paused, 880), 0.05); // the music goes on
    EXPECT_NEAR(v->time(), at, 0.001);
    Audio::resumeAll();
    EXPECT_FALSE(v->paused());
    auto resumed = run(0.2);
    EXPECT_GT(toneLevel(resumed, 440), toneLevel(paused, 440) + 0.2);
}

TEST_F(AudioTest, MasterVolumesScaleAndMusicSitsUnderEffects) {
    openLoopback();
    Audio::play("Hum");
    double full = toneLevel(run(0.2), 880);
    Audio::setEffectsVolume(0.5f);
    // Gives the new volume one frame to reach the output before the level is measured.
    run(0.02);
    EXPECT_NEAR(toneLevel(run(0.2), 880) / full, 0.5, 0.03);
    // The hum has the same pitch as the song High, so it must be silent before the music is
    // measured.
    Audio::stopAllSounds();

    PlaylistController* c = Audio::playlistController("Main");
    c->startPlaylist("Songs");
    c->playClip("High"); // 880 Hz like the hum
    run(1.1);
    double music = toneLevel(run(0.2), 880);
    // Decibels become a factor by 10^(dB / 20): a trim of -20 dB, for example, would leave a tenth
    // of the level. The song and the hum are both 880 Hz sines, so their ratio shows the trim.
    EXPECT_NEAR(music / full, std::pow(10.0, Audio::kMusicTrimDecibels / 20.0), 0.03);
    Audio::setMusicVolume(0.5f);
    run(0.02);
    EXPECT_NEAR(toneLevel(run(0.2), 880) / music, 0.5, 0.03);
}

TEST_F(AudioTest, PlaylistCrossFadesBetweenSongs) {
    openLoopback();
    PlaylistController* c = Audio::playlistController("Main");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Audio::playlistController("Nobody"), nullptr);
    EXPECT_EQ(c->state(), PlaylistController::State::Stopped);
    EXPECT_TRUE(c->startPlaylist("Songs"));
    EXPECT_EQ(c->playlistName(), "Songs");
    EXPECT_EQ(c->songName(), "Low");
    run(1.1);
    auto first = run(0.3);
    EXPECT_EQ(c->state(), PlaylistController::State::Playing);

    EXPECT_TRUE(c->playClip("High"));
    EXPECT_EQ(c->state(), PlaylistController::State::CrossFading);
    // The first half of the 1 s cross-fade must contain both pitches. The 0.6 s that follow take
    // it to 1.1 s, past its end.
    auto middle = run(0.5);
    EXPECT_GT(toneLevel(middle, 440), 0.02);
    EXPECT_GT(toneLevel(middle, 880), 0.02);
    run(0.6);
    EXPECT_EQ(c->state(), PlaylistController::State::Playing);
    EXPECT_EQ(c->songName(), "High");
    auto after = run(0.3);
    EXPECT_LT(toneLevel(after, 440), 0.002);
    // The two songs differ only in pitch, so after the fade High must be as loud as Low was before
    // it.
    EXPECT_NEAR(toneLevel(after, 880), toneLevel(first, 440), 0.02);
    // The song repeats until another is asked for; asking for the one that plays changes nothing.
    run(4.2);
    // The 4.2 s before this are longer than the 4 s song, so it has come round once. Asking for it
    // again must not start a cross-fade.
    EXPECT_TRUE(c->playClip("High"));
    EXPECT_EQ(c->state(), PlaylistController::State::Playing);
    EXPECT_FALSE(c->playClip("Once")); // not in this playlist
    EXPECT_FALSE(c->changePlaylist("Nowhere"));
    EXPECT_EQ(c->playlistName(), "Songs");
}

TEST_F(AudioTest, SongAskedForBeforeItIsRenderedStartsWhenReady) {
    Audio::openLoopback(fixtureFolder(), kRate);
    PlaylistController* c = Audio::playlistController("Main");
    c->startPlaylist("Songs");
    // The state and the song name are set at once, although the samples may not be ready yet.
    EXPECT_EQ(c->state(), PlaylistController::State::Playing);
    EXPECT_EQ(c->songName(), "Low");
    Audio::finishRendering();
    run(1.2);
    EXPECT_GT(toneLevel(run(0.2), 440), 0.05);
}

TEST_F(AudioTest, ControllerPausesAndFades) {
    openLoopback();
    PlaylistController* c = Audio::playlistController("Main");
    c->startPlaylist("Songs");
    run(1.2);
    c->pause();
    EXPECT_TRUE(c->paused());
    EXPECT_LT(rms(run(0.2)), 1e-3);
    c->resume();
    EXPECT_TRUE(c->playing());
    c->fadeTo(0, 2);
    run(1);
    // Halfway through the 2 s fade from 1 to 0 the volume is 0.5. The 1.02 s that follow go past
    // the end, where it must be exactly 0.
    EXPECT_NEAR(c->volume(), 0.5f, 0.02f);
    run(1.02);
    EXPECT_EQ(c->volume(), 0);
    EXPECT_LT(rms(run(0.1)), 1e-4);
    Audio::stopAllPlaylists();
    EXPECT_EQ(c->state(), PlaylistController::State::Stopped);
}

// Without a device every rule runs the same on the clock alone.
TEST_F(AudioTest, SilentSongsFollowOneAnother) {
    Audio::openSilent(fixtureFolder());
    EXPECT_FALSE(Audio::hasDevice());
    auto step = [&](double seconds) {
        // Rounds instead of cutting off: 0.3 / 0.1 gives 2.9999999999999996, which a plain cast
        // would turn into 2 steps.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.1)); ++i) {
            clock->advance(0.1);
            Audio::update();
        }
    };
    PlaylistController* c = Audio::playlistController("Main");
    c->startPlaylist("Chain"); // Once (8 s) then Low (4 s), 0.5 s cross-fade
    c->setLoop(false);
    // The cross-fade begins 0.5 s before the end of Once, at 7.5 s. So 7.3 s is still before it
    // and 7.6 s is inside it; at 11.8 s Low, begun at about 7.5 s, has played its 4 s.
    step(7.3);
    EXPECT_EQ(c->songName(), "Once");
    step(0.3);
    EXPECT_EQ(c->state(), PlaylistController::State::CrossFading);
    EXPECT_EQ(c->songName(), "Low");
    step(4.2);
    EXPECT_EQ(c->state(), PlaylistController::State::Stopped); // the last song without loop ends the playlist
    // Without a cross-fade the next song follows the end; with loop, the first follows the last.
    c->setLoop(true);
    c->startPlaylist("Plain");
    step(4.1);
    EXPECT_EQ(c->songName(), "High");
    EXPECT_EQ(c->state(), PlaylistController::State::Playing);
    step(4);
    EXPECT_EQ(c->songName(), "Low");

    // One song at a time: it ends, and the next is asked for.
    PlaylistController* layer = Audio::playlistController("Layer");
    // The false loads the playlist without starting it, so the first playNextSong gets its first
    // song.
    layer->changePlaylist("Single", false);
    EXPECT_EQ(layer->state(), PlaylistController::State::Stopped);
    layer->playNextSong();
    EXPECT_EQ(layer->songName(), "Once");
    step(8.1);
    EXPECT_EQ(layer->state(), PlaylistController::State::Stopped);
    // The playlist keeps its place after stopping, so the next request goes on to High instead of
    // repeating Once.
    layer->playNextSong();
    EXPECT_EQ(layer->songName(), "High");

    Voice* v = Audio::play("Tone");
    ASSERT_NE(v, nullptr);
    step(1);
    EXPECT_NEAR(v->time(), 1, 1e-6);
    step(1.1);
    EXPECT_FALSE(v->playing());
}

TEST_F(AudioTest, UnknownAndEmptyNamesPlayNothing) {
    // Closed, the manager is empty and quiet about it.
    EXPECT_EQ(Audio::play("Tone"), nullptr);
    EXPECT_EQ(Audio::playlistController("Main"), nullptr);
    Audio::pauseAll();
    Audio::update();
    Audio::openSilent(fixtureFolder());
    EXPECT_EQ(Audio::play(""), nullptr);
    EXPECT_EQ(Audio::play("Nothing"), nullptr);
    // Asked for twice but listed once below, and the empty name is not listed at all.
    EXPECT_EQ(Audio::play("Nothing"), nullptr);
    EXPECT_EQ(Audio::missingSounds(), std::vector<std::string>{"Nothing"});
    EXPECT_TRUE(Audio::hasSound("Tone"));
    EXPECT_TRUE(Audio::hasPlaylist("Songs"));
    EXPECT_FALSE(Audio::hasPlaylist("Tone"));
}

TEST_F(AudioTest, BrokenRecipesAreRefusedWithTheirPlace) {
    auto dir = std::filesystem::path(testing::TempDir()) / "zerlinq-audio-broken";
    // The folder name is fixed, so leftovers of an earlier run are cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.toml") << "[A]\nstep = 0.1\nnotes = \"D4\"\n";
    std::ofstream(dir / "b.toml") << "[A]\nstep = 0.1\nnotes = \"D4\"\n";
    EXPECT_THROW(
        try { Audio::openSilent(dir); } catch (const RecipeError& e) {
            // The message is checked here and the error thrown on, because EXPECT_THROW must still
            // see it to check its type.
            EXPECT_NE(std::string(e.what()).find("A is already defined in"), std::string::npos) << e.what();
            throw;
        },
        RecipeError);
    std::filesystem::remove(dir / "b.toml");
    std::ofstream(dir / "playlists.toml") << "controllers = [\"C\"]\n[P]\nsongs = [\"Missing\"]\n";
    EXPECT_THROW(
        try { Audio::openSilent(dir); } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find("playlists.toml:3: Missing names no song"), std::string::npos)
                << e.what();
            throw;
        },
        RecipeError);
}

// The shipped sounds load, and every name the scenes use has a sound or a song.
TEST_F(AudioTest, ShippedSoundsLoad) {
    const char* env = std::getenv("ZERLINQ_ASSETS");
    auto folder = (env ? std::filesystem::path(env) : std::filesystem::path(ZERLINQ_DEFAULT_ASSETS)) / "sounds";
    Audio::openSilent(folder);
    for (const char* c : {"PLCtrl", "PLCtrl_Overlay"})
        EXPECT_NE(Audio::playlistController(c), nullptr) << c;
    for (const char* p : {"Playlist_Admin", "Playlist_Admin_Overlay", "Playlist_Fight", "Playlist_World"})
        EXPECT_TRUE(Audio::hasPlaylist(p)) << p;
    PlaylistController* c = Audio::playlistController("PLCtrl");
    c->startPlaylist("Playlist_Fight");
    // playClip finds only songs of the current playlist, so this also checks that Playlist_Fight
    // contains all six.
    for (const char* song : {"Music_Fight_Stealth_01", "Music_Fight_Brute_var1_partA", "Music_Fight_Brute_var1_partB",
                             "Music_Fight_Brute_var2_partA", "Music_Fight_Brute_var2_partB", "Music_Fight_Outcome_01"})
        EXPECT_TRUE(c->playClip(song)) << song;
    EXPECT_GT(Audio::sounds().size(), 60u);
}

} // namespace
} // namespace zq
