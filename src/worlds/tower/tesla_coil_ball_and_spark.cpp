/*
 * Drives the coils that send out sparks, the sparks that hop from tile to tile, and the balls they
 * light. A coil first cuts its tile down to one opening, then on its charge timer creates a spark
 * and overwrites the start state which the spark's on_create has just set, so that order matters.
 * A spark keeps its leg in the old and goal points and in move_lerp; when move_lerp reaches 1, its
 * step looks for a ball, then a block, and only then picks an exit. A lit ball is marked by its
 * image_index alone.
 */
#include "worlds/tower/tesla_coil_ball_and_spark.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/ride_groups.hpp"
#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    bool ok = register_kind<TowerTeslaCoil, Entity>(
        {.groups = board::ride_groups(board::Ride::solid),
         .fields = {field("spark_id", &TowerTeslaCoil::spark_id), field("image_id", &TowerTeslaCoil::image_id)}});
    ok = register_kind<TowerTeslaBall, Entity>({.groups = board::ride_groups(board::Ride::solid),
                                                .fields = {field("image_id", &TowerTeslaBall::image_id)}}) &&
         ok;
    std::vector<FieldAccess> fields = board::walker_fields();
    fields.push_back(field("height", &TowerTeslaSpark::height));
    ok = register_kind<TowerTeslaSpark, Entity>(
             {.groups = board::ride_groups(board::Ride::scroll),
              .collides = {kind::chest, kind::chest_dark, kind::chest_dark_locked, kind::player, kind::enemy},
              .fields = std::move(fields)}) &&
         ok;
    ok = register_kind<TowerSparkCopy, Entity>({.fields = {field("height", &TowerSparkCopy::height)}}) && ok;
    return ok;
}();

constexpr double middle_x = 384, middle_y = 640;

SpriteId spark_picture() { return sprites().get("spr_tower_tesla_spark", 32, 32, 4); }

int back_side(int side) { return (side + 2) % 4; }

}  // namespace

// Points on the dividing lines count as right and lower: (100, 900) gives 0, and the exact middle
// (384, 640) gives 90.
double inward_heading(double x, double y) {
    if (x < middle_x) return y < middle_y ? 270 : 0;
    return y < middle_y ? 180 : 90;
}

// ---------------------------------------------------------------- the coil

void TowerTeslaCoil::on_create() {
    sprite_index = sprites().get("spr_tower_tesla_coil", 32, 48, 1);
    image_speed = 0;
    depth = -y;
    set_timer(0, charge);
    // Timer 1 runs long before timer 0, so direction and the tile's opening are set when the first
    // spark needs them.
    set_timer(1, 2);
}

void TowerTeslaCoil::on_timer(int n) {
    if (n == 1) {
        direction = inward_heading(x, y);
        if (board::Tile* t = board::tile_at(x, y)) {
            t->set_piece(board::closed, 0);
            const int side = board::side_of(direction);
            t->open_right = side == board::side_right;
            t->open_up = side == board::side_up;
            t->open_left = side == board::side_left;
            t->open_down = side == board::side_down;
        }
    } else if (n == 0) {
        if (spark_id) {
            set_timer(0, look_again);
            return;
        }
        set_timer(0, charge);
        auto* s = rt().create<TowerTeslaSpark>(x, y);
        // The spark's on_create calls find_path, which can destroy it at once when no exit is
        // open.
        if (!s || !s->alive()) return;
        spark_id = Ref<Entity>(s);
        // These lines replace what on_create set: move_lerp 0 with a goal one cell ahead makes the
        // first leg leave the coil, where 1 would have it choose an exit here. Falling from 44
        // with z_speed 1, the spark is down by the 28th step, inside its 32-step leg.
        s->z_speed = 1;
        s->height = spark_lift;
        s->move_lerp = 0;
        s->old_x = x;
        s->old_y = y;
        const double gx = x + lengthdir_x(board::cell_size, direction),
                     gy = y + lengthdir_y(board::cell_size, direction);
        if (const board::Tile* t = board::tile_at(gx, gy)) {
            s->goal_x = t->x;
            s->goal_y = t->y;
        } else {
            s->goal_x = x;
            s->goal_y = y;
        }
    }
}

void TowerTeslaCoil::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_tower_carpet", 32, 32, 1), 0, x, y, 1, 1, direction, gfx::c_white, 1);
    draw_self();
    image_id = std::fmod(image_id + 0.5, 4);
    const double t = timer(0);
    // The growing spark shows the charge: with 30 frames left it is (120 - 30) / 120 = 0.75 of
    // full size. While the coil looks again every 5 frames it stays at about 0.96 or more; a
    // stopped timer counts as 0 left.
    const double full = std::clamp((charge - (t < 0 ? 0 : t)) / charge, 0.0, 1.0);
    gfx::draw_sprite_ext(spark_picture(), std::floor(image_id), x, y - spark_lift, full, full, 0, gfx::c_white, full);
}

