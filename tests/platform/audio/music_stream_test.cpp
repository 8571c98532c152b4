// Music streamed through the mixer: what it hears is the file decoded whole, round its loop (the
// decoder seeks back at every loop end), at the mixer's rate; a voice keeps its time whether or not
// the decoder keeps up; rings are freed and used again.

#include "platform/audio/music_stream.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "platform/audio/mixer.hpp"
#include "platform/audio/upsample.hpp"
#include "support/temp_dir.hpp"
#include "vorbis_encode.hpp"

namespace pelg::audio::test {
namespace {

namespace fs = std::filesystem;

// A second of two tones at 48 kHz, with a loop from 0.3 s to the end (an odd number of samples);
// the tones do not fit the loop, so a join in the wrong place would show.
Pcm chord() {
    std::vector<float> s(48000);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / 48000.0;
        s[i] = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 331.0 * t) +
                                  0.2 * std::sin(2 * std::numbers::pi * 2017.0 * t));
    }
    Pcm pcm = to_pcm(s, 48000);
    pcm.has_loop = true;
    pcm.loop_start = 14401;
    pcm.loop_end = 48000;
    return pcm;
}

void write_file(const fs::path& path, const Pcm& pcm, int rate) {
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(encode_vorbis(pcm, {.rate = rate}, bytes), "");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// What the mixer should put out: the file decoded whole, played round and round its loop (or
// once), doubled to 48 kHz when it is at 24 kHz, at the music bus's level.
std::vector<float> expected(const fs::path& path, bool loop, std::size_t out_samples) {
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(read_file_bytes(path, bytes), "");
    VorbisInfo info;
    EXPECT_EQ(parse_vorbis_info(bytes, bytes, info), "");
    VorbisDecoder d(bytes);
    std::vector<float> file(info.length);
    EXPECT_EQ(d.read(file.data(), file.size()), info.length);
    const bool doubled = info.rate * 2 <= kMixRate;
    std::vector<float> heard;
    for (std::size_t u = 0; heard.size() < out_samples + Upsampler2x::kHalfTaps; ++u) {
        std::size_t at = u;
        if (loop && u >= info.loop_end)
            at = info.loop_start + (u - info.loop_start) % (info.loop_end - info.loop_start);
        heard.push_back(at < file.size() ? file[at] : 0.0f);
    }
    std::vector<float> out(heard.size() * 2);
    if (doubled) {
        Upsampler2x up;
        up.process(heard.data(), heard.size(), out.data());
        out.erase(out.begin(), out.begin() + 2 * Upsampler2x::kHalfTaps);
    } else {
        out = heard;
    }
    out.resize(out_samples);
    // A track played once ends with its last sample (the filter's ringing after it is not heard).
    const std::size_t end = info.length * (doubled ? 2 : 1);
    if (!loop && end < out.size()) std::fill(out.begin() + static_cast<std::ptrdiff_t>(end), out.end(), 0.0f);
    for (float& x : out) x *= kMusicBusLevel;
    return out;
}

TEST(MusicStream, TheMixerHearsTheFileRoundItsLoopSampleForSample) {
    struct Case {
        const char* what;
        int rate;
        bool loop;
    };
    const Case cases[] = {
        {"looping, at half the mixer's rate", 24000, true},
        {"looping, at the mixer's rate", 48000, true},
        {"played once, at half the mixer's rate", 24000, false},
    };
    pelg::test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.path() / ("music_01_" + std::to_string(c.rate) + ".ogg");
        write_file(file, chord(), c.rate);
        Mixer mixer;
        mixer.add_sound_file("music_01", file);
        const VoiceId v = mixer.play_music(1, 0.8, c.loop);
        // 2.5 s: three joins of the 0.7 s loop, and well past the once-only track's end.
        constexpr int kFrames = 75;
        std::vector<float> heard, frame(2 * kSamplesPerFrame);
        for (int f = 0; f < kFrames; ++f) {
            mixer.wait_for_music();
            mixer.mix(frame.data(), kSamplesPerFrame);
            for (int i = 0; i < kSamplesPerFrame; ++i) heard.push_back(frame[2 * i]);
        }
        const std::vector<float> want = expected(file, c.loop, heard.size());
        float worst = 0.0f;
        std::size_t where = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            if (std::abs(heard[i] - want[i]) > worst) {
                worst = std::abs(heard[i] - want[i]);
                where = i;
            }
        }
        EXPECT_LT(worst, 1e-6f) << "first apart at output sample " << where;
        EXPECT_EQ(mixer.is_playing(v), c.loop);
        EXPECT_EQ(mixer.music_underruns(), 0u);
    }
}

