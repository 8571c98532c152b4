// The bank's Ogg Vorbis files: what the encoder writes the reader takes back (length, rate, loop),
// a loop resampled to half the rate still joins, headers come from the file's two ends, seeking is
// sample-exact (music loops by seeking), the rate doubler is clean, bad files are refused and
// damaged ones play up to the damage.

#include "platform/audio/vorbis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/upsample.hpp"
#include "platform/audio/wav.hpp"
#include "vorbis_encode.hpp"

namespace pelg::audio::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A tone of `hz` at 48 kHz, `seconds` long, faded in and out over 5 ms unless it loops.
Pcm tone(double hz, double seconds, bool fades = true) {
    const auto n = static_cast<std::size_t>(seconds * 48000);
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double edge = fades ? std::min({1.0, i / 240.0, (n - 1 - i) / 240.0}) : 1.0;
        s[i] = static_cast<float>(0.5 * edge * std::sin(2.0 * std::numbers::pi * hz * i / 48000.0));
    }
    return to_pcm(s, 48000);
}

Bytes encoded(const Pcm& pcm, int rate) {
    Bytes bytes;
    EXPECT_EQ(encode_vorbis(pcm, {.rate = rate, .quality = 0.5}, bytes), "");
    return bytes;
}

std::vector<float> decoded(const Bytes& bytes) {
    VorbisDecoder d(bytes);
    EXPECT_TRUE(d.ok()) << d.error();
    std::vector<float> out(1 << 22);
    out.resize(d.read(out.data(), out.size()));
    return out;
}

