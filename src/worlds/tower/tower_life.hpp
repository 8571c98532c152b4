#pragma once
// The tower floors' ambience: the scene's colour behind the floor.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class TowerLife : public board::SceneLife {
public:
    void start(board::Controller&, board::LifeStart how) override;
};

}  // namespace pelg::worlds
