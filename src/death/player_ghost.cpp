/*
 * Runs the Last Wish walk: `raise_ghost` picks a tile, pauses the world except the hero and the
 * board, and creates a ghost that has to reach the body. Its time limit is the purse or the score,
 * which `drain` spends. Two ways lead out, and both wake the paused world: `fail` when the amount
 * is gone, `revive` when the ghost touches the hero. In between, `on_step` moves it from tile
 * centre to tile centre, with `move_lerp` running from 0 at the old centre to 1 at the goal.
 */
#include "death/player_ghost.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/board_geometry.hpp"
#include "board/board_globals.hpp"
#include "board/board_peers.hpp"
#include "board/controller.hpp"
#include "board/cursor.hpp"
#include "board/horde.hpp"
#include "board/marker.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "death/death.hpp"
#include "endless/endless_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/played_world.hpp"
#include "frame/view_control.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::death {

using board::cell_size;

namespace {

constexpr double min_hero_distance = 256;
constexpr double side_margin = 64;
constexpr double top_margin = 192;
constexpr double bottom_margin = 64;
constexpr double overlay_strength = 0.3;
constexpr double horde_overlay_cap = 0.2;

const bool registered =
    register_kind<PlayerGhost, Entity>({.groups = {kind::move}, .collides = {kind::player}, .fields = [] {
                                            std::vector<FieldAccess> f = board::walker_fields();
                                            f.push_back(field("max_jewels", &PlayerGhost::max_jewels));
                                            f.push_back(field("min_jewels", &PlayerGhost::min_jewels));
                                            f.push_back(field("last_wish_alpha", &PlayerGhost::last_wish_alpha));
                                            f.push_back(field("player_image", &PlayerGhost::player_image));
                                            f.push_back(field("arrow_image", &PlayerGhost::arrow_image));
                                            f.push_back(field("world_was_running", &PlayerGhost::world_was_running));
                                            return f;
                                        }()});

// A clock stepped by a fraction, whole again where it should be, and back to 0 at `wrap`.
void advance(double& clock, double rate, double wrap) {
    clock += rate;
    // Adding 0.2 again and again drifts off the whole numbers in floating point; snapping stops
    // the error from building up. With rate 0.2 and wrap 4 the clock is back at 0 after 20 calls.
    if (real_eq(clock, std::round(clock))) clock = std::round(clock);
    if (real_ge(clock, wrap)) clock = 0;
}

hero::Hero* body() { return hero::the_hero(); }

KindNumber named(const char* name) { return pelg::kind_number(name); }

// The kinds the board needs while the ghost walks: they are woken again after the pause.
void wake_board_kinds(std::vector<const Entity*>& keep) {
    const KindNumber kinds[] = {kind::block,  kind::tile,   board::Controller::kind_number, kind::view_control,
                                kind::cursor, kind::marker, named("pause_button")};
    for (KindNumber k : kinds) {
        if (k == no_kind) continue;
        rt().each(k, [&](Entity& e) { keep.push_back(&e); });
    }
}

}  // namespace

// The timer counts down, so a full period gives `from` and 0 gives `to`: from 10 to 4, half a
// period left gives 7. The result is whole and not below 0, even when `to` is negative.
double drained_value(double from, double to, int timer) {
    const double t = std::clamp(static_cast<double>(timer), 0.0, static_cast<double>(PlayerGhost::drain_period));
    return std::max(0.0, std::round(from + (to - from) * (1 - t / PlayerGhost::drain_period)));
}

