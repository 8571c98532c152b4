#pragma once
// Ogg Vorbis, the sound bank's format on disk. The header fields the mixer needs (rate, length and
// the loop, which a file carries in its LOOPSTART and LOOPLENGTH comments, in samples) are read from
// a file's first and last pages without decoding; effects are decoded whole; a music track is
// decoded a block at a time by VorbisDecoder. Mono and stereo are read (stereo mixed down to mono);
// anything else is refused with a reason instead of crashing, and a file is decoded only as far as
// its pages' checksums hold (a damaged file plays up to the damage).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/wav.hpp"

struct stb_vorbis;

namespace pelg::audio {

inline constexpr std::string_view kLoopStartTag = "LOOPSTART";
inline constexpr std::string_view kLoopLengthTag = "LOOPLENGTH";

struct VorbisInfo {
    int rate = 0;
    int channels = 0;
    std::size_t length = 0;  // samples, from the last page's granule position
    bool has_loop = false;
    std::size_t loop_start = 0;  // samples; with has_loop, [loop_start, loop_end) repeats
    std::size_t loop_end = 0;

    double seconds() const { return rate > 0 ? static_cast<double>(length) / rate : 0.0; }
};

// Reads the headers from the start of a file (head) and its last page from its end (tail); both
// may be the whole file. Returns an empty string on success, else the reason.
std::string parse_vorbis_info(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail, VorbisInfo& info);
// The same from the file at path, reading a few kilobytes at each end.
std::string read_vorbis_info(const std::filesystem::path& path, VorbisInfo& info);

struct VorbisRead {
    Pcm pcm;
    std::string error;  // empty when the file was read
};

// Decodes a whole file; the loop comes from its comments.
VorbisRead decode_vorbis(std::span<const std::uint8_t> bytes);
// The file at path, read in one read and decoded whole.
VorbisRead read_vorbis(const std::filesystem::path& path);

// The whole of a file in one read; an empty string on success, else the reason.
std::string read_file_bytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// A file decoded a block at a time, for streaming. Holds the file's bytes.
class VorbisDecoder {
public:
    explicit VorbisDecoder(std::vector<std::uint8_t> bytes);
    ~VorbisDecoder();
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    bool ok() const { return vorbis_ != nullptr; }
    const std::string& error() const { return error_; }
    int rate() const { return rate_; }

    // Up to n mono samples (full scale 1) from the current position into out; fewer only at the end
    // of the file or where it is damaged.
    std::size_t read(float* out, std::size_t n);
    // The next read starts at this sample. False when the file cannot seek there.
    bool seek(std::size_t sample);

private:
    std::vector<std::uint8_t> bytes_;
    stb_vorbis* vorbis_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::string error_;
    std::vector<float> scratch_[2];
};

}  // namespace pelg::audio
