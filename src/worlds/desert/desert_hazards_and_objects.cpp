/*
 * Drives the desert's hazards and touchable objects, which the runtime calls on creation, steps,
 * timers, touches, collisions and drawing. They meet mostly in the hero, whose movement, height
 * and status they write directly, so a change here also changes how he moves and fights. Two of
 * them produce others: a pressed oasis throws water drops, which lower the scene's heat when the
 * hero meets them, and a new cactus may seat a vulture. Storms, sand and bushes remove themselves
 * outside the view, but only after a grace timer set at creation has run out.
 */
#include "worlds/desert/desert_hazards_and_objects.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/controller.hpp"
#include "board/scene_life.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "loot/jewels.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/desert/desert_heat.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    bool ok = register_kind<DesertSandstorm, Entity>(
        {.groups = {kind::move}, .collides = {kind::player, kind::chest, kind::chest_dark, kind::chest_dark_locked}});
    ok = register_kind<DesertMovingSand, Entity>({.groups = {kind::move}, .collides = {kind::player}}) && ok;
    ok = register_kind<DesertBush, Entity>() && ok;
    ok = register_kind<DesertBushE, DesertBush>() && ok;
    ok = register_kind<DesertOasis, board::Block>(
             {.groups = {kind::move, kind::rigid}, .fields = {field("touched", &DesertOasis::touched)}}) &&
         ok;
    ok = register_kind<DesertWater, Entity>(
             {.groups = {kind::move},
              .collides = {kind::player},
              .fields = {field("fric", &DesertWater::fric), field("height", &DesertWater::height),
                         field("z_speed", &DesertWater::z_speed), field("fade", &DesertWater::fade)}}) &&
         ok;
    ok = register_kind<DesertDirectionChange, Entity>() && ok;
    ok = register_kind<DesertCactus, board::Block>({.groups = {kind::move, kind::rigid}}) && ok;
    ok = register_kind<DesertVulture, Entity>(
             {.groups = {kind::move},
              .collides = {kind::player},
              .fields = {field("active", &DesertVulture::active), field("energy", &DesertVulture::energy),
                         field("lngth", &DesertVulture::lngth), field("rot", &DesertVulture::rot),
                         field("height", &DesertVulture::height), field("fly_away", &DesertVulture::fly_away)}}) &&
         ok;
    return ok;
}();

// Tests for exactly 0 or 180 after conversion to a whole number; any other flow makes the crossing
// direction horizontal.
bool across_flow_is_vertical() {
    const long long flow = whole_of(board_globals().world_direction);
    return flow == 0 || flow == 180;
}

SpriteId small_shadow() { return sprites().get("spr_shadow_small", 16, 8, 1); }

// The heat of the scene's desert, or nothing outside the desert's life.
double* scene_heat() {
    // Hands out a pointer so that the caller changes the scene's own value. It is null without a
    // controller or a life, so test it before use.
    board::Controller* c = board::controller();
    board::SceneLife* life = c ? c->life() : nullptr;
    return life ? life->number_field("heat") : nullptr;
}

}  // namespace

// --- the sandstorm ---

void DesertSandstorm::on_create() {
    sprite_index = sprites().get("spr_desert_sandstorm", 40, 40, 4);
    image_speed = 0.5;
    // The storm crosses the flow of the world: with a flow of 90 it drifts at 180 or 0, with a
    // flow of 0 at 90 or 270.
    const bool up_or_left = rng().whole(0, 1) == 0;
    direction = across_flow_is_vertical() ? (up_or_left ? 90 : 270) : (up_or_left ? 180 : 0);
    speed = drift;
    depth = -y;
    set_timer(grace_timer, grace_frames);
}

void DesertSandstorm::on_step() {
    // A smaller depth is nearer the viewer, so a storm holding the hero is drawn well in front of
    // its usual place.
    depth = holding() ? -y - 256 : -y;
    if (holding()) hold();
}

