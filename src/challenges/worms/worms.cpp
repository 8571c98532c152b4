#include "challenges/worms/worms.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "challenges/common/challenge_player.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/message_box.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/settings_globals.hpp"

namespace pelg::challenges {

namespace {

// The desert's road under the banner: a loop of paths with a cross in its heart, its four
// corners in the sand above it empty. The hero starts on the bottom lane.
const BoardLayout board_layout{{
                                   "      ",
                                   "  r7  ",
                                   "r7}^-7",
                                   "}++TT{",
                                   "L++++{",
                                   "r++J||",
                                   "|L+-J|",
                                   "L-^--J",
                               },
                               1,
                               7};

// What lies on the road: 'w' a resting worm, 's' a sand current (all of them run to the
// right, with rotation 0).
constexpr const char* pieces[] = {
    "      ", "      ", "    w ", "      ", "  w   ", "     w", "   s  ", "   ss ",
};

void add_pieces() {
    add_challenge_pieces(scene::challenge09, pieces, [](char cell, double x, double y) {
        const KindNumber k = cell == 'w'   ? ChallengeWormEnemy::kind_number
                             : cell == 's' ? ChallengeSand::kind_number
                                           : no_kind;
        return Placement{k, x, y, 0, {}};
    });
}

std::vector<FieldAccess> worm_enemy_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("dead", &ChallengeWormEnemy::dead));
    return f;
}

const bool registered = [] {
    bool ok = register_challenge<Worms>();
    ok = register_kind<ChallengeWormEnemy, foes::Enemy>({.fields = worm_enemy_fields()}) && ok;
    ok = register_kind<ChallengeWorm, Entity>(
             {.collides = {kind::challenge_player},
              .fields = {field("goal_x", &ChallengeWorm::goal_x), field("goal_y", &ChallengeWorm::goal_y),
                         field("goal_lerp", &ChallengeWorm::goal_lerp), field("height", &ChallengeWorm::height),
                         field("z_speed", &ChallengeWorm::z_speed), field("wiggle", &ChallengeWorm::wiggle),
                         field("birth_hole", &ChallengeWorm::birth_hole),
                         field("launched", &ChallengeWorm::launched)}}) &&
         ok;
    ok = register_kind<ChallengeSand, Entity>({.collides = {kind::challenge_player}}) && ok;
    ok = register_kind<ChallengeSandHole, Entity>({.groups = {kind::move}}) && ok;
    add_challenge_scene(scene::challenge09, board_layout, Worms::kind_number);
    add_pieces();
    return ok;
}();

Entity* hole_at(double x, double y) { return rt().at_point(x, y, kind::challenge_sand_hole); }

bool window_showing() { return rt().count(MessageBox::kind_number) > 0; }

}  // namespace

const BoardLayout& worms_board() { return board_layout; }

const ChallengeRules& worms_rules() {
    static const ChallengeRules r{.number = 9,
                                  .scene = scene::challenge09,
                                  .title_key = "WM_challenge09",
                                  .description_key = "CH_challenge09desc",
                                  .sheet = 71,
                                  .limit_seconds = {80, 70, 60, 50},
                                  .hero_speed = 2,
                                  .swap_cursor = false,
                                  .spawner = false,
                                  .display = Display::points,
                                  .result_key = "CH_challengeresults01"};
    return r;
}

// --- the controller ---

Worms::Worms() { rules = &worms_rules(); }

bool Worms::worms_left() {
    return rt().count(ChallengeWormEnemy::kind_number) > 0 || rt().count(ChallengeWorm::kind_number) > 0;
}

void Worms::on_step() {
    Challenge::on_step();
    int extra = rt().count(kind::desert_sand_part) - sand_cap;
    if (extra <= 0) return;
    rt().each(kind::desert_sand_part, [&](Entity& e) {
        if (extra <= 0) return false;
        e.destroy();
        --extra;
        return true;
    });
}

