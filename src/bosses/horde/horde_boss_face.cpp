/*
 * Runs the masked last boss as a state machine: timer 10 asks next_state for an attack, enter
 * starts it, and state_work carries on the ones that need work on each step. Separately,
 * phase_changes moves the fight from one phase to the next as the mask, the sword, the shockwaves
 * and the energy allow. Attacks work through other entities (claws, spawns, fireballs), which
 * share the scroll through scroll_hold and scroll_release. A defeat cancels the attack timers and
 * leaves timers 5 and 6 to finish the scene.
 */
#include "bosses/horde/horde_boss_face.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "bosses/horde/horde_boss_claws.hpp"
#include "bosses/horde/horde_boss_mask.hpp"
#include "bosses/horde/horde_demons.hpp"
#include "bosses/horde/horde_pulsar_and_poison.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/draw_utils.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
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
#include "progression/equipment.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses::horde {

namespace {

std::vector<FieldAccess> face_fields() {
    // The field "mask" maps to mask_left because the inherited member `mask` is already the
    // collision shape set in the constructor.
    std::vector<FieldAccess> f = horde_face_fields();
    f.push_back(field("mask", &HordeBossFace::mask_left));
    f.push_back(field("shock_num", &HordeBossFace::shock_num));
    f.push_back(field("old_weapon", &HordeBossFace::old_weapon));
    return f;
}

// Runs during static initialisation. The two kinds listed are the same two that on_collision tells
// apart, so a new contact needs a change in both places.
const bool registered =
    register_kind<HordeBossFace, Boss>({.collides = {kind::player, kind::horde_enemy_corpse}, .fields = face_fields()});

SpriteId face_picture() { return sprites().get("spr_horde_boss_face", 64, 48, 4); }
SpriteId mask_picture() { return sprites().get("spr_horde_boss_mask", 64, 48, 3); }
SpriteId big_shadow() { return sprites().get("spr_horde_boss_shadow", 64, 16, 1); }

constexpr gfx::Colour eye_glow = 0x1010C0;  // the red behind the eye holes

// The frame of the last scroll hold, so that a release of the same frame gives way.
std::uint64_t hold_frame = ~std::uint64_t{0};

hero::Hero* hero_now() { return hero::the_hero(); }

}  // namespace

void scroll_hold() {
    // The stamp settles both orders within a frame: a release that comes after the hold sees the
    // same frame number and returns, and one that came before has its speed overwritten with 0.
    // The starting value of all ones keeps frame 0 from looking like a held frame.
    hold_frame = rt().frame_count();
    if (board::Controller* c = board::controller()) c->world_speed = 0;
}

void scroll_release(double speed) {
    if (hold_frame == rt().frame_count()) return;
    if (board::Controller* c = board::controller()) c->world_speed = speed;
}

int next_state(int phase, int state, double r) {
    // Cuts 0 to 1 into equal slots, one per entry, so an entry listed twice has double odds. With
    // four entries, r = 0.6 gives floor(2.4) = 2, the third entry. The clamp keeps r = 1 inside
    // the list.
    const auto pick = [r](std::initializer_list<int> options) {
        const auto n = static_cast<long long>(options.size());
        const long long i = std::clamp(static_cast<long long>(std::floor(r * static_cast<double>(n))), 0LL, n - 1);
        return *(options.begin() + i);
    };
    if (phase >= 2) return wall_row;
    if (phase == 1) {
        switch (state) {
        case claw_slam:
            return pick({claw_sweep, pulsar_fireball, pulsar_fireball});
        case claw_sweep:
            return pick({claw_slam, pulsar_fireball});
        case pulsar_fireball:
            return pick({claw_sweep, claw_slam, claw_slam});
        default:
            return pick({claw_slam, claw_sweep, pulsar_fireball});
        }
    }
    switch (state) {
    case opening:
        return claw_slam;
    case claw_slam:
        return pick({poison_breath, demon_summoning, demon_summoning, wall_row});
    case poison_breath:
        return pick({claw_slam, demon_summoning, demon_summoning, wall_row});
    case demon_summoning:
        return pick({poison_breath, claw_slam, wall_row});
    case wall_row:
        return pick({poison_breath, demon_summoning, demon_summoning, claw_slam});
    default:
        return state;  // the hero down: nothing happens
    }
}

HordeBossFace* the_face() { return static_cast<HordeBossFace*>(rt().first(HordeBossFace::kind_number)); }

