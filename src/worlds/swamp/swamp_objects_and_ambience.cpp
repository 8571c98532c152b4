/*
 * Gives the swamp's puddles, mud clods, willows, dragonflies and mist their behaviour and
 * registers their kinds with the runtime. Each kind sets its picture and start values in
 * `on_create`, and its timers, steps and collisions carry it on from there. Clods and dragonflies
 * keep a ground position in `x` and `y` and a separate `height`, so the shadow stays on the ground
 * while the body is drawn above it. Both willows use the same tap window and differ in what
 * `window_closed` pays out.
 */
#include "worlds/swamp/swamp_objects_and_ambience.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_patterns.hpp"
#include "worlds/swamp/swamp_creatures.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> willow_fields() {
    return {field("locked", &SwampWillow::locked), field("push_no", &SwampWillow::push_no)};
}

std::vector<FieldAccess> dragonfly_fields() {
    return {field("height", &SwampDragonfly::height), field("old_x", &SwampDragonfly::old_x),
            field("old_y", &SwampDragonfly::old_y),   field("old_h", &SwampDragonfly::old_h),
            field("goal_x", &SwampDragonfly::goal_x), field("goal_y", &SwampDragonfly::goal_y),
            field("goal_h", &SwampDragonfly::goal_h), field("goal_lerp", &SwampDragonfly::goal_lerp)};
}

const bool registered = [] {
    const std::vector<KindNumber> blocks{kind::move, kind::rigid};
    bool ok = register_kind<SwampPuddle, Entity>(
        {.groups = {kind::move}, .collides = {kind::player}, .fields = {field("mud_id", &SwampPuddle::mud_id)}});
    // `&& ok` stands after the call, so a failed registration does not keep the later ones from
    // running.
    ok = register_kind<SwampMudPart, Entity>(
             {.groups = {kind::move},
              .fields = {field("fric", &SwampMudPart::fric), field("height", &SwampMudPart::height),
                         field("z_speed", &SwampMudPart::z_speed), field("rot", &SwampMudPart::rot)}}) &&
         ok;
    ok = register_kind<SwampWillow, board::Block>({.groups = blocks, .fields = willow_fields()}) && ok;
    ok = register_kind<SwampWillowE, SwampWillow>() && ok;
    ok = register_kind<SwampDragonfly, Entity>({.fields = dragonfly_fields()}) && ok;
    ok = register_kind<SwampMist, Entity>({.fields = {field("fade", &SwampMist::fade)}}) && ok;
    return ok;
}();

void shadow_under(const Entity& e, const char* picture, int w, int h, double dy, double scale) {
    gfx::draw_sprite_ext(sprites().get(picture, w, h, 1), 0, e.x, e.y + dy, scale, scale, 0, gfx::c_white,
                         e.image_alpha);
}

constexpr double puddle_depth = 17500;  // on the ground, over the tiles and the rivers
constexpr ThrowPreset middle_jewel_throw{6, 9, 0.05, 0.12, 32, 1};

}  // namespace

// --- the mud puddle ---

void SwampPuddle::on_create() {
    sprite_index = sprites().get("spr_swamp_puddle", 32, 32, 2);
    image_speed = 0.05;
    if (rng().real() < creature_chance) rt().create<EnemySwampCreature>(x, y);
    mud_id = 0;
    // The tile is looked up a frame later, in `on_timer`, not while the puddle is being made.
    set_timer(11, 1);
    depth = puddle_depth - y;
}

void SwampPuddle::on_timer(int n) {
    if (n != 11) return;
    // Every mud cell is a crossing.
    if (board::Tile* t = board::tile_at(x, y)) {
        t->piece_kind = board::cross;
        t->rotation = 0;
        board::tile_get_paths(*t);
    }
}

void SwampPuddle::on_collision(Entity& other) {
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || !h->shows_class_picture()) return;  // not in a spell pose nor as a tombstone
    h->status_slow = slow_frames;
    // The clamp takes a pace of 1 straight to 0.8 at the first touch; from there 300 frames of
    // contact (0.6 / 0.002) bring it to 0.2. Each contact also renews the 15 slow frames.
    h->status_slowness = std::clamp(h->status_slowness - wading_loss, slowest, slowed);
}

