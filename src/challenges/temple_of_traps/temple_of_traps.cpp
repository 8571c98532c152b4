/*
 * Runs a dash past traps to a chest, where one hit ends the run. Spears, sickles and statue bolts
 * all report to the controller's trap_hit, which cuts the clock to its last frame. Opening the
 * chest sets the controller's `stop`, which holds the clock and makes trap_hit do nothing. When
 * the lid is up the chest sprays its jewels and sets `check_jewels`, and the controller then waits
 * until no jewel is left before it lets the clock run out.
 */
#include "challenges/temple_of_traps/temple_of_traps.hpp"

#include <algorithm>

#include "board/board_geometry.hpp"
#include "board/tile_occupants.hpp"
#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "loot/jewels.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg::challenges {

namespace {

// The temple floor: every tile a random piece but the cross under the hero, at the foot of
// the board; the traps stand between him and the chest at the top.
const BoardLayout board_layout{{
                                   "      ",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "??????",
                                   "???+??",
                               },
                               3,
                               7};

// What stands on the floor: 'w' a wall piece, 'c' the chest, 's' a statue, 'k' a sickle
// pillar, 'p' a spear pillar.
constexpr const char* pieces[] = {
    "      ", "w c  w", "s    w", "   k  ", "w    s", " p  p ", "      ", "w    w",
};

// A space, or a letter that is not listed, gives no_kind, so a new piece needs both a letter in
// the table and a case here.
KindNumber piece_kind(char c) {
    switch (c) {
    case 'w':
        return ChallengeTempleWall::kind_number;
    case 'c':
        return ChallengeTempleChest::kind_number;
    case 's':
        return ChallengeStatue::kind_number;
    case 'k':
        return ChallengePillarSickle::kind_number;
    case 'p':
        return ChallengePillarSpear::kind_number;
    default:
        return no_kind;
    }
}

// The table has the board layout's 8 rows of 6 cells, so a letter stands on the tile at the same
// row and column. The hero's starting cell, column 3 of row 7, is blank in it.
void add_pieces() {
    add_challenge_pieces(scene::challenge11, pieces, [](char cell, double x, double y) {
        return Placement{piece_kind(cell), x, y, 0, {}};
    });
}

// Shared by the spear and the statue's bolt, since both hand their touches to flying_touch.
std::vector<KindNumber> flying_partners() { return {kind::challenge_temple_wall, kind::solid, kind::challenge_player}; }

const bool registered = [] {
    const std::vector<KindNumber> blocks{kind::move, kind::rigid};
    bool ok = register_kind<TempleOfTraps, Challenge>({.fields = [] {
        std::vector<FieldAccess> f = challenge_fields();
        f.push_back(field("stop", &TempleOfTraps::stop));
        f.push_back(field("check_jewels", &TempleOfTraps::check_jewels));
        return f;
    }()});
    ok = register_kind<ChallengePillarSpear, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<ChallengeSpear, Entity>({.collides = flying_partners()}) && ok;
    ok = register_kind<ChallengePillarSickle, board::Block>(
             {.groups = blocks, .fields = {field("rot", &ChallengePillarSickle::rot)}}) &&
         ok;
    // No collision partners here: the sickle looks for the hero itself, along a line, in its own
    // step.
    ok = register_kind<ChallengeSickle, Entity>({}) && ok;
    ok = register_kind<ChallengeStatue, board::Block>(
             {.groups = blocks, .fields = {field("attack", &ChallengeStatue::attack)}}) &&
         ok;
    ok = register_kind<ChallengeStatueAttack, Entity>({.collides = flying_partners()}) && ok;
    ok = register_kind<ChallengeTempleWall, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<ChallengeTempleChest, Entity>(
             {.collides = {kind::challenge_player}, .fields = {field("active", &ChallengeTempleChest::active)}}) &&
         ok;
    add_challenge_scene(scene::challenge11, board_layout, TempleOfTraps::kind_number);
    add_pieces();
    return ok;
}();

TempleOfTraps* temple() { return dynamic_cast<TempleOfTraps*>(the_challenge()); }

// The kind is compared first because static_cast checks nothing itself; for anything but the
// challenge hero the result is null.
ChallengePlayer* hero_of(Entity& e) {
    return e.kind() == kind::challenge_player ? static_cast<ChallengePlayer*>(&e) : nullptr;
}

// A spear's or a bolt's touch: true when it is used up.
bool flying_touch(Entity& self, Entity& other, bool walls_stop) {
    // The hero uses the projectile up whatever `walls_stop` says. Anything else does so only when
    // that is true, and then leaves a hit effect instead of ending the run.
    if (ChallengePlayer* h = hero_of(other)) {
        TempleOfTraps::trap_hit();
        hurt_cue(h->x, h->y);
        return true;
    }
    if (!walls_stop) return false;
    create_named("hit_effect", self.x, self.y);
    return true;
}

}  // namespace

