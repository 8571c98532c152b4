/*
 * Holds the set-up of the level scenes as plain values: nothing here touches the board or the
 * plan, it only fills `Recipe` records for a runner to carry out. Small helpers build steps and
 * pickup lists, two frame functions set what the outdoor worlds and the boss scenes share, and
 * `make_recipes` completes each record and sorts them by scene. The list is built on the first
 * call of `all_recipes`, and `recipe_for` searches that same list. Within a record the order of
 * steps carries meaning: an earlier step takes cells that later searches must then avoid, and a
 * keep-free step marks cells only around what already stands.
 */
#include "plans/recipes.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worlds_kinds.hpp"
#include "plans/plan_add.hpp"

namespace pelg::plans {

namespace {

// A step with one of the first four codes draws a kind for each row from the recipe's own pools,
// so the recipe must fill the pool that goes with it.
constexpr int enemy = plan_code_enemy;
constexpr int trap = plan_code_trap;
constexpr int block = plan_code_block;
constexpr int misc = plan_code_misc;
constexpr int chest = shape::chest;

PlanStep add(int code, std::vector<int> rows) { return {StepKind::add, code, std::move(rows)}; }
// Takes no rows, because the step works from the cells that hold `kind` when it runs. Placed
// before the step that adds the kind, it would find nothing to mark.
PlanStep keep(int kind) { return {StepKind::keep_free, kind, {}}; }
// Carries neither kind nor row: the kind is the recipe's `carrier` field. The midboss step
// likewise relies on `midboss` and `midboss_row`, so a recipe that lists these steps has to set
// those fields too.
PlanStep carrier() { return {StepKind::carrier, 0, {}}; }
PlanStep midboss() { return {StepKind::midboss, 0, {}}; }
PlanStep fixed(int kind, int row) { return {StepKind::fixed, kind, {row}}; }
PlanStep tower_floor() { return {StepKind::tower_floor, 0, {}}; }

// A spill list from (count, pickup) pairs, in order.
std::vector<int> spill(std::initializer_list<std::pair<int, int>> parts) {
    // {{3, jewel}, {1, heart}} becomes jewel, jewel, jewel, heart. A count of 0 adds nothing; a
    // negative one would turn into a huge size in the cast and make the insert throw.
    std::vector<int> out;
    for (const auto& [count, kind] : parts) out.insert(out.end(), static_cast<std::size_t>(count), kind);
    return out;
}
// The parentheses matter: they choose the constructor that makes `count` copies of `kind`, where
// braces would ask for a list of two elements.
std::vector<int> times(int count, int kind) { return std::vector<int>(static_cast<std::size_t>(count), kind); }
// Lets a pool mix repeated and single kinds, since a braced list of kinds converts to a vector of
// its own. The parts keep their order and duplicates stay, which is how a kind gets a larger share
// of a pool.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The common frame of an outdoor world's level.
Recipe outdoor_world(int scene, int width, int lanes, double start, double end, double crossroads) {
    // The caller still has to set the chest spill, the pools, the midboss, the carrier and the
    // steps; until then they hold the defaults of `Recipe`.
    Recipe r;
    r.scene = scene;
    r.plus_chest = true;
    // Set for each outdoor world, even when one of its pools stays empty. An empty pool does no
    // harm as long as no step draws from it: the meadows have no traps and no trap step.
    r.has_pools = true;
    r.sizing = PlanSizing::sized;
    r.width = width;
    r.lanes = lanes;
    r.sets_speeds = true;
    r.speed_start = start;
    r.speed_end = end;
    r.outdoor = true;
    r.crossroads = crossroads;
    return r;
}

// A boss scene: the board, its music and spill; the plan stays. Its scroll speeds are its
// own, so that a retry starts from them again and not from the speeds the level before
// (or the last try, already scaled by the difficulty) left.
Recipe boss_scene(int scene, std::vector<int> chest_spill, double speed = boss_scene_speed) {
    // Start and end speed are equal, so the scroll has no range to climb through. There are no
    // steps and no pools, and `extra` stays none unless the caller sets it afterwards, as the sea
    // boss does.
    Recipe r;
    r.scene = scene;
    r.sets_speeds = true;
    r.speed_start = r.speed_end = speed;
    r.chest = std::move(chest_spill);
    r.plus_chest = true;
    r.sizing = PlanSizing::kept;
    r.crossroads = 2;
    return r;
}

// Each block fills one local record and moves it into the list, so `r` must not be read after the
// push. In the outdoor recipes the rows asked for lie between 2 and the width minus 3, so a jitter
// of one row cannot leave the plan: row 27 of the meadows' 30 lands on 26, 27 or 28. Keep that
// margin when adding rows or shortening a level.
std::vector<Recipe> make_recipes() {
    std::vector<Recipe> all;

    {  // the tutorial level: its lessons at fixed rows, the scroll follows the hero
        Recipe r;
        r.scene = scene::level_tutorial;
        r.chest = times(4, jewel);
        r.sizing = PlanSizing::sized;
        r.width = 21;
        // Each lesson has a row to itself, because a fixed step writes its random lane without
        // testing the cell: two lessons on one row could overwrite each other. No pools are set,
        // so none of the steps may use a pool code.
        r.steps = {fixed(chest, 1),
                   fixed(kind::chest_dark_locked, 5),
                   fixed(kind::enemy_tutorial_slime, 9),
                   fixed(kind::block_stone, 13),
                   fixed(kind::block_bush, 17),
                   fixed(kind::block_water, 18)};
        // Both speeds keep their default of 0. The flag is still needed, as it makes the recipe's
        // speeds count instead of those left by the scene before.
        r.sets_speeds = true;
        r.crossroads = 1;
        all.push_back(std::move(r));
    }
    {  // the meadows
        Recipe r = outdoor_world(scene::level_meadow, 30, 6, 0.15, 0.2, 1);
        r.chest = spill({{3, jewel}, {1, heart}});
        // One inner list per third of the level, chosen by the row asked for and not by the row
        // the jitter leads to. With 30 rows a third is 10 rows: the enemies at 4 and 7 come from
        // the first list, those at 12, 15 and 17 from the second, those at 21, 23 and 26 from the
        // third.
        r.enemy_thirds = {{{kind::enemy_slime, kind::enemy_slime},
                           {kind::enemy_slime, kind::enemy_rabbit},
                           {kind::enemy_rabbit, kind::enemy_bee}}};
        // Five entries, three of them the bush, so the bush holds three fifths of the pool.
        r.blocks = join({times(3, kind::block_bush), {kind::block_stone, kind::block_jewel_stone}});
        r.misc = {kind::block_water};
        r.midboss = kind::midboss_slime;
        r.midboss_row = 15;
        r.carrier = kind::block_bush_e;
        // Goes together with `carrier()` as the first step. The meadows, the forest and the cave
        // do it this way; the other outdoor worlds leave the flag false and run the carrier step
        // after some of their scenery is placed.
        r.carrier_first = true;
        // Rows may repeat between steps: chests and blocks both ask for row 9, and the later step
        // simply searches for another free cell. Since each add step has 200 redraws for all its
        // items, those placed late in a crowded plan are the likeliest to be dropped, so carrier
        // and midboss come before the long lists.
        r.steps = {carrier(),
                   midboss(),
                   add(chest, {2, 9, 14, 19, 22, 25, 27}),
                   add(enemy, {4, 7, 12, 15, 17, 21, 23, 26}),
                   add(block, {9, 13, 17, 22, 25, 27}),
                   add(misc, {13, 19, 26})};
        all.push_back(std::move(r));
    }
    {  // the forest, flowing left through its whole level
        Recipe r = outdoor_world(scene::level_forest, 35, view_lanes, 0.15, 0.2, 2);
        r.chest = spill({{4, jewel}, {1, heart}});
        // The lists overlap from third to third: the snake ends the first and opens the second,
        // and the wolf goes on into the last, where the bear joins it.
        r.enemy_thirds = {{{kind::enemy_fungus, kind::enemy_fungus, kind::enemy_snake},
                           {kind::enemy_snake, kind::enemy_wolf, kind::enemy_wolf},
                           {kind::enemy_fungus, kind::enemy_wolf, kind::enemy_bear}}};
        r.traps = {kind::trap};
        r.blocks = join({times(4, kind::block_tree), {kind::block_stone, kind::block_jewel_stone}});
        r.misc = {kind::forest_leaf_pile, kind::forest_leaf_pile_object};
        r.midboss = kind::midboss_wolf;
        r.midboss_row = 29;
        r.carrier = kind::forest_leaf_pile_e;
        r.carrier_first = true;
        r.steps = {carrier(),
                   midboss(),
                   add(chest, {2, 12, 15, 18, 22, 26, 31}),
                   add(enemy, {4, 7, 10, 16, 20, 26, 30, 32}),
                   add(trap, {6, 14, 25, 28, 31}),
                   add(block, {2, 4, 8, 11, 13, 15, 18, 23, 25, 26, 32}),
                   add(misc, {2, 3, 5, 8, 10, 12, 14, 17, 19, 22, 25, 27, 29, 32})};
        all.push_back(std::move(r));
    }
    // Repeats the forest level's spill as a list of its own, so a change to one does not reach the
    // other. The speed is left to the default, `boss_scene_speed`.
    all.push_back(boss_scene(scene::level_forest_boss, spill({{4, jewel}, {1, heart}})));
    {  // the cave: every underlay is the plain ground
        Recipe r = outdoor_world(scene::level_cave, 40, 6, 0.2, 0.25, 2);
        r.underlay_plain = true;
        r.chest = spill({{3, jewel}, {1, middle_jewel}, {1, heart}});
        r.enemy_thirds = {{{kind::enemy_bat, kind::enemy_dwarf, kind::enemy_bat},
                           {kind::enemy_dwarf, kind::enemy_crystal_eater, kind::enemy_dwarf},
                           {kind::enemy_crystal_eater, kind::enemy_spider, kind::enemy_spider}}};
        // With a single kind in the pool each draw gives that kind, so the block step acts like an
        // add of the cave stone itself. The same holds for the crystal in `misc`.
        r.blocks = {kind::cave_stone};
        r.misc = {kind::cave_big_crystal};
        r.midboss = kind::midboss_spider;
        r.midboss_row = 35;
        r.carrier = kind::cave_stone_e;
        r.carrier_first = true;
        r.steps = {carrier(),
                   midboss(),
                   add(chest, {5, 8, 11, 14, 17, 24, 27, 30, 35}),
                   add(enemy, {2, 6, 9, 12, 15, 19, 23, 28, 34, 36}),
                   add(block, {3, 7, 12, 18, 21, 26, 32, 33, 35}),
                   add(misc, {4, 13, 20, 27, 37})};
        all.push_back(std::move(r));
    }
    {  // the dark forest: holes and dead trees keep their neighbours free
        Recipe r = outdoor_world(scene::level_dark_forest, 40, 6, 0.2, 0.25, 2);
        r.chest = spill({{6, jewel}, {1, heart}});
        r.enemy_thirds = {{{kind::enemy_toad, kind::enemy_will_o_wisp, kind::enemy_moonlight_flower},
                           {kind::enemy_toad, kind::enemy_will_o_wisp, kind::enemy_moonlight_flower},
                           {kind::enemy_will_o_wisp, kind::enemy_moonlight_flower, kind::enemy_moonlight_flower}}};
        r.traps = {kind::forest_hole};
        r.blocks = join({times(3, kind::block_dead_tree), {kind::forest_skull_sign}});
        r.misc = {kind::forest_red_eyes};
        r.midboss = kind::midboss_toad;
        r.midboss_row = 24;
        r.carrier = kind::forest_red_eyes_e;
        // Each keep-free step directly follows the step that places its kind, so the blocks
        // already find the cells around the holes taken, and the chests and enemies also those
        // around the trees. The ring is laid only after a whole add step, so trees asked for at
        // rows 27 and 29 can still meet on row 28. The skull sign comes from the same pool but
        // gets no ring.
        r.steps = {add(trap, {12, 22, 29, 36}),
                   keep(kind::forest_hole),
                   add(block, {3, 6, 10, 14, 17, 24, 27, 29, 32, 37}),
                   keep(kind::block_dead_tree),
                   carrier(),
                   midboss(),
                   add(chest, {3, 7, 12, 15, 18, 21, 24, 27, 29, 35}),
                   add(enemy, {5, 8, 11, 13, 17, 20, 27, 29, 31, 36}),
                   add(misc, {13, 25, 31, 37})};
        all.push_back(std::move(r));
    }
    {  // the ruins, flowing right through their whole level
        Recipe r = outdoor_world(scene::level_ruins, 50, view_lanes, 0.3, 0.35, 2);
        r.chest = spill({{5, jewel}, {1, middle_jewel}, {2, heart}});
        r.enemy_thirds = {{{kind::enemy_horde_imp, kind::enemy_hellhound, kind::enemy_horde_imp},
                           {kind::enemy_hellhound, kind::enemy_horde_imp, kind::enemy_fire_demon},
                           {kind::enemy_hellhound, kind::enemy_fire_demon, kind::enemy_fire_demon}}};
        r.traps = {kind::ruins_fire};
        r.misc = {kind::ruins_pond};
        r.midboss = kind::midboss_fire_demon;
        r.midboss_row = 40;
        r.carrier = kind::enemy_horde_imp_e;
        // Houses go into the empty plan, then the ponds with their rings, so that the single items
        // search around both. The traps come last and have to make do with the cells left over.
        // There is no block step, which is why `blocks` is not set.
        r.steps = {add(shape::house, {2, 11, 20, 30, 41}),
                   add(misc, {7, 14, 23, 32, 46}),
                   keep(kind::ruins_pond),
                   carrier(),
                   midboss(),
                   add(chest, {3, 7, 15, 18, 24, 27, 35, 38, 40, 43, 47}),
                   add(enemy, {4, 8, 12, 15, 23, 26, 30, 38, 41, 45}),
                   add(trap, {6, 12, 15, 20, 24, 28, 35, 42, 46})};
        all.push_back(std::move(r));
    }
    all.push_back(boss_scene(scene::level_ruins_boss, spill({{5, jewel}, {1, middle_jewel}, {2, heart}})));
    {  // the graveyard: fences, then the graves among them
        Recipe r = outdoor_world(scene::level_graveyard, 55, 6, 0.35, 0.4, 2);
        r.chest = spill({{7, jewel}, {1, middle_jewel}, {2, heart}});
        r.enemy_thirds = {{{kind::enemy_zombie, kind::enemy_ghost, kind::enemy_vampire_bat},
                           {kind::enemy_zombie, kind::enemy_ghost, kind::enemy_vampire},
                           {kind::enemy_vampire, kind::enemy_vampire, kind::enemy_ghost}}};
        r.blocks = {kind::graveyard_tree};
        r.misc = {kind::graveyard_lamppost};
        r.midboss = kind::midboss_vampire;
        r.midboss_row = 44;
        r.carrier = kind::block_tombstone_e;
        // The ring around the fences is marked before the graves are placed. The trees are split
        // over two add steps with the same code: each is a call of its own with its own 200
        // redraws, so merging them would make fourteen trees share one budget.
        r.steps = {add(shape::fence, {2, 12, 23, 28, 38, 43}),
                   keep(shape::fence),
                   add(shape::graves, {4, 6, 8, 10, 15, 17, 19, 30, 32, 34, 46, 48, 50}),
                   add(block, {3, 6, 10, 14, 17, 24, 27, 29, 32, 37}),
                   add(block, {42, 44, 48, 51}),
                   keep(kind::graveyard_tree),
                   add(misc, {13, 25, 34, 45, 52}),
                   keep(kind::graveyard_lamppost),
                   carrier(),
                   midboss(),
                   add(chest, {3, 7, 13, 15, 18, 24, 27, 33, 35, 38, 40, 47, 50}),
                   add(enemy, {5, 9, 17, 20, 24, 29, 36, 42, 48, 52})};
        all.push_back(std::move(r));
    }
    {  // the swamp: rivers across the whole plan, puddles
        Recipe r = outdoor_world(scene::level_swamp, 55, 6, 0.35, 0.4, 2);
        r.chest = spill({{7, jewel}, {1, middle_jewel}, {2, heart}});
        r.enemy_thirds = {{{kind::enemy_mimic, kind::enemy_mimic, kind::enemy_lizard},
                           {kind::enemy_mimic, kind::enemy_lizard, kind::enemy_siren},
                           {kind::enemy_mimic, kind::enemy_siren, kind::enemy_siren}}};
        r.blocks = {kind::swamp_willow};
        r.misc = {kind::tile_bridge};
        r.midboss = kind::midboss_siren;
        r.midboss_row = 38;
        r.carrier = kind::swamp_willow_e;
        // Rivers must come first, because laying one overwrites whatever it crosses; run later,
        // the step could wipe out a carrier, a midboss or chests. Their ring follows at once, so
        // the bridges and willows search outside it. The puddles come after the willows' ring and
        // get none of their own.
        r.steps = {add(shape::river, {15, 25, 35, 45}),
                   keep(shape::river),
                   add(misc, {11, 21, 34, 46}),
                   add(block, {3, 6, 10, 14, 17, 24, 27, 32, 37}),
                   add(block, {42, 48, 51}),
                   keep(kind::swamp_willow),
                   add(shape::puddle, {6, 15, 20, 28, 35, 48}),
                   carrier(),
                   midboss(),
                   add(chest, {3, 6, 11, 15, 18, 24, 27, 32, 35, 40, 43, 47, 49}),
                   add(enemy, {5, 9, 17, 20, 29, 42, 45, 52})};
        all.push_back(std::move(r));
    }
    {  // the sea: the hero travels in a boat
        Recipe r = outdoor_world(scene::level_sea, 60, 6, 0.4, 0.45, 2);
        r.extra = Extra::sea_boat;
        r.chest = spill({{5, jewel}, {2, middle_jewel}, {2, heart}});
        // With 60 rows a third is 20 rows, and the enemy asked for at row 20 draws from the second
        // list even when its jitter puts it on row 19.
        r.enemy_thirds = {{{kind::enemy_clam, kind::enemy_pirate_ship, kind::enemy_pirate_ship},
                           {kind::enemy_pirate_ship, kind::enemy_clam, kind::enemy_shark},
                           {kind::enemy_shark, kind::enemy_squid, kind::enemy_squid}}};
        r.blocks = {kind::sea_island};
        r.misc = {kind::sea_vortex};
        r.midboss = kind::midboss_clam;
        r.midboss_row = 38;
        r.carrier = kind::enemy_squid_e;
        // Islands and vortices each get their ring before the next kind is placed, so a vortex
        // does not land beside an island, and carrier, midboss, chests and enemies keep clear of
        // both. The waves get no keep-free step.
        r.steps = {add(shape::wave, {5, 15, 30, 43, 50, 57}), add(block, {3, 10, 17, 27, 32, 42, 48, 51, 55}),
                   keep(kind::sea_island), add(misc, {12, 17, 28, 42, 50}), keep(kind::sea_vortex), carrier(),
                   midboss(), add(chest, {3, 7, 12, 15, 18, 24, 27, 32, 35, 40, 43, 47, 50, 55}),
                   // Row 46 comes before row 42.
                   add(enemy, {2, 5, 9, 13, 17, 20, 24, 29, 31, 46, 42, 45, 52, 56})};
        all.push_back(std::move(r));
    }
    {
        // Takes the common boss frame and then adds the boat, which the frame does not know about;
        // without this line the scene would start with `Extra::none`.
        Recipe r = boss_scene(scene::level_sea_boss, spill({{5, jewel}, {2, middle_jewel}, {2, heart}}));
        r.extra = Extra::sea_boat;
        all.push_back(std::move(r));
    }
    {  // the desert: flows right at its start, six lanes all the same
        Recipe r = outdoor_world(scene::level_desert, 60, 6, 0.45, 0.5, 2);
        r.chest = spill({{5, jewel}, {3, middle_jewel}, {2, heart}});
        r.enemy_thirds = {{{kind::enemy_scorpion, kind::enemy_scorpion, kind::enemy_armadillo},
                           {kind::enemy_armadillo, kind::enemy_sandworm, kind::enemy_mirage},
                           {kind::enemy_sandworm, kind::enemy_sandworm, kind::enemy_mirage}}};
        r.traps = {kind::desert_direction_change};
        r.blocks = {kind::desert_oasis};
        r.misc = {kind::desert_bush, kind::desert_sandstorm, kind::desert_cactus};
        r.midboss = kind::midboss_scorpion;
        r.midboss_row = 43;
        r.carrier = kind::desert_bush_e;
        // No keep-free step here, so items may stand side by side. The carrier goes in right after
        // the sand patches, but the midboss waits until the scenery and the traps are placed and
        // searches among what they leave.
        r.steps = {add(shape::sand_patch, {5, 15, 30, 43, 50}),
                   carrier(),
                   add(misc, {8, 12, 15, 21, 23, 29, 34, 38, 45, 48, 53}),
                   add(trap, {10, 19, 27, 40, 50}),
                   midboss(),
                   add(chest, {3, 6, 9, 12, 15, 18, 21, 24, 27, 32, 35, 40, 47, 55}),
                   add(enemy, {5, 9, 13, 17, 20, 24, 29, 31, 35, 38, 42, 45, 48, 52, 55}),
                   add(block, {3, 9, 16, 25, 34, 39, 45, 52, 55})};
        all.push_back(std::move(r));
    }
    {  // the snowfield: ice lakes with their own kept-free rings
        Recipe r = outdoor_world(scene::level_snowfield, 60, 6, 0.45, 0.5, 2);
        r.chest = spill({{5, jewel}, {3, middle_jewel}, {2, heart}});
        r.enemy_thirds = {{{kind::enemy_snowman, kind::enemy_snowman, kind::enemy_frozen_flame},
                           {kind::enemy_frozen_flame, kind::enemy_yeti, kind::enemy_cloud},
                           {kind::enemy_cloud, kind::enemy_cloud, kind::enemy_yeti}}};
        r.blocks = {kind::snowfield_tree};
        r.misc = {kind::snowfield_fire};
        r.midboss = kind::midboss_frozen_flame;
        r.midboss_row = 40;
        r.carrier = kind::snowfield_tree_e;
        // The lakes bring their own rings, so no keep-free step follows them. Fires and trees do
        // need one each, and the fires' ring has to be marked before the trees are drawn.
        r.steps = {add(shape::ice_lake, {2, 15, 30, 43, 50}),
                   add(misc, {18, 28, 35, 45, 50, 56}),
                   keep(kind::snowfield_fire),
                   add(block, {10, 17, 32, 48, 54, 57}),
                   keep(kind::snowfield_tree),
                   carrier(),
                   midboss(),
                   add(chest, {3, 6, 9, 15, 18, 24, 27, 33, 35, 40, 44, 47, 53, 57}),
                   add(enemy, {5, 9, 12, 15, 17, 20, 25, 29, 31, 34, 39, 42, 45, 52, 56})};
        all.push_back(std::move(r));
    }
    {  // the temple: gates, statues, pillars and laser pairs
        Recipe r = outdoor_world(scene::level_temple, 75, 6, 0.45, 0.5, 2);
        r.chest = spill({{10, jewel}, {4, middle_jewel}, {3, heart}});
        // A third is 25 rows here, so the enemy asked for at row 25 is the first to use the second
        // list. The extra enemies at 67 and 70 draw from the last one, where 255 fills two of the
        // three entries.
        r.enemy_thirds = {
            {{254, 254, 256}, {254, 256, 257}, {257, 255, 255}}};  // skeleton, statue, minotaur, manticore
        r.traps = {kind::pillar_spear, kind::pillar_sickle};
        r.blocks = {kind::temple_monkey};
        r.misc = {kind::temple_lever};
        r.midboss = kind::midboss_statue;
        r.midboss_row = 54;
        r.carrier = kind::temple_monkey_e;
        // The trap pool holds two kinds and a draw may give either, so each needs a keep-free step
        // of its own; a third trap kind would need another. The single chest at row 72 and the
        // enemies at 67 and 70 are separate calls, each with a fresh budget of redraws.
        r.steps = {add(shape::gate, {20, 40, 60}),
                   add(shape::statue, {5, 7, 23, 25, 55, 59, 66}),
                   keep(shape::statue),
                   add(misc, {18, 19, 36, 37, 41, 57, 58, 61, 62}),
                   keep(kind::temple_lever),
                   add(trap, {10, 16, 25, 31, 36, 44, 48, 52, 65, 69, 72}),
                   keep(kind::pillar_spear),
                   keep(kind::pillar_sickle),
                   add(shape::laser_one, {4, 12, 27, 33, 47, 66}),
                   add(block, {17, 32, 48, 55, 59, 66, 71}),
                   carrier(),
                   midboss(),
                   add(chest, {4, 6, 9, 12, 15, 18, 24, 27, 35, 40, 47, 55, 59, 64, 68}),
                   add(chest, {72}),
                   add(enemy, {5, 9, 12, 15, 17, 20, 25, 29, 31, 42, 45, 52, 57, 60, 62}),
                   add(enemy, {67, 70})};
        all.push_back(std::move(r));
    }
    {  // the tower floors: a still 6 x 6 field laid out whole, tiles placed by the scene
        // `lanes` keeps its default of 6, which with the width of 6 gives the square field. The
        // only step is the floor builder, so pools, midboss and carrier stay unset, and both
        // speeds stay 0.
        Recipe r;
        r.scene = scene::level_tower;
        r.lays_board = false;
        r.rederives_paths = true;
        r.extra = Extra::tower_hero;
        r.chest = spill({{1, big_jewel}, {6, middle_jewel}, {1, heart}});
        r.plus_chest = true;
        r.sizing = PlanSizing::sized;
        r.width = 6;
        r.steps = {tower_floor()};
        r.sets_speeds = true;
        r.crossroads = 2;
        all.push_back(std::move(r));
    }
    {  // the Horde's scene: no quests, no plan, no goal
        Recipe r;
        r.scene = scene::level_horde;
        r.clears_quests = true;
        r.extra = Extra::horde_boss;
        r.chest = spill({{2, big_jewel}, {6, middle_jewel}, {2, heart}});
        r.plus_chest = true;
        // The grid keeps the size of the scene before, but every cell becomes -1. With no steps to
        // fill it, `check_plan` finds nothing to create on any row.
        r.sizing = PlanSizing::emptied;
        r.sets_speeds = true;
        r.speed_start = r.speed_end = 0.5;
        r.crossroads = 2;
        all.push_back(std::move(r));
    }
    {  // the secret boss's arena, placed by its scene
        Recipe r;
        r.scene = scene::level_secret_boss;
        r.lays_board = false;
        r.clears_quests = true;
        r.sets_room = scene::level_secret_boss;
        // `plus_chest` stays false, so new game plus spills these six hearts as well and not its
        // own list.
        r.chest = times(6, heart);
        r.sizing = PlanSizing::emptied;
        r.sets_speeds = true;
        r.crossroads = 2;
        all.push_back(std::move(r));
    }
    {  // the secret challenge: time chests and lightning marks, the scroll follows the hero
        Recipe r;
        r.scene = scene::secret_challenge;
        r.clears_quests = true;
        r.sizing = PlanSizing::sized;
        r.width = 30;
        // Both steps name a shape kind directly, because this recipe sets no pools. The time
        // chests are placed first and the lightning marks after them, in a plan of 30 rows by the
        // default 6 lanes.
        r.steps = {add(shape::time_chest, {3, 10, 18, 26}), add(shape::lightning, {5, 8, 14, 16, 20, 22, 25})};
        r.sets_speeds = true;
        r.crossroads = 0;
        all.push_back(std::move(r));
    }
    // The blocks above need not stand in scene order; the sort provides the order `all_recipes`
    // promises. It is not stable, so two recipes for one scene would end up in no fixed order:
    // keep one per scene.
    std::sort(all.begin(), all.end(), [](const Recipe& a, const Recipe& b) { return a.scene < b.scene; });
    return all;
}

}  // namespace

// Built on the first call and kept until the program ends. The list is const and never grows, so
// references and pointers into it stay valid.
const std::vector<Recipe>& all_recipes() {
    static const std::vector<Recipe> recipes = make_recipes();
    return recipes;
}

// Returns a pointer into the shared list, not a copy: it must not be freed. The null result is an
// ordinary answer, so callers have to test for it.
const Recipe* recipe_for(int scene) {
    for (const Recipe& r : all_recipes())
        if (r.scene == scene) return &r;
    return nullptr;
}

// Sixteen pickups in a fixed order: three big jewels, eight middle jewels, then five hearts. It is
// one list for all scenes whose `plus_chest` is set, so a change here affects each of them.
const std::vector<int>& plus_chest_spill() {
    static const std::vector<int> list = spill({{3, big_jewel}, {8, middle_jewel}, {5, heart}});
    return list;
}

}  // namespace pelg::plans
