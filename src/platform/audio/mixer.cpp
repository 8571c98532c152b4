/*
 * Turns named sounds into one limited stereo signal. play() loads what a sound still needs, picks
 * a voice slot by priority and sets how far the voice moves per output sample; mix() then runs the
 * slots through render_voice(), which adds each voice to the output, and limits the sum. Both
 * sides meet in the sound and voice tables under mutex_: helpers such as slot(), live() and
 * end_voice() rely on their caller to hold it, while load_if_needed() and note_missing() take it
 * themselves. Live voices and fading tails share one array, so a loop over the slots has to tell
 * them apart. A sound has to be added before its gain or pitch can be set.
 */
#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/music_stream.hpp"

namespace pelg::audio {
namespace {

// When the log reaches this size, play() drops its older half, so the log keeps between 10000 and
// 20000 of the latest records from then on.
constexpr std::size_t kMaxLog = 20000;
constexpr float kSlew = 1.0f / 128.0f;  // the largest change of applied gain per sample
constexpr float kKnee = 0.75f;
// A track whose first block is not decoded yet when the mixer first wants it (the decoder is
// still reading the file) starts up to this late, in samples, rather than without its beginning.
constexpr double kMaxStartLag = kMixRate / 10;

// Leaves samples up to the knee unchanged and bends louder ones towards 1 with tanh. The curve
// leaves the knee with slope 1, so there is no kink. An input of 1.0 gives 0.75 + 0.25 * tanh(1),
// about 0.94.
float soft_limit(float x) {
    const float a = std::abs(x);
    if (a <= kKnee) return x;
    const float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0.0f ? -y : y;
}

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

Mixer::Mixer() = default;

// The decoder thread stops with the streams, before the voices that read them go.
Mixer::~Mixer() = default;

// Numbers outside 0..99 are clamped to keep two digits: -3 gives music_00 and 120 gives music_99.
std::string Mixer::track_name(int track) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "music_%02d", std::clamp(track, 0, 99));
    return buf;
}

Bus Mixer::bus_of(std::string_view name) { return starts_with(name, "music_") ? Bus::music : Bus::effects; }

// The pointer holds only until sounds_ grows, since a push can move the elements. Voices and
// index_ therefore keep positions in sounds_, which stay right because no sound is ever removed.
Mixer::Sound* Mixer::find(std::string_view name) {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sounds_[it->second];
}

const Mixer::Sound* Mixer::find(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &sounds_[it->second];
}

