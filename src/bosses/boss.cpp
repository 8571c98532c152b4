/*
 * Runs what bosses share: their energy and its trailing bar, the hit tint, the hurt sound, the
 * defeat and the spell the player casts by pressing one. Each step compares `lost_energy` with
 * `energy`, starts timer 0 when they differ and, once that timer has set `lose_energy_wait`,
 * drains the trail; the overlay draws both values. A press goes to `cast_spell_at`, which starts
 * the skill button's cooldown and halts the hero, then leaves the projectiles to the functions set
 * in `spell_hooks`.
 */
#include "bosses/boss.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile_occupants.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::bosses {

namespace {

std::vector<FieldAccess> boss_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("killed", &Boss::killed));
    f.push_back(field("boss_hurt", &Boss::boss_hurt));
    return f;
}

// The initialiser does the registering; the variable exists so that it runs at start-up.
const bool registered = register_kind<Boss, Entity>({.groups = {kind::rigid, kind::move}, .fields = boss_fields()});

// White mixed toward red by a share (kept within 0 and 1).
gfx::Colour tinted_red(double share) {
    const double t = std::clamp(share, 0.0, 1.0);
    // A share of 0.5 gives 127.5, rounded to 128, so the colour is (255, 128, 128); a share of 1
    // gives pure red.
    const int fade = static_cast<int>(std::lround(255 * (1 - t)));
    return gfx::make_colour_rgb(255, fade, fade);
}

// The hero's spell picture, when he shows the picture of a mage or a wizard.
SpriteId spell_picture(const hero::Hero& h) {
    struct Pair {
        const char* shown;
        const char* spell;
    };
    static constexpr Pair pairs[] = {{"spr_mage_male", "spr_mage_male_spell"},
                                     {"spr_mage_female", "spr_mage_female_spell"},
                                     {"spr_wizard_male", "spr_wizard_male_spell"},
                                     {"spr_wizard_female", "spr_wizard_female_spell"}};
    for (const Pair& p : pairs) {
        const SpriteId shown = sprites().find(p.shown);
        // Without the `no_sprite` test, a picture that isn't found would match a hero who shows
        // none.
        if (shown != no_sprite && h.sprite_index == shown) return sprites().find(p.spell);
    }
    return no_sprite;
}

// The skill button when it is armed and not cooling down.
Entity* ready_skill_button() {
    const KindInfo* k = kinds().find("hud_skill_button");
    Entity* button = k ? rt().first(k->number) : nullptr;
    // Timer 0 of the button is the cooldown that `cast_spell_at` starts.
    if (!button || button->timer(0) >= 1) return nullptr;
    const auto pressed = button->get_field("pressed");
    return pressed && pressed->is_number() && pressed->number() == 1 ? button : nullptr;
}

}  // namespace

SpellHooks& spell_hooks() {
    // Built on the first call, so start-up code can fill it in whatever order it runs.
    static SpellHooks h;
    return h;
}

// Every refusal comes before the first change, so a refused cast costs no cooldown and leaves the
// hero walking.
bool cast_spell_at(foes::Opponent& target, double press_y) {
    ProgressionGlobals& g = progression_globals();
    const int ability = static_cast<int>(g.ability_slot_two);
    if (ability != fireball_ability && ability != ice_lance_ability) return false;
    if (press_y <= 128) return false;  // inside the status band
    hero::Hero* h = hero::the_hero();
    Entity* button = ready_skill_button();
    if (!h || !button) return false;

    button->set_timer(0, g.ability_cooldown);
    rt().each(kind::message_line, [](Entity& m) { m.set_timer(0, 1); });
    if (const SpriteId spell = spell_picture(*h); spell != no_sprite) h->sprite_index = spell;
    h->status_slow = 30;
    h->status_slowness = 0;
    if (ability == fireball_ability) {
        const double value = progression::ability_e1(fireball_ability);
        // One fireball for each full 5 points, with the whole value shared among them: 23 gives 4
        // fireballs of 5.75. A value below 5 gives none, and the count test then also prevents a
        // division by zero.
        const int count = static_cast<int>(std::floor(value / 5));
        if (count > 0 && spell_hooks().fireballs) spell_hooks().fireballs(*h, target, count, value / count);
        audio_play("sfx_fireball_cast");
    } else {
        if (spell_hooks().ice_lance) spell_hooks().ice_lance(*h, target);
        audio_play("sfx_icelance_cast");
    }
    return true;
}

