#pragma once
// The graveyard's ambience (the level and the endless run's graveyard stage): rain that
// splashes over the board, lightning that strikes a random tile away from the hero, the
// iron borders along both sides and the rain layer (background 2, at 0.4) that runs with
// the scroll.
// The scene table's ambience column chooses it; the drawing reads it.
#include "board/scene_life.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/ambient.hpp"

namespace pelg {

namespace worlds {

// A raindrop's splash on the ground: it plays its frames once and goes.
class GraveyardRainSplash : public Ambient {
public:
    static constexpr KindNumber kind_number = kind::graveyard_rain_splash;
    static constexpr const char* kind_name = "graveyard_rain_splash";
    void on_create() override;
    void on_step() override;
    void on_animation_end() override { destroy(); }
};

// A lightning strike (`graveyard_lightning`) on a random tile that no tree or lamppost
// covers and whose 128-pixel circle the hero does not touch, within 30 tries; nothing when
// none qualifies. Whether it struck.
bool strike_lightning();

class GraveyardLife : public board::SceneLife {
public:
    void start(board::Controller& c, board::LifeStart how) override;
    void step(board::Controller& c) override;
};

}  // namespace worlds
}  // namespace pelg
