// The audio layer's costs: one game frame of mixing with every voice busy, the synthesiser, loading
// the built bank, and a music track streamed through a whole loop at the pace of the game's frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <time.h>

#include "platform/audio/mixer.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/audio/synth.hpp"
#include "platform/audio/tune.hpp"
#include "platform/audio/vorbis.hpp"
#include "platform/runtime/asset_paths.hpp"

namespace {

using namespace pelg::audio;

void BM_MixOneFrame(benchmark::State& state) {
    Mixer mixer;
    Pcm pcm = to_pcm(render_sfx(parse_sfx("wave saw freq 220 sustain 2 decay 1").value), kSynthRate);
    mixer.add_sound("sfx_bench", pcm);
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        mixer.set_pitch("sfx_bench", 0.8 + 0.4 * i / kMaxVoices);
        mixer.play("sfx_bench", 0.5, /*loop=*/true);
    }
    std::vector<float> out(2 * kSamplesPerFrame);
    for (auto _ : state) {
        mixer.mix(out.data(), kSamplesPerFrame);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kSamplesPerFrame);
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(8)->Arg(kMaxVoices);

void BM_RenderEffect(benchmark::State& state) {
    const SfxParams p = parse_sfx(
                            "wave noise freq 1400 slide -5 punch 0.6 sustain 0.025 decay 0.14 "
                            "lpf_cutoff 6000 lpf_sweep -4 hpf_cutoff 90")
                            .value;
    for (auto _ : state) benchmark::DoNotOptimize(render_sfx(p));
}
BENCHMARK(BM_RenderEffect)->Unit(benchmark::kMillisecond);

void BM_RenderTuneBar(benchmark::State& state) {
    const Tune t = parse_tune(
                       "tempo 120\ninstrument lead wave=square duty=0.25 release=0.08 lpf_cutoff=6000\n"
                       "instrument bass wave=triangle release=0.05\nvoice a lead\nvoice b bass\n"
                       "a: o5 l8 c d e f g a b > c\nb: o2 l4 c g c g\n")
                       .value;
    for (auto _ : state) benchmark::DoNotOptimize(render_tune(t));
}
BENCHMARK(BM_RenderTuneBar)->Unit(benchmark::kMillisecond);

// The built bank: every effect read (one read each) and decoded whole, every track registered.
void BM_LoadBank(benchmark::State& state) {
    const std::string dir = pelg::asset_dir() + "audio";
    for (auto _ : state) {
        Mixer mixer;
        mixer.set_music_decoding(false);  // the decoder thread is not part of the bank's cost
        const BankReport report = load_bank(mixer, dir);
        if (report.effects == 0) state.SkipWithError("the audio assets are not built");
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_LoadBank)->Unit(benchmark::kMillisecond);

// The calling thread's own processor time, in microseconds: what a frame cost it, apart from the
// time the system gave to other threads.
double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// What streaming spares the game thread: the meadow track decoded whole in one go.
void BM_DecodeTrackWhole(benchmark::State& state) {
    const std::string file = pelg::asset_dir() + "audio/music_14.ogg";
    for (auto _ : state) {
        const VorbisRead read = read_vorbis(file);
        if (!read.error.empty()) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read.pcm.samples.data());
    }
}
BENCHMARK(BM_DecodeTrackWhole)->Unit(benchmark::kMillisecond);

// The meadow track (14), from its first frame through its whole loop and two seconds past the
// join, mixed on the calling thread one game frame (1600 samples) at a time, as the silent device
// does headless, with the decoder thread streaming as it does for a real device. The frames come
// at `speed` times the game's pace (30 a second), so the decoder must keep ahead of a game running
// that much faster. Reported: the game thread's cost per frame (the first frame, which starts the
// track, on its own; the frames over a millisecond; and the worst frame in the thread's own
// processor time, apart from the time a busy machine gives to others), and the samples the decoder
// had not decoded in time (heard as silence).
void BM_MusicWholeLoopStreamed(benchmark::State& state) {
    const int speed = static_cast<int>(state.range(0));
    const std::string dir = pelg::asset_dir() + "audio";
    VorbisInfo info;
    if (const std::string err = read_vorbis_info(dir + "/music_14.ogg", info); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    const double seconds = info.seconds() + 2.0;
    const auto frames = static_cast<int>(seconds * kGameFps);
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / kGameFps / speed);
    std::vector<float> out(2 * kSamplesPerFrame);
    double first_us = 0.0, total_us = 0.0, worst_us = 0.0, worst_cpu_us = 0.0;
    std::vector<double> costs;
    std::uint64_t underruns = 0;
    for (auto _ : state) {
        Mixer mixer;
        load_bank(mixer, dir);
        costs.clear();
        worst_cpu_us = 0.0;
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            std::this_thread::sleep_until(start + f * period);
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = thread_cpu_us();
            if (f == 0) mixer.play_music(14, 0.8, true);
            mixer.mix(out.data(), kSamplesPerFrame);
            mixer.next_frame();
            const auto t1 = std::chrono::steady_clock::now();
            if (f > 0) worst_cpu_us = std::max(worst_cpu_us, thread_cpu_us() - c0);
            costs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        underruns = mixer.music_underruns();
        first_us = costs.front();
        total_us = 0.0;
        worst_us = 0.0;
        for (std::size_t i = 1; i < costs.size(); ++i) {
            total_us += costs[i];
            worst_us = std::max(worst_us, costs[i]);
        }
    }
    std::sort(costs.begin() + 1, costs.end());
    state.counters["frames"] = frames;
    state.counters["first_frame_us"] = first_us;
    state.counters["mean_frame_us"] = total_us / (frames - 1);
    state.counters["p99_frame_us"] = costs[1 + (costs.size() - 2) * 99 / 100];
    state.counters["worst_frame_us"] = worst_us;
    state.counters["worst_frame_cpu_us"] = worst_cpu_us;
    state.counters["frames_over_1ms"] =
        static_cast<double>(std::count_if(costs.begin() + 1, costs.end(), [](double us) { return us > 1000.0; }));
    state.counters["underrun_samples"] = static_cast<double>(underruns);
}
BENCHMARK(BM_MusicWholeLoopStreamed)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
