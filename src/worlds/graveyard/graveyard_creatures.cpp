/*
 * Runs the graveyard's foes and registers their kinds with the runtime. Zombies and vampires act
 * when their decision timer runs out, while a ghost looks for a chance to move in each step. A
 * vampire or ghost travels by replacement: the foe destroys itself and leaves a flying entity,
 * which creates a new foe of that kind where it lands. The ghost's energy goes along, but the
 * vampire starts afresh. A `tile_occupy` marker stands on the goal of a zombie's step or of a
 * flight until arrival. Both flights move through `Flight`, then copy its values into their
 * registered fields.
 */
#include "worlds/graveyard/graveyard_creatures.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "board/tile_occupy.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/enemy_stats.hpp"
#include "foes/foe_kind.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

namespace {

// The foes of the graveyard and their looks. The challenge's vampire wears the graveyard
// vampire's picture.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_zombie, "enemy_zombie", "spr_enemy_zombie", 16},
    {kind::enemy_vampire, "enemy_vampire", "spr_enemy_vampire", 8},
    {kind::enemy_vampire_bat, "enemy_vampire_bat", "spr_enemy_vampire_bat", 0, EnemyVampireBat::fly_height, 0.2},
    {kind::enemy_ghost, "enemy_ghost", "spr_enemy_ghost", 16},
    {kind::midboss_vampire, "midboss_vampire", "spr_midboss_vampire", 8},
    {kind::challenge_vampire, "challenge_vampire", "spr_enemy_vampire"},
};

// Puts the opponent's common fields first, then `arcade_level`, then the kind's own; an empty
// `own` leaves just the common ones.
template <class K>
std::vector<FieldAccess> foe_fields(std::vector<FieldAccess> own) {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("arcade_level", &foes::Enemy::arcade_level));
    f.insert(f.end(), own.begin(), own.end());
    return f;
}

// These are the entity's own copies of the flight's values, refreshed by its `sync()`, not the
// members of its `Flight`.
template <class K>
std::vector<FieldAccess> flight_fields() {
    return {field("goal_x", &K::goal_x), field("goal_y", &K::goal_y), field("goal_lerp", &K::goal_lerp),
            field("height", &K::height), field("z_speed", &K::z_speed)};
}

const bool registered = [] {
    bool ok = foes::register_foe_looks<looks>();
    // `ok` stands last in each of these expressions, so a failed registration does not
    // short-circuit the ones after it.
    ok = register_kind<Zombie, foes::Enemy>(
             {.fields = foe_fields<Zombie>({field("old_x", &Zombie::old_x), field("old_y", &Zombie::old_y),
                                            field("goal_x", &Zombie::goal_x), field("goal_y", &Zombie::goal_y),
                                            field("goal_lerp", &Zombie::goal_lerp),
                                            field("image_id", &Zombie::image_id)})}) &&
         ok;
    ok = register_kind<EnemyVampire, foes::Enemy>(
             {.fields = foe_fields<EnemyVampire>(
                  {field("bat_right", &EnemyVampire::bat_right), field("bat_left", &EnemyVampire::bat_left),
                   field("bat_down", &EnemyVampire::bat_down), field("bat_up", &EnemyVampire::bat_up),
                   field("bat_count", &EnemyVampire::bat_count)})}) &&
         ok;
    ok =
        register_kind<VampireTransformation, Entity>({.fields = {field("counter", &VampireTransformation::counter)}}) &&
        ok;
    ok = register_kind<SummonEnemy, Entity>({.fields = {field("counter", &SummonEnemy::counter)}}) && ok;
    ok = register_kind<GraveyardBat, Entity>({.fields = flight_fields<GraveyardBat>()}) && ok;
    ok = register_kind<EnemyVampireBat, foes::Enemy>({.fields = foe_fields<EnemyVampireBat>({})}) && ok;
    ok = register_kind<EnemyGhost, foes::Enemy>({.fields = foe_fields<EnemyGhost>({})}) && ok;
    std::vector<FieldAccess> move = flight_fields<GraveyardGhostMove>();
    move.push_back(field("energy", &GraveyardGhostMove::energy));
    move.push_back(field("shadow_active", &GraveyardGhostMove::shadow_active));
    ok = register_kind<GraveyardGhostMove, Entity>({.fields = move}) && ok;
    ok = register_kind<MidbossVampire, foes::Enemy>({.fields = foe_fields<MidbossVampire>({})}) && ok;
    return ok;
}();

