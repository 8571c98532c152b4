#pragma once
// The swamp's ambience: the drifting fog and the quarter-size fog surface (opaque white)
// that its lights are cut out of.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class SwampLife : public board::SceneLife {
public:
    double image_add = 0, fog_x = 0;
    gfx::SurfaceId fog = gfx::no_surface;

    void start(board::Controller&, board::LifeStart how) override;
    void stop() override;
};

}  // namespace pelg::worlds
