/*
 * Registers the cave's objects and runs their behaviour, which centres on the light crystals.
 * Miners and big crystals make them, a crystal eater within reach draws them in, and on touch it
 * turns them into fragments and energy. Thrown pieces keep x and y as their place on the ground,
 * while height and z_speed carry a separate jump that is added only in drawing. Steps that build
 * on a base class run the base first, and several then ask alive(), since the base step may have
 * ended the object.
 */
#include "worlds/cave/cave_objects.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "loot/pickups.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_creatures.hpp"

namespace pelg::worlds {

namespace {

template <class T>
std::vector<FieldAccess> lit_enemy_fields() {
    // The name light_radius must match the one cave_lights asks for; otherwise the radius reads as
    // 0 and the foe sheds no light.
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("light_radius", &T::light_radius));
    return f;
}

const bool registered = [] {
    const std::vector<KindNumber> blocks{kind::move, kind::rigid};
    bool ok = register_kind<EnemyDwarf, foes::Enemy>({.fields = lit_enemy_fields<EnemyDwarf>()});
    // The call stands left of && so that it runs even when an earlier registration has failed.
    ok = register_kind<EnemyCrystalEater, foes::Enemy>(
             {.collides = {kind::cave_crystal}, .fields = lit_enemy_fields<EnemyCrystalEater>()}) &&
         ok;
    ok = register_kind<CaveStone, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<CaveStoneE, CaveStone>() && ok;
    ok = register_kind<CaveBigCrystal, board::Block>(
             {.groups = blocks, .fields = {field("light_radius", &CaveBigCrystal::light_radius)}}) &&
         ok;
    ok = register_kind<CaveCrystal, Entity>(
             {.groups = {kind::move},
              .fields = {field("fric", &CaveCrystal::fric), field("height", &CaveCrystal::height),
                         field("z_speed", &CaveCrystal::z_speed), field("light_radius", &CaveCrystal::light_radius),
                         field("magnetic", &CaveCrystal::magnetic)}}) &&
         ok;
    ok = register_kind<CaveCrystalPart, Entity>(
             {.groups = {kind::move},
              .fields = {field("fric", &CaveCrystalPart::fric), field("height", &CaveCrystalPart::height),
                         field("z_speed", &CaveCrystalPart::z_speed)}}) &&
         ok;
    return ok;
}();

// From 0 the light reaches its full radius of 1 after 50 steps and stays there.
void grow_light(double& r) { r = std::min(1.0, r + light_growth); }

// The friction of a thrown piece: it slows until it stands.
void slow_down(double& speed, double fric) {
    // The limit also catches results below zero, so friction cannot turn a piece back: 0.1 less
    // 0.12 gives -0.02, which becomes 0.
    speed -= fric;
    if (speed <= 0.01) speed = 0;
}

// The new upward speed comes from the speed along the ground, not from the fall, so bounces get
// lower as the piece slows: 2 gives 3, and from about 3.4 on it is capped at 5.
double bounce(double speed) { return std::clamp(1.5 * speed, -5.0, 5.0); }

}  // namespace

// --- the miner ---

void EnemyDwarf::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    light_radius = 0;
    // The first wait is fixed; later ones are picked in on_timer.
    set_timer(drop_timer, 230);
}

void EnemyDwarf::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n != drop_timer) return;
    // It stops animating once the hero fights it; then it drops nothing this time.
    if (image_speed != 0) rt().create<CaveCrystal>(x, y);
    constexpr int waits[] = {180, 240, 400};
    // The timer is set again even when no crystal was dropped, or a miner interrupted once would
    // stop dropping for good.
    set_timer(drop_timer, waits[rng().whole(0, 2)]);
}

void EnemyDwarf::on_step() {
    foes::Enemy::on_step();
    grow_light(light_radius);
}

void EnemyDwarf::on_destroy() {
    // A miner removed with energy left does not count as killed.
    if (energy <= 0) levelflow_globals().stat_dwarves_killed += 1;
    foes::Enemy::on_destroy();
}

