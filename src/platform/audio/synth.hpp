#pragma once
// The sound-effect synthesiser: one oscillator with pitch modulation, an envelope and two filters,
// rendered with oversampling to mono PCM. Effects and the instruments of tunes share it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelg::audio {

inline constexpr int kSynthRate = 48000;                // every rendered sound is mono at this rate
inline constexpr double kCeiling = 0.8912509381337456;  // -1 dBFS, the peak of a rendered sound
inline constexpr double kMaxEffectSeconds = 10.0;

enum class Wave { square, saw, triangle, sine, noise };

// What sounds: the oscillator and everything that moves its pitch or colours it. Units are physical
// (seconds, hertz, octaves, semitones) so that a set reads like a recipe.
struct Tone {
    Wave wave = Wave::square;
    double duty = 0.5;           // square: the fraction of a period spent high (0.01..0.99)
    double duty_sweep = 0.0;     // change of duty per second
    double freq = 440.0;         // start frequency, Hz
    double slide = 0.0;          // octaves per second
    double delta_slide = 0.0;    // change of slide, octaves per second per second
    double min_freq = 0.0;       // Hz: the sound ends (with a short fade) when its pitch slides below
    double vibrato_depth = 0.0;  // semitones either side
    double vibrato_speed = 0.0;  // Hz
    double arp_amount = 0.0;     // semitones: one jump of the pitch at arp_time
    double arp_time = 0.0;       // seconds after the start (or after each repeat); 0 = no jump
    double repeat = 0.0;         // seconds: restart pitch, slide, duty and jump this often; 0 = never
    double lpf_cutoff = 0.0;     // low-pass cut-off, Hz; 0 = off
    double lpf_sweep = 0.0;      // octaves per second
    double lpf_resonance = 0.0;  // 0..1
    double hpf_cutoff = 0.0;     // high-pass cut-off, Hz; 0 = off
    double hpf_sweep = 0.0;      // octaves per second
    std::uint32_t seed = 1;      // noise generator start
};

// The shape of the level over time. Attack rises to 1 + punch; the level then falls to
// sustain_level over decay (linearly) and holds until the gate closes after `hold` seconds from the
// start; release falls to silence. Every edge is a ramp, so nothing starts or stops with a step.
struct Envelope {
    double attack = 0.0;
    double punch = 0.0;
    double decay = 0.0;
    double sustain_level = 1.0;
    double hold = 0.1;  // seconds from the start until the gate closes
    double release = 0.1;
};

// One sound effect.
//   attack, sustain, decay: seconds; punch: 0..1 extra level at the start of sustain, falling away
//   over the sustain; volume: 0..1, the peak as a fraction of the -1 dBFS ceiling.
//   loop: seconds; 0 makes a one-shot. Above 0 the effect is a seamless cycle of that length, for
//   sounds played looping (a buzz, a rumble): the steady sound after attack and sustain, its last
//   part crossfaded into what came before so that its end runs on into its start, and the cycle
//   turned to begin and end at a zero crossing, so a first play starts without a step. Decay is
//   not used then (stopping a voice fades it); a pitch that slides below min_freq before the
//   cycle is complete leaves a one-shot.
struct SfxParams {
    Tone tone;
    double attack = 0.0;
    double sustain = 0.1;
    double punch = 0.0;
    double decay = 0.2;
    double volume = 0.5;
    double loop = 0.0;
};

// An instrument of a tune: the same tone (its freq is each note's), with an envelope held for the
// length of each note.
struct Instrument {
    Tone tone;
    double attack = 0.005;
    double punch = 0.0;
    double decay = 0.0;
    double sustain_level = 1.0;
    double release = 0.05;
    double volume = 0.5;
};

struct ParseError {
    int line = 0;  // 1-based; 0 when not tied to a line
    std::string message;
};

template <class T>
struct Parsed {
    T value{};
    std::vector<ParseError> errors;  // empty when the text was clean; the value is usable either way
};

// Parses one sound effect. The text holds `key value` pairs, one per line, or `key=value` pairs,
// several per line; both may mix. `#` starts a comment. A first line `sfx NAME` (or a bare word at
// the start of a line, as in `sfx_hit wave=noise ...`) is allowed and ignored here. Keys:
//   wave square|saw|triangle|sine|noise   duty  duty_sweep
//   attack  sustain  punch  decay  volume  loop
//   freq  slide  delta_slide  min_freq  vibrato_depth  vibrato_speed  arp_amount  arp_time  repeat
//   lpf_cutoff  lpf_sweep  lpf_resonance  hpf_cutoff  hpf_sweep  seed
// Unknown keys, bad numbers and values out of range are reported; out-of-range values are clamped,
// the rest are skipped. The parser never throws.
Parsed<SfxParams> parse_sfx(std::string_view text);

// Applies one `key value` to an instrument (tone keys as above, plus attack punch decay
// sustain_level release volume). Returns an empty string when it took the value, else the reason.
std::string set_instrument_key(Instrument& ins, std::string_view key, std::string_view value);

// The text form of a set, one `key value` per line; parse_sfx reads it back.
std::string format_sfx(const SfxParams& p);

// Renders one voice: tone through envelope, at kSynthRate, unscaled (peak about 1 + punch).
// The result ends when the envelope's release has ended or the pitch fell below min_freq.
std::vector<float> render_voice(const Tone& tone, const Envelope& env, double max_seconds);

// The number of samples render_voice gives for env, at most (a falling pitch may end it sooner).
std::size_t voice_length(const Envelope& env, double max_seconds);

// Renders an effect, its peak at volume x -1 dBFS. Deterministic for the same parameters.
// A looping effect (loop above 0) gives exactly its cycle: loop seconds of samples whose last
// runs on into the first.
std::vector<float> render_sfx(const SfxParams& p);

// The largest absolute sample value.
float peak(const std::vector<float>& pcm);

}  // namespace pelg::audio
