/*
 * Follows an effect from text to sound: parse_sfx turns text into parameters plus a list of
 * errors, and render_sfx turns parameters into samples at kSynthRate. The Synth tests hold the
 * renderer to limits on level, ends and length, and to repeatable output. The SfxParser tests
 * check that both spellings agree, that format_sfx loses nothing, and that bad text gives an exact
 * number of errors. Parameters stay usable after an error, so some tests go on to render them.
 */
#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pelg::audio::test {
namespace {

// A parse error fails the test but does not stop it: the value is returned either way, so the
// caller still renders what was read.
SfxParams parsed(std::string_view text) {
    const auto p = parse_sfx(text);
    EXPECT_TRUE(p.errors.empty()) << (p.errors.empty() ? "" : p.errors[0].message);
    return p.value;
}

// Sets chosen to push the level: punch, resonance, several waves, filters sweeping hard.
const char* const kLoudSets[] = {
    "wave square duty 0.9 punch 1 sustain 0.2 decay 0.2 volume 1",
    "wave saw freq 60 punch 1 lpf_cutoff 300 lpf_resonance 1 volume 1",
    "wave noise freq 3000 lpf_cutoff 2000 lpf_resonance 1 lpf_sweep 3 hpf_cutoff 200 volume 1",
    "wave sine freq 20 attack 0 sustain 0.01 decay 0 volume 1",
    "wave triangle freq 5000 slide 4 delta_slide 40 vibrato_depth 12 vibrato_speed 30 volume 1",
    "wave square freq 200 arp_amount 24 arp_time 0.02 repeat 0.05 duty_sweep -5 volume 1",
};

TEST(Synth, EffectPeakStaysBelowFullScaleAtItsVolume) {
    for (const char* text : kLoudSets) {
        SCOPED_TRACE(text);
        SfxParams p = parsed(text);
        const auto pcm = render_sfx(p);
        ASSERT_FALSE(pcm.empty());
        EXPECT_LE(peak(pcm), kCeiling * 1.0001);
        EXPECT_GT(peak(pcm), kCeiling * 0.999);  // normalised up to the ceiling at volume 1
        p.volume = 0.25;
        // Volume has to act after normalising. Applied before, it would be scaled away and the
        // peak would return to kCeiling instead of a quarter of it.
        EXPECT_NEAR(peak(render_sfx(p)), 0.25 * kCeiling, 1e-4);
    }
}

TEST(Synth, EffectStartsAndEndsWithoutAStep) {
    for (const char* text : kLoudSets) {
        SCOPED_TRACE(text);
        const auto pcm = render_sfx(parsed(text));
        // Holds even for the set with attack 0, where no attack ramp hides the first sample.
        EXPECT_LT(std::abs(pcm.front()), 0.05);
        EXPECT_LT(std::abs(pcm.back()), 0.01);
    }
}

TEST(Synth, LengthIsAttackSustainDecayOrTheCutOff) {
    const auto full = render_sfx(parsed("attack 0.01 sustain 0.1 decay 0.2"));
    // 0.01 + 0.1 + 0.2 = 0.31 s, give or take one sample of rounding.
    EXPECT_NEAR(double(full.size()) / kSynthRate, 0.31, 1.0 / kSynthRate);
    // Sliding down from 800 Hz at 4 octaves/s passes 200 Hz after 0.5 s, long before the envelope ends.
    const auto cut = render_sfx(parsed("freq 800 slide -4 min_freq 200 sustain 2 decay 1"));
    EXPECT_NEAR(double(cut.size()) / kSynthRate, 0.5, 0.01);
    // Reaching min_freq must fade the sound out; stopping the wave mid-swing would leave a large
    // last sample.
    EXPECT_LT(std::abs(cut.back()), 0.01);
    // Everything is bounded, even the longest times.
    const auto longest = render_sfx(parsed("attack 10 sustain 10 decay 10"));
    // The three times ask for 30 s and are accepted without an error, so the limit is applied by
    // the renderer, to the sample.
    EXPECT_EQ(longest.size(), std::size_t(kMaxEffectSeconds * kSynthRate));
    EXPECT_LT(std::abs(longest.back()), 0.01);
}

TEST(Synth, SameParametersSameSamplesAndTheSeedMovesTheNoise) {
    const SfxParams p = parsed("wave noise freq 900 slide -2 lpf_cutoff 3000 lpf_sweep -2 seed 11");
    EXPECT_EQ(render_sfx(p), render_sfx(p));
    SfxParams other = p;
    other.tone.seed = 12;
    EXPECT_NE(render_sfx(p), render_sfx(other));
}

TEST(Synth, ArpeggioJumpsThePitch) {
    // Zero crossings count the frequency: 400 Hz for 0.1 s, then up an octave.
    const auto pcm = render_sfx(parsed("wave sine freq 400 arp_amount 12 arp_time 0.1 sustain 0.2 decay 0"));
    // A period has two sign changes, hence the division by 2: 64 changes in 0.08 s give 64 / 2 /
    // 0.08 = 400 Hz. One change more or less moves the result by 6.25 Hz, so the tolerance of 15
    // allows for two.
    auto crossings = [&](double from, double to) {
        int n = 0;
        for (auto i = std::size_t(from * kSynthRate) + 1; i < std::size_t(to * kSynthRate); ++i) {
            n += (pcm[i - 1] < 0.0f) != (pcm[i] < 0.0f);
        }
        return n / 2.0 / (to - from);
    };
    // Both windows stay 10 ms clear of the jump at 0.1 s, so neither counts a mix of the two
    // pitches.
    EXPECT_NEAR(crossings(0.01, 0.09), 400, 15);
    EXPECT_NEAR(crossings(0.11, 0.19), 800, 15);
}

TEST(SfxParser, BothFormsReadTheSameSet) {
    // The punch line ends in \r\n while the others end in \n, so a carriage return must not become
    // part of the value.
    const SfxParams lines =
        parsed("# a hit\nsfx sfx_hit\nwave noise\nfreq 1400\nslide -5\npunch 0.6\r\nlpf_cutoff 6000\nseed 7\n");
    const SfxParams one_line = parsed("sfx_hit wave=noise freq=1400 slide=-5 punch=0.6 lpf_cutoff=6000 seed=7");
    EXPECT_EQ(lines.tone.wave, Wave::noise);
    // Comparing the formatted texts covers all the fields format_sfx writes, not just the ones
    // checked singly here.
    EXPECT_EQ(format_sfx(lines), format_sfx(one_line));
    EXPECT_DOUBLE_EQ(lines.tone.slide, -5);
    EXPECT_EQ(lines.tone.seed, 7u);
}

TEST(SfxParser, FormatReadsBackExactly) {
    SfxParams p;
    p.tone.wave = Wave::triangle;
    p.tone.freq = 1234.5678;
    p.tone.vibrato_depth = 0.1 + 0.2;  // not a short decimal
    // Above 2147483647, so the seed has to be read as an unsigned number.
    p.tone.seed = 4000000000u;
    p.punch = 0.3;
    p.volume = 0.77;
    const auto back = parse_sfx(format_sfx(p));
    EXPECT_TRUE(back.errors.empty());
    EXPECT_EQ(format_sfx(back.value), format_sfx(p));
    // Equal texts alone would not show digits that format_sfx dropped both times; the samples are
    // made from the values themselves.
    EXPECT_EQ(render_sfx(back.value), render_sfx(p));
}

TEST(SfxParser, BadTextIsReportedAndNeverCrashes) {
    struct Case {
        const char* text;
        int errors;
    };
    // Counts are exact, so one bad word must not set off further errors. A repeated key is no
    // error, as the last case shows.
    const Case cases[] = {
        {"", 0},
        {"\n\n   \n# only a comment", 0},
        {"wave", 1},        // key without value
        {"wave pulse", 1},  // unknown wave
        {"freq", 1},
        {"freq abc", 1},
        {"freq 12abc", 1},
        {"freq nan", 1},
        {"freq inf", 1},
        {"freq 1e999", 1},
        {"freq +-3", 1},
        {"freq=", 1},
        {"=3", 1},
        {"=", 1},
        {"volume 7", 1},  // clamped, and said
        {"decay -1", 1},
        {"seed -1", 1},
        {"seed 1.5", 1},
        {"seed 99999999999", 1},
        {"colour red", 1},  // a bare name, then an unexpected word
        {"frequency=440", 1},
        {"freq 440 440", 1},
        {"sfx_a wave=saw bogus", 1},
        {"\xff\xfe freq 3 \x01", 1},
        {"freq 1 freq 2 freq 3 freq 4 freq 5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = parse_sfx(c.text);
        EXPECT_EQ(int(p.errors.size()), c.errors);
        for (const auto& e : p.errors) EXPECT_FALSE(e.message.empty());
        // Must hold after nan, inf and 1e999 too: a refused number never reaches the parameters.
        EXPECT_TRUE(std::isfinite(p.value.tone.freq));
        EXPECT_LE(p.value.volume, 1.0);
    }
    // Text with a NUL inside and a very long line.
    const std::string nul("freq 3\0 volume 0.2", 18);
    // The length 18 is 6 + 1 + 11 characters and keeps the text after the NUL. Built without it,
    // the string would end at "freq 3" and give no error.
    EXPECT_EQ(parse_sfx(nul).errors.size(), 1u);
    EXPECT_TRUE(parse_sfx(std::string(100000, 'x')).errors.empty());  // one bare name
    EXPECT_EQ(parse_sfx(std::string(100000, '=')).errors.size(), 1u);
    // The clamped value is the range's end and the set still renders.
    const auto loud = parse_sfx("volume 7");
    EXPECT_EQ(loud.value.volume, 1.0);
    EXPECT_LE(peak(render_sfx(loud.value)), kCeiling * 1.0001);
    // An out-of-range number is clamped, but an unreadable one leaves the default: 12abc is not
    // taken as 12.
    EXPECT_EQ(parse_sfx("freq 12abc").value.tone.freq, SfxParams{}.tone.freq);
}

}  // namespace
}  // namespace pelg::audio::test
