/*
 * Sea enemies that run on countdown timers: the clam and the squids shoot when theirs expires, the
 * ship and the shark choose a neighbouring cell and glide there. A decision only records the two
 * ends and sets `goal_lerp` to 0; glide(), called from on_step(), then does the moving until
 * `goal_lerp` is 1. Handlers call the parent first and test alive() after its step, before they
 * touch pictures or positions. Shooting and its telegraph also depend on animating(), so a frozen
 * enemy holds its fire.
 */
#include "worlds/sea/sea_creatures.hpp"

#include <cmath>

#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "board/tile_occupy.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/levelflow_globals.hpp"
#include "worlds/common/world_patterns.hpp"
#include "worlds/sea/sea_objects.hpp"

namespace pelg::worlds {

namespace {

// Adds the glide's state to the common opponent fields; T must have all five members under these
// names.
template <class T>
std::vector<FieldAccess> mover_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("old_x", &T::old_x));
    f.push_back(field("old_y", &T::old_y));
    f.push_back(field("goal_x", &T::goal_x));
    f.push_back(field("goal_y", &T::goal_y));
    f.push_back(field("goal_lerp", &T::goal_lerp));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<EnemyClam, foes::Enemy>({.fields = foes::opponent_fields()});
    ok = register_kind<EnemySquid, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    ok = register_kind<EnemySquidE, EnemySquid>() && ok;
    ok = register_kind<EnemyPirateShip, foes::Enemy>({.fields = mover_fields<EnemyPirateShip>()}) && ok;
    ok = register_kind<EnemyShark, foes::Enemy>({.fields = mover_fields<EnemyShark>()}) && ok;
    return ok;
}();

// The telegraph of a shot: frame 2 in the last 30 frames before it, `strike` in the last 10.
void telegraph(Entity& e, int left, double strike) {
    // The shorter limit is tested first: with 25 frames left the picture is 2, with 9 left it is
    // `strike`, and with 30 or more it is left alone.
    if (left < 10) e.image_index = strike;
    else if (left < 30) e.image_index = 2;
}

// One frame of a glide from (old_x, old_y) to (goal_x, goal_y): both ends ride the scroll;
// on arrival the reservation at the goal goes. Whether it is still under way.
template <class T>
bool glide(T& e, double rate) {
    if (e.goal_lerp >= 1) return false;
    // The ends shift with the board before the position is worked out from them, so the enemy
    // still arrives on its cell when the board scrolls during the glide.
    const Point m = scroll_motion();
    e.old_x += m.x;
    e.old_y += m.y;
    e.goal_x += m.x;
    e.goal_y += m.y;
    e.goal_lerp = std::min(1.0, e.goal_lerp + rate);
    // The position is computed afresh from both ends, so no error builds up: from 100 to 228 at a
    // `goal_lerp` of 0.25 it is 132.
    e.x = e.old_x + (e.goal_x - e.old_x) * e.goal_lerp;
    e.y = e.old_y + (e.goal_y - e.old_y) * e.goal_lerp;
    if (e.goal_lerp >= 1)
        for (Entity* o : rt().all_at_point(e.x, e.y, kind::tile_occupy)) o->destroy();
    // The arriving frame also returns true; only the next call reports that nothing is under way.
    return true;
}

bool solid_at(double px, double py, const Entity& self) { return rt().at_point(px, py, kind::rigid, &self) != nullptr; }

}  // namespace

// --- the clam ---

void EnemyClam::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    set_timer(shot_timer, first_shot);
}

void EnemyClam::on_timer(int n) {
    foes::Enemy::on_timer(n);
    // The timer is not set again, so a clam that is frozen at this moment loses its only shot.
    if (n != shot_timer || !animating(*this)) return;
    rt().create<SeaPearl>(x, y);
    image_index = 0;
}

void EnemyClam::on_step() {
    foes::Enemy::on_step();
    // Once the timer has run out its value would still count as below 10 and hold the strike
    // picture, hence the test for less than 1.
    if (!alive() || !animating(*this) || timer(shot_timer) < 1) return;
    telegraph(*this, timer(shot_timer), 3);
}