void SwampPuddle::on_outside_view() {
    if (!board::tile_at(x, y)) destroy();
}

void SwampPuddle::on_draw_overlay() {
    const hero::Hero* h = hero::the_hero();
    if (!h || std::hypot(h->x - x, h->y - y) >= feet_reach) return;
    mud_id = std::fmod(mud_id + 0.05, 2);
    const View& v = rt().view();
    gfx::draw_sprite_ext(sprites().get("spr_swamp_mud_feet", 24, 12, 2), mud_id, h->x - v.x, h->y - v.y, 1, 1, 0,
                         gfx::c_white, 1);
}

// --- the mud clods ---

void SwampMudPart::on_create() {
    sprite_index = sprites().get("spr_swamp_mud_part", 8, 8, 1);
    image_speed = 0;
    fric = rng().real_range(0.05, 0.12);
    speed = rng().real_range(2, 3);
    direction = static_cast<double>(rng().whole(0, 359));
    height = 0;
    z_speed = speed;
    rot = rng().real_range(-2, 2);
    image_angle = static_cast<double>(rng().whole(0, 359));
    image_xscale = image_yscale = rng().real_range(0.5, 1.2);
}

void SwampMudPart::on_step() {
    speed = speed > 0.01 ? speed - fric : 0;
    depth = -y;
    // With a start of 3 the height peaks at 16.5 after ten frames, then the pull wins.
    height += z_speed;
    z_speed -= pull;
    // A clod that still slides bounces with 1.5 times its ground speed, so the bounces die down as
    // friction works. At rest `z_speed` stays negative, which brings the height below 0 again on
    // each frame and lets the fade run on, about 20 frames from full.
    if (height < 0) {
        height = 0;
        if (speed > 0) {
            z_speed = std::clamp(1.5 * speed, -5.0, 5.0);
            rot = rng().real_range(-2, 2);
        } else {
            image_alpha -= 0.05;
        }
    } else {
        image_angle = wrap_360(image_angle + rot);
    }
    speed = std::clamp(speed, -15.0, 15.0);
    if (image_alpha <= 0) destroy();
}

void SwampMudPart::on_draw() {
    shadow_under(*this, "spr_shadow_tiny", 12, 6, 0, 1);
    const double grow = 1 + 0.01 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * grow, image_yscale * grow,
                         image_angle, image_blend, image_alpha);
}

// --- the willows ---

void SwampWillow::on_create() {
    ShakeBlock::on_create();
    sprite_index = sprites().get("spr_swamp_willow", 32, 48, 5);
    locked = 0;
    push_no = 0;
}

// Pays one jewel for a tap while the window is open or not yet begun. Later taps leave the running
// timer alone, so tapping on does not stretch the 60 frames.
void SwampWillow::gift() {
    if (locked != 0) return;
    if (timer(window_timer) <= 0) set_timer(window_timer, window_frames);  // the first tap opens the window
    throw_new(kind::jewel, x, y, jewel_throw);
    push_no += 1;
}

void SwampWillow::on_timer(int n) {
    ShakeBlock::on_timer(n);
    if (n != window_timer) return;
    // Locking for good makes this the only payout: `gift` returns at once from now on and cannot
    // start the window again.
    locked = 1;
    window_closed();
}

void SwampWillow::window_closed() {
    if (push_no <= rich_after) return;
    for (int i = 0; i < middle_jewels; ++i) throw_new(kind::middle_jewel, x, y, middle_jewel_throw);
    play_haptic(3);
}

void SwampWillow::on_draw() {
    shadow_under(*this, "spr_shadow_medium", 24, 10, 20, 1.4);
    draw_self();
}

void SwampWillowE::on_create() {
    SwampWillow::on_create();
    shard.start(*this);
}

void SwampWillowE::on_step() {
    SwampWillow::on_step();
    if (alive() && push_no < sparkle_below) shard.step(*this);
}

// Replaces the plain willow's payout instead of adding to it, so eleven taps here bring the shard
// and no middle jewels. Seven taps bring nothing beyond their own jewels.
void SwampWillowE::window_closed() {
    if (push_no <= shard_after) return;
    shard.release(x, y, shard_throw);
    play_haptic(3);
}

