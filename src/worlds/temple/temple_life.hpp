#pragma once
// The temple's ambience (the level and the endless run's temple stage): carved strips
// along both sides that scroll with the board (`bg_pos`), and the shade over the play
// area's outer sides (folded into the pictures under it where the renderer can,
// gfx::draw_shade_begin).
// The scene table's ambience column chooses it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class TempleLife : public board::SceneLife {
public:
    void step(board::Controller& c) override;
    void draw_before(board::Controller& c) override;
    void draw(board::Controller& c) override;
    void draw_overlay(board::Controller& c) override;

private:
    bool folded_ = false;  // the shade is folded into what is drawn in this frame
};

}  // namespace pelg::worlds
