/*
 * Runs the last boss's fight as a set of states driven by timers. Timer 10 rolls the next attack
 * from the phase's table and `enter` starts it; the poison breath and the wall row then go on step
 * by step in `state_work`, while the other attacks live in entities or timers of their own.
 * `on_step` checks the energy before it glides, so a new phase governs the glide of the same step.
 * User event 1 turns the fight into the defeat: it silences the attack timers and starts timer 6,
 * which `launch_shards` reads to send the crystal shards out.
 */
#include "bosses/horde/horde_last_boss.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/controller.hpp"
#include "board/scene_life.hpp"
#include "board/tile.hpp"
#include "bosses/horde/horde_last_parts.hpp"
#include "bosses/horde/horde_pulsar_and_poison.hpp"
#include "frame/achievements.hpp"
#include "frame/draw_utils.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/board_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"

namespace pelg::bosses::horde {

namespace {

std::vector<FieldAccess> last_fields() {
    std::vector<FieldAccess> f = horde_face_fields();
    f.push_back(field("eye_x", &HordeLastBoss::eye_x));
    f.push_back(field("eye_y", &HordeLastBoss::eye_y));
    f.push_back(field("eye_alpha", &HordeLastBoss::eye_alpha));
    f.push_back(field("ink_alpha", &HordeLastBoss::ink_alpha));
    f.push_back(field("oil_angle", &HordeLastBoss::oil_angle));
    return f;
}

// The constant exists for its initialiser, which registers the kind at program start, with the
// player as its collision partner.
const bool registered = register_kind<HordeLastBoss, Boss>({.collides = {kind::player}, .fields = last_fields()});

// Its own face, larger and darker than the first form's, with the eye holes at the same
// places, and its own shadow to match.
SpriteId shadow_picture() { return sprites().get("spr_horde_last_shadow", 84, 20, 1); }
constexpr gfx::Colour eye_glow = 255;  // red behind the eye holes

hero::Hero* hero_now() { return hero::the_hero(); }

}  // namespace

std::vector<int> last_candidates(int phase, int state) {
    if (phase >= 3) return {};
    // The fallback row, for a state that the phase has no list of its own for. Goo begun in phase
    // 0 and still running when phase 1 comes, for instance, decides from {0, 1, 5}.
    const auto last_row = [phase]() -> std::vector<int> {
        if (phase == 1) return {0, 1, 5};
        if (phase == 2) return {0, 1, 6};
        return {};
    };
    switch (state) {
    case last_opening:
        // The first decision; a phase raised before it takes the last row.
        return phase == 0 ? std::vector<int>{0, 1, 2} : last_row();
    case last_wall_row:
        if (phase == 0) return {0, 1, 2, 4};
        return phase == 1 ? std::vector<int>{0, 1, 3, 5} : std::vector<int>{0, 1, 3, 6};
    case last_devils:
        if (phase == 0) return {0, 2, 3, 4};
        return phase == 1 ? std::vector<int>{0, 2, 5} : std::vector<int>{0, 2, 3, 6};
    case last_pulsar:
        // A repeated entry is a weight: after the pulsar in phase 0, goo has two chances in three
        // and the wall row one.
        if (phase == 0) return {0, 4, 4};
        return phase == 1 ? std::vector<int>{0, 5, 5} : std::vector<int>{0, 6, 6};
    case last_poison:
        return {0, 1, 2, 2};
    case last_goo:
        return phase == 0 ? std::vector<int>{0, 0, 1} : last_row();
    case last_flamethrower:
        return phase == 1 ? std::vector<int>{0, 0, 1, 3} : last_row();
    case last_ink:
        return phase == 2 ? std::vector<int>{0, 0, 1, 3} : last_row();
    default:
        return last_row();
    }
}

int last_next_state(int phase, int state, double r) {
    const std::vector<int> options = last_candidates(phase, state);
    // An empty list returns the current state, so in phase 3 `enter` starts the same attack again.
    if (options.empty()) return state;
    const auto n = static_cast<long long>(options.size());
    // With four options a roll of 0.7 gives floor(2.8) = 2, the third. The clamp keeps a roll of
    // exactly 1, which would give index 4, on the last option.
    const long long i = std::clamp(static_cast<long long>(std::floor(r * static_cast<double>(n))), 0LL, n - 1);
    return options[static_cast<std::size_t>(i)];
}

int last_phase_after(int phase, double energy) {
    // The guard keeps the index inside the three thresholds. A blow from 400 down to 90 energy
    // passes all of them, and the phase then climbs 1, 2, 3 over three successive steps.
    if (phase < 0 || phase >= 3) return phase;
    return energy <= last_thresholds[static_cast<std::size_t>(phase)] ? phase + 1 : phase;
}

std::array<int, 2> last_glide_pause(int phase) {
    switch (phase) {
    case 1:
        return {6, 10};
    case 2:
        return {4, 6};
    case 3:
        return {2, 4};
    default:
        return {8, 12};
    }
}

SpriteId horde_last_face() { return sprites().get("spr_horde_last_face", 96, 72, 4); }

// The cast relies on the kind number being registered for this class. Callers must expect null
// when no last boss is in the scene.
HordeLastBoss* the_last_boss() { return static_cast<HordeLastBoss*>(rt().first(HordeLastBoss::kind_number)); }

HordeLastBoss::HordeLastBoss() {
    mask.shape = Mask::Shape::rectangle;
    mask.left = -144;
    mask.right = 144;
    mask.top = -150;
    mask.bottom = 52;
}

// Zero energy overrides whatever the animation holds; otherwise the clamp keeps the frame within
// the four pictures.
int HordeLastBoss::shown_frame() const {
    if (energy <= 0) return 3;
    return std::clamp(HordeFace::shown_frame(), 0, 3);
}

void HordeLastBoss::on_create() {
    Boss::on_create();
    start_face(last_energy);
    level = progression_globals().level;
    attack_possible = 1;
    eye_alpha = 1;
    sprite_index = horde_last_face();
    // The boss owns this surface from here on, and `free_parts` gives it back.
    ink = board::cleared_surface(gfx::c_black, 0);
    ink_alpha = 1;
    oil_angle = 0;
}

void HordeLastBoss::phase_changes() {
    const int now = whole_as<int>(phase);
    const int next = last_phase_after(now, energy);
    // The speed is written on the step of a rise and not again, so a later change of the hero's
    // walk counts only from the next phase. With a walk of 4, phase 2 sets 0.4 * 4 = 1.6; without
    // a hero the speed becomes 0.
    if (next == now) return;
    phase = next;
    const hero::Hero* h = hero_now();
    const double walk = h ? h->move_speed : 0;
    static constexpr double shares[4] = {0, 0.3, 0.4, 0.5};
    BoardGlobals& g = board_globals();
    g.world_speed_start = g.world_speed_end = shares[std::clamp(next, 0, 3)] * walk;
}

void HordeLastBoss::hit_reaction() { react_to_blows(); }

void HordeLastBoss::glide() {
    const std::array<int, 2> r = last_glide_pause(whole_as<int>(phase));
    plan_glide(r[0], r[1]);
    if (energy > 0) glide_step(true);
}

bool HordeLastBoss::set_up_wall_row() {
    // Running out of the walk's bound counts as finding no row.
    const WallRow row = find_wall_row(kind::horde_last_wall);
    // Reset before the check, so that a failed search also leaves the counter at 0.
    wall_counter = 0;
    if (!row.tile || row.walk_ran_out) {
        no_wall_row();
        return false;
    }
    mark_wall_lanes(*row.tile);
    return true;
}

void HordeLastBoss::enter(int next) {
    // Leaving the wall row ends its bolt sound; going from one wall row straight into another lets
    // it run on.
    if (whole_as<int>(state) == last_wall_row && next != last_wall_row) stop_bolt_sound();
    state = next;
    const auto attacking_look = [this] { fierce_look(); };
    const auto breathing_look = [this] { breath_look(); };
    // Undoes the 0 that the flamethrower leaves behind, whichever attack follows it.
    move_active = 1;
    switch (next) {
    case last_wall_row:
        attacking_look();
        set_up_wall_row();
        break;
    case last_devils: {
        attacking_look();
        // A roll of 1 gives a single spawn, any other roll two; one spawn effect serves both
        // cases.
        const int n = rng().whole(1, 3) == 1 ? 1 : 2;
        for (int i = 0; i < n; ++i) rt().create<HordeLastBossEnemySpawn>(x, y - height);
        rt().create<HordeLastBossSpawnEffect>(x, y - height);
        // Two clocks run side by side: timer 2 brings back the calm face after 30 frames, while
        // timer 10 makes the next decision after 150.
        set_timer(10, 150);
        set_timer(2, 30);
        break;
    }
    case last_pulsar:
        attacking_look();
        rt().create<HordePulsarFireball>(x, y + 50);
        set_timer(10, 120);
        set_timer(2, 30);
        break;
    case last_poison:
        breathing_look();
        audio_play("sfx_ice_breath");
        set_timer(10, 180);
        break;
    case last_goo:
        attacking_look();
        for (int i = 0; i < 10; ++i) rt().create<HordeGoo>(x, y + 192);
        set_timer(10, 180);
        set_timer(2, 30);
        break;
    case last_flamethrower:
        breathing_look();
        // The flamethrower picks its direction once, from the face's x at the moment it is
        // created. `move_active` stays 0 until the next `enter`.
        move_active = 0;
        rt().create<HordeFlamethrow>(x, y);
        set_timer(10, 180);
        break;
    case last_ink:
        image_spd = 0.05;
        image_id = 0;
        image_add = 1;
        // Arms timer 8, whose ticks throw the blobs. Timer 10 is not set here, unlike in the five
        // attacks with a fixed length.
        start_ink(*this);
        break;
    default:
        break;
    }
}

void HordeLastBoss::state_work() {
    switch (whole_as<int>(state)) {
    case last_poison:
        breathe_poison();
        break;
    case last_wall_row:
        sweep_lightning();
        break;
    default:
        break;
    }
}

void HordeLastBoss::look() {
    // While the hurt look lasts, neither the reset to calm nor the eyes' following is touched;
    // `animate` runs in both cases.
    if (!hurt_look()) {
        // The hurt look ends with the tint: back to the calm face.
        if (image_spd == 0 && image_id == 1 && std::floor(image_add) == 1) {
            image_spd = 0.05;
            image_id = 0;
            image_add = 0;
        }
        eye_follow = 1;
    }
    animate();
}

void HordeLastBoss::launch_shards() {
    // Counted, not matched to the clock's exact frames, so that a frame on which the step
    // did not see its value (the clock set anew, a frame skipped) loses no shard.
    const int left = timer(6);
    // Shard 0 goes at 400 frames left, shard 1 at 390, shard 11 at 290. If the clock jumped from
    // above 400 to 375, the difference of 25 would cover 0, 10 and 20, and three shards would
    // leave in one step.
    while (shards_launched < shard_count && first_shard_left - left >= shard_every * shards_launched) {
        const hero::Hero* h = hero_now();
        // Without a hero nothing is counted, so the shards still due are tried again on the next
        // step.
        if (!h) return;
        launch_crystal_shard(h->x, h->y, shards_launched);
        ++shards_launched;
    }
}

void HordeLastBoss::on_step() {
    Boss::on_step();
    if (!alive()) return;
    depth = -5000;
    follow_smoke();
    // Waits for the first step with x above 0 rather than playing at creation, and the flag keeps
    // it to one groan.
    if (groaned == 0 && x > 0) {
        groaned = 1;
        audio_play("sfx_last_boss_groan", 0.6);
    }
    phase_changes();
    hit_reaction();
    hover();
    glide();
    if (state != last_defeated) hero_down_and_revived(true);
    state_work();
    look();
    if (defeated()) launch_shards();
}

// Pins the face to its row after the step's movement; the visible hover comes from `alt_height`,
// which is subtracted when drawing.
void HordeLastBoss::on_end_step() { y = last_y; }

void HordeLastBoss::on_timer(int n) {
    switch (n) {
    case 10: {
        const int s = whole_as<int>(state);
        const int next = last_next_state(whole_as<int>(phase), s, rng().real());
        // These come back when the table had no candidates and returned the state unchanged. They
        // start no attack, and timer 10 is not set again.
        if (next == last_opening || next == last_hero_down || next == last_defeated) break;
        // Applies when the opening ends in phase 0; if a phase rise came first, `static_speed` is
        // left as it is.
        if (s == last_opening && phase == 0)
            if (board::Controller* c = board::controller()) c->static_speed = 1;
        enter(next);
        break;
    }
    case 8:
        throw_ink_blob(*this);
        break;
    case 1:
        if (energy > 0) begin_glide();
        break;
    case 2:
        image_spd = 0.05;
        image_id = 0;
        image_add = 0;
        break;
    case 5:
        defeat_timer(5);
        break;
    case 6:
        break;  // the clock of the defeat only counts; the crystal ends the fight
    default:
        Boss::on_timer(n);
        break;
    }
}

void HordeLastBoss::on_collision(Entity& other) {
    if (other.is(kind::player) && energy > 0) knock_back_on_contact(other, ContactDamage::fifth_of_energy, false);
}

void HordeLastBoss::on_user(int n) {
    // Event 2 sets the walls of the wall row; event 1 is the defeat.
    if (n == 2) {
        place_walls("horde_last_wall", "horde_last_crystal_wall");
        return;
    }
    if (n != 1) return;
    // With control off, the goo's contact check also fails, so globs still on the board no longer
    // slow the hero.
    input_globals().control = 0;
    state = last_defeated;
    show_achievement(3);
    audio_play("sfx_last_boss_groan");
    if (frame_globals().music >= 0) mixer().fade(audio::voice_of(frame_globals().music), 0, 8000);
    stop_bolt_sound();
    if (board::Controller* c = board::controller()) c->world_speed = 0;
    BoardGlobals& g = board_globals();
    g.world_speed_start = g.world_speed_end = 0;
    smoke.stream(0);
    // Stops glides, the return to the calm face and further decisions, so that none of them breaks
    // into the defeat.
    for (int t : {1, 2, 4, 10}) set_timer(t, -1);
    set_timer(5, 30);
    // From 450 the clock needs 50 frames to reach 400, where the first shard leaves.
    set_timer(6, last_defeat_clock);
}

void HordeLastBoss::on_key(const KeyEvent& k) {
    if (!developer_key(k, "F2")) return;
    energy = 0;
    tint_red = 1;
}

void HordeLastBoss::draw_face() const {
    const double fy = y - alt_height;
    // Glow and pupils are drawn before the picture, which covers them except where its eye holes
    // are.
    draw_eye_glow(eye_glow, eye_alpha, 1);
    draw_pupils(1, 1);
    gfx::draw_sprite_ext(horde_last_face(), shown_frame(), x, fy, 1, 1, 0, image_blend, 1);
    if (settings_globals().shader_enabled == 1) draw_defeat_glow(shown_frame(), x, fy, 1, 1);
}

void HordeLastBoss::on_draw() {
    if (!visible) return;
    // The shadow factor falls as the face rises: 0.9 at a height of 100.
    const double k = 1 - alt_height / 1000;
    draw_hover_shadow(shadow_picture(), k, k);
    draw_face();
    if (state == last_wall_row) draw_lightning(1);
}

void HordeLastBoss::on_draw_overlay() {
    if (!visible) return;
    // Drawn before the base's overlay, which therefore stays on top of the ink.
    draw_ink(*this);
    Boss::on_draw_overlay();
}

// Called on destruction and at the scene's end, so the ink surface and the face's parts are
// released whichever way the boss goes.
void HordeLastBoss::free_parts() {
    free_face_parts();
    free_ink(*this);
}

void HordeLastBoss::on_destroy() {
    stop_bolt_sound();
    free_parts();
}

void HordeLastBoss::on_scene_end() {
    stop_bolt_sound();
    free_parts();
}

}  // namespace pelg::bosses::horde