void give_weapon(double weapon) {
    // The attack value is derived from the weapon, so both are written together. The same path
    // serves the sword's pickup and the return of the old weapon.
    ProgressionGlobals& g = progression_globals();
    g.player_weapon = weapon;
    g.weapon_attack = progression::weapon_info(weapon, 2, g.player, g.weapon_effects, text_lookup()).number();
}

HordeBossFace::HordeBossFace() {
    mask.shape = Mask::Shape::rectangle;
    mask.left = -112;
    mask.right = 112;
    mask.top = -120;
    mask.bottom = 40;
}

void HordeBossFace::on_create() {
    Boss::on_create();
    start_face(face_energy);
    level = 30;
    attack_possible = 0;
    initial_scream = 0;
    mask_left = mask_full;
    shock_num = 0;
    sprite_index = face_picture();
    rt().create<HordeBossClawLeft>(x - claw_dx, y + claw_dy);
    rt().create<HordeBossClawRight>(x + claw_dx, y + claw_dy);
    // Remembered at creation, before the sword can replace it, because on_scene_end hands this
    // value back.
    old_weapon = progression_globals().player_weapon;
}

// At most one phase is passed per step, since the tests form one else-if chain. The later scroll
// speeds follow the hero's walking speed at the moment of the change: with move_speed 2, phase 2
// scrolls at 0.6 and phase 3 at 0.8. With no hero the speed is 0.
void HordeBossFace::phase_changes() {
    BoardGlobals& g = board_globals();
    const hero::Hero* h = hero_now();
    const double walk = h ? h->move_speed : 0;
    if (phase == 0) {
        // corpse_hit creates the sword in the same call that takes the mask to 0, so phase 0 lasts
        // until that sword is gone, which happens when it reaches the hero. The test is <= 0
        // because further corpses count below zero.
        if (mask_left <= 0 && rt().count(kind::horde_boss_mask_sword) == 0) {
            phase = 1;
            g.world_speed_start = g.world_speed_end = 0.6;
            attack_possible = 0;
        }
    } else if (phase == 1) {
        if (shock_num > 1) {
            phase = 2;
            // Replaces whatever decision was pending: 30 frames later next_state sees phase 2 and
            // returns the wall row, whatever the state was.
            set_timer(10, 30);
            if (board::Controller* c = board::controller()) c->static_speed = 1;
            g.world_speed_start = g.world_speed_end = 0.3 * walk;
            attack_possible = 1;
        }
    } else if (phase == 2) {
        if (energy <= last_stand_energy) {
            phase = 3;
            g.world_speed_start = g.world_speed_end = 0.4 * walk;
            attack_possible = 1;
        }
    }
}

void HordeBossFace::hit_reaction() {
    // Blows get no reaction here until phase 2, so the mask and the shockwaves have to come first.
    if (phase < 2) return;
    react_to_blows();
}

void HordeBossFace::glide() {
    plan_glide(6, 12);
    glide_step(false);
}

// Entering hero_down happens once, when the energy is gone and the hero is actually lying down.
// The bolt sound has to be stopped before the state is overwritten, since the state is what tells
// that it may be playing.
void HordeBossFace::down_and_revived() {
    const double hero_energy = progression_globals().energy;
    if (state != hero_down) {
        const hero::Hero* h = hero_now();
        if (hero_energy <= 0 && h && h->lies_down()) {
            if (state == wall_row) stop_bolt_sound();
            state = hero_down;
            scroll_hold();
            if (board::Controller* c = board::controller()) c->speed_bonus = 0;
        }
    } else if (hero_energy > 0) {
        // The state is assigned directly, not through enter, so no claw is thrown. It only gives
        // the next decision, 30 frames later, a row of the table to start from.
        state = claw_slam;
        set_timer(10, 30);
        scroll_release(0.5);
    }
}

bool HordeBossFace::set_up_wall_row() {
    // Lanes can only be marked on a row that was found, so the tile is tested before it is
    // dereferenced.
    const WallRow row = find_wall_row(kind::horde_wall);
    if (!row.tile) {
        no_wall_row();
        return false;
    }
    mark_wall_lanes(*row.tile);
    return true;
}

