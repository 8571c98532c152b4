#pragma once
// The pictures of the game over over the level: in a story level a darkened view with the
// epitaph panel behind the two buttons (`story_game_over`); in the endless scene the
// GAME OVER title (`game_over`), its letters landing one by one below the result card.
// Both draw in the overlay layer, under the game over's buttons and above the world.
#include "ids/death_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::death {

// The overlay depths: the screens under their buttons, both over the hero's status band
// and result card.
inline constexpr double screen_depth = -1000000;
inline constexpr double button_depth = screen_depth - 1;

class StoryGameOver : public Entity {
public:
    static constexpr KindNumber kind_number = kind::story_game_over;
    static constexpr const char* kind_name = "story_game_over";
    static constexpr double veil_alpha = 0.4;
    // The panel's top edge above the first button's middle.
    static constexpr double panel_lift = 168;

    double veil = 0;  // fades in to `veil_alpha`

    void on_create() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class GameOverTitle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::game_over;
    static constexpr const char* kind_name = "game_over";
    // A letter every this many frames; each falls into place over `fall_frames`.
    static constexpr int letter_frames = 4;
    static constexpr int fall_frames = 6;
    static constexpr double letter_step = 52;
    // The title's middle, as a share of the view's height (below the result card).
    static constexpr double height_share = 0.45;

    double age = 0;  // frames drawn

    void on_create() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    // How many letters (of the nine places of GAME OVER, the gap included) show at an age.
    static int letters_shown(double age);
};

}  // namespace pelg::death
