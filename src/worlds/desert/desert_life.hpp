#pragma once
// The desert's ambience (the level and the endless run's desert stage): the heat
// (`desert_heat.hpp`, stepped here every frame), its text, and the heat haze over the screen, a shimmer and the hero's red after-image drawn
// into a quarter-size surface (transparent) and added to the screen, stronger as the heat
// grows.
// The scene table's ambience column chooses it; the drawing reads it.
#include <string>

#include "board/scene_life.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

class DesertLife : public board::SceneLife {
public:
    double heat = 0;
    std::string heat_text;
    gfx::SurfaceId heat_surface = gfx::no_surface;

    void start(board::Controller&, board::LifeStart how) override;
    void step(board::Controller& c) override;
    void stop() override;
    void draw_overlay(board::Controller& c) override;
    double* number_field(std::string_view name) override;

private:
    Ref<Entity> shimmer_tile_;  // the board tile whose place the shimmer follows
};

}  // namespace pelg::worlds
