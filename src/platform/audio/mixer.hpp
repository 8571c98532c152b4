#pragma once
// The mixer: named sounds, up to kMaxVoices voices playing them with gain, pitch and priority, and
// music tracks (sounds named music_00 .. music_27) with loops, fades and positions.
//
// Every public function is safe to call from the game thread while the audio device's callback
// runs mix() on its own thread; one mutex guards the state, and mix() never allocates.
//
// Time is counted in output samples (kMixRate per second). On the silent device the owner mixes
// kSamplesPerFrame samples once per game frame, so a 1 s sound ends after exactly 30 frames and a
// 500 ms fade takes 15.
//
// Effects are held whole in memory, each decoded from its file on its first play (or the first
// question of its duration), so that start-up decodes none and a play waits for its own sound only.
// Music tracks are streamed from their files (MusicStreams): a
// play reads only the file's headers, and a decoder thread keeps the track decoded ahead of mix().
// A voice's timing never depends on the decoder: what it has not decoded yet is heard as silence
// (only a track's very start waits for its first block, up to 100 ms, so as not to lose it).
//
// Rules:
//   - A sound's gain and pitch belong to the sound and hold for its later plays until set again.
//     Gain also applies at once to its voices that are playing; pitch is taken when a play starts,
//     so two plays at two pitches sound at two pitches.
//   - Each voice has its own gain besides (1 at the start), which fade() moves over milliseconds.
//     A voice sounds at sound gain x voice gain x the master gain of its bus.
//   - When all voices are taken, a new play takes the voice of the lowest priority (the oldest
//     among equals) if that priority is not above its own; otherwise the play is refused.
//   - is_playing holds from the play until the voice ends, is stopped or is dropped, also while it
//     is paused. has_ended is its opposite, for once-only tracks. Fades stand still while paused.
//   - Stopping, dropping and pausing fade the voice out over a few milliseconds so nothing clicks;
//     that tail is no longer the voice (it plays on spare slots, unseen by every query).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/vorbis.hpp"
#include "platform/audio/wav.hpp"

namespace pelg::audio {

inline constexpr int kMixRate = 48000;
inline constexpr int kGameFps = 30;
inline constexpr int kSamplesPerFrame = kMixRate / kGameFps;  // 1600
inline constexpr int kMaxVoices = 32;
inline constexpr int kTrackCount = 28;
// Fixed bus levels under the master gains: effects have headroom for several at once, and music
// sits below them. The output passes a soft limiter above 0.75.
inline constexpr float kEffectsBusLevel = 0.5f;
inline constexpr float kMusicBusLevel = 0.35f;

using VoiceId = std::int32_t;
inline constexpr VoiceId kNoVoice = -1;
// A voice as a game number holds it; a number that is no voice (NaN, out of range, set by a
// script) is no voice.
inline VoiceId voice_of(double v) { return v >= 0 && v <= 2147483647.0 ? static_cast<VoiceId>(v) : kNoVoice; }

enum class Bus { effects, music };

// One play request, as the log keeps it.
struct PlayRecord {
    std::int64_t frame = 0;
    std::string name;
    VoiceId voice = kNoVoice;
    double pitch = 1.0;
    double gain = 1.0;  // the sound's gain when it started
    double priority = 0.0;
    bool loop = false;
    bool refused = false;  // every voice was taken by higher priorities
    bool missing = false;  // no such sound, or its file could not be read: it played silence
};

class MusicStreams;

class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // "music_07" for track 7.
    static std::string track_name(int track);
    // Music names go to the music bus, all others to the effects bus.
    static Bus bus_of(std::string_view name);

    // --- sounds ---
    // Adds a sound or replaces one (its voices stop first). Gain and pitch stay as they were set.
    void add_sound(std::string_view name, Pcm pcm);
    // A sound streamed from an Ogg Vorbis file (music): its headers are read when it is first
    // played (or asked for its duration), its samples a block at a time while a voice plays it.
    void add_sound_file(std::string_view name, const std::filesystem::path& file);
    // An effect in an Ogg Vorbis file, decoded whole on its first play or duration (on the calling
    // thread, outside the lock). Until then it counts as a sound; a file that turns out unreadable
    // is reported then and plays silence, as a missing sound does.
    void add_effect_file(std::string_view name, const std::filesystem::path& file);
    bool has_sound(std::string_view name) const;
    double duration(std::string_view name);  // seconds; 0 for an unknown sound

    void set_gain(std::string_view name, double gain);    // 0..4
    double gain(std::string_view name) const;             // 1 for a sound never set
    void set_pitch(std::string_view name, double pitch);  // playback rate, 0.05..8
    double pitch(std::string_view name) const;

    // --- voices ---
    // Returns the new voice, or kNoVoice when refused for priority. A sound that does not exist
    // plays silence: a voice id that is never playing, logged as missing.
    VoiceId play(std::string_view name, double priority, bool loop = false);
    VoiceId play_music(int track, double priority, bool loop);

    bool is_playing(VoiceId voice) const;
    bool is_playing(std::string_view name) const;
    bool has_ended(VoiceId voice) const { return !is_playing(voice); }
    bool is_paused(VoiceId voice) const;

    void stop(VoiceId voice);
    void stop(std::string_view name);
    void stop_all();
    void pause(VoiceId voice);
    void pause_all();
    // Pauses every voice that is sounding (playing and not paused) and returns them, so that a
    // caller can later resume or stop exactly those and leave voices paused by others alone.
    std::vector<VoiceId> pause_sounding();
    void resume(VoiceId voice);
    void resume_all();

