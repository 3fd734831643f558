/*
 * Turns TOML recipes into 16-bit stereo sound. Parsing resolves each table, its chain of bases and
 * its tracks into a SoundRecipe of instruments and timed notes, and throws RecipeError for a
 * mistake; rendering does not check the values again. Rendering adds each track's notes into a
 * float mix, then applies echo, reverb, the folding of loops, a DC blocker and a peak limit, in
 * that order. One random generator, seeded by the recipe, serves all notes in turn, so changing
 * one note can alter the noise and starting phases of those after it.
 */
#include "platform/audio/Synth.h"

#include <toml++/toml.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

namespace zq {
namespace {

constexpr double kRate = Pcm::kSampleRate;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// Envelope times are the time to fall by 40 dB: exp(-4.6) is 0.01.
constexpr float kFortyDecibels = 4.6f;
constexpr float kMinimumAttack = 0.001f;
constexpr float kPeakCeiling = 0.95f;
// Caps both a length given in the recipe and one worked out from the notes. Music is not bound by
// it.
constexpr double kMaximumEffectSeconds = 12;
// The filter's coefficients need a tangent, so renderNote works them out once in this many frames;
// a cutoff sweep therefore moves in small steps.
constexpr int kCutoffUpdateFrames = 16;
constexpr float kDcBlockPole = 0.9995f;

// ---- Reading -------------------------------------------------------------------------------------------------------

const std::set<std::string, std::less<>> kSoundKeys = {
    "voices",      "volume",     "loop",          "fade_in",   "fade_out",      "max_fade_volume",
    "length",      "bars",       "beats_per_bar", "echo_time", "echo_feedback", "echo_mix",
    "reverb_size", "reverb_mix", "seed",          "scale",     "base",          "track"};
const std::set<std::string, std::less<>> kTrackKeys = {
    "bpm",          "steps_per_beat", "step",   "notes",    "repeat",    "wave",       "gain",     "pan",
    "unison",       "detune",         "spread", "octave",   "glide",     "glide_time", "fm_ratio", "fm_index",
    "fm_index_end", "attack",         "decay",  "sustain",  "release",   "gate",       "filter",   "cutoff",
    "cutoff_end",   "resonance",      "lfo",    "lfo_rate", "lfo_depth", "echo_send"};

std::string where(const std::string& file, const toml::source_region& region) {
    return fmt::format("{}:{}: ", file, region.begin.line);
}

// Looks a key up in a chain of tables, nearest first.
class Scope {
public:
    // Keeps a reference to the file name and pointers into the parsed document, so both must
    // outlive the scope. The chain must not be empty: `fail` without a node reports the line of
    // its first table.
    Scope(const std::string& file, std::vector<const toml::table*> chain)
        : file_(file)
        , chain_(std::move(chain)) {}

    const toml::node* find(std::string_view key) const {
        for (const toml::table* t : chain_)
            if (const toml::node* n = t->get(key)) return n;
        return nullptr;
    }
    [[noreturn]] void fail(const toml::node& node, const std::string& message) const {
        throw RecipeError(where(file_, node.source()) + message);
    }
    [[noreturn]] void fail(const std::string& message) const {
        throw RecipeError(where(file_, chain_.front()->source()) + message);
    }