TEST(Vorbis, EncodedSoundsReadBackWithTheirLengthRateAndLoop) {
    struct Case {
        const char* what;
        int rate;
        bool loop;
        std::size_t loop_start, loop_end;  // at 48 kHz
        std::size_t length;                // expected at the file's rate
        std::size_t want_start, want_end;  // the loop expected at the file's rate
    };
    // 0.5 s of a tone; the loops end where the sound does, as a track's do.
    const Case cases[] = {
        {"one-shot at the full rate", 48000, false, 0, 0, 24000, 0, 0},
        {"one-shot at half the rate", 24000, false, 0, 0, 12000, 0, 0},
        {"loop at the full rate", 48000, true, 4801, 24000, 24000, 4801, 24000},
        // The loop's 19199 samples become 9600 (rounded); its start lands on the whole sample
        // nearest 4801 times 9600 / 19199.
        {"odd loop at half the rate", 24000, true, 4801, 24000, 12001, 2401, 12001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pcm pcm = tone(441.0, 0.5);
        pcm.has_loop = c.loop;
        pcm.loop_start = c.loop_start;
        pcm.loop_end = c.loop_end;
        const Bytes bytes = encoded(pcm, c.rate);
        const VorbisRead read = decode_vorbis(bytes);
        ASSERT_EQ(read.error, "");
        EXPECT_EQ(read.pcm.rate, c.rate);
        EXPECT_EQ(read.pcm.samples.size(), c.length);
        EXPECT_EQ(read.pcm.has_loop, c.loop);
        EXPECT_EQ(read.pcm.loop_start, c.want_start);
        EXPECT_EQ(read.pcm.loop_end, c.want_end);
        // The tone comes back where it was, at its level: output sample i stands for source time
        // t0 + i * step (in 48 kHz samples), which for a loop fits the loop to whole samples.
        const double step =
            c.loop ? double(c.loop_end - c.loop_start) / double(c.want_end - c.want_start) : 48000.0 / c.rate;
        const double t0 = c.loop ? double(c.loop_start) - double(c.want_start) * step : 0.0;
        double err = 0.0, sig = 0.0;
        for (std::size_t i = 480; i + 480 < read.pcm.samples.size(); ++i) {
            const double t = t0 + double(i) * step;
            const double want = 0.5 * 32767.0 * std::sin(2.0 * std::numbers::pi * 441.0 * t / 48000.0);
            err += std::pow(read.pcm.samples[i] - want, 2);
            sig += want * want;
        }
        EXPECT_GT(10.0 * std::log10(sig / err), 25.0) << "the tone is not what was encoded";
    }
}

TEST(Vorbis, AnOddLoopAtHalfTheRateStillJoins) {
    // A tone whose loop (at 48 kHz) is a whole number of its periods but an odd number of samples:
    // at 24 kHz the loop cannot be half as long, so its tempo moves a hair and the resampler reads
    // past the loop end from the loop start. Heard across the join, the tone runs straight on.
    const std::size_t start = 4801, period = 109, end = start + 221 * period;  // 24089 samples
    Pcm pcm = tone(48000.0 / period, 0.7, false);
    pcm.samples.resize(end);
    pcm.has_loop = true;
    pcm.loop_start = start;
    pcm.loop_end = end;
    const VorbisRead read = decode_vorbis(encoded(pcm, 24000));
    ASSERT_EQ(read.error, "");
    const Pcm& got = read.pcm;
    ASSERT_TRUE(got.has_loop);
    EXPECT_EQ(got.loop_end - got.loop_start, (end - start + 1) / 2);
    EXPECT_EQ(got.loop_end, got.samples.size());
    // The loop's end against the music before its start, as the bank's tests compare tracks.
    int apart = 0, steps = 0;
    for (std::size_t k = 1; k <= 48; ++k) {
        apart = std::max(apart, std::abs(got.samples[got.loop_end - k] - got.samples[got.loop_start - k]));
        steps = std::max(steps, std::abs(got.samples[got.loop_start + k] - got.samples[got.loop_start + k - 1]));
    }
    EXPECT_LT(apart, 32768 * 2 / 100);
    EXPECT_LE(std::abs(got.samples[got.loop_start] - got.samples[got.loop_end - 1]), steps * 11 / 10);
}

TEST(Vorbis, HeadersComeFromTheFilesTwoEnds) {
    Pcm pcm = tone(300.0, 10.0);
    pcm.has_loop = true;
    pcm.loop_start = 9600;
    pcm.loop_end = pcm.samples.size();
    const Bytes bytes = encoded(pcm, 24000);
    VorbisInfo whole, ends;
    ASSERT_EQ(parse_vorbis_info(bytes, bytes, whole), "");
    ASSERT_GT(bytes.size(), 16384u);
    const std::span<const std::uint8_t> all(bytes);
    ASSERT_EQ(parse_vorbis_info(all.first(8192), all.last(8192), ends), "");
    EXPECT_EQ(ends.rate, 24000);
    EXPECT_EQ(ends.channels, 1);
    EXPECT_EQ(ends.length, 240000u);
    EXPECT_EQ(ends.length, whole.length);
    EXPECT_TRUE(ends.has_loop);
    EXPECT_EQ(ends.loop_start, 4800u);
    EXPECT_EQ(ends.loop_end, 240000u);
    EXPECT_DOUBLE_EQ(ends.seconds(), 10.0);
}

TEST(Vorbis, SeekingLandsOnTheExactSample) {
    const Bytes bytes = encoded(tone(523.0, 1.5), 24000);
    const std::vector<float> all = decoded(bytes);
    ASSERT_EQ(all.size(), 36000u);
    VorbisDecoder d(bytes);
    // The start, inside the first block, on and beside block edges, far on, the last samples.
    for (std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{127}, std::size_t{1024}, std::size_t{1025},
                           std::size_t{17777}, std::size_t{4800}, std::size_t{35990}}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(d.seek(at));
        float got[10];
        ASSERT_EQ(d.read(got, 10), 10u);
        for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(got[i], all[at + i]);
    }
    EXPECT_FALSE(d.seek(36001));
}