void Worms::own_start() {
    // The begin gives every resting worm its first dive, 1 to 4 seconds on.
    rt().each(ChallengeWormEnemy::kind_number, [](Entity& e) {
        e.set_timer(ChallengeWormEnemy::dive_timer, 30 * static_cast<double>(rng().whole(1, 4)));
    });
}

void Worms::own_step() {
    // The last worm gone: the end comes in the next frame.
    if (!worms_left() && timer(timer_clock) > 1) set_timer(timer_clock, 1);
}

// --- a resting worm ---

double ChallengeWormEnemy::rest_frames(double difficulty) {
    struct Span {
        long long lo, hi;
    };
    static constexpr Span spans[] = {{180, 240}, {120, 180}, {90, 180}, {60, 120}};
    int d = static_cast<int>(difficulty);
    if (d < 1 || d > 4) d = 2;
    const Span s = spans[d - 1];
    return static_cast<double>(rng().whole(s.lo, s.hi));
}

void ChallengeWormEnemy::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind::enemy_sandworm));
    worlds::throw_sand(x, y, 5);
    if (!hole_at(x, y)) rt().create<ChallengeSandHole>(x, y);
    energy = max_energy = lost_energy = full_energy;
    dead = 0;
    set_timer(arm_timer, 1);
}

void ChallengeWormEnemy::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (!alive()) return;
    if (n == arm_timer) {
        if (!window_showing()) set_timer(dive_timer, rest_frames(settings_globals().difficulty));
    } else if (n == dive_timer) {
        dive();
    }
}

void ChallengeWormEnemy::on_step() {
    // No blow brings it down by its energy: the first that lands ends it below, without the
    // parent's defeat (no experience, no drops, no counters).
    if (energy <= 0) energy = 1;
    foes::Enemy::on_step();
    if (!alive()) return;
    if (worlds::in_fight(*this)) set_timer(dive_timer, -1);
    if (image_yscale < 1) {
        create_named("enemy_death", x, y);
        dead = 1;
        destroy();
    }
}

bool ChallengeWormEnemy::dive() {
    // Random draws first, then the whole board; a board whose every tile holds something
    // solid leaves the worm resting where it is, to try again after another rest.
    board::Tile* target = worlds::EnemySandworm::dive_target();
    if (!target) {
        set_timer(dive_timer, rest_frames(settings_globals().difficulty));
        return false;
    }
    worlds::EnemySandworm::dive_onto(ChallengeWorm::kind_number, x, y, *target);
    destroy();  // not a defeat: its hole stays for the tail to close
    return true;
}

void ChallengeWormEnemy::on_destroy() {
    if (dead == 1) {
        if (Entity* hole = hole_at(x, y)) hole->destroy();
        if (ChallengePlayer* h = the_challenge_player()) h->cancel_fight();
    }
    foes::Enemy::on_destroy();
}

// --- a segment ---

void ChallengeWorm::on_step() {
    depth = -y + image_index;
    fly();
    if (landed()) arrive();
}

// --- the sand current ---

void ChallengeSand::on_create() {
    sprite_index = sprites().get("spr_desert_moving_sand", 32, 32, 4);
    image_speed = 0.2;
    image_alpha = 0.4;
    mask = Mask::centred_square(48);
    depth = 1002;  // on the ground, under what stands on its tile
}

void ChallengeSand::on_collision(Entity& other) {
    if (auto* h = dynamic_cast<ChallengePlayer*>(&other)) carry(*h, image_angle);
}

void ChallengeSand::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, image_angle, gfx::c_white, image_alpha);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
    // The path under it shows through, lifted with its tile.
    const board::Tile* t = board::tile_at(x, y);
    if (t && !t->is_closed() && sprites().valid(t->sprite_index))
        gfx::draw_sprite_ext(t->sprite_index, t->piece_kind, t->x, t->y - t->height, 1, 1, t->rotation, gfx::c_white,
                             0.5);
}

// --- the hole ---

void ChallengeSandHole::on_create() {
    sprite_index = sprites().get("spr_desert_hole", 32, 32, 4);
    image_speed = 0.2;
    depth = 1001;  // in the ground, under what stands on its tile
}

}  // namespace pelg::challenges
