// pelg_vorbis: encodes a rendered sound (16-bit WAV) to an Ogg Vorbis file of the bank, and
// measures such a file against its source.
//
//   pelg_vorbis [--rate HZ] [--quality Q] INPUT.wav OUTPUT.ogg
//       encode; Q is libvorbisenc's quality, -0.1 to 1 (0.3 is oggenc's -q 3); a loop in the WAV's
//       smpl chunk goes to the LOOPSTART and LOOPLENGTH comments
//   pelg_vorbis --compare INPUT.wav FILE.ogg
//       decode FILE as the game does and compare it with INPUT resampled to FILE's rate: one line
//       of name=value figures (sizes, signal-to-noise ratios, peaks, the loop's join)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/vorbis.hpp"
#include "platform/audio/wav.hpp"
#include "resample.hpp"
#include "vorbis_encode.hpp"

namespace {

using namespace pelg::audio;

int usage() {
    std::fprintf(stderr,
                 "usage: pelg_vorbis [--rate HZ] [--quality Q] INPUT.wav OUTPUT.ogg\n"
                 "       pelg_vorbis --compare INPUT.wav FILE.ogg\n");
    return 2;
}

double db(double ratio) { return ratio > 0.0 ? 10.0 * std::log10(ratio) : -200.0; }

// An in-place radix-2 FFT of re/im (size a power of two).
void fft(std::vector<double>& re, std::vector<double>& im) {
    const std::size_t n = re.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < len / 2; ++k) {
                const double wr = std::cos(angle * static_cast<double>(k)),
                             wi = std::sin(angle * static_cast<double>(k));
                const std::size_t a = i + k, b = a + len / 2;
                const double xr = re[b] * wr - im[b] * wi, xi = re[b] * wi + im[b] * wr;
                re[b] = re[a] - xr;
                im[b] = im[a] - xi;
                re[a] += xr;
                im[a] += xi;
            }
        }
    }
}

// How far the decoded sound's spectrum strays from the source's, as the ear groups it: in 21 ms
// frames, the level of each critical band (Bark scale) of the decoded sound against the source's,
// in dB, for the bands that are not near silence (above -90 dBFS and within 40 dB of the frame's
// loudest band). The mean of those differences, and the mean of the worst band of each frame.
struct BandError {
    double mean_db = 0.0;
    double worst_db = 0.0;
};

BandError band_error(const std::vector<float>& ref, const std::vector<float>& got, int rate) {
    constexpr std::size_t kSize = 1024;
    const std::size_t n = std::min(ref.size(), got.size());
    // Band edges in bins: the Bark scale's critical bands up to the file's Nyquist frequency.
    const double edges_hz[] = {0,    100,  200,  300,  400,  510,  630,  770,  920,  1080, 1270,  1480,  1720,
                               2000, 2320, 2700, 3150, 3700, 4400, 5300, 6400, 7700, 9500, 12000, 15500, 24000};
    std::vector<std::size_t> edges;
    for (double hz : edges_hz) {
        const auto bin = static_cast<std::size_t>(hz / rate * kSize);
        if (bin > kSize / 2) break;
        if (edges.empty() || bin > edges.back()) edges.push_back(bin);
    }
    if (edges.back() < kSize / 2) edges.push_back(kSize / 2);
    const std::size_t bands = edges.size() - 1;
    double sum = 0.0, worst_sum = 0.0;
    std::size_t count = 0, frames = 0;
    std::vector<double> rr(kSize), ri(kSize), gr(kSize), gi(kSize), pr(bands), pg(bands);
    for (std::size_t at = 0; at + kSize <= n; at += kSize / 2) {
        for (std::size_t i = 0; i < kSize; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kSize);
            rr[i] = ref[at + i] * w;
            gr[i] = got[at + i] * w;
            ri[i] = gi[i] = 0.0;
        }
        fft(rr, ri);
        fft(gr, gi);
        double loudest = 0.0;
        for (std::size_t b = 0; b < bands; ++b) {
            pr[b] = pg[b] = 0.0;
            for (std::size_t k = edges[b]; k < edges[b + 1]; ++k) {
                pr[b] += rr[k] * rr[k] + ri[k] * ri[k];
                pg[b] += gr[k] * gr[k] + gi[k] * gi[k];
            }
            loudest = std::max(loudest, pr[b]);
        }
        const double floor = std::max(loudest * 1e-4, 1e-9 * kSize * kSize / 4.0);
        double worst = 0.0;
        bool any = false;
        for (std::size_t b = 0; b < bands; ++b) {
            if (pr[b] < floor) continue;
            const double d = std::abs(db(std::max(pg[b], 1e-30) / pr[b]));
            sum += d;
            ++count;
            worst = std::max(worst, d);
            any = true;
        }
        if (any) {
            worst_sum += worst;
            ++frames;
        }
    }
    return {count ? sum / static_cast<double>(count) : 0.0, frames ? worst_sum / static_cast<double>(frames) : 0.0};
}

