#pragma once
// Where the built assets are found at run time.
#include <string>

namespace pelg {

// The game's asset folder: $PELG_ASSETS when set, else "assets/" beside the executable,
// or, when there is none, "../share/pelgarune/assets/" from it (the installed game).
// Always ends with a '/'.
std::string asset_dir();

}  // namespace pelg