void HordeBossFace::enter(int next) {
    const int before = whole_as<int>(state);
    // A wall row that follows a wall row keeps its sound, which matters from phase 2 on, where
    // each decision gives another one.
    if (before == wall_row && next != wall_row) stop_bolt_sound();
    state = next;
    const auto fierce = [this] { fierce_look(); };
    switch (next) {
    case claw_slam:
    case claw_sweep: {
        fierce();
        move_active = 0;
        set_timer(2, 90);
        std::vector<HordeBossClaw*> all = claws();
        std::vector<HordeBossClaw*> thrown;
        if (all.size() == 2) {
            // The roll of 1 to 5 is used by the slam only: 1 or 2 throws the first claw, 3 or 4
            // the second, 5 both, so 40, 40 and 20 percent. A sweep takes one of the two at even
            // odds. A lone surviving claw is thrown in either case.
            const long long r = rng().whole(1, 5);
            if (next == claw_sweep) thrown.push_back(all[static_cast<std::size_t>(rng().whole(0, 1))]);
            else if (r <= 2) thrown.push_back(all[0]);
            else if (r <= 4) thrown.push_back(all[1]);
            else thrown = all;
        } else if (all.size() == 1) {
            thrown = all;
        }
        for (HordeBossClaw* c : thrown) {
            // The event lays out the flight path, so it comes before the phase that makes the claw
            // fly along it.
            c->event_user(0);
            c->height = claw_throw_height;
            c->phase = claw_flying;
        }
        // With no claw left nothing comes back to set the next decision: it is set here.
        if (thrown.empty()) {
            move_active = 1;
            set_timer(10, no_claw_retry);
        }
        break;
    }
    case poison_breath:
        audio_play("sfx_ice_breath");
        breath_look();
        move_active = 1;
        set_timer(10, 180);
        break;
    case demon_summoning:
        fierce();
        move_active = 1;
        // The table can still choose this state after the mask is gone, while phase 0 waits for
        // the sword to be taken. Nothing is summoned then and the next decision comes after only
        // 20 frames. With the mask on, one spawn appears in a third of the cases and two in the
        // rest.
        if (mask_left >= 1) {
            const int n = rng().whole(1, 3) == 1 ? 1 : 2;
            for (int i = 0; i < n; ++i) rt().create<HordeBossEnemySpawn>(x, y - height);
            rt().create<HordeEnemySpawnEffect>(x, y - height);
            set_timer(10, 150);
        } else {
            set_timer(10, 20);
        }
        set_timer(2, 30);
        break;
    case pulsar_fireball:
        fierce();
        move_active = 1;
        rt().create<HordePulsarFireball>(x, y + 50);
        set_timer(10, 120);
        set_timer(2, 20);
        break;
    case wall_row:
        fierce();
        move_active = 1;
        set_up_wall_row();
        break;
    default:
        break;
    }
}

void HordeBossFace::state_work() {
    switch (whole_as<int>(state)) {
    case poison_breath:
        breathe_poison();
        break;
    case wall_row:
        sweep_lightning();
        break;
    default:
        break;
    }
}

void HordeBossFace::look() {
    if (!hurt_look()) eye_follow = 1;
    fade_block();
    animate();
}

// The order matters. Phases change before hit_reaction, so a blow in the step that opens phase 2
// already counts, and down_and_revived runs before state_work, so breath and lightning stop in the
// very step the hero goes down.
void HordeBossFace::on_step() {
    Boss::on_step();
    if (!alive()) return;
    depth = -5000;
    follow_smoke();
    if (defeated()) defeat_step();
    scream_once(x > 0, "sfx_last_boss_hurt");
    phase_changes();
    hit_reaction();
    hover();
    glide();
    down_and_revived();
    state_work();
    look();
}

// Undoes any change of y made during the step. Height above the ground is therefore kept apart
// from y and subtracted when drawing.
void HordeBossFace::on_end_step() { y = ystart; }

void HordeBossFace::on_timer(int n) {
    switch (n) {
    case 10: {
        const int s = whole_as<int>(state);
        // Timer 10 is not set again here. The revival in down_and_revived starts the decisions
        // anew.
        if (phase == 0 && s == hero_down) break;
        enter(next_state(whole_as<int>(phase), s, rng().real()));
        break;
    }
    case 1:
        begin_glide();
        break;
    case 2:
        // Puts the face's animation back to its first frame, after the delay that enter chose for
        // the attack.
        image_id = 0;
        image_spd = 0.05;
        break;
    case 5:
        defeat_timer(5);
        break;
    case 6:
        for (int i = 0; i < 5; ++i) explode_near(x, y, 32);
        // The face is destroyed as well as the room changed: on_destroy frees the parts but leaves
        // the weapon alone, while on_scene_end would take the sword back.
        load_new_room(scene::story_fake_ending);
        destroy();
        break;
    default:
        Boss::on_timer(n);
        break;
    }
}