// Makes two passes over one shuffled list, so the first tile to meet the strict rule is a random
// choice among those that do. The fallback drops the distance and margin limits but still wants a
// free tile in view; with none, the result is empty and no ghost can rise.
std::optional<Spot> ghost_spot(double hero_x, double hero_y) {
    const View& v = rt().view();
    const double scene_w = rt().scene_state().width;
    std::vector<const board::Tile*> tiles;
    rt().each(kind::tile, [&](Entity& e) {
        if (auto* t = dynamic_cast<board::Tile*>(&e)) tiles.push_back(t);
    });
    rng().shuffle(tiles);
    auto free_centre = [](const board::Tile& t) { return rt().at_point(t.x, t.y, kind::rigid) == nullptr; };
    auto in_view = [&](const board::Tile& t) { return t.x > v.x && t.x < v.x + v.w && t.y > v.y && t.y < v.y + v.h; };
    // The rule: each tile once, in random order.
    for (const board::Tile* t : tiles) {
        // Height is judged within the view, sideways place within the scene. With the view's top
        // at 500 and a height of 900, a tile's y must lie between 692 and 1336.
        const double vy = t->y - v.y;
        if (std::hypot(t->x - hero_x, t->y - hero_y) <= min_hero_distance) continue;
        if (!(t->x > side_margin && t->x < scene_w - side_margin)) continue;
        if (!(vy > top_margin && vy < v.h - bottom_margin)) continue;
        if (!free_centre(*t)) continue;
        return Spot{t->x, t->y};
    }
    // The fallback: the free tile of the view farthest from the body.
    const board::Tile* best = nullptr;
    // Starting below 0 lets even a tile right at the body, at distance 0, be taken when it is the
    // only one.
    double best_d = -1;
    for (const board::Tile* t : tiles) {
        if (!in_view(*t) || !free_centre(*t)) continue;
        const double d = std::hypot(t->x - hero_x, t->y - hero_y);
        if (d > best_d) {
            best_d = d;
            best = t;
        }
    }
    if (!best) return std::nullopt;
    return Spot{best->x, best->y};
}

// The spot is sought before control, cloud or pause is touched, so on false `death_handling` can
// go straight on with the ordinary fall. The ghost is created after the pause and is therefore not
// caught by it.
bool raise_ghost(hero::Hero& h, bool world_was_running) {
    const std::optional<Spot> spot = ghost_spot(h.x, h.y);
    if (!spot) return false;
    // 1.
    frame_globals().control = 0;
    // 3. The Horde's cloud over the whole view (spread before the Horde itself is paused,
    // which no search finds).
    if (auto* horde = static_cast<board::EvilHorde*>(rt().first(board::EvilHorde::kind_number)))
        horde->spread_over_view();
    // 2. The pause, and the board woken again.
    std::vector<const Entity*> keep{&h};
    wake_board_kinds(keep);
    rt().deactivate_all_except(keep);
    // 4 and 5.
    auto* g = rt().create<PlayerGhost>(spot->x, spot->y);
    g->world_was_running = world_was_running ? 1 : 0;
    return true;
}

// --- the ghost ---

PlayerGhost::PlayerGhost() {
    // Its outline: the hero's, standing on its feet at (x, y).
    mask.shape = Mask::Shape::rectangle;
    mask.left = -20;
    mask.right = 20;
    mask.top = -48;
    mask.bottom = 0;
    move_lerp = 1;
    policy.walled_in_throw = false;
    policy.taps = board::ghost_taps;
}

// Returns a reference, so `drain` writes straight into the score or the purse. Without a hero it
// yields a shared 0; `drain` stops at once on that and never writes to it.
double& PlayerGhost::drained() {
    static double none = 0;
    if (in_endless()) return endless_globals().points;
    hero::Hero* h = body();
    return h ? h->tmp_jewels : none;
}

// Value 2 counts jewels; in the endless scene it is converted to points, matching what `drained`
// refers to there.
double PlayerGhost::period_drain() {
    const double v2 = hero::ability_value_2(last_wish_ability);
    return in_endless() ? v2 * endless_points_per_jewel : v2;
}

void PlayerGhost::on_create() {
    // 1. The tile under it opens toward free neighbours, and a closed one opens at random.
    board::object_check_neighbor(*this);
    board::object_check_tile(*this, board::CheckTile::open);
    // 2. The first period costs nothing.
    set_timer(0, drain_period);
    // With both ends equal, `drained_value` gives the same amount at every timer reading until
    // `drain` sets the first real range.
    max_jewels = min_jewels = drained();
    last_wish_alpha = 0;
    // 3.
    new_direction = old_direction = wrap_360(board_globals().world_direction + 180);
    image_index = hero::Hero::facing_block(new_direction);
    player_movement.clear();
    player_wait = 0;
    player_walk = 1;
    move_lerp = 1;
    // Start and goal on the same spot with `move_lerp` at 1 count as an arrival, so the first step
    // may already choose a goal.
    old_x = goal_x = x;
    old_y = goal_y = y;
    player_kick = player_bump = player_jump = 0;
    player_height = z_speed = 0;
    player_land_x = player_land_y = -1;
    if (Entity* m = rt().first(board::Marker::kind_number)) marker = m;
    // 4.
    find_path();
    // 5.
    image_speed = 0;
    sprite_index = hero::Hero::class_picture();
    move_speed = hero::ability_value_1(last_wish_ability);
}

