/*
 * Draws the two game-over pictures in the overlay pass, with positions measured from the view and
 * not the scene. Each object keeps one counter, the veil's opacity or the title's age, and drawing
 * itself moves it on. Positions and opacities are worked out afresh from it on each draw.
 */
#include "death/game_over_screens.hpp"

#include <algorithm>

#include "death/death.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::death {

namespace {

const bool registered = [] {
    bool ok = register_kind<StoryGameOver, Entity>({.fields = {field("veil", &StoryGameOver::veil)}});
    // The call stands before `&& ok` so that the title is registered even when the first
    // registration fails.
    ok = register_kind<GameOverTitle, Entity>({.fields = {field("age", &GameOverTitle::age)}}) && ok;
    return ok;
}();

// The places of GAME OVER in the letter picture (G, A, M, E, O, V, R); -1 the gap.
constexpr int title_letters[] = {0, 1, 2, 3, -1, 4, 5, 3, 6};
constexpr int title_places = sizeof(title_letters) / sizeof(title_letters[0]);

}  // namespace

void StoryGameOver::on_create() { depth = screen_depth; }

void StoryGameOver::on_draw_overlay() {
    const View& v = rt().view();
    veil = std::min(veil_alpha, veil + 0.05);
    gfx::draw_sprite_stretched_ext(sprites().get("spr_black_veil", 4, 4, 1), 0, 0, 0, v.w, v.h, gfx::c_white, veil);
    gfx::draw_sprite_ext(sprites().get("spr_game_over_panel", 88, 86, 1), 0, v.w / 2,
                         story_button_y(v.h, 0) - panel_lift, 1, 1, 0, gfx::c_white, veil / veil_alpha);
}

void GameOverTitle::on_create() { depth = screen_depth; }

int GameOverTitle::letters_shown(double a) {
    // Age 9 gives 9 / 4 + 1 = 3 places; from age 32 on all nine show.
    return std::clamp(static_cast<int>(a) / letter_frames + 1, 0, title_places);
}

void GameOverTitle::on_draw_overlay() {
    const View& v = rt().view();
    const SpriteId letters = sprites().get("spr_game_over_letters", 12, 16, 7);
    const double left = v.w / 2 - letter_step * (title_places - 1) / 2;
    const int shown = letters_shown(age);
    for (int i = 0; i < shown; ++i) {
        if (title_letters[i] < 0) continue;
        // `fall_frames` is the class's 6 here, not the 30 of death.hpp. At age 9 the letter in
        // place 2 has fallen for 1 frame: t is 1/6 and it hangs 40 pixels high.
        const double since = std::min<double>(fall_frames, age - i * letter_frames);
        const double t = since / fall_frames;
        const double drop = (1 - t) * 48;
        gfx::draw_sprite_ext(letters, title_letters[i], left + letter_step * i, height_share * v.h - drop, 1, 1, 0,
                             gfx::c_white, t);
    }
    age += 1;
}

}  // namespace pelg::death
