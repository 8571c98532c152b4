/*
 * Runs two ranged attacks, a fireball that lands on a tile and a drifting poison cloud. The ball
 * chooses its tile when created, flies there by blending between two points that move with the
 * scrolling board, then closes the tile and leaves an impact that pulses two rings of nearby
 * tiles. The impact counts down on timer 0 but pulses only while input is on, so a lock delays the
 * rings. The cloud's falling speed doubles as its state: it decides both whether the cloud can
 * still poison and when it fades.
 */
#include "bosses/horde/horde_pulsar_and_poison.hpp"

#include <algorithm>
#include <cmath>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "combat/status.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses::horde {

namespace {

// Each later registration is called before its result is joined with `ok`, so one failure does not
// keep the following kinds from being registered.
const bool registered = [] {
    bool ok = register_kind<HordePulsarFireball, Entity>(
        {.collides = {kind::player},
         .fields = {field("height", &HordePulsarFireball::height), field("z_speed", &HordePulsarFireball::z_speed),
                    field("old_x", &HordePulsarFireball::old_x), field("old_y", &HordePulsarFireball::old_y),
                    field("goal_x", &HordePulsarFireball::goal_x), field("goal_y", &HordePulsarFireball::goal_y),
                    field("goal_lerp", &HordePulsarFireball::goal_lerp)}});
    ok = register_kind<HordePulsarEcho, Entity>() && ok;
    // The impact rides the board, so a ring that waits for input still finds its tiles.
    ok = register_kind<HordePulsarImpact, Entity>(
             {.groups = {kind::move}, .fields = {field("rings_done", &HordePulsarImpact::rings_done)}}) &&
         ok;
    ok = register_kind<HordePoisonCloud, Entity>({.collides = {kind::player}, .fields = foes::opponent_fields()}) && ok;
    return ok;
}();

SpriteId fireball_picture() { return sprites().get("spr_horde_pulsar_fireball", 16, 16, 4); }
SpriteId impact_picture() { return sprites().get("spr_horde_pulsar_impact", 32, 32, 6); }
SpriteId cloud_picture() { return sprites().get("spr_horde_poison_cloud", 32, 32, 3); }
SpriteId small_shadow() { return sprites().get("spr_horde_boss_shadow_small", 16, 8, 1); }

// A share of the hero's full health, never below 1. The difficulty is clamped before it is cut to
// a whole number, so the index stays within 0 to 3; 2.7 reads the second share.
double share_damage() {
    const auto d = static_cast<std::size_t>(std::clamp(settings_globals().difficulty, 1.0, 4.0));
    return std::max(1.0, hero::Hero::max_health() * worlds::standard_shares[d - 1]);
}

}  // namespace

// Rounds before choosing, so 2.6 gives 390 frames, and 0 or 9 count as 1 or 4. The default case is
// difficulty 3.
double poison_frames(double difficulty) {
    switch (static_cast<int>(std::clamp(std::round(difficulty), 1.0, 4.0))) {
    case 1:
        return 180;
    case 2:
        return 300;
    case 4:
        return 570;
    default:
        return 390;
    }
}

// Returns false, with gx and gy untouched, when there is no hero or no tile. Draws are repeated
// because a random tile may lie outside the band; the limit ends the search when no tile lies
// inside it.
bool pulsar_target(double& gx, double& gy) {
    const Entity* h = rt().first(kind::player);
    if (!h || rt().count(kind::tile) == 0) return false;
    const double top = h->y - 128, bottom = rt().view().h + 144;
    for (int i = 0; i < target_draws; ++i) {
        const Entity* t = rt().random_instance(kind::tile);
        if (t && t->y > top && t->y < bottom) {
            gx = t->x;
            gy = t->y;
            return true;
        }
    }
    // The draws found nothing: the hero's own tile, else the one nearest to him.
    const Entity* t = board::tile_at(h->x, h->y);
    if (!t) t = rt().nearest(h->x, h->y, kind::tile);
    if (!t) return false;
    gx = t->x;
    gy = t->y;
    return true;
}

// --- the fireball ---

