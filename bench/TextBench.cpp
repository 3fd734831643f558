// Text layout: what a label costs the first time it is shown, and what it costs on later frames.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/Text.h"

namespace {

const std::string paragraph =
    "Holds a beam on one [b]hostile[/b] node until it breaks, then turns to the next one in range. Each level "
    "adds [FFC24A]damage[-] and a little range; the price grows with it. ";

// A new text each time, so nothing comes from the cache; glyphs are in the atlas after the first round.
void LayoutParagraph(benchmark::State& state) {
    zq::TextStyle style;
    style.maxWidth = 320;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::Text::layout(paragraph + std::to_string(n++ % 100000), style));
}
BENCHMARK(LayoutParagraph);

void LayoutShortLabel(benchmark::State& state) {
    zq::TextStyle style;
    style.face = zq::FontFace::DisplayBold;
    style.size = 24;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::Text::layout(std::to_string(n++ % 100000) + " / 16", style));
}
BENCHMARK(LayoutShortLabel);

void MeasureParagraph(benchmark::State& state) {
    zq::TextStyle style;
    style.maxWidth = 320;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::Text::measure(paragraph + std::to_string(n++ % 100000), style));
}
BENCHMARK(MeasureParagraph);

// An unchanged label asked for again on a later frame.
void CachedLabel(benchmark::State& state) {
    zq::TextStyle style;
    style.maxWidth = 320;
    zq::Text::layout(paragraph, style);
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::Text::layout(paragraph, style));
}
BENCHMARK(CachedLabel);

// A new size each round: faces and glyphs made again, as after a window resize.
void LayoutAtNewSizes(benchmark::State& state) {
    zq::TextStyle style;
    style.maxWidth = 320;
    int n = 0;
    for (auto _ : state) {
        style.size = 12.0f + static_cast<float>(n++ % 64) * 0.5f;
        benchmark::DoNotOptimize(zq::Text::layout(paragraph, style));
    }
}
BENCHMARK(LayoutAtNewSizes);

} // namespace

namespace {

// A long chat history in one label: time grows with the text, not faster.
void LayoutLongText(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += "[B0B0B0FF]Player" + std::to_string(i) + ":[-] a message that wraps over the width of the panel\n";
    zq::TextStyle style;
    style.maxWidth = 300;
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zq::Text::layout(text + std::to_string(n++), style));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LayoutLongText)->Range(8, 512)->Complexity();

} // namespace