// ---------------------------------------------------------------- the ball

void TowerTeslaBall::on_create() {
    looks_.seed_with(static_cast<std::uint64_t>(id().value()));
    sprite_index = sprites().get("spr_tower_tesla_ball", 32, 48, 2);
    image_speed = 0;
    image_index = 0;
    depth = -y;
    set_timer(0, 2);
}

void TowerTeslaBall::on_timer(int n) {
    if (n != 0) return;
    if (board::Tile* t = board::tile_at(x, y)) {
        t->set_piece(board::cross, 0);
        board::tile_get_paths(*t);
    }
}

void TowerTeslaBall::on_draw() {
    draw_self();
    if (!lit()) return;
    image_id = std::fmod(image_id + 0.5, 4);
    const double sx = looks_.real_range(0.95, 1.05), sy = looks_.real_range(0.95, 1.05);
    gfx::draw_sprite_ext(spark_picture(), std::floor(image_id), x, y - 40, sx, sy, 0, gfx::c_white,
                         looks_.real_range(0.8, 1));
}

bool all_balls_lit() {
    bool any = false, all = true;
    rt().each(kind::tower_tesla_ball, [&](Entity& b) {
        any = true;
        if (b.image_index < 1) all = false;
    });
    return any && all;
}

// ---------------------------------------------------------------- the spark

TowerTeslaSpark::TowerTeslaSpark() {
    mask = Mask::centred_square(12);
    policy.walled_in_throw = false;
    policy.moves_marker = false;
}

void TowerTeslaSpark::on_create() {
    sprite_index = spark_picture();
    const double back = wrap_360(board_globals().world_direction + 180);
    old_direction = new_direction = back;
    z_speed = hop;
    height = 0;
    move_lerp = 1;
    old_x = goal_x = x;
    old_y = goal_y = y;
    // Must come before find_path: a coil's tile has one opening, and only a young spark may take a
    // single exit that is not straight on.
    set_timer(0, youth);
    find_path();
    image_speed = 0.5;
    set_timer(1, 3);
}

// Gathers in player_movement the headings by which the spark can leave, then chooses by their
// number. It ends with new_direction set or the spark destroyed, which is why on_step checks
// alive() right after it.
void TowerTeslaSpark::find_path() {
    player_movement.clear();
    const board::Tile* here = board::tile_at(x, y);
    for (int side = 0; here && side < 4; ++side) {
        if (!here->opens(side)) continue;
        const double heading = side * 90.0;
        const board::Tile* next =
            board::tile_at(x + lengthdir_x(board::cell_size, heading), y + lengthdir_y(board::cell_size, heading));
        if (next && next->opens(back_side(side))) player_movement.push_back(heading);
    }
    old_direction = new_direction;
    const double straight = old_direction, back = wrap_360(old_direction + 180);
    switch (player_movement.size()) {
    case 0:
        // The coil nearest to the spark is woken, which need not be the one that sent it; it looks
        // again in 5 frames instead of finishing its wait.
        if (auto* coil = rt().nearest(x, y, kind::tower_tesla_coil)) coil->set_timer(0, TowerTeslaCoil::look_again);
        destroy();
        return;
    case 1:
        if (real_eq(player_movement[0], straight) || young()) new_direction = player_movement[0];
        else destroy();
        return;
    case 2:
        // Passing through a straight or a curve: heading 0 with exits 90 and 180 has 180 as the
        // way back, so it turns to 90.
        new_direction = real_eq(player_movement[0], back) ? player_movement[1] : player_movement[0];
        return;
    case 3: {
        if (has_exit(straight)) {
            new_direction = straight;
            return;
        }
        // A tee entered at its stem: left or right at equal odds (a bounded draw, then the
        // first exit that is not the way back).
        for (int tries = 0; tries < 32; ++tries) {
            const double d = player_movement[static_cast<std::size_t>(rng().whole(0, 2))];
            if (!real_eq(d, back)) {
                new_direction = d;
                return;
            }
        }
        // Reached only if all 32 draws hit the way back; the loop has no break, so the last other
        // exit is kept.
        for (double d : player_movement)
            if (!real_eq(d, back)) new_direction = d;
        return;
    }
    default:
        new_direction = straight;
        return;
    }
}

