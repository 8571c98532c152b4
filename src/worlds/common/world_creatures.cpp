/*
 * Runs a short-lived glint and a hopping thief that takes one pickup. The thief's step moves its
 * hop, then looks for loot, then checks whether it has left the scene. `stolen_sprite` links the
 * parts: once set, it ends the search and makes the drawing show the loot. The kinds built on the
 * thief supply only its picture and hop numbers.
 */
#include "worlds/common/world_creatures.hpp"

#include <cmath>

#include "ids/loot_kinds.hpp"
#include "loot/pickups.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

namespace {

const bool registered = register_kind<Sparkle, Entity>();

bool outside_scene(const Entity& e) {
    const SceneDef& s = rt().scene_state();
    return e.x < 0 || e.y < 0 || e.x > s.width || e.y > s.height;
}

SpriteId tiny_shadow() { return sprites().get("spr_shadow_tiny", 12, 6, 1); }

}  // namespace

// --- the sparkle ---

void Sparkle::on_create() {
    sprite_index = sprites().get("spr_cave_sparkle", 8, 8, 4);
    // A later first frame shortens the glint: with 4 frames at 0.5, starting at 0 lasts about 8
    // frames and starting at 2 about 4.
    image_index = rng().whole(0, 2);
    image_speed = 0.5;
}

void Sparkle::on_draw_overlay() {
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_white, image_alpha);
}

void sparkle_near(double x, double y, int reach) {
    rt().create<Sparkle>(x + rng().whole(-reach, reach), y + rng().whole(-reach, reach));
}

// --- the thief ---

void ItemThief::on_create() {
    sprite_index = sprites().get(picture(), 16, 16, 2);
    image_speed = 0;
    const bool from_left = x < rt().scene_state().width / 2;
    direction = from_left ? 0 : 180;
    image_xscale = from_left ? 1 : -1;
    speed = rng().real_range(4, 8);
    height = 0;
    const HopStyle s = hop_style();
    z_speed = rng().real_range(s.hop_from, s.hop_to);
    // For these 90 frames a thief outside the scene is kept, so one that starts beyond the edge
    // has time to come in.
    grace_left = grace;
}

void ItemThief::on_step() {
    const HopStyle s = hop_style();
    height += z_speed;
    z_speed -= s.hop_loss;
    if (height <= 0) {
        height = 0;
        z_speed = rng().real_range(s.hop_from, s.hop_to);
        // Adding 360 keeps the result from going negative: 0 turned by -10 becomes 350. The
        // heading changes only on landing, so each hop is straight.
        direction = std::fmod(direction + rng().whole(-10, 10) + 360, 360);
    }
    // Works for a picture of two frames, 0 and 1, where the falling frame is whichever the rising
    // one is not.
    image_index = z_speed > 0 ? s.rising_frame : 1 - s.rising_frame;
    depth = -y;
    steal();
    if (grace_left > 0) grace_left -= 1;
    else if (outside_scene(*this)) destroy();
}

void ItemThief::steal() {
    if (carries()) return;
    for (Entity* e : rt().all_at_point(x, y, kind::item)) {
        auto* pickup = dynamic_cast<loot::Item*>(e);
        if (!pickup || pickup->height >= steal_below) continue;
        // The look is copied before the pickup is destroyed. Setting the sprite also makes
        // `carries()` true, so a thief steals only once.
        stolen_sprite = pickup->sprite_index;
        stolen_frame = pickup->image_index;
        stolen_blend = pickup->image_blend;
        pickup->destroy();
        speed *= 2;
        direction = std::fmod(direction + 180, 360);
        image_xscale = -image_xscale;
        return;
    }
}

void ItemThief::on_draw() {
    gfx::draw_sprite_ext(tiny_shadow(), 0, x, y, 1, 1, 0, gfx::c_white, image_alpha);
    // Height enlarges the body, 1.3 times at height 30, while the shadow keeps its size on the
    // ground.
    const double scale = 1 + height * 0.01;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * scale, scale, 0, image_blend,
                         image_alpha);
    if (carries())
        gfx::draw_sprite_ext(stolen_sprite, stolen_frame, x + lengthdir_x(loot_ahead, direction),
                             y - height + lengthdir_y(loot_ahead, direction), 1, 1, 0, stolen_blend, image_alpha);
}

}  // namespace pelg::worlds