    // The bounds are inclusive and apply to what the recipe says; the fallback is returned
    // unchecked. Whole numbers are converted, so `gain = 1` reads as 1.0.
    double number(std::string_view key, double fallback, double low, double high) const {
        const toml::node* n = find(key);
        if (!n) return fallback;
        std::optional<double> v =
            n->is_integer() ? std::optional<double>(static_cast<double>(*n->value<int64_t>())) : n->value<double>();
        if (!v) fail(*n, fmt::format("{} must be a number", key));
        if (*v < low || *v > high) fail(*n, fmt::format("{} must lie between {} and {}", key, low, high));
        return *v;
    }
    float real(std::string_view key, double fallback, double low, double high) const {
        return static_cast<float>(number(key, fallback, low, high));
    }
    int integer(std::string_view key, int fallback, int low, int high) const {
        const toml::node* n = find(key);
        if (!n) return fallback;
        if (!n->is_integer()) fail(*n, fmt::format("{} must be a whole number", key));
        int64_t v = *n->value<int64_t>();
        if (v < low || v > high) fail(*n, fmt::format("{} must lie between {} and {}", key, low, high));
        return static_cast<int>(v);
    }
    bool flag(std::string_view key, bool fallback) const {
        const toml::node* n = find(key);
        if (!n) return fallback;
        if (!n->is_boolean()) fail(*n, fmt::format("{} must be true or false", key));
        return *n->value<bool>();
    }
    template <class E>
    E choice(std::string_view key, E fallback, std::initializer_list<std::pair<const char*, E>> m) const {
        const toml::node* n = find(key);
        if (!n) return fallback;
        auto text = n->value<std::string>();
        if (text)
            for (auto& [name, value] : m)
                if (*text == name) return value;
        std::string names;
        for (auto& [name, value] : m)
            names += std::string(names.empty() ? "" : ", ") + name;
        // Reached for an unknown word and also for a value that is not text, since `text` is empty
        // then.
        fail(*n, fmt::format("{} must be one of {}", key, names));
    }
    const std::string& file() const { return file_; }

private:
    const std::string& file_;
    std::vector<const toml::table*> chain_;
};

// A key must be in one of the two sets. A sound's own table may hold sound and track keys, the
// latter as defaults for its tracks or because it is its own single track; a table in a `track`
// list may hold track keys only.
void checkKeys(const toml::table& table, const std::set<std::string, std::less<>>& a,
               const std::set<std::string, std::less<>>& b, const std::string& file) {
    for (auto& [key, node] : table)
        if (!a.contains(key.str()) && !b.contains(key.str()))
            throw RecipeError(where(file, key.source()) + fmt::format("unknown key {}", key.str()));
}

Instrument readInstrument(const Scope& s) {
    Instrument i;
    i.wave = s.choice<Wave>("wave", Wave::Sine,
                            {{"sine", Wave::Sine},
                             {"triangle", Wave::Triangle},
                             {"square", Wave::Square},
                             {"saw", Wave::Saw},
                             {"noise", Wave::Noise}});
    i.gain = s.real("gain", 1, 0, 4);
    i.pan = s.real("pan", 0, -1, 1);
    i.unison = s.integer("unison", 1, 1, 8);
    i.detune = s.real("detune", 0, 0, 100);
    i.spread = s.real("spread", 0, 0, 1);
    i.octave = s.real("octave", 0, -4, 4);
    i.glide = s.real("glide", 1, 0.05, 20);
    i.glideTime = s.real("glide_time", 0, 0, 10);
    i.fmRatio = s.real("fm_ratio", 0, 0, 32);
    i.fmIndex = s.real("fm_index", 0, 0, 40);
    // Falls back to the starting index, so that without this key the modulation stays constant.
    i.fmIndexEnd = s.real("fm_index_end", i.fmIndex, 0, 40);
    // A recipe may say 0, but the attack is raised to a millisecond, because a note that starts at
    // full level clicks.
    i.attack = std::max(kMinimumAttack, s.real("attack", 0.005, 0, 10));
    i.decay = s.real("decay", 0.2, 0.001, 30);
    i.sustain = s.real("sustain", 1, 0, 1);
    i.release = s.real("release", 0.05, 0.002, 10);
    i.gate = s.real("gate", 1, 0.05, 1);
    i.filter = s.choice<FilterType>("filter", FilterType::None,
                                    {{"none", FilterType::None},
                                     {"lowpass", FilterType::Lowpass},
                                     {"highpass", FilterType::Highpass},
                                     {"bandpass", FilterType::Bandpass}});
    i.cutoff = s.real("cutoff", 20000, 20, 20000);
    // -1 stands for no sweep: renderNote moves the cutoff only when this is above 0.
    i.cutoffEnd = s.real("cutoff_end", -1, -1, 20000);
    i.resonance = s.real("resonance", 0.7, 0.3, 20);
    i.lfo = s.choice<LfoTarget>("lfo", LfoTarget::None,
                                {{"none", LfoTarget::None},
                                 {"pitch", LfoTarget::Pitch},
                                 {"amplitude", LfoTarget::Amplitude},
                                 {"cutoff", LfoTarget::Cutoff}});
    i.lfoRate = s.real("lfo_rate", 0, 0, 40);
    i.lfoDepth = s.real("lfo_depth", 0, 0, 1200);
    i.echoSend = s.real("echo_send", 1, 0, 1);
    return i;
}

bool inScale(const std::string& note) {
    // D minor pentatonic: C, D, F, G, A (pitch classes from C).
    constexpr std::array<bool, 12> kPentatonic = {true,  false, true,  false, false, true,
                                                  false, true,  false, true,  false, false};
    float f = Synth::noteFrequency(note);
    // Counts semitones from C of octave 4 by way of A at 440 Hz. D4 lies 7 below A4, so -7 + 9 =
    // 2, which is in the scale; F#4 gives -3 + 9 = 6, which is not. The name must be a valid note,
    // which readNotes checks first, as a frequency of 0 has no logarithm.
    int semitone = static_cast<int>(std::lround(12 * std::log2(f / 440.0f))) + 9; // from C
    // % keeps the sign in C++, so 12 is added for notes below C4: A3 gives -3, which becomes 9.
    return kPentatonic[static_cast<size_t>(((semitone % 12) + 12) % 12)];
}

std::vector<Note> readNotes(const Scope& s, const Instrument& instrument, bool music, bool anyScale,
                            double songLength) {
    const toml::node* n = s.find("notes");
    if (!n) s.fail("a track needs notes");
    auto text = n->value<std::string>();
    if (!text) s.fail(*n, "notes must be a text of steps");
    double step = 0;
    // A step in seconds wins over a bpm, even when the bpm stands nearer in the chain. At 120 bpm
    // with 4 steps per beat a step lasts 60 / 120 / 4 = 0.125 s.
    if (s.find("step"))
        step = s.number("step", 0, 0.001, 10);
    else if (s.find("bpm"))
        step = 60.0 / s.number("bpm", 0, 20, 400) / s.integer("steps_per_beat", 4, 1, 16);
    else
        s.fail(*n, "the notes need a step (seconds) or a bpm");
    bool repeat = s.flag("repeat", music);

    std::vector<std::string> tokens;
    std::istringstream in(*text);
    for (std::string t; in >> t;)
        if (t != "|") tokens.push_back(t);
    if (tokens.empty()) s.fail(*n, "notes are empty");

    std::vector<Note> notes;
    std::vector<size_t> open; // notes that a "-" extends
    size_t steps = tokens.size();
    // Repeats the pattern until the song is full, or cuts it when it is longer: 16 s at 0.125 s a
    // step take 128 steps. The small subtraction keeps a quotient a hair above 128 from becoming
    // 129. Effects have a song length of 0 and so run through their steps once, whatever `repeat`
    // says.
    if (repeat && songLength > 0) steps = static_cast<size_t>(std::ceil(songLength / step - 1e-9));
    for (size_t i = 0; i < steps; ++i) {
        const std::string& t = tokens[i % tokens.size()];
        double start = static_cast<double>(i) * step;
        // Lengthens every note of the last chord or hit, so "D4 - -" holds D4 for three steps.
        // After a rest `open` is empty and nothing grows. In a repeated pattern a leading "-"
        // extends the notes that ended the round before.
        if (t == "-") {
            for (size_t k : open)
                notes[k].length += step;
            continue;
        }
        open.clear();
        if (t == ".") continue;
        if (t == "x") {
            if (instrument.wave != Wave::Noise) s.fail(*n, "a hit \"x\" needs wave = \"noise\"");
            open.push_back(notes.size());
            // A hit has no pitch; frequency 0 is fine because the noise wave ignores its phase.
            notes.push_back({start, step, 0});
            continue;
        }
        std::istringstream chord(t);
        for (std::string name; std::getline(chord, name, '+');) {
            float f = Synth::noteFrequency(name);
            if (f <= 0) s.fail(*n, fmt::format("{} is not a note", name));
            if (!anyScale && !inScale(name))
                s.fail(*n, fmt::format("{} is outside D minor pentatonic (say scale = \"any\")", name));
            open.push_back(notes.size());
            notes.push_back({start, step, f});
        }
    }
    // Applied last, to the whole held length: two steps of 0.125 s at gate 0.5 sound for 0.125 s
    // before their release.
    for (Note& note : notes)
        note.length *= instrument.gate;
    return notes;
}

SoundRecipe readSound(const std::string& name, const toml::table& doc, const std::string& file, bool music) {
    std::vector<const toml::table*> chain;
    std::set<std::string> seen;
    // Follows `base` from table to table, nearest first, so that a sound's own keys hide those of
    // its bases. `seen` stops a ring of bases, which would otherwise never end.
    for (std::string at = name;;) {
        const toml::table* t = doc.get_as<toml::table>(at);
        if (!t) throw RecipeError(fmt::format("{}: {} names no sound of this file", file, at));
        if (!seen.insert(at).second)
            throw RecipeError(where(file, t->source()) + fmt::format("{} is its own base", name));
        checkKeys(*t, kSoundKeys, kTrackKeys, file);
        chain.push_back(t);
        const toml::node* base = t->get("base");
        if (!base) break;
        auto baseName = base->value<std::string>();
        if (!baseName) throw RecipeError(where(file, base->source()) + "base must name a sound");
        if (!doc.get_as<toml::table>(*baseName))
            throw RecipeError(where(file, base->source()) + fmt::format("{} names no sound of this file", *baseName));
        at = *baseName;
    }
    Scope s(file, chain);

    SoundRecipe r;
    r.name = name;
    r.file = file;
    r.music = music;
    r.voices = s.integer("voices", music ? 1 : 2, 1, 16);
    r.volume = s.real("volume", 1, 0, 1);
    r.loop = s.flag("loop", music);
    r.fadeIn = s.real("fade_in", 0.25, 0, 30);
    r.fadeOut = s.real("fade_out", 0.35, 0, 30);
    r.maxFadeVolume = s.real("max_fade_volume", 1, 0, 1);
    r.echoTime = s.real("echo_time", 0, 0, 2);
    r.echoFeedback = s.real("echo_feedback", 0, 0, 0.9);
    r.echoMix = s.real("echo_mix", 0, 0, 1);
    r.reverbSize = s.real("reverb_size", 0, 0, 1);
    r.reverbMix = s.real("reverb_mix", 0, 0, 1);
    // Without a seed the name supplies one, so differently named sounds usually get different
    // noise. The mask leaves 31 bits, which fit the int that `integer` takes.
    r.seed = static_cast<uint32_t>(
        s.integer("seed", static_cast<int>(std::hash<std::string>{}(name) & 0x7fffffff), 0, 0x7fffffff));
    bool anyScale = false;
    if (const toml::node* scale = s.find("scale")) {
        auto v = scale->value<std::string>();
        if (!v || (*v != "any" && *v != "pentatonic")) s.fail(*scale, "scale must be \"pentatonic\" or \"any\"");
        anyScale = *v == "any";
    }
    double songLength = 0;
    if (music) {
        // The sound or its bases must give the bpm, as it sets the song's length; a bpm inside a
        // track changes only that track's steps.
        const toml::node* bpmNode = s.find("bpm");
        if (!bpmNode) s.fail("music needs a bpm");
        double beat = 60.0 / s.number("bpm", 0, 20, 400);
        // 8 bars of 4 beats at 120 bpm last 8 * 4 * 0.5 = 16 s.
        songLength = s.integer("bars", 8, 1, 256) * s.integer("beats_per_bar", 4, 1, 16) * beat;
    }

    // Tracks: the sound's own `track` tables (each in front of the sound's chain), or the sound itself.
    std::vector<Scope> tracks;
    if (const toml::node* list = s.find("track")) {
        const toml::array* a = list->as_array();
        if (!a || a->empty()) s.fail(*list, "track must be a list of tables ([[NAME.track]])");
        for (const toml::node& item : *a) {
            const toml::table* t = item.as_table();
            if (!t) s.fail(item, "each track must be a table");
            checkKeys(*t, kTrackKeys, {}, file);
            // The track's own keys come first, then the sound's, then its bases'. As `track` is
            // looked up through the chain too, a sound without tracks takes over its base's list,
            // and its own keys then hide the base's plain keys but not those inside the tracks.
            std::vector<const toml::table*> trackChain{t};
            trackChain.insert(trackChain.end(), chain.begin(), chain.end());
            tracks.emplace_back(file, std::move(trackChain));
        }
    } else {
        tracks.push_back(s);
    }
    double end = 0;
    for (const Scope& ts : tracks) {
        Track track;
        track.instrument = readInstrument(ts);
        track.notes = readNotes(ts, track.instrument, music, anyScale, songLength);
        // The last note to fall silent decides the end, and that need not be the last to start.
        for (const Note& n : track.notes)
            end = std::max(end, n.start + n.length + track.instrument.release);
        r.tracks.push_back(std::move(track));
    }

    if (music) {
        r.length = songLength;
    } else if (s.find("length")) {
        r.length = s.number("length", 0, 0.01, kMaximumEffectSeconds);
    } else {
        // Leaves room for echoes until they fall to 1%: feedback 0.5 takes ln 0.01 / ln 0.5, about
        // 6.6 rounds, so an echo time of 0.25 s adds about 1.7 s. Feedback 0 has a single echo and
        // no usable logarithm, hence its own branch. Reverb adds 0.5 to 3 s by size.
        double tail = 0;
        if (r.echoMix > 0 && r.echoFeedback > 0)
            tail += r.echoTime * std::log(0.01) / std::log(r.echoFeedback);
        else if (r.echoMix > 0)
            tail += r.echoTime;
        if (r.reverbMix > 0) tail += 0.5 + 2.5 * r.reverbSize;
        r.length = std::min(kMaximumEffectSeconds, end + tail);
    }
    return r;
}

// ---- Rendering -----------------------------------------------------------------------------------------------------

struct SineTable {
    static constexpr int kSize = 4096;
    // One entry more than a full cycle, so that interpolating from the last step can read its
    // right neighbour without wrapping.
    std::array<float, kSize + 1> values{};
    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            values[static_cast<size_t>(i)] = std::sin(kTwoPi * i / kSize);
    }
    // phase in cycles, any value
    float operator()(double phase) const {
        // Subtracting the floor brings negative phases into the cycle as well: -0.25 becomes 0.75,
        // which is entry 3072.
        double p = (phase - std::floor(phase)) * kSize;
        int i = static_cast<int>(p);
        float f = static_cast<float>(p - i);
        return values[static_cast<size_t>(i)] +
               f * (values[static_cast<size_t>(i) + 1] - values[static_cast<size_t>(i)]);
    }
};
const SineTable sine;

// An xorshift generator: the same seed gives the same sequence. A state of 0 would stay 0 for
// good; the added 1 keeps seed 0 out of that.
class Random {
public:
    explicit Random(uint32_t seed)
        : state_(seed * 2654435761u + 1) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float bipolar() { return static_cast<float>(next()) / 2147483648.0f - 1.0f; }
    float unit() { return static_cast<float>(next()) / 4294967296.0f; }

private:
    uint32_t state_;
};

// Band-limited step correction (PolyBLEP) for saw and square.
float blep(double t, double dt) {
    // Just after the jump. With dt = 0.01 and t = 0.005, x is 0.5 and the result -0.25, so the saw
    // gives -0.99 + 0.25 = -0.74 in place of -0.99.
    if (t < dt) {
        double x = t / dt;
        return static_cast<float>(x + x - x * x - 1);
    }
    // Just before the jump, the mirror image: t = 0.995 gives +0.25 and the saw 0.74. The wave
    // thus passes through 0 over two samples instead of leaping, which softens the false tones of
    // a hard edge.
    if (t > 1 - dt) {
        double x = (t - 1) / dt;
        return static_cast<float>(x * x + x + x + 1);
    }
    return 0;
}

// `phase` is in cycles and may have any value; `dt` is the phase step per frame, which sets the
// width of the corrected edges. The triangle has corners but no jumps and goes without correction.
float oscillator(Wave wave, double phase, double dt, Random& random) {
    double t = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return sine(t);
    case Wave::Triangle:
        return static_cast<float>(4 * std::abs(t - 0.5) - 1);
    case Wave::Saw:
        return static_cast<float>(2 * t - 1) - blep(t, dt);
    case Wave::Square: {
        // The phase seen from the falling edge in the middle of the cycle. That edge drops where
        // the one at 0 rises, so its correction has the opposite sign.
        double half = t + 0.5 - std::floor(t + 0.5);
        return (t < 0.5 ? 1.0f : -1.0f) + blep(t, dt) - blep(half, dt);
    }
    case Wave::Noise:
        return random.bipolar();
    }
    return 0;
}

