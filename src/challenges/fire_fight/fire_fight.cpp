/*
 * Runs a timed board on which fires are thrown, grow in place and spread, while the player puts
 * them out with water splashed from the ponds. The controller works from timers: `spawn` throws
 * fires at free tiles away from the hero, `drop` adds jewels, and both gaps shrink with the frames
 * left on the clock. A fire glides to its goal, settles in `land`, then grows until it throws
 * fires of its own. A pressed pond sends out water, which calls `douse` on the first fire it meets
 * on the ground. A settled fire that touches the hero cuts the clock to 1 and so ends the run.
 */
#include "challenges/fire_fight/fire_fight.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_parts.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"

namespace pelg::challenges {

namespace {

// The ruin's floor: every tile a random piece (closed ones are opened at the intro), the
// walls, ponds and fires of `pieces` on it, the hero in the middle of the hall.
const BoardLayout board_layout{{
                                   "      ",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                               },
                               2,
                               4};

// What stands on the floor: 'w' a wall piece, 'p' a pond, 'f' a fire. The open hall of four
// columns is ringed by the ruin's walls and pools. A fire burns in each corner hearth, shut in
// by a wall and a pond on its sides, so that the hero can never step onto it; its one open
// neighbour is the hall's corner tile, its mouth, and a pond beside that mouth reaches both.
// A spread that lands on a wall or a pond goes out, so a hearth throws its fire into the hall
// only through its mouth. Walls and ponds hold their tiles against swaps; fires and jewels
// stay where they lie while the tiles under them are swapped.
constexpr const char* pieces[] = {
    "      ",  //
    "fwppwf",  //
    "p    p",  //
    "w    w",  //
    "p    p",  //
    "w    w",  //
    "p    p",  //
    "fwppwf",  //
};

// The wall pieces' frames and the placed fires' stages, in placement order.
constexpr int wall_frames[] = {6, 4, 6, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                               4, 4, 4, 4, 4, 1, 2, 2, 2, 2, 3, 4, 4, 4, 4, 5, 6, 6};
// Entries are taken from the front, so the four 'f' cells of `pieces` all get stage 2: a hearth is
// full-grown from the start and spreads at its first growth tick.
constexpr int fire_stages[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 0, 1, 1, 0, 1};

void add_pieces() {
    // Walls and fires take their frames and stages in placement order.
    std::size_t walls = 0, fires = 0;
    // The counters are captured by reference and live only as long as this call. The setup
    // functions inside the placements outlive it, so they hold their own copy of the frame or
    // stage.
    add_challenge_pieces(scene::challenge05, pieces, [&walls, &fires](char cell, double x, double y) {
        if (cell == 'w') {
            const int frame = wall_frames[walls++ % std::size(wall_frames)];
            return Placement{ChallengeWall::kind_number, x, y, 0, [frame](Entity& e) { e.image_index = frame; }};
        }
        if (cell == 'p') return Placement{ChallengePond::kind_number, x, y, 0, {}};
        if (cell == 'f') {
            const int stage = fire_stages[fires++ % std::size(fire_stages)];
            // The stage must be applied after `on_create`, which sets `growth` back to 0.
            return Placement{ChallengeFire::kind_number, x, y, 0,
                             [stage](Entity& e) { static_cast<ChallengeFire&>(e).growth = stage; }};
        }
        return Placement{};
    });
}

const bool registered = [] {
    const std::vector<KindNumber> blocks = {kind::move, kind::rigid};
    bool ok = register_challenge<FireFight>();
    // Each registration stands left of `&& ok`, so it still runs when an earlier one has returned
    // false.
    ok = register_kind<ChallengeWall, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<ChallengePond, board::Block>(
             {.groups = blocks, .fields = {field("touched", &ChallengePond::touched)}}) &&
         ok;
    ok = register_kind<ChallengeFire, Entity>(
             {.collides = {kind::challenge_player},
              .fields = {field("growth", &ChallengeFire::growth), field("goal_x", &ChallengeFire::goal_x),
                         field("goal_y", &ChallengeFire::goal_y), field("goal_lerp", &ChallengeFire::goal_lerp),
                         field("height", &ChallengeFire::height), field("z_speed", &ChallengeFire::z_speed)}}) &&
         ok;
    ok = register_kind<ChallengeWater, Entity>(
             {.fields = {field("height", &ChallengeWater::height), field("z_speed", &ChallengeWater::z_speed),
                         field("fade", &ChallengeWater::fade)}}) &&
         ok;
    add_challenge_scene(scene::challenge05, board_layout, FireFight::kind_number);
    add_pieces();
    return ok;
}();

bool wall_or_pond_at(double x, double y) {
    return rt().at_point(x, y, ChallengeWall::kind_number) || rt().at_point(x, y, ChallengePond::kind_number);
}

// The distance from a point to the nearest part of an entity's box.
double distance_to(const Entity& e, double px, double py) {
    const Bounds b = e.bounds();
    // An entity without a box is measured from its origin.
    if (b.type == Bounds::Type::none) return std::hypot(e.x - px, e.y - py);
    // On each axis at most one of the two differences is positive, and inside the box's span the 0
    // wins. A point 30 left of the box and level with it gives dx = 30, dy = 0, distance 30.
    const double dx = std::max({b.left - px, 0.0, px - b.right});
    const double dy = std::max({b.top - py, 0.0, py - b.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

const ChallengeRules& fire_fight_rules() {
    // Static because the controller keeps the address of these rules in `rules`.
    static const ChallengeRules r{.number = 5,
                                  .scene = scene::challenge05,
                                  .title_key = "WM_challenge05",
                                  .description_key = "CH_challenge05desc",
                                  .sheet = 66,
                                  .limit_seconds = {45, 45, 45, 45},
                                  .fixed_limit = true,
                                  .hero_speed = 4,
                                  .swap_cursor = true,
                                  .spawner = true,
                                  .display = Display::points,
                                  .result_key = "CH_challengeresults01"};
    return r;
}

// --- the controller ---

FireFight::FireFight() { rules = &fire_fight_rules(); }

void FireFight::on_create() {
    energy = max_energy = hearts;
    Challenge::on_create();
}

void FireFight::on_timer(int n) {
    Challenge::on_timer(n);
    // `drop` re-arms its own timer, so a tick that is refused here also ends the chain of drops.
    if (n == timer_drop && phase == phase_running && timer(timer_clock) >= 1) drop();
}

void FireFight::own_intro() {
    // Every closed tile opens; the walls and ponds close theirs again.
    rt().each(board::Tile::kind_number, [](Entity& e) {
        auto& t = static_cast<board::Tile&>(e);
        // Tiles under a wall or pond are passed over, which needs those pieces to be standing in
        // the scene already.
        if (t.is_closed() && !wall_or_pond_at(t.x, t.y)) board::object_check_tile(t, board::CheckTile::open);
    });
}

void FireFight::own_start() { set_timer(timer_drop, first_drop); }

void FireFight::removals() {
    remove_all(ChallengeDropJewel::kind_number);
    set_timer(timer_drop, -1);
}

// With 1350 frames on the clock the gap is 7 * 1350 / 30 = 315 frames; below about 257 frames the
// floor of 60 takes over.
double FireFight::spawn_gap() const { return std::max(7 * timer(timer_clock) / 30.0, 60.0); }

// Draws random tiles up to `fire_tries` times, and a refused tile may be drawn again. On false, x
// and y are left as they were, so the caller must not use them.
bool FireFight::fire_goal(double& x, double& y) {
    const ChallengePlayer* hero = the_challenge_player();
    for (int i = 0; i < fire_tries; ++i) {
        const Entity* t = rt().random_instance(board::Tile::kind_number);
        if (!t) return false;
        if (rt().at_point(t->x, t->y, ChallengeFire::kind_number) || wall_or_pond_at(t->x, t->y)) continue;
        // Measured from the tile's centre to the edge of the hero's box, not to his origin.
        // Without a hero any free tile will do.
        if (hero && distance_to(*hero, t->x, t->y) <= hero_distance) continue;
        x = t->x;
        y = t->y;
        return true;
    }
    return false;
}

void FireFight::spawn() {
    const double w = rt().scene_state().width;
    const double fx = static_cast<double>(rng().whole(128, static_cast<long long>(w) - 50));
    const double fy = rng().whole(0, 1) == 0 ? 64 : rt().view().h - 24;
    // The fire is made before its goal is known; if no goal turns up it is destroyed again in the
    // same call, before it can settle at the edge.
    auto* fire = rt().create<ChallengeFire>(fx, fy);
    if (!fire) return;
    double gx = 0, gy = 0;
    if (fire_goal(gx, gy)) fire->throw_to(gx, gy);
    else fire->destroy();
}

bool FireFight::drop_place(double& x, double& y) {
    for (int i = 0; i < drop_tries; ++i) {
        const Entity* t = rt().random_instance(board::Tile::kind_number);
        if (!t) return false;
        if (wall_or_pond_at(t->x, t->y)) continue;
        x = t->x;
        y = t->y;
        return true;
    }
    // The random tries can all miss on a crowded board, so a plain walk then takes the first tile
    // without a wall or pond. The result is false only when there is no such tile.
    bool found = false;
    rt().each(board::Tile::kind_number, [&](Entity& t) {
        if (wall_or_pond_at(t.x, t.y)) return true;
        x = t.x;
        y = t.y;
        found = true;
        return false;
    });
    return found;
}

// `per_second` is frames of gap for each second left, so a larger value means rarer jewels. At
// difficulty 2 with 1350 frames left the gap is 45 * 1.4 = 63 frames; with 300 left, 10 * 1.4 = 14
// is raised to the least, 18.
double FireFight::drop_gap(double difficulty, double frames_left) {
    struct Pace {
        double per_second, least;
    };
    static constexpr Pace paces[] = {{1.3, 16}, {1.4, 18}, {1.5, 20}, {1.6, 22}};
    int d = static_cast<int>(difficulty);
    // A difficulty outside 1 to 4 is paced as 2, which also keeps the index within the table.
    if (d < 1 || d > 4) d = 2;
    const Pace& p = paces[d - 1];
    return std::max(frames_left / 30.0 * p.per_second, p.least);
}

void FireFight::drop() {
    double x = 0, y = 0;
    if (drop_place(x, y))
        rt().create<ChallengeDropJewel>(x + static_cast<double>(rng().whole(-drop_offset, drop_offset)),
                                        y + static_cast<double>(rng().whole(-drop_offset, drop_offset)));
    // Re-armed even when no place was found, so one failed drop does not end the chain.
    set_timer(timer_drop, drop_gap(settings_globals().difficulty, timer(timer_clock)));
}

void FireFight::own_overlay() {
    if (timer(timer_clock) < 1) return;
    const double w = rt().scene_state().width;
    const SpriteId heart = sprites().get("spr_heart_small", 10, 10, 1);
    // The row starts from `max_energy`, not from what is left, so lost hearts vanish at the right
    // and the others stay put. With 2 of 3 left they stand at w - 248 and w - 208.
    for (int i = 0; i < static_cast<int>(energy); ++i)
        gfx::draw_sprite(heart, 0, w - 128 - 40 * max_energy + 40.0 * i, 96);
}

// --- the wall ---

void ChallengeWall::on_create() {
    board::Block::on_create();
    sprite_index = sprites().get("spr_ruins_rubble", 32, 40, 8);
    image_speed = 0;
    // Only a default: the setup in `add_pieces` picks the piece, and the zero `image_speed` keeps
    // it there.
    image_index = 0;
    mask = Mask{Mask::Shape::rectangle, -64, -64, 64, 56, 0};
    set_timer(11, 3);
}

void ChallengeWall::on_step() { board::Block::on_step(); }

// --- the pond ---

void ChallengePond::on_create() {
    board::Block::on_create();
    sprite_index = sprites().get("spr_ruins_pond", 32, 32, 4);
    image_speed = 0.05;
    touched = 0;
    mask = Mask::centred_square(56);
    depth = own_depth + 10;  // flat on the ground, under what stands there
}

void ChallengePond::on_step() {
    board::Block::on_step();
    // The base step may have removed the pond.
    if (!alive()) return;
    image_speed = touched == 1 ? 0.1 : 0.05;
}

void ChallengePond::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n == 0) touched = 0;
}

void ChallengePond::on_pressed(const TouchEvent&) {
    // The sound also gates the ripple: presses while it still plays throw water but do not restart
    // the `touched` time.
    if (!mixer().is_playing("sfx_water_splash")) {
        audio_play_pitch("sfx_water_splash");
        touched = 1;
        set_timer(0, touched_frames);
    }
    for (int i = 0; i < splashes; ++i) {
        auto* w = rt().create<ChallengeWater>(x, y);
        if (!w) break;
        // These replace the direction and ground speed drawn in the water's `on_create`. Its
        // upward speed was taken from the earlier draw and stays at 5 to 8.
        w->direction = static_cast<double>(rng().whole(0, 359));
        w->speed = rng().real_range(4, 6);
    }
    play_haptic(4);
}

// --- the fire ---

void ChallengeFire::on_create() {
    sprite_index = sprites().get("spr_ruins_fire", 32, 32, 6);
    mask = Mask::centred_square(40);
    growth = 0;
    set_timer(growth_timer, static_cast<int>(rng().whole(180, 240)));
    image_speed = 0.2;
    image_index = 0;
    speed = 0;
    height = z_speed = 0;
    // With the goal on its own place and the blend at 0, a fire that is not thrown glides on the
    // spot and still passes through `land`.
    goal_x = x_start = x;
    goal_y = y_start = y;
    goal_lerp = 0;
}

void ChallengeFire::throw_to(double gx, double gy) {
    x_start = x;
    y_start = y;
    goal_x = gx;
    goal_y = gy;
    goal_lerp = 0;
    z_speed = thrown_speed;
}

void ChallengeFire::on_timer(int n) {
    if (n != growth_timer) return;
    // Re-armed before the control check, so a tick without control is lost but growth resumes
    // later. A new fire needs three ticks to spread: 180 to 240 frames, then twice 150 to 210, so
    // 480 to 660 in all.
    set_timer(growth_timer, static_cast<int>(rng().whole(150, 210)));
    if (input_globals().control == 0) return;
    if (growth < 2) growth += 1;
    else spread();
}

// The new fire starts on its parent and is thrown to a neighbouring tile without a fire. Walls and
// ponds are not tested here; a fire thrown onto one goes out in `land`. Directions may repeat
// between tries, and if none fits the new fire is destroyed.
void ChallengeFire::spread() {
    auto* fire = rt().create<ChallengeFire>(x, y);
    if (!fire) return;
    static constexpr double offsets[8][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int i = 0; i < spread_tries; ++i) {
        const auto* o = offsets[rng().whole(0, 7)];
        const double along = o[0] != 0 && o[1] != 0 ? diagonal_reach : reach;
        const double px = x + o[0] * along, py = y + o[1] * along;
        if (rt().at_point(px, py, kind_number, fire)) continue;
        const board::Tile* t = board::tile_at(px, py);
        if (!t) continue;
        fire->throw_to(t->x, t->y);
        return;
    }
    fire->destroy();
}

void ChallengeFire::on_step() {
    height += z_speed;
    z_speed -= gravity_pull;
    // At rest the pull still makes `z_speed` negative, so this reset holds the fire at height 0.
    if (height < 0) {
        height = 0;
        z_speed = 0;
    }
    // The blend alone decides when the fire lands; the height of the hop plays no part.
    if (goal_lerp < 1) {
        goal_lerp = std::min(1.0, goal_lerp + glide_rate);
        x = x_start + (goal_x - x_start) * goal_lerp;
        y = y_start + (goal_y - y_start) * goal_lerp;
        if (goal_lerp >= 1) {
            land();
            // `land` may have put the fire out.
            if (!alive()) return;
        }
    }
    // Each growth stage owns two frames: 0-1, 2-3 and 4-5. When a fire at frame 5.4 is doused to
    // stage 1, base is 2 and the index becomes 2 + 0.4, so the flicker carries on without a jump.
    const double base = 2 * std::clamp(growth, 0.0, 2.0);
    if (image_index < base || image_index >= base + 2) image_index = base + std::fmod(std::max(0.0, image_index), 1.0);
    depth = -y;
}

// Settles the fire on the centre of the tile beneath it, then tests whether it may stay. The
// newcomer yields to a fire already within `same_place`, which keeps fires from stacking, and it
// goes out on a wall or pond.
void ChallengeFire::land() {
    if (const board::Tile* t = board::tile_at(x, y)) {
        x = t->x;
        y = t->y;
    }
    bool twin = false;
    rt().each(kind_number, [&](Entity& f) {
        if (&f == this || !f.alive() || std::hypot(f.x - x, f.y - y) > same_place) return true;
        twin = true;
        return false;
    });
    if (twin) return destroy();
    if (rt().meeting(*this, x, y, ChallengeWall::kind_number) || rt().meeting(*this, x, y, ChallengePond::kind_number))
        destroy();
}

void ChallengeFire::on_collision(Entity& other) {
    if (!landed() || !alive() || other.kind() != kind::challenge_player) return;
    // A clock already at 1 or below is left alone, so a second touch cannot put off the end.
    if (Challenge* c = the_challenge(); c && c->timer(Challenge::timer_clock) > 1)
        c->set_timer(Challenge::timer_clock, 1);
    hurt_cue(x, y);
    destroy();
}

void ChallengeFire::douse() {
    // The guard makes drops of one splash that arrive together count once. A full-grown fire thus
    // takes three hits, from 2 to 1 to 0 to gone, spaced by the guard.
    if (timer(guard_timer) >= 1) return;
    set_timer(guard_timer, guard_frames);
    if (growth <= 0) destroy();
    else growth -= 1;
}

void ChallengeFire::on_draw() {
    // The shadow ignores `height` and stays on the ground, which makes the hop readable.
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + 24, 2, 2, 0, gfx::c_white, 0.6);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

// --- the water ---

void ChallengeWater::on_create() {
    sprite_index = sprites().get("spr_ruins_water_splash", 8, 8, 5);
    mask = Mask::centred_square(8);
    direction = static_cast<double>(rng().whole(0, 359));
    speed = rng().real_range(5, 8);
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    // Faster drops also fly higher, since the upward speed copies the ground speed drawn above.
    z_speed = speed;
    image_angle = static_cast<double>(rng().whole(0, 359));
    scale = rng().real_range(0.5, 1.2);
    image_speed = 0.1;
    image_index = 0;
    fade = 0;
}

void ChallengeWater::on_step() {
    // The last subtraction may dip below 0, as 0.03 - 0.1 = -0.07; the next step then sets 0.
    speed = speed > 0.01 ? speed - fric : 0;
    depth = -y;
    height += z_speed;
    z_speed -= gravity_pull;
    if (height < 0) {
        // `image_speed` doubles as the state: below 0.5 the drop has not landed yet, so its slide
        // is stopped at the first contact.
        if (image_speed < 0.5) speed = 0;
        height = 0;
        image_speed = 0.5;
    } else if (image_index >= 2) {
        // Looping the first two frames also keeps the animation from reaching its end in flight.
        image_index = std::fmod(image_index, 2.0);  // the drop in the air
    }
    speed = std::clamp(speed, -top_speed, top_speed);
    if (fade == 1) {
        image_alpha -= 0.25;
        if (image_alpha <= 0) return destroy();
    }
    // A drop in the air passes over fires. On the ground it looks again each step, even while
    // fading.
    if (height > 0) return;
    // On the ground: the first fire it meets.
    ChallengeFire* fire = nullptr;
    // There is no test for landing, so a fire still gliding can be hit too.
    rt().each(ChallengeFire::kind_number, [&](Entity& f) {
        if (!f.alive() || !Runtime::overlaps(*this, f)) return true;
        fire = static_cast<ChallengeFire*>(&f);
        return false;
    });
    if (!fire) return;
    // The drop is spent even if the fire's guard ignores it.
    fire->douse();
    destroy();
}

void ChallengeWater::on_animation_end() {
    // Only the splash on the ground leads to the fade, which from full alpha takes four steps of
    // 0.25.
    if (image_speed < 0.5) return;
    fade = 1;
    image_speed = 0;
    image_index = 3;
}

void ChallengeWater::on_draw() {
    // A drop looks larger the higher it is: at height 30 it gains 0.3 in scale.
    const double s = scale + 0.01 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, s, s, image_angle, gfx::c_white, image_alpha);
}

}  // namespace pelg::challenges
