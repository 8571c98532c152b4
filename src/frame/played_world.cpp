/*
 * Tells which world is being played, checking for a runtime before reading its scene and swapping
 * in `current_room` during the endless run.
 */
#include "frame/played_world.hpp"

#include "frame/frame_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

bool in_endless() { return has_runtime() && rt().scene() == scene::level_arcade; }

bool is_endless(double scene) { return real_eq(scene, scene::level_arcade); }

double played_world() {
    if (!has_runtime()) return -1;
    return in_endless() ? frame_globals().current_room : rt().scene();
}

}  // namespace pelg
