#pragma once
// Doubling a sound's rate with a half-band filter, for music kept at half the mixer's rate: every
// other output sample is an input sample, and each one between is interpolated from kHalfTaps input
// samples on either side (a Kaiser-windowed sinc, flat to about 10.8 kHz at 24 kHz in, 70 dB down
// from 13 kHz). The output runs kHalfTaps input samples behind the input.

#include <array>
#include <cstddef>
#include <vector>

namespace pelg::audio {

class Upsampler2x {
public:
    static constexpr int kHalfTaps = 24;

    Upsampler2x();
    // Back to silence before the next input.
    void reset();
    // Takes n input samples and writes 2n output samples to out: those of the input kHalfTaps
    // samples earlier (after a reset the first kHalfTaps pairs are the filter filling up).
    void process(const float* in, std::size_t n, float* out);

private:
    std::array<float, kHalfTaps> taps_{};
    std::vector<float> work_;  // the last 2 * kHalfTaps inputs, then the new ones
};

}  // namespace pelg::audio