void DesertSandstorm::hold() {
    hero::Hero* h = hero::the_hero();
    if (!h) return;
    const Point c = centre_of(*this);
    // These values are written again on every held step. They pin the hero's old and landing
    // positions to the moving storm and keep walking, waiting and fighting switched off until
    // release().
    h->player_kick = 1;
    h->player_land = 0;
    h->player_old_x = h->player_land_x = c.x;
    h->player_old_y = h->player_land_y = c.y;
    h->player_wait = 0;
    h->player_combat = 0;
    h->player_enemy.reset();
    h->set_timer(0, 0);
    h->set_timer(1, 0);
    // Below `hover` he is lifted by 0.22 a step, and a fast fall is cut to -0.5 at once: from -3
    // the sum is -2.78, which the limit replaces. At or above `hover` no lift is added.
    if (h->player_height < hover) h->z_speed = std::max(-0.5, h->z_speed + 0.22);
    const int left = timer(hold_timer);
    // A quarter turn every 10 frames spins him; 270 + 90 wraps round to 0.
    if (left % 10 == 0) h->new_direction = std::fmod(h->new_direction + 90, 360);
    if (left % 60 == 0) {
        // A tick: whatever the input lock, no shake and no counter.
        play_haptic(43);
        strike_hero(*h, tick_shares, 0, h->player_height);
    }
}

void DesertSandstorm::on_timer(int n) {
    if (n == hold_timer) release();
}

void DesertSandstorm::release() {
    hero::Hero* h = hero::the_hero();
    if (!h) return;
    const Point c = centre_of(*this);
    // The kick state that hold() kept up is cleared first, so that the throw below starts from a
    // clean state.
    h->speed = 0;
    h->player_kick = 0;
    h->player_land = 0;
    // The throw costs a fifth of the current energy but at least 1: 30 gives 6, while 3 gives 0.6
    // and is raised to 1.
    board::kick_back(*h, 256, direction_360(h->x, h->y, c.x, c.y), std::max(1.0, progression_globals().energy / 5), 4);
    // Has to follow kick_back so that this upward speed is the one that remains.
    h->z_speed = 3;
}

void DesertSandstorm::on_collision(Entity& other) {
    // Chests are dealt with before the hero's conditions, so a storm smashes them even while input
    // is locked or while it holds him.
    if (loot::smash_chest(other)) {
        const Point c = centre_of(*this);
        hit_effect_at(c.x, c.y);
        return;
    }
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || !input_on() || holding()) return;
    // Only a hero standing on the ground is caught; one who jumps or is in the air passes.
    if (h->player_height != 0 || h->z_speed > 0 || h->player_jump != 0) return;
    h->cancel_fight();
    // Starting this timer begins the hold, and its firing leads to release(). As a holding storm
    // returns early above, one catch is counted once.
    set_timer(hold_timer, hold_frames);
    levelflow_globals().stat_sandstorm_hit += 1;
}

void DesertSandstorm::on_outside_view() {
    // A storm that vanished while holding would never reach release(), and the hero would be left
    // in the kick state.
    if (timer(grace_timer) < 0 && !holding()) destroy();
}

void DesertSandstorm::on_draw() { draw_self(); }

// --- the moving sand ---

void DesertMovingSand::on_create() {
    sprite_index = sprites().get("spr_desert_moving_sand", 32, 32, 4);
    // The angle is both the turn of the picture and the direction of the current that on_collision
    // passes to carry().
    image_angle = 90 * static_cast<double>(rng().whole(0, 3));
    image_speed = 0.2;
    image_alpha = 0.4;
    mask = Mask::centred_square(48);
    depth = 1002;  // on the ground, under what stands on its tile
    set_timer(grace_timer, 60);
}

void DesertMovingSand::on_collision(Entity& other) {
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || h->player_height != 0 || h->player_jump != 0) return;
    carry(*h, image_angle);
}

// Acts once for each collision call, so the change builds up while the hero stays on the sand:
// along the current status_slowness rises towards `fastest`, against it it sinks towards
// `slowest`, and across it nothing changes. The heading is wrapped, so -90 matches 270, but
// `direction` is not and must already lie in 0 to 359.
void DesertMovingSand::carry(hero::Hero& h, double direction) {
    const long long current = whole_of(direction), heading = whole_of(h.new_direction);
    if (current == ((heading % 360) + 360) % 360) {
        h.status_slow = 1;
        h.status_slowness = std::min(fastest, h.status_slowness + push);
    } else if (current == (((heading + 180) % 360) + 360) % 360) {
        h.status_slow = 1;
        h.status_slowness = std::max(slowest, h.status_slowness - push);
    }
}

void DesertMovingSand::on_outside_view() {
    if (timer(grace_timer) < 0) destroy();
}

