/*
 * Checks the WAV writer and reader against each other and against bytes laid out by hand. Samples
 * go through to_pcm and encode_wav and back through decode_wav, while the wav helper builds
 * formats for the reader alone. Damage is made by overwriting or cutting the bytes of a
 * well-formed file, so the tests depend on where the header fields lie. A result is judged by its
 * error text first: an empty one means that the samples and loop may be looked at.
 */
#include "platform/audio/wav.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace pelg::audio::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, lowest first, as RIFF numbers are stored: 22050 is 0x5622, so four
// bytes give 22 56 00 00. n must not exceed 4, since shifting a 32-bit value by 32 or more is
// undefined.
void put(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters and no terminator, so t needs four of them; this is why the
// format tag is written "fmt " with its space.
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// A WAV file put together by hand, to read formats the writer never makes.
Bytes wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data) {
    Bytes b;
    tag(b, "RIFF");
    // The RIFF size leaves out its own eight bytes: 4 for "WAVE", 24 for the format chunk with its
    // header, 8 for the data chunk's header, then the data.
    put(b, 4 + 24 + 8 + static_cast<std::uint32_t>(data.size()), 4);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put(b, 16, 4);
    put(b, format, 2);
    put(b, channels, 2);
    put(b, rate, 4);
    put(b, rate * channels * bits / 8, 4);
    put(b, channels * bits / 8, 2);
    put(b, bits, 2);
    tag(b, "data");
    put(b, static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(Wav, WrittenFileReadsBackWithItsLoop) {
    Pcm pcm = to_pcm({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 0.25f}, 48000);
    EXPECT_EQ(pcm.samples[5], 32767);  // clamped
    for (bool loop : {false, true}) {
        pcm.has_loop = loop;
        pcm.loop_start = 2;
        pcm.loop_end = 6;
        const WavRead r = decode_wav(encode_wav(pcm));
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.pcm.samples, pcm.samples);
        EXPECT_EQ(r.pcm.rate, 48000);
        EXPECT_EQ(r.pcm.has_loop, loop);
        if (loop) {
            EXPECT_EQ(r.pcm.loop_start, 2u);
            EXPECT_EQ(r.pcm.loop_end, 6u);
        }
    }
}

TEST(Wav, OtherFormatsBecomeMono16) {
    // 8-bit stereo: left full up, right silent -> half.
    const WavRead u8 = decode_wav(wav(1, 2, 22050, 8, {255, 128, 0, 128}));
    ASSERT_EQ(u8.error, "");
    EXPECT_EQ(u8.pcm.rate, 22050);
    ASSERT_EQ(u8.pcm.samples.size(), 2u);
    // 255 lies 127 above the 8-bit midpoint of 128, and 127 * 256 = 32512; averaged with the
    // silent right side that is 16256. The second pair averages -32768 and 0.
    EXPECT_NEAR(u8.pcm.samples[0], 16256, 2);
    EXPECT_NEAR(u8.pcm.samples[1], -16384, 2);
    // Float with a NaN, which reads as silence.
    Bytes f;
    const float values[] = {0.5f, std::nanf(""), -2.0f};
    for (float v : values) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        put(f, u, 4);
    }
    const WavRead fl = decode_wav(wav(3, 1, 48000, 32, f));
    ASSERT_EQ(fl.error, "");
    EXPECT_EQ(fl.pcm.samples, (std::vector<std::int16_t>{16384, 0, -32768}));
}

TEST(Wav, BadFilesAreRefusedWithAReason) {
    const Bytes good = encode_wav(to_pcm({0.1f, 0.2f, 0.3f}, 48000));
    // Overwrites bytes in a copy without changing its length. The offsets used below follow the
    // 44-byte header: form type at 8, format chunk at 12 with its size at 16, format code at 20,
    // channels at 22, rate at 24, bits at 34 and data chunk at 36.
    auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        Bytes b = good;
        for (std::size_t i = 0; i < bytes.size(); ++i) b[at + i] = bytes[i];
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"only RIFF", {'R', 'I', 'F', 'F'}},
        {"not WAVE", with(8, {'A', 'V', 'I', ' '})},
        {"no fmt", with(12, {'j', 'u', 'n', 'k'})},
        {"no data", with(36, {'j', 'u', 'n', 'k'})},
        {"fmt too short", with(16, {8, 0, 0, 0})},
        {"fmt larger than the file", with(16, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"three channels", with(22, {3, 0})},
        {"no channels", with(22, {0, 0})},
        {"rate zero", with(24, {0, 0, 0, 0})},
        {"24-bit", with(34, {24, 0})},
        {"a-law", with(20, {6, 0})},
        {"float of 16 bits", with(20, {3, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WavRead r = decode_wav(c.bytes);
        EXPECT_NE(r.error, "");
        EXPECT_TRUE(r.pcm.samples.empty());
    }
}

TEST(Wav, DamagedFilesNeverCrash) {
    // A data chunk cut short keeps what is there.
    Bytes cut = encode_wav(to_pcm(std::vector<float>(100, 0.5f), 48000));
    // 100 samples take 200 bytes; 149 remain, which is 74 whole samples and one odd byte that is
    // dropped.
    cut.resize(cut.size() - 51);
    const WavRead r = decode_wav(cut);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.pcm.samples.size(), 74u);
    // A loop outside the samples is dropped, the samples kept.
    Pcm looped = to_pcm(std::vector<float>(10, 0.1f), 48000);
    looped.has_loop = true;
    looped.loop_start = 2;
    looped.loop_end = 10;
    Bytes bad_loop = encode_wav(looped);
    bad_loop[bad_loop.size() - 12] = 200;  // the loop's last sample
    const WavRead l = decode_wav(bad_loop);
    EXPECT_EQ(l.error, "");
    EXPECT_FALSE(l.pcm.has_loop);
    EXPECT_EQ(l.pcm.samples.size(), 10u);
    // Random damage anywhere: a bounded number of tries, each either read or refused.
    std::mt19937 rng(1234);
    const Bytes base = encode_wav(looped);
    for (int i = 0; i < 3000; ++i) {
        Bytes b = base;
        const int hits = 1 + static_cast<int>(rng() % 4);
        for (int h = 0; h < hits; ++h) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        if (rng() % 3 == 0) b.resize(rng() % b.size());
        const WavRead w = decode_wav(b);
        // A damaged loop may survive only if it still has a length and ends within the samples
        // that were read; a player could otherwise run past them.
        if (w.error.empty() && w.pcm.has_loop) {
            EXPECT_LT(w.pcm.loop_start, w.pcm.loop_end);
            EXPECT_LE(w.pcm.loop_end, w.pcm.samples.size());
        }
    }
    EXPECT_NE(read_wav("/nonexistent/sound.wav").error, "");
}

}  // namespace
}  // namespace pelg::audio::test