void Boss::on_create() {
    image_speed = 0.1;
    tint_red = 0;
    lost_energy = 1000;  // the first frame's timer 11 copies the energy
    lose_energy_wait = 0;
    killed = 0;
    attack_possible = 1;
    block = 0;
    evade = 0;
    boss_hurt = "sfx_break_stone";
    status_poison = status_paralysis = status_confusion = status_blindness = 0;
    status_attack = foes::status_none;
    status_attack_chance = 0;
    status_attack_length = 0;
    shader_color_setup(ramp, gfx::Colour(255), gfx::Colour(65535));
    // The energy isn't set here, so the trail takes whatever value it has when the timer fires.
    set_timer(11, 1);
}

void Boss::on_timer(int n) {
    if (n == 11) {
        board::object_check_tile(*this, board::CheckTile::open);
        lost_energy = energy;
    } else if (n == 0) {
        lose_energy_wait = 1;
    }
}

void Boss::on_step() {
    // 1. Depth, and the idle frames 0 and 1.
    depth = -y;
    // An index of 2.1 wraps to 0.1. At speed 0 the index is left alone, so a held frame stays.
    if (image_speed > 0) image_index = std::fmod(std::max(image_index, 0.0), 2.0);
    // 2. The trail: it waits after a hit, then drains 1 energy a frame.
    if (real_ne(lost_energy, energy) && timer(0) < 1 && lose_energy_wait == 0) set_timer(0, trail_wait);
    if (lose_energy_wait == 1) {
        // The `max` stops the trail exactly on the energy: from 79 toward 77.5 it goes 78, then
        // 77.5, and the flag clears.
        lost_energy = lost_energy > energy ? std::max(energy, lost_energy - 1) : std::min(energy, lost_energy + 1);
        if (real_le(lost_energy, energy)) lose_energy_wait = 0;
    }
    // 3. The defeat, handed once to the child.
    if (energy <= 0 && killed == 0) {
        if (board::Walker* h = board::hero()) h->player_combat = 0;
        // Set before the event, so the defeat can't be handed over a second time.
        killed = 1;
        event_user(1);
        // The child's handler may have destroyed the boss, and the rest of the step must not touch
        // it then.
        if (!alive()) return;
    }
    // 4. The hit tint.
    image_blend = tinted_red(tint_red);
    // Lowered after the blend is set, so a full hit shows pure red for one step and fades out over
    // 20.
    tint_red = std::clamp(tint_red - 0.05, 0.0, 1.0);
    // 5. No status holds a boss.
    status_poison = status_paralysis = status_confusion = status_blindness = 0;
    // 6. The hurt sound: a normal hit squashes to 0.8 and sounds on the next step, a
    // critical one to 0.6 and sounds four steps later, on its way back through 0.8.
    if (real_eq(image_yscale, 0.8)) audio_play_pitch(boss_hurt);
    // Must follow the sound test, or a normal hit would already stand at 0.85 when tested. The
    // increment must also land on 0.8: from 0.6, steps of 0.03 would pass from 0.78 to 0.81 in
    // silence.
    image_yscale = std::min(1.0, image_yscale + 0.05);
}

void Boss::on_pressed(const TouchEvent& e) {
    if (attack_possible != 1) return;
    // The height is passed without the view offset, because the status band is measured on the
    // screen.
    cast_spell_at(*this, e.y);
}

void Boss::on_draw_overlay() {
    gfx::draw_sprite(sprites().get("spr_boss_energy_bar", 768, 32, 1), 0, bar_x, bar_y_top);
    const double full = max_energy > 0 ? max_energy : 1;
    const gfx::Colour before = gfx::draw_get_colour();
    // The trail is drawn first and the energy over it, so only the part just lost shows.
    if (lose_energy_wait == 1 || timer(0) >= 1) {
        gfx::draw_set_colour(gfx::Colour(65535));
        gfx::draw_rectangle(fill_left, fill_top, std::max(fill_left, fill_left + fill_width * lost_energy / full),
                            fill_bottom, false);
    }
    gfx::draw_set_colour(gfx::Colour(255));
    // The `max` keeps the right edge from passing left of the bar when a hit takes the energy
    // below 0.
    gfx::draw_rectangle(fill_left, fill_top, std::max(fill_left, fill_left + fill_width * energy / full), fill_bottom,
                        false);
    gfx::draw_set_colour(before);
}

}  // namespace pelg::bosses
