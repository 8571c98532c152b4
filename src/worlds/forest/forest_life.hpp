#pragma once
// The forest's ambience (the level, its boss arena and the endless run's forest stage):
// squirrels, ferrets and birds that cross the view, and the strips of undergrowth along
// the top and bottom (background layers 0 and 1) that run with the sideways scroll.
// The scene table's ambience column chooses it.
#include "board/scene_life.hpp"
#include "worlds/ambient.hpp"

namespace pelg {
namespace kind {
inline constexpr KindNumber forest_squirrel = 641;
inline constexpr KindNumber forest_ferret = 642;
inline constexpr KindNumber forest_bird = 643;
}  // namespace kind

namespace worlds {

// The forest's animals: a squirrel that hops, a ferret that scurries low, a bird that
// flies high and fast; each crosses the view from the side it was made on.
class ForestSquirrel : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::forest_squirrel;
    static constexpr const char* kind_name = "forest_squirrel";
    double hop = 0;
    void on_create() override;
    void on_step() override;
};
class ForestFerret : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::forest_ferret;
    static constexpr const char* kind_name = "forest_ferret";
    void on_create() override;
};
class ForestBird : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::forest_bird;
    static constexpr const char* kind_name = "forest_bird";
    void on_create() override;
};

class ForestLife : public board::SceneLife {
public:
    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
};

}  // namespace worlds
}  // namespace pelg