// Finds the voice a caller still holds. Free slots and tails carry kNoVoice, so that id is turned
// away first; an id whose voice has ended matches nothing, and callers treat null as nothing to
// do.
Mixer::Voice* Mixer::live(VoiceId id) {
    if (id == kNoVoice) return nullptr;
    for (Voice& v : voices_) {
        if (v.active && !v.tail && v.id == id) return &v;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::live(VoiceId id) const { return const_cast<Mixer*>(this)->live(id); }

// An existing sound's voices are cleared at once, without a tail, because they would go on reading
// samples or a ring that the caller is about to replace. The sound keeps its position, gain and
// pitch.
Mixer::Sound& Mixer::slot(std::string_view name) {
    if (Sound* s = find(name)) {
        kill_voices_of(static_cast<std::size_t>(s - sounds_.data()));
        return *s;
    }
    Sound fresh;
    fresh.name = std::string(name);
    fresh.bus = bus_of(name);
    // The position is taken before the push, so it is the one the new sound will get.
    index_.emplace(fresh.name, sounds_.size());
    sounds_.push_back(std::move(fresh));
    return sounds_.back();
}

void Mixer::add_sound(std::string_view name, Pcm pcm) {
    std::lock_guard lock(mutex_);
    Sound& s = slot(name);
    s.pcm = std::move(pcm);
    s.file.clear();
    s.effect_file.clear();
    s.loaded = true;
    s.unreadable = false;
}

void Mixer::add_sound_file(std::string_view name, const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    Sound& s = slot(name);
    s.pcm = Pcm{};
    s.file = file;
    s.effect_file.clear();
    s.info = VorbisInfo{};
    // Unloaded marks the headers as still to be read; load_if_needed() does that on the first play
    // or duration().
    s.loaded = false;
    s.unreadable = false;
    // The decoder thread starts with the bank, so that no play has to wait for it.
    if (decode_music_ && !streams_) streams_ = std::make_unique<MusicStreams>(kMixRate);
}

void Mixer::add_effect_file(std::string_view name, const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    Sound& s = slot(name);
    s.pcm = Pcm{};
    s.file.clear();
    s.effect_file = file;
    s.info = VorbisInfo{};
    s.loaded = false;
    s.unreadable = false;
}

bool Mixer::has_sound(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const Sound* s = find(name);
    return s && !s->unreadable;
}

// Gives length and loop in the units that Voice::pos counts in, so play(), position() and
// render_voice() agree for both kinds of sound.
Mixer::Span Mixer::span_of(const Sound& s) {
    Span span;
    if (s.streamed()) {
        // A ring holds the track at its ring rate (twice the file's for a file at half the rate).
        span.rate = MusicStreams::ring_rate(s.info.rate, kMixRate);
        // Header counts are in file samples and the ring's in ring samples. For a 24000 Hz file in
        // a 48000 Hz ring, a loop start at 1000 becomes 2000.
        const std::size_t times = span.rate == s.info.rate ? 1 : 2;
        span.length = s.info.length * times;
        if (s.info.has_loop) {
            span.loop_start = s.info.loop_start * times;
            span.loop_end = s.info.loop_end * times;
        }
    } else {
        span.rate = s.pcm.rate;
        span.length = s.pcm.samples.size();
        if (s.pcm.has_loop) {
            span.loop_start = s.pcm.loop_start;
            span.loop_end = s.pcm.loop_end;
        }
    }
    // A missing, empty or overlong loop becomes the whole sound. For any sound with samples the
    // loop length is then above zero, which the fmod in render_voice() needs.
    if (span.loop_start >= span.loop_end || span.loop_end > span.length) {
        span.loop_start = 0;
        span.loop_end = span.length;
    }
    return span;
}

// Works in three steps: copy the path under the lock, read the file without it, then lock again
// and store the result. The caller must not hold mutex_, since std::mutex can't be locked twice by
// one thread.
void Mixer::load_if_needed(std::string_view name) {
    std::filesystem::path file;
    bool effect = false;
    {
        std::lock_guard lock(mutex_);
        const Sound* s = find(name);
        if (!s || s->loaded || s->unreadable) return;
        effect = !s->effect_file.empty();
        if (!effect && !s->streamed()) return;
        file = effect ? s->effect_file : s->file;
    }
    // Outside the lock, so the device callback is never held up by the disk or the decoder: an
    // effect is decoded whole, a track's headers only.
    VorbisRead read;
    VorbisInfo info;
    const std::string error = effect ? (read = read_vorbis(file)).error : read_vorbis_info(file, info);
    std::lock_guard lock(mutex_);
    // The sound is looked up afresh because sounds_ may have moved during the read. If it was
    // loaded or given another file meanwhile, this result is stale and is dropped.
    Sound* s = find(name);
    if (!s || s->loaded || (effect ? s->effect_file : s->file) != file) return;
    if (!error.empty()) {
        // A failed file is not tried again until the sound is added anew. Its name goes into
        // missing_ here, so play() does not report it a second time.
        s->unreadable = true;
        std::fprintf(stderr, "audio: %s\n", error.c_str());
        missing_.insert(s->name);
        return;
    }
    if (effect) {
        s->pcm = std::move(read.pcm);
        // Clearing the path marks the effect as held in memory; from here on pcm is its only
        // source.
        s->effect_file.clear();
    } else {
        s->info = info;
    }
    s->loaded = true;
}

double Mixer::duration(std::string_view name) {
    load_if_needed(name);
    std::lock_guard lock(mutex_);
    const Sound* s = find(name);
    if (!s || !s->loaded) return 0.0;
    return s->streamed() ? s->info.seconds() : s->pcm.seconds();
}

void Mixer::set_gain(std::string_view name, double gain) {
    std::lock_guard lock(mutex_);
    // A gain for an unknown name is dropped, not kept for later. Non-finite values are caught
    // before the clamp, because clamping a NaN would return the NaN.
    if (Sound* s = find(name)) s->gain = std::isfinite(gain) ? std::clamp(gain, 0.0, 4.0) : 1.0;
}

double Mixer::gain(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const Sound* s = find(name);
    return s ? s->gain : 1.0;
}

void Mixer::set_pitch(std::string_view name, double pitch) {
    std::lock_guard lock(mutex_);
    if (Sound* s = find(name)) s->pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.05, 8.0) : 1.0;
}

double Mixer::pitch(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const Sound* s = find(name);
    return s ? s->pitch : 1.0;
}

void Mixer::note_missing(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (missing_.insert(std::string(name)).second) {
        std::fprintf(stderr, "audio: no sound %.*s, it plays silence\n", static_cast<int>(name.size()), name.data());
    }
}

std::vector<std::string> Mixer::missing() const {
    std::lock_guard lock(mutex_);
    return {missing_.begin(), missing_.end()};
}

VoiceId Mixer::play_music(int track, double priority, bool loop) { return play(track_name(track), priority, loop); }

// Loads first, then does the rest under one lock: make the record, find a slot, fill it, log it.
// The record is logged whether the play succeeds, is refused or is silent.
VoiceId Mixer::play(std::string_view name, double priority, bool loop) {
    load_if_needed(name);
    bool report_missing = false;
    VoiceId result = kNoVoice;
    {
        std::lock_guard lock(mutex_);
        PlayRecord rec;
        rec.frame = frame_;
        rec.name = std::string(name);
        rec.priority = priority;
        rec.loop = loop;
        // Ids run from 1 to INT32_MAX and then start at 1 again, so neither 0 nor kNoVoice is ever
        // handed out.
        auto new_id = [this] {
            const VoiceId id = next_id_;
            next_id_ = next_id_ == INT32_MAX ? 1 : next_id_ + 1;
            return id;
        };
        const Sound* s = find(name);
        if (s) {
            rec.pitch = s->pitch;
            rec.gain = s->gain;
        }
        // A sound that exists but has no samples also gets a silent id, yet it isn't logged as
        // missing.
        if (!s || !s->loaded || s->unreadable || span_of(*s).length == 0) {
            // Silence: an id that is never playing.
            rec.missing = !s || s->unreadable || !s->loaded;
            report_missing = rec.missing && missing_.count(name) == 0;
            rec.voice = new_id();
        } else {
            int in_use = 0;
            Voice* lowest = nullptr;
            for (Voice& v : voices_) {
                if (!v.active || v.tail) continue;
                ++in_use;
                // Picks the lowest priority and, among equals, the smallest order, which is the
                // oldest play. Paused voices count as in use and can be chosen too.
                if (!lowest || v.priority < lowest->priority ||
                    (v.priority == lowest->priority && v.order < lowest->order)) {
                    lowest = &v;
                }
            }
            bool refused = false;
            if (in_use >= kMaxVoices && lowest) {
                // Equal priority gives way. With 32 live voices of which the lowest has priority
                // 5, a new play at 5 replaces that voice and a play at 4 is refused.
                if (lowest->priority > priority) {
                    refused = true;
                } else {
                    // The dropped voice normally stays in its slot as a tail, so the new voice
                    // needs another slot; the kTailSlots extra slots leave room for that.
                    end_voice(*lowest, true);
                }
            }
            if (refused) {
                rec.refused = true;
            } else {
                Voice* slot = nullptr;
                for (Voice& v : voices_) {
                    if (!v.active) {
                        slot = &v;
                        break;
                    }
                }
                if (!slot) {
                    // Only fading tails left: cut the one nearest its end.
                    for (Voice& v : voices_) {
                        if (v.tail && (!slot || v.tail_left < slot->tail_left)) slot = &v;
                    }
                }
                if (slot) {
                    // A cut tail may still own a ring. Clearing the slot closes it before the new
                    // voice asks for one, and overwriting the slot directly would leave that ring
                    // open.
                    clear_voice(*slot);
                    slot->id = new_id();
                    slot->active = true;
                    slot->sound = static_cast<std::size_t>(s - sounds_.data());
                    slot->pitch = s->pitch;
                    // Source samples per output sample: a 24000 Hz sound at pitch 1.5 moves 1.5 *
                    // 24000 / 48000 = 0.75. It is fixed here, which is why a later set_pitch()
                    // leaves this voice alone.
                    slot->step = s->pitch * static_cast<double>(span_of(*s).rate) / kMixRate;
                    if (s->streamed() && decode_music_) {
                        // No free ring (every one in use) leaves the voice timed but silent.
                        if (!streams_) streams_ = std::make_unique<MusicStreams>(kMixRate);
                        slot->ring = streams_->open(s->file, s->info, loop);
                        slot->owns_ring = slot->ring >= 0;
                        // The generation is kept so that render_voice() can tell when the ring has
                        // since passed to another voice.
                        if (slot->owns_ring) slot->ring_generation = streams_->generation(slot->ring);
                    }
                    slot->priority = priority;
                    slot->loop = loop;
                    // A negative value means nothing has been mixed yet. The first sample then
                    // jumps straight to its target gain, which keeps a sound's attack from being
                    // ramped.
                    slot->applied = -1.0f;
                    slot->order = next_order_++;
                    rec.voice = slot->id;
                } else {
                    rec.refused = true;
                }
            }
        }
        if (log_.size() >= kMaxLog) log_.erase(log_.begin(), log_.begin() + kMaxLog / 2);
        if (events_on_ && !rec.refused && events_.size() < kMaxEvents) events_.push_back({rec.name, true});
        log_.push_back(rec);
        result = rec.voice;
    }
    // Called after the lock is released, because note_missing() takes the same mutex.
    if (report_missing) note_missing(name);
    return result;
}

bool Mixer::is_playing(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return live(voice) != nullptr;
}

bool Mixer::is_playing(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const auto it = index_.find(name);
    if (it == index_.end()) return false;
    for (const Voice& v : voices_) {
        if (v.active && !v.tail && v.sound == it->second) return true;
    }
    return false;
}

bool Mixer::is_paused(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = live(voice);
    return v && v->paused;
}

// The one way to free a slot. The ring is closed only by the voice that owns it, and before the
// reset wipes its number.
void Mixer::clear_voice(Voice& v) {
    if (v.owns_ring && streams_) streams_->close(v.ring);
    v = Voice{};
}

// Turns the voice into a tail in its own slot, or frees the slot at once when nothing is sounding
// that could click: the voice is paused, not mixed yet, or at gain 0. A tail loses its id, so
// live() no longer finds it, but it keeps its ring until it has faded.
void Mixer::end_voice(Voice& v, bool fade_out) {
    if (!fade_out || v.paused || v.applied <= 0.0f) {
        clear_voice(v);
        return;
    }
    v.id = kNoVoice;
    v.tail = true;
    v.tail_left = kTailSamples;
    v.tail_gain = v.applied;
}

void Mixer::kill_voices_of(std::size_t sound) {
    for (Voice& v : voices_) {
        if (v.active && v.sound == sound) clear_voice(v);
    }
}

void Mixer::note_event(const Sound& s, bool started) {
    if (events_on_ && events_.size() < kMaxEvents) events_.push_back({s.name, started});
}

void Mixer::record_events(bool on) {
    std::lock_guard lock(mutex_);
    events_on_ = on;
    events_.clear();
}

std::vector<Mixer::SoundEvent> Mixer::take_events() {
    std::lock_guard lock(mutex_);
    std::vector<SoundEvent> out;
    out.swap(events_);
    return out;
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = live(voice)) {
        // Noted before the voice ends, since end_voice() may reset the slot and with it the
        // sound's position.
        note_event(sounds_[v->sound], false);
        end_voice(*v, true);
    }
}

