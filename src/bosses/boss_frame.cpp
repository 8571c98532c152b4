/*
 * Supplies the rules a boss kind calls from its own handlers, from damage on touch through stun
 * and heart gifts to the defeat. The rules meet through timers and a few fields: `phase` counts
 * the gifts, `block` drives the white flash, and timer 10 moves the child's cycle on. A defeat
 * runs as a chain: `begin_defeat` starts timers 5 and 6, `defeat_timer` answers them,
 * `defeat_step` makes the `BossFlash`, and the flash, once faded, sets timer 6 to 1 so that the
 * boss is removed.
 */
#include "bosses/boss_frame.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/controller.hpp"
#include "board/walker.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/achievements.hpp"
#include "frame/colour_ramp.hpp"
#include "frame/frame_globals.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "levelflow/level_end.hpp"
#include "loot/jewels.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/services.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::bosses {

namespace {

constexpr double heart_count = 4, heart_speed = 6, heart_interval = 2;
constexpr double boss_jewel_speed = 8;
constexpr double knock_length = 256, knock_rise = 5;
constexpr int stun_hold = 999;
constexpr double scream_priority = 0.6;
constexpr double revived_speed = 0.5;
constexpr int final_blasts = 5;
constexpr double blast_radius = 96, final_blast_radius = 32;

double dcos(double degrees) { return std::cos(degrees * std::numbers::pi / 180); }
double dsin(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }

const bool registered = [] {
    bool ok = register_kind<BossFlash, Entity>(
        {.fields = {field("fade_alpha", &BossFlash::fade_alpha), field("fade_out", &BossFlash::fade_out)}});
    // The call stands left of `&&`, so this kind is registered even when the one before it failed.
    ok = register_kind<ForestBossExplosion, Entity>() && ok;
    return ok;
}();

// Clears the bonus as well as the speed and does nothing without a controller. A revival puts back
// `world_speed` alone.
void stop_scroll() {
    if (board::Controller* c = board::controller()) {
        c->world_speed = 0;
        c->speed_bonus = 0;
    }
}

}  // namespace

// The difficulty is rounded and held to 1 to 4 before it picks a share, so a value out of range
// can't index past the table. With full health 45 and difficulty 2 the touch costs floor(4.5) = 4.
// By the other rule, energy 12 costs 2.4 and energy 3 costs the least, 1.
double contact_damage(ContactDamage rule, double max_health, double energy, double difficulty) {
    if (rule == ContactDamage::fifth_of_energy) return std::max(1.0, energy / 5);
    static constexpr double shares[4] = {0.05, 0.10, 0.20, 0.30};
    const int d = static_cast<int>(std::clamp(std::round(difficulty), 1.0, 4.0));
    return std::max(1.0, std::floor(max_health * shares[d - 1]));
}

std::vector<FieldAccess> framed_boss_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("killed", &Boss::killed));
    f.push_back(field("boss_hurt", &Boss::boss_hurt));
    f.push_back(field("state", &FramedBoss::state));
    f.push_back(field("phase", &FramedBoss::phase));
    f.push_back(field("initial_scream", &FramedBoss::initial_scream));
    f.push_back(field("stun_index", &FramedBoss::stun_index));
    return f;
}

// A new flash is started by setting `block` to exactly 1. The sound tests for that value and the
// fade follows at once, so it plays one time per flash. From 1 the factor 0.92 needs 56 calls to
// get to 0.01, where the value is cut to 0 and the silhouette stops being drawn.
void FramedBoss::fade_block() {
    if (block <= 0) return;
    if (block == 1) audio_play("sfx_block_attack");
    block *= block_fade;
    if (block <= block_end) block = 0;
}

bool FramedBoss::knock_back_on_contact(Entity& other, ContactDamage rule, bool grounded_only, bool needs_input) {
    if (other.kind() != kind::player) return false;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || timer(4) >= 1 || energy <= 0) return false;
    if (grounded_only && height > 0) return false;
    if (needs_input && frame_globals().control != 1) return false;
    // Started before the throw, so that a contact lasting several frames hurts once per cooldown.
    set_timer(4, contact_cooldown);
    const double damage =
        contact_damage(rule, hero::Hero::max_health(), progression_globals().energy, frame_globals().difficulty);
    board::kick_back(*h, knock_length, direction_360(x, y, h->x, h->y), damage, knock_rise);
    return true;
}