    // Moves the voice's own gain to target over ms milliseconds (at once for 0).
    void fade(VoiceId voice, double target, double ms);
    double voice_gain(VoiceId voice) const;  // 0 for a voice that is not playing
    // Seconds into the sound (after a loop, back from the loop point); 0 when not playing.
    double position(VoiceId voice) const;

    void set_master_gain(Bus bus, double gain);  // 0..1

    int voices_in_use() const;  // voices that are playing or paused (not the fading tails)

    // --- streaming ---
    // On by default. Off (the silent device: nobody hears it) no music file is decoded; streamed
    // voices keep their time as ever and sound as silence.
    void set_music_decoding(bool on);
    // Samples of streamed music mixed as silence because the decoder had not got there yet.
    std::uint64_t music_underruns() const;
    // Tests and benchmarks: waits (10 s at most) until every playing track is decoded as far ahead
    // as the decoder goes, so that what mix() hears next does not depend on the decoder's pace.
    void wait_for_music() const;

    // --- time ---
    // Mixes frames stereo frames (interleaved float, L R) into out, replacing its contents, and
    // moves every voice on. Never allocates.
    void mix(float* out, int frames);
    // Counts one game frame for the log's frame numbers.
    void next_frame();
    std::int64_t frame() const;

    // --- the log, for tests and traces ---
    std::vector<PlayRecord> log() const;
    void clear_log();
    // Names played or expected that have no sound, each once.
    std::vector<std::string> missing() const;
    void note_missing(std::string_view name);

    // --- what starts and stops, kept only while asked for (the trace's --trace-sounds) ---
    struct SoundEvent {
        std::string name;
        bool started = true;  // else stopped
    };
    // Off (the default) keeps nothing; turning it on or off forgets what was kept.
    void record_events(bool on);
    // Since the last take, in order: every play that got a voice (a missing sound's silent play
    // too, a play refused for priority not), and every voice that stop() or stop_all() ended
    // (not voices that end by themselves or give way to a higher priority). At most
    // kMaxEvents are kept between two takes.
    std::vector<SoundEvent> take_events();
    static constexpr std::size_t kMaxEvents = 4096;

private:
    struct Sound {
        std::string name;
        Pcm pcm;
        Bus bus = Bus::effects;
        double gain = 1.0;
        double pitch = 1.0;
        std::filesystem::path file;         // a streamed sound's file
        std::filesystem::path effect_file;  // an effect's file, until its first use decodes it
        VorbisInfo info;                    // and its headers, read on its first play
        bool loaded = true;
        bool unreadable = false;

        bool streamed() const { return !file.empty(); }
    };

    struct Voice {
        VoiceId id = kNoVoice;
        bool active = false;  // in use: a live voice or a fading tail
        bool tail = false;    // a fading tail of a stopped or paused voice
        int tail_left = 0;
        float tail_gain = 0.0f;
        std::size_t sound = 0;
        double pos = 0.0;
        double step = 1.0;
        double pitch = 1.0;
        double priority = 0.0;
        bool loop = false;
        bool paused = false;
        double gain = 1.0;  // the voice's own (fade) gain
        double fade_from = 1.0;
        double fade_to = 1.0;
        std::int64_t fade_left = 0;
        std::int64_t fade_total = 0;
        float applied = 0.0f;  // the gain last applied to output, slewed towards the target
        std::uint64_t order = 0;
        // A streamed sound: its ring (-1 for none: it sounds as silence), whether this voice frees the
        // ring when it ends (a paused voice's fading copy does not), how often its loop came round
        // (the ring counts the track as heard, pos counts it within the file), and how late, in
        // samples of the track, it started sounding because its first block was not decoded yet.
        int ring = -1;
        std::uint32_t ring_generation = 0;
        bool owns_ring = false;
        std::uint64_t laps = 0;
        double lag = 0.0;
    };

    // Where a sound's samples play from: its length and loop at the rate it is read at.
    struct Span {
        std::size_t length = 0;
        std::size_t loop_start = 0;
        std::size_t loop_end = 0;
        int rate = 0;
    };

    static constexpr int kTailSlots = 8;
    static constexpr int kTailSamples = 192;  // 4 ms

    Sound* find(std::string_view name);
    const Sound* find(std::string_view name) const;
    // The sound of this name, silenced if it plays, or a new one on its bus; the caller holds
    // the lock and fills in what it holds.
    Sound& slot(std::string_view name);
    Voice* live(VoiceId id);
    const Voice* live(VoiceId id) const;
    static Span span_of(const Sound& s);
    void load_if_needed(std::string_view name);
    void clear_voice(Voice& v);
    void end_voice(Voice& v, bool fade_out);
    void kill_voices_of(std::size_t sound);
    template <bool kStreamed>
    void render_voice(Voice& v, float* out, int frames, float target_base);
    void pause_voice(Voice& v);

    mutable std::mutex mutex_;
    std::vector<Sound> sounds_;
    std::map<std::string, std::size_t, std::less<>> index_;
    Voice voices_[kMaxVoices + kTailSlots];
    double master_[2] = {1.0, 1.0};
    VoiceId next_id_ = 1;
    std::uint64_t next_order_ = 1;
    std::int64_t frame_ = 0;
    std::vector<PlayRecord> log_;
    bool events_on_ = false;
    std::vector<SoundEvent> events_;
    void note_event(const Sound& s, bool started);
    std::set<std::string, std::less<>> missing_;
    bool decode_music_ = true;
    std::unique_ptr<MusicStreams> streams_;  // made on the first streamed play
    std::uint64_t underruns_ = 0;
};

}  // namespace pelg::audio
