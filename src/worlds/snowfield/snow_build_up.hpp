#pragma once
// The snowfield's snow build-up, run once a frame by its ambience: as the level goes on the
// three falling snow layers (light, medium, heavy) fade in one after the other, each taking
// over from the one before, and one random tile a frame gathers a little snow, which it
// draws as its snow picture at that opacity. The story level scales the layers' caps and
// the tile's snow by the difficulty; the endless run's snowfield stage has no scale and
// starts its snow earlier, clearing the layers whenever its progress comes round to the
// first tenth of the plan again.
#include <array>

namespace pelg::worlds {

// The story level's snow scale by difficulty: 0.5, 0.75, 1 or 1.5 for 1 to 4, 0 for any other.
double snow_scale(double difficulty);

// One frame of the rule on the three layers' opacities at the level fraction `p`
// (`progress` / level length); the snow one random tile gains in this frame (0: none).
double snow_build_up(std::array<double, 3>& layers, double p, double difficulty, bool endless);

// The frame's build-up in the running scene: its background layers 0 to 2 and one tile
// drawn at random among all of them (the special ones too). Nothing outside the
// snowfield level and the endless run's snowfield stage.
void snow_build_up_step();

}  // namespace pelg::worlds