void Mixer::stop(std::string_view name) {
    std::lock_guard lock(mutex_);
    const auto it = index_.find(name);
    if (it == index_.end()) return;
    for (Voice& v : voices_) {
        if (v.active && !v.tail && v.sound == it->second) {
            note_event(sounds_[v.sound], false);
            end_voice(v, true);
        }
    }
}

void Mixer::stop_all() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active && !v.tail) {
            note_event(sounds_[v.sound], false);
            end_voice(v, true);
        }
    }
}

void Mixer::pause(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = live(voice)) pause_voice(*v);
}

// Order matters here: the copy is made while the voice is not yet paused, because end_voice()
// would clear a paused one instead of fading it.
void Mixer::pause_voice(Voice& voice) {
    Voice* v = &voice;
    if (v->paused) return;
    // The voice stands still; a copy of it fades out on a free slot, if there is one.
    if (v->applied > 0.0f) {
        for (Voice& spare : voices_) {
            if (spare.active) continue;
            spare = *v;
            // Both read the same ring, but only the paused voice may close it or release its
            // samples. Otherwise the end of the tail would take the ring from a voice that is to
            // resume.
            spare.owns_ring = false;
            end_voice(spare, true);
            break;
        }
    }
    v->paused = true;
    // On resume the gain climbs from 0 by kSlew per sample, so an effect at level 0.5 is back
    // after 64 samples.
    v->applied = 0.0f;
}

