/*
 * Turns stored experience into hero levels on the shared progression globals and plays the
 * animation that marks it. The stats are read before and after their recomputation, so the message
 * can tell the difference, and an endless run adds its own step before that message is shown. The
 * check then ends in one of two ways: a due class change goes out through the hooks, or a
 * LevelUpEffect is created with sound and haptics. The effect runs on its own events, and its
 * current sprite tells which of its two phases it is in.
 */
#include "combat/level_up.hpp"

#include <algorithm>

#include "board/controller.hpp"
#include "frame/achievements.hpp"
#include "frame/message_line.hpp"
#include "frame/played_world.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "progression/hero_index.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::combat {

namespace {

constexpr int level_25_achievement = 32;

const bool registered = register_kind<LevelUpEffect, Entity>();

// The leading comma relies on `out` already holding the level; a stat that stayed equal or fell
// adds nothing.
void gain(std::string& out, std::string_view label_key, double before, double after) {
    if (after > before) out += ", " + text_get(label_key) + "+" + value_text(Value(after - before));
}

}  // namespace

// The local static is built on the first call, and the reference lets a slot filled elsewhere be
// seen by check_level_up.
LevelUpHooks& level_up_hooks() {
    static LevelUpHooks h;
    return h;
}

std::string level_up_gains(double level, const progression::HeroStats& before, const progression::HeroStats& after) {
    std::string out = text_get("CV_level") + " " + value_text(Value(level));
    gain(out, "CV_energy", before.max_energy, after.max_energy);
    gain(out, "CV_attack", before.player_attack, after.player_attack);
    gain(out, "CV_speed", before.player_agility, after.player_agility);
    gain(out, "CV_luck", before.player_luck, after.player_luck);
    return out;
}

EndlessAbilityLevels endless_ability_levels(double level) {
    // Level 12 gives 10, 4 and 1: the first is cut from 12, the last raised from -4.
    auto held = [](double v) { return std::clamp(v, 1.0, 10.0); };
    return {held(level), held(level - 8), held(level - 16)};
}

void check_level_up() {
    ProgressionGlobals& g = progression_globals();
    const double first_level = g.level;
    // 1. Full hundreds become levels. The experience is a finite table sum; the bound only
    // keeps a corrupt value from spinning.
    int added = 0;
    // Level 7 with 250 experience takes two passes and ends at level 9 with 50 left over.
    while (g.experience >= 100 && added < 100000) {
        g.experience -= 100;
        g.level += 1;
        ++added;
        // Tested inside the loop, so a jump from 24 to 26 still passes through 25.
        if (g.level == 25) show_achievement(level_25_achievement);
    }
    if (added == 0) return;
    const bool endless = in_endless();

    // 2.-3. The stats of the new level, the health capped.
    const progression::HeroStats before = progression::current_player_stats(g);
    progression::recompute_player_stats(g);
    // The cap must come before the second reading and the refill below, since both work from the
    // recomputed stats.
    g.max_energy = std::min(g.max_energy, progression::kMaxEnergyCap);
    const progression::HeroStats after = progression::current_player_stats(g);

    // 4. The message, built after the cap.
    std::string message = level_up_gains(g.level, before, after);
    // 5.
    g.energy = g.max_energy + g.armor_strength;

    hero::Hero* h = hero::the_hero();
    // 6. The endless run: a stage ends at every third level, and the abilities grow with him.
    if (endless) {
        // Walks every level gained, so a jump from 7 to 10 still finds 9; the starting level is
        // left out.
        for (double l = first_level + 1; l <= g.level; ++l) {
            if (static_cast<long long>(l) % 3 == 0) {
                if (board::Controller* c = board::controller()) c->set_field("change_arcade_level", Value(1.0));
            }
        }
        const EndlessAbilityLevels was{g.ability_level_one, g.ability_level_two, g.ability_level_three};
        const EndlessAbilityLevels now = endless_ability_levels(g.level);
        g.ability_level_one = now.one;
        g.ability_level_two = now.two;
        g.ability_level_three = now.three;
        progression::AbilityTextBasis names{g.player, g.ability_slot_two, g.ability_slot_three,
                                            static_cast<double>(scene::level_arcade)};
        const double was_levels[3] = {was.one, was.two, was.three};
        const double now_levels[3] = {now.one, now.two, now.three};
        for (int slot = 1; slot <= 3; ++slot) {
            // From level 9 to 10 the first two slots change (9 to 10, 1 to 2) and are named, while
            // the third stays at 1.
            if (was_levels[slot - 1] != now_levels[slot - 1])
                message += ", " + progression::get_ability_name(slot, std::nullopt, names, text_lookup()) + "+1";
        }
        if (level_up_hooks().dog_new_level) level_up_hooks().dog_new_level();
        if (h)
            h->move_speed = [&] {
                progression::SpeedBasis b;
                b.player = g.player;
                b.ability_slot_three = g.ability_slot_three;
                b.speed_boost_percent = progression::ability_e1(progression::kSpeedBoostAbility);
                b.scene = scene::level_arcade;
                return progression::get_player_speed(b);
            }();
    }
    // 7.
    show_line(message, gfx::c_white);

    // 8. A class change, or the effect.
    const int rank = progression::class_rank_of(std::clamp(static_cast<int>(g.player), 0, 29));
    // The comparisons use >=, so a change that did not start at its level comes due again at the
    // next level gained.
    const bool change_due = (rank == 0 && g.level >= 8) || (rank == 1 && g.level >= 16);
    const bool change_running =
        hero::exists_named("class_change_character") || hero::exists_named("class_change_arcade");
    // A due change replaces the effect, sound and haptics, even with no hero or an empty hook; one
    // already running lets them play.
    if (change_due && !change_running) {
        if (h && level_up_hooks().class_change) level_up_hooks().class_change(*h, endless);
        return;
    }
    if (h && has_runtime()) rt().create<LevelUpEffect>(h->x, h->y);
    audio_play_pitch("sfx_level_up");
    play_haptic(89);
}

// --- the effect ---

void LevelUpEffect::on_create() {
    sprite_index = sprites().get("spr_level_up_effect", 24, 24, 8);
    image_index = 0;
    image_speed = 0.5;
    depth = -20000;
}

void LevelUpEffect::on_step() {
    if (const hero::Hero* h = hero::the_hero()) {
        x = h->x;
        y = h->y;
        // The position was just set to the hero's own, so the caption's lift has to be applied
        // again on each step.
        if (sprite_index == sprites().get("spr_level_up_text", 48, 16, 6)) y = h->y - caption_lift;
    }
}

void LevelUpEffect::on_animation_end() {
    const SpriteId caption = sprites().get("spr_level_up_text", 48, 16, 6);
    if (sprite_index != caption) {
        sprite_index = caption;
        image_index = 0;
        if (const hero::Hero* h = hero::the_hero()) y = h->y - caption_lift;
        return;
    }
    // Reached when the caption has played through. Stopping the animation and starting the timer
    // both close this condition, so a repeated end cannot restart the 30-frame wait.
    if (timer(0) < 1 && image_speed != 0) {
        image_speed = 0;
        image_index = sprites().info(caption).frames - 1;
        set_timer(0, 30);
    }
}

void LevelUpEffect::on_timer(int n) {
    if (n == 0) destroy();
}

}  // namespace pelg::combat
