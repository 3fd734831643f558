#pragma once
// The audio manager: named sounds played through groups of voices, and music played by named playlist
// controllers that cross-fade between songs. Sounds and songs are synthesised from the recipes of the sounds
// folder (see Synth.h); songs are rendered on a worker thread and start when ready.
//
// Volumes multiply: a voice's own volume, its sound's volume, and the master volume of effects or of music;
// music also sits kMusicTrimDecibels under the effects. Fades and song changes advance in Audio::update, which
// the loop calls once a frame, on the engine's clock (Clock.h), so tests that replace it see fades at once.
// Without a sound device everything works the same, silently.
//
// Everything here is used from the main thread. Voices and controllers live until Audio::close. While it is not
// open, the manager knows no sound and no controller.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zq {

class SoundGroup;
struct AudioState;

// One voice of a sound group: plays the group's sound once (or looped) at its own volume.
class Voice {
public:
    SoundGroup& group() const { return *group_; }
    // Playing or paused; false once stopped or played out.
    bool playing() const;
    bool paused() const { return paused_; }
    float volume() const { return volume_; }
    // Sets the volume at once (0..1) and ends a fade.
    void setVolume(float volume);
    // Moves the volume to `volume` over `seconds` (at once when 0); the voice keeps playing at 0.
    void fadeTo(float volume, double seconds);
    // Fades to 0 over the group's fade-out time, then stops.
    void fadeOut();
    bool fading() const { return fadeLeft_ > 0; }
    // Position in the sound, seconds; setTime wraps into its length.
    double time() const;
    void setTime(double seconds);
    double length() const;
    void pause();
    void resume();
    void stop();

private:
    friend struct AudioState;
    friend class SoundGroup;
    SoundGroup* group_ = nullptr;
    int source_ = -1; // back-end source while playing
    float volume_ = 1;
    float fadeFrom_ = 1, fadeTarget_ = 1;
    double fadeTotal_ = 0, fadeLeft_ = 0;
    bool stopAfterFade_ = false;
    bool paused_ = false;
    bool pausedByAll_ = false;
    uint64_t startOrder_ = 0;
};

// A named sound with a fixed number of voices and its fade settings.
class SoundGroup {
public:
    const std::string& name() const { return name_; }
    std::span<Voice> voices() { return voices_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int playingCount() const;
    double fadeInTime() const { return fadeIn_; }
    double fadeOutTime() const { return fadeOut_; }
    float maxFadeVolume() const { return maxFadeVolume_; }
    float volume() const { return volume_; }
    bool looped() const { return loop_; }
    double length() const { return length_; }
    // Starts a free voice at `volume`; nullptr when every voice is busy (or the sound is still being rendered).
    Voice* play(float volume = 1);
    void stopAll();

private:
    friend struct AudioState;
    friend class Voice;
    std::string name_;
    std::vector<Voice> voices_;
    double fadeIn_ = 0, fadeOut_ = 0, length_ = 0;
    float maxFadeVolume_ = 1, volume_ = 1;
    bool loop_ = false;
    int buffer_ = -1;
};

// Plays one playlist at a time, cross-fading between its songs.
class PlaylistController {
public:
    enum class State { Stopped, Playing, CrossFading, Paused };

    const std::string& name() const { return name_; }
    // The current playlist's name; "" when none was chosen.
    const std::string& playlistName() const { return playlist_; }
    // The song that plays (or will, once rendered); "" when stopped.
    const std::string& songName() const;
    State state() const;
    bool playing() const { return state() == State::Playing; }
    bool crossFading() const { return state() == State::CrossFading; }
    bool paused() const { return state() == State::Paused; }

    // Makes `playlist` current; with `start`, plays its first song. False (and nothing changes) for an unknown name.
    bool changePlaylist(const std::string& playlist, bool start = true);
    bool startPlaylist(const std::string& playlist) { return changePlaylist(playlist, true); }
    void stop();
    // Cross-fades to the named song of the current playlist; false when it has none of that name.
    bool playClip(const std::string& song);
    // Cross-fades to the song after the current one (or plays the first), also when stopped or paused.
    void playNextSong();
    void pause();
    void resume();
    float volume() const { return volume_; }
    void setVolume(float volume);
    void fadeTo(float volume, double seconds);
    // Whether the playlist starts again after its last song (songs that repeat themselves never end).
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

private:
    friend struct AudioState;
    struct Deck {
        int song = -1; // index into the loaded songs
        int source = -1;
        float level = 0, from = 0, to = 0;
        double fadeTotal = 0, fadeLeft = 0;
        bool started = false; // false while its song is being rendered
    };
    void crossFadeTo(int index);
    void retire(double fade);
    std::string name_;
    std::string playlist_;
    Deck current_, leaving_;
    float volume_ = 1, fadeFrom_ = 1, fadeTarget_ = 1;
    double fadeTotal_ = 0, fadeLeft_ = 0;
    int index_ = -1, lastIndex_ = -1; // place in the playlist of the current and of the last song
    bool loop_ = true;
    bool paused_ = false;
};

namespace Audio {
// Music sits this far under the effects.
constexpr float kMusicTrimDecibels = -10;

// Opens the default sound device (or goes silent, saying so once) and reads the recipes of `soundsFolder`: every
// `*.toml` is effects, `music/*.toml` songs and `playlists.toml` the playlists and controllers. A recipe that cannot
// be read throws RecipeError, with its file and line.
void open(const std::filesystem::path& soundsFolder);
// For tests: mixes into memory at `sampleRate` instead of a device; read it with renderLoopback.
void openLoopback(const std::filesystem::path& soundsFolder, int sampleRate);
// Without a device: plays nothing, but voices, fades and songs run their course on the clock.
void openSilent(const std::filesystem::path& soundsFolder);
void close();
bool isOpen();
// How many times the audio was opened: groups and voices taken while it stays the same are still valid.
int openCount();
bool hasDevice();

// Advances fades and songs, and takes over songs the worker has rendered. Once a frame.
void update();
// Waits until every song is rendered and taken over (tests and tools).
void finishRendering();

bool hasSound(const std::string& name);
// The group of a sound; nullptr for an unknown name.
SoundGroup* group(const std::string& name);
// Plays a sound once (or looped, as its recipe says) at `volume`. An empty name plays nothing; an unknown one is
// reported once and remembered in missingSounds. Returns the voice, or nullptr.
Voice* play(const std::string& name, float volume = 1);
std::vector<std::string> sounds();
std::vector<std::string> missingSounds();

// Pauses every voice that plays, and resumes them; music goes on.
void pauseAll();
void resumeAll();
// Stops every voice of one sound (nothing for an unknown or empty name), or of all.
void stopSound(const std::string& name);
void stopAllSounds();

float effectsVolume();
void setEffectsVolume(float volume);
float musicVolume();
void setMusicVolume(float volume);

PlaylistController* playlistController(const std::string& name);
bool hasPlaylist(const std::string& name);
void stopAllPlaylists();

// Loopback only: mixes the next frames (stereo, interleaved) into `out`.
void renderLoopback(std::span<float> out);
} // namespace Audio

} // namespace zq
