#pragma once
// The synthesiser: sounds and music are rendered from small recipe files instead of being recorded.
//
// A recipe file (TOML) holds one or more sounds, each a table named by the sound:
//
//   [UI_Confirm]                 # group settings, then the instrument, then the notes
//   voices = 3                   # how many may sound at once
//   volume = 0.6
//   wave = "sine"                # sine, triangle, square, saw, noise
//   attack = 0.004               # seconds; decay is the time to fall 40 dB towards sustain
//   decay = 0.25
//   sustain = 0
//   step = 0.07                  # seconds per pattern step (or bpm and steps_per_beat)
//   notes = "D5 A5"              # one token per step: a note, a chord "D3+A3", "." rest, "-" hold, "x" a hit
//
// A sound may add an echo (echo_time, echo_feedback, echo_mix; each track sends echo_send of itself into it) and
// a reverb (reverb_size, reverb_mix). A sound with `[[NAME.track]]` tables mixes several instruments; a track reads
// every instrument key it lacks from its sound, and a sound reads what it lacks from the sound named by `base`. Music
// recipes add `bars`. Loops (music, and effects with `loop = true`) have no seam: what rings past the end is folded
// back onto the start. Notes keep to D minor pentatonic unless the sound says `scale = "any"`.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq {

// 16-bit stereo samples, interleaved.
struct Pcm {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / kChannels; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
enum class LfoTarget { None, Pitch, Amplitude, Cutoff };

struct Instrument {
    Wave wave = Wave::Sine;
    float gain = 1;
    float pan = 0;       // -1 left .. 1 right
    int unison = 1;      // copies of each note, detuned and spread
    float detune = 0;    // cents between the outermost copies
    float spread = 0;    // 0..1 stereo width of the copies
    float octave = 0;    // added to every note
    float glide = 1;     // pitch ratio reached at the end of each note
    float glideTime = 0; // seconds to reach it; 0: the note's length
    float fmRatio = 0;   // modulator frequency / carrier frequency; 0: no FM
    float fmIndex = 0;   // modulation depth in radians at the note's start
    float fmIndexEnd = 0;
    float attack = 0.005f, decay = 0.2f, sustain = 1, release = 0.05f;
    float gate = 1; // share of the note's steps that it is held
    FilterType filter = FilterType::None;
    float cutoff = 20000, cutoffEnd = -1, resonance = 0.7f; // Hz; -1: no sweep; resonance as Q
    LfoTarget lfo = LfoTarget::None;
    float lfoRate = 0, lfoDepth = 0; // Hz; cents, share of amplitude or octaves of cutoff
    float echoSend = 1;              // share of the track that goes into the sound's echo
};

struct Note {
    double start = 0;    // seconds
    double length = 0;   // seconds held, before the release
    float frequency = 0; // Hz; 0 for a hit of noise
};

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
};

struct SoundRecipe {
    std::string name;
    std::string file;
    bool music = false;
    // Group settings.
    int voices = 2;
    float volume = 1;
    bool loop = false;
    float fadeIn = 0.25f, fadeOut = 0.35f, maxFadeVolume = 1;
    // Seconds of the rendered buffer: the loop for music; for an effect, until the last note and its echoes have
    // rung out (or the recipe's `length`).
    double length = 0;
    uint32_t seed = 0;
    float echoTime = 0, echoFeedback = 0, echoMix = 0;
    float reverbSize = 0, reverbMix = 0;
    std::vector<Track> tracks;
};

// A recipe that cannot be read; the message starts with "file:line:".
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Synth {
// Reads every sound of a recipe file; `music` marks them as music. Throws RecipeError.
std::vector<SoundRecipe> parseFile(const std::filesystem::path& file, bool music);
std::vector<SoundRecipe> parseText(const std::string& text, const std::string& fileName, bool music);
// Renders a recipe; deterministic. Safe to call from a worker thread.
Pcm render(const SoundRecipe& recipe);
// The frequency of a note name such as "D4", "F#3" or "Bb2" (A4 = 440 Hz); 0 when it is not one.
float noteFrequency(const std::string& name);
// Writes 16-bit stereo PCM as a WAV file; false when it cannot.
bool writeWav(const Pcm& pcm, const std::filesystem::path& file);
} // namespace Synth

} // namespace zq