// --- the dragonfly ---

double dragonfly_pose(double direction) {
    const double d = wrap_360(direction);
    if (d < 90) return 0;
    if (d < 180) return 90;
    if (d < 270) return 180;
    return 270;
}

void SwampDragonfly::on_create() {
    sprite_index = sprites().get("spr_swamp_dragonfly", 16, 16, 2);
    image_speed = 1;
    height = static_cast<double>(rng().whole(30, 60));
    // Without the grace time a dragonfly that starts beyond the side of the view would be
    // destroyed before its first dart brought it in.
    set_timer(grace_timer, grace_frames);
    old_x = x;
    old_y = y;
    old_h = height;
    const bool down = rng().whole(0, 1) == 0;
    goal_y = down ? y + 128 : y - 128;
    // Down the screen is a heading of 270 (the board's y grows downward).
    if (x < 0) {
        // The angles set here match what `dragonfly_pose` gives for the heading: 256 to the right
        // and 128 up is about 27 degrees, so pose 0.
        goal_x = x + 256;
        image_angle = down ? 270 : 0;
    } else {
        goal_x = x - 256;
        image_angle = down ? 180 : 90;
    }
    goal_h = height + static_cast<double>(rng().whole(-10, 10));
    goal_lerp = 0;
    depth = -y;
}

void SwampDragonfly::on_step() {
    depth = -y;
    if (goal_lerp >= 1) return;
    goal_lerp = std::min(1.0, goal_lerp + dart_rate);
    // Twenty additions of 0.05 can end a hair under 1; the snap makes the twentieth frame the last
    // and lands exactly on the goal.
    if (goal_lerp > 1 - 0.00001) goal_lerp = 1;
    x = old_x + (goal_x - old_x) * goal_lerp;
    y = old_y + (goal_y - old_y) * goal_lerp;
    height = old_h + (goal_h - old_h) * goal_lerp;
    // Reached once a dart, as later steps return early; the rest timer then starts the next one.
    if (goal_lerp >= 1) {
        set_timer(rest_timer, static_cast<double>(rng().whole(60, 180)));
        image_speed = 0.5;
    }
}

void SwampDragonfly::on_timer(int n) {
    if (n != rest_timer) return;
    const double length = static_cast<double>(rng().whole(128, 256));
    // Diagonals only, give or take 10 degrees: 45 + 180 - 10 is 215, which `dragonfly_pose` turns
    // into 180.
    const double heading =
        wrap_360(45 + 90 * static_cast<double>(rng().whole(0, 3)) + static_cast<double>(rng().whole(-10, 10)));
    old_x = x;
    old_y = y;
    old_h = height;
    goal_x = x + lengthdir_x(length, heading);
    goal_y = y + lengthdir_y(length, heading);
    goal_h = static_cast<double>(rng().whole(30, 60));
    goal_lerp = 0;
    image_angle = dragonfly_pose(heading);
    image_speed = 1;
}

void SwampDragonfly::on_outside_view() {
    if (timer(grace_timer) <= 0) destroy();
}

void SwampDragonfly::on_draw() {
    shadow_under(*this, "spr_shadow_tiny", 12, 6, 0, 1);
    // Higher means nearer to the eye: the scale is 1 at a height of 30 and 1.15 at 60.
    const double scale = 1 + (height - 30) * 0.005;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, std::copysign(scale, image_xscale), scale,
                         image_angle, image_blend, 1);
}

// --- the mist ---

void SwampMist::on_create() {
    sprite_index = sprites().get("spr_swamp_mist", 24, 12, 3);
    image_speed = 0;
    image_index = rng().whole(0, 2);
    set_motion(rng().choose({-0.5, -0.25, 0.25, 0.5}), 0);
    image_alpha = 0;
    fade = 0;
    depth = -3000;
}

void SwampMist::on_step() {
    image_alpha += fade == 0 ? fade_rate : -fade_rate;
    // The allowance catches a sum of a hundred small steps that rounds to just under 1.
    if (fade == 0 && image_alpha >= 1 - 0.00001) fade = 1;
    if (fade == 1 && image_alpha < 0) destroy();
}

}  // namespace pelg::worlds
