/*
 * Runs a timed climb to a goal line, as a controller on the shared challenge frame plus the ghost,
 * lightning, burn marks and time chests around it. The hero's speed is turned into a time limit
 * before the intro stops him, and is given back at the start. From then on the controller watches
 * for burn marks that have scrolled in, makes them active and starts the ghost's cast; the cast in
 * turn strikes the marks, which makes the bolts and shows the marks. A chest that finishes opening
 * lengthens the controller's clock.
 */
#include "challenges/secret_challenge/secret_challenge.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "board/controller.hpp"
#include "board/tile_occupants.hpp"
#include "board/walker.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/death_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "hero/hero_parts.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/common/world_patterns.hpp"
#include "worlds/graveyard/graveyard_objects.hpp"

namespace pelg::challenges {

namespace {

// The controller comes after the level controller, which lays the board and the plan.
constexpr int part_controller = scene::part_board + 1;

// Each later register call stands to the left of `&& ok`, so it still runs when an earlier one has
// failed, and the result tells whether all succeeded.
const bool registered = [] {
    std::vector<FieldAccess> fields = challenge_fields();
    fields.push_back(field("success", &SecretChallenge::success));
    fields.push_back(field("taps", &SecretChallenge::taps));
    bool ok = register_kind<SecretChallenge, Challenge>({.fields = fields});
    ok = register_kind<FriendlyGhost, Entity>(
             {.fields = {field("cast", &FriendlyGhost::cast), field("ghost_image", &FriendlyGhost::ghost_image),
                         field("phase", &FriendlyGhost::phase)}}) &&
         ok;
    ok = register_kind<ChallengeLightning, Entity>(
             {.groups = {kind::move},
              .fields = {field("length", &ChallengeLightning::length),
                         field("bolt_alpha", &ChallengeLightning::bolt_alpha),
                         field("flash_alpha", &ChallengeLightning::flash_alpha)}}) &&
         ok;
    ok = register_kind<ChallengeLightningBurn, Entity>(
             {.groups = {kind::move}, .fields = {field("active", &ChallengeLightningBurn::active)}}) &&
         ok;
    ok = register_kind<TimeChest, Entity>(
             {.groups = {kind::move, kind::rigid},
              .collides = {kind::player},
              .fields = {field("active", &TimeChest::active), field("lockpick", &TimeChest::lockpick)}}) &&
         ok;
    ok = register_kind<TimeBonus, Entity>({.fields = {field("points", &TimeBonus::points)}}) && ok;
    ScenePart part;
    part.owner = "challenges";
    part.rank = part_controller;
    part.layout.push_back(Placement{SecretChallenge::kind_number, 0, 0, 0, {}});
    scenes().add_part(scene::secret_challenge, std::move(part));
    return ok;
}();

SecretChallenge* secret() { return dynamic_cast<SecretChallenge*>(the_challenge()); }

}  // namespace

// A function-local static, built on the first call and kept until the program ends, so the pointer
// that the constructor stores in `rules` stays good.
const ChallengeRules& secret_challenge_rules() {
    static const ChallengeRules r{.number = 0,
                                  .scene = scene::secret_challenge,
                                  .title_key = "WM_challenge12",
                                  .description_key = "CH_challenge12desc",
                                  .sheet = 67,
                                  .limit_seconds = {60, 60, 60, 60},
                                  .swap_cursor = true,
                                  .spawner = false,
                                  .display = Display::clock_only,
                                  .result_key = "CH_challengeresults01",
                                  .title_valign = 0,
                                  .clock_drop = 56};
    return r;
}

// --- the controller ---

SecretChallenge::SecretChallenge() { rules = &secret_challenge_rules(); }

// Works at 30 frames a second. A speed of 2.35 gives 60 seconds, 1800 frames; 2 gives 60 + 0.35 x
// 40 = 74 seconds, 2220 frames; 3 gives 34 seconds, 1020 frames. NaN or infinity is read as 2.35.
double SecretChallenge::limit_for_speed(double v) {
    if (!std::isfinite(v)) v = 2.35;
    // To a millionth of a frame, so that a speed the class table gives in tenths comes out
    // as whole seconds.
    return std::round((60 + (2.35 - v) * 40) * 30 * 1e6) / 1e6;
}

void SecretChallenge::on_create() {
    Challenge::on_create();
    success = 0;
    taps = 0;
    frame_globals().current_room = scene::secret_challenge;
    time_limit = 0;  // worked out at the intro, when the hero's speed is known
}

// The walker's speed must be read before own_intro sets it to 0, since a speed of 0 would work out
// at 60 + 94 = 154 seconds whatever the hero.
void SecretChallenge::before_intro() {
    const board::Walker* h = board::hero();
    time_limit = limit_for_speed(h ? h->move_speed : hero::hero_speed());
}

void SecretChallenge::own_intro() {
    if (board::Walker* h = board::hero()) h->move_speed = 0;
    if (board::Controller* c = board::controller()) c->world_speed = 0;
}

// The ghost can be made off the screen because its own step sets its place each time. The hero's
// speed is asked for afresh, as own_intro has overwritten the walker's with 0.
void SecretChallenge::own_start() {
    rt().create<FriendlyGhost>(-128, -128);
    if (board::Walker* h = board::hero()) h->move_speed = hero::hero_speed();
    if (board::Controller* c = board::controller()) c->world_speed = 1;
}

void SecretChallenge::own_end() {
    if (board::Walker* h = board::hero()) h->move_speed = 0;
    if (board::Controller* c = board::controller()) c->world_speed = 0;
}

void SecretChallenge::own_win() {
    // Paid once for good: a run entered again after the win pays nothing more.
    WorldMapGlobals& w = worldmap_globals();
    if (w.secret_challenge == 1) return;
    caravan_globals().deposit += win_payment;
    w.secret_challenge = 1;
}

bool SecretChallenge::shows_end_window() const {
    // The hero's death came first: its game over is on screen and stays the only ending.
    return rt().count(kind::story_game_over) == 0;
}

// Setting `active` keeps a mark from being picked again while it waits, still hidden, for the
// strike. `any` is tested after the loop, so a row of several marks gives one laugh.
void SecretChallenge::on_step() {
    Challenge::on_step();
    bool any = false;
    rt().each(ChallengeLightningBurn::kind_number, [&](Entity& e) {
        auto& b = static_cast<ChallengeLightningBurn&>(e);
        if (b.visible || b.y <= activate_below || b.active != 0) return;
        b.active = 1;
        any = true;
    });
    if (!any) return;
    // The ghost's frame counter is left alone, so a cast already under way goes on from where it
    // is.
    rt().each(FriendlyGhost::kind_number, [](Entity& g) { static_cast<FriendlyGhost&>(g).cast = 1; });
    audio_play_pitch("sfx_ghost_laugh");
}

// --- the friendly ghost ---

void FriendlyGhost::on_create() {
    sprite_index = sprites().get("spr_friendly_ghost", 32, 32, 7);
    image_speed = 0;
    image_index = 0;
    image_alpha = 0.75;
    cast = 0;
    ghost_image = 0;
    phase = 0;
    depth = -100000;  // over the board and the hero
}

// Showing a mark also records it as struck: this loop and the controller's both skip visible
// marks, so one mark gets one bolt.
bool FriendlyGhost::strike() {
    bool any = false;
    rt().each(ChallengeLightningBurn::kind_number, [&](Entity& e) {
        auto& b = static_cast<ChallengeLightningBurn&>(e);
        if (b.active != 1 || b.visible) return;
        rt().create<ChallengeLightning>(b.x, b.y);
        b.visible = true;
        any = true;
    });
    return any;
}

void FriendlyGhost::on_step() {
    // The counter gains 0.1 a step, so the strike at 3 comes in the thirtieth step of a cast and
    // the end at 6 in the sixtieth. Comparing the values before and after makes the strike happen
    // once, in the step that crosses the frame.
    if (cast == 1) {
        const double before = ghost_image;
        ghost_image = std::min(last_frame, ghost_image + 0.1);
        // The counter grows in tenths: it meets the strike frame within a hair of it.
        if (before < strike_frame - 1e-6 && ghost_image >= strike_frame - 1e-6 && strike())
            audio_play_pitch("sfx_lightning_strike");
        if (ghost_image >= last_frame - 1e-6) {
            cast = 0;
            ghost_image = 0;
        }
        image_index = std::floor(ghost_image + 1e-6);
    } else {
        image_index = std::sin(std::numbers::pi * phase) < 0 ? 0 : 1;
    }
    x = place_x;
    // The alpha used here is still that of the step before. It swings between 0.5 and 1, so y
    // moves between 208 and 224, and a full bob takes 40 steps.
    y = place_y + 32 * image_alpha;
    image_alpha = 0.75 + 0.25 * std::sin(std::numbers::pi * phase);
    phase += 0.05;
    if (phase >= 2) phase -= 2;
}

void FriendlyGhost::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_medium", 24, 10, 1), 0, x, y + 96, 1, 1, 0, gfx::c_white,
                         0.5 * image_alpha);
    draw_self();
}