// --- the crystal eater ---

void EnemyCrystalEater::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    light_radius = 0;
}

void EnemyCrystalEater::on_step() {
    foes::Enemy::on_step();
    if (!alive()) return;
    grow_light(light_radius);
    for (Entity* c : rt().all_in_rectangle(x - 24, y - 32, x + 24, y + 8, kind::cave_crystal)) {
        // The place is copied before the crystal is destroyed, because the fragments are scattered
        // round it.
        const double cx = c->x, cy = c->y;
        c->destroy();
        for (int i = 0; i < 3; ++i) {
            Entity* part = rt().create<CaveCrystalPart>(cx + rng().whole(-4, 4), cy + rng().whole(-4, 4));
            if (!part) break;
            // This replaces the direction and the speed of 3 to 7 from the fragment's on_create
            // with a slower throw, so z_speed has to be set again to match.
            part->direction = rng().whole(0, 359);
            part->speed = rng().real_range(2, 4);
            static_cast<CaveCrystalPart*>(part)->z_speed = part->speed;
        }
        // The meal is counted per crystal, not per fragment, and is given even if no fragment
        // could be made. At 98 of 100 energy it adds 2.
        energy = std::min(max_energy, energy + meal);
    }
}

// --- the stalagmites ---

void CaveStone::on_create() {
    ThreeTapBlock::on_create();
    sprite_index = sprites().get("spr_cave_stone", 32, 32, 3);
}

KindNumber CaveStone::debris_kind() const { return kind::cave_stone_part; }

void CaveStone::broken() { levelflow_globals().stat_stalacmite_destroyed += 1; }

void CaveStoneE::on_create() {
    CaveStone::on_create();
    // The shard is started here, stepped while the stone lives, released at the break, and freed
    // when the stone is destroyed or the scene ends.
    shard.start(*this);
}

void CaveStoneE::on_step() {
    CaveStone::on_step();
    if (alive()) shard.step(*this);
}

void CaveStoneE::broken() {
    // The base call counts this stone in the same statistic as the plain one.
    CaveStone::broken();
    shard.release(x, y, shard_throw);
}

void CaveStoneE::on_destroy() {
    shard.free();
    CaveStone::on_destroy();
}

// --- the big crystal ---

void CaveBigCrystal::on_create() {
    ThreeTapBlock::on_create();
    sprite_index = sprites().get("spr_cave_big_crystal", 32, 48, 3);
    light_radius = 0;
}

double CaveBigCrystal::light_scale() const {
    constexpr double by_stage[] = {1.5, 1.25, 1};
    // Clamping keeps the index inside the table, and the cast drops fractions: an image_index of
    // 1.9 uses stage 1 and gives 1.25.
    return light_radius * by_stage[static_cast<int>(std::clamp(image_index, 0.0, 2.0))];
}

void CaveBigCrystal::on_step() {
    ThreeTapBlock::on_step();
    if (!alive()) return;
    grow_light(light_radius);
    if (rng().real() < 0.05) sparkle_near(x, y, 48);
}

void CaveBigCrystal::crystals(int n) {
    for (int i = 0; i < n; ++i) {
        auto* c = rt().create<CaveCrystal>(x + rng().whole(-16, 16), y + rng().whole(-16, 16));
        // The crystal's on_create has set this to 0; 1 makes it shine at once instead of growing
        // over 50 steps.
        if (c) c->light_radius = 1;
    }
}

void CaveBigCrystal::broken() {
    crystals(crystals_at_break);
    levelflow_globals().stat_crystals_destroyed += 1;
}

// --- a light crystal ---

