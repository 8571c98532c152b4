#pragma once
// Encoding a rendered sound to Ogg Vorbis for the bank, with libvorbisenc: resampled to the bank's
// rate (resample.hpp), in one mono stream, with a loop in the LOOPSTART and LOOPLENGTH comments
// (samples at the file's rate) that the game's reader takes (platform/audio/vorbis.hpp).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wav.hpp"

namespace pelg::audio {

struct EncodeOptions {
    int rate = 48000;          // the file's sample rate
    double quality = 0.3;      // libvorbisenc's quality, -0.1 to 1 (oggenc's -q divided by 10)
    std::uint32_t serial = 1;  // the Ogg stream's serial number: fixed, so a build is repeatable
};

// Returns an empty string on success, else the reason.
std::string encode_vorbis(const Pcm& pcm, const EncodeOptions& options, std::vector<std::uint8_t>& out);

}  // namespace pelg::audio