// Topology-preserving state-variable filter.
struct Svf {
    // `ic1` and `ic2` are the filter's memory; the rest are coefficients. `set` replaces only the
    // coefficients, so the cutoff can move while a note sounds. It must run before the first
    // `run`, as the coefficients start at 0.
    float ic1 = 0, ic2 = 0, g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    void set(float cutoff, float q) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stays
        // under 0.45 of it. This also catches a cutoff that the LFO pushes out of range.
        cutoff = std::clamp(cutoff, 20.0f, static_cast<float>(kRate * 0.45));
        g = std::tan(std::numbers::pi_v<float> * cutoff / static_cast<float>(kRate));
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float run(FilterType type, float v0) {
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
        case FilterType::Lowpass:
            return v2;
        case FilterType::Highpass:
            // The input is the sum of low, high and k times band, so the highpass is what remains
            // after taking the other two away.
            return v0 - k * v1 - v2;
        case FilterType::Bandpass:
            return v1;
        case FilterType::None:
            break;
        }
        return v0;
    }
};

// Attack, decay towards sustain, and a release that falls to exactly 0; advanced one frame at a time.
class Envelope {
public:
    // Keeps a reference to the instrument, which must outlive the envelope. `held` is the note's
    // length without its release.
    Envelope(const Instrument& in, double held)
        : in_(in)
        , attackStep_(1.0f / std::max(1.0f, in.attack * static_cast<float>(kRate)))
        , decayFactor_(std::exp(-kFortyDecibels / (in.decay * static_cast<float>(kRate))))
        , heldFrames_(static_cast<size_t>(held * kRate))
        , releaseFrames_(std::max<size_t>(1, static_cast<size_t>(in.release * kRate))) {}
    float next() {
        if (frame_ < heldFrames_) {
            if (attacking_) {
                level_ += attackStep_;
                if (level_ >= 1) level_ = 1, attacking_ = false;
            } else {
                // The distance to sustain shrinks by a fixed factor each frame and is down to 1%
                // after the decay time: with sustain 0.5 the level is then 0.505.
                level_ = in_.sustain + (level_ - in_.sustain) * decayFactor_;
            }
            // Remembers the last held level, so a note let go during its attack falls from where
            // it had got to, without a jump up to 1.
            releaseFrom_ = level_;
        }
        size_t f = frame_++;
        if (f < heldFrames_) return level_;
        size_t r = f - heldFrames_;
        if (r >= releaseFrames_) return 0;
        // Squaring makes the fall fast at first and gentle at the end: halfway through the release
        // the level is a quarter of where it began.
        float fall = 1 - static_cast<float>(r) / static_cast<float>(releaseFrames_);
        return releaseFrom_ * fall * fall;
    }

private:
    const Instrument& in_;
    float attackStep_, decayFactor_;
    size_t heldFrames_, releaseFrames_;
    size_t frame_ = 0;
    float level_ = 0, releaseFrom_ = 0;
    bool attacking_ = true;
};

