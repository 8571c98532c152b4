/*
 * Turns tune text into voices of notes timed in beats, then mixes those notes into one mono PCM
 * buffer with loop bounds. parse_tune reads line by line and gives each voice line to a
 * short-lived NoteScanner, while what a voice must remember between its lines stays in a State at
 * the same index as the voice. Names are looked up as each line is read, so an instrument must be
 * declared before its voices and a voice before its notes. Problems are collected while reading
 * goes on. render_tune converts beats to samples only at the end, so one tempo governs the whole
 * tune.
 */
#include "platform/audio/tune.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/audio/text_scan.hpp"

namespace pelg::audio {
namespace {

// Positions are sums of doubles, and lengths such as 4/3 of a beat do not add up exactly, so beats
// are compared within this tolerance.
constexpr double kBeatEpsilon = 1e-9;
// Given to both voice_length and render_voice, so the tail measured for a note and the sound
// rendered for it share one cap.
constexpr double kMaxNoteSeconds = 60.0;
constexpr std::size_t kMaxLoopCopies = 64;  // bounds the work for a loop far shorter than a tail

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The cast matters: std::tolower is undefined for a negative char other than EOF.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Reads the notes of one voice line into a voice, reporting problems into errors.
class NoteScanner {
public:
    // Outlives the scanner of a single line, so an octave or default length set on one line still
    // holds on the voice's next, and a tie at a line's end can join the next line's first note.
    struct State {
        int octave = 4;
        double default_length = 1.0;  // beats
        double velocity = 1.0;
        bool tie_pending = false;
        bool last_was_rest = false;
        std::optional<double> loop_at;  // beats, where this voice saw `$`
    };

    // note_count is shared by all voices, so the note limit applies to the tune, not to each
    // voice.
    NoteScanner(std::string_view text, int line, TuneVoice& voice, State& state, std::vector<ParseError>& errors,
                std::size_t& note_count)
        : text_(text), line_(line), voice_(voice), st_(state), errors_(errors), notes_(note_count) {}

    // Every branch consumes at least one character, even on an error, so the loop ends and one
    // mistake does not hide the notes after it.
    void run() {
        while (pos_ < text_.size()) {
            const char c = lower(text_[pos_]);
            if (is_space(c) || c == '|') {
                ++pos_;
            } else if (c >= 'a' && c <= 'g') {
                ++pos_;
                note(c);
            } else if (c == 'r') {
                ++pos_;
                rest();
            } else if (c == 'o') {
                ++pos_;
                const auto n = integer();
                if (!n || *n > 8) {
                    error("octave must be 0 to 8");
                } else {
                    st_.octave = static_cast<int>(*n);
                }
            } else if (c == '>' || c == '<') {
                ++pos_;
                const int next = st_.octave + (c == '>' ? 1 : -1);
                if (next < 0 || next > 8) {
                    error("octave leaves 0 to 8");
                } else {
                    st_.octave = next;
                }
            } else if (c == 'l') {
                ++pos_;
                // A missing digit is reported here. length() reports a number out of range itself,
                // so an empty result from it needs no second message.
                if (!digit_next()) {
                    error("l needs a length");
                } else if (const auto len = length()) {
                    st_.default_length = *len;
                }
            } else if (c == 'v') {
                ++pos_;
                const std::size_t start = pos_;
                while (pos_ < text_.size() && (is_digit(text_[pos_]) || text_[pos_] == '.')) ++pos_;
                const auto v = parse_number(text_.substr(start, pos_ - start));
                if (!v || *v < 0.0 || *v > 1.0) {
                    error("v needs a loudness from 0 to 1");
                } else {
                    st_.velocity = *v;
                }
            } else if (c == '&') {
                ++pos_;
                // A tie needs a sounding note directly before it; after a rest the last note in
                // the list is no longer adjacent.
                if (voice_.notes.empty() || st_.last_was_rest) {
                    error("& follows no note");
                } else {
                    st_.tie_pending = true;
                }
            } else if (c == '^') {
                // Extends whatever came last: `c4^8` makes one note of 1 + 0.5 = 1.5 beats, while
                // after a rest only the voice's end moves. The note grows only if advance()
                // accepted the length.
                ++pos_;
                if (!digit_next()) {
                    error("^ needs a length");
                } else if (const auto len = length(); len && advance(*len)) {
                    if (!st_.last_was_rest && !voice_.notes.empty()) voice_.notes.back().length += *len;
                }
            } else if (c == '$') {
                ++pos_;
                if (st_.loop_at) {
                    error("a second loop point in one voice");
                } else {
                    // The voice's current end is where its next note will start, so that note
                    // opens the loop.
                    st_.loop_at = voice_.end;
                }
            } else {
                error(std::string("unexpected '") + text_[pos_] + "'");
                ++pos_;
            }
        }
    }

private:
    void error(std::string message) { errors_.push_back({line_, std::move(message)}); }
    bool digit_next() const { return pos_ < text_.size() && is_digit(text_[pos_]); }

