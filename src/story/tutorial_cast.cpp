/*
 * Registers four small kinds of the castle scene and gives them their behaviour. The king picks
 * speech or rest each step from his talk timer, which is set from outside whenever a new line is
 * said. The Horde gets its smoke effect at scene start, bursts it along three edges every step and
 * makes faces on a timer that it rearms itself. The stone and the gate only set up a still
 * picture.
 */
#include "story/tutorial_cast.hpp"

#include <cmath>

#include "board/horde.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::story {

namespace {

const bool registered = [] {
    bool ok = register_kind<FatherTutorial, Entity>();
    // The call stands before "&& ok", so a failed registration does not skip the later ones.
    ok = register_kind<TutorialHorde, Entity>() && ok;
    ok = register_kind<TutorialStone, board::Block>({.groups = {kind::move, kind::rigid}}) && ok;
    ok = register_kind<TutorialBlockTile, Entity>() && ok;
    return ok;
}();

// The king's picture: frames 0 and 1 his rest, 2 to 5 his speech.
SpriteId king_picture() { return sprites().get("spr_father_king", 32, 32, 6); }
SpriteId small_shadow() { return sprites().get("spr_shadow_small", 16, 8, 1); }

// Bounds lose their fraction, since half a view height need not be whole: 512.5 becomes 512.
double random_whole(double lo, double hi) {
    return static_cast<double>(rng().whole(static_cast<long long>(lo), static_cast<long long>(std::floor(hi))));
}

}  // namespace

// --- the king ---

void FatherTutorial::on_create() {
    sprite_index = king_picture();
    image_index = 0;
    image_speed = idle_speed;
    depth = -y;
}

void FatherTutorial::on_step() {
    if (timer(talk_timer) > 0) {
        image_speed = talk_speed;
        // Adding 1 keeps the fraction, so 1.2 becomes 2.2 and speech runs 0, 2, 3, 4, 5.
        if (image_index >= 1 && image_index < 2) image_index += 1;  // his rest's second frame is no speech
    } else {
        // Folds a speech frame back into the rest's two: 4.6 becomes 0.6.
        image_index = std::fmod(image_index, 2.0);
        image_speed = idle_speed;
    }
}

void FatherTutorial::on_draw() {
    gfx::draw_sprite(small_shadow(), 0, x, y);
    gfx::draw_sprite(sprite_index, image_index, x, y);
}

// --- the Horde round the castle ---

void TutorialHorde::on_create() { set_timer(face_timer, random_whole(face_wait_min, face_wait_max)); }

void TutorialHorde::on_scene_start() {
    smoke = particle_horde(*this);
    smoke.stream(0);
}

void TutorialHorde::on_step() {
    if (!smoke.exists()) return;
    const double h = rt().view().h, bottom = rt().scene_state().height;
    using gfx::EmitterDistribution;
    using gfx::EmitterShape;
    // One emitter serves all three edges, so each region must be set just before its burst.
    smoke.set_region(738, 798, 0.5 * h, bottom, EmitterShape::rectangle, EmitterDistribution::even);
    smoke.burst(-5);
    smoke.set_region(-30, 30, 0.5 * h, bottom, EmitterShape::rectangle, EmitterDistribution::even);
    smoke.burst(-5);
    smoke.set_region(0, 768, 994, h + 30, EmitterShape::rectangle, EmitterDistribution::even);
    smoke.burst(-3);
}

void TutorialHorde::on_timer(int n) {
    if (n != face_timer) return;
    make_face();
    set_timer(face_timer, random_whole(face_wait_min, face_wait_max));
}

void TutorialHorde::make_face() {
    const double h = rt().view().h;
    double fx = 0, fy = 0, angle = 0;
    switch (rng().whole(0, 2)) {
    case 0:
        fx = 704;
        fy = random_whole(0.5 * h, h);
        angle = 0;
        break;
    case 1:
        // One of six columns 96 apart plus an offset: column 3 and offset 40 give 328.
        fx = 96 * random_whole(0, 5) + random_whole(0, 64);
        fy = h - 64;
        angle = 270;
        break;
    default:
        fx = 64;
        fy = random_whole(0.5 * h, h);
        angle = 180;
        break;
    }
    if (auto* face = rt().create<board::HordeFace>(fx, fy)) face->angle = angle;
}

void TutorialHorde::on_scene_end() { smoke.free(); }
void TutorialHorde::on_destroy() { smoke.free(); }

// --- the rubble on the exit ---

void TutorialStone::on_create() {
    // The base runs first, so the picture set below replaces any it chose.
    Block::on_create();
    sprite_index = sprites().get("spr_tutorial_stone", 32, 32, 1);
    image_speed = 0;
    image_index = 0;
}

// --- the castle gate ---

void TutorialBlockTile::on_create() {
    sprite_index = sprites().get("spr_tutorial_gate", 32, 32, 1);
    image_speed = 0;
    image_index = 0;
    // At y 192 this is 19807.
    depth = 20000 - y - 1;  // on its tile, under whatever walks through
}

}  // namespace pelg::story
