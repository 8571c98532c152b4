/*
 * Follows a tune from its text to a loop that can be played: parse_tune reads instruments, voices
 * and notes placed in beats, and render_tune turns them into samples with a loop start and end.
 * The parser tests check note timing, error counts and size limits. The render tests check that
 * notes fall on the right sample and that jumping from the loop's end to its start makes no
 * audible step. The last test applies the same join check to a rendered file on disk.
 */
#include "platform/audio/tune.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/wav.hpp"

namespace pelg::audio::test {
namespace {

// Adds one failure per parse error, with its line, and still returns the tune, so a broken text
// shows all its errors in one run.
Tune clean(std::string_view text) {
    const auto p = parse_tune(text);
    for (const auto& e : p.errors) ADD_FAILURE() << "line " << e.line << ": " << e.message;
    return p.value;
}

// The two positions need not be neighbours: the loop tests also pass the last sample and the loop
// start, which are heard one after the other.
double step_at(const std::vector<float>& pcm, std::size_t a, std::size_t b) {
    return std::abs(double(pcm[a]) - double(pcm[b]));
}

TEST(TuneParser, NotesLengthsOctavesTiesAndTheLoopPoint) {
    const Tune t = clean(
        "tempo 120\n"
        "instrument i wave=sine\n"
        "voice a i\n"
        "a: o4 l4 c d8 e8. f2 | r4 g & g8 ^4\n"
        "a: > c < c16 r16 $ a+ b- | l2 c+\n");
    ASSERT_EQ(t.voices.size(), 1u);
    // Start and length are in beats, a beat being a quarter note: d8 is 0.5, and the dot makes e8.
    // 0.5 * 1.5 = 0.75.
    struct Expect {
        double start, length;
        int midi;
    };
    // The tie and ^ make one note of g (1) + g8 (0.5) + ^4 (1) = 2.5 beats. Octave and default
    // length carry over to the second a: line, where > lifts c to 72 and < brings it back to 60.
    // Bars take no time, and a+ and b- are both 70.
    const Expect want[] = {{0, 1, 60},    {1, 0.5, 62},     {1.5, 0.75, 64}, {2.25, 2, 65},  {5.25, 2.5, 67},
                           {7.75, 1, 72}, {8.75, 0.25, 60}, {9.25, 1, 70},   {10.25, 1, 70}, {11.25, 2, 61}};
    const auto& notes = t.voices[0].notes;
    // Has to stop the test on a mismatch, since the loop below indexes want by the number of notes
    // read.
    ASSERT_EQ(notes.size(), std::size(want));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(notes[i].start, want[i].start);
        EXPECT_DOUBLE_EQ(notes[i].length, want[i].length);
        EXPECT_EQ(notes[i].midi, want[i].midi);
    }
    // $ stands after r16, which ends at 9.0 + 0.25.
    EXPECT_DOUBLE_EQ(t.loop_beat, 9.25);
    EXPECT_DOUBLE_EQ(t.end_beat(), 13.25);
    EXPECT_NEAR(note_frequency(69), 440.0, 1e-12);
    // Note 60 is nine semitones below 69: 440 * 2^(-9/12) = 261.6256 Hz.
    EXPECT_NEAR(note_frequency(60), 261.6255653, 1e-6);
}

TEST(TuneParser, LongestVoiceEndsTheTuneAndVoicesAgreeOnTheLoop) {
    const Tune t = clean(
        "instrument i\nvoice a i volume=0.5\nvoice b i\n"
        "a: c4 $ c4\n"
        "b: r4 $ c1 c1\n"
        "mode once\n");
    // Voice a ends at beat 2, voice b at 1 + 4 + 4 = 9.
    EXPECT_DOUBLE_EQ(t.end_beat(), 9.0);
    EXPECT_DOUBLE_EQ(t.loop_beat, 1.0);
    // The mode line comes after the notes and still counts. It clears loop but leaves loop_beat
    // where $ put it.
    EXPECT_FALSE(t.loop);
    EXPECT_DOUBLE_EQ(t.voices[0].volume, 0.5);
}

TEST(TuneParser, BadTextIsReportedAndNeverCrashes) {
    // Declares voice a, so that cases starting with it fail only for their notes.
    const std::string head = "instrument i\nvoice a i\n";
    struct Case {
        std::string text;
        int errors;
    };
    // Each bad setting or character counts by itself, as in the cases expecting 2 or 3. Of nine
    // octave steps in a row five are refused, so four fit in either direction. head.substr(0, 13)
    // keeps just the instrument line; with all of head, voice a would be declared twice and add an
    // error of its own.
    const Case cases[] = {
        {"", 0},
        {"tempo", 1},
        {"tempo 0", 1},
        {"tempo 120 130", 1},
        {"tempo fast", 1},
        {"mode sometimes", 1},
        {"volume 2", 1},
        {"instrument", 1},
        {"instrument x wave=pulse attack=-1", 2},
        {"instrument x freq=440", 1},
        {"instrument i\ninstrument i", 1},
        {"voice a", 1},
        {"voice a nothing", 1},
        {head + "voice a i", 1},
        {head.substr(0, 13) + "voice a i loud=1", 1},
        {"b: c d e", 1},
        {"a b: c", 1},
        {": c", 1},
        {"hello", 1},
        {head + "a: o9 c", 1},
        {head + "a: o c", 1},
        {head + "a: l0 c", 1},
        {head + "a: l65 c", 1},
        {head + "a: l c", 1},
        {head + "a: c99 d", 1},
        {head + "a: c1234567890123", 1},
        {head + "a: v2 c", 1},
        {head + "a: v c", 1},
        {head + "a: & c", 1},
        {head + "a: r & c", 1},
        {head + "a: c & d", 1},
        {head + "a: c & r", 1},
        {head + "a: ^ c", 1},
        {head + "a: c $ c $ c", 1},
        {head + "a: c4 $", 1},  // the loop point at the end
        {head + "a: <<<<<<<<< c", 5},
        {head + "a: >>>>>>>>> c", 5},
        {head + "a: @ c ! ~", 3},
        {head + "a: c4......... d", 0},
        {head + "voice b i\na: $ c c\nb: c $ c", 1},  // voices disagree on the loop
        {std::string("\xff\xfe\x01\n") + head + "a: c\x80", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = parse_tune(c.text);
        EXPECT_EQ(int(p.errors.size()), c.errors);
        for (const auto& e : p.errors) EXPECT_FALSE(e.message.empty());
        const RenderedTune r = render_tune(p.value);  // whatever was read renders
        // Holds for tunes without a note as well, so the loop positions never point past the
        // samples.
        EXPECT_LE(r.loop_end, r.pcm.size());
        EXPECT_LE(r.loop_start, r.loop_end);
    }
}

TEST(TuneParser, EndlessInputStaysBounded) {
    std::string text = "tempo 400\ninstrument i\nvoice a i\na:";
    // 300000 whole notes are 1200000 beats. At tempo 400 a beat lasts 0.15 s, which makes 180000
    // s, or 50 hours.
    for (int i = 0; i < 300000; ++i) text += " c1";
    const auto p = parse_tune(text);
    // Cutting the tune short has to be reported, not done silently.
    EXPECT_FALSE(p.errors.empty());
    // Beats * 60 / tempo gives seconds; the 1e-9 allows for rounding in the sum.
    EXPECT_LE(p.value.end_beat() * 60.0 / p.value.tempo, kMaxTuneSeconds + 1e-9);
    EXPECT_LE(p.value.voices[0].notes.size(), kMaxTuneNotes);
}

TEST(TuneRender, NotesStartOnTheirBeat) {
    // Tempo 120: a beat is half a second.
    const RenderedTune r =
        render_tune(clean("tempo 120\nmode once\ninstrument s wave=sine attack=0.001\n"
                          "voice a s\na: r4 a4 r2 a4\n"));
    // The r4 puts the first note at sample 24000. One sample of slack is needed because a sine may
    // start on an exact zero, which this search skips. r4, a4 and r2 add up to 4 beats, so the
    // second note starts at sample 96000.
    std::size_t first = 0;
    while (first < r.pcm.size() && r.pcm[first] == 0.0f) ++first;
    EXPECT_NEAR(double(first), 24000.0, 1.0);
    // The second note: silence just before beat 3 after the first note's release.
    EXPECT_EQ(r.pcm[4 * 24000 - 1], 0.0f);
    // Ten samples in, the sine has left zero although the 0.001 s attack (48 samples) is still
    // rising.
    EXPECT_NE(r.pcm[4 * 24000 + 10], 0.0f);
    EXPECT_FALSE(r.loop);
    // Once: the last note's release tail is kept after the end.
    EXPECT_NEAR(double(r.pcm.size()), 5 * 24000 + 0.05 * kSynthRate, 1.0);
}

TEST(TuneRender, LoopJoinsWithoutAStepAndPeaksBelowFullScale) {
    // A sine held through the end with a long release: without the wrap the join would step from
    // a near-peak sample to silence.
    for (const char* loop_mark : {"", "$"}) {
        // Without $ the loop goes back to the start of the tune; with it, to beat 4. The mark
        // stands at the same beat in both voices, since they must agree on it.
        SCOPED_TRACE(loop_mark);
        const std::string text = std::string(
                                     "tempo 116\ninstrument pad wave=sine attack=0.01 release=0.3\n"
                                     "instrument bell wave=triangle release=0.4\n"
                                     "voice a pad\nvoice b bell\n"
                                     "a: o4 a1 ") +
                                 loop_mark +
                                 " a1 a1\n"
                                 "b: o5 e1 " +
                                 loop_mark + " e2 c2 c4 d4 e4 f4\n";
        const RenderedTune r = render_tune(clean(text));
        ASSERT_TRUE(r.loop);
        const std::size_t end = r.pcm.size();
        // So the samples run on past beat 12 by as much as the loop start lies behind the loop
        // point, here about 0.4 s.
        ASSERT_EQ(r.loop_end, end);
        // The loop repeats the tune's body (from the loop point to the end) ...
        const auto beat = [](double b) { return std::size_t(std::llround(b * 60.0 / 116 * kSynthRate)); };
        const std::size_t loop_point = loop_mark[0] ? beat(4) : 0;
        // Both ends are rounded to samples before subtracting: 297931 - 99310 = 198621 with the
        // mark, where subtracting beats first could be a sample off.
        EXPECT_EQ(r.loop_end - r.loop_start, beat(12) - loop_point);
        // ... placed after the tails of the first pass: the bell's 0.4 s release is the longest.
        EXPECT_NEAR(double(r.loop_start - loop_point), 0.4 * kSynthRate, 2.0);
        double largest = 0.0;
        for (std::size_t i = 1; i < end; ++i) largest = std::max(largest, step_at(r.pcm, i, i - 1));
        // This is the pair of samples a player puts side by side when it jumps back.
        const double join = step_at(r.pcm, end - 1, r.loop_start);
        // Only a coarse limit, as a note's attack anywhere in the tune may have raised largest.
        // The last 48 samples, one millisecond, give the stricter one below.
        EXPECT_LE(join, largest);
        // As small as the steps around it, where the pad is sounding.
        double around = 0.0;
        for (std::size_t i = end - 48; i < end; ++i) around = std::max(around, step_at(r.pcm, i, i - 1));
        // Shows that the pad really sounds at the end. In silence the join would be small whatever
        // the loop did.
        EXPECT_GT(around, 0.005);
        EXPECT_LE(join, 1.5 * around);
        EXPECT_LE(peak(r.pcm), kCeiling * 1.0001);
    }
}

TEST(TuneRender, DeterministicAndNoiseVoicesDiffer) {
    const Tune both = clean(
        "instrument hat wave=noise release=0.01\ninstrument sq duty=0.3\n"
        "voice h hat\nvoice s sq\nh: o7 l16 c c c c c c c c\ns: c4 e4\n");
    // Exact equality, noise included: nothing may carry over from one render to the next.
    EXPECT_EQ(render_tune(both).pcm, render_tune(both).pcm);
    const RenderedTune a =
        render_tune(clean("instrument hat wave=noise release=0.01\nvoice h hat\nh: o7 l16 c c c c\n"));
    // Each noise note has its own seed: the first two hats are not the same samples.
    const std::size_t n = 6000;  // a sixteenth at 120
    // The text sets no tempo, so the default of 120 applies: a sixteenth is 0.125 s, or 6000
    // samples. Both ranges start on a note of the same pitch, length and instrument.
    EXPECT_NE(std::vector<float>(a.pcm.begin(), a.pcm.begin() + 1000),
              std::vector<float>(a.pcm.begin() + n, a.pcm.begin() + n + 1000));
}

TEST(TuneRender, EmptyTuneRendersNothing) {
    // A tempo alone is a valid tune, so clean must find no error in it.
    const RenderedTune r = render_tune(clean("tempo 90"));
    EXPECT_TRUE(r.pcm.empty());
    EXPECT_EQ(r.loop_end, 0u);
}

// The shipped menu tune: its source reads clean, and its render (the WAV the bank's file is encoded
// from) loops without a step.
TEST(ShippedTune, MenuTrackSourceIsCleanAndItsFileLoops) {
    std::ifstream in(std::string(PELG_SOURCE_DIR) + "/assets/audio/music/music_00.tune");
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function named text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Tune t = clean(text);
    EXPECT_TRUE(t.loop);

    const WavRead wav = read_wav(std::string(PELG_BINARY_DIR) + "/audio_rendered/music_00.wav");
    // The source must exist, but the WAV is there only once the audio assets are built, so a
    // failed read skips the rest instead of failing.
    if (!wav.error.empty()) GTEST_SKIP() << wav.error << " (the audio assets are not built)";
    const Pcm& pcm = wav.pcm;
    ASSERT_TRUE(pcm.has_loop);
    EXPECT_EQ(pcm.loop_end, pcm.samples.size());
    // Length of the loop in samples: 8 beats at tempo 120 would be 4 s, or 192000 at 48 kHz. The
    // check allows one sample because the ends fall on whole samples.
    const double body = (t.end_beat() - t.loop_beat) * 60.0 / t.tempo * kSynthRate;
    EXPECT_NEAR(double(pcm.loop_end - pcm.loop_start), body, 1.0);
    auto at = [&](std::size_t i) { return double(pcm.samples[i]); };
    // Reads the sample before from, so from must be at least 1. The second window starts at
    // loop_start + 1 to leave out the step into the loop start from the sample before it, which is
    // not part of the join.
    auto steps = [&](std::size_t from, std::size_t to) {
        double largest = 0.0;
        for (std::size_t i = from; i < to; ++i) largest = std::max(largest, std::abs(at(i) - at(i - 1)));
        return largest;
    };
    // 10 ms either side of the join.
    const double around =
        std::max(steps(pcm.loop_end - 480, pcm.loop_end), steps(pcm.loop_start + 1, pcm.loop_start + 480));
    double top = 0.0;
    for (auto s : pcm.samples) top = std::max(top, std::abs(double(s)));
    // Going from the loop's last sample to its first may not be a bigger step than the music makes
    // by itself close by.
    EXPECT_LE(std::abs(at(pcm.loop_end - 1) - at(pcm.loop_start)), around);
    // Samples are 16-bit here, so the peak has to stay under about 29490 of 32767.
    EXPECT_LT(top, 32767.0 * 0.9);
}

}  // namespace
}  // namespace pelg::audio::test
