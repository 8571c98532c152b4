#pragma once
// The game's sound and touch feedback: sound effects with a random pitch, music tracks
// by number, the effect volume, and haptic effects when the player allows them.
#include <array>
#include <string_view>

namespace pelg {

// The game's 121 sound effects.
const std::array<std::string_view, 121>& sound_effect_names();
inline constexpr int music_track_count = 28;

inline constexpr double music_priority = 0.8;
inline constexpr double effect_priority = 0.5;

// Gives the effect a random pitch in [0.8, 1.2) (which stays with it) and plays it once.
void audio_play_pitch(std::string_view sound);
// Plays an effect once at its current pitch and gain; the voice.
double audio_play(std::string_view sound, double priority = effect_priority);
// Starts music track 0 to 27; with `stop` every playing sound stops first. The new
// track plays at `music_gain` from its first moment. Returns the handle, also kept in
// the global `music`.
double audio_play_music_new(int track, bool loop, bool stop = true);
// Every effect's gain becomes `sound_gain`.
void set_sfx_gain();
// Plays a haptic effect when `haptics` is 1.
void play_haptic(int effect);
// Stops whatever haptic effect is still running (whatever the setting: stopping is always safe).
void stop_haptic();

}  // namespace pelg