    // Saturates at 1000000 so that a long run of digits cannot overflow, yet still consumes them
    // all; callers then reject the value as too large. No digits gives nullopt, which differs from
    // a written 0.
    std::optional<long> integer() {
        const std::size_t start = pos_;
        long n = 0;
        while (pos_ < text_.size() && is_digit(text_[pos_])) {
            n = std::min(n * 10 + (text_[pos_] - '0'), 1000000L);
            ++pos_;
        }
        if (pos_ == start) return std::nullopt;
        return n;
    }

    // A length (number and dots) in beats; nullopt when there is no number or it is not a length.
    std::optional<double> length() {
        const auto n = integer();
        if (!n) return std::nullopt;
        if (*n < 1 || *n > 64) {
            error("length " + std::to_string(*n) + " is not 1 to 64");
            // The result is dropped: the call only consumes the dots of the bad length, which
            // would otherwise be reported as unexpected characters.
            dots(1.0);
            return std::nullopt;
        }
        // A beat is a quarter note: 4 gives 1 beat, 8 gives 0.5, 1 gives 4.
        return dots(4.0 / static_cast<double>(*n));
    }

    // Each dot adds half of what the one before added: a base of 1 with two dots is 1 + 0.5 + 0.25
    // = 1.75.
    double dots(double base) {
        double total = base;
        double add = base / 2.0;
        while (pos_ < text_.size() && text_[pos_] == '.') {
            total += add;
            add /= 2.0;
            ++pos_;
        }
        return total;
    }

    // A length after a note or rest: explicit, or the default, with its own dots.
    double note_length() {
        // A bad explicit length falls back to the default, so the note is kept. A default that is
        // already dotted can be dotted again: 1.5 beats become 2.25.
        if (pos_ < text_.size() && is_digit(text_[pos_])) {
            if (const auto len = length()) return *len;
            return st_.default_length;
        }
        return dots(st_.default_length);
    }

    // Refuses the whole length when it does not fit and leaves the end where it was. The flag
    // belongs to the scanner, so the message appears at most once per line of notes.
    bool advance(double beats) {
        if (voice_.end + beats > max_beats_) {
            if (!overflowed_) error("the voice runs past the longest tune allowed");
            overflowed_ = true;
            return false;
        }
        voice_.end += beats;
        return true;
    }

    void note(char letter) {
        // Semitones above the octave's c, indexed by letter, so a and b come first but are
        // highest. With c in octave 4 the sum below gives 12 * 5 + 0 = 60, and a gives 69.
        // Accidentals stack and may cross the octave: `b+` is 12, the next c.
        static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        int semitone = kSemitone[letter - 'a'];
        while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            semitone += text_[pos_] == '-' ? -1 : 1;
            ++pos_;
        }
        const double len = note_length();
        const int midi = 12 * (st_.octave + 1) + semitone;
        const double start = voice_.end;
        if (!advance(len)) return;
        const bool tie = st_.tie_pending;
        st_.tie_pending = false;
        st_.last_was_rest = false;
        if (tie && !voice_.notes.empty()) {
            TuneNote& prev = voice_.notes.back();
            // A tie between equal, touching pitches lengthens the earlier note, so there is no new
            // attack and nothing is added to the count. With different pitches the error is
            // reported and the note is still added on its own.
            if (prev.midi == midi && std::abs(prev.start + prev.length - start) < kBeatEpsilon) {
                prev.length += len;
                return;
            }
            error("& ties two different notes");
        }
        if (notes_ >= kMaxTuneNotes) {
            // Counting on past the limit makes this test true once, so the tune gets a single
            // message. The time has already advanced, so later notes keep their places.
            if (notes_ == kMaxTuneNotes) error("too many notes");
            ++notes_;
            return;
        }
        ++notes_;
        voice_.notes.push_back({start, len, midi, st_.velocity});
    }

