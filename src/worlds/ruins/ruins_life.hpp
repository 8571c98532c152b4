#pragma once
// The ruins' ambience (the level, its boss arena and the endless run's ruins stage): fires
// launched from the edges onto free tiles, the pulsing red glow over the board (folded into
// the pictures under it where the renderer can, gfx::draw_shade_begin), and the walls of
// fire along the top and bottom, which glow red to orange through the colour ramp.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"
#include "frame/colour_ramp.hpp"

namespace pelg::worlds {

// The chance per frame (in percent) of a launched fire: 0.1, 0.15, 0.2 and 0.3 for
// difficulty 1 to 4 in the story ruins, 0.2 in the endless run; 0 for another difficulty.
double ruins_fire_percent(double difficulty, bool endless);
// Launches a fire (`ruins_fire`) from a random place along the top or bottom edge toward a
// free tile within 30 tries; a fire that finds none is removed at once. Nothing while the
// fire's kind is not in the game.
void launch_ruins_fire();

class RuinsLife : public board::SceneLife {
public:
    double fire_alpha = 0, firewall_offset = 0, firewall_index = 0;
    ColourRamp fire_ramp;

    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
    void draw_before(board::Controller& c) override;
    void draw(board::Controller& c) override;
    void draw_overlay(board::Controller& c) override;
    double* number_field(std::string_view name) override;

private:
    // The glow at the pulse's next step, as the board's drawing shows it.
    gfx::SpriteDraw glow_draw(double pulse) const;
    bool folded_ = false;  // the glow is folded into the world drawn in this frame
};

}  // namespace pelg::worlds
