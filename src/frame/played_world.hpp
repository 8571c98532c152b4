#pragma once
// Which world is being played. The endless run has a scene of its own, and the world it is
// running through is held in the global `current_room`; everywhere else the running scene
// is the world.

namespace pelg {

// The running scene is the endless run (false while no runtime is running).
bool in_endless();
// A scene number, stored or passed on, names the endless run.
bool is_endless(double scene);
// The world being played: the running scene, or in the endless run the world it is in; -1
// while no runtime is running.
double played_world();

}  // namespace pelg
