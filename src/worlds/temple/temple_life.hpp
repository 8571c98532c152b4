#pragma once
// The temple's ambience (the level and the endless run's temple stage): carved strips
// along both sides that scroll with the board (`bg_pos`), and the shade over the play
// area's outer sides.
// The scene table's ambience column chooses it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class TempleLife : public board::SceneLife {
public:
    void step(board::Controller& c) override;
    void draw(board::Controller& c) override;
    void draw_overlay(board::Controller& c) override;
};

}  // namespace pelg::worlds