TEST(MusicStream, ATrackStartsWithItsFirstSampleEvenBeforeTheDecoderIsReady) {
    // Mixed at once after the play, before the decoder may have read the file: the track starts
    // late (by at most 100 ms) rather than without its beginning.
    pelg::test::TempDir dir;
    const fs::path file = dir.path() / "music_04.ogg";
    write_file(file, chord(), 24000);
    Mixer mixer;
    mixer.add_sound_file("music_04", file);
    mixer.play_music(4, 0.8, true);
    std::vector<float> heard, frame(2 * kSamplesPerFrame);
    for (int f = 0; f < 12; ++f) {
        if (f > 0) mixer.wait_for_music();
        mixer.mix(frame.data(), kSamplesPerFrame);
        for (int i = 0; i < kSamplesPerFrame; ++i) heard.push_back(frame[2 * i]);
    }
    const std::vector<float> want = expected(file, true, heard.size());
    const auto sounding = [](const std::vector<float>& v) {
        return static_cast<std::size_t>(std::find_if(v.begin(), v.end(), [](float x) { return std::abs(x) > 1e-4f; }) -
                                        v.begin());
    };
    const std::size_t late = sounding(heard) - sounding(want);
    EXPECT_LE(late, static_cast<std::size_t>(kMixRate / 10));
    float worst = 0.0f;
    for (std::size_t i = 0; i + late < heard.size(); ++i) worst = std::max(worst, std::abs(heard[i + late] - want[i]));
    EXPECT_LT(worst, 1e-6f);
    EXPECT_EQ(mixer.music_underruns(), 0u);
}

TEST(MusicStream, AVoiceKeepsItsTimeWhateverTheDecoderDoes) {
    // Not waiting for the decoder, or with decoding off, the voice moves exactly as it would with
    // every sample decoded: the one-second track ends with the 30th frame.
    pelg::test::TempDir dir;
    const fs::path file = dir.path() / "music_02.ogg";
    Pcm once = chord();
    once.has_loop = false;
    write_file(file, once, 24000);
    for (const bool decoding : {true, false}) {
        SCOPED_TRACE(decoding ? "decoding, not waited for" : "not decoding");
        Mixer mixer;
        mixer.set_music_decoding(decoding);
        mixer.add_sound_file("music_02", file);
        const VoiceId v = mixer.play_music(2, 0.8, false);
        std::vector<float> frame(2 * kSamplesPerFrame);
        for (int f = 1; f <= 30; ++f) {
            EXPECT_TRUE(mixer.is_playing(v)) << "frame " << f;
            mixer.mix(frame.data(), kSamplesPerFrame);
            if (f == 15) {
                EXPECT_NEAR(mixer.position(v), 0.5, 1e-9);
            }
        }
        EXPECT_FALSE(mixer.is_playing(v));
        if (!decoding) {
            EXPECT_EQ(*std::max_element(frame.begin(), frame.end()), 0.0f);
        }
    }
}

TEST(MusicStream, RingsAreFreedAndUsedAgain) {
    // More plays than there are rings, one after another and all at once.
    pelg::test::TempDir dir;
    const fs::path file = dir.path() / "music_03.ogg";
    write_file(file, chord(), 24000);
    Mixer mixer;
    mixer.add_sound_file("music_03", file);
    std::vector<float> frame(2 * kSamplesPerFrame);
    const auto loudest = [&] {
        float top = 0.0f;
        for (float x : frame) top = std::max(top, std::abs(x));
        return top;
    };
    for (int round = 0; round < 3 * MusicStreams::kRings; ++round) {
        SCOPED_TRACE(round);
        const VoiceId v = mixer.play_music(3, 0.8, true);
        mixer.wait_for_music();
        mixer.mix(frame.data(), kSamplesPerFrame);
        EXPECT_GT(loudest(), 0.05f);
        mixer.stop(v);
        mixer.mix(frame.data(), kSamplesPerFrame);  // the stop's fade ends, and with it the ring
        mixer.wait_for_music();
    }
    std::vector<VoiceId> voices;
    for (int i = 0; i < MusicStreams::kRings + 2; ++i) voices.push_back(mixer.play_music(3, 0.8, true));
    mixer.wait_for_music();
    mixer.mix(frame.data(), kSamplesPerFrame);
    // The two plays past the rings' number are timed but silent; the others sound together.
    for (VoiceId v : voices) EXPECT_TRUE(mixer.is_playing(v));
    EXPECT_GT(loudest(), 0.5f);
    mixer.stop_all();
}

}  // namespace
}  // namespace pelg::audio::test