void DesertMovingSand::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    // The blend mode is shared drawing state; unless it is set back, the path below and later
    // drawings would be added to the picture too.
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, image_angle, gfx::c_white, image_alpha);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
    // The path under it shows through.
    const board::Tile* t = board::tile_at(x, y);
    if (t && !t->is_closed() && sprites().valid(t->sprite_index))
        gfx::draw_sprite_ext(t->sprite_index, t->piece_kind, t->x, t->y, 1, 1, t->rotation, gfx::c_white, 0.5);
}

// --- the tumbleweeds ---

void DesertBush::on_create() {
    sprite_index = sprites().get("spr_desert_bush", 24, 24, 1);
    image_speed = 0;
    // ystart is the bush's ground line for its whole life: it bounces there, and its shadow and
    // depth follow it. A view 960 high gives a line from 384 to 704.
    ystart = static_cast<double>(rng().whole(384, static_cast<long long>(rt().view().h) - 256));
    y = ystart;
    const long long flow = whole_of(board_globals().world_direction);
    const double pace = static_cast<double>(rng().whole(3, 4));
    // Flows of 0 and 90 bring it in from the left, all others from the right, in both cases 64
    // outside the scene and heading inwards.
    if (flow == 0 || flow == 90) {
        x = -64;
        set_hspeed(pace);
    } else {
        x = rt().scene_state().width + 64;
        set_hspeed(-pace);
    }
    gravity = fall;
    gravity_direction = 270;
    depth = -y;
    set_timer(grace_timer, 60);
}

void DesertBush::on_step() {
    // It is created on the line, so the first step already bounces it. Each bounce draws a new
    // upward speed from 2 to 4, which gravity then uses up.
    if (y >= ystart) {
        y = ystart;
        set_vspeed(rng().real_range(-4, -2));
        audio_play_pitch("sfx_bush_ground");
    }
    // Rolls with its travel: at 3 to the right the angle drops by 3 degrees a step, and to the
    // left it grows.
    image_angle -= hspeed();
    depth = -ystart;
}

void DesertBush::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    for (int i = 0; i < 4; ++i) rt().create(kind::enemy_death, x, y);
    // The gift is placed at the bush's position, so it comes before destroy(). DesertBushE brings
    // its own gift, a shard instead of jewels.
    gift();
    play_haptic(4);
    destroy();
}

void DesertBush::gift() { loot::emit_items(x, y, kind::big_jewel, static_cast<double>(rng().whole(3, 8)), 4, 3); }

void DesertBush::on_outside_view() {
    if (timer(grace_timer) < 0) destroy();  // a carrier takes its shard with it
}

void DesertBush::on_draw() {
    gfx::draw_sprite(small_shadow(), 0, x, ystart + 24);
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, image_angle, gfx::c_white, image_alpha);
}

void DesertBushE::on_create() {
    DesertBush::on_create();
    // Follows the base call, which gives the bush its position and speed; on_step keeps the same
    // order, so the shard is updated after the bush.
    shard.start(*this);
}

void DesertBushE::on_step() {
    DesertBush::on_step();
    shard.step(*this);
}

void DesertBushE::gift() { shard.release(x, y, shard_throw); }

// --- the oasis and its water ---

void DesertOasis::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_desert_oasis", 32, 32, 4);
    image_speed = 0.05;
    touched = 0;
}

void DesertOasis::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n == ripple_timer) touched = 0;
}

void DesertOasis::on_step() {
    ClosingBlock::on_step();
    // The base step can end the oasis, and nothing more may be done to it then.
    if (!alive()) return;
    image_speed = touched == 1 ? 0.1 : 0.05;
}

void DesertOasis::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    // The splash and the quicker ripple follow the splash sound: they restart only once it
    // has ended, which the silent mixer of a headless run counts out just as a device does.
    if (!mixer().is_playing("sfx_water_splash")) {
        audio_play_pitch("sfx_water_splash");
        touched = 1;
        set_timer(ripple_timer, ripple_frames);
    }
    // Every accepted press throws drops, even while the splash sound is still playing and the
    // ripple is not restarted.
    const Point c = centre_of(*this);
    for (int i = 0; i < drops; ++i) rt().create<DesertWater>(c.x, c.y);
    play_haptic(4);
}

double DesertWater::cooling_at(double difficulty) {
    // The finite check comes before the clamp because a NaN would pass through it and could not be
    // converted to an index. Fractions are cut off, so 2.7 reads the entry for 2.
    const int d = static_cast<int>(std::clamp(std::isfinite(difficulty) ? difficulty : 1.0, 1.0, 4.0));
    return cooling[static_cast<std::size_t>(d - 1)];
}