    void rest() {
        const double len = note_length();
        if (st_.tie_pending) error("& before a rest");
        // Cleared even after the error, so the tie cannot reach across the rest to a later note.
        st_.tie_pending = false;
        st_.last_was_rest = true;
        advance(len);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_;
    TuneVoice& voice_;
    State& st_;
    std::vector<ParseError>& errors_;
    std::size_t& notes_;
    // The tempo line may come after the notes, so the scanner can only bound beats; parse_tune
    // checks the real duration once the tempo is settled.
    double max_beats_ = kMaxTuneSeconds * 400.0 / 60.0;  // at the fastest tempo
    bool overflowed_ = false;
};

// `key=value` words, or `key value` pairs; calls set(key, value) and records its complaints.
template <class Set>
void read_pairs(const std::vector<std::string_view>& words, std::size_t from, int line, std::vector<ParseError>& errors,
                Set&& set) {
    std::size_t i = from;
    while (i < words.size()) {
        const std::string_view w = words[i];
        std::string_view key = w, value;
        // A word with `=` stands alone; a bare key takes the next word unless that is itself a
        // pair. In `attack decay=0.1`, attack is reported as lacking a value and decay is still
        // read.
        if (const auto eq = w.find('='); eq != std::string_view::npos) {
            key = w.substr(0, eq);
            value = w.substr(eq + 1);
            ++i;
        } else if (i + 1 < words.size() && words[i + 1].find('=') == std::string_view::npos) {
            value = words[i + 1];
            i += 2;
        } else {
            errors.push_back({line, "key '" + std::string(w) + "' has no value"});
            ++i;
            continue;
        }
        if (std::string err = set(key, value); !err.empty()) errors.push_back({line, err});
    }
}

}  // namespace

// Uses each voice's end rather than its last note, so trailing rests count towards the tune's
// length. No voices gives 0.
double Tune::end_beat() const {
    double end = 0.0;
    for (const auto& v : voices) end = std::max(end, v.end);
    return end;
}

// Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz. The divisor must be
// floating point, or the pitch would move only in whole octaves.
double note_frequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

Parsed<Tune> parse_tune(std::string_view text) {
    Parsed<Tune> out;
    Tune& tune = out.value;
    std::vector<NoteScanner::State> states;
    std::size_t note_count = 0;
    int line_no = 0;
    auto error = [&](std::string message) { out.errors.push_back({line_no, std::move(message)}); };
    // Gives an index, not a pointer, because the instrument list may reallocate as it grows.
    auto find_instrument = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < tune.instruments.size(); ++i) {
            if (tune.instruments[i].name == name) return i;
        }
        return std::nullopt;
    };

    for_each_line(text, [&](std::string_view line) {
        // Counted before blank lines are skipped, so reported numbers match the text.
        ++line_no;
        const auto words = split_words(line);
        if (words.empty()) return;
        const std::string_view head = words[0];

        // Tested before the keywords, so a voice may share a keyword's name. The colon may touch
        // the name or follow a space.
        if (const auto colon = line.find(':');
            colon != std::string_view::npos && head.find('=') == std::string_view::npos) {
            std::string_view name = line.substr(0, colon);
            const auto name_words = split_words(name);
            if (name_words.size() != 1) {
                error("a voice line is NAME: notes");
                return;
            }
            name = name_words[0];
            for (std::size_t v = 0; v < tune.voices.size(); ++v) {
                if (tune.voices[v].name == name) {
                    NoteScanner(line.substr(colon + 1), line_no, tune.voices[v], states[v], out.errors, note_count)
                        .run();
                    return;
                }
            }
            error("voice '" + std::string(name) + "' is not declared");
            return;
        }

        if (head == "tempo") {
            const auto t = words.size() == 2 ? parse_number(words[1]) : std::nullopt;
            if (!t || *t < 20.0 || *t > 400.0) {
                error("tempo needs one number from 20 to 400");
            } else {
                tune.tempo = *t;
            }
        } else if (head == "mode") {
            if (words.size() == 2 && words[1] == "loop") {
                tune.loop = true;
            } else if (words.size() == 2 && words[1] == "once") {
                tune.loop = false;
            } else {
                error("mode is loop or once");
            }
        } else if (head == "volume") {
            const auto v = words.size() == 2 ? parse_number(words[1]) : std::nullopt;
            if (!v || *v < 0.0 || *v > 1.0) {
                error("volume needs one number from 0 to 1");
            } else {
                tune.volume = *v;
            }
        } else if (head == "instrument") {
            if (words.size() < 2) {
                error("instrument needs a name");
                return;
            }
            if (find_instrument(words[1])) {
                error("instrument '" + std::string(words[1]) + "' is declared twice");
                return;
            }
            NamedInstrument ins{std::string(words[1]), {}};
            read_pairs(words, 2, line_no, out.errors, [&](std::string_view k, std::string_view v) {
                return set_instrument_key(ins.instrument, k, v);
            });
            // Added even when some keys were refused, so voices naming this instrument still
            // resolve.
            tune.instruments.push_back(std::move(ins));
        } else if (head == "voice") {
            if (words.size() < 3) {
                error("voice needs a name and an instrument");
                return;
            }
            for (const auto& v : tune.voices) {
                if (v.name == words[1]) {
                    error("voice '" + std::string(words[1]) + "' is declared twice");
                    return;
                }
            }
            const auto ins = find_instrument(words[2]);
            if (!ins) {
                error("instrument '" + std::string(words[2]) + "' is not declared");
                return;
            }
            TuneVoice voice;
            voice.name = std::string(words[1]);
            voice.instrument = *ins;
            read_pairs(words, 3, line_no, out.errors, [&](std::string_view k, std::string_view v) {
                // The lambda's returns must all have one type, hence the explicit std::string
                // below.
                if (k != "volume") return "unknown voice key '" + std::string(k) + "'";
                const auto n = parse_number(v);
                if (!n || *n < 0.0 || *n > 1.0) return std::string("voice volume is 0 to 1");
                voice.volume = *n;
                return std::string();
            });
            tune.voices.push_back(std::move(voice));
            // Must stay paired with the push above: states[v] belongs to tune.voices[v].
            states.emplace_back();
        } else {
            error("unknown statement '" + std::string(head) + "'");
        }
    });

    // The loop point: the first voice's `$` decides; the others must agree.
    std::optional<double> loop_at;
    for (std::size_t v = 0; v < states.size(); ++v) {
        if (!states[v].loop_at) continue;
        if (!loop_at) {
            loop_at = states[v].loop_at;
        } else if (std::abs(*loop_at - *states[v].loop_at) > kBeatEpsilon) {
            out.errors.push_back({0, "voice '" + tune.voices[v].name + "' puts the loop point elsewhere"});
        }
    }
    const double end = tune.end_beat();
    // Such a point would leave nothing to repeat, so it is dropped and the loop starts at beat 0.
    if (loop_at && *loop_at >= end - kBeatEpsilon) {
        out.errors.push_back({0, "the loop point is at or after the end"});
        loop_at.reset();
    }
    tune.loop_beat = loop_at.value_or(0.0);
    // Reported only; the notes stay, and render_tune clamps their positions to the same limit.
    if (end * 60.0 / tune.tempo > kMaxTuneSeconds) {
        out.errors.push_back({0, "the tune is longer than the longest allowed"});
    }
    return out;
}

