#include "foes/enemy_stats.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "foes/enemy.hpp"
#include "frame/frame_globals.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::foes {

namespace {

// One drop slot of a row; kind 0 marks a slot the row does not list.
struct Drop {
    int kind = 0;
    int count = 0;
};

// The status attack of a row, its length already in frames.
struct Status {
    int kind = status_none;
    double chance = 0;
    double frames = 0;
};

// The zombie has two rows, one for each of its looks; every other kind has one.
enum class Look { any, zombie_plain, zombie_sick };

struct Row {
    KindNumber number;
    Look look;
    double level, attack, energy, agility, experience;
    std::array<Drop, 3> drops;
    double hit;  // 0 leaves the start value (the blunt hit)
    Status status;
    bool recolour;
    gfx::Colour low, high;
    const char* picture;  // the dark table's picture suffix; null leaves the picture
};

constexpr double second = 30;  // frames

constexpr Status none{};
constexpr Status poison(double c, double s) { return {status_poison, c, s * second}; }
constexpr Status paralysis(double c, double s) { return {status_paralysis, c, s * second}; }
constexpr Status confusion(double c, double s) { return {status_confusion, c, s * second}; }
constexpr Status blindness(double c, double s) { return {status_blindness, c, s * second}; }
constexpr Status absorb(double c, double s) { return {status_absorb, c, s * second}; }

constexpr Look any = Look::any;
constexpr double keep = 0;  // a hit picture the row leaves as it stands

// A story row: no picture.
constexpr Row S(KindNumber n, Look look, double lv, double atk, double en, double agi, double xp,
                std::array<Drop, 3> drops, double hit, Status st = none, bool rc = false, gfx::Colour lo = 0,
                gfx::Colour hi = 0) {
    return {n, look, lv, atk, en, agi, xp, drops, hit, st, rc, lo, hi, nullptr};
}
// A dark row with its picture suffix.
constexpr Row D(KindNumber n, Look look, double lv, double atk, double en, double agi, double xp,
                std::array<Drop, 3> drops, double hit, Status st, const char* pic, bool rc = false) {
    return {n, look, lv, atk, en, agi, xp, drops, hit, st, rc, dark_ramp_low, dark_ramp_high, pic};
}

// The story's foes at the hard difficulty.
constexpr std::array story_rows{
    // meadows
    S(91, any, 1, 1, 8, 3, 30, {{{64, 3}, {67, 2}}}, 529),
    S(92, any, 1, 1, 10, 5, 40, {{{64, 5}, {67, 3}}}, 530),
    S(93, any, 2, 2, 9, 4, 34, {{{67, 2}, {64, 4}}}, 529, poison(0.3, 3)),
    S(94, any, 2, 1, 15, 5, 45, {{{64, 6}, {67, 3}}}, 529, none, true, 4583679, 1502),
    // forest
    S(109, any, 2, 1, 12, 8, 25, {{{64, 4}, {67, 2}}}, 529),
    S(110, any, 2, 1, 10, 5, 20, {{{64, 6}, {67, 2}}}, 530, paralysis(0.4, 4)),
    S(111, any, 3, 2, 9, 6, 20, {{{67, 3}, {64, 4}}}, 530),
    S(112, any, 4, 2, 14, 2, 30, {{{67, 4}, {64, 3}, {65, 1}}}, 531),
    S(113, any, 3, 1, 25, 7, 35, {{{64, 10}, {67, 4}}}, 530, none, true, 13121390, 15899323),
    // cave
    S(121, any, 4, 1, 13, 7, 20, {{{64, 8}, {67, 2}}}, 530, absorb(0.5, 0)),
    S(122, any, 4, 2, 15, 8, 24, {{{67, 2}, {64, 9}}}, 528),
    S(123, any, 5, 1, 24, 5, 15, {{{64, 12}, {131, 1}, {67, 2}}}, 531),
    S(124, any, 6, 1, 18, 6, 15, {{{67, 4}, {64, 3}}}, 530, poison(0.2, 9)),
    S(125, any, 8, 1, 25, 8, 20, {{{64, 10}, {67, 4}}}, 530, poison(0.38, 7), true, 0, 8947848),
    // dark forest
    S(133, any, 4, 2, 12, 6, 20, {{{64, 6}, {67, 2}}}, 529),
    S(134, any, 4, 2, 15, 7, 26, {{{64, 5}, {67, 2}}}, 530, confusion(0.2, 12)),
    S(136, any, 5, 1, 25, 5, 12, {{{65, 1}, {64, 2}, {67, 3}}}, 530, paralysis(0.4, 8)),
    S(137, any, 6, 0, 1, 0, 0, {{{64, 0}, {67, 0}}}, keep),
    S(139, any, 6, 1, 30, 9, 20, {{{65, 1}, {64, 4}, {67, 3}}}, 531),
    S(140, any, 5, 1, 35, 8, 35, {{{64, 12}, {67, 4}}}, 529, paralysis(0.3, 6), true, 8947712, 2271744),
    // ruins
    S(149, any, 6, 2, 15, 10, 20, {{{65, 2}, {67, 2}}}, 530, blindness(0.25, 5)),
    S(150, any, 6, 2, 44, 8, 30, {{{65, 3}}}, 530, blindness(0.4, 8)),
    S(152, any, 8, 2, 28, 6, 25, {{{67, 3}, {64, 8}}}, 530),
    S(153, any, 7, 1, 32, 8, 18, {{{64, 7}, {67, 2}}}, 530),
    S(154, any, 8, 2, 35, 8, 40, {{{64, 15}, {67, 4}}}, 530, paralysis(0.3, 6), true, 255, 46335),
    // graveyard
    S(169, Look::zombie_plain, 7, 1, 20, 5, 12, {{{64, 7}, {65, 1}}}, 531, paralysis(0.25, 5)),
    S(169, Look::zombie_sick, 8, 1, 25, 8, 16, {{{67, 4}, {64, 8}}}, 531, poison(0.15, 10)),
    S(170, any, 10, 2, 38, 14, 20, {{{65, 3}, {67, 4}}}, 530, {status_absorb, 1, 60}),
    S(174, any, 8, 1, 24, 12, 10, {{{64, 8}, {67, 2}}}, 530),
    S(175, any, 9, 1, 30, 10, 16, {{{64, 10}, {67, 2}}}, 531),
    S(177, any, 10, 2, 50, 16, 50, {{{65, 6}, {67, 6}}}, 530, paralysis(0.3, 6), true, 2236962, 8947848),
    // swamp
    S(188, any, 10, 1, 38, 9, 22, {{{65, 3}}}, 529),
    S(190, any, 8, 1, 16, 8, 15, {{{64, 4}, {65, 2}, {67, 3}}}, 530, paralysis(0.2, 7)),
    S(191, any, 7, 1, 24, 5, 20, {{{64, 12}, {67, 2}}}, 530),
    S(192, any, 9, 2, 20, 10, 18, {{{67, 4}, {64, 8}}}, 531, blindness(0.33, 7)),
    S(193, any, 10, 1, 60, 9, 50, {{{66, 1}, {67, 4}}}, 529, none, true, 65535, 16777215),
    // sea
    S(202, any, 10, 1, 35, 8, 15, {{{64, 12}, {67, 2}}}, 529),
    S(203, any, 11, 3, 26, 12, 16, {{{64, 8}, {65, 1}, {67, 4}}}, 530, absorb(0.6, 0)),
    S(204, any, 11, 2, 30, 4, 12, {{{65, 3}, {67, 3}}}, 529),
    S(205, any, 12, 1, 36, 13, 14, {{{64, 10}, {67, 2}}}, 529),
    S(206, any, 12, 1, 60, 15, 24, {{{66, 1}, {64, 3}}}, 529),
    S(207, any, 11, 2, 35, 10, 40, {{{65, 4}, {64, 4}}}, 529, none, true, 16776960, 16777215),
    S(219, any, 12, 1, 48, 10, 10, {{{64, 5}, {67, 4}}}, 529),
    // desert
    S(222, any, 14, 3, 32, 12, 20, {{{67, 4}, {64, 6}}}, 531, confusion(1, 12)),
    S(223, any, 13, 2, 35, 9, 12, {{{65, 2}, {64, 6}, {67, 2}}}, 528, poison(0.5, 6)),
    S(224, any, 14, 2, 38, 11, 15, {{{64, 8}, {67, 3}}}, 531),
    S(225, any, 15, 4, 45, 15, 18, {{{66, 1}, {67, 6}}}, 530),
    S(227, any, 13, 2, 50, 12, 50, {{{66, 2}, {64, 6}}}, 528, poison(0.3, 9), true, 32896, 0),
    // snowfield
    S(239, any, 13, 2, 38, 9, 12, {{{64, 8}, {65, 6}, {67, 2}}}, 531),
    S(240, any, 14, 2, 38, 14, 14, {{{65, 3}}}, 530, paralysis(0.33, 5)),
    S(241, any, 14, 3, 32, 8, 18, {{{65, 2}, {64, 5}, {67, 4}}}, 529, paralysis(0.4, 8)),
    S(242, any, 15, 4, 45, 10, 25, {{{64, 13}, {67, 4}}}, 529),
    S(243, any, 14, 3, 40, 15, 40, {{{64, 20}}}, 530, poison(0.3, 8), true, 32896, 0),
    // temple
    S(254, any, 16, 2, 40, 17, 17, {{{65, 2}, {64, 6}}}, 529),
    S(255, any, 18, 4, 50, 10, 10, {{{65, 4}, {64, 6}, {67, 4}}}, 530),
    S(256, any, 17, 3, 60, 11, 14, {{{64, 2}, {66, 1}, {67, 3}}}, 528),
    S(257, any, 17, 3, 60, 20, 20, {{{64, 10}, {67, 6}}}, 528),
    S(258, any, 17, 4, 60, 16, 50, {{{66, 2}}}, 528, absorb(1, 0), true, 255, 0),
    // tower
    S(280, any, 19, 3, 75, 24, 16, {{{65, 5}, {67, 6}}}, 528),
    S(283, any, 18, 3, 32, 11, 15, {{{66, 2}, {67, 4}}}, 529),
    S(284, any, 18, 4, 32, 12, 20, {{{65, 4}, {64, 8}}}, 529),
    S(286, any, 17, 2, 45, 15, 18, {{{65, 6}, {67, 4}}}, 531),
    S(287, any, 19, 3, 60, 32, 45, {{{64, 6}, {65, 6}, {66, 2}}}, 528, none, true, 16777215, 0),
    // the Horde's scene and a challenge
    S(325, any, 20, 0, 120, 0, 0, {{{64, 0}}}, keep),
    S(342, any, 20, 3, 50, 27, 6, {{{67, 4}}}, 530),
    S(469, any, 1, 1, 10, 1, 0, {{{64, 0}}}, keep),
};

// New game plus at the hard difficulty.
constexpr std::array dark_rows{
    // meadows
    D(91, any, 20, 3, 60, 24, 5, {{{66, 2}, {67, 4}}}, 529, blindness(0.5, 7), "slime"),
    D(92, any, 20, 3, 70, 24, 7, {{{65, 5}, {67, 5}}}, 530, paralysis(0.4, 5), "rabbit"),
    D(93, any, 20, 4, 80, 24, 10, {{{67, 5}, {65, 6}}}, 529, poison(0.6, 10), "bee"),
    D(94, any, 20, 5, 150, 28, 13, {{{65, 6}, {67, 7}}}, 529, blindness(1, 3), "slime", true),
    // forest
    D(109, any, 20, 3, 65, 24, 8, {{{66, 3}, {67, 4}}}, 529, paralysis(0.4, 10), "fungus"),
    D(110, any, 20, 3, 80, 25, 9, {{{66, 4}, {67, 5}}}, 530, paralysis(0.4, 12), "snake"),
    D(111, any, 20, 4, 100, 25, 10, {{{67, 5}, {65, 7}}}, 530, absorb(1, 1), "wolf"),
    D(112, any, 20, 5, 150, 25, 12, {{{67, 7}, {66, 3}, {65, 4}}}, 531, confusion(0.6, 10), "bear"),
    D(113, any, 20, 5, 200, 29, 15, {{{65, 10}, {67, 4}}}, 530, absorb(1, 1), "wolf", true),
    // cave
    D(121, any, 20, 3, 75, 26, 8, {{{65, 8}, {67, 5}}}, 530, absorb(0.8, 0), "bat"),
    D(122, any, 20, 3, 90, 26, 10, {{{67, 5}, {65, 9}}}, 528, paralysis(0.4, 6), "dwarf"),
    D(123, any, 21, 4, 110, 26, 5, {{{65, 12}, {131, 1}, {67, 4}}}, 531, absorb(0.4, 1), "crystal_eater"),
    D(124, any, 21, 4, 160, 27, 6, {{{67, 6}, {66, 5}}}, 530, poison(0.5, 12), "spider"),
    D(125, any, 21, 5, 220, 30, 10, {{{65, 12}, {67, 7}}}, 530, poison(1, 9), "spider", true),
    // dark forest
    D(133, any, 20, 3, 75, 26, 8, {{{66, 4}, {67, 4}}}, 529, poison(0.6, 12), "toad"),
    D(134, any, 20, 3, 90, 26, 10, {{{65, 10}, {67, 6}}}, 530, confusion(0.4, 12), "willowisp"),
    D(136, any, 21, 4, 110, 26, 5, {{{65, 10}, {66, 3}, {67, 4}}}, 530, paralysis(0.6, 8), "moonflower"),
    D(137, any, 1, 0, 1, 0, 0, {{{64, 0}}}, keep, none, "thorny_vine"),
    D(139, any, 21, 5, 160, 27, 6, {{{65, 12}, {67, 6}}}, 531, none, nullptr),
    D(140, any, 21, 5, 220, 30, 10, {{{66, 5}, {67, 6}}}, 529, paralysis(0.5, 7), "toad", true),
    // ruins
    D(149, any, 21, 4, 80, 27, 6, {{{65, 12}, {67, 6}}}, 530, blindness(0.4, 6), "horde_imp"),
    D(150, any, 21, 5, 150, 30, 8, {{{65, 13}, {67, 6}}}, 530, blindness(0.8, 10), "horde_imp"),
    D(152, any, 21, 5, 150, 27, 8, {{{67, 8}, {66, 7}}}, 530, paralysis(0.6, 7), "fire_demon"),
    D(153, any, 21, 4, 120, 27, 7, {{{66, 6}, {67, 6}}}, 530, absorb(0.5, 1), "hellhound"),
    D(154, any, 21, 6, 280, 31, 10, {{{65, 15}, {67, 7}}}, 530, paralysis(0.8, 12), "fire_demon", true),
    // graveyard
    D(169, Look::zombie_plain, 21, 3, 90, 28, 6, {{{67, 7}, {65, 16}}}, 531, paralysis(0.7, 5), "zombie"),
    D(169, Look::zombie_sick, 21, 3, 130, 28, 7, {{{67, 8}, {66, 8}}}, 531, poison(0.6, 10), "zombie_sick"),
    D(170, any, 22, 5, 180, 28, 4, {{{65, 16}, {67, 6}}}, 530, {status_absorb, 1, 60}, "vampire"),
    D(174, any, 20, 3, 120, 28, 2, {{{66, 6}, {67, 4}}}, 530, absorb(0.2, 1), "vampire_bat"),
    D(175, any, 21, 4, 150, 28, 9, {{{66, 10}, {67, 6}}}, 531, confusion(1, 12), "ghost"),
    D(177, any, 22, 6, 300, 32, 12, {{{66, 6}, {67, 7}}}, 530, paralysis(1, 10), "vampire", true),
    // swamp
    D(188, any, 22, 5, 170, 28, 4, {{{66, 8}, {67, 6}}}, 529, confusion(0.5, 10), "siren"),
    D(190, any, 21, 3, 120, 28, 8, {{{66, 10}, {65, 4}, {67, 4}}}, 530, paralysis(0.5, 7), "lizard"),
    D(191, any, 21, 4, 100, 28, 7, {{{66, 12}, {67, 6}}}, 530, confusion(0.7, 12), "mimic"),
    D(192, any, 21, 4, 150, 28, 10, {{{67, 7}, {66, 8}}}, 531, blindness(0.7, 7), "swamp_creature"),
    D(193, any, 22, 6, 300, 32, 12, {{{66, 15}, {67, 8}}}, 529, confusion(0.8, 10), "siren", true),
    // sea
    D(202, any, 22, 4, 130, 29, 6, {{{66, 12}, {67, 6}}}, 529, paralysis(0.3, 15), "clam"),
    D(203, any, 22, 5, 180, 29, 8, {{{66, 16}, {65, 5}, {67, 6}}}, 530, absorb(1, 1), "shark"),
    D(204, any, 22, 4, 150, 29, 7, {{{65, 20}, {67, 5}}}, 529, confusion(0.6, 12), "pirate_ship"),
    D(205, any, 22, 5, 190, 29, 10, {{{66, 10}, {67, 8}}}, 529, poison(0.6, 16), "squid"),
    D(206, any, 22, 6, 200, 30, 15, {{{66, 15}, {65, 3}, {67, 8}}}, 529, poison(0.8, 16), "squid"),
    D(207, any, 22, 7, 270, 32, 20, {{{65, 4}, {66, 15}}}, 529, poison(0.9, 20), "clam", true),
    D(219, any, 12, 1, 48, 10, 10, {{{64, 5}, {67, 4}}}, 529, none, nullptr),
    // desert
    D(222, any, 23, 5, 190, 30, 6, {{{67, 7}, {66, 15}}}, 531, confusion(1, 12), nullptr),
    D(223, any, 22, 4, 140, 29, 8, {{{65, 20}, {67, 6}}}, 528, poison(0.6, 15), "scorpion"),
    D(224, any, 22, 4, 160, 29, 10, {{{66, 8}, {67, 4}}}, 531, absorb(1, 1), "armadillo"),
    D(225, any, 23, 6, 210, 30, 7, {{{66, 16}, {67, 9}}}, 530, paralysis(0.6, 15), "sandworm"),
    D(227, any, 23, 7, 300, 32, 18, {{{66, 20}, {64, 10}}}, 528, poison(0.8, 12), "scorpion", true),
    // snowfield
    D(239, any, 22, 4, 140, 29, 8, {{{66, 13}, {65, 6}, {67, 7}}}, 531, blindness(1, 13), "snowman"),
    D(240, any, 22, 4, 160, 29, 10, {{{65, 20}, {67, 6}}}, 530, paralysis(0.5, 14), "frozen_flame"),
    D(241, any, 23, 5, 190, 30, 6, {{{66, 16}, {67, 7}}}, 529, paralysis(0.8, 16), "cloud"),
    D(242, any, 23, 6, 220, 30, 7, {{{66, 18}, {67, 9}}}, 529, absorb(1, 1), "yeti"),
    D(243, any, 23, 7, 290, 32, 18, {{{66, 20}, {67, 10}}}, 530, poison(0.8, 13), "frozen_flame", true),
    // temple
    D(254, any, 23, 5, 150, 30, 10, {{{66, 16}, {67, 6}}}, 529, blindness(0.7, 16), "skeleton"),
    D(255, any, 24, 7, 250, 30, 8, {{{65, 4}, {66, 18}, {67, 8}}}, 530, absorb(1, 1), "manticore"),
    D(256, any, 23, 6, 200, 30, 12, {{{66, 17}, {67, 6}}}, 528, paralysis(0.8, 13), "statue"),
    D(257, any, 24, 6, 230, 30, 6, {{{66, 18}, {67, 6}}}, 528, confusion(0.9, 15), "minotaur"),
    D(258, any, 24, 8, 350, 32, 20, {{{66, 24}, {67, 6}}}, 528, absorb(1, 0), "statue", true),
    // tower
    D(280, any, 25, 8, 300, 31, 6, {{{66, 25}, {67, 6}}}, 528, paralysis(1, 25), "winged_knight"),
    D(283, any, 24, 6, 200, 31, 6, {{{66, 20}, {67, 10}}}, 529, confusion(1, 15), "angel_eye"),
    D(284, any, 24, 7, 200, 31, 7, {{{66, 25}, {67, 5}}}, 529, blindness(1, 15), "demon_eye"),
    D(286, any, 24, 5, 170, 31, 5, {{{66, 16}, {67, 6}}}, 531, absorb(1, 1), "horde_hand"),
    D(287, any, 24, 9, 500, 32, 30, {{{66, 30}}}, 528, absorb(1, 1), "winged_knight", true),
    // the Horde's last form and a challenge
    D(346, any, 24, 6, 120, 30, 10, {{{67, 8}}}, 530, none, nullptr),
    D(469, any, 1, 1, 10, 1, 0, {{{64, 0}}}, keep, none, nullptr),
};

// How a table's values move away from the hard difficulty. A factor of 1 leaves the
// value exactly as written; `agility` is subtracted.
struct Scale {
    double attack, energy, agility, experience, drops, status;
};

Scale story_scale(double difficulty) {
    if (difficulty == 1) return {0.5, 0.6, 2, 1.2, 1.2, 0.7};
    if (difficulty == 2) return {0.75, 0.8, 1, 1.1, 1.1, 0.85};
    if (difficulty == 4) return {1.25, 1.1, 1, 0.8, 0.6, 1.2};
    return {1, 1, 0, 1, 1, 1};
}

Scale dark_scale(double difficulty) {
    if (difficulty == 1) return {0.6, 0.6, 2, 1.2, 1, 0.7};
    if (difficulty == 2) return {0.8, 0.8, 1, 1.1, 1, 0.85};
    if (difficulty == 4) return {1.25, 1.1, 1, 0.8, 0.6, 1.2};
    return {1, 1, 0, 1, 1, 1};
}

// The product of a value and a factor, rounded up as the plain double lands (50 x 1.1
// gives 56); a factor of 1 leaves the value alone.
double up(double value, double factor) { return factor == 1 ? value : std::ceil(value * factor); }

void apply_scale(Opponent& self, const Scale& s) {
    if (self.attack > 0) self.attack = std::max(1.0, up(self.attack, s.attack));
    self.energy = std::max(1.0, up(self.energy, s.energy));
    self.agility -= s.agility;
    self.experience = up(self.experience, s.experience);
    for (int slot = 0; slot < 2; ++slot) self.item_no[slot] = up(self.item_no[slot], s.drops);
    self.status_attack_chance *= s.status;
    self.status_attack_length *= s.status;
}

bool shows_plain_zombie(const Opponent& self) {
    return sprites().valid(self.sprite_index) && sprites().info(self.sprite_index).name == spr_enemy_zombie;
}

const Row* find_row(std::span<const Row> rows, const Opponent& self, KindNumber number) {
    const Look look = shows_plain_zombie(self) ? Look::zombie_plain : Look::zombie_sick;
    for (const Row& r : rows)
        if (r.number == number && (r.look == Look::any || r.look == look)) return &r;
    return nullptr;
}

void write_row(Opponent& self, const Row& r) {
    self.level = r.level;
    self.attack = r.attack;
    self.energy = r.energy;
    self.agility = r.agility;
    self.experience = r.experience;
    for (std::size_t slot = 0; slot < r.drops.size(); ++slot) {
        if (r.drops[slot].kind == 0) continue;  // the row leaves that slot as it stands
        self.item[slot] = r.drops[slot].kind;
        self.item_no[slot] = r.drops[slot].count;
    }
    if (r.hit != keep) self.attack_effect = r.hit;
    if (r.status.kind != status_none) {
        self.status_attack = r.status.kind;
        self.status_attack_chance = r.status.chance;
        self.status_attack_length = r.status.frames;
    }
    if (r.recolour) shader_color_setup(self.ramp, r.low, r.high);
}

}  // namespace