void CaveCrystal::on_create() {
    sprite_index = sprites().get("spr_cave_crystal", 8, 8, 4);
    image_speed = 0;
    // With image_speed 0 the frame picked here stays, so it serves as one of four looks.
    image_index = rng().whole(0, 3);
    direction = rng().whole(0, 359);
    speed = rng().whole(5, 12);
    fric = rng().real_range(0.05, 0.12);
    height = 0.1;
    // The upward start follows the throw: a speed of 10 gives 13 a step.
    z_speed = 1.3 * speed;
    light_radius = 0;
}

void CaveCrystal::on_step() {
    slow_down(speed, fric);
    depth = -y;
    height += z_speed;
    z_speed -= 0.4;
    // Landing sets height to exactly 0, which the equality test further down relies on. A piece
    // that still slides bounces; one that stands falls below 0 again in the next step and is put
    // back.
    if (height < 0) {
        height = 0;
        if (speed > 0) z_speed = bounce(speed);
    }
    // The eater is kept by id and looked up each step, as it may be gone by now. Then the pull
    // ends, but magnetic stays 1, so no other eater is chosen.
    Entity* magnet = rt().find(magnet_id);
    if (magnetic == 1 && magnet) {
        const double d = std::hypot(magnet->x - x, magnet->y - y);
        // The pull grows with distance: 200 pixels away it is 1, at 40 pixels 0.2.
        accelerate_toward(*this, magnet->x, magnet->y, 0.005 * d);
    }
    speed = std::clamp(speed, -15.0, 15.0);
    grow_light(light_radius);
    if (rng().real() < 0.01) sparkle_near(x, y, 16);
    // Height is 0 at the instant of a bounce too, so a crystal can be caught while it still
    // slides.
    if (magnetic == 0 && height == 0) {
        Entity* eater = rt().nearest(x, y, kind::enemy_crystal_eater);
        if (eater && std::hypot(eater->x - x, eater->y - y) < catch_reach) {
            magnet_id = eater->id();
            magnetic = 1;
        }
    }
}

void CaveCrystal::on_outside_view() {
    // Being out of view is not enough: a crystal that still has a tile under it stays.
    if (!board::tile_at(x, y)) destroy();
}

void CaveCrystal::on_draw() {
    // The shadow stays at the ground place while the crystal is lifted by its height, so the gap
    // between them shows the jump.
    gfx::draw_sprite_ext(sprites().get("spr_shadow_tiny", 12, 6, 1), 0, x, y, 0.6, 0.6, 0, gfx::c_white, image_alpha);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

// --- a crystal fragment ---

void CaveCrystalPart::on_create() {
    sprite_index = sprites().get("spr_cave_crystal_part", 8, 8, 1);
    image_speed = 0;
    direction = rng().whole(0, 359);
    speed = rng().real_range(3, 7);
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    z_speed = speed;
    spin = rng().real_range(-2, 2);
    image_angle = rng().whole(0, 359);
    size = rng().real_range(0.5, 1.2);
}

void CaveCrystalPart::on_step() {
    slow_down(speed, fric);
    depth = -y;
    height += z_speed;
    z_speed -= 0.3;
    if (height < 0) {
        height = 0;
        if (speed > 0) {
            z_speed = bounce(speed);
            spin = rng().real_range(-2, 2);
        }
    }
    // A fragment fades only once it lies still, by 0.05 a step, so in about 20 steps. The small
    // limit below allows for rounding, as repeated subtraction may not end at exactly 0.
    if (speed == 0 && height == 0) {
        image_alpha -= 0.05;
        if (image_alpha <= 0.00001) {
            destroy();
            return;
        }
    } else if (height > 0) {
        image_angle += spin;
    }
    speed = std::clamp(speed, -15.0, 15.0);
}

void CaveCrystalPart::on_draw() {
    // Height enlarges the fragment as if it came nearer: 20 pixels up add 0.2 to its scale.
    const double s = size + height * 0.01;
    gfx::draw_sprite_ext(sprite_index, 0, x, y - height, s, s, image_angle, gfx::c_white, image_alpha);
}

}  // namespace pelg::worlds
