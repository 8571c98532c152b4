/*
 * Water that a tap throws out of a pond and that acts where it falls. The pond only creates the
 * drops; from then on each drop passes in on_step() from flight to landed to fading. Its x and y
 * stay on the ground while `height` is kept apart, so overlaps are tested at the spot beneath it.
 * Landing calls soak() at once, and on_step() repeats it until the splash animation ends and
 * starts the fade. The ruins boss is met through on_collision() and a hook set from outside.
 */
#include "worlds/ruins/ruins_water.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foes/enemy.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"
#include "worlds/ruins/ruins_fire.hpp"

namespace pelg::worlds {

namespace {

// Each later registration stands before `&& ok`, so it runs even when an earlier one has failed.
const bool registered = [] {
    const std::vector<KindNumber> blocks = {kind::move, kind::rigid};
    bool ok =
        register_kind<RuinsPond, board::Block>({.groups = blocks, .fields = {field("touched", &RuinsPond::touched)}});
    ok = register_kind<RuinsWaterSplash, Entity>(
             {.groups = {kind::move},
              .collides = {kind::ruins_boss},
              .fields = {field("height", &RuinsWaterSplash::height), field("z_speed", &RuinsWaterSplash::z_speed),
                         field("fric", &RuinsWaterSplash::fric), field("fade", &RuinsWaterSplash::fade),
                         field("landed", &RuinsWaterSplash::landed)}}) &&
         ok;
    return ok;
}();

// The water hurts these.
constexpr KindNumber fire_creatures[] = {kind::enemy_fire_demon, kind::enemy_hellhound, kind::midboss_fire_demon};

}  // namespace

// Built on the first call, so the hook can be set even during another file's static
// initialisation.
RuinsWaterHooks& ruins_water_hooks() {
    static RuinsWaterHooks hooks;
    return hooks;
}

// --- the pond ---

void RuinsPond::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_ruins_pond", 32, 32, 4);
    image_speed = 0.05;
    touched = 0;
    mask = Mask::centred_square(56);
    depth = own_depth + 10;  // flat on the ground, under what stands there
}

void RuinsPond::on_step() {
    board::Block::on_step();
    if (!alive()) return;
    image_speed = touched == 1 ? 0.1 : 0.05;
    image_index = std::fmod(image_index, 4.0);
}

void RuinsPond::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n == 0) touched = 0;
}

void RuinsPond::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    // A tap while the sound still plays neither restarts it nor prolongs `touched`, but it throws
    // its drops all the same.
    if (!mixer().is_playing("sfx_water_splash")) {
        audio_play_pitch("sfx_water_splash");
        touched = 1;
        set_timer(0, touched_frames);
    }
    for (int i = 0; i < drops_per_tap; ++i)
        if (!rt().create<RuinsWaterSplash>(x, y)) break;
    play_haptic(4);
}

void RuinsPond::on_draw() { draw_self(); }

// --- the drop ---

void RuinsWaterSplash::on_create() {
    sprite_index = sprites().get("spr_ruins_water_splash", 8, 8, 5);
    mask = Mask::centred_square(8);
    direction = static_cast<double>(rng().whole(0, 359));
    speed = static_cast<double>(rng().whole(5, 8));
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    // The ground speed doubles as the upward speed: a drop launched at 5 lands in its 35th step,
    // one at 8 in its 55th.
    z_speed = speed;
    image_angle = static_cast<double>(rng().whole(0, 359));
    scale = rng().real_range(0.5, 1.2);
    image_speed = 0.1;
    image_index = 0;
    landed = fade = 0;
}

void RuinsWaterSplash::on_step() {
    depth = -y - 10;
    if (fade == 1) {
        // From full alpha the drop is gone in four steps.
        image_alpha -= 0.25;
        if (image_alpha <= 0.00001) destroy();
        return;
    }
    if (landed == 1) {
        if (soak()) destroy();
        return;
    }
    speed = std::min(top_speed, speed - fric);
    // Keeps friction from turning the speed negative, which would send the drop backwards.
    if (speed < 0.01) speed = 0;
    height += z_speed;
    z_speed -= gravity_pull;
    image_index = 0;  // the drop in flight
    if (height < 0) land();
}

void RuinsWaterSplash::land() {
    landed = 1;
    if (!mixer().is_playing("sfx_water_drop")) audio_play_pitch("sfx_water_drop");
    speed = 0;
    height = 0;
    z_speed = 0;
    image_index = 1;
    image_speed = 0.5;
    if (soak()) destroy();
}

bool RuinsWaterSplash::soak() {
    // The fires are gathered first, so that take_water() runs only after the walk over them has
    // ended. Only the first one gets the water, and the drop is used up whatever the fire makes of
    // it.
    std::vector<RuinsFire*> fires;
    rt().each(kind::ruins_fire, [&](Entity& f) {
        if (Runtime::overlaps(*this, f))
            if (auto* fire = dynamic_cast<RuinsFire*>(&f)) fires.push_back(fire);
    });
    if (!fires.empty()) {
        fires.front()->take_water();
        return true;
    }
    for (KindNumber k : fire_creatures) {
        Entity* e = rt().meeting(*this, x, y, k);
        auto* foe = dynamic_cast<foes::Enemy*>(e);
        // A creature with no energy left does not use up the drop; the next kind is tried.
        if (!foe || foe->energy <= 0) continue;
        hurt_enemy(*foe, enemy_share, 1);
        if (foe->energy <= 0) levelflow_globals().stat_water_defeat += 1;
        return true;
    }
    return false;
}

void RuinsWaterSplash::on_animation_end() {
    if (landed != 1) return;
    image_index = 4;
    image_speed = 0;
    fade = 1;
}

void RuinsWaterSplash::on_collision(Entity& other) {
    // A drop higher than `boss_reach` passes over the boss. Without a hook, or when the hook
    // refuses, it also carries on.
    if (!other.is(kind::ruins_boss) || height > boss_reach || !alive()) return;
    auto* take = ruins_water_hooks().boss_takes_drop;
    if (take && take(other)) destroy();
}

void RuinsWaterSplash::on_draw() {
    const double s = scale * (1 + 0.01 * height);
    const double frame = landed == 0 ? 0 : std::min(4.0, image_index);
    gfx::draw_sprite_ext(sprite_index, frame, x, y - height, s, s, image_angle, gfx::c_white, image_alpha);
}

}  // namespace pelg::worlds