void Mixer::pause_all() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active && !v.tail) pause_voice(v);
    }
}

std::vector<VoiceId> Mixer::pause_sounding() {
    std::lock_guard lock(mutex_);
    std::vector<VoiceId> out;
    for (Voice& v : voices_) {
        if (!v.active || v.tail || v.paused) continue;
        out.push_back(v.id);
        pause_voice(v);
    }
    return out;
}

void Mixer::resume(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = live(voice)) v->paused = false;
}

void Mixer::resume_all() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.active && !v.tail) v.paused = false;
    }
}

// A bad target keeps the present gain, and a bad or negative time counts as 0. The time is capped
// at an hour before rounding, which keeps the count in range. 500 ms gives 24000 samples, or 15
// game frames.
void Mixer::fade(VoiceId voice, double target, double ms) {
    std::lock_guard lock(mutex_);
    Voice* v = live(voice);
    if (!v) return;
    const double to = std::isfinite(target) ? std::clamp(target, 0.0, 4.0) : v->gain;
    const double samples = std::isfinite(ms) ? std::max(ms, 0.0) * kMixRate / 1000.0 : 0.0;
    const auto total = static_cast<std::int64_t>(std::llround(std::min(samples, 3600.0 * kMixRate)));
    if (total <= 0) {
        v->gain = to;
        // Also cancels a fade under way, which would otherwise overwrite the new gain at the next
        // sample.
        v->fade_left = 0;
        return;
    }
    // A new fade starts from where the voice is now, so replacing one halfway makes no jump.
    v->fade_from = v->gain;
    v->fade_to = to;
    v->fade_total = total;
    v->fade_left = total;
}

