#pragma once
// The trace: one JSON object per frame and line, written as the frame ends in its own
// scene (before a scene change it asked for takes effect),
//   {"frame":F,"scene":S,"globals":{...},"kinds":{...},"fields":{...}}
// with the named globals (numbers as numbers, texts as strings, containers as their
// size), the count of live instances of each named kind (children included), and the
// named fields of the oldest live instance of a kind (absent while none lives). Asked
// for, a line also holds what the player met in the frame:
//   "texts":[{"t":TEXT,"x":X,"y":Y,"layer":"world"|"overlay"},...]   (--trace-texts)
//   "sounds":[NAME,...],"stopped":[NAME,...]                        (--trace-sounds)
//   "haptics":[N,...]                                                 (--trace-haptics)
// Nothing of these is recorded unless asked for.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "platform/gfx/drawn_texts.hpp"
#include "platform/runtime/options.hpp"
#include "platform/storage/value.hpp"

namespace pelg {

class Runtime;
namespace services {
class Haptics;
}

std::string json_value(const Value& v);
std::string json_string(const std::string& s);

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool open(const std::string& file, const Options& o);
    bool is_open() const { return out_ != nullptr; }
    // Where the sounds and haptic effects come from; starts the recording of texts and
    // sounds where the trace asks for them (they stop again at close).
    void watch(audio::Mixer& mixer, const services::Haptics* haptics);
    // The line of the frame that has just run.
    std::string line(const Runtime& rt, long long frame) const;
    void write(const Runtime& rt, long long frame);
    void close();

private:
    // Takes what the frame showed and played (texts, sounds, haptics) for its line.
    void collect(long long frame);

    std::FILE* out_ = nullptr;
    std::vector<std::string> globals_;
    std::vector<std::string> kinds_;
    std::vector<TraceField> fields_;
    bool texts_ = false, sounds_ = false, haptics_ = false;
    audio::Mixer* mixer_ = nullptr;
    const services::Haptics* haptic_log_ = nullptr;
    std::vector<gfx::DrawnText> frame_texts_;
    std::vector<audio::Mixer::SoundEvent> frame_sounds_;
    std::vector<int> frame_haptics_;
};

}  // namespace pelg
