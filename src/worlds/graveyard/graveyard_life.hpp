#pragma once
// The graveyard's ambience: its mist layer (background 2) shows at 0.4.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"

namespace pelg::worlds {

class GraveyardLife : public board::SceneLife {
public:
    void start(board::Controller&, board::LifeStart how) override;
};

}  // namespace pelg::worlds
