#pragma once
// The tower floors' ambience: the scene's colour darkens from cyan to navy as the floors rise
// and the open air above the floor is a banded sky that darkens with it, clouds drift past,
// the floor's stone lies under its 6 x 6 field (more of them higher up), the floor never
// scrolls, and input waits while a new floor's cracks spread.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/ambient.hpp"

namespace pelg {

namespace worlds {

// A cloud drifting across the sky from the left.
class TowerCloud : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::tower_cloud;
    static constexpr const char* kind_name = "tower_cloud";
    void on_create() override;
};

// The sky's colour at a floor index: cyan (0, 255, 255) mixed toward navy (0, 0, 128) by
// `progress` / 15.
gfx::Colour tower_sky(double progress);

class TowerLife : public board::SceneLife {
public:
    void start(board::Controller&, board::LifeStart how) override;
    void step(board::Controller& c) override;
    // The floor's stone under its tiles: the 6 x 6 field stands in the sky even where no
    // tile lies yet.
    void draw_under(board::Controller& c) override;

private:
    bool holding_ = false;  // whether the crack spreading holds input off
};

}  // namespace worlds
}  // namespace pelg
