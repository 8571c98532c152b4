#include "platform/audio/audio_device.hpp"

#include <SDL.h>

#include <cstdio>

namespace pelg::audio {

AudioDevice::AudioDevice() : scratch_(2 * kSamplesPerFrame, 0.0f) {}

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(bool headless) {
    close();
    // Nobody hears the silent device: music is not decoded for it (its voices keep time all the same).
    mixer_.set_music_decoding(false);
    if (headless) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio (%s), playing silently\n", SDL_GetError());
        return false;
    }
    sdl_audio_ = true;
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        std::fprintf(stderr, "audio: no audio device (%s), playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdl_audio_ = false;
        return false;
    }
    mixer_.set_music_decoding(true);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to finish
        device_ = 0;
    }
    if (sdl_audio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdl_audio_ = false;
    }
}

void AudioDevice::advance_frame() {
    if (silent()) mixer_.mix(scratch_.data(), kSamplesPerFrame);
    mixer_.next_frame();
}

void AudioDevice::callback(void* self, std::uint8_t* stream, int len) {
    auto* dev = static_cast<AudioDevice*>(self);
    dev->mixer_.mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

}  // namespace pelg::audio
