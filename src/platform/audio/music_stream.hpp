#pragma once
// Music streamed from Ogg Vorbis files. Each playing track has a ring of decoded samples that one
// decoder thread keeps filled ahead of the mixer, a block at a time, so a track is never decoded
// whole and the game thread never waits for the disk or the decoder.
//
// A ring holds the track as it is heard, counted from its start and never wrapping: at a looping
// track's loop end the decoder seeks back to the loop start, so the ring runs on across the join
// sample for sample. A file at half the mixer's rate or less has its rate doubled on the way in
// (Upsampler2x), so the ring plays at one ring sample per output sample.
//
// The mixer reads and the decoder writes, each side publishing how far it got; neither waits for
// the other. When the mixer gets ahead (a slow disk, a run faster than real time) it hears silence
// and the decoder jumps on to where the mixer is, so a voice's timing never depends on the decoder.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/upsample.hpp"
#include "platform/audio/vorbis.hpp"

namespace pelg::audio {

class MusicStreams {
public:
    static constexpr int kRings = 8;
    static constexpr std::size_t kRingSamples = std::size_t{1} << 15;  // 0.68 s at 48 kHz
    static constexpr std::uint64_t kEndless = ~std::uint64_t{0};

    // The rate a ring plays at for a file of this rate.
    static int ring_rate(int file_rate, int mix_rate) { return file_rate * 2 <= mix_rate ? file_rate * 2 : file_rate; }

    explicit MusicStreams(int mix_rate);
    ~MusicStreams();
    MusicStreams(const MusicStreams&) = delete;
    MusicStreams& operator=(const MusicStreams&) = delete;

    // Game thread: a ring for the file, heard from its start, looping over [loop_start, loop_end) of
    // the file (its whole length when the file carries no loop) or ending after it. -1 when every
    // ring is in use.
    int open(const std::filesystem::path& file, const VorbisInfo& info, bool loop);
    // Any thread, without waiting: the ring is not read again; the decoder frees it.
    void close(int ring);

    // --- the mixer's side: never waits, never allocates ---
    std::uint32_t generation(int ring) const { return rings_[ring].generation.load(std::memory_order_acquire); }
    // How many samples of the track as heard are decoded so far.
    std::uint64_t written(int ring) const { return rings_[ring].written.load(std::memory_order_acquire); }
    // Sample `at` of the track as heard; valid for at < written(ring) and at >= the last consumed().
    float sample(int ring, std::uint64_t at) const { return rings_[ring].data[at & (kRingSamples - 1)]; }
    // The mixer needs nothing before sample `at` any more.
    void consumed(int ring, std::uint64_t at) { rings_[ring].read.store(at, std::memory_order_release); }

    // Tests and benchmarks: waits (10 s at most) until every ring is as full as the decoder makes it
    // and every closed ring is free again.
    void wait_until_filled() const;

private:
    enum State : int { kFree, kOpening, kRunning, kClosing };

    struct Ring {
        std::atomic<int> state{kFree};
        std::atomic<std::uint32_t> generation{0};
        std::atomic<std::uint64_t> written{0};
        std::atomic<std::uint64_t> read{0};
        std::unique_ptr<float[]> data;
        // Set by open() before the state becomes kOpening; read by the decoder thread after.
        std::filesystem::path file;
        VorbisInfo info;
        bool loop = false;
        std::size_t loop_start = 0;  // in the file's samples
        std::size_t loop_end = 0;
        std::uint64_t end = kEndless;  // the ring's length, kEndless for a loop
        bool doubled = false;
        // The decoder thread's own.
        std::unique_ptr<VorbisDecoder> decoder;
        std::size_t file_pos = 0;      // where the decoder's next read starts
        std::uint64_t next_input = 0;  // the next input sample, counted along the track as heard
        int filling = 0;               // output pairs still to drop while the filter fills
        Upsampler2x upsampler;
    };

    void run();
    void start(Ring& r);
    bool fill(Ring& r);
    void restart_at(Ring& r, std::uint64_t at);
    void take_input(Ring& r, float* out, std::size_t n);
    bool filled(const Ring& r) const;

    const int mix_rate_;
    Ring rings_[kRings];
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace pelg::audio
