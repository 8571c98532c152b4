/*
 * Plays a round in which one foe alternates between two kinds: a standing vampire whose flight
 * timer creates a bat and removes the vampire, and a bat whose landing creates a new vampire. The
 * hearts must outlast both, so they are kept in the controller, where blows and lit lampposts take
 * them through catch_vampire. A catch also cuts the flight timer to one frame. With no heart left
 * the vampire goes without leaving a bat, and its destruction brings the clock to its last frame,
 * which ends the run.
 */
#include "challenges/in_the_light/in_the_light.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "challenges/common/challenge_board.hpp"
#include "challenges/common/challenge_player.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/message_box.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::challenges {

namespace {

// The graveyard at night: every tile a random piece; the lampposts, the fence runs and the
// vampire of `pieces` stand on it, the hero near the bottom.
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
                               6};

// What stands on the graveyard: 'l' a lamppost, 'f' a fence piece, 'v' the vampire.
constexpr const char* pieces[] = {
    "      ", " l    ", "    ff", "  v   ", "ff    ", "      ", "    l ", " ff   ",
};

// A space gives no_kind, so that cell stays without a piece. Counted from 0, the one 'v' stands in
// row 3, column 2.
void add_pieces() {
    add_challenge_pieces(scene::challenge06, pieces, [](char cell, double x, double y) {
        const KindNumber k = cell == 'l'   ? ChallengeLamp::kind_number
                             : cell == 'f' ? ChallengeFence::kind_number
                             : cell == 'v' ? ChallengeVampire::kind_number
                                           : no_kind;
        return Placement{k, x, y, 0, {}};
    });
}

std::vector<FieldAccess> in_the_light_fields() {
    std::vector<FieldAccess> f = challenge_fields();
    f.push_back(field("vampire_energy", &InTheLight::vampire_energy));
    return f;
}

std::vector<FieldAccess> vampire_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("arcade_level", &foes::Enemy::arcade_level));
    return f;
}

// The lampposts and fences are put in the rigid group, which is the kind ChallengeBat::fits looks
// for; without it a bat could choose to land on them.
const bool registered = [] {
    const std::vector<KindNumber> blocks = {kind::move, kind::rigid};
    bool ok = register_kind<InTheLight, Challenge>({.fields = in_the_light_fields()});
    ok = register_kind<ChallengeVampire, foes::Enemy>({.fields = vampire_fields()}) && ok;
    ok = register_kind<ChallengeBat, Entity>(
             {.fields = {field("goal_x", &ChallengeBat::goal_x), field("goal_y", &ChallengeBat::goal_y),
                         field("goal_lerp", &ChallengeBat::goal_lerp), field("height", &ChallengeBat::height),
                         field("z_speed", &ChallengeBat::z_speed), field("near_lamp", &ChallengeBat::near_lamp)}}) &&
         ok;
    ok = register_kind<ChallengeLamp, worlds::GraveyardLamppost>({.groups = blocks}) && ok;
    ok = register_kind<ChallengeFence, worlds::GraveyardFence>({.groups = blocks}) && ok;
    add_challenge_scene(scene::challenge06, board_layout, InTheLight::kind_number);
    add_pieces();
    return ok;
}();

// Turns difficulty 1 to 4 into index 0 to 3 for the four-entry tables. Anything else becomes 2
// first, so 0 or 7 gives index 1 and the tables are not read out of bounds.
int difficulty_index(double difficulty) {
    int d = static_cast<int>(difficulty);
    if (d < 1 || d > 4) d = 2;
    return d - 1;
}

// Gives null when there is no challenge or the running one is of another kind, so callers test the
// result before using it.
InTheLight* in_the_light() { return dynamic_cast<InTheLight*>(the_challenge()); }

// A swirl where a vampire or a bat stands.
void swirl_at(const Entity& e) { rt().create<worlds::VampireTransformation>(e.x, e.y); }

// The cue of a catch.
void caught_cue() { audio_play_pitch("sfx_vampire_scream"); }

}  // namespace

// No spawner is needed here, because the vampire and the bat create each other.
const ChallengeRules& in_the_light_rules() {
    static const ChallengeRules r{.number = 6,
                                  .scene = scene::challenge06,
                                  .title_key = "WM_challenge06",
                                  .description_key = "CH_challenge06desc",
                                  .sheet = 67,
                                  .limit_seconds = {70, 60, 50, 40},
                                  .hero_speed = 4,
                                  .swap_cursor = true,
                                  .spawner = false,
                                  .display = Display::hearts,
                                  .heart_picture = "spr_challenge_enemy_heart",
                                  .result_key = "CH_challengeresults01"};
    return r;
}

// --- the controller ---

InTheLight::InTheLight() { rules = &in_the_light_rules(); }

double InTheLight::hearts_for(double difficulty) {
    static constexpr double hearts[] = {3, 4, 5, 5};
    return hearts[difficulty_index(difficulty)];
}

