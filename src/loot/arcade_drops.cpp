/*
 * Gives the endless scene's gear drops their picture when they appear and their effect when the
 * hero takes one. Creation freezes the reward as a frame in image_index, and give later reads that
 * frame back through shown_row, so the frame is the only record of what is owed. Weapon and armor
 * change a copy of the worn gear, which goes back to the globals only when the equipment table
 * accepts the pick-up; the effect drops raise one global entry directly. The shared touched
 * handles sound, haptic, points and removal.
 */
#include "loot/arcade_drops.hpp"

#include <algorithm>
#include <cmath>

#include "frame/floating_numbers.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/equipment.hpp"
#include "state/progression_globals.hpp"

namespace pelg::loot {

namespace {

const bool registered = [] {
    // Each later register_kind call stands left of the && so that it runs even after a failure;
    // with ok first, one failed kind would skip the rest.
    bool ok = register_kind<ArcadeWeapon, Item>();
    ok = register_kind<ArcadeArmor, Item>() && ok;
    ok =
        register_kind<ArcadeWeaponEffect, Item>({.fields = {field("shine_img", &ArcadeWeaponEffect::shine_img)}}) && ok;
    ok = register_kind<ArcadeArmorEffect, Item>({.fields = {field("shine_img", &ArcadeArmorEffect::shine_img)}}) && ok;
    return ok;
}();

constexpr int effect_count = 5;
constexpr int shine_frames = 7;

SpriteId shine_picture() { return sprites().get("spr_item_effect_shine", 16, 16, shine_frames); }

// The globals' gear as the equipment tables take it, and back.
progression::HeroGear worn_gear() {
    const ProgressionGlobals& g = progression_globals();
    progression::HeroGear gear;
    gear.player_weapon = g.player_weapon;
    gear.weapon_attack = g.weapon_attack;
    gear.weapon_effects = g.weapon_effects;
    gear.player_armor = g.player_armor;
    gear.armor_strength = g.armor_strength;
    gear.armor_effects = g.armor_effects;
    return gear;
}

void wear(const progression::HeroGear& gear) {
    ProgressionGlobals& g = progression_globals();
    g.player_weapon = gear.player_weapon;
    g.weapon_attack = gear.weapon_attack;
    g.weapon_effects = gear.weapon_effects;
    g.player_armor = gear.player_armor;
    g.armor_strength = gear.armor_strength;
    g.armor_effects = gear.armor_effects;
}

// The frame shown, as a table row: whole and inside 0 to last.
int shown_row(double frame, int last) {
    // A non-finite frame has to leave before the cast to int, which is undefined for it. The
    // tolerance lets a frame stored a hair under 3 still read as row 3 instead of 2.
    if (!std::isfinite(frame)) return 0;
    return std::clamp(static_cast<int>(std::floor(frame + real_tolerance)), 0, last);
}

}  // namespace

// With weapon 3 worn it shows 4; with the last row worn it shows that row again. A number that is
// not finite counts as nothing worn and gives 1.
double next_weapon_shown(double player_weapon) {
    const double next = std::isfinite(player_weapon) ? std::floor(player_weapon) + 1 : 1;
    return std::clamp(next, 1.0, static_cast<double>(progression::kLegendarySword));
}

double next_armor_shown(double player_armor) {
    const double next = std::isfinite(player_armor) ? std::floor(player_armor) + 1 : 1;
    return std::clamp(next, 1.0, static_cast<double>(progression::kShinyArmor));
}

// The cap turns 0.995 into 1, not 1.005; a strength that is not finite becomes the full 1.
double raised_effect(double strength) {
    if (!std::isfinite(strength)) return 1;
    return std::min(1.0, strength + 0.01);
}

// --- the shared pick-up ---

void ArcadeDrop::on_create() {
    Item::on_create();
    image_speed = 0;
}

void ArcadeDrop::touched(hero::Hero& h) {
    if (!takeable(h)) return;
    // give reports nothing back, so a weapon or armor the table turns down is still used up, with
    // its sound and points.
    give();
    audio_play_pitch(sound());
    play_haptic(haptic());
    show_arcade_points(x, bounds().type == Bounds::Type::none ? y : bounds().top, base_points);
    destroy();
}

// --- weapon and armor ---

void ArcadeWeapon::on_create() {
    ArcadeDrop::on_create();
    if (hero::Hero* h = hero::the_hero()) {
        // The hook runs before the copy, so the drop takes whatever picture it sets on the hero.
        // Without a hero weapon_sprite keeps the value it had.
        if (hero::hero_hooks().weapon_sprite) hero::hero_hooks().weapon_sprite(*h);
        weapon_sprite = h->weapon_sprite;
    }
    sprite_index = weapon_sprite;
    image_index = next_weapon_shown(progression_globals().player_weapon);
}

void ArcadeWeapon::give() {
    progression::HeroGear gear = worn_gear();
    if (!progression::pick_up_weapon(gear, progression_globals().player,
                                     shown_row(image_index, progression::kLegendarySword)))
        return;
    // The globals are written before the hook is called, so a hook that reads them finds the new
    // weapon.
    wear(gear);
    // The hit picture follows the weapon (the legendary one has its own).
    if (hero::Hero* h = hero::the_hero(); h && hero::hero_hooks().weapon_sprite) hero::hero_hooks().weapon_sprite(*h);
}

void ArcadeArmor::on_create() {
    ArcadeDrop::on_create();
    sprite_index = sprites().get("spr_armor", 16, 16, progression::kArmorRows);
    image_index = next_armor_shown(progression_globals().player_armor);
}

void ArcadeArmor::give() {
    progression::HeroGear gear = worn_gear();
    if (progression::pick_up_armor(gear, shown_row(image_index, progression::kShinyArmor))) wear(gear);
}

// --- the effects ---

void ArcadeEffectDrop::on_create() {
    ArcadeDrop::on_create();
    sprite_index = sprites().get(picture_name(), 16, 16, effect_count);
    image_index = static_cast<double>(rng().whole(0, effect_count - 1));
    shine_img = shine_rest;
    set_timer(shine_timer, static_cast<int>(rng().whole(20, 120)));
}

void ArcadeEffectDrop::on_timer(int n) {
    if (n != shine_timer) return;
    // Restarts the shine and arms the timer again, so the cycle runs for as long as the drop lies
    // there. The shortest wait, 120, leaves ample room for the seven frames.
    shine_img = 0;
    set_timer(shine_timer, static_cast<int>(rng().whole(120, 240)));
}

void ArcadeEffectDrop::on_draw() {
    Item::on_draw();
    // Each draw shows one frame and moves on: 0 to 6 are drawn, then shine_img stands at 7 and
    // nothing shows until the timer sets it back to 0.
    if (!real_lt(shine_img, shine_rest)) return;
    gfx::draw_sprite(shine_picture(), shine_img, x, y - height);
    shine_img += 1;
}

void ArcadeWeaponEffect::give() {
    // The reference points into the globals, so the assignment below is the whole change. The
    // clamp to 0 to 4 keeps the index within the five effects.
    double& e =
        progression_globals().weapon_effects[static_cast<std::size_t>(shown_row(image_index, effect_count - 1))];
    e = raised_effect(e);
}

void ArcadeArmorEffect::give() {
    double& e = progression_globals().armor_effects[static_cast<std::size_t>(shown_row(image_index, effect_count - 1))];
    e = raised_effect(e);
}

}  // namespace pelg::loot
