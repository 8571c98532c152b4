// Any bytes read as a WAV sound: the reader refuses what it cannot take with a reason and
// never crashes; a sound it reads has a rate, and a loop within its samples; written out
// again it reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/audio/wav.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelg::audio;
    const WavRead read = decode_wav(std::span<const std::uint8_t>(data, size));
    if (!read.error.empty()) return 0;
    const Pcm& pcm = read.pcm;
    if (pcm.rate <= 0) std::abort();
    if (pcm.has_loop && (pcm.loop_start >= pcm.loop_end || pcm.loop_end > pcm.samples.size())) std::abort();
    const std::vector<std::uint8_t> again = encode_wav(pcm);
    const WavRead back = decode_wav(again);
    if (!back.error.empty() || back.pcm.samples != pcm.samples || back.pcm.rate != pcm.rate ||
        back.pcm.has_loop != pcm.has_loop ||
        (pcm.has_loop && (back.pcm.loop_start != pcm.loop_start || back.pcm.loop_end != pcm.loop_end)))
        std::abort();
    return 0;
}