void PlayerGhost::on_scene_end() { player_movement.clear(); }

// The order matters. A goal chosen in 1 is walked toward in the same frame, while the ice flag it
// reads comes from the previous step's test. The drain stands last because it can destroy the
// ghost.
void PlayerGhost::on_step() {
    depth = -y;
    choice_at_centre();  // 1
    walk();              // 2
    re_path();           // 3
    ice_sheet_test();    // 4
    waiting();           // 5
    walk_animation();    // 6
    bump_hop();          // 7
    record_press();      // 8
    drain();             // 9
}

void PlayerGhost::choice_at_centre() {
    if (player_wait != 0 || player_combat != 0 || player_walk != 1 || !real_ge(move_lerp, 1)) return;
    if (player_kick != 0 || move_speed <= 0) return;
    // On ice the ghost has no choice: it slides on to the next tile in its direction. Where there
    // is no tile the goal is its own position, so it stays there for one leg and then tries again.
    if (player_ice == 1) {
        old_x = goal_x;
        old_y = goal_y;
        const board::Tile* next =
            board::tile_at(x + lengthdir_x(cell_size, new_direction), y + lengthdir_y(cell_size, new_direction));
        goal_x = next ? next->x : x;
        goal_y = next ? next->y : y;
        move_lerp = 0;
        return;
    }
    get_new_goal(true, false);
}

void PlayerGhost::walk() {
    if (player_wait != 0 || player_combat != 0 || player_walk != 1 || player_kick != 0) return;
    // The test is `> 1`, not `>= 1`, and the position is set before the clock moves on. So a frame
    // with `move_lerp` at exactly 1 still puts the ghost right on its goal.
    if (move_speed <= 0 || move_lerp > 1) return;
    x = old_x + (goal_x - old_x) * move_lerp;
    y = old_y + (goal_y - old_y) * move_lerp;
    move_lerp = std::min(1.0, move_lerp + move_speed / cell_size);
}

// `move_check` works as a latch: it is set while the path is empty and cleared by the first step
// that finds one, so each newly filled path asks for a goal here only once.
void PlayerGhost::re_path() {
    if (player_movement.empty()) {
        move_check = 1;
    } else if (move_check == 1) {
        get_new_goal(false, true);
        move_check = 0;
    }
}

void PlayerGhost::ice_sheet_test() {
    // Only the snowfield level's sheets carry it; the endless stage's do not.
    if (rt().scene() == scene::level_snowfield && rt().at_point(x, y, board::board_peers().ice_sheet)) {
        // Ice also ends a wait, or the ghost would stand still, since `choice_at_centre` and
        // `walk` both refuse to run while `player_wait` is set.
        player_wait = 0;
        player_walk = 1;
        player_ice = 1;
    } else {
        player_ice = 0;
    }
}

void PlayerGhost::waiting() {
    if (player_wait == 1) {
        advance(arrow_image, 0.4, 15);
        player_walk = 1;
        get_new_goal(false, true);
    } else if (player_walk == 0) {
        advance(arrow_image, 0.4, 15);
    }
}

void PlayerGhost::walk_animation() {
    const bool still = rt().scene() == scene::level_sea || (rt().scene() == scene::level_snowfield && player_ice == 1);
    if (player_wait == 0 && player_combat == 0) {
        // In the sea level and on ice the walking picture freezes where it is, but the facing
        // still follows `new_direction`.
        if (!still) advance(player_image, 0.2, 4);
        image_index = hero::Hero::facing_block(new_direction) + player_image;
    }
    if (player_walk == 0) image_index = hero::Hero::facing_block(new_direction);
}

void PlayerGhost::bump_hop() {
    if (player_bump != 1 || player_kick != 0) return;
    flight_arc(0.05, 0, 0);
    // Until `player_land` reaches 1 the hop goes on. Then the ghost is set on the tile's centre
    // and its height cleared before a new goal is asked for, so the next leg starts from the
    // ground.
    if (!real_ge(player_land, 1)) return;
    if (const board::Tile* t = board::tile_at(x, y)) {
        x = t->x;
        y = t->y;
    }
    player_height = z_speed = 0;
    player_bump = 0;
    get_new_goal(false, true);
}

