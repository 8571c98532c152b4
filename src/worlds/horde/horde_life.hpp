#pragma once
// The Horde's ambience (its level and the endless run's Horde stage): the ground under its
// tiles, which draw only their paths, and in the endless run the Horde's loop music once
// its opening has played out (`music_switch`).
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

inline constexpr int horde_loop_track = 27;

class HordeLife : public board::SceneLife {
public:
    double music_switch = 0;

    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
    void draw_under(board::Controller& c) override;
    double* number_field(std::string_view name) override;
};

}  // namespace pelg::worlds
