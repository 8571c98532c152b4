// Looping effects: `loop SECONDS` makes an effect a seamless cycle of that length.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/synth.hpp"

namespace pelg::audio::test {
namespace {

SfxParams parsed(std::string_view text) {
    const auto p = parse_sfx(text);
    EXPECT_TRUE(p.errors.empty()) << (p.errors.empty() ? "" : p.errors[0].message);
    return p.value;
}

double largest_step(const std::vector<float>& pcm, std::size_t from, std::size_t to) {
    double top = 0.0;
    for (std::size_t i = from; i + 1 < to; ++i) top = std::max(top, double(std::abs(pcm[i + 1] - pcm[i])));
    return top;
}

double rms(const std::vector<float>& pcm, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(pcm[i]) * pcm[i];
    return std::sqrt(sum / double(to - from));
}

// A buzz, a rumble with punch and a slow attack, a vibrato whose period does not divide the cycle,
// a stuttering restart, a resonant filter: none of them line up with the cycle by themselves.
const char* const kLoops[] = {
    "wave saw freq 190 vibrato_depth 0.7 vibrato_speed 11 lpf_cutoff 1600 loop 1.5 volume 0.5",
    "wave noise freq 90 lpf_cutoff 240 attack 0.3 sustain 0.2 punch 1 loop 2.5 volume 0.8 seed 4",
    "wave square duty 0.3 freq 333 vibrato_depth 3 vibrato_speed 7.3 loop 0.77",
    "wave noise freq 2500 repeat 0.13 slide -3 hpf_cutoff 300 loop 1",
    "wave noise freq 6000 lpf_cutoff 1200 lpf_resonance 0.95 loop 0.5",
};

TEST(LoopingEffect, IsExactlyItsCycleAndItsEndRunsIntoItsStart) {
    for (const char* text : kLoops) {
        SCOPED_TRACE(text);
        const SfxParams p = parsed(text);
        const auto pcm = render_sfx(p);
        ASSERT_EQ(pcm.size(), std::size_t(std::llround(p.loop * kSynthRate)));
        // Around the join the sound moves no more than it does anywhere near it.
        const std::size_t n = pcm.size(), span = kSynthRate / 100;
        const double around = std::max(largest_step(pcm, n - span, n), largest_step(pcm, 0, span));
        EXPECT_LE(std::abs(pcm.front() - pcm.back()), around * 1.5 + 1e-4);
        // A first play starts next to silence, and the peak is the effect's volume.
        EXPECT_LT(std::abs(pcm.front()), 0.05);
        EXPECT_NEAR(peak(pcm), p.volume * kCeiling, 1e-4);
    }
}

TEST(LoopingEffect, HoldsItsLevelThroughTheCycle) {
    // The attack and the punch lie before the cycle, and the join is an equal-power blend: the level
    // neither swells in at the start of the cycle nor dips where its end was blended in.
    for (const char* text : kLoops) {
        SCOPED_TRACE(text);
        const auto pcm = render_sfx(parsed(text));
        const std::size_t n = pcm.size(), part = n / 10;
        const double whole = rms(pcm, 0, n);
        for (std::size_t k = 0; k + part <= n; k += part) {
            EXPECT_NEAR(rms(pcm, k, k + part) / whole, 1.0, 0.3) << "at " << double(k) / kSynthRate << " s";
        }
    }
}

TEST(LoopingEffect, IsDeterministicAndReadsBack) {
    const SfxParams p = parsed(kLoops[1]);
    EXPECT_EQ(render_sfx(p), render_sfx(p));
    const auto back = parse_sfx(format_sfx(p));
    EXPECT_TRUE(back.errors.empty());
    EXPECT_DOUBLE_EQ(back.value.loop, 2.5);
    EXPECT_EQ(render_sfx(back.value), render_sfx(p));
}

TEST(LoopingEffect, ASoundThatEndsTooSoonOrATinyCycleIsAOneShot) {
    // The pitch falls below min_freq after about half a second, long before a 3 s cycle is complete.
    const auto falling = render_sfx(parsed("freq 800 slide -4 min_freq 200 loop 3 sustain 2 decay 0.5"));
    EXPECT_NEAR(double(falling.size()) / kSynthRate, 0.5, 0.01);
    EXPECT_LT(std::abs(falling.back()), 0.01);
    // A cycle of a single sample cannot loop; the effect is played as its envelope says.
    const auto tiny = render_sfx(parsed("loop 0.00001 attack 0.01 sustain 0.1 decay 0.2"));
    EXPECT_NEAR(double(tiny.size()) / kSynthRate, 0.31, 1.0 / kSynthRate);
    // The longest cycle is bounded like every effect.
    const auto longest = render_sfx(parsed("loop 10"));
    EXPECT_EQ(longest.size(), std::size_t(kMaxEffectSeconds * kSynthRate));
}

TEST(LoopingEffect, OutOfRangeCyclesAreClampedAndSaid) {
    const auto p = parse_sfx("loop 99");
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_DOUBLE_EQ(p.value.loop, kMaxEffectSeconds);
    EXPECT_EQ(parse_sfx("loop -1").errors.size(), 1u);
    EXPECT_EQ(parse_sfx("loop x").errors.size(), 1u);
}

}  // namespace
}  // namespace pelg::audio::test