void DesertWater::on_create() {
    sprite_index = sprites().get("spr_desert_water", 16, 16, 4);
    direction = static_cast<double>(rng().whole(0, 359));
    speed = rng().real_range(5, 8);
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    // The same draw sets both speeds, so a faster drop also flies higher. At 6, with 0.3 lost each
    // step, it is in the air for about 41 steps.
    z_speed = speed;
    image_angle = static_cast<double>(rng().whole(0, 359));
    image_xscale = image_yscale = rng().real_range(0.5, 1.2);
    image_speed = 0.1;
    fade = 0;
}

void DesertWater::on_step() {
    speed = speed <= 0.01 ? 0 : std::max(0.0, speed - fric);
    depth = -y;
    // A drop lives in three stages: it flies until its height falls below 0, plays the splash from
    // frame 2, and fades once that animation has ended.
    if (splashing == 0) {
        height += z_speed;
        z_speed -= 0.3;
        if (height < 0) {
            if (!mixer().is_playing("sfx_water_drop")) audio_play_pitch("sfx_water_drop");
            splashing = 1;
            speed = 0;
            height = 0;
            z_speed = 0;
            image_index = 2;
            image_speed = 0.5;
        } else if (image_index >= 2) {
            image_index = std::fmod(image_index, 2);  // frames 0 and 1 while it flies
        }
    }
    speed = std::min(speed, 15.0);
    if (fade == 1) {
        // From full opacity the fade takes four steps.
        image_alpha -= 0.25;
        if (image_alpha <= 0) destroy();
    }
}

void DesertWater::on_animation_end() {
    // An animation that ends in flight is ignored; otherwise the drop would fade in the air.
    if (splashing == 0) return;
    fade = 1;
    image_index = 3;
    image_speed = 0;
}

void DesertWater::on_collision(Entity& other) {
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || height > reach || h->player_jump != 0) return;
    // The heat is lowered first and the limits are tested on the new value, so the drop that
    // crosses a limit also lifts its effect. Without a heat value the drop is still drunk and used
    // up.
    if (double* heat = scene_heat()) {
        *heat -= cooling_at(settings_globals().difficulty);
        if (*heat < heat_confused) h->status_confusion = 0;
        if (*heat < heat_dehydrated) h->status_slow = 0;
    }
    if (!mixer().is_playing("sfx_drink_water")) audio_play("sfx_drink_water", 0.5);
    destroy();
}

void DesertWater::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    const double s = 1 + height * 0.01;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale * s, image_yscale * s, image_angle,
                         gfx::c_white, image_alpha);
}

// --- the direction trap ---

void DesertDirectionChange::on_create() {
    visible = false;
    // All its work is done on creation, so creating one is enough to turn the world.
    board::change_world_direction();
}

// --- the cactus and its vulture ---

double DesertCactus::perch_chance(int vultures) {
    // No vulture gives 0.8, one gives 0.5 and two give 0.3. The table has three entries, so
    // most_vultures must not exceed 3.
    constexpr double chances[] = {0.8, 0.5, 0.3};
    return vultures >= 0 && vultures < most_vultures ? chances[vultures] : 0;
}

void DesertCactus::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_desert_cactus", 32, 40, 4);
    image_speed = 0;
    image_index = static_cast<double>(rng().whole(0, 3));
    if (rng().real() >= perch_chance(rt().count(kind::desert_vulture))) return;
    struct Perch {
        double dx, height;
    };
    // Each cactus picture has its own perch, chosen by the same index: picture 1 seats the bird 16
    // to the left at height 20. The height is assigned after creation because the vulture's
    // on_create sets it to 0.
    constexpr Perch perches[] = {{28, 48}, {-16, 20}, {-36, 44}, {0, 80}};
    const Perch& p = perches[static_cast<std::size_t>(image_index)];
    if (auto* v = rt().create<DesertVulture>(x + p.dx, y - 24)) v->height = p.height;
}

void DesertCactus::on_draw() {
    gfx::draw_sprite(small_shadow(), 0, x, y + 16);
    draw_self();
}