void HordePulsarFireball::on_create() {
    sprite_index = fireball_picture();
    image_speed = 0.2;
    height = 48;
    z_speed = 4.5;
    // Start and goal both begin at the ball's own place, so a failed search gives a flight without
    // distance that still lands here.
    old_x = x;
    old_y = y;
    goal_x = x;
    goal_y = y;
    if (!pulsar_target(goal_x, goal_y)) {
        goal_x = x;
        goal_y = y;
    }
    goal_lerp = 0;
    image_angle = direction_360(old_x, old_y, goal_x, goal_y);
    depth = -30000;
    audio_play("sfx_fireball_cast");
    set_timer(0, 5);
}

// The echo has no height of its own, so it is put where the ball is drawn. It takes over frame and
// angle to match the ball at that moment.
void HordePulsarFireball::on_timer(int n) {
    if (n != 0) return;
    auto* e = rt().create<HordePulsarEcho>(x, y - height);
    e->image_index = image_index;
    e->image_angle = image_angle;
    set_timer(0, 5);
}

// The flight takes about 100 steps of 0.01. Height and speed are matched to that: from 48 the ball
// climbs to about 151 near step 45 and is down to about 3 when `goal_lerp` reaches 1 and it lands.
void HordePulsarFireball::on_step() {
    height += z_speed;
    if (height <= 0) {
        height = 0;
        z_speed = 0;
    }
    z_speed -= 0.1;
    if (goal_lerp < 1) {
        // While the board scrolls, both ends of the path move with it; otherwise the ball would
        // come down beside the tile it was aimed at.
        if (const board::Controller* c = board::controller(); c && c->world_speed > 0) {
            const worlds::Point m = worlds::scroll_motion();
            old_x += m.x;
            old_y += m.y;
            goal_x += m.x;
            goal_y += m.y;
        }
        goal_lerp = std::min(1.0, goal_lerp + 0.01);
        x = old_x + (goal_x - old_x) * goal_lerp;
        y = old_y + (goal_y - old_y) * goal_lerp;
        if (goal_lerp >= 1) land();
    }
}

// The tile is looked up again at the goal, since it may be gone by now; the effects and the impact
// follow either way. The paths are worked out after the piece has changed.
void HordePulsarFireball::land() {
    if (board::Tile* t = board::tile_at(goal_x, goal_y)) {
        t->set_piece(board::closed, 0);
        board::tile_get_paths(*t);
    }
    audio_play("sfx_crystal_shatter");
    for (int i = 0; i < 5; ++i) rt().create(kind::snowfield_block_part, goal_x, goal_y);
    worlds::hit_effect_near(goal_x, goal_y);
    rt().create<HordePulsarImpact>(goal_x, goal_y);
    destroy();
}

// Hits only a hero on the ground who is neither kicked nor jumping, and only below height 24,
// which the arc reaches in its last few steps. The kick points away from the ball, and the ball
// flies on.
void HordePulsarFireball::on_collision(Entity& other) {
    if (!other.is(kind::player) || input_globals().control == 0) return;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || h->player_height != 0 || h->player_kick != 0 || h->player_jump != 0 || height >= 24) return;
    board::kick_back(*h, 256, direction_360(x, y, h->x, h->y), share_damage(), 5);
}

void HordePulsarFireball::on_draw() {
    gfx::draw_sprite_ext(small_shadow(), 0, x, y, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, image_angle, gfx::c_white, image_alpha);
}

void HordePulsarEcho::on_create() {
    sprite_index = fireball_picture();
    image_speed = 0;
    depth = -29999;
}

// From full opacity the echo lasts twenty steps, so about four trail the ball at a time.
void HordePulsarEcho::on_step() {
    image_alpha -= 0.05;
    if (image_alpha <= 0) destroy();
}

// --- the impact ---

void HordePulsarImpact::on_create() {
    sprite_index = impact_picture();
    image_speed = 0.5;
    rings_done = 0;
    depth = -y - 100;
    set_timer(0, life);
    worlds::shake_view(10);
    play_haptic(43);
}

void HordePulsarImpact::on_timer(int n) {
    if (n != 0) return;
    // Both rings have run: it is done; else it waits, unseen, for input to come back.
    if (rings_done >= 2) destroy();
}