// --- the lightning ---

void ChallengeLightning::on_create() {
    looks_.seed_with(static_cast<std::uint64_t>(id().value()));
    sprite_index = sprites().get("spr_graveyard_lightning", 32, 32, 3);
    image_speed = 0;
    image_index = 1;
    depth = -30000;  // in front of everything on the board
    // The height in units of 128, rounded up: a mark at y 300 gives 3.
    length = std::ceil(y / 128);
    bolt_alpha = flash_alpha = 1;
    worlds::shake_view(3);
    play_haptic(42);
    for (int i = 0; i < 5; ++i)
        if (!rt().create(kind::graveyard_stone_part, x, y)) break;
}

// The flash is used up after 5 steps and the bolt after 20, which ends the object. Repeated
// subtraction of 0.05 can leave a trace above 0, hence the small allowance.
void ChallengeLightning::on_step() {
    bolt_alpha -= 0.05;
    flash_alpha -= 0.2;
    if (bolt_alpha <= 0.00001) destroy();
}

void ChallengeLightning::on_draw() {
    worlds::draw_lightning(*this, length, bolt_alpha, flash_alpha, gfx::c_white, looks_);
}

// --- the burn mark ---

void ChallengeLightningBurn::on_create() {
    sprite_index = sprites().get("spr_graveyard_bolt_burn", 32, 32, 1);
    image_speed = 0;
    // Hidden and inactive is the first of three states. Active but hidden means that a strike is
    // due, and visible means that it has come.
    visible = false;
    active = 0;
    depth = 15000;  // just above the tiles, behind what stands on them
}