void DesertVulture::on_create() {
    sprite_index = sprites().get("spr_desert_vulture", 24, 24, frames);
    active = 0;
    energy = 4;
    lngth = start_radius;
    height = 0;
    image_speed = 0;
    image_index = 0;
    fly_away = 0;
}

// Frame 0 is the perched bird, so flying wraps from the last frame to 1. The result is true only
// on the step that enters frame 2, which gives one wing sound a beat although the frame lasts
// several steps.
bool DesertVulture::flap(double rate) {
    const double before = std::floor(image_index);
    image_index += rate;
    if (image_index >= frames) image_index = 1 + std::fmod(image_index - 1, frames - 1);
    if (image_index < 1) image_index = 1;
    return std::floor(image_index) == 2 && before != 2;
}

void DesertVulture::start_flying_away() { fly_away = 1; }

void DesertVulture::on_step() {
    depth = height == 0 ? -y - 256 : -7500;
    if (fly_away == 1) {
        // Speed is 0 until now because circling sets x and y directly, so the upward heading is
        // drawn just once.
        if (speed == 0) {
            direction = static_cast<double>(rng().whole(60, 120));
            speed = 8;
        }
        if (flap(0.5)) audio_play_pitch("sfx_wing_flap");
        height += 3;
        return;
    }
    hero::Hero* h = hero::the_hero();
    if (!h) return;
    if (active == 0) {
        if (std::hypot(h->x - x, h->y - y) < notice) {
            active = 1;
            audio_play_pitch("sfx_vulture_scream");
            // Angle and radius are taken from where the bird sits, so its circle round the hero
            // begins there without a jump.
            rot = direction_360(h->x, h->y, x, y);
            lngth = std::hypot(h->x - x, h->y - y);
        }
        return;
    }
    const bool on_frame_two = flap(0.2);
    const double top = rt().view().h + 384;
    // The flight goes from climbing to closing in to diving. The dive keeps itself going: the
    // radius is capped at dive_radius and shrinks with the height, so this branch stays chosen
    // until the bird is down.
    if (lngth <= dive_radius) {
        height = std::max(0.0, height - 10);
        lngth = std::min(dive_radius, height * 0.1);
        image_index = 1;
    } else if (height < top) {
        // Climbs by 5 percent a step, from 48 to 50.4, with a floor of 5 so that a start at 0 gets
        // off the ground.
        height = std::max(height * 1.05, 5.0);
        if (on_frame_two) audio_play_pitch("sfx_wing_flap");
    } else if (h->player_walk == 0 || h->player_wait == 1) {
        lngth -= 1;
        if (lngth <= dive_radius) audio_play_pitch("sfx_vulture_scream");
    }
    // The turn is 3 degrees a step at `top` and slows in proportion as the bird comes down.
    rot = std::fmod(rot + height / top * 3, 360);
    x = h->x + lengthdir_x(lngth, rot);
    y = h->y + lengthdir_y(lngth, rot);
}

void DesertVulture::on_collision(Entity& other) {
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || height >= strike_below || fly_away != 0) return;
    // Comes before the input check, so a vulture that meets the hero during a lock leaves without
    // harming him. It also prevents a second strike.
    start_flying_away();
    if (!input_on()) return;
    // Its own rule: the hero's height and jump do not matter.
    play_haptic(43);
    strike_hero(*h, standard_shares, 5);
    levelflow_globals().stat_vulture_hit += 1;
}

void DesertVulture::on_pressed(const TouchEvent& t) {
    // Only a perched bird can be hit. With an energy of 4, the fourth press drives it off.
    if (active != 0 || fly_away != 0) return;
    // Touches are relative to the view, so its offset is added to place the effect in the scene.
    hit_effect_at(rt().view().x + t.x, rt().view().y + t.y);
    energy -= 1;
    audio_play_pitch("sfx_hit");
    play_haptic(4);
    if (energy <= 0) {
        start_flying_away();
        audio_play_pitch("sfx_vulture_scream");
    }
}

void DesertVulture::on_outside_view() {
    // Circling may carry it out of the view, so it is removed only once it is leaving.
    if (fly_away == 1) destroy();
}

void DesertVulture::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    // x and y are its place on the ground, where the shadow lies; height only lifts and enlarges
    // the bird's picture.
    if (height > 0) gfx::draw_sprite_silhouette(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_black, 0.3);
    const double s = 1 + height * 0.001;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, s, s, 0, gfx::c_white, image_alpha);
}

}  // namespace pelg::worlds
