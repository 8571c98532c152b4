/*
 * Parses Ogg pages by hand to learn a Vorbis stream's rate, length and loop, and leaves the audio
 * itself to stb_vorbis. Both whole-file readers end in one private decode function, which takes
 * the header facts from parse_vorbis_info, then moves the bytes into a VorbisDecoder and pulls
 * blocks until it runs dry. The decoder owns those bytes for as long as stb_vorbis reads from
 * them. Failures travel as text, with an empty string for success, and the functions that take a
 * path put it into the message.
 */
#include "platform/audio/vorbis.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>

namespace pelg::audio {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Little-endian, put together byte by byte so the host's byte order does not matter. There is no
// bounds check: the caller makes sure that four bytes exist at this offset.
std::uint32_t get32(Bytes b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint64_t get64(Bytes b, std::size_t at) {
    return static_cast<std::uint64_t>(get32(b, at)) | (static_cast<std::uint64_t>(get32(b, at + 4)) << 32);
}

// One Ogg page that lies whole within the bytes.
struct Page {
    // The offsets in a Page count from the start of the span given to page_at, not from the page
    // itself.
    std::size_t lacing = 0;  // where its segment table starts
    std::size_t segments = 0;
    std::size_t body = 0;  // where its data starts
    std::size_t end = 0;   // one past its data
    // For Vorbis, the sample position reached by the last packet that ends on this page; all bits
    // set when no packet ends here.
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
};

// Gives nothing unless header, segment table and data all fit, so callers may index inside a
// returned page without further checks. The checksum is not looked at here.
std::optional<Page> page_at(Bytes b, std::size_t at) {
    constexpr std::size_t kHeader = 27;
    // The test of at against the size comes first, since the subtraction after it would otherwise
    // wrap to a huge number. The later length checks subtract in the same way instead of adding to
    // an offset.
    if (at > b.size() || b.size() - at < kHeader || std::memcmp(b.data() + at, "OggS", 4) != 0 || b[at + 4] != 0) {
        return std::nullopt;
    }
    Page p;
    p.segments = b[at + 26];
    p.lacing = at + kHeader;
    if (b.size() - p.lacing < p.segments) return std::nullopt;
    std::size_t len = 0;
    // The data length is the sum of the table's bytes: a table of 255, 45 means 300 bytes of data.
    for (std::size_t i = 0; i < p.segments; ++i) len += b[p.lacing + i];
    p.body = p.lacing + p.segments;
    if (b.size() - p.body < len) return std::nullopt;
    p.end = p.body + len;
    p.granule = get64(b, at + 6);
    p.serial = get32(b, at + 14);
    return p;
}

// Ogg's page checksum: CRC-32 with the polynomial 0x04C11DB7, unreflected, over the page with its
// checksum field taken as zero.
std::uint32_t page_crc(Bytes b, std::size_t at, std::size_t end) {
    // Built once, on the first call. Entry i is what eight single-bit steps make of byte i, so the
    // loop below can take a whole byte at a time.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = at; i < end; ++i) {
        // The stored checksum fills bytes 22 to 25 of the page, and it was computed with those
        // bytes at zero.
        const std::uint8_t byte = (i >= at + 22 && i < at + 26) ? 0 : b[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

// How many bytes from the start are whole Ogg pages with good checksums. The decoder is only
// given those: a damaged file plays up to its first damaged page and no further.
std::size_t sound_prefix(Bytes b) {
    // Moves only past a page that has passed, so the result is a page boundary, or 0 when the
    // first page is already bad.
    std::size_t at = 0;
    while (const auto page = page_at(b, at)) {
        if (page_crc(b, at, page->end) != get32(b, at + 22)) break;
        at = page->end;
    }
    return at;
}

// The first two packets of the file's first logical stream: the identification and comment headers.
bool first_packets(Bytes b, std::vector<std::uint8_t>& id, std::vector<std::uint8_t>& comments, std::uint32_t& serial) {
    // The packet being filled is packets[done]; done lives outside the page loop, so a packet that
    // runs over into the next page is simply appended to.
    std::vector<std::uint8_t>* packets[2] = {&id, &comments};
    std::size_t done = 0;
    std::size_t at = 0;
    bool first = true;
    while (done < 2) {
        const auto page = page_at(b, at);
        if (!page) return false;
        if (first) serial = page->serial;
        first = false;
        // Pages of other logical streams may be interleaved with ours and are stepped over.
        if (page->serial == serial) {
            std::size_t from = page->body;
            for (std::size_t i = 0; i < page->segments && done < 2; ++i) {
                const std::size_t len = b[page->lacing + i];
                packets[done]->insert(packets[done]->end(), b.begin() + static_cast<std::ptrdiff_t>(from),
                                      b.begin() + static_cast<std::ptrdiff_t>(from + len));
                from += len;
                // A segment shorter than 255 bytes ends its packet. A packet of 300 bytes is
                // stored as 255 + 45, and one of exactly 255 as 255 + 0, so the empty segment
                // matters.
                if (len < 255) ++done;
            }
        }
        at = page->end;
    }
    return true;
}

// The whole text must be digits: an empty text, "12a", "-5" or a number too large for size_t gives
// nothing.
std::optional<std::size_t> number(std::string_view text) {
    std::size_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Only the comment's letters are raised to upper case, so key itself must be given in upper case.
// "LoopStart=100" matches LOOPSTART, while "LOOPSTART2=100" does not, as '=' must follow the key
// directly.
bool key_is(std::string_view comment, std::string_view key) {
    if (comment.size() <= key.size() || comment[key.size()] != '=') return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = comment[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != key[i]) return false;
    }
    return true;
}

std::string read_part(std::ifstream& in, std::uintmax_t from, std::size_t count, std::vector<std::uint8_t>& out) {
    out.resize(count);
    // An earlier read may have left the stream in a failed state, in which seekg and read would do
    // nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(from));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    return in ? "" : "cannot read";
}

VorbisRead fail(std::string why) {
    VorbisRead r;
    r.error = std::move(why);
    return r;
}

// Takes the bytes by value so that they can be handed on to the decoder without another copy. They
// must be parsed before that move.
VorbisRead decode(std::vector<std::uint8_t> bytes) {
    VorbisInfo info;
    if (std::string err = parse_vorbis_info(bytes, bytes, info); !err.empty()) return fail(std::move(err));
    VorbisDecoder decoder(std::move(bytes));
    if (!decoder.ok()) return fail(decoder.error());
    VorbisRead r;
    r.pcm.rate = info.rate;
    r.pcm.samples.reserve(info.length);
    float block[4096];
    while (std::size_t got = decoder.read(block, std::size(block))) {
        for (std::size_t i = 0; i < got; ++i) {
            // The non-finite test has to come before the clamp, as lround has no useful result for
            // a NaN. Full scale 1.0 becomes 32768 and is clamped to 32767, the largest 16-bit
            // value.
            const float s = std::isfinite(block[i]) ? std::clamp(block[i] * 32768.0f, -32768.0f, 32767.0f) : 0.0f;
            r.pcm.samples.push_back(static_cast<std::int16_t>(std::lround(s)));
        }
    }
    // The loop is checked again, now against the samples really decoded: a damaged file can stop
    // short of the loop's end, and then plays without one.
    if (info.has_loop && info.loop_end <= r.pcm.samples.size()) {
        r.pcm.has_loop = true;
        r.pcm.loop_start = info.loop_start;
        r.pcm.loop_end = info.loop_end;
    }
    return r;
}

}  // namespace

// Clears info first, but fills it as it goes, so after an error it may hold some of the fields.
std::string parse_vorbis_info(Bytes head, Bytes tail, VorbisInfo& info) {
    info = VorbisInfo{};
    std::vector<std::uint8_t> id, comments;
    std::uint32_t serial = 0;
    if (!first_packets(head, id, comments, serial)) return "not an Ogg file, or its headers are cut short";
    // The identification packet is 30 bytes: type 1, "vorbis", a version that must be 0, then
    // channels at byte 11 and the rate at byte 12.
    if (id.size() < 30 || id[0] != 1 || std::memcmp(id.data() + 1, "vorbis", 6) != 0 || get32(id, 7) != 0) {
        return "not a Vorbis stream";
    }
    info.channels = id[11];
    const std::uint32_t rate = get32(id, 12);
    if (info.channels < 1 || info.channels > 2) return "only mono and stereo are read";
    if (rate < 1000 || rate > 192000) return "sample rate out of range";
    info.rate = static_cast<int>(rate);

    // The comment header: vendor, then "KEY=value" texts, each after its length.
    if (comments.size() < 11 || comments[0] != 3 || std::memcmp(comments.data() + 1, "vorbis", 6) != 0) {
        return "the comment header is missing";
    }
    const Bytes c = comments;
    std::size_t at = 7;
    // Keeps at within the packet: it moves only when n bytes are left, so c.size() - at cannot
    // wrap in the checks that follow.
    const auto skip = [&](std::size_t n) { return n <= c.size() - at ? (at += n, true) : false; };
    // Passes the vendor text together with its own 4-byte length. With a vendor text of 20 bytes,
    // at goes from 7 to 31, where the comment count lies.
    if (!skip(get32(c, 7) + std::size_t{4})) return "the comment header is cut short";
    if (c.size() - at < 4) return "the comment header is cut short";
    const std::uint32_t count = get32(c, at);
    at += 4;
    std::optional<std::size_t> loop_start, loop_length;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (c.size() - at < 4) return "the comment header is cut short";
        const std::uint32_t len = get32(c, at);
        at += 4;
        if (c.size() - at < len) return "the comment header is cut short";
        const std::string_view text(reinterpret_cast<const char*>(c.data() + at), len);
        at += len;
        // When a tag occurs twice the later one counts, even if its value is unreadable and so
        // clears the earlier number.
        if (key_is(text, kLoopStartTag)) loop_start = number(text.substr(kLoopStartTag.size() + 1));
        if (key_is(text, kLoopLengthTag)) loop_length = number(text.substr(kLoopLengthTag.size() + 1));
    }

    // The length: the granule position of the stream's last page.
    bool have_length = false;
    // Steps back a byte at a time from the last place where a 27-byte page header could still fit,
    // so the first page found is the last one in the file. The counter is unsigned, hence the
    // explicit stop at 0.
    for (std::size_t at_page = tail.size() >= 27 ? tail.size() - 27 : 0; !have_length; --at_page) {
        // A page of another stream, or one on which no packet ends, says nothing about the length,
        // and the search goes on.
        if (const auto page = page_at(tail, at_page);
            page && page->serial == serial && page->granule != ~std::uint64_t{0}) {
            if (page->granule > (std::uint64_t{1} << 40)) return "the stream's length is out of range";
            info.length = static_cast<std::size_t>(page->granule);
            have_length = true;
        }
        if (at_page == 0) break;
    }
    if (!have_length) return "no last page to give the length";
    // Subtracting instead of adding start and length keeps huge tag values from wrapping. With
    // 5000 samples, start 1000 and length 4000 are accepted and loop_end becomes 5000. A loop that
    // does not fit is dropped without an error.
    if (loop_start && loop_length && *loop_length > 0 && *loop_start < info.length &&
        *loop_length <= info.length - *loop_start) {
        info.has_loop = true;
        info.loop_start = *loop_start;
        info.loop_end = *loop_start + *loop_length;
    }
    return {};
}

std::string read_vorbis_info(const std::filesystem::path& path, VorbisInfo& info) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return "cannot open " + path.string();
    // A few kilobytes hold the headers and the last page of the files we make; a larger part is read
    // only for a file that needs it (long comments, big pages).
    std::string err;
    std::vector<std::uint8_t> head, tail;
    // The second size is 131072 bytes, more than the 27 + 255 + 255 * 255 = 65307 of the largest
    // possible page, so it holds the last page whole.
    for (const std::size_t part : {std::size_t{8192}, std::size_t{1} << 17}) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(size, part));
        if (!read_part(in, 0, n, head).empty() || !read_part(in, size - n, n, tail).empty()) {
            return "cannot read " + path.string();
        }
        err = parse_vorbis_info(head, tail, info);
        // Once the part covers the whole file, a larger one would read the same bytes again.
        if (err.empty() || n == size) break;
    }
    return err.empty() ? err : path.string() + ": " + err;
}