bool new_game_plus() { return worldmap_globals().newgameplus == 1; }

// Whether the enemy fights the hero: the fight stops its animation.
bool in_fight(const Entity& e) { return e.image_speed == 0; }

// A `tile_occupy` marker on a point.
Ref<Entity> occupy(double x, double y) { return Ref<Entity>(rt().create(kind::tile_occupy, x, y)); }

// Does nothing on an empty marker, so callers need not check whether one was set.
void unoccupy(Ref<Entity>& marker) {
    if (Entity* m = marker.get()) m->destroy();
    marker.reset();
}

// The one-frame opening of a closed tile under a foe, without reshaping it toward its
// neighbours.
void open_tile_only(foes::Enemy& e) {
    board::object_check_tile(e, board::CheckTile::open);
    e.lost_energy = e.energy;
}

bool rigid_at(double x, double y) { return rt().at_point(x, y, kind::rigid) != nullptr; }

}  // namespace

// --- the zombie ---

void Zombie::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    const bool sick = rng().real() < 0.5;
    // Set after `wear_look`, so that the plain or sick picture replaces the one from the looks
    // table.
    sprite_index = sprites().get(sick ? "spr_enemy_zombie_sick" : std::string(foes::spr_enemy_zombie), foes::foe_w,
                                 foes::foe_h, foes::foe_frames);
    if (new_game_plus()) foes::set_dark_enemy_stats(*this, kind_number);
    else foes::set_enemy_stats(*this, kind_number);
    // Has to follow the stats, which set the energy it is levelled with.
    lost_energy = energy;
    // A lerp of 1 means standing; with both ends on its own place, `stepping()` is false until
    // `try_side` sets a goal.
    goal_lerp = 1;
    goal_x = old_x = x;
    goal_y = old_y = y;
    set_timer(decide_timer, first_decision);
}

void Zombie::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n == decide_timer) {
        // Re-armed before deciding, so a decision that comes to nothing is simply tried again 120
        // frames later.
        set_timer(decide_timer, decide_every);
        decide();
    } else if (n == step_timer) {
        goal_lerp = std::min(1.0, goal_lerp + 0.2);
        // The tolerance absorbs rounding in the repeated additions of 0.2; the fifth jump then
        // lands exactly on the goal.
        if (goal_lerp > 1 - 0.00001) {
            goal_lerp = 1;
            x = last_x_ = goal_x;
            y = last_y_ = goal_y;
            image_angle = 0;
            unoccupy(marker_);
            // Replaces what is left of the 120 frames armed when the step was decided, so the
            // pause counts from the landing.
            set_timer(decide_timer, static_cast<double>(rng().whole(80, 100)));
            return;
        }
        // `try_side` resets `image_id` to 0, so the first four jumps lean -15, 15, -15 and 15
        // degrees, and the fifth stands it upright.
        image_angle = image_id == 0 ? -sway : sway;
        image_id = image_id == 0 ? 1 : 0;
        set_timer(step_timer, step_every);
    }
}

