/*
 * Turns a rendered mono sound into a complete Ogg Vorbis stream in memory. The sound is resampled
 * first, then passes through libvorbis in small chunks: samples become blocks, blocks become
 * packets, and packets are gathered into Ogg pages whose bytes are appended to the output. One
 * Encoder holds the library state for the whole run and frees it on every return. The order is
 * fixed: loop comments, headers, audio, then the end mark and a last flush.
 */
#include "vorbis_encode.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "resample.hpp"

namespace pelg::audio {
namespace {

// The page's header and body point into libogg's own buffers, which later stream calls reuse, so
// the bytes are copied at once.
void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis's encoder state, released however the encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // These record how far the setup got, so that an early return clears only what was
    // initialised.
    bool dsp_ready = false;
    bool stream_ready = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (stream_ready) ogg_stream_clear(&stream);
        // The block and the dsp state go before info, which the dsp state points to.
        if (dsp_ready) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would free the same library memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// Hands every finished packet to the stream and every full page to out.
void drain(Encoder& e, std::vector<std::uint8_t>& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here: with a null packet the block goes through the bitrate manager,
        // which hands packets out below.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) > 0) append(out, page);
        }
    }
}

}  // namespace

std::string encode_vorbis(const Pcm& pcm, const EncodeOptions& options, std::vector<std::uint8_t>& out) {
    // Cleared first, so a failure leaves out empty rather than holding old bytes.
    out.clear();
    if (pcm.samples.empty()) return "no samples to encode";
    // From here on sound.rate counts, not options.rate: resample keeps the source's rate when the
    // requested one is not positive.
    const Resampled sound = resample(pcm, options.rate);

    Encoder e;
    const float quality = static_cast<float>(std::clamp(options.quality, -0.1, 1.0));
    if (vorbis_encode_init_vbr(&e.info, 1, sound.rate, quality) != 0) {
        return "libvorbisenc has no mode for " + std::to_string(sound.rate) + " Hz at that quality";
    }
    // The tags must be in place before the headers are built. A loop from 100 to 500 is stored as
    // start 100, length 400.
    if (sound.has_loop) {
        vorbis_comment_add_tag(&e.comment, "LOOPSTART", std::to_string(sound.loop_start).c_str());
        vorbis_comment_add_tag(&e.comment, "LOOPLENGTH", std::to_string(sound.loop_end - sound.loop_start).c_str());
    }
    if (vorbis_analysis_init(&e.dsp, &e.info) != 0) return "libvorbisenc would not start";
    vorbis_block_init(&e.dsp, &e.block);
    // Set only after both inits, as the destructor clears the pair together.
    e.dsp_ready = true;
    ogg_stream_init(&e.stream, static_cast<int>(options.serial));
    e.stream_ready = true;

    // The three headers, flushed so the audio starts on a page of its own.
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) > 0) append(out, page);

    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < sound.samples.size(); at += kChunk) {
        // The last chunk may be short: 2500 samples go in as 1024, 1024 and 452.
        const std::size_t n = std::min(kChunk, sound.samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        std::copy_n(sound.samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        drain(e, out);
    }
    // Writing zero samples lets libvorbis release what it still buffers and mark the last packet,
    // hence one more drain.
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) > 0) append(out, page);
    return {};
}

}  // namespace pelg::audio
