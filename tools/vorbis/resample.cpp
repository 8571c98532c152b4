#include "resample.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelg::audio {
namespace {

constexpr double kKaiserBeta = 9.0;     // about 90 dB down in the stop band
constexpr double kHalfWidthOut = 48.0;  // the kernel's half width, in output samples
constexpr int kPhases = 512;            // kernel rows per input sample, interpolated between
constexpr double kPassFraction = 0.95;  // the cut-off, as a fraction of the lower Nyquist frequency

double bessel_i0(double x) {
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 100; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-15 * sum) break;
    }
    return sum;
}

}  // namespace

Resampled resample(const Pcm& pcm, int rate) {
    Resampled out;
    out.rate = rate;
    const std::size_t len = pcm.samples.size();
    const bool loop = pcm.has_loop && pcm.loop_start < pcm.loop_end && pcm.loop_end <= len;
    if (rate == pcm.rate || len == 0 || rate <= 0 || pcm.rate <= 0) {
        out.rate = pcm.rate;
        out.samples.reserve(len);
        for (std::int16_t s : pcm.samples) out.samples.push_back(static_cast<float>(s) / 32768.0f);
        out.has_loop = loop;
        out.loop_start = loop ? pcm.loop_start : 0;
        out.loop_end = loop ? pcm.loop_end : 0;
        return out;
    }

    // Output sample j sits at input time t0 + j * step (in input samples).
    const double ratio = static_cast<double>(rate) / pcm.rate;
    double step = 1.0 / ratio, t0 = 0.0;
    std::size_t out_len = static_cast<std::size_t>(std::ceil(static_cast<double>(len) * ratio));
    std::size_t end = len;  // input samples after this are silence, or the loop again
    if (loop) {
        const double loop_in = static_cast<double>(pcm.loop_end - pcm.loop_start);
        const auto loop_out = static_cast<std::size_t>(std::max(1.0, std::round(loop_in * ratio)));
        step = loop_in / static_cast<double>(loop_out);
        out.loop_start = static_cast<std::size_t>(std::round(static_cast<double>(pcm.loop_start) / step));
        out.loop_end = out.loop_start + loop_out;
        out.has_loop = true;
        t0 = static_cast<double>(pcm.loop_start) - static_cast<double>(out.loop_start) * step;
        out_len = out.loop_end;
        end = pcm.loop_end;
    }

    // The kernel, by input-sample offset, tabulated in kPhases rows per input sample.
    const double cutoff = 0.5 * std::min(1.0, ratio) * kPassFraction;  // cycles per input sample
    const double half = kHalfWidthOut * std::max(1.0, step);           // in input samples
    const int taps = 2 * static_cast<int>(std::ceil(half));
    std::vector<float> table(static_cast<std::size_t>(kPhases + 1) * static_cast<std::size_t>(taps));
    for (int p = 0; p <= kPhases; ++p) {
        for (int k = 0; k < taps; ++k) {
            // Tap k of row p weighs input sample floor(t) - taps/2 + 1 + k, at offset d from t.
            const double d = static_cast<double>(p) / kPhases + static_cast<double>(taps / 2 - 1 - k);
            double h = 0.0;
            if (std::abs(d) < half) {
                const double x = 2.0 * cutoff * d;
                const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
                const double r = d / half;
                h = 2.0 * cutoff * sinc * bessel_i0(kKaiserBeta * std::sqrt(1.0 - r * r)) / bessel_i0(kKaiserBeta);
            }
            table[static_cast<std::size_t>(p) * static_cast<std::size_t>(taps) + static_cast<std::size_t>(k)] =
                static_cast<float>(h);
        }
    }

    // The input as playback hears it: silence before the start, and after the end silence or the
    // loop once more from its start.
    const std::size_t pad = static_cast<std::size_t>(taps) + 4;
    std::vector<float> ext(pad + end + pad, 0.0f);
    for (std::size_t n = 0; n < end; ++n) ext[pad + n] = static_cast<float>(pcm.samples[n]) / 32768.0f;
    if (loop) {
        const std::size_t loop_len = pcm.loop_end - pcm.loop_start;
        for (std::size_t n = 0; n < pad; ++n) {
            ext[pad + end + n] = static_cast<float>(pcm.samples[pcm.loop_start + n % loop_len]) / 32768.0f;
        }
    }

    out.samples.resize(out_len);
    std::vector<float> row(static_cast<std::size_t>(taps));
    for (std::size_t j = 0; j < out_len; ++j) {
        const double t = t0 + static_cast<double>(j) * step;
        const double base = std::floor(t);
        const double phase = (t - base) * kPhases;
        const auto p = std::min(static_cast<int>(phase), kPhases - 1);
        const auto a = static_cast<float>(phase - p);
        const float* lo = &table[static_cast<std::size_t>(p) * static_cast<std::size_t>(taps)];
        const float* hi = lo + taps;
        const auto first = static_cast<std::ptrdiff_t>(base) - taps / 2 + 1 + static_cast<std::ptrdiff_t>(pad);
        float sum = 0.0f;
        if (first >= 0 && static_cast<std::size_t>(first) + static_cast<std::size_t>(taps) <= ext.size()) {
            const float* x = &ext[static_cast<std::size_t>(first)];
            for (int k = 0; k < taps; ++k) sum += (lo[k] + a * (hi[k] - lo[k])) * x[k];
        }
        out.samples[j] = sum;
    }
    return out;
}

}  // namespace pelg::audio
