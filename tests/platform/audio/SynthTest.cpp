/*
 * Checks the step from recipe text to samples: parsing with its error messages, inheritance
 * between sounds and tracks, note names, and rendering. The first tests parse short texts written
 * in place, so the expected lines, lengths and frequencies can be worked out by hand. The later
 * part renders the shipped recipe files, measures the samples and writes a few of them as WAV
 * files beside the assets folder, in build/sounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/audio/Synth.h"

namespace zq {
namespace {

// The environment variable goes before the folder compiled in, so the tests can run against
// another set of assets.
std::filesystem::path assetFolder() {
    const char* env = std::getenv("ZERLINQ_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path(ZERLINQ_DEFAULT_ASSETS);
}

// Returns an empty string when the text parses. No expected message is found in that, so a recipe
// accepted by mistake fails its case.
std::string messageOf(const std::string& text) {
    try {
        Synth::parseText(text, "bad.toml", false);
    } catch (const RecipeError& e) {
        return e.what();
    }
    return "";
}

TEST(Recipe, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text has one mistake. The place is the line of the faulty key, with blank lines
    // counted, as in the third case. If something is missing, it is the line that needs it: the
    // notes line for a missing step, the table header for missing notes.
    const Case cases[] = {
        {"[A]\nstep = 0.1\nnotes = \"D4\"\nwave = \n", "bad.toml:4: "},
        {"[A]\nstep = 0.1\nnotes = \"D4\"\nwaev = \"sine\"\n", "bad.toml:4: unknown key waev"},
        {"[A]\nstep = 0.1\n\nnotes = \"D4 E4\"\n", "bad.toml:4: E4 is outside D minor pentatonic"},
        {"[A]\nstep = 0.1\nnotes = \"D4 H4\"\n", "bad.toml:3: H4 is not a note"},
        {"[A]\nstep = 0.1\nnotes = \"D4\"\nwave = \"sinus\"\n", "bad.toml:4: wave must be one of sine"},
        {"[A]\nstep = 0.1\nnotes = \"D4\"\nvoices = 99\n", "bad.toml:4: voices must lie between 1 and 16"},
        {"[A]\nnotes = \"D4\"\n", "bad.toml:2: the notes need a step"},
        {"[A]\nstep = 0.1\n", "bad.toml:1: a track needs notes"},
        {"[A]\nstep = 0.1\nnotes = \"x\"\n", "a hit \"x\" needs wave = \"noise\""},
        {"[A]\nbase = \"B\"\n[B]\nbase = \"A\"\n", "A is its own base"},
        {"[A]\nbase = \"C\"\n", "bad.toml:2: C names no sound of this file"},
        {"tempo = 3\n", "bad.toml:1: tempo must be a sound table"},
    };
    for (const Case& c : cases)
        EXPECT_NE(messageOf(c.text).find(c.expected), std::string::npos) << c.text << " gave " << messageOf(c.text);
}

TEST(Recipe, TracksInheritAndPatternsRepeat) {
    auto sounds = Synth::parseText(R"(
[Song]
bpm = 120
bars = 2
attack = 0.5
[[Song.track]]
steps_per_beat = 1
notes = "D3 - . A3"
[[Song.track]]
attack = 0.01
steps_per_beat = 2
notes = "D4+F4"
[Other]
base = "Song"
bars = 1
)",
                                   "song.toml", true);
    ASSERT_EQ(sounds.size(), 2u);
    // The name must exist, since the result of the search is dereferenced without a check. The
    // recipe is returned as a copy.
    auto named = [&](const char* name) {
        return *std::find_if(sounds.begin(), sounds.end(), [&](const SoundRecipe& r) { return r.name == name; });
    };
    const SoundRecipe song = named("Song");
    EXPECT_DOUBLE_EQ(song.length, 4.0); // 2 bars of 4 beats at 120 bpm
    ASSERT_EQ(song.tracks.size(), 2u);
    // The first track takes its attack from the song table, while the second sets its own.
    EXPECT_FLOAT_EQ(song.tracks[0].instrument.attack, 0.5f);
    EXPECT_FLOAT_EQ(song.tracks[1].instrument.attack, 0.01f);
    // "D3 - . A3" twice: D3 held two beats, then A3.
    ASSERT_EQ(song.tracks[0].notes.size(), 4u);
    // A beat at 120 bpm lasts 0.5 s. D3 and its hold fill two beats, so 1 s; after the rest, A3
    // starts on the fourth beat, at 3 * 0.5 = 1.5 s. The pattern lasts 2 s and so fits twice into
    // the 4 s song.
    EXPECT_DOUBLE_EQ(song.tracks[0].notes[0].length, 1.0);
    EXPECT_DOUBLE_EQ(song.tracks[0].notes[1].start, 1.5);
    EXPECT_NEAR(song.tracks[0].notes[1].frequency, 220.0f, 0.01f);
    // A chord on every eighth: two notes per step, 16 steps.
    EXPECT_EQ(song.tracks[1].notes.size(), 32u);
    // One bar of four beats at the inherited 120 bpm lasts 2 s. The tracks come from the base too,
    // as Other has none of its own.
    EXPECT_DOUBLE_EQ(named("Other").length, 2.0);
    EXPECT_EQ(named("Other").tracks.size(), 2u);
}

TEST(Recipe, NoteNames) {
    EXPECT_FLOAT_EQ(Synth::noteFrequency("A4"), 440.0f);
    // Seven semitones below A4: 440 * 2^(-7/12) = 293.66.
    EXPECT_NEAR(Synth::noteFrequency("D4"), 293.66f, 0.01f);
    EXPECT_NEAR(Synth::noteFrequency("F#3"), 185.0f, 0.01f);
    EXPECT_NEAR(Synth::noteFrequency("Bb2"), 116.54f, 0.01f);
    // A frequency of 0 stands for a name that is no note: here a missing letter or octave, an
    // unknown or lower-case letter, an octave out of range, or a digit too many.
    for (const char* bad : {"", "A", "H4", "A#", "A9", "a4", "A44"})
        EXPECT_EQ(Synth::noteFrequency(bad), 0) << bad;
}

// Values are fractions of full scale, where 1 is the loudest sample; dc is the mean, which is 0
// for a wave centred on the zero line.
struct Stats {
    double peak = 0, rms = 0, dc = 0;
};

Stats measure(const Pcm& pcm) {
    Stats s;
    double sum = 0, squares = 0;
    for (int16_t v : pcm.samples) {
        // Dividing by 32768 maps the 16-bit range to -1 up to just under 1.
        double x = v / 32768.0;
        s.peak = std::max(s.peak, std::abs(x));
        sum += x;
        squares += x * x;
    }
    // Counting at least one sample keeps an empty sound from dividing by zero; its values are then
    // all 0.
    auto n = static_cast<double>(std::max<size_t>(1, pcm.samples.size()));
    s.dc = sum / n;
    s.rms = std::sqrt(squares / n);
    return s;
}

// Every shipped recipe renders to something audible that neither clips nor carries DC; a few go to WAV files.
TEST(Recipe, ShippedSoundsRenderCleanly) {
    auto folder = assetFolder() / "sounds";
    auto out = assetFolder().parent_path() / "build" / "sounds";
    std::filesystem::create_directories(out);
    const std::set<std::string> written = {"UI_Tap",
                                           "UI_Confirm",
                                           "Node_Select_Core",
                                           "Fight_Victory",
                                           "Beam_Hum",
                                           "Music_Admin_01",
                                           "Music_Fight_Brute_var1_partA"};
    int count = 0;
    // The iterator does not enter subfolders, so the songs need a pass of their own, which also
    // tells the parser that they are music.
    for (bool music : {false, true}) {
        auto dir = music ? folder / "music" : folder;
        for (auto& entry : std::filesystem::directory_iterator(dir)) {
            // The playlists file lies among the recipes but describes no sound, so it is passed
            // over.
            if (entry.path().extension() != ".toml" || entry.path().filename() == "playlists.toml") continue;
            for (const SoundRecipe& r : Synth::parseFile(entry.path(), music)) {
                Pcm pcm = Synth::render(r);
                Stats s = measure(pcm);
                // Adds the recipe's name to a failure below, which would otherwise not show which
                // sound it was.
                SCOPED_TRACE(r.name);
                EXPECT_NEAR(pcm.seconds(), r.length, 0.001);
                EXPECT_GT(s.peak, 0.1);
                EXPECT_LT(s.peak, 0.96); // under full scale: nothing clipped
                EXPECT_LT(std::abs(s.dc), 0.005);
                if (!music) EXPECT_LT(r.length, 6.0);
                if (!r.loop) {
                    // Sounds that do not loop end in silence.
                    EXPECT_EQ(pcm.samples.back(), 0);
                }
                if (written.contains(r.name)) EXPECT_TRUE(Synth::writeWav(pcm, out / (r.name + ".wav")));
                ++count;
            }
        }
    }
    // Without this count the test would also pass on folders that hold no recipes, as the loop
    // would check nothing.
    EXPECT_GT(count, 60);
    // The tap is a short tick.
    auto ui = Synth::parseFile(folder / "ui.toml", false);
    auto tap = std::find_if(ui.begin(), ui.end(), [](const SoundRecipe& r) { return r.name == "UI_Tap"; });
    ASSERT_NE(tap, ui.end());
    EXPECT_LT(tap->length, 0.05);
}

TEST(Recipe, RenderingIsDeterministic) {
    auto r = Synth::parseText("[N]\nwave = \"noise\"\nstep = 0.05\nnotes = \"x x\"\n", "n.toml", false);
    // Noise is the wave where a changing random seed would show, so it is rendered twice and
    // compared sample by sample.
    EXPECT_EQ(Synth::render(r[0]).samples, Synth::render(r[0]).samples);
}

} // namespace
} // namespace zq
