#pragma once
// The dark forest's ambience (the level and the endless run's dark forest stage):
// fireflies drifting across the view, and the gnarled borders along both sides
// (background layers 0 and 1) that run down with the scroll.
// The scene table's ambience column chooses it.
#include "board/scene_life.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/ambient.hpp"

namespace pelg {

namespace worlds {

// A firefly: it drifts slowly across the view, wandering, its light pulsing.
class ForestFirefly : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::forest_firefly;
    static constexpr const char* kind_name = "forest_firefly";
    double turn = 0;
    void on_create() override;
    void on_step() override;
};

class DarkForestLife : public board::SceneLife {
public:
    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
};

}  // namespace worlds
}  // namespace pelg
