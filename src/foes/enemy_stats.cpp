/*
 * Gives a foe its fighting values from two constant tables, one for the story and one for new game
 * plus. Either setter looks up the row by kind number, copies it onto the opponent, scales the
 * result by the current difficulty and then sets the full energy from the scaled energy. That
 * order matters, because the scaling works on whatever the opponent holds at that moment. The new
 * game plus path also swaps in a dark picture and, for an `Enemy`, makes its aura. A kind without
 * a row makes the setter return false before the opponent is touched.
 */
#include "foes/enemy_stats.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "foes/enemy.hpp"
#include "state/settings_globals.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::foes {

namespace {

// One drop slot of a row; kind 0 marks a slot the row does not list.
struct Drop {
    // Since 0 means an unlisted slot, no real item kind can have the number 0 and still be written
    // from a row.
    int kind = 0;
    // A listed kind with count 0 differs from an unlisted slot: it overwrites the opponent's count
    // with 0, as the `enemy_thorny_vine` rows do.
    int count = 0;
};

// The status attack of a row, its length already in frames.
struct Status {
    // With `status_none` the other two fields are never read, and the opponent's own status attack
    // stays as it is.
    int kind = status_none;
    double chance = 0;
    // The helpers below turn seconds into frames, while the two `enemy_vampire` rows skip them and
    // give 60 frames directly.
    double frames = 0;
};

// The zombie has two rows, one for each of its looks; every other kind has one.
enum class Look { any, zombie_plain, zombie_sick };

// Rows live in constexpr arrays for the whole run, so a pointer to one stays valid and nothing can
// change it. A foe's differences are made on the opponent after copying.
struct Row {
    KindNumber number;
    // Just the `enemy_zombie` rows use a value other than `any`; each table has one row for either
    // look.
    Look look;
    // Level is copied as it stands at every difficulty, while the other four values here pass
    // through `apply_scale`.
    double level, attack, energy, agility, experience;
    std::array<Drop, 3> drops;
    double hit;  // 0 leaves the start value (the blunt hit)
    Status status;
    // True on the midboss rows in both tables; without it `low` and `high` are ignored, even where
    // a row carries them.
    bool recolour;
    gfx::Colour low, high;
    const char* picture;  // the dark table's picture suffix; null leaves the picture
};

constexpr double second = 30;  // frames

constexpr Status none{};
// The second argument is in seconds: `poison(0.3, 3)` becomes a chance of 0.3 and 3 x 30 = 90
// frames. The four helpers after it work the same way.
constexpr Status poison(double c, double s) { return {status_poison, c, s * second}; }
constexpr Status paralysis(double c, double s) { return {status_paralysis, c, s * second}; }
constexpr Status confusion(double c, double s) { return {status_confusion, c, s * second}; }
constexpr Status blindness(double c, double s) { return {status_blindness, c, s * second}; }
// A length of 0 is allowed, as in `absorb(0.5, 0)` for the story's bat. The status is still
// written then, because `write_row` tests the kind and not the length.
constexpr Status absorb(double c, double s) { return {status_absorb, c, s * second}; }

constexpr Look any = Look::any;
// It shares its value with "no hit given", so a row cannot ask for hit picture 0 itself.
constexpr double keep = 0;  // a hit picture the row leaves as it stands

// A story row: no picture.
constexpr Row S(KindNumber n, Look look, double lv, double atk, double en, double agi, double xp,
                std::array<Drop, 3> drops, double hit, Status st = none, bool rc = false, gfx::Colour lo = 0,
                gfx::Colour hi = 0) {
    // The row is filled by position, so a field added to or moved in `Row` must be changed here
    // and in `D` too. The five numbers from level to experience are all doubles, so swapping two
    // of them would still compile.
    return {n, look, lv, atk, en, agi, xp, drops, hit, st, rc, lo, hi, nullptr};
}
// A dark row with its picture suffix.
constexpr Row D(KindNumber n, Look look, double lv, double atk, double en, double agi, double xp,
                std::array<Drop, 3> drops, double hit, Status st, const char* pic, bool rc = false) {
    // Every dark row gets the same dark ramp, but it takes effect only where `rc` is true. Status
    // and picture have no defaults here, so a row without them has to say `none` or `nullptr`.
    return {n, look, lv, atk, en, agi, xp, drops, hit, st, rc, dark_ramp_low, dark_ramp_high, pic};
}

// The story's foes at the hard difficulty.
constexpr std::array story_rows{
    // meadows
    S(kind::enemy_slime, any, 1, 1, 8, 3, 30, {{{kind::jewel, 3}, {kind::heart, 2}}}, 529),
    S(kind::enemy_rabbit, any, 1, 1, 10, 5, 40, {{{kind::jewel, 5}, {kind::heart, 3}}}, 530),
    S(kind::enemy_bee, any, 2, 2, 9, 4, 34, {{{kind::heart, 2}, {kind::jewel, 4}}}, 529, poison(0.3, 3)),
    S(kind::midboss_slime, any, 2, 1, 15, 5, 45, {{{kind::jewel, 6}, {kind::heart, 3}}}, 529, none, true, 4583679,
      1502),
    // forest
    S(kind::enemy_fungus, any, 2, 1, 12, 8, 25, {{{kind::jewel, 4}, {kind::heart, 2}}}, 529),
    S(kind::enemy_snake, any, 2, 1, 10, 5, 20, {{{kind::jewel, 6}, {kind::heart, 2}}}, 530, paralysis(0.4, 4)),
    S(kind::enemy_wolf, any, 3, 2, 9, 6, 20, {{{kind::heart, 3}, {kind::jewel, 4}}}, 530),
    S(kind::enemy_bear, any, 4, 2, 14, 2, 30, {{{kind::heart, 4}, {kind::jewel, 3}, {kind::middle_jewel, 1}}}, 531),
    S(kind::midboss_wolf, any, 3, 1, 25, 7, 35, {{{kind::jewel, 10}, {kind::heart, 4}}}, 530, none, true, 13121390,
      15899323),
    // cave
    S(kind::enemy_bat, any, 4, 1, 13, 7, 20, {{{kind::jewel, 8}, {kind::heart, 2}}}, 530, absorb(0.5, 0)),
    S(kind::enemy_dwarf, any, 4, 2, 15, 8, 24, {{{kind::heart, 2}, {kind::jewel, 9}}}, 528),
    S(kind::enemy_crystal_eater, any, 5, 1, 24, 5, 15, {{{kind::jewel, 12}, {kind::cave_crystal, 1}, {kind::heart, 2}}},
      531),
    S(kind::enemy_spider, any, 6, 1, 18, 6, 15, {{{kind::heart, 4}, {kind::jewel, 3}}}, 530, poison(0.2, 9)),
    S(kind::midboss_spider, any, 8, 1, 25, 8, 20, {{{kind::jewel, 10}, {kind::heart, 4}}}, 530, poison(0.38, 7), true,
      0, 8947848),
    // dark forest
    S(kind::enemy_toad, any, 4, 2, 12, 6, 20, {{{kind::jewel, 6}, {kind::heart, 2}}}, 529),
    S(kind::enemy_will_o_wisp, any, 4, 2, 15, 7, 26, {{{kind::jewel, 5}, {kind::heart, 2}}}, 530, confusion(0.2, 12)),
    S(kind::enemy_moonlight_flower, any, 5, 1, 25, 5, 12,
      {{{kind::middle_jewel, 1}, {kind::jewel, 2}, {kind::heart, 3}}}, 530, paralysis(0.4, 8)),
    S(kind::enemy_thorny_vine, any, 6, 0, 1, 0, 0, {{{kind::jewel, 0}, {kind::heart, 0}}}, keep),
    S(kind::enemy_shadow, any, 6, 1, 30, 9, 20, {{{kind::middle_jewel, 1}, {kind::jewel, 4}, {kind::heart, 3}}}, 531),
    S(kind::midboss_toad, any, 5, 1, 35, 8, 35, {{{kind::jewel, 12}, {kind::heart, 4}}}, 529, paralysis(0.3, 6), true,
      8947712, 2271744),
    // ruins
    S(kind::enemy_horde_imp, any, 6, 2, 15, 10, 20, {{{kind::middle_jewel, 2}, {kind::heart, 2}}}, 530,
      blindness(0.25, 5)),
    S(kind::enemy_horde_imp_e, any, 6, 2, 44, 8, 30, {{{kind::middle_jewel, 3}}}, 530, blindness(0.4, 8)),
    S(kind::enemy_fire_demon, any, 8, 2, 28, 6, 25, {{{kind::heart, 3}, {kind::jewel, 8}}}, 530),
    S(kind::enemy_hellhound, any, 7, 1, 32, 8, 18, {{{kind::jewel, 7}, {kind::heart, 2}}}, 530),
    S(kind::midboss_fire_demon, any, 8, 2, 35, 8, 40, {{{kind::jewel, 15}, {kind::heart, 4}}}, 530, paralysis(0.3, 6),
      true, 255, 46335),
    // graveyard
    S(kind::enemy_zombie, Look::zombie_plain, 7, 1, 20, 5, 12, {{{kind::jewel, 7}, {kind::middle_jewel, 1}}}, 531,
      paralysis(0.25, 5)),
    S(kind::enemy_zombie, Look::zombie_sick, 8, 1, 25, 8, 16, {{{kind::heart, 4}, {kind::jewel, 8}}}, 531,
      poison(0.15, 10)),
    S(kind::enemy_vampire, any, 10, 2, 38, 14, 20, {{{kind::middle_jewel, 3}, {kind::heart, 4}}}, 530,
      {status_absorb, 1, 60}),
    S(kind::enemy_vampire_bat, any, 8, 1, 24, 12, 10, {{{kind::jewel, 8}, {kind::heart, 2}}}, 530),
    S(kind::enemy_ghost, any, 9, 1, 30, 10, 16, {{{kind::jewel, 10}, {kind::heart, 2}}}, 531),
    S(kind::midboss_vampire, any, 10, 2, 50, 16, 50, {{{kind::middle_jewel, 6}, {kind::heart, 6}}}, 530,
      paralysis(0.3, 6), true, 2236962, 8947848),
    // swamp
    S(kind::enemy_siren, any, 10, 1, 38, 9, 22, {{{kind::middle_jewel, 3}}}, 529),
    S(kind::enemy_lizard, any, 8, 1, 16, 8, 15, {{{kind::jewel, 4}, {kind::middle_jewel, 2}, {kind::heart, 3}}}, 530,
      paralysis(0.2, 7)),
    S(kind::enemy_mimic, any, 7, 1, 24, 5, 20, {{{kind::jewel, 12}, {kind::heart, 2}}}, 530),
    S(kind::enemy_swamp_creature, any, 9, 2, 20, 10, 18, {{{kind::heart, 4}, {kind::jewel, 8}}}, 531,
      blindness(0.33, 7)),
    S(kind::midboss_siren, any, 10, 1, 60, 9, 50, {{{kind::big_jewel, 1}, {kind::heart, 4}}}, 529, none, true, 65535,
      16777215),
    // sea
    S(kind::enemy_clam, any, 10, 1, 35, 8, 15, {{{kind::jewel, 12}, {kind::heart, 2}}}, 529),
    S(kind::enemy_shark, any, 11, 3, 26, 12, 16, {{{kind::jewel, 8}, {kind::middle_jewel, 1}, {kind::heart, 4}}}, 530,
      absorb(0.6, 0)),
    S(kind::enemy_pirate_ship, any, 11, 2, 30, 4, 12, {{{kind::middle_jewel, 3}, {kind::heart, 3}}}, 529),
    S(kind::enemy_squid, any, 12, 1, 36, 13, 14, {{{kind::jewel, 10}, {kind::heart, 2}}}, 529),
    S(kind::enemy_squid_e, any, 12, 1, 60, 15, 24, {{{kind::big_jewel, 1}, {kind::jewel, 3}}}, 529),
    S(kind::midboss_clam, any, 11, 2, 35, 10, 40, {{{kind::middle_jewel, 4}, {kind::jewel, 4}}}, 529, none, true,
      16776960, 16777215),
    S(kind::sea_boss_tentacle, any, 12, 1, 48, 10, 10, {{{kind::jewel, 5}, {kind::heart, 4}}}, 529),
    // desert
    S(kind::enemy_mirage, any, 14, 3, 32, 12, 20, {{{kind::heart, 4}, {kind::jewel, 6}}}, 531, confusion(1, 12)),
    S(kind::enemy_scorpion, any, 13, 2, 35, 9, 12, {{{kind::middle_jewel, 2}, {kind::jewel, 6}, {kind::heart, 2}}}, 528,
      poison(0.5, 6)),
    S(kind::enemy_armadillo, any, 14, 2, 38, 11, 15, {{{kind::jewel, 8}, {kind::heart, 3}}}, 531),
    S(kind::enemy_sandworm, any, 15, 4, 45, 15, 18, {{{kind::big_jewel, 1}, {kind::heart, 6}}}, 530),
    S(kind::midboss_scorpion, any, 13, 2, 50, 12, 50, {{{kind::big_jewel, 2}, {kind::jewel, 6}}}, 528, poison(0.3, 9),
      true, 32896, 0),
    // snowfield
    S(kind::enemy_snowman, any, 13, 2, 38, 9, 12, {{{kind::jewel, 8}, {kind::middle_jewel, 6}, {kind::heart, 2}}}, 531),
    S(kind::enemy_frozen_flame, any, 14, 2, 38, 14, 14, {{{kind::middle_jewel, 3}}}, 530, paralysis(0.33, 5)),
    S(kind::enemy_cloud, any, 14, 3, 32, 8, 18, {{{kind::middle_jewel, 2}, {kind::jewel, 5}, {kind::heart, 4}}}, 529,
      paralysis(0.4, 8)),
    S(kind::enemy_yeti, any, 15, 4, 45, 10, 25, {{{kind::jewel, 13}, {kind::heart, 4}}}, 529),
    S(kind::midboss_frozen_flame, any, 14, 3, 40, 15, 40, {{{kind::jewel, 20}}}, 530, poison(0.3, 8), true, 32896, 0),
    // temple
    S(kind::enemy_skeleton, any, 16, 2, 40, 17, 17, {{{kind::middle_jewel, 2}, {kind::jewel, 6}}}, 529),
    S(kind::enemy_manticore, any, 18, 4, 50, 10, 10, {{{kind::middle_jewel, 4}, {kind::jewel, 6}, {kind::heart, 4}}},
      530),
    S(kind::enemy_statue, any, 17, 3, 60, 11, 14, {{{kind::jewel, 2}, {kind::big_jewel, 1}, {kind::heart, 3}}}, 528),
    S(kind::enemy_minotaur, any, 17, 3, 60, 20, 20, {{{kind::jewel, 10}, {kind::heart, 6}}}, 528),
    S(kind::midboss_statue, any, 17, 4, 60, 16, 50, {{{kind::big_jewel, 2}}}, 528, absorb(1, 0), true, 255, 0),
    // tower
    S(kind::enemy_winged_knight, any, 19, 3, 75, 24, 16, {{{kind::middle_jewel, 5}, {kind::heart, 6}}}, 528),
    S(kind::enemy_angel_eye, any, 18, 3, 32, 11, 15, {{{kind::big_jewel, 2}, {kind::heart, 4}}}, 529),
    S(kind::enemy_demon_eye, any, 18, 4, 32, 12, 20, {{{kind::middle_jewel, 4}, {kind::jewel, 8}}}, 529),
    S(kind::enemy_horde_hand, any, 17, 2, 45, 15, 18, {{{kind::middle_jewel, 6}, {kind::heart, 4}}}, 531),
    S(kind::midboss_winged_knight, any, 19, 3, 60, 32, 45,
      {{{kind::jewel, 6}, {kind::middle_jewel, 6}, {kind::big_jewel, 2}}}, 528, none, true, 16777215, 0),
    // the Horde's scene and a challenge
    S(kind::horde_boss_arm_attackable, any, 20, 0, 120, 0, 0, {{{kind::jewel, 0}}}, keep),
    S(kind::enemy_horde_demon, any, 20, 3, 50, 27, 6, {{{kind::heart, 4}}}, 530),
    S(kind::challenge_vampire, any, 1, 1, 10, 1, 0, {{{kind::jewel, 0}}}, keep),
};

// New game plus at the hard difficulty.
constexpr std::array dark_rows{
    // meadows
    D(kind::enemy_slime, any, 20, 3, 60, 24, 5, {{{kind::big_jewel, 2}, {kind::heart, 4}}}, 529, blindness(0.5, 7),
      "slime"),
    D(kind::enemy_rabbit, any, 20, 3, 70, 24, 7, {{{kind::middle_jewel, 5}, {kind::heart, 5}}}, 530, paralysis(0.4, 5),
      "rabbit"),
    D(kind::enemy_bee, any, 20, 4, 80, 24, 10, {{{kind::heart, 5}, {kind::middle_jewel, 6}}}, 529, poison(0.6, 10),
      "bee"),
    D(kind::midboss_slime, any, 20, 5, 150, 28, 13, {{{kind::middle_jewel, 6}, {kind::heart, 7}}}, 529, blindness(1, 3),
      "slime", true),
    // forest
    D(kind::enemy_fungus, any, 20, 3, 65, 24, 8, {{{kind::big_jewel, 3}, {kind::heart, 4}}}, 529, paralysis(0.4, 10),
      "fungus"),
    D(kind::enemy_snake, any, 20, 3, 80, 25, 9, {{{kind::big_jewel, 4}, {kind::heart, 5}}}, 530, paralysis(0.4, 12),
      "snake"),
    D(kind::enemy_wolf, any, 20, 4, 100, 25, 10, {{{kind::heart, 5}, {kind::middle_jewel, 7}}}, 530, absorb(1, 1),
      "wolf"),
    D(kind::enemy_bear, any, 20, 5, 150, 25, 12, {{{kind::heart, 7}, {kind::big_jewel, 3}, {kind::middle_jewel, 4}}},
      531, confusion(0.6, 10), "bear"),
    D(kind::midboss_wolf, any, 20, 5, 200, 29, 15, {{{kind::middle_jewel, 10}, {kind::heart, 4}}}, 530, absorb(1, 1),
      "wolf", true),
    // cave
    D(kind::enemy_bat, any, 20, 3, 75, 26, 8, {{{kind::middle_jewel, 8}, {kind::heart, 5}}}, 530, absorb(0.8, 0),
      "bat"),
    D(kind::enemy_dwarf, any, 20, 3, 90, 26, 10, {{{kind::heart, 5}, {kind::middle_jewel, 9}}}, 528, paralysis(0.4, 6),
      "dwarf"),
    D(kind::enemy_crystal_eater, any, 21, 4, 110, 26, 5,
      {{{kind::middle_jewel, 12}, {kind::cave_crystal, 1}, {kind::heart, 4}}}, 531, absorb(0.4, 1), "crystal_eater"),
    D(kind::enemy_spider, any, 21, 4, 160, 27, 6, {{{kind::heart, 6}, {kind::big_jewel, 5}}}, 530, poison(0.5, 12),
      "spider"),
    D(kind::midboss_spider, any, 21, 5, 220, 30, 10, {{{kind::middle_jewel, 12}, {kind::heart, 7}}}, 530, poison(1, 9),
      "spider", true),
    // dark forest
    D(kind::enemy_toad, any, 20, 3, 75, 26, 8, {{{kind::big_jewel, 4}, {kind::heart, 4}}}, 529, poison(0.6, 12),
      "toad"),
    D(kind::enemy_will_o_wisp, any, 20, 3, 90, 26, 10, {{{kind::middle_jewel, 10}, {kind::heart, 6}}}, 530,
      confusion(0.4, 12), "willowisp"),
    D(kind::enemy_moonlight_flower, any, 21, 4, 110, 26, 5,
      {{{kind::middle_jewel, 10}, {kind::big_jewel, 3}, {kind::heart, 4}}}, 530, paralysis(0.6, 8), "moonflower"),
    D(kind::enemy_thorny_vine, any, 1, 0, 1, 0, 0, {{{kind::jewel, 0}}}, keep, none, "thorny_vine"),
    D(kind::enemy_shadow, any, 21, 5, 160, 27, 6, {{{kind::middle_jewel, 12}, {kind::heart, 6}}}, 531, none, nullptr),
    D(kind::midboss_toad, any, 21, 5, 220, 30, 10, {{{kind::big_jewel, 5}, {kind::heart, 6}}}, 529, paralysis(0.5, 7),
      "toad", true),
    // ruins
    D(kind::enemy_horde_imp, any, 21, 4, 80, 27, 6, {{{kind::middle_jewel, 12}, {kind::heart, 6}}}, 530,
      blindness(0.4, 6), "horde_imp"),
    D(kind::enemy_horde_imp_e, any, 21, 5, 150, 30, 8, {{{kind::middle_jewel, 13}, {kind::heart, 6}}}, 530,
      blindness(0.8, 10), "horde_imp"),
    D(kind::enemy_fire_demon, any, 21, 5, 150, 27, 8, {{{kind::heart, 8}, {kind::big_jewel, 7}}}, 530,
      paralysis(0.6, 7), "fire_demon"),
    D(kind::enemy_hellhound, any, 21, 4, 120, 27, 7, {{{kind::big_jewel, 6}, {kind::heart, 6}}}, 530, absorb(0.5, 1),
      "hellhound"),
    D(kind::midboss_fire_demon, any, 21, 6, 280, 31, 10, {{{kind::middle_jewel, 15}, {kind::heart, 7}}}, 530,
      paralysis(0.8, 12), "fire_demon", true),
    // graveyard
    D(kind::enemy_zombie, Look::zombie_plain, 21, 3, 90, 28, 6, {{{kind::heart, 7}, {kind::middle_jewel, 16}}}, 531,
      paralysis(0.7, 5), "zombie"),
    D(kind::enemy_zombie, Look::zombie_sick, 21, 3, 130, 28, 7, {{{kind::heart, 8}, {kind::big_jewel, 8}}}, 531,
      poison(0.6, 10), "zombie_sick"),
    D(kind::enemy_vampire, any, 22, 5, 180, 28, 4, {{{kind::middle_jewel, 16}, {kind::heart, 6}}}, 530,
      {status_absorb, 1, 60}, "vampire"),
    D(kind::enemy_vampire_bat, any, 20, 3, 120, 28, 2, {{{kind::big_jewel, 6}, {kind::heart, 4}}}, 530, absorb(0.2, 1),
      "vampire_bat"),
    D(kind::enemy_ghost, any, 21, 4, 150, 28, 9, {{{kind::big_jewel, 10}, {kind::heart, 6}}}, 531, confusion(1, 12),
      "ghost"),
    D(kind::midboss_vampire, any, 22, 6, 300, 32, 12, {{{kind::big_jewel, 6}, {kind::heart, 7}}}, 530, paralysis(1, 10),
      "vampire", true),
    // swamp
    D(kind::enemy_siren, any, 22, 5, 170, 28, 4, {{{kind::big_jewel, 8}, {kind::heart, 6}}}, 529, confusion(0.5, 10),
      "siren"),
    D(kind::enemy_lizard, any, 21, 3, 120, 28, 8, {{{kind::big_jewel, 10}, {kind::middle_jewel, 4}, {kind::heart, 4}}},
      530, paralysis(0.5, 7), "lizard"),
    D(kind::enemy_mimic, any, 21, 4, 100, 28, 7, {{{kind::big_jewel, 12}, {kind::heart, 6}}}, 530, confusion(0.7, 12),
      "mimic"),
    D(kind::enemy_swamp_creature, any, 21, 4, 150, 28, 10, {{{kind::heart, 7}, {kind::big_jewel, 8}}}, 531,
      blindness(0.7, 7), "swamp_creature"),
    D(kind::midboss_siren, any, 22, 6, 300, 32, 12, {{{kind::big_jewel, 15}, {kind::heart, 8}}}, 529,
      confusion(0.8, 10), "siren", true),
    // sea
    D(kind::enemy_clam, any, 22, 4, 130, 29, 6, {{{kind::big_jewel, 12}, {kind::heart, 6}}}, 529, paralysis(0.3, 15),
      "clam"),
    D(kind::enemy_shark, any, 22, 5, 180, 29, 8, {{{kind::big_jewel, 16}, {kind::middle_jewel, 5}, {kind::heart, 6}}},
      530, absorb(1, 1), "shark"),
    D(kind::enemy_pirate_ship, any, 22, 4, 150, 29, 7, {{{kind::middle_jewel, 20}, {kind::heart, 5}}}, 529,
      confusion(0.6, 12), "pirate_ship"),
    D(kind::enemy_squid, any, 22, 5, 190, 29, 10, {{{kind::big_jewel, 10}, {kind::heart, 8}}}, 529, poison(0.6, 16),
      "squid"),
    D(kind::enemy_squid_e, any, 22, 6, 200, 30, 15,
      {{{kind::big_jewel, 15}, {kind::middle_jewel, 3}, {kind::heart, 8}}}, 529, poison(0.8, 16), "squid"),
    D(kind::midboss_clam, any, 22, 7, 270, 32, 20, {{{kind::middle_jewel, 4}, {kind::big_jewel, 15}}}, 529,
      poison(0.9, 20), "clam", true),
    D(kind::sea_boss_tentacle, any, 12, 1, 48, 10, 10, {{{kind::jewel, 5}, {kind::heart, 4}}}, 529, none, nullptr),
    // desert
    D(kind::enemy_mirage, any, 23, 5, 190, 30, 6, {{{kind::heart, 7}, {kind::big_jewel, 15}}}, 531, confusion(1, 12),
      nullptr),
    D(kind::enemy_scorpion, any, 22, 4, 140, 29, 8, {{{kind::middle_jewel, 20}, {kind::heart, 6}}}, 528,
      poison(0.6, 15), "scorpion"),
    D(kind::enemy_armadillo, any, 22, 4, 160, 29, 10, {{{kind::big_jewel, 8}, {kind::heart, 4}}}, 531, absorb(1, 1),
      "armadillo"),
    D(kind::enemy_sandworm, any, 23, 6, 210, 30, 7, {{{kind::big_jewel, 16}, {kind::heart, 9}}}, 530,
      paralysis(0.6, 15), "sandworm"),
    D(kind::midboss_scorpion, any, 23, 7, 300, 32, 18, {{{kind::big_jewel, 20}, {kind::jewel, 10}}}, 528,
      poison(0.8, 12), "scorpion", true),
    // snowfield
    D(kind::enemy_snowman, any, 22, 4, 140, 29, 8, {{{kind::big_jewel, 13}, {kind::middle_jewel, 6}, {kind::heart, 7}}},
      531, blindness(1, 13), "snowman"),
    D(kind::enemy_frozen_flame, any, 22, 4, 160, 29, 10, {{{kind::middle_jewel, 20}, {kind::heart, 6}}}, 530,
      paralysis(0.5, 14), "frozen_flame"),
    D(kind::enemy_cloud, any, 23, 5, 190, 30, 6, {{{kind::big_jewel, 16}, {kind::heart, 7}}}, 529, paralysis(0.8, 16),
      "cloud"),
    D(kind::enemy_yeti, any, 23, 6, 220, 30, 7, {{{kind::big_jewel, 18}, {kind::heart, 9}}}, 529, absorb(1, 1), "yeti"),
    D(kind::midboss_frozen_flame, any, 23, 7, 290, 32, 18, {{{kind::big_jewel, 20}, {kind::heart, 10}}}, 530,
      poison(0.8, 13), "frozen_flame", true),
    // temple
    D(kind::enemy_skeleton, any, 23, 5, 150, 30, 10, {{{kind::big_jewel, 16}, {kind::heart, 6}}}, 529,
      blindness(0.7, 16), "skeleton"),
    D(kind::enemy_manticore, any, 24, 7, 250, 30, 8,
      {{{kind::middle_jewel, 4}, {kind::big_jewel, 18}, {kind::heart, 8}}}, 530, absorb(1, 1), "manticore"),
    D(kind::enemy_statue, any, 23, 6, 200, 30, 12, {{{kind::big_jewel, 17}, {kind::heart, 6}}}, 528, paralysis(0.8, 13),
      "statue"),
    D(kind::enemy_minotaur, any, 24, 6, 230, 30, 6, {{{kind::big_jewel, 18}, {kind::heart, 6}}}, 528,
      confusion(0.9, 15), "minotaur"),
    D(kind::midboss_statue, any, 24, 8, 350, 32, 20, {{{kind::big_jewel, 24}, {kind::heart, 6}}}, 528, absorb(1, 0),
      "statue", true),
    // tower
    D(kind::enemy_winged_knight, any, 25, 8, 300, 31, 6, {{{kind::big_jewel, 25}, {kind::heart, 6}}}, 528,
      paralysis(1, 25), "winged_knight"),
    D(kind::enemy_angel_eye, any, 24, 6, 200, 31, 6, {{{kind::big_jewel, 20}, {kind::heart, 10}}}, 529,
      confusion(1, 15), "angel_eye"),
    D(kind::enemy_demon_eye, any, 24, 7, 200, 31, 7, {{{kind::big_jewel, 25}, {kind::heart, 5}}}, 529, blindness(1, 15),
      "demon_eye"),
    D(kind::enemy_horde_hand, any, 24, 5, 170, 31, 5, {{{kind::big_jewel, 16}, {kind::heart, 6}}}, 531, absorb(1, 1),
      "horde_hand"),
    D(kind::midboss_winged_knight, any, 24, 9, 500, 32, 30, {{{kind::big_jewel, 30}}}, 528, absorb(1, 1),
      "winged_knight", true),
    // the Horde's last form and a challenge
    D(kind::enemy_horde_devil, any, 24, 6, 120, 30, 10, {{{kind::heart, 8}}}, 530, none, nullptr),
    D(kind::challenge_vampire, any, 1, 1, 10, 1, 0, {{{kind::jewel, 0}}}, keep, none, nullptr),
};

// How a table's values move away from the hard difficulty. A factor of 1 leaves the
// value exactly as written; `agility` is subtracted.
struct Scale {
    // Attack, energy, experience and drops are factors whose products are rounded up by `up`.
    // `status` is one factor for both the chance and the length of the status attack, and those
    // products are not rounded.
    double attack, energy, agility, experience, drops, status;
};

// The comparisons are exact, so a difficulty other than 1, 2 or 4 falls through to the neutral
// scale and the story table applies as written.
Scale story_scale(double difficulty) {
    // The story's wolf here goes from attack 2 to 1, energy 9 to 6 (5.4 rounded up), agility 6 to
    // 4 and experience 20 to 24. Its drops go from 3 hearts and 4 jewels to 4 and 5.
    if (difficulty == 1) return {0.5, 0.6, 2, 1.2, 1.2, 0.7};
    if (difficulty == 2) return {0.75, 0.8, 1, 1.1, 1.1, 0.85};
    // Rounding up softens the drop factor for small counts: 4 hearts give 2.4 and so 3, and a
    // single item stays 1 instead of vanishing.
    if (difficulty == 4) return {1.25, 1.1, 1, 0.8, 0.6, 1.2};
    return {1, 1, 0, 1, 1, 1};
}

// Differs from the story scale at difficulties 1 and 2, where attack is lowered less and drops
// keep their counts. At 4 the two scales are the same, so a change to one may be wanted in the
// other.
Scale dark_scale(double difficulty) {
    // The dark slime here goes from attack 3 to 2 (1.8 rounded up), energy 60 to 36, agility 24 to
    // 22 and experience 5 to 6. Its blindness falls from chance 0.5 to 0.35 and from 210 frames to
    // 147.
    if (difficulty == 1) return {0.6, 0.6, 2, 1.2, 1, 0.7};
    if (difficulty == 2) return {0.8, 0.8, 1, 1.1, 1, 0.85};
    if (difficulty == 4) return {1.25, 1.1, 1, 0.8, 0.6, 1.2};
    return {1, 1, 0, 1, 1, 1};
}

// The product of a value and a factor, rounded up as the plain double lands (50 x 1.1
// gives 56); a factor of 1 leaves the value alone.
double up(double value, double factor) { return factor == 1 ? value : std::ceil(value * factor); }

// Changes the opponent in place, so it must run once after each `write_row`. A second run on the
// same values would scale them again.
void apply_scale(Opponent& self, const Scale& s) {
    // The test keeps harmless foes harmless: a row with attack 0, such as the thorny vine's, would
    // otherwise be lifted to 1 by the lower bound.
    if (self.attack > 0) self.attack = std::max(1.0, up(self.attack, s.attack));
    // Energy has no such test, so a foe leaves here with at least 1 energy whatever its row says.
    self.energy = std::max(1.0, up(self.energy, s.energy));
    // A fixed step and not a factor, with no lower bound: the story vine's agility of 0 becomes -2
    // at difficulty 1.
    self.agility -= s.agility;
    self.experience = up(self.experience, s.experience);
    // Covers the first two slots; a third drop keeps its written count. The story's bear at
    // difficulty 1 goes from 4 hearts and 3 jewels to 5 and 4, while its one middle jewel in the
    // third slot stays 1.
    for (int slot = 0; slot < 2; ++slot) self.item_no[slot] = up(self.item_no[slot], s.drops);
    // The chance is not capped, so a certain attack with chance 1 reads 1.2 at difficulty 4. For a
    // row without a status this and the next line scale what the opponent already had.
    self.status_attack_chance *= s.status;
    self.status_attack_length *= s.status;
}

// Tells the two zombie looks apart by the name of the picture worn at the moment of the call, as
// both share one kind number.
bool shows_plain_zombie(const Opponent& self) {
    // The validity test has to come first, so that `info` is not asked about an index that names
    // no sprite. An opponent without a valid picture counts as not plain.
    return sprites().valid(self.sprite_index) && sprites().info(self.sprite_index).name == spr_enemy_zombie;
}

// Returns the first row whose number fits and whose look is `any` or the one worn now, or null if
// there is none. The result points into the table and is not owned by the caller.
const Row* find_row(std::span<const Row> rows, const Opponent& self, KindNumber number) {
    // Worked out for every kind, though it decides only between the zombie rows. A zombie in any
    // picture but the plain one gets the sick row.
    const Look look = shows_plain_zombie(self) ? Look::zombie_plain : Look::zombie_sick;
    for (const Row& r : rows)
        if (r.number == number && (r.look == Look::any || r.look == look)) return &r;
    // Reached when the kind is not in this table at all; a zombie present in both looks always
    // finds a row before this.
    return nullptr;
}

// Copies the unscaled values. The five numbers are always overwritten, but drops, hit picture,
// status and ramp only where the row gives them, so anything the opponent was set up with before
// shows through the gaps.
void write_row(Opponent& self, const Row& r) {
    self.level = r.level;
    self.attack = r.attack;
    self.energy = r.energy;
    self.agility = r.agility;
    self.experience = r.experience;
    // Slots are matched by position, so the opponent's `item` and `item_no` need room for as many
    // slots as a row has.
    for (std::size_t slot = 0; slot < r.drops.size(); ++slot) {
        if (r.drops[slot].kind == 0) continue;  // the row leaves that slot as it stands
        self.item[slot] = r.drops[slot].kind;
        self.item_no[slot] = r.drops[slot].count;
    }
    if (r.hit != keep) self.attack_effect = r.hit;
    // A row with `none` does not clear an earlier status attack. Code that reuses an opponent for
    // another kind has to keep that in mind.
    if (r.status.kind != status_none) {
        self.status_attack = r.status.kind;
        self.status_attack_chance = r.status.chance;
        self.status_attack_length = r.status.frames;
    }
    // Without a recolour the opponent's ramp is left as it was, not reset.
    if (r.recolour) shader_color_setup(self.ramp, r.low, r.high);
}

}  // namespace