const ChallengeRules& temple_of_traps_rules() {
    static const ChallengeRules r{.number = 11,
                                  .scene = scene::challenge11,
                                  .title_key = "WM_challenge11",
                                  .description_key = "CH_challenge11desc",
                                  .sheet = 73,
                                  .limit_seconds = {80, 70, 60, 30},
                                  .hero_speed = 4,
                                  .swap_cursor = true,
                                  .spawner = false,
                                  .display = Display::points,
                                  .result_key = "CH_challengeresults01"};
    return r;
}

// --- the controller ---

TempleOfTraps::TempleOfTraps() { rules = &temple_of_traps_rules(); }

void TempleOfTraps::on_step() {
    Challenge::on_step();
    // The chest holds the clock while its jewels fly; once they are all gone the end comes.
    if (stop == 1 && timer(timer_clock) > 1) {
        // Adding one frame each step makes up for the one the clock loses, so it stands still.
        // `check_jewels` has to be tested with the count: while the lid is still opening there are
        // no jewels yet, and the count alone would end the run at once. Once the clock is at 1,
        // the outer test fails and it can run out.
        set_timer(timer_clock, timer(timer_clock) + 1);
        if (check_jewels == 1 && rt().count(kind::challenge_magnetic_jewel) == 0) set_timer(timer_clock, 1);
    }
}

// A hit after the chest has been touched changes nothing, because `stop` is set by then. Otherwise
// the clock drops to 1, and a clock already there is left as it is.
void TempleOfTraps::trap_hit() {
    TempleOfTraps* c = temple();
    if (!c || c->stop != 0) return;
    if (c->timer(timer_clock) > 1) c->set_timer(timer_clock, 1);
}

void TempleOfTraps::removals() {
    remove_all(ChallengeSpear::kind_number);
    remove_all(ChallengeStatueAttack::kind_number);
}

// --- the traps ---

void ChallengeSpear::on_create() {
    // The base comes first, so that the values below replace whatever direction and speed it set.
    worlds::TempleSpear::on_create();
    // Made by a pillar or on its own, it falls.
    direction = 270;
    image_angle = 270;
    speed = fall_speed;
}

bool ChallengeSpear::touch(Entity& other, bool stops) { return flying_touch(*this, other, stops); }

void ChallengeSickle::on_step() {
    const TempleOfTraps* c = temple();
    // This test also keeps the hurt cue to one: the blade can lie across the hero for many steps,
    // but the first hit puts the clock at 1 and the following steps return here.
    if (!c || c->timer(Challenge::timer_clock) <= 1 || c->stop != 0) return;
    const auto [ex, ey] = tip();
    Entity* h = rt().on_line(x, y, ex, ey, kind::challenge_player);
    if (!h) return;
    TempleOfTraps::trap_hit();
    hurt_cue(h->x, h->y);
}

// Passes true for `walls_stop`, so a bolt is used up by whatever it touches, where the spear
// passes on what its caller decided.
bool ChallengeStatueAttack::touch(Entity& other) { return flying_touch(*this, other, true); }

// --- the wall ---

void ChallengeTempleWall::on_create() {
    worlds::ClosingBlock::on_create();
    sprite_index = sprites().get("spr_temple_wall", 32, 48, 2);
    image_speed = 0;
    image_index = static_cast<double>(rng().whole(0, 1));
}

// --- the chest ---

void ChallengeTempleChest::on_create() {
    sprite_index = sprites().get("spr_chest", 32, 32, 6);
    image_speed = 0;
    image_index = 0;
    active = 0;
    create_named("enemy_death", x, y);
    set_timer(0, 1);
}

void ChallengeTempleChest::on_timer(int n) {
    if (n != 0) return;
    // Done from a timer one step after creation, so that pieces made in the same step as the chest
    // are already on the board.
    board::object_check_tile(*this, board::CheckTile::open);
    board::object_check_neighbor(*this);
}

void ChallengeTempleChest::on_step() {
    // Smaller depths are drawn in front, so a chest lower on the screen covers what stands above
    // it.
    depth = -y;
    image_yscale = std::min(1.0, image_yscale + 0.05);
}

void ChallengeTempleChest::on_collision(Entity& other) {
    // The contact repeats while the hero stands here, so `active` lets the opening happen once. A
    // hero whose height is not 0 passes over without opening it.
    if (active != 0 || !alive()) return;
    ChallengePlayer* h = hero_of(other);
    if (!h || h->player_height != 0) return;
    active = 1;
    image_speed = 0.2;
    audio_play_pitch("sfx_open_chest");
    play_haptic(37);
    h->move_speed = 0;
    // From this moment the clock is held and the traps can't end the run, though the jewels are
    // still to come.
    if (TempleOfTraps* c = temple()) c->stop = 1;
}

void ChallengeTempleChest::on_animation_end() {
    if (active != 1 || !alive()) return;
    // One jewel fewer is asked of emit_items because the last is made directly, at the chest's own
    // place. `check_jewels` is set here and not at the opening, since the controller reads a count
    // of 0 as all collected.
    loot::emit_items(x, y, kind::challenge_magnetic_jewel, jewels - 1, spray_speed, 1);
    rt().create(kind::challenge_magnetic_jewel, x, y);
    if (TempleOfTraps* c = temple()) c->check_jewels = 1;
    destroy();
}

}  // namespace pelg::challenges