TEST(Upsampler2x, DoublesTheRateCleanlyAndKeepsEveryInputSample) {
    Upsampler2x up;
    for (double hz : {440.0, 4000.0, 10000.0}) {
        SCOPED_TRACE(hz);
        up.reset();
        std::vector<float> in(4000), out(8000);
        for (std::size_t i = 0; i < in.size(); ++i)
            in[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / 24000.0));
        // In blocks of odd sizes, as the decoder hands them over.
        for (std::size_t at = 0; at < in.size(); at += 333) {
            const std::size_t n = std::min<std::size_t>(333, in.size() - at);
            up.process(in.data() + at, n, out.data() + 2 * at);
        }
        const std::size_t delay = 2 * Upsampler2x::kHalfTaps;
        double err = 0.0, sig = 0.0;
        for (std::size_t j = delay + 200; j < out.size(); ++j) {
            const double want = std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(j - delay) / 48000.0);
            err += std::pow(out[j] - want, 2);
            sig += want * want;
            if ((j - delay) % 2 == 0) {
                EXPECT_EQ(out[j], in[(j - delay) / 2]);
            }
        }
        EXPECT_GT(10.0 * std::log10(sig / err), 60.0);
    }
}

TEST(Vorbis, BadFilesAreRefusedWithAReason) {
    const Bytes good = encoded(tone(440.0, 0.2), 48000);
    Bytes wav = encode_wav(tone(440.0, 0.1));
    Bytes cut(good.begin(), good.begin() + 40);
    Bytes no_magic = good;
    no_magic[0] = 'X';
    const Bytes cases[] = {{}, Bytes{'O', 'g', 'g'}, wav, cut, no_magic, Bytes(5000, 0xFF)};
    for (const Bytes& bytes : cases) {
        VorbisInfo info;
        EXPECT_NE(parse_vorbis_info(bytes, bytes, info), "");
        EXPECT_NE(decode_vorbis(bytes).error, "");
        EXPECT_FALSE(VorbisDecoder(bytes).ok());
    }
    VorbisInfo info;
    EXPECT_NE(read_vorbis_info("/nonexistent/sound.ogg", info), "");
    EXPECT_NE(read_vorbis("/nonexistent/sound.ogg").error, "");
}

TEST(Vorbis, DamagedFilesNeverCrash) {
    const Bytes good = encoded(tone(440.0, 1.0), 24000);
    // Cut anywhere, or with bytes overwritten in its audio: whatever decodes, decodes, and the rest
    // is refused or cut short.
    for (std::size_t at = 0; at < good.size(); at += good.size() / 23) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at));
        const VorbisRead r = decode_vorbis(cut);
        EXPECT_LE(r.pcm.samples.size(), 24000u);
        Bytes hit = good;
        for (std::size_t i = at; i < std::min(hit.size(), at + 64); ++i) hit[i] ^= 0x5A;
        EXPECT_LE(decode_vorbis(hit).pcm.samples.size(), 24000u + 4096u);
    }
}

TEST(Vorbis, ADamagedFilePlaysUpToTheDamage) {
    // The pages' checksums find the damage; what lies before it decodes as it did undamaged.
    const Bytes good = encoded(tone(440.0, 10.0), 24000);
    const std::vector<float> whole = decoded(good);
    Bytes hit = good;
    hit[hit.size() / 2] ^= 0x01;
    const std::vector<float> part = decoded(hit);
    EXPECT_GT(part.size(), whole.size() / 3);
    EXPECT_LT(part.size(), whole.size() * 2 / 3);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin()));
}

TEST(Vorbis, ALoopOutsideTheSoundIsIgnored) {
    // Comments say where the loop is; one that does not fit the sound is no loop.
    Pcm pcm = tone(440.0, 0.5);
    pcm.has_loop = true;
    pcm.loop_start = 100;
    pcm.loop_end = 24000;
    Bytes bytes = encoded(pcm, 48000);
    // The LOOPLENGTH text, made far too long in place (same number of digits, so the sizes hold).
    const std::string from = "LOOPLENGTH=23900", to = "LOOPLENGTH=99999";
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(it, bytes.end());
    std::copy(to.begin(), to.end(), it);
    VorbisInfo info;
    ASSERT_EQ(parse_vorbis_info(bytes, bytes, info), "");
    EXPECT_FALSE(info.has_loop);
    EXPECT_EQ(info.length, 24000u);
}

}  // namespace
}  // namespace pelg::audio::test
