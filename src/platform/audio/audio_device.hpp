#pragma once
// The audio device: the SDL output whose callback runs the mixer, or the silent device for headless
// runs and machines without sound, where the mixer moves on in game-frame steps instead.

#include <cstdint>
#include <vector>

#include "platform/audio/mixer.hpp"

namespace pelg::audio {

class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the output. With headless, or when no SDL device opens, the device is silent.
    // Returns true when a real device plays. May be called again after close().
    bool open(bool headless);
    void close();
    bool silent() const { return device_ == 0; }

    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

    // Once per game frame, after the frame's plays: on the silent device it mixes one frame's
    // samples (1/30 s) into nothing, so voices, fades and positions move exactly as they would with
    // sound; with a real device the callback keeps time and this only counts the frame for the log.
    void advance_frame();

private:
    static void callback(void* self, std::uint8_t* stream, int len);

    Mixer mixer_;
    std::uint32_t device_ = 0;
    bool sdl_audio_ = false;
    std::vector<float> scratch_;
};

}  // namespace pelg::audio