void PlayerGhost::drain() {
    hero::Hero* h = body();
    double& left = drained();
    if (left <= 0) {
        if (h) fail(*h);
        else destroy();
        return;
    }
    // At the end of a period only the new range is set: with 50 left and a drain of 5 it runs from
    // 50 to 45, and the amount itself falls over the following frames. A lower end below 0 is
    // fine, as `drained_value` stops at 0 and the next step fails.
    if (timer(0) < 1) {
        set_timer(0, drain_period);
        max_jewels = left;
        min_jewels = left - period_drain();
    } else {
        left = drained_value(max_jewels, min_jewels, timer(0));
    }
}

// `death_handling` acts on the alarm values 30 and 0 and otherwise only counts down, so -1 passes
// both. A value below 0 also tells the status display that the game over has run.
void PlayerGhost::fail(hero::Hero& h) {
    h.event_user(9);
    h.death_alarm = -1;  // the game over has come: the fall never runs again for this death
    rt().activate_all();
    destroy();
}

void PlayerGhost::revive(hero::Hero& h) {
    ProgressionGlobals& g = progression_globals();
    // 1.
    h.show_class_picture();
    // Half the maximum, rounded up: 25 gives 13. `death_alarm` needs no reset, because
    // `death_handling` leaves it alone while a ghost walks.
    g.energy = std::ceil(g.max_energy * 0.5);
    // 2.
    rt().activate_all();
    // The Horde is paused during the walk and a search would not find it, so this must follow
    // `activate_all`.
    if (auto* horde = static_cast<board::EvilHorde*>(rt().first(board::EvilHorde::kind_number))) horde->back_to_band();
    // 3. The board runs again where it scrolls at all, and where it followed the hero when
    // he fell: a level whose board only follows him (no scroll speed of its own) would
    // otherwise stand still for the rest of the level.
    if (board::Controller* c = board::controller())
        if (board_globals().world_speed_start > 0 || world_was_running == 1) c->world_speed = 0.5;
    // 4 and 5.
    frame_globals().control = 1;
    destroy();
}

void PlayerGhost::on_collision(Entity& other) {
    // A ghost already destroyed by `fail` in this frame must not revive the hero after his game
    // over.
    if (!alive()) return;
    if (auto* h = dynamic_cast<hero::Hero*>(&other)) revive(*h);
}

void PlayerGhost::on_draw() {
    // 1 and 2. The flicker.
    image_alpha = real_eq(image_alpha, 0.5) ? 0.3 : 0.5;
    // A higher hop looks nearer: at height 20 the picture is drawn 1.2 times as large.
    const double grow = 1 + player_height * 0.01;
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x, y - player_height, grow, grow, 0, gfx::c_white, image_alpha);
    // 3. The arrows of its ways.
    if (player_wait == 1 || player_walk == 0) {
        const SpriteId arrow = sprites().get("spr_arrow", 32, 32, 8);
        // `arrow_image` runs to 15 but the pictures end at 7, so the last one is held for the rest
        // of each round.
        for (double d : player_movement)
            gfx::draw_sprite_ext(arrow, std::min(arrow_image, 7.0), x + lengthdir_x(64, d), y + lengthdir_y(64, d), 1,
                                 1, d, gfx::c_white, 1);
    }
    // 4. The overlay of the last wish over the whole scene.
    const double cap = rt().scene() == scene::level_horde ? horde_overlay_cap : 1.0;
    // Adds 0.05 a draw. The overlay's final opacity is 0.3 in most levels, but 0.3 x 0.2 = 0.06 in
    // the Horde's.
    last_wish_alpha = std::min(cap, last_wish_alpha + 0.05);
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    const SceneDef& s = rt().scene_state();
    gfx::draw_sprite_tiled_area_ext(sprites().get("spr_last_wish_overlay", 32, 32, 1), 0, 0, 0, 0, 0, s.width,
                                    std::max(s.height, rt().view().y + rt().view().h), 1, 1, gfx::c_white,
                                    overlay_strength * last_wish_alpha);
    // The blend mode outlasts this call; left additive, it would brighten the body below and
    // whatever is drawn next.
    gfx::draw_set_blend_mode(gfx::Blend::normal);
    // 5. The body over the overlay.
    if (hero::Hero* h = body(); h && sprites().valid(h->sprite_index))
        gfx::draw_sprite_ext(h->sprite_index, h->image_index, h->x, h->y, 1, 1, 0, gfx::c_white, 1);
}

}  // namespace pelg::death