// Picks the axis on which the hero is farther away and tries that side first, then the side toward
// him on the other axis. With dx = -300 and dy = 100 it tries left (2), then down (3). Equal
// distances count as vertical.
void Zombie::decide() {
    if (!input_on() || status_blindness > 0) return;
    const hero::Hero* h = hero::the_hero();
    if (!h || std::hypot(h->x - x, h->y - y) < hero_near) return;
    // Paralysis does not hold it entirely: roughly four decisions in ten end in the stun, and the
    // others go on to a step.
    if (status_paralysis > 0 && rng().whole(0, 100) < 40) {
        set_timer(paralysis_timer, stun_frames);
        return;
    }
    if (stepping()) return;
    const double dx = h->x - x, dy = h->y - y;
    const bool across = std::fabs(dx) > std::fabs(dy);
    const int along_x = dx > 0 ? 0 : 2, along_y = dy > 0 ? 3 : 1;
    const int first = across ? along_x : along_y, second = across ? along_y : along_x;
    auto exists = [&](int side) {
        return board::tile_at(x + board::cell_size * (side == 0   ? 1
                                                      : side == 2 ? -1
                                                                  : 0),
                              y + board::cell_size * (side == 3   ? 1
                                                      : side == 1 ? -1
                                                                  : 0)) != nullptr;
    };
    // A missing tile on the first side ends the decision. The second side gets its turn only when
    // the first has a tile but `try_side` refuses it, because something rigid stands there or the
    // limits of the screen forbid it.
    if (!exists(first)) return;
    if (try_side(first, false)) return;
    if (!exists(second)) return;
    try_side(second, true);
}

// Starts a step if the neighbouring tile exists, is free of anything rigid and lies within the
// limits; on false, nothing has changed. The goal is the tile's own position, so any offset the
// zombie had from the grid is gone after the step.
bool Zombie::try_side(int side, bool low_top) {
    const double nx = x + board::cell_size * (side == 0 ? 1 : side == 2 ? -1 : 0);
    const double ny = y + board::cell_size * (side == 3 ? 1 : side == 1 ? -1 : 0);
    const board::Tile* t = board::tile_at(nx, ny);
    if (!t || rigid_at(t->x, t->y)) return false;
    const double w = rt().scene_state().width, vh = rt().view().h;
    // Sideways the limit is the scene's width, downward the view's height. Upward the status band
    // is kept clear, unless `low_top` allows going up to 0.
    const bool inside = side == 0   ? x + board::cell_size < w
                        : side == 2 ? x - board::cell_size > 0
                        : side == 3 ? y + board::cell_size < vh
                                    : y - board::cell_size > (low_top ? 0 : board::status_band);
    if (!inside) return false;
    // `last_x_` and `last_y_` are not kept up while it stands, so they must be set here; otherwise
    // the first `on_step` would take all the scrolling since the last step for one frame's shift.
    old_x = last_x_ = x;
    old_y = last_y_ = y;
    goal_x = t->x;
    goal_y = t->y;
    goal_lerp = 0;
    image_id = 0;
    unoccupy(marker_);
    marker_ = occupy(goal_x, goal_y);
    set_timer(step_timer, step_every);
    return true;
}

// Places the zombie between the two ends of its step. The lerp changes only in the step timer, so
// between jumps it just follows the board: if the scroll moved it down by 2, both ends move down
// by 2 as well. With ends at 100 and 200 and a lerp of 0.4 it stands at 140.
void Zombie::on_step() {
    if (stepping()) {
        // Both ends ride the board: the scroll moved it since its step last placed it.
        const double sx = x - last_x_, sy = y - last_y_;
        old_x += sx;
        old_y += sy;
        goal_x += sx;
        goal_y += sy;
        x = last_x_ = old_x + (goal_x - old_x) * goal_lerp;
        y = last_y_ = old_y + (goal_y - old_y) * goal_lerp;
    }
    foes::Enemy::on_step();
}

// --- the vampire ---

void EnemyVampire::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    set_timer(decide_timer, static_cast<double>(rng().whole(180, 240)));
}

// Takes `tile_timer` and `decide_timer` for itself; the base class sees only the others.
void EnemyVampire::on_timer(int n) {
    if (n == tile_timer) {
        open_tile_only(*this);
    } else if (n == decide_timer) {
        // Armed before `decide()`, which may destroy the vampire.
        set_timer(decide_timer, static_cast<double>(rng().whole(180, 240)));
        decide();
    } else {
        foes::Enemy::on_timer(n);
    }
}