// Turns a row's suffix into a full sprite name: "slime" gives "spr_dark_enemy_slime". For a
// midboss `wear_look` builds its name from the look's picture by another route, so both must
// follow the same naming.
std::string dark_picture_name(std::string_view suffix) {
    // The one suffix whose sprite name lacks the "enemy_" part; the general rule would ask for a
    // name with it.
    if (suffix == "thorny_vine") return "spr_dark_thorny_vine";
    return "spr_dark_enemy_" + std::string(suffix);
}

// Looks at the number alone, so a zombie counts whatever it wears. `enemy_horde_devil`, which has
// a dark row only, gives false.
bool has_story_row(KindNumber number) {
    return std::any_of(story_rows.begin(), story_rows.end(), [&](const Row& r) { return r.number == number; });
}

// `wear_look` relies on this in new game plus to decide whether a picture already worn may stay.
// `enemy_horde_demon` and `horde_boss_arm_attackable` have story rows but no dark ones, so for
// them it gives false and the normal look is put on.
bool has_dark_row(KindNumber number) {
    return std::any_of(dark_rows.begin(), dark_rows.end(), [&](const Row& r) { return r.number == number; });
}

// Needs the zombie's picture to be set beforehand, since the row depends on it. The picture itself
// is not changed here.
bool set_enemy_stats(Opponent& self, KindNumber number) {
    const Row* r = find_row(story_rows, self, number);
    if (!r) return false;
    write_row(self, *r);
    // The difficulty is read at this call, so a foe set up earlier keeps its values when the
    // setting changes later.
    apply_scale(self, story_scale(settings_globals().difficulty));
    // Has to follow the scaling: the story's wolf at difficulty 1 has 6 energy, and a maximum
    // taken earlier would be 9, leaving it wounded from the start.
    self.max_energy = self.energy;
    return true;
}

// Can stand in for `set_enemy_stats` without calling it first, but whatever a dark row leaves out
// then stays as the opponent had it.
bool set_dark_enemy_stats(Opponent& self, KindNumber number) {
    // The row is chosen before the picture is replaced below, because a zombie's row depends on
    // the picture it still wears here.
    const Row* r = find_row(dark_rows, self, number);
    if (!r) return false;
    write_row(self, *r);
    // The size and frame count repeat `foe_w`, `foe_h` and `foe_frames` from `enemy_kinds.hpp` and
    // must change along with them. Rows with a null suffix, such as the shadow's and the mirage's,
    // keep the picture they have.
    if (r->picture) self.sprite_index = sprites().get(dark_picture_name(r->picture), 32, 32, 5);
    // The aura belongs to `Enemy`, while this function takes any `Opponent`. For another type the
    // cast gives null and only the aura is skipped; the dark values still apply.
    if (auto* e = dynamic_cast<Enemy*>(&self)) e->make_dark_aura();
    apply_scale(self, dark_scale(settings_globals().difficulty));
    // As in the story setter, the maximum is the scaled energy: the dark slime at difficulty 1
    // gets 36 and not the 60 of its row.
    self.max_energy = self.energy;
    return true;
}

}  // namespace pelg::foes
