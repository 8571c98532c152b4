/*
 * Runs three snowfield foes and the two shots they make. The foes extend the common enemy's
 * events: timers set the pace of flame and cloud, whose steps show the warning frames while they
 * animate, and the yeti's step watches its fight for a chance to roar. A missile or puff moves on
 * its own once created and settles its hits in its collision event, where the hero counts only on
 * the ground with input on.
 */
#include "worlds/snowfield/snowfield_creatures_and_their_shots.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/board_geometry.hpp"
#include "board/walker.hpp"
#include "combat/status.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/snowfield/snowfield_ice_campfires_and_trees.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    // Each call stands before `&& ok`, so one failed registration does not skip those after it.
    bool ok = register_kind<EnemyFrozenFlame, foes::Enemy>({.fields = foes::opponent_fields()});
    ok = register_kind<EnemyCloud, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    ok = register_kind<EnemyYeti, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    ok = register_kind<SnowfieldBreath, Entity>(
             {.groups = {kind::move},
              .collides = {kind::snowfield_block, kind::chest, kind::chest_dark, kind::player}}) &&
         ok;
    ok = register_kind<SnowfieldProjectile, Entity>({.groups = {kind::move},
                                                     .collides = {kind::player},
                                                     .fields = {field("steady", &SnowfieldProjectile::steady)}}) &&
         ok;
    return ok;
}();

bool animating(const Entity& e) { return e.image_speed > 0; }

// The heading from one point to another, 0 to 360 counterclockwise with y down.
double heading_to(double x, double y, double tx, double ty) {
    // The y difference is reversed because y grows downward: a target straight below gives -90,
    // which becomes 270.
    double a = std::atan2(y - ty, tx - x) * 180 / std::numbers::pi;
    if (a < 0) a += 360;
    return a;
}

// The telegraph of a creature's rhythm: frame 2 in its last 40 frames, 3 in its last 15.
void telegraph(Entity& e, int left) {
    // A timer that is not running reads below zero and must leave the frame alone.
    if (left < 0) return;
    if (left < 15) e.image_index = 3;
    else if (left < 40) e.image_index = 2;
}

}  // namespace

BreathRow breath_row(double difficulty) {
    constexpr BreathRow rows[4] = {{20, 30}, {12, 40}, {8, 45}, {6, 60}};
    // Clamping before the cast keeps the index within the four rows; fractions drop, so 2.7 reads
    // row 2, and a value that is not finite also takes row 2.
    const int d = std::isfinite(difficulty) ? static_cast<int>(std::clamp(difficulty, 1.0, 4.0)) : 2;
    return rows[d - 1];
}

// --- the frozen flame ---

void EnemyFrozenFlame::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    shadow_y = 24;
    set_timer(rhythm_timer, rhythm);
}

void EnemyFrozenFlame::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n != rhythm_timer) return;
    // The rhythm goes on first, so that a locked input never ends it.
    set_timer(rhythm_timer, rhythm);
    if (!input_on()) return;
    if (rt().count(kind::snowfield_projectile) < missile_cap && animating(*this))
        rt().create<SnowfieldProjectile>(x, y + 16);
    // The warning pose ends even when the cap held the missile back.
    image_index = 0;
}

void EnemyFrozenFlame::on_step() {
    foes::Enemy::on_step();
    if (!alive()) return;
    if (animating(*this)) telegraph(*this, timer(rhythm_timer));
    else set_timer(rhythm_timer, 0);  // a fight ends its rhythm for good
}

// --- the snow cloud ---

void EnemyCloud::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    set_timer(rest_timer, first_rest);
}

void EnemyCloud::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n == rest_timer) {
        // Rest and breath start each other whether or not input is on, so a lock silences the
        // cloud without stopping its cycle.
        set_timer(breath_timer, breath);
        if (input_on() && board::is_on_screen(x, bounds().bottom)) audio_play("sfx_ice_breath");
    } else if (n == breath_timer) {
        set_timer(rest_timer, rest);
        image_index = 0;
    } else if (n == puff_timer) {
        // Angles from 225 to 315 spread 45 degrees to either side of 270, straight down.
        if (input_on()) breathe(x, y + 32, rng().real_range(6, 8), static_cast<double>(rng().whole(225, 315)));
    }
}

void EnemyCloud::on_step() {
    foes::Enemy::on_step();
    // Without animation no new puff is timed, while the rest and breath timers run on in
    // `on_timer`.
    if (!alive() || !animating(*this)) return;
    telegraph(*this, timer(rest_timer));
    if (timer(breath_timer) >= 0) {
        image_index = 4;
        // Restarted only when idle, so the first puff comes one interval into the breath: at
        // difficulty 1, with 20 frames between puffs, a breath of 210 frames gives about ten.
        if (timer(puff_timer) < 0)
            set_timer(puff_timer, breath_row(settings_globals().difficulty).frames_between_puffs);
    }
}

// --- the yeti ---

void EnemyYeti::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    shadow_y = 32;
}

void EnemyYeti::on_step() {
    foes::Enemy::on_step();
    if (!alive()) return;
    // The roll is drawn on every step at frame 3.6 or later, even if the tests after it fail;
    // reordering them would change the random sequence.
    if (image_index >= roar_from_frame && rng().real() < roar_chance && image_speed == 0 &&
        energy < roar_below * max_energy)
        roar();
}