// A decision either calls a bat or flies off. `bat_count` rises at the end of a decision that did
// not fly, so it goes 0, 1, 2 and the third one leaves. Decisions skipped for a fight, a stun or
// the input lock do not count.
void EnemyVampire::decide() {
    if (!input_on() || in_fight(*this)) return;
    if (status_paralysis > 0) {
        set_timer(paralysis_timer, stun_frames);
        return;
    }
    if (bat_count >= bat_count_to_fly - 0.00001) {
        fly_off();
        return;
    }
    // With four bats already on the board it calls none, but the decision still counts toward
    // flying off.
    if (rt().count(kind::enemy_vampire_bat) < bat_cap) {
        // The three arrays share one order: right, left, down, up. A side is used once in a
        // vampire's life, even if its bat is gone by the next decision.
        double* used[] = {&bat_right, &bat_left, &bat_down, &bat_up};
        const double dx[] = {board::cell_size, -board::cell_size, 0, 0};
        const double dy[] = {0, 0, board::cell_size, -board::cell_size};
        bool called = false;
        for (int side = 0; side < 4 && !called; ++side) {
            if (*used[side] == 1 || rt().meeting(*this, x + dx[side], y + dy[side], kind::rigid)) continue;
            const double bx = x + dx[side], by = y + dy[side];
            rt().create<EnemyVampireBat>(bx, by);
            // The swirl is raised by the same 32 pixels as the bat's `fly_height`.
            rt().create<SummonEnemy>(bx, by - 32);
            *used[side] = 1;
            audio_play_pitch("sfx_bat_scream");
            called = true;
        }
        if (!called) {
            audio_play_pitch("sfx_vampire_scream");
            fly_off();
            // The vampire is destroyed by now, so it must not go on to the count below.
            return;
        }
    }
    bat_count += 1;
}

// Nothing is handed to the bat: the vampire that lands is a new one, with `bat_count` at 0 and its
// four sides unused.
void EnemyVampire::fly_off() {
    rt().create<GraveyardBat>(x, y);
    rt().create<VampireTransformation>(x, y);
    destroy();
}

// --- the swirls ---

void VampireTransformation::on_create() {
    sprite_index = sprites().get("spr_vampire_transformation", 32, 32, 1);
    image_speed = 0;
    depth = -30000;
}

void SummonEnemy::on_create() {
    sprite_index = sprites().get("spr_summon_enemy", 32, 32, 1);
    image_speed = 0;
    depth = -30000;
}

// The size swings between 1 and 0.6 with a period of 20 frames: after 10 steps `counter` is 1, the
// cosine -1 and the scale 0.6. From full opacity, 50 steps of 0.02 bring the alpha to 0, where the
// swirl destroys itself; the tolerance covers rounding.
void GraveyardSwirl::on_step() {
    image_angle += turn();
    counter += 0.1;
    image_xscale = image_yscale = 0.8 + 0.2 * std::cos(counter * std::numbers::pi);
    image_alpha -= fade;
    if (image_alpha <= 0.00001) destroy();
}

// --- the flights ---

void Flight::start(const Entity& e, double gx, double gy) {
    start_x = e.x;
    start_y = e.y;
    goal_x = gx;
    goal_y = gy;
    goal_lerp = 0;
    z_speed = 5;
}

bool Flight::step(Entity& e) {
    // The second condition lets the hop leave the ground from height 0. Starting at speed 5 and
    // losing 0.2 a frame, it peaks at 65 after 25 frames and is back down to about 5 at the 50th,
    // when the glide arrives.
    if (height > 0 || z_speed > 0) {
        height = std::max(0.0, height + z_speed);
        z_speed -= 0.2;
        if (height == 0) z_speed = 0;
    }
    // The position is worked out anew from both ends, so the scroll has to be added to them;
    // shifting the entity alone would be overwritten below.
    const Point m = scroll_motion();
    start_x += m.x;
    start_y += m.y;
    goal_x += m.x;
    goal_y += m.y;
    goal_lerp = std::min(1.0, goal_lerp + 0.02);
    // Snapping to 1 makes the exact comparison in the return reliable.
    if (goal_lerp > 1 - 0.00001) goal_lerp = 1;
    e.x = start_x + (goal_x - start_x) * goal_lerp;
    e.y = start_y + (goal_y - start_y) * goal_lerp;
    return goal_lerp == 1;
}

