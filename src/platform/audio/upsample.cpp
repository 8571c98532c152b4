#include "platform/audio/upsample.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelg::audio {
namespace {

constexpr double kKaiserBeta = 7.0;

// The modified Bessel function of the first kind, order 0, by its series.
double bessel_i0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-12 * sum) break;
    }
    return sum;
}

}  // namespace

Upsampler2x::Upsampler2x() {
    // Tap k weighs the inputs 2k+1 output samples away on either side of the one interpolated.
    double sum = 0.0;
    for (int k = 0; k < kHalfTaps; ++k) {
        const double d = 2.0 * k + 1.0;
        const double x = std::numbers::pi * d / 2.0;
        const double r = d / (2.0 * kHalfTaps);
        const double window = bessel_i0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / bessel_i0(kKaiserBeta);
        taps_[static_cast<std::size_t>(k)] = static_cast<float>(std::sin(x) / x * window);
        sum += 2.0 * std::sin(x) / x * window;
    }
    for (float& t : taps_) t = static_cast<float>(t / sum);  // a steady input stays as it is
    reset();
}

void Upsampler2x::reset() { work_.assign(2 * kHalfTaps, 0.0f); }

void Upsampler2x::process(const float* in, std::size_t n, float* out) {
    constexpr std::size_t kKeep = 2 * kHalfTaps;
    work_.resize(kKeep);
    work_.insert(work_.end(), in, in + n);
    const float* w = work_.data();
    for (std::size_t i = 0; i < n; ++i) {
        // The newest input is w[kKeep + i]; the one put out is kHalfTaps before it.
        const std::size_t m = kKeep + i - kHalfTaps;
        float odd = 0.0f;
        for (std::size_t k = 0; k < kHalfTaps; ++k) odd += taps_[k] * (w[m - k] + w[m + 1 + k]);
        out[2 * i] = w[m];
        out[2 * i + 1] = odd;
    }
    std::copy(work_.end() - kKeep, work_.end(), work_.begin());
    work_.resize(kKeep);
}

}  // namespace pelg::audio