int compare(const std::string& source, const std::string& file) {
    const WavRead wav = read_wav(source);
    if (!wav.error.empty()) {
        std::fprintf(stderr, "pelg_vorbis: %s\n", wav.error.c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    if (std::string err = read_file_bytes(file, bytes); !err.empty()) {
        std::fprintf(stderr, "pelg_vorbis: %s\n", err.c_str());
        return 1;
    }
    VorbisInfo info;
    if (std::string err = parse_vorbis_info(bytes, bytes, info); !err.empty()) {
        std::fprintf(stderr, "pelg_vorbis: %s: %s\n", file.c_str(), err.c_str());
        return 1;
    }
    const std::size_t file_bytes = bytes.size();
    VorbisDecoder decoder(std::move(bytes));
    if (!decoder.ok()) {
        std::fprintf(stderr, "pelg_vorbis: %s: %s\n", file.c_str(), decoder.error().c_str());
        return 1;
    }
    std::vector<float> got(info.length + 1);
    got.resize(decoder.read(got.data(), got.size()));
    const Resampled ref = resample(wav.pcm, info.rate);

    // Signal to noise: over the whole, and by 20 ms segments that are not silent (the mean, and the
    // worst), the segments' figures bounded to -10..60 dB as is usual.
    const std::size_t n = std::min(got.size(), ref.samples.size());
    const std::size_t seg = static_cast<std::size_t>(info.rate / 50);
    double signal = 0.0, noise = 0.0, seg_sum = 0.0, seg_worst = 60.0;
    int segs = 0;
    double peak_ref = 0.0, peak_got = 0.0;
    for (std::size_t at = 0; at < n; at += seg) {
        double s = 0.0, e = 0.0;
        for (std::size_t i = at; i < std::min(n, at + seg); ++i) {
            const double r = ref.samples[i], g = got[i];
            s += r * r;
            e += (g - r) * (g - r);
            peak_ref = std::max(peak_ref, std::abs(r));
            peak_got = std::max(peak_got, std::abs(g));
        }
        signal += s;
        noise += e;
        if (s / static_cast<double>(seg) > 1e-6) {  // above -60 dBFS
            const double snr = std::clamp(db(s / std::max(e, 1e-20)), -10.0, 60.0);
            seg_sum += snr;
            seg_worst = std::min(seg_worst, snr);
            ++segs;
        }
    }
    const BandError bands = band_error(ref.samples, got, info.rate);
    std::printf(
        "file=%s bytes=%zu seconds=%.3f kbps=%.1f rate=%d length=%zu source_length=%zu "
        "snr_db=%.2f seg_snr_db=%.2f worst_seg_db=%.2f band_db=%.2f worst_band_db=%.2f "
        "peak_source=%.4f peak=%.4f",
        file.c_str(), file_bytes, info.seconds(), 8.0 * file_bytes / std::max(info.seconds(), 1e-9) / 1000.0, info.rate,
        got.size(), ref.samples.size(), db(signal / std::max(noise, 1e-20)), segs ? seg_sum / segs : 0.0,
        segs ? seg_worst : 0.0, bands.mean_db, bands.worst_db, peak_ref, peak_got);
    if (info.has_loop && info.loop_start > 0 && info.loop_end <= got.size()) {
        // The join: how far the end runs on into the loop start (the music just before each should be
        // the same), and the step where playback jumps back, beside the steps around it.
        const std::size_t k_max = std::min<std::size_t>(info.loop_start, static_cast<std::size_t>(info.rate / 500));
        double apart = 0.0, around = 0.0;
        for (std::size_t k = 1; k <= k_max; ++k) {
            apart = std::max(apart, static_cast<double>(std::abs(got[info.loop_end - k] - got[info.loop_start - k])));
            around =
                std::max(around, static_cast<double>(std::abs(got[info.loop_end - k] - got[info.loop_end - k - 1])));
            around = std::max(around,
                              static_cast<double>(std::abs(got[info.loop_start + k] - got[info.loop_start + k - 1])));
        }
        const double jump = std::abs(got[info.loop_start] - got[info.loop_end - 1]);
        // The same in power over the last 10 ms before each, as a ratio to the music there, for the
        // loop as it is and for a loop start one sample off either way (what a wrong loop would give).
        const auto agreement = [&](std::ptrdiff_t shift) {
            const std::size_t span =
                std::min<std::size_t>(info.loop_start - 1, static_cast<std::size_t>(info.rate / 100));
            double music = 0.0, apart_power = 0.0;
            for (std::size_t k = 1; k <= span; ++k) {
                const double a = got[info.loop_end - k];
                const double b =
                    got[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(info.loop_start - k) + shift)];
                music += b * b;
                apart_power += (a - b) * (a - b);
            }
            return db(music / std::max(apart_power, 1e-20));
        };
        std::printf(
            " loop=%zu..%zu join_apart=%.5f join_step=%.5f steps_around=%.5f join_snr_db=%.2f "
            "join_snr_one_off_db=%.2f",
            info.loop_start, info.loop_end, apart, jump, around, agreement(0), std::max(agreement(-1), agreement(1)));
    }
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    EncodeOptions options;
    bool measure = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto value = [&]() -> const char* {
            if (i + 1 >= args.size()) return nullptr;
            ++i;
            return argv[i + 1];
        };
        if (args[i] == "--rate") {
            const char* v = value();
            if (!v) return usage();
            options.rate = std::atoi(v);
        } else if (args[i] == "--quality") {
            const char* v = value();
            if (!v) return usage();
            options.quality = std::atof(v);
        } else if (args[i] == "--compare") {
            measure = true;
        } else {
            files.emplace_back(args[i]);
        }
    }
    if (files.size() != 2 || options.rate < 8000 || options.rate > 192000) return usage();
    if (measure) return compare(files[0], files[1]);

    const WavRead wav = read_wav(files[0]);
    if (!wav.error.empty()) {
        std::fprintf(stderr, "pelg_vorbis: %s\n", wav.error.c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    if (std::string err = encode_vorbis(wav.pcm, options, bytes); !err.empty()) {
        std::fprintf(stderr, "pelg_vorbis: %s: %s\n", files[0].c_str(), err.c_str());
        return 1;
    }
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "pelg_vorbis: cannot write %s\n", files[1].c_str());
        return 1;
    }
    return 0;
}
