/*
 * Fills the endless run's per-biome tables and answers questions about them by number. make_biomes
 * writes one ArcadeBiome per world, arcade_biomes builds that list on its first call, and
 * arcade_biome searches it. Within a row the requests stand in the order the stage makes them, so
 * a keep_free entry relies on the series ahead of it. The speed, chest and stat functions share no
 * state: they take doubles and bring values that are not finite or out of range back to a usable
 * result before any cast to int.
 */
#include "endless/arcade_tables.hpp"

#include <algorithm>
#include <cmath>

#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::endless {

namespace {

using R = ArcadeRequest;
using K = ArcadeRequest::Kind;

// The plan's codes of a draw from a pool and of the placeholder (plans/plan_add.hpp and
// ids/plans_kinds.hpp hold the same numbers; the generator checks that they agree).
constexpr int trap = arcade_code_trap, block = arcade_code_block, misc = arcade_code_misc;

// Kinds of the tower's and the Horde's own pieces that the endless run places too; the
// texts number them, and a build without their pieces leaves them out of its stages.
constexpr KindNumber tower_spikes = 304;
constexpr KindNumber horde_wall = 332;

// The values follow the field order of ArcadeRequest. `first` shifts the whole series:
// series(tile_river, 7, 9, 2) runs t = 2 to 8, so it aims at rows 21, 32 and so on up to 85, and
// never at row 0.
R series(int code, int count, int spread, int first = 0) { return {K::series, code, count, spread, first}; }
// The kind goes in the field where a series has its code. The tables below name a concrete kind
// here, never a pool code, even when the series before it draws from a pool.
R keep(int kind) { return {K::keep_free, kind, 0, 1, 0}; }
// Carries neither kind nor row: the biome's `midboss` field names the kind, so a biome that lists
// this request must set that field too.
R midboss() { return {K::midboss, 0, 0, 1, 0}; }
R chests() { return series(kind::chest, chest_count, chest_spread); }
// With a spread of 33, t = 33 already aims at row 96 and the last one, t = 39, at row 113.
R placeholders() { return series(arcade_placeholder_code, placeholder_count, placeholder_spread); }

// The round parentheses choose the count-and-value constructor; braces would ask for a list
// holding the two numbers instead.
std::vector<KindNumber> times(int n, KindNumber k) { return std::vector<KindNumber>(static_cast<std::size_t>(n), k); }
// Takes its own copy of `a`, so a temporary from times() can be extended and handed back; the
// additions keep their order after it.
std::vector<KindNumber> with(std::vector<KindNumber> a, std::initializer_list<KindNumber> more) {
    a.insert(a.end(), more);
    return a;
}

// Each world has a block of its own, so every `b` starts from the struct's defaults and a field
// left out stays at them. A series that uses the trap, block or misc code needs the pool of that
// name filled in the same row; the tower fills only `traps` and so requests only traps.
std::vector<ArcadeBiome> make_biomes() {
    using namespace kind;
    std::vector<ArcadeBiome> all;
    {
        // The five numbers are biome, direction, sheet, music and crossroads. The meadow is the
        // one row with 1 for the last; the others have 2.
        ArcadeBiome b{scene::level_meadow, 270, 61, 14, 1};
        // Each inner triple is one `plan_enemy` column, and a kind written twice holds two of its
        // three places.
        b.choices = {{{enemy_slime, enemy_slime, enemy_rabbit},
                      {enemy_slime, enemy_rabbit, enemy_slime},
                      {enemy_rabbit, enemy_bee, enemy_bee}}};
        // The offset is added to the hero's level, and the endless difficulty on top gives the
        // stat row: at hero level 5 and difficulty 2 a bee has level 7 and row 9, the midboss
        // level 11 and row 13. Each kind in a biome's `choices` has an entry in its `levels`, so a
        // new enemy needs both.
        b.levels = {{enemy_slime, 0}, {enemy_rabbit, 1}, {enemy_bee, 2}, {midboss_slime, 6}};
        b.midboss = midboss_slime;
        // Repeats act as weights: three of the five entries are bushes, so an even draw over the
        // entries gives a bush three times in five.
        b.blocks = with(times(3, block_bush), {block_stone, block_jewel_stone});
        b.misc = {block_water};
        b.requests = {midboss(), chests(), placeholders(), series(block, 30, 30), series(misc, 20, 15)};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_forest, 180, 62, 15, 2};
        b.choices = {{{enemy_fungus, enemy_fungus, enemy_snake},
                      {enemy_snake, enemy_wolf, enemy_wolf},
                      {enemy_wolf, enemy_bear, enemy_bear}}};
        b.levels = {{enemy_fungus, 0}, {enemy_snake, 1}, {enemy_wolf, 2}, {enemy_bear, 3}, {midboss_wolf, 6}};
        b.midboss = midboss_wolf;
        // The qualifier is needed: a bare `trap` in this function finds the plan code constant
        // above, which hides the kind of the same name. The series in `requests` wants exactly
        // that code, the pool wants the kind.
        b.traps = {kind::trap};
        b.blocks = with(times(4, block_tree), {block_stone, block_jewel_stone});
        b.misc = {forest_leaf_pile, forest_leaf_pile_object};
        b.requests = {midboss(),           chests(), placeholders(), series(trap, 15, 15), series(block, 40, 40),
                      series(misc, 30, 30)};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_cave, 270, 63, 16, 2};
        b.choices = {{{enemy_bat, enemy_dwarf, enemy_bat},
                      {enemy_dwarf, enemy_crystal_eater, enemy_dwarf},
                      {enemy_crystal_eater, enemy_spider, enemy_spider}}};
        b.levels = {{enemy_bat, 0}, {enemy_dwarf, 1}, {enemy_crystal_eater, 2}, {enemy_spider, 3}, {midboss_spider, 6}};
        b.midboss = midboss_spider;
        b.blocks = {cave_stone};
        b.misc = {cave_big_crystal};
        b.requests = {midboss(), chests(), placeholders(), series(block, 25, 25), series(misc, 15, 15)};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_dark_forest, 270, 64, 17, 2};
        b.choices = {{{enemy_toad, enemy_will_o_wisp, enemy_moonlight_flower},
                      {enemy_toad, enemy_will_o_wisp, enemy_moonlight_flower},
                      {enemy_will_o_wisp, enemy_moonlight_flower, enemy_moonlight_flower}}};
        // `levels` may name a kind that no column holds: enemy_shadow has an offset here but no
        // place in `choices`, as does enemy_swamp_creature in the swamp.
        b.levels = {
            {enemy_toad, 0}, {enemy_will_o_wisp, 1}, {enemy_moonlight_flower, 2}, {enemy_shadow, 3}, {midboss_toad, 6}};
        b.midboss = midboss_toad;
        b.traps = {forest_hole};
        b.blocks = with(times(3, block_dead_tree), {forest_skull_sign});
        b.misc = {forest_red_eyes};
        // A keep looks for cells that hold its kind, so it has to come after the series that lays
        // them. The trap pool holds only forest_hole, so one keep serves the whole series; of the
        // block pool, the dead trees get free neighbours and the skull signs do not.
        b.requests = {series(trap, 10, 10),  keep(forest_hole), series(block, 25, 25),
                      keep(block_dead_tree), midboss(),         chests(),
                      placeholders(),        series(misc, 8, 8)};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_ruins, 0, 65, 18, 2};
        b.choices = {{{enemy_horde_imp, enemy_hellhound, enemy_horde_imp},
                      {enemy_hellhound, enemy_horde_imp, enemy_fire_demon},
                      {enemy_hellhound, enemy_fire_demon, enemy_fire_demon}}};
        b.levels = {{enemy_horde_imp, 0}, {enemy_hellhound, 1}, {enemy_fire_demon, 2}, {midboss_fire_demon, 6}};
        b.midboss = midboss_fire_demon;
        b.traps = {ruins_fire};
        b.misc = {ruins_pond};
        // The walls are requested by their kind, not through a pool: t = 1 to 7 over a spread of 8
        // gives rows 12 to 84 in steps of 12.
        b.requests = {
            series(ruins_walls, 7, 8, 1), series(misc, 25, 25), keep(ruins_pond), midboss(), chests(), placeholders(),
            series(trap, 12, 12)};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_graveyard, 270, 67, 19, 2};
        b.choices = {{{enemy_zombie, enemy_ghost, enemy_vampire_bat},
                      {enemy_zombie, enemy_ghost, enemy_vampire},
                      {enemy_vampire, enemy_vampire, enemy_ghost}}};
        b.levels = {
            {enemy_vampire_bat, 0}, {enemy_zombie, 1}, {enemy_ghost, 2}, {enemy_vampire, 3}, {midboss_vampire, 6}};
        b.midboss = midboss_vampire;
        b.blocks = {graveyard_tree};
        b.misc = {graveyard_lamppost};
        // Fences and tombstones are requested by kind, while trees and lampposts come through
        // pools of one entry, which is why a single keep can name all that such a series lays. A
        // second kind in either pool would need a keep of its own.
        b.requests = {series(graveyard_fence, 15, 15),
                      keep(graveyard_fence),
                      series(block_tombstone, 20, 20),
                      series(block, 12, 12),
                      keep(graveyard_tree),
                      series(misc, 8, 8),
                      keep(graveyard_lamppost),
                      midboss(),
                      chests(),
                      placeholders()};
        b.opening_lightning = true;
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_swamp, 270, 68, 20, 2};
        b.choices = {{{enemy_mimic, enemy_mimic, enemy_lizard},
                      {enemy_mimic, enemy_lizard, enemy_siren},
                      {enemy_mimic, enemy_siren, enemy_siren}}};
        b.levels = {
            {enemy_mimic, 0}, {enemy_lizard, 1}, {enemy_swamp_creature, 2}, {enemy_siren, 3}, {midboss_siren, 6}};
        b.midboss = midboss_siren;
        b.blocks = {swamp_willow};
        b.misc = {tile_bridge};
        // keep(tile_river) stands before the bridges, willows and puddles are requested; moved
        // further down, it would come after those series had already had their pick of the cells
        // beside the river.
        b.requests = {series(tile_river, 7, 9, 2),
                      keep(tile_river),
                      series(misc, 11, 11),
                      series(block, 15, 15),
                      keep(swamp_willow),
                      series(swamp_puddle, 20, 20),
                      midboss(),
                      chests(),
                      placeholders()};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_sea, 270, 69, 21, 2};
        b.choices = {{{enemy_clam, enemy_pirate_ship, enemy_pirate_ship},
                      {enemy_pirate_ship, enemy_clam, enemy_shark},
                      {enemy_shark, enemy_squid, enemy_squid}}};
        b.levels = {{enemy_clam, 0}, {enemy_pirate_ship, 1}, {enemy_shark, 2}, {enemy_squid, 3}, {midboss_clam, 6}};
        b.midboss = midboss_clam;
        b.blocks = {sea_island};
        b.misc = {sea_vortex};
        b.requests = {series(sea_wave, 11, 11),
                      series(block, 13, 13),
                      keep(sea_island),
                      series(misc, 7, 7),
                      keep(sea_vortex),
                      midboss(),
                      chests(),
                      placeholders()};
        b.sea_boat = true;
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_desert, 0, 71, 22, 2};
        b.choices = {{{enemy_scorpion, enemy_scorpion, enemy_armadillo},
                      {enemy_armadillo, enemy_sandworm, enemy_mirage},
                      {enemy_sandworm, enemy_sandworm, enemy_mirage}}};
        b.levels = {
            {enemy_scorpion, 0}, {enemy_armadillo, 1}, {enemy_mirage, 2}, {enemy_sandworm, 3}, {midboss_scorpion, 6}};
        b.midboss = midboss_scorpion;
        b.traps = {desert_direction_change};
        b.blocks = {desert_oasis};
        b.misc = {desert_bush, desert_sandstorm, desert_cactus};
        b.requests = {series(desert_moving_sand, 10, 10),
                      series(misc, 15, 15),
                      series(trap, 7, 7),
                      midboss(),
                      chests(),
                      placeholders(),
                      series(block, 12, 12)};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_snowfield, 270, 72, 23, 2};
        b.choices = {{{enemy_snowman, enemy_snowman, enemy_frozen_flame},
                      {enemy_frozen_flame, enemy_yeti, enemy_cloud},
                      {enemy_cloud, enemy_cloud, enemy_yeti}}};
        b.levels = {
            {enemy_snowman, 0}, {enemy_frozen_flame, 1}, {enemy_cloud, 2}, {enemy_yeti, 3}, {midboss_frozen_flame, 6}};
        b.midboss = midboss_frozen_flame;
        b.blocks = {snowfield_tree};
        b.misc = {snowfield_fire};
        b.requests = {series(snowfield_sea, 8, 8),
                      series(misc, 11, 11),
                      keep(snowfield_fire),
                      series(block, 14, 14),
                      keep(snowfield_tree),
                      midboss(),
                      chests(),
                      placeholders()};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_temple, 270, 73, 24, 2};
        b.choices = {{{enemy_skeleton, enemy_skeleton, enemy_statue},
                      {enemy_skeleton, enemy_statue, enemy_minotaur},
                      {enemy_minotaur, enemy_manticore, enemy_manticore}}};
        b.levels = {
            {enemy_skeleton, 0}, {enemy_statue, 1}, {enemy_minotaur, 2}, {enemy_manticore, 3}, {midboss_statue, 6}};
        b.midboss = midboss_statue;
        b.traps = {pillar_spear, pillar_sickle};
        b.blocks = {temple_monkey};
        b.misc = {temple_lever};
        // The trap pool holds two kinds and a keep names one, so each pillar needs its own entry.
        b.requests = {series(temple_statue, 13, 13),
                      keep(temple_statue),
                      series(trap, 18, 18),
                      keep(pillar_spear),
                      keep(pillar_sickle),
                      series(pillar_wall_one, 7, 8, 1),
                      series(block, 14, 14),
                      midboss(),
                      chests(),
                      placeholders()};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_tower, 180, 74, 25, 2};
        b.choices = {{{enemy_horde_hand, enemy_horde_hand, enemy_angel_eye},
                      {enemy_angel_eye, enemy_winged_knight, enemy_demon_eye},
                      {enemy_demon_eye, enemy_winged_knight, enemy_winged_knight}}};
        b.levels = {{enemy_horde_hand, 0},
                    {enemy_angel_eye, 1},
                    {enemy_demon_eye, 2},
                    {enemy_winged_knight, 3},
                    {midboss_winged_knight, 6}};
        b.midboss = midboss_winged_knight;
        b.traps = {tower_spikes};
        // Thirty traps over a spread of 30 lie 3.2 rows apart, which rounds to rows 0, 3, 6, 10,
        // 13 and so on.
        b.requests = {series(trap, 30, 30), midboss(), chests(), placeholders()};
        all.push_back(std::move(b));
    }
    {
        ArcadeBiome b{scene::level_horde, 270, 76, 27, 2};
        b.choices = {{{enemy_horde_imp, enemy_horde_hand, enemy_horde_devil},
                      {enemy_horde_hand, enemy_horde_hand, enemy_horde_devil},
                      {enemy_horde_devil, enemy_horde_devil, enemy_horde_devil}}};
        b.levels = {{enemy_horde_imp, 0}, {enemy_horde_hand, 1}, {enemy_horde_devil, 2}, {midboss_horde_devil, 6}};
        b.midboss = midboss_horde_devil;
        b.blocks = {horde_crystal_wall, horde_wall};
        b.requests = {series(block, 50, 50), midboss(), chests(), placeholders()};
        all.push_back(std::move(b));
    }
    return all;
}

