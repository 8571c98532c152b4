/*
 * Runs the challenge hero, who walks the fixed board from tile to tile. A leg of the walk is held
 * as an old point, a goal and `move_lerp`, the share already covered; when the share reaches 1 the
 * next leg is chosen. Creation leaves him with no speed and input off, so he stands until other
 * code sets both. The flags for waiting, walking, combat, kick and ice decide which parts of the
 * step act. Weapon, fighting and status work goes through the hero hooks, which may be unset.
 */
#include "challenges/common/challenge_player.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/board_peers.hpp"
#include "board/marker.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "frame/sound.hpp"
#include "hero/hero_parts.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"

namespace pelg::challenges {

const KindNumber ChallengePlayer::kind_number = kind::challenge_player;

namespace {

// The walker's fields come first and the hero's own are appended, so both can be reached by name
// on this kind.
std::vector<FieldAccess> challenge_player_fields() {
    std::vector<FieldAccess> f = board::walker_fields();
    const std::vector<FieldAccess> own = {
        field("combat_player_attack", &hero::Hero::combat_player_attack),
        field("ability_counter_attack", &hero::Hero::ability_counter_attack),
        field("slash_direction", &hero::Hero::slash_direction),
        field("player_image", &hero::Hero::player_image),
        field("arrow_image", &hero::Hero::arrow_image),
        field("status_poison", &hero::Hero::status_poison),
        field("status_paralysis", &hero::Hero::status_paralysis),
        field("status_confusion", &hero::Hero::status_confusion),
        field("status_blindness", &hero::Hero::status_blindness),
        field("status_slow", &hero::Hero::status_slow),
        field("status_regena", &hero::Hero::status_regena),
        field("status_immunity", &hero::Hero::status_immunity),
        field("tint_red", &hero::Hero::tint_red),
        field("weapon_sprite", &hero::Hero::weapon_sprite),
    };
    f.insert(f.end(), own.begin(), own.end());
    return f;
}

const bool registered =
    register_kind<ChallengePlayer, Entity>({.groups = {kind::rigid}, .fields = challenge_player_fields()});

bool input_on() { return input_globals().control == 1; }

}  // namespace

// Gives null when there is no runtime or no hero in the scene, so callers must check.
ChallengePlayer* the_challenge_player() {
    return has_runtime() ? static_cast<ChallengePlayer*>(rt().first(kind::challenge_player)) : nullptr;
}

void hurt_cue(double x, double y) {
    // The effect is looked up by name and skipped if no such kind is registered; the haptic and
    // the sounds still play.
    if (const KindInfo* k = kinds().find("hit_effect")) rt().create(k->number, x, y);
    play_haptic(43);
    audio_play("sfx_hit");
    audio_play(progression_globals().gender == 1 ? "sfx_princess_damage" : "sfx_prince_damage");
}

ChallengePlayer::ChallengePlayer() {
    status_slowness = 1;
    move_lerp = 1;
    move_speed = 0;
    policy.taps = board::challenge_hero_taps;
    // Walled in, he waits: the board never scrolls, and nothing else can free him but a swap.
    policy.walled_in_throw = false;
}

// The old point and the goal are both set to his own place with `move_lerp` at 1, which reads as a
// finished leg: the first step with speed and input on can pick a goal at once. The facing is
// opposite the world's direction, 270 giving 90.
void ChallengePlayer::on_create() {
    new_direction = old_direction = wrap_360(board_globals().world_direction + 180);
    player_movement.clear();
    old_x = goal_x = x;
    old_y = goal_y = y;
    move_lerp = 1;
    move_speed = 0;
    image_speed = 0;
    show_class_picture();
    image_index = facing_block(new_direction);
    if (hero::hero_hooks().weapon_sprite) hero::hero_hooks().weapon_sprite(*this);
    // This switch is global, so creating the hero turns input off for whatever else reads it.
    input_globals().control = 0;
    // An existing marker is taken over, and one is created only when the scene has none.
    Entity* m = rt().first(board::Marker::kind_number);
    if (!m) m = rt().create<board::Marker>(x, y);
    marker = m;
    set_timer(11, 2);
}

void ChallengePlayer::on_timer(int n) {
    // The tile under him is marked open before the path search that follows it.
    if (n == 11) {
        board::object_check_tile(*this, board::CheckTile::open);
        find_path();
    } else if (n == 0) {
        if (hero::hero_hooks().next_swing) hero::hero_hooks().next_swing(*this);
    }
}

void ChallengePlayer::on_user(int n) {
    if (n == 0 && hero::hero_hooks().blow) hero::hero_hooks().blow(*this);
}

// --- the step ---

void ChallengePlayer::on_step() {
    // The order matters. A leg is chosen before the move, so it begins in the same frame; the lake
    // is tested at the moved position; and the flight comes after the walking parts, so its
    // position stands for the frame.
    depth = -y;                                                                 // 1
    start_step();                                                               // 2
    move();                                                                     // 3
    exits_watch();                                                              // 4
    lake();                                                                     // 5
    wait_and_stop();                                                            // 6, 7
    if (hero::hero_hooks().fight_turns) hero::hero_hooks().fight_turns(*this);  // 8
    walk_cycle();                                                               // 9
    tint();                                                                     // 10
    flight();                                                                   // 11, 12
    image_yscale = std::min(1.0, image_yscale + 0.05);                          // 13
    record_press();                                                             // 14
    statuses();                                                                 // 15
}

void ChallengePlayer::start_step() {
    // A leg is not cut short here: until `move_lerp` reaches 1, or while he waits, fights, stands
    // or is kicked, no new goal is taken.
    if (player_wait != 0 || player_combat != 0 || player_walk != 1 || move_lerp < 1 || player_kick != 0) return;
    if (!input_on() || move_speed <= 0) return;
    if (player_ice != 0) {
        // On the lake he slides straight on, whatever the openings ahead.
        old_x = goal_x;
        old_y = goal_y;
        const double px = x + lengthdir_x(board::cell_size, new_direction);
        const double py = y + lengthdir_y(board::cell_size, new_direction);
        // The point one cell ahead is only used to find the tile; the goal is that tile's own
        // centre, so small offsets do not build up. With no tile there, his present place becomes
        // the goal.
        if (const board::Tile* next = board::tile_at(px, py)) {
            goal_x = next->x;
            goal_y = next->y;
        } else {
            goal_x = x;
            goal_y = y;
        }
        move_lerp = 0;
        place_marker(goal_x, goal_y);
    } else {
        get_new_goal(true, false);
    }
}

void ChallengePlayer::move() {
    if (!input_on() || player_wait != 0 || player_combat != 0 || player_walk != 1 || player_kick != 0) return;
    if (move_speed <= 0) return;
    // The position is set before the share grows, so a new leg's first frame puts him exactly on
    // its starting point.
    x = old_x + (goal_x - old_x) * move_lerp;
    y = old_y + (goal_y - old_y) * move_lerp;
    // Dividing by the cell size makes the speed pixels a frame over a one-cell leg: speed 4 with
    // slowness 1 covers 4 pixels, with slowness 0.5 only 2. The clamp stops him from overshooting
    // the goal.
    move_lerp = std::clamp(move_lerp + move_speed * status_slowness / board::cell_size, 0.0, 1.0);
}

// `move_check` works as a latch: an empty path sets it, and the first step with a path again asks
// for a goal once and clears it. Without it the goal would be asked for in every step.
void ChallengePlayer::exits_watch() {
    if (player_movement.empty()) {
        move_check = 1;
    } else if (move_check == 1) {
        get_new_goal(false, true);
        move_check = 0;
    }
}

void ChallengePlayer::lake() {
    const KindNumber lake_kind = board::board_peers().ice_lake;
    // Returning here leaves `player_ice` as it was; it is only set or cleared in the lake's own
    // scene.
    if (rt().scene() != scene::challenge10 || lake_kind == no_kind) return;
    if (rt().at_point(x, y, lake_kind)) {
        // Ice overrules waiting and stopping, so he keeps sliding; the next leg then takes the
        // straight branch of `start_step`.
        player_wait = 0;
        player_walk = 1;
        player_ice = 1;
    } else {
        player_ice = 0;
    }
}

void ChallengePlayer::wait_and_stop() {
    // While he waits, a new goal is asked for in every step, so a swap that opens a way is noticed
    // without any signal. The arrow's picture wraps at 15, 14.8 going on to 0.2.
    if (player_wait == 1) {
        arrow_image = std::fmod(arrow_image + 0.4, 15);
        player_walk = 1;
        get_new_goal(false, true);
    } else if (player_walk == 0) {
        arrow_image = std::fmod(arrow_image + 0.4, 15);
    }
}

void ChallengePlayer::walk_cycle() {
    // During a kick or bump the picture is left alone here.
    if (player_kick != 0 || player_bump != 0) return;
    if (player_wait == 0 && player_combat == 0 && input_on()) {
        // In these cases the walking pictures stand still, but the facing is still updated.
        const bool still_look = rt().scene() == scene::challenge08 || player_ice != 0;
        if (!still_look) hero::advance_clock(player_image, 0.2, 4);
        image_index = facing_block(new_direction) + player_image;
    }
    // This comes last so that a stopped hero shows the first picture of his facing, whatever the
    // cycle chose above.
    if (player_walk == 0) image_index = facing_block(new_direction);
}

void ChallengePlayer::tint() {
    // 65280 is hex 00FF00, pure green.
    image_blend = status_poison > 0 ? gfx::Colour(65280) : gfx::c_white;
    // The red is mixed from white and replaces the poison green, which returns once the red has
    // faded. A full tint of 1 is gone after about 20 steps.
    if (tint_red > 0) image_blend = hero::mix_colour(gfx::c_white, gfx::c_red, tint_red);
    tint_red = std::clamp(tint_red - 0.05, 0.0, 1.0);
}

void ChallengePlayer::flight() {
    // Remembered now because `player_kick` is cleared at the landing, before the sounds are
    // chosen. A kick also cancels a bump in progress, so only one arc runs.
    const bool kicked = player_kick != 0;
    if (!kicked && player_bump == 0) return;
    if (kicked) player_bump = 0;
    flight_arc(kicked ? kick_rate : bump_rate, 0, 0);
    if (player_land < 1) return;
    // He lands on the centre of the tile below him, so that walking resumes on the grid; off the
    // board he takes the stored landing point instead.
    if (const board::Tile* t = board::tile_at(x, y)) {
        x = t->x;
        y = t->y;
    } else {
        x = player_land_x;
        y = player_land_y;
    }
    player_land_x = player_land_y = -1;
    player_height = 0;
    z_speed = 0;
    player_kick = 0;
    player_bump = 0;
    // The flight moved him away from his old leg, so a goal is sought from the new place, after
    // the flight flags are cleared.
    get_new_goal(false, true);
    if (kicked) {
        audio_play("sfx_hit");
        audio_play(progression_globals().gender == 1 ? "sfx_princess_damage" : "sfx_prince_damage");
    }
}

void ChallengePlayer::statuses() {
    // A hook replaces the default ticks rather than adding to them, so the statuses are not
    // counted twice in a step.
    if (hero::hero_hooks().status_ticks) {
        hero::hero_hooks().status_ticks(*this);
    } else {
        hero::default_status_ticks(*this);
    }
}

}  // namespace pelg::challenges
