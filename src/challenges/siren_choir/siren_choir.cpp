/*
 * Runs a survival challenge in which sirens on a river drop weaving notes on the hero. The
 * controller's spawn gives one siren a number of notes in `sing`, and she works it off in her own
 * step, a note at a time, in time with her animation. A note ends by touching the hero, which
 * takes a heart from the controller's `energy`, or by leaving the view, which adds to its dodged
 * count. Losing the last heart cuts the clock short, so defeat and survival both end through the
 * same timer.
 */
#include "challenges/siren_choir/siren_choir.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "board/board_geometry.hpp"
#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/settings_globals.hpp"

namespace pelg::challenges {

namespace {

// The river runs along row 1 under the banner, the choir on its middle pieces; below it
// the swamp's tiles, all of them rolled at random. The hero starts in the board's middle.
const BoardLayout board_layout{{
                                   "      ",
                                   "      ",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                               },
                               2,
                               5};
constexpr int river_row = 1;
constexpr int river_cells = 6;
// The choir sits on the four middle pieces; the river's ends are bare reeds, and the board
// below them lies out of the notes' way for a hero the player keeps there.
constexpr int first_siren = 1, last_siren = 4;

// The river pieces and the choir. The first five pieces are straights open to the right
// and to the left, the sixth (at the board's right edge) is closed.
void add_river() {
    ScenePart part;
    part.owner = "challenges";
    part.rank = 1;  // after the board, its hero and its controller
    const double half = board::cell_size / 2;
    const double y = half + board::cell_size * river_row;
    for (int c = 0; c < river_cells; ++c) {
        const double x = half + board::cell_size * c;
        const bool last = c == river_cells - 1;
        // `last` is captured by value because this function is called when the piece is created,
        // long after the loop's variable is gone.
        part.layout.push_back(Placement{ChallengeRiver::kind_number, x, y, 0, [last](Entity& e) {
                                            static_cast<board::Tile&>(e).set_piece(
                                                last ? board::closed : board::straight, 0);
                                        }});
    }
    for (int c = first_siren; c <= last_siren; ++c)
        part.layout.push_back(Placement{ChallengeSiren::kind_number, half + board::cell_size * c, y, 0, {}});
    scenes().add_part(scene::challenge07, std::move(part));
}

std::vector<FieldAccess> siren_choir_fields() {
    std::vector<FieldAccess> f = challenge_fields();
    f.push_back(field("notes_dodged", &SirenChoir::notes_dodged));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<SirenChoir, Challenge>({.fields = siren_choir_fields()});
    // A siren holds her river piece against a swap.
    ok = register_kind<ChallengeSiren, Entity>(
             {.groups = {kind::rigid, kind::move_deny},
              .fields = {field("sing", &ChallengeSiren::sing), field("loop", &ChallengeSiren::loop),
                         field("sing_check", &ChallengeSiren::sing_check)}}) &&
         ok;
    ok = register_kind<ChallengeNote, Entity>(
             {.collides = {kind::challenge_player}, .fields = {field("rot", &ChallengeNote::rot)}}) &&
         ok;
    ok = register_kind<ChallengeRiver, board::Tile>({.fields = {field("water", &ChallengeRiver::water)}}) && ok;
    add_challenge_scene(scene::challenge07, board_layout, SirenChoir::kind_number);
    add_river();
    return ok;
}();

SirenChoir* siren_choir() { return dynamic_cast<SirenChoir*>(the_challenge()); }

}  // namespace

const ChallengeRules& siren_choir_rules() {
    static const ChallengeRules r{.number = 7,
                                  .scene = scene::challenge07,
                                  .title_key = "WM_challenge07",
                                  .description_key = "CH_challenge07desc",
                                  .sheet = 68,
                                  .limit_seconds = {30, 35, 40, 50},
                                  .hero_speed = 4,
                                  .swap_cursor = true,
                                  .spawner = true,
                                  .display = Display::hearts,
                                  .result_key = "CH_challengeresults04"};
    return r;
}

// --- the controller ---

SirenChoir::SirenChoir() { rules = &siren_choir_rules(); }

void SirenChoir::on_create() {
    // The hearts are set before the base's on_create, so they are in place for the whole of the
    // common setup.
    energy = max_energy = hearts;
    notes_dodged = 0;
    Challenge::on_create();
}

// The difficulty is cut to a whole number first, so 3.7 reads as 3 and 0.5, which becomes 0, falls
// back to 2.
double SirenChoir::chorus_chance(double difficulty) {
    static constexpr double chances[4] = {0.1, 0.15, 0.2, 0.35};
    int d = std::isfinite(difficulty) ? static_cast<int>(difficulty) : 2;
    if (d < 1 || d > 4) d = 2;
    return chances[d - 1];
}

// At difficulty 3 the chance is 0.2: a roll of 0.21 gives one note, while 0.2 or less gives the
// chorus.
double SirenChoir::order_notes(double difficulty, double roll) {
    return roll > chorus_chance(difficulty) ? 1 : chorus_notes;
}

// With 900 frames left the gap is 60 and with 600 it is 40. From 450 frames, 15 seconds, the
// minimum of 30 holds until the end.
double SirenChoir::order_gap(double frames_left) { return std::max(min_gap, std::round(2 * frames_left / 30)); }

// The order replaces the siren's count and does not add to it: one with three notes left who is
// given a single note has one to sing. An empty choir is turned away before the random choice,
// which needs something to pick from.
void SirenChoir::spawn() {
    std::vector<ChallengeSiren*> choir;
    rt().each(ChallengeSiren::kind_number, [&](Entity& e) { choir.push_back(static_cast<ChallengeSiren*>(&e)); });
    if (choir.empty()) return;
    ChallengeSiren* s = rng().choose(choir);
    s->sing = order_notes(settings_globals().difficulty, rng().real());
}

void SirenChoir::own_step() {
    // Leaves the clock one frame to run, so the usual end follows, and won() then finds no energy.
    // A clock at 1 or below is left alone, so this can't start it again once it has run out.
    if (energy <= 0 && timer(timer_clock) > 1) set_timer(timer_clock, 1);
}

void SirenChoir::removals() { remove_all(ChallengeNote::kind_number); }

// --- a siren ---

void ChallengeSiren::on_create() {
    sprite_index = sprites().get("spr_enemy_siren", 32, 32, 5);
    image_speed = 0;
    image_index = 0;
    sing = 0;
    loop = 0;
    sing_check = 0;
    depth = -y;
}

// The loop counter runs through [0, 2) when idle, 40 steps a loop, and through [2, 4) when
// singing, 20 steps. After a note with more to come, `sing_check` blocks the next until the
// counter wraps. In a chorus of four, the first three notes come in the quick loop; the third
// leaves `sing` at 1, so the counter folds back from about 3.1 to 1.15, and the last note waits
// for the next slow loop.
void ChallengeSiren::on_step() {
    // 1, 2: the loop, and the wait cleared whenever a loop starts over.
    if (sing < 2) {
        const double before = loop;
        loop = std::fmod(loop + idle_rate, 2);
        if (before >= 1 && loop < 1) sing_check = 0;
    } else {
        loop = std::fmod(loop + sing_rate, 4);
        if (loop < 2) {
            loop = 2;
            sing_check = 0;
        }
    }
    image_index = loop;
    // 3: a note at the second frame of a loop.
    const bool second_frame = (loop > 1 && loop < 2) || (loop > 3 && loop < 4);
    if (sing > 0 && sing_check == 0 && second_frame) {
        sing -= 1;
        if (sing > 0) sing_check = 1;
        rt().create<ChallengeNote>(x, y - note_above);
    }
}

// --- a note ---

void ChallengeNote::on_create() {
    sprite_index = sprites().get("spr_siren_note", 8, 8, 3);
    image_speed = 0;
    // The repeated entries are weights: pictures 0 and 1 each have two chances in five, picture 2
    // has one.
    image_index = rng().choose({0, 0, 1, 1, 2});
    rot = 0;
    speed = fall_speed;
    direction = 270;
    depth = -y - 64;
    audio_play_pitch("sfx_siren_sing");
}

void ChallengeNote::on_step() {
    // At rot 0.5 the direction is 310 and at 1.5 it is 230, with 270 straight down. Even at those
    // extremes the note still falls, by about 3 pixels a step.
    direction = wrap_360(270 + weave * std::sin(std::numbers::pi * rot));
    rot += weave_rate;
    depth = -y - 64;  // over the hero it falls past
}

void ChallengeNote::on_collision(Entity& other) {
    if (!alive() || !other.is(kind::challenge_player)) return;
    if (Challenge* c = the_challenge()) c->energy -= 1;
    hurt_cue(x, y);
    destroy();
}

void ChallengeNote::on_outside_view() {
    // A note that has just hit the hero is no longer alive, so it can't be counted as dodged too.
    if (!alive()) return;
    if (SirenChoir* c = siren_choir()) c->notes_dodged += 1;
    destroy();
}

// --- a river piece ---

void ChallengeRiver::on_create() {
    board::Tile::on_create();
    image_speed = 0;
    water = 0;
    underlay = 4;
}

void ChallengeRiver::on_step() {
    board::Tile::on_step();
    // Each of the two pictures lasts 20 steps, and the wrap at 2 keeps the whole part at 0 or 1.
    water = std::fmod(water + water_rate, 2);
}

// The river turns with the piece's angle, while the overlay is drawn at angle 0 and so stays
// upright. The position is passed in, so the same drawing serves a piece shown away from its own x
// and y.
void ChallengeRiver::draw_carried(double px, double py) const {
    const SpriteId river = sprites().get("spr_swamp_river", 32, 32, 4);
    const SpriteId overlay = sprites().get("spr_tile_overlay_swamp", 32, 32, 1);
    if (sprites().valid(river))
        gfx::draw_sprite_ext(river, std::floor(water), px, py, image_xscale, image_yscale, image_angle, gfx::c_white,
                             1);
    if (sprites().valid(overlay))
        gfx::draw_sprite_ext(overlay, 0, px, py, image_xscale, image_yscale, 0, gfx::c_white, 1);
}

void ChallengeRiver::on_draw() { draw_carried(x, y); }

}  // namespace pelg::challenges