std::string read_file_bytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return "cannot open " + path.string();
    // Tested before the buffer is sized, so an oversized file costs no memory.
    if (size > (std::uintmax_t{1} << 30)) return path.string() + " is too large for a sound";
    return read_part(in, 0, static_cast<std::size_t>(size), bytes).empty() ? "" : "cannot read " + path.string();
}

VorbisRead decode_vorbis(Bytes bytes) { return decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); }

VorbisRead read_vorbis(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    if (std::string err = read_file_bytes(path, bytes); !err.empty()) return fail(std::move(err));
    VorbisRead r = decode(std::move(bytes));
    if (!r.error.empty()) r.error = path.string() + ": " + r.error;
    return r;
}

// On failure vorbis_ stays null and error_ holds the reason; read and seek then do nothing, so
// callers check ok() first to learn why.
VorbisDecoder::VorbisDecoder(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
    // stb_vorbis takes the length as an int.
    if (bytes_.size() > static_cast<std::size_t>(INT32_MAX)) {
        error_ = "too large for a sound";
        return;
    }
    // stb_vorbis is not made for damaged input; the page checksums keep it from ever seeing any.
    bytes_.resize(sound_prefix(bytes_));
    if (bytes_.empty()) {
        error_ = "not an Ogg file, or damaged from its first page";
        return;
    }
    int err = 0;
    // stb_vorbis reads straight from this buffer and keeps no copy, so bytes_ must not be resized
    // or released while vorbis_ is open.
    vorbis_ = stb_vorbis_open_memory(bytes_.data(), static_cast<int>(bytes_.size()), &err, nullptr);
    if (!vorbis_) {
        error_ = "cannot decode it (stb_vorbis error " + std::to_string(err) + ")";
        return;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
    // Repeated here because a decoder can be built without parse_vorbis_info, and read has scratch
    // space for two channels only.
    if (info.channels < 1 || info.channels > 2) {
        error_ = "only mono and stereo are read";
        stb_vorbis_close(vorbis_);
        vorbis_ = nullptr;
        return;
    }
    rate_ = static_cast<int>(info.sample_rate);
    channels_ = info.channels;
}

VorbisDecoder::~VorbisDecoder() {
    if (vorbis_) stb_vorbis_close(vorbis_);
}

std::size_t VorbisDecoder::read(float* out, std::size_t n) {
    if (!vorbis_) return 0;
    constexpr std::size_t kChunk = 4096;
    std::size_t done = 0;
    while (done < n) {
        // The chunk limit keeps the count within an int and, for stereo, within the scratch
        // buffers.
        const int want = static_cast<int>(std::min(kChunk, n - done));
        int got = 0;
        if (channels_ == 1) {
            float* one[1] = {out + done};
            got = stb_vorbis_get_samples_float(vorbis_, 1, one, want);
        } else {
            for (auto& s : scratch_) s.resize(kChunk);
            float* two[2] = {scratch_[0].data(), scratch_[1].data()};
            got = stb_vorbis_get_samples_float(vorbis_, 2, two, want);
            // The mean of both sides, so the mix cannot exceed the louder one: 0.5 and -0.1 give
            // 0.2.
            for (int i = 0; i < got; ++i) out[done + static_cast<std::size_t>(i)] = 0.5f * (two[0][i] + two[1][i]);
        }
        // A short block does not end the loop; only a call that yields nothing does.
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// Positions are 32-bit in stb_vorbis. Without the range test, 2^32 + 5 would be cut down to 5 and
// the seek would land in the wrong place.
bool VorbisDecoder::seek(std::size_t sample) {
    if (!vorbis_ || sample > UINT32_MAX) return false;
    return stb_vorbis_seek(vorbis_, static_cast<unsigned int>(sample)) == 1;
}

}  // namespace pelg::audio
