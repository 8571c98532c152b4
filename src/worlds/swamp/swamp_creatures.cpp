/*
 * Gives the siren, her charm note and the mud creature their behaviour on top of the common foe
 * code. The siren's timer now and then creates a note, which steers itself along a swinging course
 * and, on touching the hero, passes its status fields to the combat code and disappears. The mud
 * creature watches the hero's distance in its step and rises or sinks accordingly. Input state,
 * difficulty and the level's statistics are read from or written to shared globals.
 */
#include "worlds/swamp/swamp_creatures.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/status.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/hero_kinds.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/common/world_patterns.hpp"
#include "worlds/swamp/swamp_objects_and_ambience.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> note_fields() {
    // The note lists the common opponent fields first and adds the two that hold its course and
    // swing.
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("dir_save", &SirenNote::dir_save));
    f.push_back(field("rot", &SirenNote::rot));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<EnemySiren, foes::Enemy>({.fields = foes::opponent_fields()});
    ok = register_kind<SirenNote, Entity>({.collides = {kind::player}, .fields = note_fields()}) && ok;
    ok = register_kind<EnemySwampCreature, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    return ok;
}();

}  // namespace

// --- the siren ---

void EnemySiren::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    shadow_y = shadow_below;
    set_timer(song_timer, first_song);
}

void EnemySiren::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n != song_timer) return;
    // Rearmed before the checks, so a turn lost to a fight, to switched-off input or to chance
    // does not end the cycle.
    set_timer(song_timer, song_every);
    if (!input_on() || image_speed == 0) return;  // no song in a fight
    if (rng().real() < song_chance) rt().create<SirenNote>(x, y - note_above);
}

// --- the charm note ---

double charm_length(double difficulty) {
    static constexpr double frames[4] = {180, 270, 360, 540};
    // Clamping comes before the cast, which keeps the index within 0 to 3. A difficulty of 2.9 is
    // cut to 2 and gives 270 frames; one that is not finite counts as 1 and gives 180.
    const int d = static_cast<int>(std::clamp(std::isfinite(difficulty) ? difficulty : 1.0, 1.0, 4.0));
    return frames[d - 1];
}

void SirenNote::on_create() {
    sprite_index = sprites().get("spr_siren_note", 8, 8, 3);
    image_speed = 0;
    image_index = rng().choose({0, 0, 1, 1, 2});
    const hero::Hero* h = hero::the_hero();
    // With no hero to aim at the note heads straight down. The random spread can carry the angle
    // past a full turn, hence the wrap: 350 plus 25 becomes 15.
    const double aim = h ? direction_360(x, y, h->x, h->y) : 270;
    direction = wrap_360(aim + static_cast<double>(rng().whole(-aim_spread, aim_spread)));
    speed = flight_speed;
    dir_save = direction;
    rot = 0;
    status_attack = foes::status_confusion;
    status_attack_chance = 1;
    status_attack_length = charm_length(settings_globals().difficulty);
    depth = -y;
    audio_play_pitch("sfx_siren_sing");
}

void SirenNote::on_step() {
    // The heading is worked out afresh from the saved course, not added to the last heading, so
    // the swing cannot drift. With a course of 270, `rot` 0.5 gives 310 and `rot` 1.5 gives 230.
    direction = wrap_360(dir_save + swing * std::sin(std::numbers::pi * rot));
    rot += swing_rate;
    depth = -y - 64;  // over the creatures it flies past
}

void SirenNote::on_collision(Entity& other) {
    auto* h = dynamic_cast<hero::Hero*>(&other);
    // A note that is already destroyed, a hero off the ground or input being off leaves the touch
    // without effect, and the note flies on.
    if (!h || !alive() || !hero_on_ground(*h) || !input_on()) return;
    // The length is set again here, so the difficulty at the moment of the touch decides, not the
    // one at creation.
    status_attack_length = charm_length(settings_globals().difficulty);
    status_attack = foes::status_confusion;
    status_attack_chance = 1;
    combat::check_status_attack(*this, *h, -1);
    levelflow_globals().stat_siren_charmed += 1;
    destroy();
}

// --- the mud creature ---

void EnemySwampCreature::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    shadow_y = -99999;  // its shadow never shows: it lies in the mud
    // It starts hidden in its puddle: unseen and harmless until the hero first comes near,
    // so a puddle far from him never splashes up a creature only to sink it again.
    visible = false;
}

void EnemySwampCreature::on_step() {
    foes::Enemy::on_step();
    // The base step may have destroyed it, so this is checked first. The running timer holds off
    // the next change; without it a hero hovering around the 280 pixel limit would make it flicker
    // up and down.
    if (!alive() || timer(turn_timer) > 0) return;
    const hero::Hero* h = hero::the_hero();
    if (!h) return;
    const double d = std::hypot(h->x - x, h->y - y);
    // Exactly 280 counts as out of reach, so every distance falls on one side. Comparing with
    // `visible` makes `surface` run only on a real change.
    if (d < reach && !visible) surface(true);
    else if (d >= reach && visible) surface(false);
}

void EnemySwampCreature::surface(bool up) {
    visible = up;
    set_timer(turn_timer, turn_wait);
    if (up) image_yscale = squash;
    // The burst is split into two halves of five: a wide row 16 pixels below its point, then a
    // narrower cluster at or just above it.
    for (int i = 0; i < mud_parts / 2; ++i)
        rt().create<SwampMudPart>(x + static_cast<double>(rng().whole(-32, 32)), y + 16);
    for (int i = 0; i < mud_parts / 2; ++i)
        rt().create<SwampMudPart>(x + static_cast<double>(rng().whole(-16, 16)),
                                  y + static_cast<double>(rng().whole(-16, 0)));
    audio_play_pitch("sfx_mud_splash");
}

void EnemySwampCreature::on_destroy() {
    // Counts as a defeat only when its energy has run out; being removed with energy left adds
    // nothing.
    if (energy <= 0) levelflow_globals().stat_mudmonster_defeated += 1;
    foes::Enemy::on_destroy();
}

}  // namespace pelg::worlds
