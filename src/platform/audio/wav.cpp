/*
 * Converts between WAV bytes and mono 16-bit Pcm, with the loop kept in a "smpl" chunk. Encoding
 * writes the chunks in a fixed order with their sizes worked out beforehand; decoding walks
 * whatever chunks it meets, remembers what it needs, and checks and converts only after the walk,
 * so their order does not matter. The path versions wrap these two and add the file's name to the
 * error text.
 */
#include "platform/audio/wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace pelg::audio {
namespace {

// WAV numbers are little-endian; only the low 16 bits of v are written.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::uint32_t get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}
std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) { return get16(b, at) | (get16(b, at + 2) << 16); }
// Compares four bytes without a bounds check, so the caller makes sure they are there.
bool tag_is(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

WavRead fail(std::string why) {
    WavRead r;
    r.error = std::move(why);
    return r;
}

}  // namespace

// Scales by 32767, so 1.0 and -1.0 become 32767 and -32767. Infinities, like NaN, turn into
// silence and are not clamped to full scale.
Pcm to_pcm(const std::vector<float>& mono, int rate) {
    Pcm pcm;
    pcm.rate = rate;
    pcm.samples.resize(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const float s = std::isfinite(mono[i]) ? std::clamp(mono[i], -1.0f, 1.0f) : 0.0f;
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}

std::vector<std::uint8_t> encode_wav(const Pcm& pcm) {
    const auto data_bytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    // An empty loop, or one that reaches past the samples, is left out and the file is written
    // without it.
    const bool loop = pcm.has_loop && pcm.loop_end > pcm.loop_start && pcm.loop_end <= pcm.samples.size();
    // 36 bytes of fixed fields and 24 for the single loop.
    const std::uint32_t smpl_bytes = loop ? 36 + 24 : 0;
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes + smpl_bytes + 8);
    put_tag(out, "RIFF");
    // The RIFF size counts what follows its own 8 bytes. For 100 samples without a loop it is 4 +
    // 24 + 208 = 236, in a file of 244 bytes.
    put32(out, 4 + (8 + 16) + (8 + data_bytes) + (loop ? 8 + smpl_bytes : 0));
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(pcm.rate));
    // Bytes per second; with one channel of 16 bits, a frame is 2 bytes.
    put32(out, static_cast<std::uint32_t>(pcm.rate) * 2);
    put16(out, 2);
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data_bytes);
    for (std::int16_t s : pcm.samples) put16(out, static_cast<std::uint16_t>(s));
    if (loop) {
        put_tag(out, "smpl");
        put32(out, smpl_bytes);
        put32(out, 0);                                                    // manufacturer
        put32(out, 0);                                                    // product
        put32(out, static_cast<std::uint32_t>(1000000000.0 / pcm.rate));  // sample period, ns
        put32(out, 60);                                                   // unity note
        put32(out, 0);
        put32(out, 0);
        put32(out, 0);
        put32(out, 1);  // one loop
        put32(out, 0);
        put32(out, 0);  // cue id
        put32(out, 0);  // forward loop
        put32(out, static_cast<std::uint32_t>(pcm.loop_start));
        // loop_end is one past the loop, while the chunk names its last sample; decode_wav adds
        // the 1 back.
        put32(out, static_cast<std::uint32_t>(pcm.loop_end - 1));  // the last sample, inclusive
        put32(out, 0);
        put32(out, 0);  // forever
    }
    return out;
}