void GraveyardBat::on_create() {
    sprite_index = sprites().get(new_game_plus() ? "spr_dark_graveyard_bat" : "spr_graveyard_bat", 32, 32, 4);
    image_speed = 0.5;
    double gx = x, gy = y;
    const double vh = rt().view().h;
    // Draws random tiles until one is on screen, free of anything rigid and in the upper 70% of
    // the view; in a view 1000 high, y may be at most 700. The tries are limited because there may
    // be no such tile.
    for (int i = 0; i < landing_tries; ++i) {
        const Entity* t = rt().random_instance(kind::tile);
        if (!t) break;
        if (rigid_at(t->x, t->y) || t->y > lowest_share * vh || !board::is_on_screen(t->x, t->y)) continue;
        gx = t->x;
        gy = t->y;
        break;
    }
    // Without a landing place it comes down on the tile beneath it, or on its own spot if there is
    // none.
    if (gx == x && gy == y) {
        if (const board::Tile* under = board::tile_at(x, y)) {
            gx = under->x;
            gy = under->y;
        }
    }
    marker_ = occupy(gx, gy);
    flight_.start(*this, gx, gy);
    sync();
}

// Copies one way only: a value written to these fields from outside does not steer the flight and
// is replaced at the next step.
void GraveyardBat::sync() {
    goal_x = flight_.goal_x;
    goal_y = flight_.goal_y;
    goal_lerp = flight_.goal_lerp;
    height = flight_.height;
    z_speed = flight_.z_speed;
}

void GraveyardBat::on_step() {
    depth = -y - 64;
    const bool arrived = flight_.step(*this);
    sync();
    if (!arrived) return;
    rt().create<EnemyVampire>(x, y);
    rt().create<VampireTransformation>(x, y);
    unoccupy(marker_);
    destroy();
}

void GraveyardBat::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y, 0.5, 0.5, 0, gfx::c_white, 1);
    // It looks larger the higher it is, up to 1.325 times at the hop's peak of 65; the shadow
    // stays on the ground at a fixed size.
    const double s = 1 + 0.005 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - 32 - height, s, s, 0, gfx::c_white, image_alpha);
}

// --- the called bat ---

void EnemyVampireBat::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    image_xscale = image_yscale = 0.2;
}

// Grows from 0.2 to full size in 16 steps. The base step may end the bat, so the height of the
// picture is matched only if it is still alive.
void EnemyVampireBat::on_step() {
    image_xscale = std::min(1.0, image_xscale + grow);
    foes::Enemy::on_step();
    if (alive()) image_yscale = image_xscale;
}

// --- the ghost ---

void EnemyGhost::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
}

void EnemyGhost::on_timer(int n) {
    if (n == tile_timer) open_tile_only(*this);
    else foes::Enemy::on_timer(n);
}

void EnemyGhost::on_step() {
    foes::Enemy::on_step();
    if (!alive() || !input_on()) return;
    // After a flight this ghost is destroyed, so the step must end here.
    if (try_flight()) return;
    // Renews the stun each time its timer has run out, for as long as the paralysis lasts.
    if (status_paralysis > 0 && timer(paralysis_timer) < 1) set_timer(paralysis_timer, stun_frames);
}

// Looks for a tile 256 pixels above the hero, then one cell to the right of that, then one to the
// left. With the hero at y = 600, the ghost must be below 920 and aims at 344. If no tile fits, it
// stays and tries again in the next step.
bool EnemyGhost::try_flight() {
    const hero::Hero* h = hero::the_hero();
    if (!h || rt().count(kind::enemy) >= foe_cap || y - h->y <= behind || status_paralysis > 0) return false;
    const double px = h->x, py = h->y - ahead;
    const board::Tile* goal = nullptr;
    if (const board::Tile* t = board::tile_at(px, py); t && !rigid_at(t->x, t->y)) goal = t;
    for (double side : {board::cell_size, -board::cell_size}) {
        if (goal) break;
        const board::Tile* t = board::tile_at(px + side, py);
        if (t && !rt().at_point(t->x, t->y, kind::block) && !rt().at_point(t->x, t->y, kind::enemy)) goal = t;
    }
    if (!goal) return false;
    if (auto* f = rt().create<GraveyardGhostMove>(x, y)) {
        f->energy = energy;
        f->aim(goal->x, goal->y);
    }
    destroy();
    return true;
}

