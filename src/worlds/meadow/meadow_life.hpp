#pragma once
// The meadows' ambience (the level and the endless run's meadow stage), which the tutorial
// level shares: butterflies that cross the view, and the hedge strips along both sides that
// scroll with the board (`bg_pos`).
// The scene table's ambience column chooses it.
#include "board/scene_life.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/ambient.hpp"

namespace pelg {

namespace worlds {

// A butterfly that flutters across the view from one side to the other.
class Butterfly : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::butterfly;
    static constexpr const char* kind_name = "butterfly";
    double wobble = 0;
    void on_create() override;
    void on_step() override;
};

// A butterfly on one frame in 101, at a side-edge place.
void spawn_butterflies();
// The side strips: 24 pixels wide, the left one at offset `bg_pos`, the right at 64 + `bg_pos`.
void draw_meadow_strips(double bg_pos);

class MeadowLife : public board::SceneLife {
public:
    void step(board::Controller& c) override;
    void draw(board::Controller& c) override;
};

}  // namespace worlds
}  // namespace pelg