// Takes the tiles right, above, left and below at `reach`; places without a tile are skipped. A
// grounded hero on one is kicked from that tile toward the centre, with no damage.
void HordePulsarImpact::pulse(double reach) {
    const double at[4][2] = {{reach, 0}, {0, -reach}, {-reach, 0}, {0, reach}};
    for (const auto& o : at) {
        board::Tile* t = board::tile_at(x + o[0], y + o[1]);
        if (!t) continue;
        t->height = 32;
        if (auto* h = hero::the_hero(); h && Runtime::overlaps(*h, *t) && h->player_height == 0 && h->player_kick == 0)
            board::kick_back(*h, 256, direction_360(t->x, t->y, x, y), 0, 5);
        for (Entity* c : rt().all_at_point(t->x, t->y, kind::chest))
            if (loot::smash_chest(*c)) worlds::hit_effect_at(t->x, t->y);
        for (Entity* w : rt().all_at_point(t->x, t->y, kind::horde_crystal_wall)) {
            // Three presses are sent to the wall as if tapped; the `alive` test stops them once it
            // is gone.
            const TouchEvent tap{TouchEvent::Type::press, 0, w->x, w->y};
            for (int i = 0; i < 3 && w->alive(); ++i) w->on_pressed(tap);
            worlds::hit_effect_at(t->x, t->y);
        }
    }
}

// The timer counts down from 30, so the rings fall due at 20 and 10 left. If input returns after
// both are due, both run in the same step, the inner one first.
void HordePulsarImpact::on_step() {
    if (input_globals().control != 1) return;
    const int left = timer(0);
    // A ring runs on its frame, or on the first frame with input after it.
    if (rings_done < 1 && (left <= first_ring_at)) {
        rings_done = 1;
        pulse(128);
    }
    if (rings_done < 2 && (left <= second_ring_at)) {
        rings_done = 2;
        pulse(256);
        // The timer has already fired by now and will not end the impact, so a late second ring
        // must do it here.
        if (left < 1) destroy();
    }
}

// --- the poison cloud ---

void HordePoisonCloud::on_create() {
    // 270 is straight down, so the cloud leaves within 45 degrees to either side of it.
    direction = static_cast<double>(rng().whole(225, 315));
    speed = start_speed;
    status_attack = foes::status_poison;
    status_attack_chance = 1;
    status_attack_length = poison_frames(settings_globals().difficulty);
    attack = 0;
    image_xscale = image_yscale = 0.1;
    sprite_index = cloud_picture();
    image_speed = 0.05;
    image_angle = 90;
    image_index = static_cast<double>(rng().whole(0, 2));
    mask.shape = Mask::Shape::circle;
    mask.radius = 48;
}

// From 8, the drag brings the speed under 0.5 after about 110 steps, and the fade then takes
// twenty more. The collision circle grows with the picture, from 4.8 to 48 pixels in 45 steps.
void HordePoisonCloud::on_step() {
    speed *= drag;
    depth = -y - 50000;
    image_xscale = image_yscale = std::min(1.0, image_xscale + 0.02);
    mask.radius = 48 * image_xscale;
    if (speed < fade_below) {
        image_alpha -= 0.05;
        if (image_alpha <= 0) destroy();
    }
}

// Setting the speed to `spent` blocks a second poisoning and, being under `fade_below`, starts the
// fade on the next step. A jumping hero does not use the cloud up.
void HordePoisonCloud::on_collision(Entity& other) {
    if (!other.is(kind::player) || input_globals().control == 0) return;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || speed <= spent || h->player_jump != 0) return;
    combat::check_status_attack(*this, *h, 0);
    speed = spent;
}

}  // namespace pelg::bosses::horde

namespace pelg::bosses::horde {

// The cloud is a haze: the board shows through it.
void HordePoisonCloud::on_draw() {
    // The haze is applied only while drawing, so `image_alpha` keeps its full range for the fade.
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, gfx::c_white,
                         image_alpha * cloud_haze);
}

}  // namespace pelg::bosses::horde
