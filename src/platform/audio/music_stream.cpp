/*
 * Streams music through a fixed set of rings, with one background thread doing the file reading
 * and decoding. open() fills in a free ring and hands it over by storing kOpening; run() then
 * starts the decoder and tops the ring up block by block until close() stores kClosing, after
 * which the thread drops the decoder and frees the ring. Each ring's atomic state decides which
 * side may touch its plain fields, while the written and read counters carry progress between
 * decoder and mixer. The mutex guards only the wake-up flags, never the samples.
 */
#include "platform/audio/music_stream.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace pelg::audio {
namespace {

constexpr std::size_t kBlock = 4096;    // ring samples decoded at a time
constexpr std::size_t kMinRoom = 2048;  // the decoder waits until this much of a ring is free
constexpr std::size_t kHalfTaps = Upsampler2x::kHalfTaps;
// consumed() does not signal the condition variable, so while a ring runs the thread has to look
// for new room by itself at this interval.
constexpr auto kPoll = std::chrono::milliseconds(2);

}  // namespace

MusicStreams::MusicStreams(int mix_rate) : mix_rate_(mix_rate) {
    for (Ring& r : rings_) r.data = std::make_unique<float[]>(kRingSamples);
    // Started last, because run() uses the rings and their buffers at once.
    thread_ = std::thread([this] { run(); });
}

MusicStreams::~MusicStreams() {
    {
        // Set under the lock, so the thread cannot test the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

int MusicStreams::open(const std::filesystem::path& file, const VorbisInfo& info, bool loop) {
    for (int i = 0; i < kRings; ++i) {
        Ring& r = rings_[i];
        // Only the game thread claims rings, and a free ring is one the decoder has let go of.
        if (r.state.load(std::memory_order_acquire) != kFree) continue;
        r.file = file;
        r.info = info;
        r.loop = loop;
        // The file's own loop counts only when it is non-empty and lies inside the file; otherwise
        // the whole file is the loop.
        const bool own_loop = info.has_loop && info.loop_start < info.loop_end && info.loop_end <= info.length;
        r.loop_start = own_loop ? info.loop_start : 0;
        r.loop_end = own_loop ? info.loop_end : info.length;
        // An empty file cannot loop: take_input() takes a remainder by the loop's length, which
        // must not be zero.
        r.loop = loop && r.loop_end > r.loop_start;
        // With a 48000 Hz mixer a 22050 Hz file is doubled to 44100, so 1000 file samples give an
        // end of 2000 ring samples.
        r.doubled = ring_rate(info.rate, mix_rate_) != info.rate;
        r.end = r.loop ? kEndless : static_cast<std::uint64_t>(info.length) * (r.doubled ? 2 : 1);
        r.written.store(0, std::memory_order_relaxed);
        r.read.store(0, std::memory_order_relaxed);
        r.generation.fetch_add(1, std::memory_order_relaxed);
        // Must come after all the fields above: this release store is what makes them visible to
        // the decoder thread.
        r.state.store(kOpening, std::memory_order_release);
        {
            // The flag outlasts the notification, so a ring opened while the thread is busy still
            // cuts its next wait short.
            std::lock_guard lock(mutex_);
            woken_ = true;
        }
        wake_.notify_one();
        return i;
    }
    return -1;
}

void MusicStreams::close(int ring) {
    if (ring < 0 || ring >= kRings) return;
    Ring& r = rings_[ring];
    const int state = r.state.load(std::memory_order_acquire);
    // No wake-up is needed: with a ring in use the thread sleeps for kPoll at most and then sees
    // the new state.
    if (state == kOpening || state == kRunning) r.state.store(kClosing, std::memory_order_release);
}

void MusicStreams::run() {
    for (;;) {
        bool active = false, busy = false;
        for (Ring& r : rings_) {
            switch (r.state.load(std::memory_order_acquire)) {
            case kOpening: {
                start(r);
                int expected = kOpening;
                // close() may have stored kClosing while start() was reading the file; a plain
                // store of kRunning would lose that request.
                r.state.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel);
                active = busy = true;
                break;
            }
            case kRunning:
                active = true;
                busy = fill(r) || busy;
                break;
            case kClosing:
                // The decoder goes before the state becomes kFree, since open() may claim the ring
                // right after.
                r.decoder.reset();
                r.state.store(kFree, std::memory_order_release);
                break;
            default:
                break;
            }
        }
        std::unique_lock lock(mutex_);
        if (quit_) return;
        // Each pass gives a running ring one block at most, so going round again without sleeping
        // shares the thread between rings that are behind.
        if (busy) continue;
        const auto woken = [this] { return woken_ || quit_; };
        if (active) {
            wake_.wait_for(lock, kPoll, woken);
        } else {
            wake_.wait(lock, woken);
        }
        woken_ = false;
    }
}

// Loads the compressed file into memory and builds its decoder. On failure the decoder stays null,
// which take_input() turns into silence. The rate must match because open() chose the doubling
// from it.
void MusicStreams::start(Ring& r) {
    r.decoder.reset();
    std::vector<std::uint8_t> bytes;
    std::string err = read_file_bytes(r.file, bytes);
    if (err.empty()) {
        auto decoder = std::make_unique<VorbisDecoder>(std::move(bytes));
        if (!decoder->ok()) {
            err = r.file.string() + ": " + decoder->error();
        } else if (decoder->rate() != r.info.rate) {
            err = r.file.string() + ": the file changed since it was first played";
        } else {
            r.decoder = std::move(decoder);
        }
    }
    // The voice keeps its time either way; a file that cannot be decoded is heard as silence.
    if (!err.empty()) std::fprintf(stderr, "audio: %s, it plays silence\n", err.c_str());
    r.file_pos = 0;
    restart_at(r, 0);
}

void MusicStreams::restart_at(Ring& r, std::uint64_t at) {
    if (r.doubled) {
        // An odd position rounds down to a whole pair: 1001 gives input 500 and written 1000. The
        // filter starts empty, so fill() drops its first kHalfTaps pairs.
        r.next_input = at / 2;
        r.upsampler.reset();
        r.filling = static_cast<int>(kHalfTaps);
        r.written.store(2 * r.next_input, std::memory_order_release);
    } else {
        r.next_input = at;
        r.filling = 0;
        r.written.store(at, std::memory_order_release);
    }
}

// Decodes one block at most; true means something was written and run() should call again without
// sleeping.
bool MusicStreams::fill(Ring& r) {
    const std::uint64_t read = r.read.load(std::memory_order_acquire);
    std::uint64_t w = r.written.load(std::memory_order_relaxed);
    if (w >= r.end) return false;
    if (read > w) {
        // The mixer got ahead and heard silence: go on from where it is now.
        restart_at(r, read);
        w = r.written.load(std::memory_order_relaxed);
    }
    // Even bounds keep a doubled ring in whole pairs.
    const std::uint64_t limit = std::min((read + kRingSamples) & ~std::uint64_t{1}, r.end);
    if (limit <= w) return false;
    const std::uint64_t room = limit - w;
    // Small gaps are left to grow, except at the track's end, where the last piece may be shorter
    // than kMinRoom.
    if (room < kMinRoom && limit != r.end) return false;

    float in[kBlock / 2 + kHalfTaps];
    float out[kBlock + 2 * kHalfTaps];
    std::size_t count = 0;
    const float* from = out;
    if (r.doubled) {
        const std::size_t pairs = static_cast<std::size_t>(std::min<std::uint64_t>(room, kBlock) / 2);
        // Right after a restart, extra input is read to make up for the pairs that are skipped
        // below.
        const std::size_t n = pairs + static_cast<std::size_t>(r.filling);
        take_input(r, in, n);
        r.upsampler.process(in, n, out);
        from = out + 2 * r.filling;
        r.filling = 0;
        count = 2 * pairs;
    } else {
        count = static_cast<std::size_t>(std::min<std::uint64_t>(room, kBlock));
        take_input(r, out, count);
    }
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, r.end - w));
    // The mask works because the ring size is a power of two: sample 32770 lands in slot 2.
    for (std::size_t i = 0; i < count; ++i) r.data[(w + i) & (kRingSamples - 1)] = from[i];
    // Published only after the copy, so the mixer never sees a count that covers unwritten
    // samples.
    r.written.store(w + count, std::memory_order_release);
    return true;
}