void TowerTeslaSpark::on_timer(int n) {
    if (n != 1) return;
    set_timer(1, 2);
    if (auto* c = rt().create<TowerSparkCopy>(x, y)) {
        c->sprite_index = sprite_index;
        c->image_index = std::floor(image_index);
        c->image_xscale = image_xscale;
        c->image_yscale = image_yscale;
        c->height = height;
    }
}

void TowerTeslaSpark::on_step() {
    depth = -y - 5;
    // A hop starts at z_speed 3 and loses 0.2 a step, so it is back at 0 after 31 steps (3 * 31 -
    // 0.1 * 31 * 30 = 0), just within a leg of 32. Changing hop, the 0.2 or leg_rate alone breaks
    // that match.
    height = std::max(0.0, height + z_speed);
    z_speed -= 0.2;
    if (real_eq(image_index, std::floor(image_index))) {
        image_xscale = rng().whole(0, 1) == 0 ? -1 : 1;
        image_yscale = rng().whole(0, 1) == 0 ? -1 : 1;
    }
    if (move_lerp >= 1) {
        // The ball is tested first, so a spark that meets both a ball and a block still lights the
        // ball.
        if (rt().meeting(*this, x, y, kind::tower_tesla_ball)) {
            rt().each(kind::tower_tesla_ball, [&](Entity& b) {
                if (std::hypot(b.x - x, b.y - y) <= 8) b.image_index = 1;
            });
            audio_play_pitch("sfx_electro_ball");
            destroy();
            return;
        }
        if (rt().meeting(*this, x, y, kind::block)) {
            audio_play_pitch("sfx_electro_ball");
            destroy();
            return;
        }
        find_path();
        if (!alive()) return;
        // Position is set before move_lerp grows, so at move_lerp 1 the spark stands at 31/32 of
        // its leg. Starting the next leg from the goal, not from x and y, closes that gap.
        old_x = goal_x;
        old_y = goal_y;
        const double gx = x + lengthdir_x(board::cell_size, new_direction);
        const double gy = y + lengthdir_y(board::cell_size, new_direction);
        if (const board::Tile* t = board::tile_at(gx, gy)) {
            goal_x = t->x;
            goal_y = t->y;
        } else {
            goal_x = x;
            goal_y = y;
        }
        move_lerp = 0;
        z_speed = hop;
        audio_play_pitch("sfx_electro_ball");
    }
    if (move_lerp <= 1) {
        x = old_x + (goal_x - old_x) * move_lerp;
        y = old_y + (goal_y - old_y) * move_lerp;
        move_lerp = std::min(1.0, move_lerp + leg_rate);
    }
}

void TowerTeslaSpark::on_collision(Entity& other) {
    // One step can bring several collisions, and an earlier one may already have destroyed the
    // spark.
    if (!alive()) return;
    if (other.is(kind::chest) || other.is(kind::chest_dark) || other.is(kind::chest_dark_locked)) {
        if (loot::smash_chest(other)) hit_effect_at(x, y);
        return;
    }
    if (other.is(kind::player)) {
        auto& h = static_cast<hero::Hero&>(other);
        // With input off or the hero in the air, the spark passes through him and lives on.
        if (!input_on() || !hero_on_ground(h)) return;
        play_haptic(43);
        audio_play_pitch("sfx_close_trap");
        strike_hero(h, spark_shares);
        levelflow_globals().stat_electro_ball_hit += 1;
        destroy();
        return;
    }
    if (auto* e = dynamic_cast<foes::Enemy*>(&other)) {
        hurt_enemy(*e, 0.15);
        if (hero::Hero* h = hero::the_hero(); h && h->hit_sparks.exists()) {
            h->hit_sparks.set_region(e->x - 32, e->x + 32, e->y - 32, e->y + 32, gfx::EmitterShape::rectangle,
                                     gfx::EmitterDistribution::even);
            h->hit_sparks.burst(20);
        }
        destroy();
    }
}

void TowerTeslaSpark::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y, 1, 1, 0, gfx::c_white, 0.5);
    // Only the picture is lifted by height; x and y, and the shadow with them, stay on the ground.
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, image_yscale, 0, gfx::c_white, 1);
}

void TowerSparkCopy::on_create() {
    image_speed = 0;
    image_alpha = 1;
}

void TowerSparkCopy::on_step() {
    depth = -y - 8;
    // About ten steps of fading; with a new copy each second frame, some five trail the spark.
    image_alpha -= 0.1;
    if (image_alpha <= 0) destroy();
}

void TowerSparkCopy::on_draw() {
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, image_yscale, 0, gfx::c_white,
                             image_alpha);
}

}  // namespace pelg::worlds