// Setting `block` to 1 is what makes the next `fade_block` play the sound and begin the flash.
void FramedBoss::end_stun(bool cycle_on) {
    block = 1;
    if (hero::Hero* h = hero::the_hero(); h && h->player_combat != 0) h->cancel_fight();
    if (cycle_on) set_timer(10, 1);
}

// Rewriting 999 on each call keeps timer 3 from running out while `lose_energy_wait` is 1, so it
// has to be called in every stunned frame.
void FramedBoss::hold_stun_while_draining() {
    if (lose_energy_wait == 1) set_timer(3, stun_hold);
}

// `phase` makes sure that each gift is given once and in order. With 100 full energy, a fall from
// 70 to 20 gives the first gift on this call and the second on the next one, because the second
// asks for phase 1.
bool FramedBoss::give_hearts() {
    const bool first = phase == 0 && energy < max_energy * first_gift_share;
    const bool second = phase == 1 && energy < max_energy * second_gift_share;
    if (!first && !second) return false;
    loot::emit_items(x, y, kind::heart, heart_count, heart_speed, heart_interval);
    phase += 1;
    return true;
}

// Falling needs three things together: no energy, the hero lying down and the boss on the ground.
// Until then the state is left alone and the cycle goes on. Once in state 99, the hero's energy
// alone decides when it ends.
bool FramedBoss::hero_down_and_revived(bool grounded) {
    const double hero_energy = progression_globals().energy;
    if (state != state_hero_down) {
        hero::Hero* h = hero::the_hero();
        if (hero_energy <= 0 && h && h->lies_down() && grounded) {
            state = state_hero_down;
            stop_scroll();
        }
    } else if (hero_energy > 0) {
        state = 0;
        set_timer(10, 30);
        if (board::Controller* c = board::controller()) c->world_speed = revived_speed;
    }
    return state == state_hero_down;
}

void FramedBoss::scream_once(bool arrived, std::string_view sound) {
    if (initial_scream != 0 || !arrived) return;
    audio_play(sound, scream_priority);
    initial_scream = 1;
}

// The jewels thrown out are for show: the amount goes straight into `tmp_jewels`, capped, so 950
// and a pay of 100 give 999. Stopping timers 1, 2, 3, 4 and 10 keeps a pending attack, stun end or
// cycle change from firing during the defeat. Starting timer 6 is what makes `defeated` true.
void FramedBoss::begin_defeat(const DefeatPay& pay) {
    if (pay.jewels > 0) {
        loot::emit_items(x, y, kind::boss_jewel, pay.jewels, boss_jewel_speed, 1);
        if (hero::Hero* h = hero::the_hero()) h->tmp_jewels = std::min(purse_cap, h->tmp_jewels + pay.jewels);
    }
    frame_globals().control = 0;
    if (pay.achievement >= 0) show_achievement(pay.achievement);
    for (int n : {1, 2, 3, 4, 10}) set_timer(n, -1);
    set_timer(5, defeat_first_blast);
    set_timer(6, defeat_length);
    stop_scroll();
}

// Timer 5 starts itself again after each blast, so blasts come at 30, 45, 60 frames and so on
// until the boss is gone. A child should call this before its own timer code and stop when it
// returns true.
bool FramedBoss::defeat_timer(int n) {
    if (n == 5) {
        audio_play("sfx_explosion");
        explode_near(x, y, blast_radius);
        set_timer(5, defeat_blast_every);
        return true;
    }
    if (n != 6) return false;
    // Makes the jewels still lying about magnetic before the boss goes.
    rt().each(kind::boss_jewel, [](Entity& j) { j.set_field("magnetic", Value(1.0)); });
    for (int i = 0; i < final_blasts; ++i) explode_near(x, y, final_blast_radius);
    destroy();
    return true;
}