void GraveyardGhostMove::on_create() {
    sprite_index =
        sprites().get(new_game_plus() ? "spr_dark_graveyard_ghost_move" : "spr_graveyard_ghost_move", 32, 32, 4);
    image_speed = 0;
    image_index = 2;
    audio_play("sfx_ghost_laugh", 0.5);
    // Filled with its own place so that the after-images start there and not at the scene's
    // origin.
    shadow_x.fill(x);
    shadow_y.fill(y);
    shadow_h.fill(0);
    // A flight to its own spot, until `aim` gives it the real goal before its first step.
    flight_.start(*this, x, y);
    sync();
}

void GraveyardGhostMove::aim(double gx, double gy) {
    flight_.start(*this, gx, gy);
    // The marker is not kept here; `on_step` finds it again by its place on landing.
    occupy(gx, gy);
    sync();
}

void GraveyardGhostMove::sync() {
    goal_x = flight_.goal_x;
    goal_y = flight_.goal_y;
    goal_lerp = flight_.goal_lerp;
    height = flight_.height;
    z_speed = flight_.z_speed;
}

void GraveyardGhostMove::on_step() {
    depth = -y - 64;
    const bool arrived = flight_.step(*this);
    sync();
    // Runs from the oldest entry down, so each takes its newer neighbour's value before that one
    // is overwritten; the other way round, the newest would fill them all.
    for (int i = images - 1; i > 0; --i) {
        shadow_x[static_cast<std::size_t>(i)] = shadow_x[static_cast<std::size_t>(i - 1)];
        shadow_y[static_cast<std::size_t>(i)] = shadow_y[static_cast<std::size_t>(i - 1)];
        shadow_h[static_cast<std::size_t>(i)] = shadow_h[static_cast<std::size_t>(i - 1)];
    }
    shadow_x[0] = x;
    shadow_y[0] = y;
    shadow_h[0] = height;
    // `struck` limits this to one strike, just past four fifths of the way. The lightning goes
    // where the hero stands at that moment, and the after-images end with it.
    if (struck == 0 && goal_lerp > strike_at) {
        struck = 1;
        image_index = 3;
        shadow_active = 0;
        if (const hero::Hero* h = hero::the_hero()) rt().create(kind::graveyard_lightning, h->x, h->y);
    }
    if (!arrived) return;
    if (auto* g = rt().create<EnemyGhost>(x, y)) {
        // The carried energy is capped at the new ghost's maximum, and `lost_energy` starts level
        // with it.
        g->energy = g->lost_energy = std::min(energy, g->max_energy);
    }
    if (Entity* m = rt().at_point(x, y, kind::tile_occupy)) m->destroy();
    destroy();
}

void GraveyardGhostMove::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + 16, 0.75, 0.75, 0, gfx::c_white, 1);
    const double s = 1 + 0.005 * height;
    if (shadow_active == 1)
        for (int i = images - 1; i >= 0; --i) {
            const auto k = static_cast<std::size_t>(i);
            gfx::draw_sprite_ext(sprite_index, image_index, shadow_x[k], shadow_y[k] - shadow_h[k], s, s, 0,
                                 gfx::c_white, 0.6 - i / 8.0);
        }
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, s, s, 0, gfx::c_white, image_alpha);
}

// --- the midboss ---

void MidbossVampire::on_create() {
    foes::Midboss::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
}

// Opens the tile in its own way, as the vampire and the ghost do, and leaves the other timers to
// the midboss base.
void MidbossVampire::on_timer(int n) {
    if (n == tile_timer) open_tile_only(*this);
    else foes::Midboss::on_timer(n);
}

}  // namespace pelg::worlds
