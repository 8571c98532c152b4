#pragma once
// Tunes: scores in a small text notation, rendered with the synthesiser's voices.
//
// A tune file, one statement per line, `#` starts a comment:
//
//   tempo 112                       quarter notes per minute (20..400)
//   mode loop                       loop (the default) or once
//   volume 1                        the tune's peak as a fraction of the -1 dBFS ceiling
//   instrument lead wave=square duty=0.25 attack=0.005 decay=0.12 sustain_level=0.6 release=0.08
//   voice melody lead volume=0.8    a voice NAME playing INSTRUMENT (volume optional, 0..1)
//   melody: o5 l8 e g a > c < b4 g4 | $ a2 r4 e4 &
//   melody: e1
//
// Instrument keys are the synthesiser's tone keys (wave, duty, vibrato_depth, lpf_cutoff, ...) and
// the note envelope: attack, punch, decay (to sustain_level), sustain_level, release, volume.
//
// `NAME: ...` appends notes to a declared voice (several lines add up). In the notes:
//   c d e f g a b   a note, then + (sharp) or - (flat), then a length, then dots
//   r               a rest (length and dots as for notes)
//   length          1 whole, 2 half, 4 quarter, 8, 16, 32, 64; also 3, 6, 12, 24 for triplets;
//                   without one the default length holds
//   l8  l4.         the default length
//   o4  > <         the octave (0..8; o4 c is middle C), one up, one down
//   v0.7            the loudness of the notes that follow (0..1)
//   &               a tie: the next note, of the same pitch, continues this one without a new attack
//   ^8              lengthens the last note (or rest) by a length
//   $               the loop point: a looping tune returns here after its end
//   |               a bar line, for the reader only
// The tune ends where its longest voice ends. A looping tune is rendered a little past its end: by
// the longest release tail there (or the longest sound of the opening still going at the loop
// point), with the loop's opening played again under those tails, and its loop points move that
// much later. The end's tails thus carry on into the loop's opening, and every pass, the first as
// well, joins without a step.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.hpp"

namespace pelg::audio {

struct TuneNote {
    double start = 0.0;   // beats (quarter notes) from the start of the tune
    double length = 0.0;  // beats
    int midi = 60;        // 60 is middle C, 69 the A at 440 Hz
    double velocity = 1.0;
};

struct TuneVoice {
    std::string name;
    std::size_t instrument = 0;
    double volume = 1.0;
    std::vector<TuneNote> notes;
    double end = 0.0;  // beats
};

struct NamedInstrument {
    std::string name;
    Instrument instrument;
};

struct Tune {
    double tempo = 120.0;
    bool loop = true;
    double volume = 1.0;
    double loop_beat = 0.0;
    std::vector<NamedInstrument> instruments;
    std::vector<TuneVoice> voices;
    double end_beat() const;
};

struct RenderedTune {
    std::vector<float> pcm;      // mono, kSynthRate
    std::size_t loop_start = 0;  // samples; a looping tune plays [loop_start, loop_end) again,
    std::size_t loop_end = 0;    // the tune's body from its loop point, ending at the pcm's end
    bool loop = true;
};

inline constexpr double kMaxTuneSeconds = 600.0;
inline constexpr std::size_t kMaxTuneNotes = 100000;

// Never throws; reports each problem with its line, skips what it cannot read.
Parsed<Tune> parse_tune(std::string_view text);

// Deterministic. The peak sits at volume x -1 dBFS.
RenderedTune render_tune(const Tune& tune);

double note_frequency(int midi);

}  // namespace pelg::audio