void HordeBossFace::corpse_hit(bool as_key) {
    mask_left -= 1;
    if (mask_left == 2 || mask_left == 1) {
        auto* p = rt().create<HordeBossMaskPiece>(x, y - height);
        // The eight pictures are shared out over the three hits: mask_left 2 gives picture 0,
        // mask_left 1 gives picture 1, and the last hit throws off pictures 2 to 7.
        p->image_index = mask_full - 1 - mask_left;
    } else if (mask_left == 0) {
        for (int i = 0; i < 6; ++i) {
            auto* p = rt().create<HordeBossMaskPiece>(x, y - height);
            p->image_index = 2 + i;
        }
        std::vector<Entity*> demons;
        rt().each(kind::enemy_horde_demon, [&](Entity& d) { demons.push_back(&d); });
        for (Entity* d : demons)
            if (auto* o = dynamic_cast<foes::Opponent*>(d)) o->energy = demon_energy_mask_kill;
        // Gathered first and destroyed afterwards, so that the list being walked does not change
        // under the loop.
        std::vector<Entity*> spawns;
        rt().each(kind::horde_boss_enemy_spawn, [&](Entity& s) { spawns.push_back(&s); });
        for (Entity* s : spawns) s->destroy();
        // Breaks off the current attack. The state is set without enter, so no claw flies, and the
        // next decision waits 150 frames.
        if (state == wall_row) stop_bolt_sound();
        state = claw_slam;
        set_timer(10, 150);
        rt().create<HordeBossMaskSword>(x, y - 128 - height);
    }
    if (as_key) {
        energy -= 50;
        tint_red = 1;
        worlds::shake_view(20);
        return;
    }
    audio_play("sfx_mask_break");
    energy -= corpse_damage;
    show_damage_points(x, y - height, corpse_damage, true);
    tint_red = 1;
    worlds::shake_view(20);
}

void HordeBossFace::on_collision(Entity& other) {
    if (other.is(kind::horde_enemy_corpse)) {
        corpse_hit();
        // The corpse is removed at once, so it cannot strike again on the next frame and break off
        // a second piece.
        other.destroy();
        return;
    }
    if (other.is(kind::player)) knock_back_on_contact(other, ContactDamage::fifth_of_energy, false);
}

void HordeBossFace::on_user(int n) {
    if (n == 2) {
        place_walls("horde_wall", "horde_crystal_wall");
        return;
    }
    if (n != 1) return;
    input_globals().control = 0;
    audio_play("sfx_last_boss_groan");
    // Stops glides, looks and decisions, so no new attack begins during the defeat. Timers 5 and 6
    // are set only after that: the explosions, then the change of scene.
    for (int t : {1, 2, 4, 10}) set_timer(t, -1);
    set_timer(5, defeat_first_blast);
    set_timer(6, defeat_length);
}

void HordeBossFace::on_key(const KeyEvent& k) {
    if (!developer_key(k, "F2")) return;
    corpse_hit(true);
}

// Drawn from back to front: the glow and the pupils come before the face so that they show through
// its eye holes, and the mask covers the face. The mask's frame is the number of pieces lost, 0
// when whole and 2 with one piece left. The shadow shrinks and fades with height: at 100 it has
// 0.9 of its size.
void HordeBossFace::on_draw() {
    const double fy = y - alt_height;
    draw_hover_shadow(big_shadow(), 1 - 0.001 * alt_height, image_alpha - 0.001 * alt_height);
    draw_eye_glow(eye_glow, image_alpha, 1);
    draw_pupils(1, image_alpha);
    gfx::draw_sprite_ext(sprite_index, image_index, x, fy, 1, 1, 0, image_blend, image_alpha);
    draw_block_silhouette(image_index, x, fy, 1, 1);
    if (mask_left >= 1)
        gfx::draw_sprite_ext(mask_picture(), mask_full - mask_left, x, fy, 1, 1, 0, image_blend, image_alpha);
    if (state == wall_row) draw_lightning(1);
    draw_defeat_glow(image_index, x, fy, 1, 1);
}

void HordeBossFace::give_back_weapon() { give_weapon(old_weapon); }

void HordeBossFace::free_parts() { free_face_parts(); }

void HordeBossFace::on_destroy() {
    stop_bolt_sound();
    free_parts();
}

// Unlike on_destroy, this also returns the weapon, for a scene that ends while the face still
// exists.
void HordeBossFace::on_scene_end() {
    stop_bolt_sound();
    free_parts();
    give_back_weapon();
}

}  // namespace pelg::bosses::horde