double Mixer::voice_gain(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = live(voice);
    return v ? v->gain : 0.0;
}

double Mixer::position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = live(voice);
    if (!v) return 0.0;
    // pos counts samples of the source, so it is divided by the span's rate and not by kMixRate;
    // pitch therefore changes how fast the position moves.
    const int rate = span_of(sounds_[v->sound]).rate;
    return rate > 0 ? v->pos / rate : 0.0;
}

void Mixer::set_master_gain(Bus bus, double gain) {
    std::lock_guard lock(mutex_);
    master_[static_cast<int>(bus)] = std::isfinite(gain) ? std::clamp(gain, 0.0, 1.0) : 1.0;
}

int Mixer::voices_in_use() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_) n += (v.active && !v.tail) ? 1 : 0;
    return n;
}

void Mixer::set_music_decoding(bool on) {
    std::lock_guard lock(mutex_);
    // Applies to later plays; a voice that already has a ring keeps it.
    decode_music_ = on;
}

std::uint64_t Mixer::music_underruns() const {
    std::lock_guard lock(mutex_);
    return underruns_;
}

void Mixer::wait_for_music() const {
    // Not under the lock: the decoder never takes it, and mix() may run meanwhile.
    MusicStreams* streams = nullptr;
    {
        std::lock_guard lock(mutex_);
        streams = streams_.get();
    }
    // The pointer stays good outside the lock because streams_, once made, is not replaced while
    // the mixer lives.
    if (streams) streams->wait_until_filled();
}