// --- the time chest ---

void TimeChest::on_create() {
    sprite_index = sprites().get("spr_chest", 32, 32, 6);
    active = 0;
    lockpick = 0;
    image_speed = 0;
    image_index = 0;
    set_timer(0, 1);
}

void TimeChest::on_timer(int n) {
    if (n != 0) return;
    board::object_check_tile(*this, board::CheckTile::open);
    board::object_check_neighbor(*this);
}

void TimeChest::on_step() {
    depth = -y;
    image_yscale = std::min(1.0, image_yscale + 0.05);
}

void TimeChest::on_animation_end() {
    if (active != 1 || !alive()) return;
    const Bounds b = bounds();
    rt().create<TimeBonus>(x, b.type == Bounds::Type::none ? y - 64 : b.top);
    // A timer below 1 is not running, and adding frames would start it again after the end. A
    // clock at 450 goes to 750.
    if (Challenge* c = secret(); c && c->timer(Challenge::timer_clock) >= 1)
        c->set_timer(Challenge::timer_clock, c->timer(Challenge::timer_clock) + bonus_frames);
    destroy();
}

// --- the time bonus ---

void TimeBonus::on_create() {
    // The number stays hidden until its timer fires, which leaves its creator time to change
    // `points`. Starting alpha at 1.5 holds it at full strength for about the first five steps of
    // the fade.
    set_vspeed(-2);
    points = 10;
    image_alpha = 1.5;
    visible = false;
    set_timer(0, 1);
}

void TimeBonus::on_timer(int n) {
    if (n != 0) return;
    visible = true;
    sprite_index = sprites().find(spr_damage_digits_big);
    points = std::isfinite(points) ? std::floor(points) : 0;
    if (points <= 0 || progression_globals().energy <= 0) destroy();
}

void TimeBonus::on_step() {
    if (image_alpha <= 0) {
        destroy();
        return;
    }
    if (y > ystart - 32) image_alpha -= 0.1;
}

void TimeBonus::on_draw_overlay() {
    // Written as !(points > 0) so that NaN is turned away along with 0 and below.
    if (!visible || !(points > 0) || points >= 1000 || !sprites().valid(sprite_index)) return;
    draw_number(sprite_index, points, x, y, colour, image_alpha);
}

}  // namespace pelg::challenges
