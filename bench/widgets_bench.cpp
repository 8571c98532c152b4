// The story text's costs: cutting a long text into measured words once, and laying it
// out every frame of the intro (the null backend, so only the layout is timed); and the
// message line's search for the visible part of a long line.
#include <benchmark/benchmark.h>

#include <string>

#include "frame/justified_text.hpp"
#include "platform/gfx/draw.hpp"

namespace {

std::string story(int paragraphs) {
    std::string text;
    for (int p = 0; p < paragraphs; ++p) {
        if (p) text += "\r\n";
        text +=
            "Long ago the kingdom of Pelgarune lay in peace, until the Horde rolled in from the edge of "
            "the world and swallowed the meadows, the forests and the old roads, one after another.";
    }
    return text;
}

void BM_JustifyWordList(benchmark::State& state) {
    const std::string text = story(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(pelg::justify_create_word_list(text));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_JustifyWordList)->Arg(1)->Arg(8);

void BM_JustifyDrawFrame(benchmark::State& state) {
    const pelg::JustifyWordList words = pelg::justify_create_word_list(story(static_cast<int>(state.range(0))));
    for (auto _ : state) pelg::justify_draw_text(words, 80, 688, 300, pelg::gfx::c_white, 0, 8, -1);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(words.size()));
}
BENCHMARK(BM_JustifyDrawFrame)->Arg(1)->Arg(8);

void BM_MeasureLongLinePrefixes(benchmark::State& state) {
    // What the bar does once per long line: widths of growing prefixes until one is too wide.
    const std::string line = story(1);
    for (auto _ : state) {
        std::size_t n = 30;
        while (n < line.size() && pelg::gfx::string_width(std::string_view(line).substr(0, n)) <= 660) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_MeasureLongLinePrefixes);

}  // namespace