// If a chunk occurs twice, the later one replaces the earlier.
WavRead decode_wav(std::span<const std::uint8_t> b) {
    if (b.size() < 12 || !tag_is(b, 0, "RIFF") || !tag_is(b, 8, "WAVE")) return fail("not a WAV file");
    bool have_fmt = false;
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    std::span<const std::uint8_t> data;
    bool have_data = false;
    bool have_loop = false;
    std::uint32_t loop_first = 0, loop_last = 0;

    std::size_t at = 12;
    // Needs a whole 8-byte chunk header; fewer bytes left over at the end are ignored.
    while (at + 8 <= b.size()) {
        const std::uint32_t size = get32(b, at + 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body) {
            // A truncated last chunk: take the data that is there, refuse anything else.
            if (!tag_is(b, at, "data")) return fail("a chunk runs past the end of the file");
        }
        // Differs from size only for the cut-off data chunk let through above.
        const std::size_t len = std::min<std::size_t>(size, b.size() - body);
        if (tag_is(b, at, "fmt ")) {
            if (len < 16) return fail("the format chunk is too short");
            format = get16(b, body);
            channels = get16(b, body + 2);
            rate = get32(b, body + 4);
            bits = get16(b, body + 14);
            // In the extensible form the real format code is the first two bytes of the subformat,
            // 24 bytes into the chunk.
            if (format == 0xFFFE && len >= 26) format = get16(b, body + 24);  // extensible
            have_fmt = true;
        } else if (tag_is(b, at, "data")) {
            data = b.subspan(body, len);
            have_data = true;
        } else if (tag_is(b, at, "smpl") && len >= 36 + 24) {
            // The loop count is at byte 28 and the first loop's record at 36, with its start and
            // end 8 and 12 bytes in. Further loops are not read.
            if (get32(b, body + 28) >= 1) {
                have_loop = true;
                loop_first = get32(b, body + 36 + 8);
                loop_last = get32(b, body + 36 + 12);
            }
        }
        // Chunks start at even offsets, so an odd length is followed by a padding byte: a 5-byte
        // chunk takes up 6.
        at = body + len + (len & 1);
    }
    if (!have_fmt) return fail("no format chunk");
    if (!have_data) return fail("no data chunk");
    if (channels < 1 || channels > 2) return fail("only mono and stereo are read");
    if (rate < 1000 || rate > 192000) return fail("sample rate out of range");
    const bool pcm_int = format == 1 && (bits == 8 || bits == 16);
    const bool pcm_float = format == 3 && bits == 32;
    if (!pcm_int && !pcm_float) return fail("only 8/16-bit integer or 32-bit float samples are read");

    const std::size_t frame_bytes = channels * (bits / 8);
    // Rounds down, so an incomplete last frame is dropped. The checks above leave 1 to 8 bytes per
    // frame, never 0.
    const std::size_t frames = data.size() / frame_bytes;
    WavRead r;
    r.pcm.rate = static_cast<int>(rate);
    r.pcm.samples.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (std::uint32_t c = 0; c < channels; ++c) {
            const std::size_t p = f * frame_bytes + c * (bits / 8);
            float s = 0.0f;
            if (bits == 8) {
                // 8-bit samples are unsigned with silence at 128: 0 becomes -1 and 255 about
                // 0.992.
                s = (static_cast<float>(data[p]) - 128.0f) / 128.0f;
            } else if (bits == 16) {
                // The cast to a signed type brings back the sign: 0xFFFF is -1, not 65535.
                s = static_cast<float>(static_cast<std::int16_t>(get16(data, p))) / 32768.0f;
            } else {
                // Assembled as an integer first, which settles the byte order, then copied bit for
                // bit into the float.
                const std::uint32_t u = get32(data, p);
                std::memcpy(&s, &u, sizeof s);
                if (!std::isfinite(s)) s = 0.0f;
            }
            sum += s;
        }
        // Scaled by 32768 both ways, so 16-bit samples come back exactly.
        const float mono = std::clamp(sum / static_cast<float>(channels) * 32768.0f, -32768.0f, 32767.0f);
        r.pcm.samples[f] = static_cast<std::int16_t>(std::lround(mono));
    }
    // loop_last is inclusive and so must lie below frames. This can only be tested here, as the
    // loop's chunk may come before the data. A loop that fails is dropped and the sound is still
    // read.
    if (have_loop && loop_first <= loop_last && loop_last < frames) {
        r.pcm.has_loop = true;
        r.pcm.loop_start = loop_first;
        r.pcm.loop_end = static_cast<std::size_t>(loop_last) + 1;
    }
    return r;
}

WavRead read_wav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavRead r = decode_wav(bytes);
    if (!r.error.empty()) r.error = path.string() + ": " + r.error;
    return r;
}

// Replaces a file already at path. The result is empty when neither opening nor writing reported
// an error.
std::string write_wav(const std::filesystem::path& path, const Pcm& pcm) {
    const std::vector<std::uint8_t> bytes = encode_wav(pcm);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path.string();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return "cannot write " + path.string();
    return {};
}

}  // namespace pelg::audio