std::string dark_picture_name(std::string_view suffix) {
    if (suffix == "thorny_vine") return "spr_dark_thorny_vine";
    return "spr_dark_enemy_" + std::string(suffix);
}

bool has_story_row(KindNumber number) {
    return std::any_of(story_rows.begin(), story_rows.end(), [&](const Row& r) { return r.number == number; });
}

bool has_dark_row(KindNumber number) {
    return std::any_of(dark_rows.begin(), dark_rows.end(), [&](const Row& r) { return r.number == number; });
}

bool set_enemy_stats(Opponent& self, KindNumber number) {
    const Row* r = find_row(story_rows, self, number);
    if (!r) return false;
    write_row(self, *r);
    apply_scale(self, story_scale(frame_globals().difficulty));
    self.max_energy = self.energy;
    return true;
}

bool set_dark_enemy_stats(Opponent& self, KindNumber number) {
    const Row* r = find_row(dark_rows, self, number);
    if (!r) return false;
    write_row(self, *r);
    if (r->picture) self.sprite_index = sprites().get(dark_picture_name(r->picture), 32, 32, 5);
    if (auto* e = dynamic_cast<Enemy*>(&self)) e->make_dark_aura();
    apply_scale(self, dark_scale(frame_globals().difficulty));
    self.max_energy = self.energy;
    return true;
}

}  // namespace pelg::foes