void EnemyYeti::roar() {
    if (hero::Hero* h = hero::the_hero()) {
        // A tenth of the hero's energy, but at least 1: 80 costs 8, and 5 still costs 1.
        const double damage = std::max(1.0, 0.1 * progression_globals().energy);
        board::kick_back(*h, roar_length, heading_to(x, y, h->x, h->y), damage, 5);
        shake_view(10);
        audio_play_pitch("sfx_hit_hard");
        audio_play_pitch("sfx_yeti_roar");
        // The yeti carries the confusion just for this one check; clearing it afterwards keeps it
        // from remaining its status attack.
        status_attack = foes::status_confusion;
        status_attack_chance = 1;
        status_attack_length = roar_confusion;
        combat::check_status_attack(*this, *h, 0);
        status_attack = foes::status_none;
    }
    // Restarting the animation makes the roar's own conditions fail on the next step, so it does
    // not repeat at once.
    image_index = 0;
    image_speed = 0.1;
}

void EnemyYeti::on_destroy() {
    // A yeti removed with energy left is not counted.
    if (energy <= 0) levelflow_globals().stat_yeti_defeated += 1;
    foes::Enemy::on_destroy();
}

// --- the icy puff ---

SnowfieldBreath* breathe(double x, double y, double speed, double direction) {
    auto* b = rt().create<SnowfieldBreath>(x, y);
    if (!b) return nullptr;
    b->speed = speed;
    b->direction = direction;
    b->image_angle = direction;
    return b;
}

void SnowfieldBreath::on_create() {
    sprite_index = sprites().get("spr_snowfield_breath", 16, 16, 1);
    image_speed = 0;
    set_timer(life_timer, breath_row(settings_globals().difficulty).lifetime);
    image_xscale = image_yscale = 0.25;
}

void SnowfieldBreath::on_step() {
    depth = -y;
    // From 0.25 a puff is full size after 15 steps, half of the shortest lifetime.
    image_xscale = image_yscale = std::min(1.0, image_xscale + 0.05);
    speed *= 1.005;
    image_angle = direction;
}

void SnowfieldBreath::on_timer(int n) {
    if (n != life_timer) return;
    // Only a puff that lives out its time spills these parts; one that hits something is destroyed
    // directly.
    for (int i = 0; i < 2; ++i) throw_new(kind::snowfield_block_part, x, y, spill);
    destroy();
}

void SnowfieldBreath::on_collision(Entity& other) {
    // A puff can touch several things in one frame; after the first hit ends it, the others are
    // ignored.
    if (!alive()) return;
    if (other.is(kind::snowfield_block)) {
        static_cast<SnowfieldBlock&>(other).tap();
        hit_effect_at(x, y);
        destroy();
    } else if (other.is(kind::chest) || other.is(kind::chest_dark)) {
        // A chest that does not burst lets the puff fly on.
        if (loot::smash_chest(other)) destroy();
    } else if (other.is(kind::player)) {
        auto& h = static_cast<hero::Hero&>(other);
        // The puff is not used up here, so it can still hurt him if he lands within it.
        if (!input_on() || !hero_on_ground(h)) return;
        strike_hero(h, breath_shares);
        play_haptic(43);
        destroy();
    }
}

// --- the ice missile ---

void SnowfieldProjectile::on_create() {
    sprite_index = sprites().get("spr_snowfield_projectile", 16, 8, 2);
    speed = 4;
    direction = 270;
    image_angle = 270;
    trail = particle_ice(*this);
    image_speed = 0.2;
    set_timer(fall_timer, fall);
    steady = 0;
}

void SnowfieldProjectile::on_timer(int n) {
    // The timers run in sequence: the end of the fall starts the homing, and the end of the homing
    // sets `steady`, which stops the turning in `on_step`.
    if (n == fall_timer) set_timer(homing_timer, homing);
    else if (n == homing_timer) steady = 1;
}

void SnowfieldProjectile::on_step() {
    if (trail.exists()) {
        trail.set_region(x - 8, x + 8, y, y, gfx::EmitterShape::rectangle, gfx::EmitterDistribution::even);
        if (rng().whole(0, 4) == 0) trail.burst(1);
    }
    if (timer(fall_timer) < 0 && steady == 0) {
        if (const hero::Hero* h = hero::the_hero()) {
            // Gives the shorter turn, from -180 to below 180. Heading 10 with direction 350 gives
            // 200 - 180 = 20, so it turns up through 360 and not back through 180. Adding 540
            // keeps the `fmod` argument positive. At one degree a step, the whole homing turns it
            // by about 120 degrees at most.
            double diff = std::fmod(heading_to(x, y, h->x, h->y) - direction + 540.0, 360.0) - 180.0;
            if (diff > 0) direction += 1;
            else if (diff < 0) direction -= 1;
            direction = std::fmod(direction + 360.0, 360.0);
        }
    }
    image_angle = direction;
}

void SnowfieldProjectile::on_collision(Entity& other) {
    if (!alive() || !other.is(kind::player)) return;
    auto& h = static_cast<hero::Hero&>(other);
    if (!input_on() || !hero_on_ground(h)) return;
    // A hero already standing in a block gets no second one, but the hit still counts and the
    // missile is spent.
    if (!rt().at_point(h.x, h.y, kind::snowfield_block)) rt().create(kind::snowfield_block, h.x, h.y);
    levelflow_globals().stat_icerocket_hit += 1;
    play_haptic(43);
    destroy();
}

void SnowfieldProjectile::on_draw() {
    const SpriteId shadow = sprites().get("spr_shadow_tiny", 12, 6, 1);
    // Drawn first so that the missile covers its shadow.
    if (sprites().valid(shadow)) gfx::draw_sprite_ext(shadow, 0, x, y + 24, 1, 1, 0, gfx::c_white, 1);
    draw_self();
}

}  // namespace pelg::worlds