void InTheLight::on_create() {
    // Set ahead of the base creation, since vampire_energy starts at 0 and won() reads 0 as a win.
    vampire_energy = max_energy = hearts_for(settings_globals().difficulty);
    Challenge::on_create();
}

// While the intro's window is open the vampire's arm timer runs out without arming a flight, so
// the first flight has to be started from here.
void InTheLight::own_start() {
    rt().each(ChallengeVampire::kind_number,
              [](Entity& e) { e.set_timer(ChallengeVampire::flight_timer, first_flight); });
}

// Bats are removed as well as vampires, since a bat left in flight would land and create a new
// vampire.
void InTheLight::removals() {
    for (KindNumber k : {ChallengeVampire::kind_number, ChallengeBat::kind_number})
        rt().each(k, [](Entity& e) {
            swirl_at(e);
            e.destroy();
        });
}

// --- the vampire ---

double ChallengeVampire::wait_for(double difficulty) {
    static constexpr double waits[] = {320, 280, 240, 200};
    return waits[difficulty_index(difficulty)];
}

void ChallengeVampire::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    shadow_y = shadow_below;
    // The wait is armed one frame after creation, so at difficulty 2 the flight timer is set to
    // 280 on the frame after landing.
    set_timer(arm_timer, 1);
}

void ChallengeVampire::on_timer(int n) {
    if (n == tile_timer) {
        board::object_check_tile(*this, board::CheckTile::open);
    } else if (n == arm_timer) {
        // While a window (the intro or the end) is shown, the flight is not armed.
        if (rt().count(MessageBox::kind_number) == 0) set_timer(flight_timer, wait_for(settings_globals().difficulty));
    } else if (n == flight_timer) {
        // The bat is created only while hearts remain, but the vampire is destroyed either way.
        // After the last catch it therefore vanishes, and on_destroy ends the run.
        const InTheLight* c = in_the_light();
        if (c && c->vampire_energy > 0) {
            rt().create<ChallengeBat>(x, y);
            swirl_at(*this);
        }
        destroy();
    } else {
        // The other timers belong to the base enemy and are passed on; the three handled above do
        // not reach it.
        foes::Enemy::on_timer(n);
    }
}

void ChallengeVampire::on_step() {
    // The enemy's step without its defeat: the challenge counts hearts, not energy.
    life_step();
    // A landed blow squashes it: a catch, while its flight is armed for later.
    if (flight_pending() && image_yscale < 1) {
        // Once fly_next sets the timer to 1, flight_pending is false, so a squash lasting several
        // steps costs one heart. An unarmed vampire, as in the intro, loses none to a blow.
        if (InTheLight* c = in_the_light()) c->catch_vampire();
        caught_cue();
        fly_next();
    }
    body_step();
}

void ChallengeVampire::on_destroy() {
    foes::Enemy::on_destroy();
    // The last heart gone ends the run on the next frame; the end's own removals start
    // nothing more.
    InTheLight* c = in_the_light();
    // An ordinary take-off also destroys the vampire, and the hearts test lets it pass. The phase
    // test does the same for removals once the run is no longer in its running phase.
    if (!c || c->vampire_energy > 0 || c->phase != Challenge::phase_running) return;
    // The clock is only ever shortened here; one already at 1 or less is left alone.
    if (c->timer(Challenge::timer_clock) > 1) c->set_timer(Challenge::timer_clock, 1);
}

// --- the bat ---

bool ChallengeBat::fits(double tx, double ty) const {
    // Tiles with a lamppost or fence piece on them are refused.
    if (rt().at_point(tx, ty, kind::rigid)) return false;
    // Both offsets must be inside the box to refuse a tile: 256 across and 128 down is refused,
    // 384 across is accepted. The box is larger than the lamp's light (240 by 144), so a landing
    // outside it is also outside that lamp's light.
    if (near_lamp == 1 && std::fabs(tx - lamp_x) < lamp_box_x && std::fabs(ty - lamp_y) < lamp_box_y) return false;
    return true;
}

void ChallengeBat::choose_landing(double& gx, double& gy) const {
    for (int i = 0; i < landing_tries; ++i) {
        const Entity* t = rt().random_instance(board::Tile::kind_number);
        // With no tiles to draw from, the search below finds none either and the bat's own point
        // is used.
        if (!t) break;
        if (!fits(t->x, t->y)) continue;
        gx = t->x;
        gy = t->y;
        return;
    }
    // Reached when the random draws gave nothing; the first fitting tile in order is taken, and
    // false stops the search there.
    bool found = false;
    rt().each(board::Tile::kind_number, [&](Entity& t) {
        if (!fits(t.x, t.y)) return true;
        gx = t.x;
        gy = t.y;
        found = true;
        return false;
    });
    if (found) return;
    if (const board::Tile* under = board::tile_at(x, y)) {
        gx = under->x;
        gy = under->y;
    } else {
        gx = x;
        gy = y;
    }
}

