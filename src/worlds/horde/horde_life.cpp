/*
 * Draws the tile grounds and, in an endless run, passes from the opening voice to the loop.
 * start() clears music_switch and step() sets it as it starts the loop, so the loop is requested
 * once between two starts.
 */
#include "worlds/horde/horde_life.hpp"

#include "frame/frame_globals.hpp"
#include "frame/played_world.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/ambient.hpp"

namespace pelg::worlds {

namespace {
const bool registered =
    board::register_scene_life(board::Ambience::horde, [] { return std::unique_ptr<board::SceneLife>(new HordeLife); });
}  // namespace

void HordeLife::start(board::Controller&, board::LifeStart) { music_switch = 0; }

void HordeLife::step(board::Controller&) {
    if (!in_endless() || music_switch != 0) return;
    const double opening = frame_globals().music;
    // A negative handle counts as an opening that is over, so the loop begins at once.
    if (opening >= 0 && mixer().is_playing(static_cast<audio::VoiceId>(opening))) return;
    music_switch = 1;
    audio_play_music_new(horde_loop_track, true);
}

void HordeLife::draw_under(board::Controller&) { draw_tile_grounds(); }

double* HordeLife::number_field(std::string_view name) {
    if (name == "music_switch") return &music_switch;
    return nullptr;
}

}  // namespace pelg::worlds