void MusicStreams::take_input(Ring& r, float* out, std::size_t n) {
    while (n > 0) {
        const std::uint64_t u = r.next_input;
        std::size_t at = 0, boundary = 0;
        if (r.loop) {
            // For a loop over [1000, 5000), input 5000 maps to 1000 and input 9500 to 1000 + 8500
            // % 4000 = 1500.
            at = u < r.loop_end
                     ? static_cast<std::size_t>(u)
                     : r.loop_start + static_cast<std::size_t>((u - r.loop_start) % (r.loop_end - r.loop_start));
            boundary = r.loop_end;
        } else if (u < r.info.length) {
            at = static_cast<std::size_t>(u);
            boundary = r.info.length;
        } else {
            // Past the end of a track played once: silence, to flush the filter.
            std::fill(out, out + n, 0.0f);
            r.next_input += n;
            return;
        }
        // A read stops at the loop end or file end; the next turn of the while loop carries on
        // from there.
        const std::size_t count = std::min(n, boundary - at);
        std::size_t got = 0;
        // Seeks only when the decoder is not already at the wanted sample, as after a loop's jump
        // back.
        if (r.decoder && (r.file_pos == at || r.decoder->seek(at))) got = r.decoder->read(out, count);
        // A damaged or short file: silence for what is missing, and a fresh seek next time.
        std::fill(out + got, out + count, 0.0f);
        r.file_pos = got == count ? at + count : ~std::size_t{0};
        out += count;
        n -= count;
        r.next_input += count;
    }
}

// Repeats the conditions under which fill() returns false, without changing the ring; the two must
// be kept in step.
bool MusicStreams::filled(const Ring& r) const {
    const int state = r.state.load(std::memory_order_acquire);
    if (state == kFree) return true;
    if (state == kOpening || state == kClosing) return false;
    const std::uint64_t w = r.written.load(std::memory_order_acquire);
    if (w >= r.end) return true;
    const std::uint64_t read = r.read.load(std::memory_order_acquire);
    if (read > w) return false;
    const std::uint64_t limit = std::min((read + kRingSamples) & ~std::uint64_t{1}, r.end);
    return limit <= w || (limit - w < kMinRoom && limit != r.end);
}

void MusicStreams::wait_until_filled() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::all_of(std::begin(rings_), std::end(rings_), [this](const Ring& r) { return filled(r); })) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace pelg::audio
