/*
 * Runs a tapping game in which eyes open and close on random tiles and an eye tapped in time
 * counts once. The controller closes the whole board at creation, then its spawn timer brings
 * waves that grow by half an eye each. Every eye runs by itself: its animation frame swings up and
 * back down, while a tap freezes the frame and starts timer 0, which marks it as touched. The tap
 * also adds to the controller's count, which decides the win.
 */
#include "challenges/ghost_hunt/ghost_hunt.hpp"

#include <algorithm>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "challenges/common/challenge_board.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::challenges {

namespace {

// The dark forest's clearing: every tile shows the closed piece (the controller closes them
// all again at its creation); there is no hero.
const BoardLayout board_layout{{
                                   "      ",
                                   "######",
                                   "######",
                                   "######",
                                   "######",
                                   "######",
                                   "######",
                                   "######",
                               },
                               BoardLayout::no_hero,
                               0};

std::vector<FieldAccess> ghost_hunt_fields() {
    std::vector<FieldAccess> f = challenge_fields();
    f.push_back(field("eyes_touched", &GhostHunt::eyes_touched));
    f.push_back(field("eye_number", &GhostHunt::eye_number));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<GhostHunt, Challenge>({.fields = ghost_hunt_fields()});
    // The call stands left of the last operand, so the eye kind is registered even when the
    // controller's registration failed.
    ok = register_kind<ChallengeEye, Entity>(
             {.fields = {field("x_start", &ChallengeEye::x_start), field("y_start", &ChallengeEye::y_start),
                         field("index_inc", &ChallengeEye::index_inc)}}) &&
         ok;
    add_challenge_scene(scene::challenge04, board_layout, GhostHunt::kind_number);
    return ok;
}();

}  // namespace

const ChallengeRules& ghost_hunt_rules() {
    static const ChallengeRules r{.number = 4,
                                  .scene = scene::challenge04,
                                  .title_key = "WM_challenge04",
                                  .description_key = "CH_challenge04desc",
                                  .sheet = 64,
                                  .limit_seconds = {40, 35, 30, 25},
                                  .hero_speed = 0,
                                  .swap_cursor = false,
                                  .spawner = true,
                                  .display = Display::points,
                                  .result_key = "CH_challengeresults03"};
    return r;
}

// --- the controller ---

GhostHunt::GhostHunt() { rules = &ghost_hunt_rules(); }

void GhostHunt::on_create() {
    Challenge::on_create();
    rt().each(board::Tile::kind_number, [](Entity& e) { static_cast<board::Tile&>(e).set_piece(board::closed, 0); });
    eyes_touched = 0;
    eye_number = 1;
}

void GhostHunt::own_step() {
    // A board that has emptied brings the next wave in the next frame; before the first wave
    // the board is empty too, and the first wave keeps its 30 frames after the begin.
    if (eye_number <= 1) return;
    // A tapped eye still counts here until its glow ends and it is destroyed. The test for more
    // than 1 leaves alone a timer about to fire and does not start one that has stopped.
    if (rt().count(ChallengeEye::kind_number) == 0 && timer(timer_spawn) > 1) set_timer(timer_spawn, 1);
}

// Places the whole part of eye_number: the counter runs 1, 1.5, 2, 2.5, so the waves have 1, 1, 2
// and 2 eyes. The draw is repeated while the tile already holds an eye, up to the limit.
void GhostHunt::spawn() {
    const int eyes = static_cast<int>(eye_number);
    for (int i = 0; i < eyes; ++i) {
        Entity* tile = nullptr;
        for (int k = 0; k < place_tries; ++k) {
            tile = rt().random_instance(board::Tile::kind_number);
            if (!tile || !rt().at_point(tile->x, tile->y, ChallengeEye::kind_number)) break;
        }
        if (!tile) return;  // a board without tiles holds no eyes
        rt().create<ChallengeEye>(tile->x, tile->y);
    }
    eye_number += wave_growth;
    // Eyes left from older waves count too: one of those and two new ones give 3 * 15 = 45 frames.
    set_timer(timer_spawn, wait_per_eye * rt().count(ChallengeEye::kind_number));
}

// --- the eye ---

void ChallengeEye::on_create() {
    sprite_index = sprites().get("spr_forest_red_eyes", 32, 16, 9);
    image_index = 0;
    image_speed = open_rate;
    x_start = x;
    y_start = y;
    index_inc = 1;
    shader_color_setup(ramp, ramp_yellow, ramp_red);
    depth = front_depth;
}

void ChallengeEye::on_step() {
    if (touched()) {
        depth = touched_depth;
        // Shakes about the stored start, not the current place, so the offsets never add up to a
        // drift. From a scale of 1 the eye reaches 1.5 in ten steps and then stays at that size.
        x = x_start + rng().real_range(-shake, shake);
        y = y_start + rng().real_range(-shake, shake);
        image_xscale = image_yscale = std::min(grown, image_xscale + growth);
        return;
    }
    depth = front_depth;
    // At 0.25 a frame, 8.75 is reached after 35 frames and 0 after 35 more. The tiny margins still
    // accept a sum that lands just beside the limit.
    if (index_inc == 1 && image_index >= wide_open - 0.00001) {
        image_speed = -open_rate;
        index_inc = 0;
    } else if (index_inc == 0 && image_index <= shut + 0.00001) {
        destroy();
    }
}

void ChallengeEye::on_timer(int n) {
    if (n == 0) destroy();
}

void ChallengeEye::on_animation_end() {
    // Closing past frame 0 (or opening past the last frame) ends as the step would.
    if (touched()) return;
    if (index_inc == 0) destroy();
    else image_index = wide_open;
}

void ChallengeEye::on_pressed(const TouchEvent&) {
    if (touched() || !alive()) return;
    // Must be read before the speed is set to 0 below: an untouched eye has a negative speed only
    // while closing.
    if (image_speed <= 0) audio_play_pitch("sfx_leaves");
    play_haptic(4);
    x_start = x;
    y_start = y;
    image_speed = 0;
    image_index = std::max(0, sprites().info(sprite_index).frames - 1);
    depth = touched_depth;
    // From here touched() holds, which blocks a second count and stops the closing steps; when the
    // timer ends, the eye is destroyed.
    set_timer(0, touched_frames);
    if (auto* c = dynamic_cast<GhostHunt*>(the_challenge())) c->eyes_touched += 1;
}

void ChallengeEye::on_draw() {
    if (touched()) shader_draw_ramp(*this, ramp, 1, 1);
    else draw_self();
}

}  // namespace pelg::challenges
