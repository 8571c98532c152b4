#pragma once
// The save symbol: the small animated picture in the lower left corner of the screen
// that tells the player the game was just saved. The world-map entry, the secret
// island and the tower checkpoints make one after they save.
//
// It lives a random 30 to 60 frames. Its picture runs at half a picture frame per
// frame and now and then (chance 1 in 20 each frame) falls back to the start of the
// frame it shows, so the animation stutters. It draws in the overlay layer at
// (80, view height - 80), four times enlarged, white and opaque.
#include "ids/frame_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

class SaveSymbol : public Entity {
public:
    // The game's numbering leaves this kind without a number; this one lies above
    // every numbered kind.
    static constexpr KindNumber kind_number = kind::save_symbol;
    static constexpr const char* kind_name = "save_symbol";

    static constexpr int kLifeTimer = 0;
    static constexpr int kShortestLife = 30;
    static constexpr int kLongestLife = 60;
    static constexpr double kAnimationSpeed = 0.5;
    static constexpr double kStutterChance = 0.05;
    static constexpr double kCornerOffset = 80;
    static constexpr double kScale = 4;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

}  // namespace pelg