// Infinities count as 1 too, not only NaN, so the sums below start from finite numbers.
double number_or_one(double v) { return std::isfinite(v) ? v : 1; }

}  // namespace

// The list is built once and never changed afterwards, so this reference, and the pointers
// arcade_biome takes from it, stay valid for the rest of the run.
const std::vector<ArcadeBiome>& arcade_biomes() {
    static const std::vector<ArcadeBiome> all = make_biomes();
    return all;
}

// Compares the whole double, so a fraction or NaN matches no row. The caller has to be ready for
// nullptr.
const ArcadeBiome* arcade_biome(double biome) {
    for (const ArcadeBiome& b : arcade_biomes())
        if (b.biome == biome) return &b;
    return nullptr;
}

int request_row(int t, int spread) {
    return static_cast<int>(std::lround(static_cast<double>(request_span) * t / std::max(1, spread)));
}

// Level 10 and difficulty 1 add up to 11: the start uses 10 / 30 and gives about 0.283, the end 13
// / 30 and about 0.323. The end reaches the ceiling of 0.55 at a sum of 28 and the start at 31,
// from where both are equal.
ArcadeSpeeds arcade_speeds(double level, double difficulty) {
    const double ld = number_or_one(level) + number_or_one(difficulty);
    const auto at = [](double x) { return 0.15 + 0.4 * std::clamp(x / 30, 0.0, 1.0); };
    return {at(ld - 1), at(ld + 2)};
}

