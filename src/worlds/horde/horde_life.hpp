#pragma once
// The Horde's ambience (its level and the endless run's Horde stage): the music switch.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class HordeLife : public board::SceneLife {
public:
    double music_switch = 0;

    void start(board::Controller&, board::LifeStart how) override;
};

}  // namespace pelg::worlds