// Works in two passes: the first places the notes and measures their tails, which fixes the buffer
// size, and the second renders and mixes them.
RenderedTune render_tune(const Tune& tune) {
    RenderedTune out;
    out.loop = tune.loop;
    // At tempo 120 a beat is 0.5 s, or 24000 samples. The clamp also guards the division for a
    // Tune that did not come from parse_tune.
    const double samples_per_beat = 60.0 / std::clamp(tune.tempo, 20.0, 400.0) * kSynthRate;
    const double max_samples = kMaxTuneSeconds * kSynthRate;
    // Rounds absolute positions rather than lengths, so rounding errors do not build up along a
    // voice.
    auto at = [&](double beat) {
        return static_cast<std::size_t>(std::llround(std::clamp(beat * samples_per_beat, 0.0, max_samples)));
    };
    const std::size_t end = at(tune.end_beat());
    // Capping at end keeps the unsigned subtraction for body from wrapping.
    const std::size_t loop_at = tune.loop ? std::min(at(tune.loop_beat), end) : 0;
    const bool looping = tune.loop && loop_at < end;
    const std::size_t body = end - loop_at;

    // The pointers refer into the caller's tune, which is const and outlives this list.
    struct Placed {
        const TuneVoice* voice;
        const TuneNote* note;
        std::size_t index;  // of the voice, for the noise seed
        std::size_t start;
        Envelope env;
    };
    std::vector<Placed> placed;
    // How far past the end (or, for notes before the loop point, past the loop point) anything
    // still sounds: the rendered loop starts that much later, where the first pass has died away.
    std::size_t overhang = 0;
    for (std::size_t v = 0; v < tune.voices.size(); ++v) {
        const TuneVoice& voice = tune.voices[v];
        if (voice.instrument >= tune.instruments.size()) continue;
        const Instrument& ins = tune.instruments[voice.instrument].instrument;
        for (const TuneNote& note : voice.notes) {
            const std::size_t start = at(note.start);
            const std::size_t stop = at(note.start + note.length);
            if (start >= end) continue;
            Envelope env;
            env.attack = ins.attack;
            env.punch = ins.punch;
            env.decay = ins.decay;
            env.sustain_level = ins.sustain_level;
            env.hold = static_cast<double>(stop - start) / kSynthRate;
            env.release = ins.release;
            const std::size_t until = start + voice_length(env, kMaxNoteSeconds);
            // A note before the loop point plays only in the first pass, so its tail must be over
            // by the moved loop start; later notes are measured from the end. With loop_at 48000
            // and end 144000, an opening note lasting until 50400 gives an overhang of 2400.
            const std::size_t edge = start < loop_at ? loop_at : end;
            if (until > edge) overhang = std::max(overhang, until - edge);
            placed.push_back({&voice, &note, v, start, env});
        }
    }

    // A looping tune is rendered on past its end by the overhang, with the loop's opening played
    // again under the end's release tails; looping from there on is then exact. A once-only tune
    // keeps every tail after its end.
    const std::size_t size = end + overhang;
    std::vector<double> mix(size, 0.0);
    for (const Placed& p : placed) {
        const Instrument& ins = tune.instruments[p.voice->instrument].instrument;
        const auto n = static_cast<std::size_t>(p.note - p.voice->notes.data());
        Tone tone = ins.tone;
        tone.freq = std::clamp(note_frequency(p.note->midi), 1.0, 20000.0);
        // Voice and note numbers vary the seed, so noise notes do not all sound the same, yet a
        // tune renders identically each time. Unsigned wrap-around is intended.
        tone.seed = ins.tone.seed * 2654435761u + static_cast<std::uint32_t>(p.index * 40503u + n);
        const std::vector<float> pcm = render_voice(tone, p.env, kMaxNoteSeconds);
        const double gain = ins.volume * p.voice->volume * p.note->velocity;
        auto add_at = [&](std::size_t start) {
            // The inner min makes a start beyond the buffer give a count of 0 instead of wrapping.
            const std::size_t count = std::min(pcm.size(), size - std::min(size, start));
            for (std::size_t i = 0; i < count; ++i) mix[start + i] += gain * pcm[i];
        };
        add_at(p.start);
        if (looping && p.start >= loop_at) {
            // Repeats a loop note one body later for as long as it still starts inside the buffer.
            // With body 96000 and size 146400, a note at 48000 is added again at 144000, but one
            // at 52000 is not. A loop shorter than the overhang needs several copies.
            for (std::size_t k = 1; k <= kMaxLoopCopies && p.start + k * body < size; ++k) {
                add_at(p.start + k * body);
            }
        }
    }

    double top = 0.0;
    for (double s : mix) top = std::max(top, std::abs(s));
    // Scaling to the measured peak means instrument, voice and note loudness set only the balance;
    // tune.volume sets the level. A silent mix gets 0, avoiding a division by zero.
    const double scale = top > 0.0 ? std::clamp(tune.volume, 0.0, 1.0) * kCeiling / top : 0.0;
    out.pcm.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) out.pcm[i] = static_cast<float>(mix[i] * scale);
    // Both bounds lie one overhang late, so their distance is still body: 146400 - 50400 = 96000
    // in the example above.
    out.loop_start = looping ? loop_at + overhang : 0;
    out.loop_end = out.pcm.size();
    return out;
}

}  // namespace pelg::audio