// Adds one note of an instrument into a stereo float buffer.
void renderNote(const Instrument& in, const Note& note, std::vector<float>& out, Random& random) {
    size_t totalFrames = out.size() / 2;
    double total = note.length + in.release;
    auto first = static_cast<size_t>(std::llround(note.start * kRate));
    auto count = static_cast<size_t>(std::ceil(total * kRate));
    if (first >= totalFrames) return;
    // Cuts a note that would ring past the buffer. For loops the buffer includes the tail that
    // `render` folds back.
    count = std::min(count, totalFrames - first);
    // Without a glide time the glide lasts as long as the note is held; the lower bound avoids a
    // length of 0.
    double glideTime = in.glideTime > 0 ? in.glideTime : std::max(note.length, 0.001);
    // Copies that are out of step add up in power rather than in level, so each is divided by the
    // root of their number: four copies play at half gain each.
    float copyGain = in.gain / std::sqrt(static_cast<float>(in.unison));

    for (int u = 0; u < in.unison; ++u) {
        // Spreads the copies evenly from -1 to 1. Three copies with detune 20 lie at -10, 0 and
        // +10 cents, so detune is the full width from lowest to highest.
        float position = in.unison > 1 ? -1 + 2.0f * u / static_cast<float>(in.unison - 1) : 0;
        float cents = position * in.detune * 0.5f;
        float pan = std::clamp(in.pan + position * in.spread, -1.0f, 1.0f);
        // Equal-power panning: the angle runs from 0 (left) to a quarter turn (right). In the
        // middle both sides get 0.707, and the squares of the two always add up to the same power.
        float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
        float left = std::cos(angle) * copyGain, right = std::sin(angle) * copyGain;
        double base = note.frequency * std::exp2(in.octave + cents / 1200.0);
        // Random starts keep unison copies from lining up into one loud peak, while a single voice
        // starts at phase 0. The LFO phase is drawn even when there is no LFO, so switching one on
        // leaves the random sequence as it was.
        double phase = in.unison > 1 ? random.unit() : 0, modPhase = 0, lfoPhase = random.unit();
        Svf svf;
        Envelope envelope(in, note.length);
        auto glideFrames = static_cast<size_t>(glideTime * kRate);
        // A factor applied once a frame, so pitch moves evenly in musical steps: glide 2 takes 220
        // Hz through 311 Hz halfway to 440 Hz, where it stays.
        double glideStep = std::pow(static_cast<double>(in.glide), 1.0 / std::max<double>(1, glideFrames));
        double f = base;
        double lfoStep = in.lfoRate / kRate;
        // The same idea over the note and its release: from 4000 to 500 Hz the cutoff passes 1414
        // Hz halfway. The FM index below moves in a straight line instead.
        double cutoffRatio = in.cutoffEnd > 0 ? std::pow(in.cutoffEnd / in.cutoff, 1.0 / (total * kRate)) : 1;
        double cutoff = in.cutoff;
        float indexStep = (in.fmIndexEnd - in.fmIndex) / static_cast<float>(total * kRate);
        float index = in.fmIndex;
        for (size_t i = 0; i < count; ++i) {
            float env = envelope.next();
            if (i < glideFrames) f *= glideStep;
            float lfo = in.lfo != LfoTarget::None ? sine(lfoPhase) : 0;
            lfoPhase += lfoStep;
            // The depth's unit depends on the target: cents for pitch, octaves for cutoff, and for
            // amplitude the share of the level taken away.
            double pitch = in.lfo == LfoTarget::Pitch ? f * std::exp2(lfo * in.lfoDepth / 1200.0) : f;
            if (in.filter != FilterType::None && i % kCutoffUpdateFrames == 0) {
                float c = static_cast<float>(cutoff);
                if (in.lfo == LfoTarget::Cutoff) c *= std::exp2(lfo * in.lfoDepth);
                svf.set(c, in.resonance);
            }
            cutoff *= cutoffRatio;
            double dt = pitch / kRate;
            double offset = 0;
            if (in.fmRatio > 0) {
                // The index is in radians and the phase in cycles, hence the division. The offset
                // is added only when the oscillator is read and never gathers in `phase`, so the
                // base pitch does not drift.
                offset = index * sine(modPhase) / kTwoPi;
                modPhase += dt * in.fmRatio;
                index += indexStep;
            }
            float v = oscillator(in.wave, phase + offset, dt, random);
            phase += dt;
            if (in.filter != FilterType::None) v = svf.run(in.filter, v);
            v *= env;
            // The factor swings between 1 and 1 - depth: depth 0.5 moves the level between full
            // and half, never above full.
            if (in.lfo == LfoTarget::Amplitude) v *= 1 - in.lfoDepth * 0.5f * (1 + lfo);
            out[(first + i) * 2] += v * left;
            out[(first + i) * 2 + 1] += v * right;
        }
    }
}