void ChallengeBat::on_create() {
    // In new game plus the vampire wears his dark look, and so does his flight.
    const bool dark = worldmap_globals().newgameplus == 1;
    sprite_index = sprites().get(dark ? "spr_dark_graveyard_bat" : "spr_graveyard_bat", 32, 32, 4);
    image_speed = 0.5;
    speed = 0;
    start_x = x;
    start_y = y;
    // Only the first lamppost found is measured. This must come before choose_landing, because
    // fits reads near_lamp and the lamp's position.
    if (const Entity* lamp = rt().first(ChallengeLamp::kind_number)) {
        lamp_x = lamp->x;
        lamp_y = lamp->y;
        near_lamp = std::fabs(x - lamp_x) < lamp_box_x && std::fabs(y - lamp_y) < lamp_box_y ? 1 : 0;
    }
    double gx = x, gy = y;
    choose_landing(gx, gy);
    // The marker stands on the goal tile for the length of the flight, and the reference is kept
    // so that on_step can remove it on arrival.
    marker_ = Ref<Entity>(rt().create(kind::tile_occupy, gx, gy));
    flight_.start(*this, gx, gy);
    sync();
}

// Copies the flight's state into the bat's own fields, which are the ones registered by name and,
// for height, the one drawn. It goes one way: a value written to these fields does not steer the
// flight and is overwritten at the next step.
void ChallengeBat::sync() {
    goal_x = flight_.goal_x;
    goal_y = flight_.goal_y;
    goal_lerp = flight_.goal_lerp;
    height = flight_.height;
    z_speed = flight_.z_speed;
}

// Called on each step of the flight, so a fight that is still on after take-off is broken off too.
// A hero who is not fighting keeps his goal.
void ChallengeBat::free_the_hero() const {
    ChallengePlayer* p = the_challenge_player();
    if (!p || p->player_combat == 0) return;
    // His fight breaks off and he walks on at once from where he stands.
    p->cancel_fight();
    p->get_new_goal(false, true);
}

void ChallengeBat::on_step() {
    depth = -y - 64;
    const bool arrived = flight_.step(*this);
    sync();
    free_the_hero();
    if (!arrived) return;
    // The new vampire takes the bat's place before the marker and the bat are destroyed, and its
    // own creation arms the next flight.
    rt().create<ChallengeVampire>(x, y);
    swirl_at(*this);
    if (Entity* m = marker_.get()) m->destroy();
    marker_.reset();
    destroy();
}

void ChallengeBat::on_draw() {
    gfx::draw_sprite(sprites().get("spr_shadow_tiny", 12, 6, 1), 0, x, y);
    // The bat grows as it rises: at height 40 it is drawn at 1.2 times its size. The shadow stays
    // on the ground at the bat's real position.
    const double s = 1 + 0.005 * height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height - 32, s, s, 0, gfx::c_white, image_alpha);
}

// --- the lamppost ---

void ChallengeLamp::on_create() { GraveyardLamppost::on_create(); }

void ChallengeLamp::on_pressed(const TouchEvent&) {
    // Whatever the input lock: in the intro and after the end too.
    if (lit()) return;
    image_index = 1;
    set_timer(0, lit_frames);
    play_haptic(4);
}

void ChallengeLamp::on_step() {
    ClosingBlock::on_step();
    // The base step may have ended the lamp, hence the alive test. The rest timer keeps a vampire
    // still standing in the light from costing a heart on every frame.
    if (!alive() || !lit() || timer(rest_timer) >= 1) return;
    // The four values are the corners of the ellipse's bounding box, 480 wide and 288 high round
    // the lamp.
    if (!rt().in_ellipse(x - light_x, y - light_y, x + light_x, y + light_y, ChallengeVampire::kind_number)) return;
    if (InTheLight* c = in_the_light()) c->catch_vampire();
    caught_cue();
    rt().each(ChallengeVampire::kind_number, [](Entity& e) {
        auto& v = static_cast<ChallengeVampire&>(e);
        // Only an armed flight is brought forward; one already due on the next frame, or not yet
        // armed, is left as it is.
        if (v.flight_pending()) v.fly_next();
    });
    set_timer(rest_timer, rest_frames);
}

void ChallengeLamp::on_draw() {
    if (lit()) {
        // The shine flickers: its size is drawn anew each frame.
        const auto [sx, sy] = flicker();
        gfx::draw_sprite_ext(sprites().get("spr_graveyard_shine", 64, 64, 1), 0, x, y + 16, sx, sy, 0, gfx::c_white, 1);
    }
    // Drawn after the shine, so the post stands in front of its own light.
    draw_self();
}

}  // namespace pelg::challenges