// --- the squids ---

void EnemySquid::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    set_timer(ink_timer, first_ink);
}

void EnemySquid::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n != ink_timer) return;
    // Set again before the tests, so a squid that may not shoot now waits a whole period for its
    // next try, and telegraph() always has a running timer to read.
    set_timer(ink_timer, ink_period());
    if (!input_on() || !animating(*this)) return;
    rt().create<SeaOilShot>(x, y);
}

void EnemySquid::on_step() {
    foes::Enemy::on_step();
    if (!alive() || !animating(*this)) return;
    telegraph(*this, timer(ink_timer), 4);
}

void EnemySquid::on_destroy() {
    if (energy <= 0) levelflow_globals().stat_squid_defeated += 1;
    foes::Enemy::on_destroy();
}

void EnemySquidE::on_create() {
    // The parent reads its own static `kind_number`, so this squid gets the look registered for
    // the plain one; both name the same sprite.
    EnemySquid::on_create();
    shard.start(*this);
}

void EnemySquidE::on_step() {
    EnemySquid::on_step();
    if (alive()) shard.step(*this);
}

void EnemySquidE::on_destroy() {
    shard.free();
    if (energy <= 0) levelflow_globals().stat_squid_defeated += 1;
    shard.release(x, y, shard_throw);  // killed or carried off the board alike
    // Goes straight to Enemy, past EnemySquid::on_destroy(), which would count the same defeat a
    // second time.
    foes::Enemy::on_destroy();
}

void EnemySquidE::on_scene_end() {
    // The end of the scene only frees the shard; it is thrown in on_destroy() alone.
    shard.free();
    EnemySquid::on_scene_end();
}

// --- the pirate ship ---

void EnemyPirateShip::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    // Both ends start where the ship stands and `goal_lerp` at 1, so glide() does nothing until
    // the first decision.
    old_x = goal_x = x;
    old_y = goal_y = y;
    goal_lerp = 1;
    set_timer(decision_timer, first_decision);
}

void EnemyPirateShip::on_timer(int n) {
    if (n == tile_timer) {
        // It opens a closed tile under it, but leaves the tile's shape to the sea.
        board::object_check_tile(*this, board::CheckTile::open);
        // Returning here skips the parent's handling of this timer, so `lost_energy` is brought
        // level with `energy` on the spot.
        lost_energy = energy;
        return;
    }
    foes::Enemy::on_timer(n);
    if (n != decision_timer) return;
    set_timer(decision_timer, decision_every);
    decide();
}

void EnemyPirateShip::decide() {
    const hero::Hero* h = hero::the_hero();
    if (!input_on() || !h) return;
    const double dx = h->x - x, dy = h->y - y;
    // Near means within 192 px on both axes. A hero at dx 50 and dy 300 is not near, and the ship
    // still sails toward his column.
    if (std::fabs(dx) < near && std::fabs(dy) < near) return;
    const double width = rt().scene_state().width;
    double to = x;
    // Going right mirrors the picture, going left shows it unmirrored. With dx exactly 0 neither
    // branch applies and the ship stays.
    if (dx > 0 && !solid_at(x + 128, y, *this) && x + 128 < width) {
        to = x + 128;
        image_xscale = -1;
    } else if (dx < 0 && !solid_at(x - 128, y, *this) && x - 128 > 0) {
        to = x - 128;
        image_xscale = 1;
    } else {
        return;
    }
    old_x = x;
    old_y = goal_y = y;
    goal_x = to;
    goal_lerp = 0;
}

void EnemyPirateShip::on_step() {
    foes::Enemy::on_step();
    if (!alive()) return;
    // Set anew in each frame of the glide, the timer cannot expire under way, so the 30 frames
    // count from arrival and no decision interrupts a move.
    if (glide(*this, sail_rate)) set_timer(decision_timer, after_move);
}

// --- the shark ---