// Level 10 and difficulty 2 average 6, so the chest is worth 36 + 3 = 39. At level 40 the average
// of 21 would give 444, but the cap of 230 + 20 holds it at 250.
int arcade_chest_worth(double level, double difficulty) {
    const double d = number_or_one(difficulty);
    const double half = (number_or_one(level) + d) / 2;
    // The cap is applied after the lower bound of 4 and so wins over it; a difficulty below -22.6
    // takes the cap itself under 4, which the last clamp puts right.
    const double n = std::min(std::max(half * half + 3, 4.0), 230 + 10 * d);
    // A difficulty far out of its range still gives a worth the chest can hold.
    return static_cast<int>(std::clamp(std::floor(n), 4.0, 1000.0));
}

// Changes the worth into pieces counted as 20, 5 and 1, with the hearts on top of it: 39 gives 7
// middle and 4 small jewels and 2 hearts, 250 gives 12 big and 2 middle jewels and 5 hearts.
std::vector<KindNumber> arcade_chest_spill(int n) {
    std::vector<KindNumber> out;
    const auto add = [&](int count, KindNumber k) {
        // A negative count would become a huge size_t; the max turns it into none, so a worth of 0
        // or less spills nothing.
        out.insert(out.end(), static_cast<std::size_t>(std::max(0, count)), k);
    };
    if (n <= 15) {
        add(n, kind::jewel);
        // Adding the divisor less one rounds up, so any positive worth brings at least one heart:
        // 4 gives 8 / 5 = 1. The other two branches round the same way.
        add((n + 4) / 5, kind::heart);
    } else if (n <= 65) {
        add(n / 5, kind::middle_jewel);
        add(n % 5, kind::jewel);
        add((n + 19) / 20, kind::heart);
    } else {
        add(n / 20, kind::big_jewel);
        add((n % 20) / 5, kind::middle_jewel);
        add(n % 5, kind::jewel);
        add((n + 59) / 60, kind::heart);
    }
    return out;
}

