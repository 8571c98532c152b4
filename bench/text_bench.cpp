// The text table's costs: screens fetch their labels while they draw, so a lookup runs
// many times a frame; expanding placeholders runs when a text or message is made; and
// a language change reloads the whole table from its file.
#include <benchmark/benchmark.h>

#include <string>

#include "state/language_globals.hpp"
#include "frame/text.hpp"

namespace {

// The built English table (the asset folder beside the benchmark executable).
void load_english() {
    pelg::language_globals().language = "en";
    pelg::get_language();
}

void BM_TextGetHit(benchmark::State& state) {
    load_english();
    for (auto _ : state) benchmark::DoNotOptimize(pelg::text_get("MI_hintforest"));
}
BENCHMARK(BM_TextGetHit);

void BM_TextGetMiss(benchmark::State& state) {
    load_english();
    for (auto _ : state) benchmark::DoNotOptimize(pelg::text_get("XX_notakey"));
}
BENCHMARK(BM_TextGetMiss);

// A story page with five names in it.
void BM_ConvertStoryPage(benchmark::State& state) {
    load_english();
    const std::string page = pelg::text_get("EN_ending03");
    for (auto _ : state) benchmark::DoNotOptimize(pelg::convert_string(page));
}
BENCHMARK(BM_ConvertStoryPage);

// A quest text with its count.
void BM_ConvertQuest(benchmark::State& state) {
    load_english();
    const std::string quest = pelg::text_get("QU_jewel");
    for (auto _ : state) benchmark::DoNotOptimize(pelg::convert_string(quest, pelg::Value(20)));
}
BENCHMARK(BM_ConvertQuest);

void BM_LoadEnglishTable(benchmark::State& state) {
    for (auto _ : state) {
        load_english();
        benchmark::DoNotOptimize(pelg::language_globals().textfile.size());
    }
    state.counters["pairs"] = pelg::language_globals().textfile.size();
}
BENCHMARK(BM_LoadEnglishTable)->Unit(benchmark::kMicrosecond);

}  // namespace