// Adds the echoes of `send` to `buf`.
void applyEcho(std::vector<float>& buf, const std::vector<float>& send, float time, float feedback, float mix) {
    // A delay shorter than one frame would leave an empty line, so it counts as no echo.
    auto delay = static_cast<size_t>(time * kRate);
    if (delay == 0 || mix <= 0) return;
    size_t frames = buf.size() / 2;
    // A ring of exactly `delay` frames: each slot is read before it is overwritten, so what is
    // read went in `delay` frames earlier.
    std::vector<float> line(delay * 2, 0);
    for (size_t i = 0, p = 0; i < frames; ++i, p = p + 1 == delay ? 0 : p + 1) {
        float dl = line[p * 2], dr = line[p * 2 + 1];
        // Ping-pong: each echo comes from the other side.
        line[p * 2] = send[i * 2 + 1] + feedback * dr;
        // A sound sent on the left alone is first heard again on the right at `mix`, then on the
        // left at `mix * feedback`, and so on.
        line[p * 2 + 1] = send[i * 2] + feedback * dl;
        buf[i * 2] += mix * dl;
        buf[i * 2 + 1] += mix * dr;
    }
}

// A small reverberator: parallel damped combs into series all-passes, per channel.
void applyReverb(std::vector<float>& buf, float size, float mix) {
    if (mix <= 0) return;
    constexpr std::array<int, 4> kCombs = {1116, 1188, 1277, 1356};
    constexpr std::array<int, 2> kAllPasses = {556, 441};
    constexpr int kStereoSpread = 23;
    constexpr float kDamp = 0.35f, kAllPassGain = 0.5f, kInputGain = 0.12f;
    // Runs from 0.70 to 0.97. It has to stay below 1, or the combs would grow instead of dying
    // away.
    float feedback = 0.70f + 0.27f * size;
    size_t frames = buf.size() / 2;
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float> wet(frames, 0);
        for (int length : kCombs) {
            // The lengths differ so that the combs' repeats do not fall together. The right
            // channel's lines are 23 frames longer, which makes the two sides differ and the
            // reverb sound wide.
            std::vector<float> line(static_cast<size_t>(length + ch * kStereoSpread), 0);
            float low = 0;
            for (size_t i = 0, p = 0, n = line.size(); i < frames; ++i, p = p + 1 == n ? 0 : p + 1) {
                float y = line[p];
                // A lowpass inside the loop: high tones lose more on each round than low ones, as
                // in a real room.
                low = y * (1 - kDamp) + low * kDamp;
                line[p] = buf[i * 2 + static_cast<size_t>(ch)] * kInputGain + low * feedback;
                wet[i] += y;
            }
        }
        for (int length : kAllPasses) {
            std::vector<float> line(static_cast<size_t>(length + ch * kStereoSpread), 0);
            for (size_t i = 0, p = 0, n = line.size(); i < frames; ++i, p = p + 1 == n ? 0 : p + 1) {
                float y = line[p];
                line[p] = wet[i] + y * kAllPassGain;
                wet[i] = y - wet[i];
            }
        }
        // Added only after the combs have read the whole channel; written any earlier, the reverb
        // would feed on its own output.
        for (size_t i = 0; i < frames; ++i)
            buf[i * 2 + static_cast<size_t>(ch)] += mix * wet[i];
    }
}

} // namespace