void EnemyShark::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    // The surfaced picture must be saved between wear_look() and the next line, which puts the
    // dark spot in its place.
    surfaced_picture = sprite_index;
    sprite_index = sprites().get("spr_enemy_shark_spot", foes::foe_w, foes::foe_h, foes::foe_frames);
    old_x = goal_x = x;
    old_y = goal_y = y;
    goal_lerp = 1;
    set_timer(hunt_timer, first_hunt);
}

void EnemyShark::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n != hunt_timer) return;
    // The period must stay longer than a swim (1 / `swim_rate`, 50 frames), or a new goal would
    // replace one whose reservation is still standing.
    set_timer(hunt_timer, hunt_every);
    hunt();
}

void EnemyShark::hunt() {
    const hero::Hero* h = hero::the_hero();
    if (!input_on() || !h) return;
    const double dx = h->x - x, dy = h->y - y;
    if (std::hypot(dx, dy) < waits_within) return;  // it waits for him
    const double width = rt().scene_state().width, view_h = rt().view().h;
    struct Cell {
        double x, y;
        bool in_bounds;
    };
    const auto horizontal = [&] { return dx > 0 ? Cell{x + 128, y, x + 128 < width} : Cell{x - 128, y, x - 128 > 0}; };
    // `top` is the line an upward swim must stay below. As first choice it is 128, as second
    // choice 0, so from y 250 the cell at 122 is refused first but accepted as the way round.
    const auto vertical = [&](double top) {
        return dy > 0 ? Cell{x, y + 128, y + 128 < view_h} : Cell{x, y - 128, y - 128 > top};
    };
    // The longer distance goes first: dx 300 and dy -200 try the cell to the right, then the one
    // above. Equal distances try the vertical one first.
    const bool across = std::fabs(dx) > std::fabs(dy);
    const Cell first = across ? horizontal() : vertical(128);
    const board::Tile* t = board::tile_at(first.x, first.y);
    if (!t) return;
    // The goal is the tile's own position, not the computed cell, so the shark ends exactly on the
    // tile.
    if (first.in_bounds && !solid_at(first.x, first.y, *this)) return swim_to(t->x, t->y);
    const Cell second = across ? vertical(0) : horizontal();
    if (!second.in_bounds || solid_at(second.x, second.y, *this)) return;  // blocked both ways: it stays
    if (const board::Tile* s = board::tile_at(second.x, second.y)) swim_to(s->x, s->y);
}

void EnemyShark::swim_to(double cx, double cy) {
    old_x = x;
    old_y = y;
    goal_x = cx;
    goal_y = cy;
    goal_lerp = 0;
    rt().create(kind::tile_occupy, cx, cy);
}

void EnemyShark::splash() {
    Random& r = rng();
    for (int i = 0; i < 6; ++i) {
        const double sx = i < 3 ? x + static_cast<double>(r.whole(-32, 32)) : x + static_cast<double>(r.whole(-16, 16));
        const double sy = i < 3 ? y + 16 : y + static_cast<double>(r.whole(-16, 0));
        Entity* d = create_named("ruins_water_splash", sx, sy);
        if (!d) return;  // this build has no drops
        d->direction = static_cast<double>(r.whole(0, 359));
        d->speed = r.real_range(1, 2);
        // on_create() has already copied its own launch speed of 5 to 8 into `z_speed`. Replacing
        // it keeps these drops low: at 1 they land in their eighth step.
        d->set_field("z_speed", Value(d->speed));
    }
}

void EnemyShark::on_step() {
    foes::Enemy::on_step();
    if (!alive()) return;
    glide(*this, swim_rate);
    const hero::Hero* h = hero::the_hero();
    // This limit is smaller than `waits_within`, so a shark waiting between 256 and 280 px stays
    // under water. Without a hero it dives.
    const bool near = h && std::hypot(h->x - x, h->y - y) < surfaces_within;
    const SpriteId spot = sprites().get("spr_enemy_shark_spot", foes::foe_w, foes::foe_h, foes::foe_frames);
    const SpriteId want = near ? surfaced_picture : spot;
    // Comparing pictures makes the splash happen once per change, on surfacing and on diving
    // alike.
    if (sprite_index != want) {
        splash();
        sprite_index = want;
    }
}

}  // namespace pelg::worlds
