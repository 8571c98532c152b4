/*
 * Turns text parameters into sound effects and instrument voices, computed sample by sample. The
 * parsers write into parameter structs through shared key tables, which also give the allowed
 * ranges and the output order of format_sfx(). render_sfx() builds an envelope from the parameters
 * and calls render_voice(), either directly or through render_cycle() for a looping effect, then
 * scales the result to its volume. render_voice() runs oscillator, filters and envelope at a
 * multiple of the output rate and averages down. The state of a voice is local to the call, so
 * equal parameters give equal samples.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/audio/text_scan.hpp"

namespace pelg::audio {
namespace {

// Each output sample is the mean of this many inner steps, which lowers the aliasing of the
// hard-edged waves.
constexpr int kOversample = 8;
constexpr double kMinAttack = 0.0005;  // seconds: even a "hard" onset is a ramp, never a step
constexpr double kMinRelease = 0.002;
constexpr double kMinDecay = 0.002;
constexpr double kCutFade = 0.002;  // the fade when the pitch falls below min_freq
constexpr double kLoopFade = 0.05;  // seconds: the crossfade that joins a cycle's end to its start

// Ties a text key to a struct field and its allowed range. Setting, recognising and printing keys
// all walk the same tables, so a new number key needs only a table entry and a larger array size.
template <class Owner>
struct NumberKey {
    std::string_view name;
    double Owner::*field;
    double lo, hi;
};

constexpr std::array<NumberKey<Tone>, 16> kToneKeys{{
    {"duty", &Tone::duty, 0.0, 1.0},
    {"duty_sweep", &Tone::duty_sweep, -10.0, 10.0},
    {"freq", &Tone::freq, 1.0, 20000.0},
    {"slide", &Tone::slide, -64.0, 64.0},
    {"delta_slide", &Tone::delta_slide, -1000.0, 1000.0},
    {"min_freq", &Tone::min_freq, 0.0, 20000.0},
    {"vibrato_depth", &Tone::vibrato_depth, 0.0, 24.0},
    {"vibrato_speed", &Tone::vibrato_speed, 0.0, 100.0},
    {"arp_amount", &Tone::arp_amount, -48.0, 48.0},
    {"arp_time", &Tone::arp_time, 0.0, 10.0},
    {"repeat", &Tone::repeat, 0.0, 10.0},
    {"lpf_cutoff", &Tone::lpf_cutoff, 0.0, 24000.0},
    {"lpf_sweep", &Tone::lpf_sweep, -64.0, 64.0},
    {"lpf_resonance", &Tone::lpf_resonance, 0.0, 1.0},
    {"hpf_cutoff", &Tone::hpf_cutoff, 0.0, 24000.0},
    {"hpf_sweep", &Tone::hpf_sweep, -64.0, 64.0},
}};

constexpr std::array<NumberKey<SfxParams>, 6> kSfxKeys{{
    {"attack", &SfxParams::attack, 0.0, 10.0},
    {"sustain", &SfxParams::sustain, 0.0, 10.0},
    {"punch", &SfxParams::punch, 0.0, 1.0},
    {"decay", &SfxParams::decay, 0.0, 10.0},
    {"volume", &SfxParams::volume, 0.0, 1.0},
    {"loop", &SfxParams::loop, 0.0, kMaxEffectSeconds},
}};

constexpr std::array<NumberKey<Instrument>, 6> kInstrumentKeys{{
    {"attack", &Instrument::attack, 0.0, 10.0},
    {"punch", &Instrument::punch, 0.0, 1.0},
    {"decay", &Instrument::decay, 0.0, 10.0},
    {"sustain_level", &Instrument::sustain_level, 0.0, 1.0},
    {"release", &Instrument::release, 0.0, 10.0},
    {"volume", &Instrument::volume, 0.0, 1.0},
}};

// The index is cast to and from Wave, so the names must stay in the order of that enum.
constexpr std::array<std::string_view, 5> kWaveNames{"square", "saw", "triangle", "sine", "noise"};

// Sets a number field from text, clamping to its range. Returns "" or the reason it was refused.
template <class Owner>
std::string set_number(Owner& owner, const NumberKey<Owner>& key, std::string_view value) {
    const auto number = parse_number(value);
    if (!number) return std::string("'").append(value).append("' is not a number");
    // An out-of-range number is still stored, clamped: duty 1.5 sets 1 and returns a message. A
    // non-empty result therefore does not mean that the field was left alone.
    const double clamped = std::clamp(*number, key.lo, key.hi);
    owner.*key.field = clamped;
    if (clamped != *number) {
        return std::string(key.name) + " out of range, clamped to " + format_number(clamped);
    }
    return {};
}

// Tone keys (and wave, seed); nullopt when the key is not a tone key.
std::optional<std::string> set_tone_key(Tone& tone, std::string_view key, std::string_view value) {
    if (key == "wave") {
        for (std::size_t i = 0; i < kWaveNames.size(); ++i) {
            if (value == kWaveNames[i]) {
                tone.wave = static_cast<Wave>(i);
                return std::string{};
            }
        }
        return "unknown wave '" + std::string(value) + "'";
    }
    if (key == "seed") {
        const auto number = parse_number(value);
        // Checked before the cast, since converting a double that does not fit the integer type is
        // undefined behaviour.
        if (!number || *number < 0 || *number > 4294967295.0 || *number != std::floor(*number)) {
            return "seed must be a whole number from 0 to 4294967295";
        }
        tone.seed = static_cast<std::uint32_t>(*number);
        return std::string{};
    }
    for (const auto& k : kToneKeys) {
        if (k.name == key) return set_number(tone, k, value);
    }
    // Different from an empty string, which means success: the caller goes on to its own table.
    return std::nullopt;
}

std::string set_sfx_key(SfxParams& p, std::string_view key, std::string_view value) {
    if (auto r = set_tone_key(p.tone, key, value)) return *r;
    for (const auto& k : kSfxKeys) {
        if (k.name == key) return set_number(p, k, value);
    }
    return "unknown key '" + std::string(key) + "'";
}

// Lets parse_sfx() tell a key from a set's name without storing anything. It has to accept the
// same names as set_sfx_key().
bool is_sfx_key(std::string_view key) {
    if (key == "wave" || key == "seed") return true;
    for (const auto& k : kToneKeys) {
        if (k.name == key) return true;
    }
    for (const auto& k : kSfxKeys) {
        if (k.name == key) return true;
    }
    return false;
}

// The level of an envelope at time t (seconds).
struct EnvelopeShape {
    // The peak is above 1 when there is punch: a punch of 0.5 makes the attack climb to 1.5 before
    // the decay. Hold counts from the start of the sound and includes the attack.
    double attack, peak, decay, sustain, hold, release;

    // The minimum times keep every onset and ending a ramp, and also keep the divisions by attack,
    // decay and release away from zero.
    explicit EnvelopeShape(const Envelope& e)
        : attack(std::max(e.attack, kMinAttack)),
          peak(1.0 + std::max(e.punch, 0.0)),
          decay(std::max(e.decay, kMinDecay)),
          sustain(std::clamp(e.sustain_level, 0.0, 1.0)),
          hold(std::max(e.hold, 0.0)),
          release(std::max(e.release, kMinRelease)) {}

    // The level while the note is held. With attack 0.01, punch 0.5, decay 0.1 and sustain 0.5, at
    // 0.06 s half of the decay has passed: 0.5 + (1.5 - 0.5) * 0.5 = 1.0.
    double gated(double t) const {
        if (t < attack) return peak * t / attack;
        const double u = t - attack;
        return sustain + (peak - sustain) * std::max(0.0, 1.0 - u / decay);
    }
    double level(double t) const {
        if (t < hold) return gated(t);
        // The release falls from whatever level was reached at hold, so a note let go in
        // mid-attack does not jump.
        return gated(hold) * std::max(0.0, 1.0 - (t - hold) / release);
    }
    double length() const { return hold + release; }
};

// Zavalishin's trapezoidal state-variable low-pass: stable at any cut-off.
struct LowPass {
    double ic1 = 0.0, ic2 = 0.0;
    // Here g is the tangent of pi times cut-off over rate, and k is the damping: the smaller it
    // is, the stronger the resonance. The two state values carry over from call to call, so each
    // voice needs its own filter.
    double run(double x, double g, double k) {
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return v2;
    }
};

// Tracks the low part of the signal with a one-pole low-pass and returns the input minus that
// part.
struct HighPass {
    double s = 0.0;
    double run(double x, double g) {
        const double G = g / (1.0 + g);
        const double v = (x - s) * G;
        const double lp = v + s;
        s = lp + v;
        return x - lp;
    }
};

// The cycle of a looping effect, unscaled; empty when the sound ends before the cycle is complete.
// The steady part after attack and sustain (and the punch falling away over the sustain) is taken;
// its last kLoopFade seconds are blended (equal power, the parts being unrelated) with the steady
// samples just before it, so that its last sample is the one that came before its first. The
// cycle is then turned to start at its gentlest zero crossing: a first play begins, and a one-off
// play ends, next to silence.
std::vector<float> render_cycle(const SfxParams& p) {
    const auto cycle = static_cast<std::size_t>(std::llround(p.loop * kSynthRate));
    // Too short to loop; the empty result makes render_sfx() fall back to a one-off sound.
    if (cycle < 2) return {};
    // The crossfade takes a quarter of a short cycle at most: a loop of 0.1 s is blended over
    // 0.025 s, not 0.05.
    const std::size_t fade = std::clamp<std::size_t>(static_cast<std::size_t>(kLoopFade * kSynthRate), 1,
                                                     std::max<std::size_t>(1, cycle / 4));
    const double settled = std::max(p.attack, kMinAttack) + p.sustain;  // seconds
    // Leaves room for fade more samples between the settled point and the cycle, because the blend
    // reads the samples just before start.
    const std::size_t start = static_cast<std::size_t>(std::ceil(settled * kSynthRate)) + fade;
    Envelope env;
    env.attack = std::max(p.attack, kMinAttack);
    env.punch = p.punch;
    env.decay = std::max(p.sustain, kMinDecay);
    env.sustain_level = 1.0;
    // Held one sample past the cycle, so that the release stays out of it.
    env.hold = static_cast<double>(start + cycle + 1) / kSynthRate;
    env.release = kMinRelease;
    const std::vector<float> steady = render_voice(p.tone, env, env.hold + env.release);
    // render_voice() stops early when the pitch falls below min_freq, so the full cycle may not be
    // there.
    if (steady.size() < start + cycle) return {};

    std::vector<float> out(steady.begin() + static_cast<std::ptrdiff_t>(start),
                           steady.begin() + static_cast<std::ptrdiff_t>(start + cycle));
    for (std::size_t j = 0; j < fade; ++j) {
        // Using j + 1 brings theta to a right angle at the last sample, which is then wholly
        // steady[start - 1], the neighbour of the cycle's first sample steady[start].
        const double theta = std::numbers::pi / 2.0 * static_cast<double>(j + 1) / static_cast<double>(fade);
        float& s = out[cycle - fade + j];
        s = static_cast<float>(s * std::cos(theta) + steady[start - fade + j] * std::sin(theta));
    }

    std::size_t best = 0;
    float best_cost = 0.0f;
    bool found = false;
    for (std::size_t k = 0; k < cycle; ++k) {
        // The neighbour of sample 0 is the last one, so a crossing at the join counts too.
        const float before = out[k == 0 ? cycle - 1 : k - 1];
        if ((before < 0.0f) == (out[k] < 0.0f)) continue;
        // A crossing is as loud as its louder side: -0.02 to 0.03 costs 0.03 and beats -0.01 to
        // 0.2.
        const float cost = std::max(std::abs(before), std::abs(out[k]));
        if (!found || cost < best_cost) {
            best = k;
            best_cost = cost;
            found = true;
        }
    }
    if (!found) {  // a sound that never crosses zero: start at its quietest sample
        for (std::size_t k = 1; k < cycle; ++k) {
            if (std::abs(out[k]) < std::abs(out[best])) best = k;
        }
    }
    // The ends already join, so turning the cycle changes where it starts but not how it sounds
    // when repeated.
    std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(best), out.end());
    return out;
}

std::uint32_t next_random(std::uint32_t& state) {
    // xorshift32; a zero state would stick, so it never holds one.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

// Accepts `key=value` and `key value`, mixed freely on a line. Errors are collected with their
// line number and reading goes on, so the result holds every setting that could be used.
Parsed<SfxParams> parse_sfx(std::string_view text) {
    Parsed<SfxParams> out;
    int line_no = 0;
    for_each_line(text, [&](std::string_view line) {
        ++line_no;
        const auto words = split_words(line);
        std::size_t i = 0;
        while (i < words.size()) {
            const std::string_view w = words[i];
            const auto eq = w.find('=');
            if (eq != std::string_view::npos) {
                if (auto err = set_sfx_key(out.value, w.substr(0, eq), w.substr(eq + 1)); !err.empty()) {
                    out.errors.push_back({line_no, err});
                }
                ++i;
                continue;
            }
            // A following word with '=' is a pair of its own, not a value: `freq duty=0.5` reports
            // freq as lacking a value and still sets duty.
            const bool has_value = i + 1 < words.size() && words[i + 1].find('=') == std::string_view::npos;
            if (is_sfx_key(w)) {
                if (!has_value) {
                    out.errors.push_back({line_no, "key '" + std::string(w) + "' has no value"});
                    ++i;
                    continue;
                }
                if (auto err = set_sfx_key(out.value, w, words[i + 1]); !err.empty()) {
                    out.errors.push_back({line_no, err});
                }
                i += 2;
                continue;
            }
            // Keys are tested before this point, so a bare set name that equals a key is read as
            // the key. In `sfx coin freq 440` the first two words are skipped and the rest is a
            // setting.
            if (i == 0) {
                // The name of the set: `sfx NAME` or a bare `sfx_name` at the start of a line.
                i += (w == "sfx" && has_value) ? 2 : 1;
                continue;
            }
            out.errors.push_back({line_no, "unexpected word '" + std::string(w) + "'"});
            ++i;
        }
    });
    return out;
}

std::string set_instrument_key(Instrument& ins, std::string_view key, std::string_view value) {
    // Has to come before set_tone_key(), which would accept freq as a tone key.
    if (key == "freq") return "an instrument takes its frequency from the notes";
    if (auto r = set_tone_key(ins.tone, key, value)) return *r;
    for (const auto& k : kInstrumentKeys) {
        if (k.name == key) return set_number(ins, k, value);
    }
    return "unknown key '" + std::string(key) + "'";
}

// Writes every key as `key value`, one to a line, a form that parse_sfx() reads back.
std::string format_sfx(const SfxParams& p) {
    std::string s = "wave " + std::string(kWaveNames[static_cast<std::size_t>(p.tone.wave)]) + "\n";
    for (const auto& k : kSfxKeys) s += std::string(k.name) + " " + format_number(p.*k.field) + "\n";
    for (const auto& k : kToneKeys) {
        s += std::string(k.name) + " " + format_number(p.tone.*k.field) + "\n";
    }
    s += "seed " + std::to_string(p.tone.seed) + "\n";
    return s;
}

// The longest that render_voice() can return for this envelope; a pitch cut by min_freq makes the
// voice shorter. A negative limit counts as zero.
std::size_t voice_length(const Envelope& env, double max_seconds) {
    const double seconds = std::clamp(EnvelopeShape(env).length(), 0.0, std::max(max_seconds, 0.0));
    return static_cast<std::size_t>(std::ceil(seconds * kSynthRate));
}

// Every inner step updates pitch, then oscillator, then filters, and applies the envelope last, so
// the filters' ringing fades with the sound.
std::vector<float> render_voice(const Tone& tone, const Envelope& env, double max_seconds) {
    const EnvelopeShape shape(env);
    const double rate = static_cast<double>(kSynthRate) * kOversample;
    const double dt = 1.0 / rate;
    const double seconds = std::clamp(shape.length(), 0.0, std::max(max_seconds, 0.0));
    const std::size_t out_len = voice_length(env, max_seconds);
    std::vector<float> out(out_len, 0.0f);

    // Pitch is kept in octaves, which makes a slide a plain addition: from 440 Hz, a slide of 1
    // reaches 880 Hz after one second.
    const double base_oct = std::log2(std::clamp(tone.freq, 1.0, 20000.0));
    const double nyquist_guard = 0.45 * rate;
    double pitch_oct = base_oct;
    double slide = tone.slide;
    double duty = tone.duty;
    double arp_oct = 0.0;
    double since_restart = 0.0;
    // A narrow pulse starts on its longer, lower side: centred on zero, that side is the one
    // nearer silence, so the first sample steps the least.
    double phase = tone.wave == Wave::square && tone.duty < 0.5 ? tone.duty : 0.0;
    double vib_phase = 0.0;
    // The generator cannot start from zero, so seed 0 gets a fixed start value and still renders
    // the same noise each time.
    std::uint32_t rng = tone.seed == 0 ? 0x9E3779B9u : tone.seed;
    int noise_step = 0;
    // Dividing by 2^31 and subtracting 1 maps the 32-bit value to the range from -1 to 1.
    double noise = static_cast<double>(next_random(rng)) / 2147483648.0 - 1.0;
    LowPass lpf;
    HighPass hpf;
    double lpf_oct = tone.lpf_cutoff > 0.0 ? std::log2(tone.lpf_cutoff) : 0.0;
    double hpf_oct = tone.hpf_cutoff > 0.0 ? std::log2(tone.hpf_cutoff) : 0.0;
    // Resonance 0 gives a damping of 2 and resonance 1 gives 0.04, so some damping always remains.
    const double lpf_k = 2.0 - 1.96 * std::clamp(tone.lpf_resonance, 0.0, 1.0);
    double cut_at = -1.0;  // time the pitch fell below min_freq, if it has
    const double kLowestCutOct = std::log2(10.0);
    const double kHighestCutOct = std::log2(22000.0);
    // NaN compares unequal to everything, so the first step always computes its value instead of
    // using the cached zero.
    double plain_oct = std::nan(""), plain = 0.0;
    double lpf_g_oct = std::nan(""), lpf_g = 0.0;
    double hpf_g_oct = std::nan(""), hpf_g = 0.0;

    for (std::size_t i = 0; i < out_len; ++i) {
        double acc = 0.0;
        for (int k = 0; k < kOversample; ++k) {
            // Worked out from the indices rather than summed up, so rounding errors do not build
            // up over a long sound.
            const double t = (static_cast<double>(i) * kOversample + k) * dt;
            if (tone.repeat > 0.0 && since_restart >= tone.repeat) {
                // Subtracting keeps the overshoot, so repeats hold their average period. Pitch,
                // slide, duty and arpeggio start over; envelope, filters and oscillator phase run
                // on.
                since_restart -= tone.repeat;
                pitch_oct = base_oct;
                slide = tone.slide;
                duty = tone.duty;
                arp_oct = 0.0;
            }
            // A zero arp_oct marks the jump as still to come, so it is made once per repeat. An
            // arp_amount of 12 semitones adds one octave.
            if (tone.arp_time > 0.0 && arp_oct == 0.0 && since_restart >= tone.arp_time) {
                arp_oct = tone.arp_amount / 12.0;
            }
            slide += tone.delta_slide * dt;
            pitch_oct += slide * dt;
            pitch_oct = std::clamp(pitch_oct, -4.0, 15.0);
            // exp2 and tan are the costly steps: each is worked out again only when its input moved.
            if (pitch_oct + arp_oct != plain_oct) {
                plain_oct = pitch_oct + arp_oct;
                plain = std::exp2(plain_oct);
            }
            // Tests the pitch without vibrato, so a wobble alone cannot end the sound. Only the
            // first crossing is kept, and a later repeat does not undo it.
            if (tone.min_freq > 0.0 && plain < tone.min_freq && cut_at < 0.0) cut_at = t;
            double f = plain;
            if (tone.vibrato_depth > 0.0 && tone.vibrato_speed > 0.0) {
                f *= std::exp2(tone.vibrato_depth / 12.0 * std::sin(2.0 * std::numbers::pi * vib_phase));
                vib_phase += tone.vibrato_speed * dt;
                vib_phase -= std::floor(vib_phase);
            }
            f = std::min(f, nyquist_guard);
            phase += f * dt;
            if (phase >= 1.0) phase -= std::floor(phase);
            // Kept off 0 and 1 so that a sweep never removes one side of the pulse and leaves
            // silence.
            duty = std::clamp(duty + tone.duty_sweep * dt, 0.01, 0.99);

            double v = 0.0;
            switch (tone.wave) {
            // At duty 0.2 the two sides are 1.6 and -0.4, and their mean is 0.2 * 1.6 - 0.8 * 0.4
            // = 0.
            case Wave::square:
                // Centred on zero whatever the duty: a narrow pulse otherwise carries a large
                // offset, which is heard as a click at each end and eats the mix's headroom.
                v = (phase < duty ? 1.0 : -1.0) + (1.0 - 2.0 * duty);
                break;
            case Wave::saw:
                v = 1.0 - 2.0 * phase;
                break;
            case Wave::triangle:
                v = 4.0 * std::abs(phase - 0.5) - 1.0;
                break;
            case Wave::sine:
                v = std::sin(2.0 * std::numbers::pi * phase);
                break;
            case Wave::noise: {
                // Noise takes a new random value 32 times per cycle, so its colour follows the
                // pitch: at 100 Hz it changes 3200 times a second.
                const int step = static_cast<int>(phase * 32.0);
                if (step != noise_step) {
                    noise_step = step;
                    noise = static_cast<double>(next_random(rng)) / 2147483648.0 - 1.0;
                }
                v = noise;
                break;
            }
            }

            // A cut-off of 0 switches the filter off, and its sweep then has no effect.
            if (tone.lpf_cutoff > 0.0) {
                lpf_oct += tone.lpf_sweep * dt;
                lpf_oct = std::clamp(lpf_oct, kLowestCutOct, kHighestCutOct);
                if (lpf_oct != lpf_g_oct) {
                    lpf_g_oct = lpf_oct;
                    lpf_g = std::tan(std::numbers::pi * std::exp2(lpf_oct) / rate);
                }
                v = lpf.run(v, lpf_g, lpf_k);
            }
            if (tone.hpf_cutoff > 0.0) {
                hpf_oct += tone.hpf_sweep * dt;
                hpf_oct = std::clamp(hpf_oct, 0.0, kHighestCutOct);
                if (hpf_oct != hpf_g_oct) {
                    hpf_g_oct = hpf_oct;
                    hpf_g = std::tan(std::numbers::pi * std::exp2(hpf_oct) / rate);
                }
                v = hpf.run(v, hpf_g);
            }

            double level = shape.level(t);
            if (cut_at >= 0.0) level *= std::max(0.0, 1.0 - (t - cut_at) / kCutFade);
            acc += v * level;
            since_restart += dt;
        }
        out[i] = static_cast<float>(acc / kOversample);
        // Once the cut fade is over the rest would be silence, so rendering stops and the unused
        // tail is dropped.
        if (cut_at >= 0.0 && static_cast<double>(i + 1) / kSynthRate > cut_at + kCutFade) {
            out.resize(i + 1);
            break;
        }
    }

    // Cut short by max_seconds: fade the last few milliseconds so the end is no step.
    if (seconds < shape.length() && !out.empty()) {
        // Five milliseconds, or the whole sound if it is shorter. Counting j back from the end
        // makes the very last sample zero.
        const std::size_t fade = std::min<std::size_t>(out.size(), kSynthRate / 200);
        for (std::size_t j = 0; j < fade; ++j) {
            out[out.size() - 1 - j] *= static_cast<float>(j) / static_cast<float>(fade);
        }
    }
    return out;
}

std::vector<float> render_sfx(const SfxParams& p) {
    std::vector<float> pcm;
    if (p.loop > 0.0) pcm = render_cycle(p);
    // Reached for a one-off effect and also for a loop whose cycle could not be made.
    if (pcm.empty()) {
        Envelope env;
        env.attack = std::max(p.attack, kMinAttack);
        env.punch = p.punch;
        // The punch falls away over the sustain time, and a sustain level of 1 keeps the sound at
        // full level until the release.
        env.decay = std::max(p.sustain, kMinDecay);
        env.sustain_level = 1.0;
        env.hold = env.attack + p.sustain;
        env.release = p.decay;
        pcm = render_voice(p.tone, env, kMaxEffectSeconds);
    }
    const float top = peak(pcm);
    // Scaling by the measured peak makes volume alone set the loudest sample: 0.5 gives half of
    // kCeiling for any wave or filter. A silent result is left as it is, which avoids dividing by
    // zero.
    if (top > 0.0f) {
        const double scale = std::clamp(p.volume, 0.0, 1.0) * kCeiling / top;
        for (float& s : pcm) s = static_cast<float>(s * scale);
    }
    return pcm;
}

float peak(const std::vector<float>& pcm) {
    float top = 0.0f;
    for (float s : pcm) top = std::max(top, std::abs(s));
    return top;
}

}  // namespace pelg::audio