std::vector<SoundRecipe> Synth::parseText(const std::string& text, const std::string& fileName, bool music) {
    toml::table doc;
    try {
        doc = toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        throw RecipeError(where(fileName, e.source()) + std::string(e.description()));
    }
    std::vector<SoundRecipe> out;
    // Each table is read as a sound of its own, even one that serves others as a base, so a base
    // must be complete, notes included.
    for (auto& [key, node] : doc) {
        if (!node.is_table())
            throw RecipeError(where(fileName, key.source()) + fmt::format("{} must be a sound table", key.str()));
        out.push_back(readSound(std::string(key.str()), doc, fileName, music));
    }
    return out;
}

std::vector<SoundRecipe> Synth::parseFile(const std::filesystem::path& file, bool music) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(fmt::format("{}:1: cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    return parseText(text.str(), file.string(), music);
}

float Synth::noteFrequency(const std::string& name) {
    // Semitones from the A of the same octave number. Octaves begin at C, so C to G lie below
    // their A and only B lies above it.
    static constexpr std::array<int, 7> kFromA = {0, 2, -9, -7, -5, -4, -2}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kFromA[static_cast<size_t>(name[0] - 'A')];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // Exactly one digit must follow the letter and its accidental; the length is tested first, so
    // "A#" does not read past its end. 0 marks a bad name for the caller.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    int octave = name[i] - '0';
    // "Bb3" gives 2 - 1 - 12 = -11 semitones from A4, about 233 Hz.
    return 440.0f * std::exp2(static_cast<float>(semitone + (octave - 4) * 12) / 12.0f);
}

Pcm Synth::render(const SoundRecipe& recipe) {
    auto frames = static_cast<size_t>(std::llround(recipe.length * kRate));
    // A loop renders past its end and folds what rings on back onto the start, so that it has no seam.
    size_t tailFrames = 0;
    if (recipe.loop) {
        double tail = 0;
        for (const Track& t : recipe.tracks)
            tail = std::max(tail, static_cast<double>(t.instrument.release));
        // Six echoes are allowed for, however strong the feedback. A release of 1 s, an echo time
        // of 0.5 s and a reverb of size 0.4 make a tail of 1 + 3 + 1.5 = 5.5 s.
        tail += recipe.echoMix > 0 ? recipe.echoTime * 6 : 0;
        tail += recipe.reverbMix > 0 ? 0.5 + 2.5 * recipe.reverbSize : 0;
        // The tail is folded back once, so it may not be longer than the loop itself.
        tailFrames = std::min(frames, static_cast<size_t>(tail * kRate));
    }
    std::vector<float> mix((frames + tailFrames) * 2, 0), send;
    bool echo = recipe.echoMix > 0 && recipe.echoTime > 0;
    if (echo) send.assign(mix.size(), 0);
    Random random(recipe.seed);
    // Each track is rendered by itself first, because its share of the echo is set by its own
    // `echoSend`. The buffer is cleared and used again for the next track.
    std::vector<float> track(mix.size());
    for (const Track& t : recipe.tracks) {
        std::fill(track.begin(), track.end(), 0.0f);
        for (const Note& note : t.notes)
            renderNote(t.instrument, note, track, random);
        for (size_t i = 0; i < mix.size(); ++i)
            mix[i] += track[i];
        if (echo)
            for (size_t i = 0; i < mix.size(); ++i)
                send[i] += track[i] * t.instrument.echoSend;
    }
    if (echo) applyEcho(mix, send, recipe.echoTime, recipe.echoFeedback, recipe.echoMix);
    // Comes after the echo, so the echoes reverberate too.
    applyReverb(mix, recipe.reverbSize, recipe.reverbMix);
    // Must follow echo and reverb, whose ringing is part of the tail. For effects there is no tail
    // and nothing happens.
    for (size_t i = 0; i < tailFrames * 2; ++i)
        mix[i] += mix[frames * 2 + i];
    mix.resize(frames * 2);

    // A DC blocker, then a ceiling so that no recipe can clip.
    float peak = 0;
    for (int ch = 0; ch < 2; ++ch) {
        float x1 = 0, y1 = 0;
        for (size_t i = static_cast<size_t>(ch); i < mix.size(); i += 2) {
            // Passes changes on and lets a constant level leak away: a steady input gives x - x =
            // 0 plus a slightly smaller share of the last output each frame. An offset would
            // otherwise use up headroom.
            float y = mix[i] - x1 + kDcBlockPole * y1;
            x1 = mix[i];
            y1 = y;
            mix[i] = y;
            peak = std::max(peak, std::abs(y));
        }
    }
    // Only turns down, by one factor for both channels, so the balance is kept: a peak of 1.9
    // gives 0.5, while a quiet sound stays quiet.
    float scale = peak > kPeakCeiling ? kPeakCeiling / peak : 1.0f;
    // The last milliseconds of an effect fall to silence, so that nothing clicks when it ends.
    if (!recipe.loop) {
        // Runs backwards from the last frame, which is multiplied by 0, up to almost 1 three
        // milliseconds earlier. An effect shorter than that is ramped over its whole length.
        size_t ramp = std::min(frames, static_cast<size_t>(0.003 * kRate));
        for (size_t i = 0; i < ramp; ++i) {
            float g = static_cast<float>(i) / static_cast<float>(ramp);
            mix[(frames - 1 - i) * 2] *= g;
            mix[(frames - 1 - i) * 2 + 1] *= g;
        }
    }
    Pcm pcm;
    pcm.samples.resize(mix.size());
    // Scales by 32767 on both sides, so that +1 still fits 16 bits.
    for (size_t i = 0; i < mix.size(); ++i)
        pcm.samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

bool Synth::writeWav(const Pcm& pcm, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Numbers go out in the machine's byte order, while WAV wants the lowest byte first, so this
    // relies on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    auto bytes = static_cast<uint32_t>(pcm.samples.size() * sizeof(int16_t));
    out.write("RIFF", 4);
    // RIFF counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(Pcm::kChannels);
    u32(Pcm::kSampleRate);
    u32(Pcm::kSampleRate * Pcm::kChannels * 2);
    u16(Pcm::kChannels * 2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.samples.data()), bytes);
    return static_cast<bool>(out);
}

} // namespace zq