void Mixer::next_frame() {
    std::lock_guard lock(mutex_);
    ++frame_;
}

std::int64_t Mixer::frame() const {
    std::lock_guard lock(mutex_);
    return frame_;
}

std::vector<PlayRecord> Mixer::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void Mixer::clear_log() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

template <bool kStreamed>
void Mixer::render_voice(Voice& v, float* out, int frames, float target_base) {
    const Sound& s = sounds_[v.sound];
    const Span span = span_of(s);
    const std::int16_t* data = s.pcm.samples.data();
    const std::size_t len = span.length;
    const std::size_t loop_start = span.loop_start, loop_end = span.loop_end;
    const double loop_len = static_cast<double>(loop_end - loop_start);
    constexpr float kToFloat = 1.0f / 32768.0f;

    // A streamed voice reads its ring, which holds the track as heard: sample idx of the file on
    // the voice's laps-th time round the loop is ring sample idx + laps * loop length, less the lag
    // the track started late by. What is not decoded yet, or a ring that is not this voice's any
    // more, sounds as silence.
    const MusicStreams* streams = streams_.get();
    const int ring = v.ring;
    bool ring_ok = false;
    std::uint64_t written = 0;
    if constexpr (kStreamed) {
        // A tail left by pause does not own its ring, which may be closed and reused while the
        // tail fades. The generation check keeps it from sounding another track.
        ring_ok = streams && ring >= 0 && streams->generation(ring) == v.ring_generation;
        if (ring_ok) written = streams->written(ring);
    }
    std::uint64_t laps = v.laps;
    double lag = v.lag;
    std::uint64_t starved = 0;

    // The state lives in locals while the loop runs: out may alias nothing of v then, and the
    // compiler keeps it all in registers.
    double pos = v.pos;
    const double step = v.step;
    const bool loop = v.loop;
    float applied = v.applied;
    double gain = v.gain;
    std::int64_t fade_left = v.fade_left;
    int tail_left = v.tail_left;
    const bool tail = v.tail;
    bool ended = false;

    for (int i = 0; i < frames; ++i) {
        float g;
        if (tail) {
            if (tail_left <= 0) {
                ended = true;
                break;
            }
            // A tail falls in a straight line from the gain it was last heard at, 192/192 down to
            // 1/192, and ignores later gain changes and fades.
            g = v.tail_gain * static_cast<float>(tail_left) / kTailSamples;
            --tail_left;
        } else {
            if (fade_left > 0) {
                --fade_left;
                // Computed from the endpoints and not summed up, so it lands exactly on fade_to.
                // From 1 to 0 over 4 samples it gives 0.75, 0.5, 0.25, 0.
                gain = v.fade_to +
                       (v.fade_from - v.fade_to) * static_cast<double>(fade_left) / static_cast<double>(v.fade_total);
            }
            const float target = target_base * static_cast<float>(gain);
            if (applied < 0.0f) applied = target;
            // Steps in sound, master or voice gain are spread over samples; from 0 to 0.35 takes
            // 45 of them.
            if (applied < target) {
                applied = std::min(target, applied + kSlew);
            } else if (applied > target) {
                applied = std::max(target, applied - kSlew);
            }
            g = applied;
        }
        const auto idx = static_cast<std::size_t>(pos);
        if (idx >= len) {
            ended = true;
            break;
        }
        float frac = static_cast<float>(pos - static_cast<double>(idx));
        float a = 0.0f, b = 0.0f;
        if constexpr (kStreamed) {
            if (ring_ok && written == 0 && v.owns_ring && lag + step <= kMaxStartLag) {
                // pos moves on below all the same, so pos less lag stays at the track's start
                // while position() keeps time.
                lag += step;  // the first block is on its way: wait for it
            } else {
                // With a loop from 100 to 500, file sample 100 on the first lap back is ring
                // sample 100 + 1 * 400 = 500, the one right after the first pass.
                const double at = pos + static_cast<double>(laps) * loop_len - lag;
                const auto heard = static_cast<std::uint64_t>(std::max(at, 0.0));
                frac = static_cast<float>(std::max(at, 0.0) - static_cast<double>(heard));
                if (ring_ok && heard < written) {
                    a = streams->sample(ring, heard);
                    if (!loop && heard + 1 >= len) {
                        b = 0.0f;
                    } else {
                        // When the next sample isn't decoded yet, the current one is held, which
                        // avoids a dip towards zero.
                        b = heard + 1 < written ? streams->sample(ring, heard + 1) : a;
                    }
                } else {
                    ++starved;
                }
            }
        } else {
            std::size_t next = idx + 1;
            // Blends the loop's last sample into its first, so the seam is as smooth as any other
            // step.
            if (loop && next >= loop_end) next = loop_start;
            a = static_cast<float>(data[idx]) * kToFloat;
            b = next < len ? static_cast<float>(data[next]) * kToFloat : 0.0f;
        }
        const float x = (a + (b - a) * frac) * g;
        out[2 * i] += x;
        out[2 * i + 1] += x;
        pos += step;
        if (loop) {
            if (pos >= static_cast<double>(loop_end)) {
                // Keeps the overshoot, so the loop does not drift: with a loop from 100 to 500, a
                // pos of 500.5 becomes 100.5.
                pos = static_cast<double>(loop_start) + std::fmod(pos - static_cast<double>(loop_start), loop_len);
                ++laps;
            }
        } else if (pos >= static_cast<double>(len)) {
            ended = true;
            break;
        }
    }
    if constexpr (kStreamed) {
        // Voices without a ring of their own are left out, so neither music with decoding off nor
        // a pause tail counts as an underrun.
        if (v.owns_ring) underruns_ += starved;
    }
    if (ended) {
        clear_voice(v);
        // Leaves before the write-back below, which would put old state into the freed slot.
        return;
    }
    if constexpr (kStreamed) {
        // The ring may drop what lies before the sample the voice reads next.
        if (ring_ok && v.owns_ring) {
            const double at = pos + static_cast<double>(laps) * loop_len - lag;
            streams_->consumed(ring, static_cast<std::uint64_t>(std::max(at, 0.0)));
        }
    }
    v.pos = pos;
    v.applied = applied;
    v.gain = gain;
    v.fade_left = fade_left;
    v.tail_left = tail_left;
    v.laps = laps;
    v.lag = lag;
}

// Clears the output first because the voices add to it, and limits only after the last one, since
// it is the sum that can get too loud.
void Mixer::mix(float* out, int frames) {
    std::lock_guard lock(mutex_);
    std::fill(out, out + 2 * static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        // A paused voice is skipped whole, so its position, fade and ring all stand still, while
        // its tail plays on from another slot.
        if (!v.tail && v.paused) continue;
        const Sound& s = sounds_[v.sound];
        const float level = s.bus == Bus::music ? kMusicBusLevel : kEffectsBusLevel;
        const float base = static_cast<float>(s.gain * master_[static_cast<int>(s.bus)]) * level;
        if (s.streamed()) {
            render_voice<true>(v, out, frames, base);
        } else {
            render_voice<false>(v, out, frames, base);
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = soft_limit(out[i]);
}

}  // namespace pelg::audio