// The test is for equality, so one flash is made as the countdown passes 30. About 30 is also what
// the flash needs: 20 steps to rise by 0.05 and 10 to fall by 0.1.
void FramedBoss::defeat_step() {
    if (timer(6) == defeat_flash_left) {
        audio_play("sfx_boss_explode");
        rt().create<BossFlash>(0, 0);
    }
}

// To be called after the picture with the same frame, place and scale, since it lies over it with
// `block` as its opacity.
void FramedBoss::draw_block_silhouette(double frame, double px, double py, double xscale, double yscale) const {
    if (block <= 0) return;
    gfx::draw_sprite_silhouette(sprite_index, frame, px, py, xscale, yscale, image_angle, gfx::c_white, block);
}

void FramedBoss::draw_defeat_glow(double frame, double px, double py, double xscale, double yscale) const {
    if (!defeated() || frame_globals().shader_enabled != 1) return;
    shader_ramp_select(ramp);
    gfx::draw_sprite_ext(sprite_index, frame, px, py, xscale, yscale, image_angle, gfx::c_white, 1);
    // The ramp shader would otherwise stay on for whatever is drawn next.
    gfx::shader_reset();
}

// Without a runtime nothing is made, so a boss can be destroyed outside a running game.
void FramedBoss::end_boss_fight() {
    if (has_runtime()) rt().create<levelflow::LevelEnd>(0, 0);
}

// --- the flash ---

void BossFlash::on_create() {
    fade_alpha = 0;
    fade_out = 1;
    depth = -900000;  // over the board and the bar, under the scene-change fade
}

void BossFlash::on_step() {
    if (fade_out == 1) {
        fade_alpha = std::min(1.0, fade_alpha + rise);
        if (real_ge(fade_alpha, 1)) fade_out = 0;
        return;
    }
    fade_alpha = std::max(0.0, fade_alpha - fall);
    if (real_le(fade_alpha, 0)) {
        // Timer 6 set to 1 ends the defeat with the flash, even if the boss's own countdown still
        // had frames left.
        rt().each(kind::boss, [](Entity& b) { b.set_timer(6, 1); });
        destroy();
    }
}

void BossFlash::on_draw_overlay() {
    const View& v = rt().view();
    const SpriteId bg = sprites().get("spr_frame_boss_flash", 0, 0, 1);
    if (bg == no_sprite) return;
    // Colour and alpha are shared drawing state, so they are kept here and put back below; later
    // drawing would otherwise take on the flash's alpha.
    const gfx::Colour c = gfx::draw_get_colour();
    const double a = gfx::draw_get_alpha();
    gfx::draw_set_alpha(fade_alpha);
    gfx::draw_sprite_tiled(bg, 0, 0, 0);
    (void)v;
    gfx::draw_set_colour(c);
    gfx::draw_set_alpha(a);
}

// --- the big explosion ---

void ForestBossExplosion::on_create() {
    sprite_index = sprites().get("spr_forest_boss_explosion", 32, 32, 8);
    image_speed = 0.5;
    image_xscale = image_yscale = 4;
    // Depth follows `y`, so a blast lower on the screen lies over one higher up.
    depth = -y - 200;
    play_haptic(75);
}

// Without a device service the answer is false, so the key does nothing there.
bool developer_key(const KeyEvent& k, std::string_view name) {
    if (!k.pressed || k.name != name) return false;
    const services::Services& s = platform_services();
    return s.device && s.device->os() == services::Os::desktop;
}

// As the two angles are drawn apart, the points spread over a square of half-side `radius` instead
// of lying on a circle. With radius 96, a = 0 and b = 90 give the corner (x + 96, y - 96).
ForestBossExplosion* explode_near(double x, double y, double radius) {
    const double a = static_cast<double>(rng().whole(0, 360));
    const double b = static_cast<double>(rng().whole(0, 360));
    return rt().create<ForestBossExplosion>(x + radius * dcos(a), y - radius * dsin(b));
}

}  // namespace pelg::bosses
