#pragma once
// The forest's ambience (the level, its boss arena and the endless run's forest stage):
// the squirrels, ferrets and birds that come in from the sides (the thieves of
// forest_thieves.hpp), and the strips of undergrowth along
// the top and bottom (background layers 0 and 1) that run with the sideways scroll.
// The scene table's ambience column chooses it.
#include "board/scene_life.hpp"
#include "worlds/ambient.hpp"

namespace pelg {
namespace worlds {

class ForestLife : public board::SceneLife {
public:
    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
};

}  // namespace worlds
}  // namespace pelg