ArcadeStatRow arcade_stat_row(double row) {
    // attack, energy, agility, experience, drop 1 (count, kind), drop 2 count (hearts; 0: kept)
    struct Raw {
        double attack, energy, agility, experience, drop1_no;
        KindNumber drop1;
        double hearts;
    };
    using namespace kind;
    static constexpr Raw rows[] = {
        {1, 8, 3, 40, 3, jewel, 2},           {1, 10, 4, 38, 4, jewel, 3},
        {1, 12, 5, 35, 5, jewel, 4},          {1, 15, 6, 33, 6, jewel, 2},
        {1, 20, 7, 32, 7, jewel, 2},          {1, 25, 8, 30, 8, jewel, 4},
        {2, 15, 9, 29, 9, jewel, 3},          {1, 33, 10, 28, 10, jewel, 2},
        {2, 15, 11, 27, 3, middle_jewel, 4},  {2, 20, 12, 25, 4, middle_jewel, 3},
        {1, 40, 13, 20, 5, middle_jewel, 3},  {2, 25, 14, 18, 6, middle_jewel, 2},
        {2, 28, 15, 16, 7, middle_jewel, 2},  {2, 32, 16, 15, 8, middle_jewel, 3},
        {2, 38, 17, 14, 9, middle_jewel, 4},  {2, 42, 18, 13, 10, middle_jewel, 3},
        {3, 30, 19, 12, 11, middle_jewel, 4}, {3, 42, 20, 11, 12, middle_jewel, 5},
        {3, 50, 21, 10, 13, middle_jewel, 5}, {3, 64, 22, 9, 4, big_jewel, 0},
        {4, 40, 23, 8, 5, big_jewel, 0},      {5, 50, 24, 7, 6, big_jewel, 0},
        {5, 64, 25, 6, 7, big_jewel, 0},      {5, 80, 26, 5, 8, big_jewel, 0},
        {6, 85, 27, 5, 9, big_jewel, 0},      {6, 100, 28, 5, 10, big_jewel, 0},
        {6, 120, 29, 5, 11, big_jewel, 0},    {7, 200, 30, 5, 12, big_jewel, 0},
        {8, 250, 31, 5, 12, big_jewel, 0},    {10, 300, 32, 5, 12, big_jewel, 0},
    };
    // Taken from the table's length, so a row added at the end becomes the one that out-of-range
    // numbers read, and the test below widens with it.
    constexpr int last = static_cast<int>(std::size(rows));
    // Only a whole row from 1 to 29 is its own; anything else reads the last.
    int i = last;
    // 12.5 fails the floor test and 0 the lower bound, so both keep the last row. The bounds are
    // checked before the cast, so the value always fits an int.
    if (std::isfinite(row) && row == std::floor(row) && row >= 1 && row < last) i = static_cast<int>(row);
    const Raw& r = rows[i - 1];
    ArcadeStatRow out;
    out.attack = r.attack;
    out.energy = r.energy;
    out.agility = r.agility;
    out.experience = r.experience;
    out.drop1 = r.drop1;
    out.drop1_no = r.drop1_no;
    // Rows 20 to 30 have 0 hearts. drop2 and its count are filled in even then, so a reader must
    // go by this flag and not by the kind.
    out.writes_drop2 = r.hearts > 0;
    out.drop2 = heart;
    out.drop2_no = r.hearts;
    return out;
}

}  // namespace pelg::endless
