#pragma once
// WAV files: the rendered sounds are written as 16-bit mono PCM; a looping tune carries its loop
// in a `smpl` chunk. The reader takes 8/16-bit integer or 32-bit float PCM, mono or stereo (mixed
// down to mono), and refuses anything else with a reason instead of crashing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pelg::audio {

struct Pcm {
    std::vector<std::int16_t> samples;  // mono
    int rate = 48000;
    bool has_loop = false;
    std::size_t loop_start = 0;  // samples; with has_loop, [loop_start, loop_end) repeats
    std::size_t loop_end = 0;

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Float samples in [-1, 1] to 16-bit (rounded, clamped).
Pcm to_pcm(const std::vector<float>& mono, int rate);

std::vector<std::uint8_t> encode_wav(const Pcm& pcm);

struct WavRead {
    Pcm pcm;
    std::string error;  // empty when the file was read
};

WavRead decode_wav(std::span<const std::uint8_t> bytes);
WavRead read_wav(const std::filesystem::path& path);

// Returns an empty string on success, else the reason.
std::string write_wav(const std::filesystem::path& path, const Pcm& pcm);

}  // namespace pelg::audio
