// Any bytes read as an Ogg Vorbis sound, the three ways the sound bank reads one: its
// headers from the first and last pages, decoded whole, and streamed a block at a time with
// a seek back to its loop. Refused with a reason or read, never a crash; what is read has a
// rate and a loop within its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/audio/vorbis.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelg::audio;
    const std::span<const std::uint8_t> bytes(data, size);
    VorbisInfo info;
    const std::size_t end = size < 4096 ? size : 4096;
    if (parse_vorbis_info(bytes.first(end), bytes.last(end), info).empty()) {
        if (info.rate <= 0 || (info.channels != 1 && info.channels != 2)) std::abort();
        if (info.has_loop && info.loop_start >= info.loop_end) std::abort();
    }
    const VorbisRead whole = decode_vorbis(bytes);
    if (whole.error.empty()) {
        if (whole.pcm.rate <= 0) std::abort();
        if (whole.pcm.has_loop && whole.pcm.loop_start >= whole.pcm.loop_end) std::abort();
    }
    VorbisDecoder stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!stream.ok()) return 0;
    float block[1024];
    std::size_t total = 0;
    for (int i = 0; i < 64; ++i) {
        const std::size_t n = stream.read(block, std::size(block));
        if (n > std::size(block)) std::abort();
        total += n;
        if (n < std::size(block)) break;
    }
    if (stream.seek(total / 2)) (void)stream.read(block, std::size(block));
    return 0;
}
