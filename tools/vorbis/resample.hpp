#pragma once
// Changing a rendered sound's sample rate at build time, for the bank's files: a Kaiser-windowed
// sinc, long enough (96 output samples) to keep everything below 95 % of the new Nyquist
// frequency and to reject what lies above it.
//
// A loop is kept seamless: its length maps to the nearest whole number of samples at the new rate
// (the loop's tempo changes by less than a millionth), its start lands on a whole sample, and the
// samples after its end are resampled from the loop's start, as playback hears them. The sound is
// cut at the new loop end, as it was at the old one.

#include <cstddef>
#include <vector>

#include "platform/audio/wav.hpp"

namespace pelg::audio {

struct Resampled {
    std::vector<float> samples;  // full scale 1
    int rate = 0;
    bool has_loop = false;
    std::size_t loop_start = 0;
    std::size_t loop_end = 0;
};

// At the same rate the samples are only converted to float.
Resampled resample(const Pcm& pcm, int rate);

}  // namespace pelg::audio
