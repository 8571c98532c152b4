#include "plans/recipes.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "ids/scene_numbers.hpp"
#include "plans/plan_add.hpp"

namespace pelg::plans {

namespace {

constexpr int enemy = plan_code_enemy;
constexpr int trap = plan_code_trap;
constexpr int block = plan_code_block;
constexpr int misc = plan_code_misc;
constexpr int chest = shape::chest;

PlanStep add(int code, std::vector<int> rows) { return {StepKind::add, code, std::move(rows)}; }
PlanStep keep(int kind) { return {StepKind::keep_free, kind, {}}; }
PlanStep carrier() { return {StepKind::carrier, 0, {}}; }
PlanStep midboss() { return {StepKind::midboss, 0, {}}; }
PlanStep fixed(int kind, int row) { return {StepKind::fixed, kind, {row}}; }
PlanStep tower_floor() { return {StepKind::tower_floor, 0, {}}; }

// A spill list from (count, pickup) pairs, in order.
std::vector<int> spill(std::initializer_list<std::pair<int, int>> parts) {
    std::vector<int> out;
    for (const auto& [count, kind] : parts) out.insert(out.end(), static_cast<std::size_t>(count), kind);
    return out;
}
std::vector<int> times(int count, int kind) { return std::vector<int>(static_cast<std::size_t>(count), kind); }
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The common frame of an outdoor world's level.
Recipe outdoor_world(int scene, int width, int lanes, double start, double end, double crossroads) {
    Recipe r;
    r.scene = scene;
    r.plus_chest = true;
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

std::vector<Recipe> make_recipes() {
    std::vector<Recipe> all;

    {  // the tutorial level: its lessons at fixed rows, the scroll follows the hero
        Recipe r;
        r.scene = scene::level_tutorial;
        r.chest = times(4, jewel);
        r.sizing = PlanSizing::sized;
        r.width = 21;
        r.steps = {fixed(chest, 1),
                   fixed(61, 5) /* chest_dark_locked */,
                   fixed(440, 9) /* enemy_tutorial_slime */,
                   fixed(87, 13) /* block_stone */,
                   fixed(85, 17) /* block_bush */,
                   fixed(90, 18) /* block_water */};
        r.sets_speeds = true;
        r.crossroads = 1;
        all.push_back(std::move(r));
    }
    {  // the meadows
        Recipe r = outdoor_world(scene::level_meadow, 30, 6, 0.15, 0.2, 1);
        r.chest = spill({{3, jewel}, {1, heart}});
        r.enemy_thirds = {{{91, 91}, {91, 92}, {92, 93}}};  // slime, rabbit, bee
        r.blocks = join({times(3, 85), {87, 88}});          // bush, stone, jewel stone
        r.misc = {90};                                      // block_water
        r.midboss = 94;                                     // midboss_slime
        r.midboss_row = 15;
        r.carrier = 86;  // block_bush_e
        r.carrier_first = true;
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
        r.enemy_thirds = {{{109, 109, 110}, {110, 111, 111}, {109, 111, 112}}};  // fungus, snake, wolf, bear
        r.traps = {96};                                                          // trap
        r.blocks = join({times(4, 97), {87, 88}});                               // tree, stone, jewel stone
        r.misc = {98, 99};                                                       // leaf pile, leaf pile object
        r.midboss = 113;                                                         // midboss_wolf
        r.midboss_row = 29;
        r.carrier = 100;  // forest_leaf_pile_e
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
    all.push_back(boss_scene(scene::level_forest_boss, spill({{4, jewel}, {1, heart}})));
    {  // the cave: every underlay is the plain ground
        Recipe r = outdoor_world(scene::level_cave, 40, 6, 0.2, 0.25, 2);
        r.underlay_plain = true;
        r.chest = spill({{3, jewel}, {1, middle_jewel}, {1, heart}});
        r.enemy_thirds = {{{121, 122, 121}, {122, 123, 122}, {123, 124, 124}}};  // bat, dwarf, crystal eater, spider
        r.blocks = {126};                                                        // cave_stone
        r.misc = {129};                                                          // cave_big_crystal
        r.midboss = 125;                                                         // midboss_spider
        r.midboss_row = 35;
        r.carrier = 127;  // cave_stone_e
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
        r.enemy_thirds = {{{133, 134, 136}, {133, 134, 136}, {134, 136, 136}}};  // toad, will-o'-wisp, moonlight flower
        r.traps = {146};                                                         // forest_hole
        r.blocks = join({times(3, 143), {141}});                                 // dead tree, skull sign
        r.misc = {144};                                                          // forest_red_eyes
        r.midboss = 140;                                                         // midboss_toad
        r.midboss_row = 24;
        r.carrier = 145;  // forest_red_eyes_e
        r.steps = {add(trap, {12, 22, 29, 36}),
                   keep(146),
                   add(block, {3, 6, 10, 14, 17, 24, 27, 29, 32, 37}),
                   keep(143),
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
        r.enemy_thirds = {{{149, 153, 149}, {153, 149, 152}, {153, 152, 152}}};  // imp, hellhound, fire demon
        r.traps = {155};                                                         // ruins_fire
        r.misc = {157};                                                          // ruins_pond
        r.midboss = 154;                                                         // midboss_fire_demon
        r.midboss_row = 40;
        r.carrier = 150;  // enemy_horde_imp_e
        r.steps = {add(shape::house, {2, 11, 20, 30, 41}),
                   add(misc, {7, 14, 23, 32, 46}),
                   keep(157),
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
        r.enemy_thirds = {{{169, 175, 174}, {169, 175, 170}, {170, 170, 175}}};  // zombie, ghost, vampire bat, vampire
        r.blocks = {183};                                                        // graveyard_tree
        r.misc = {182};                                                          // graveyard_lamppost
        r.midboss = 177;                                                         // midboss_vampire
        r.midboss_row = 44;
        r.carrier = 179;  // block_tombstone_e
        r.steps = {add(shape::fence, {2, 12, 23, 28, 38, 43}),
                   keep(shape::fence),
                   add(shape::graves, {4, 6, 8, 10, 15, 17, 19, 30, 32, 34, 46, 48, 50}),
                   add(block, {3, 6, 10, 14, 17, 24, 27, 29, 32, 37}),
                   add(block, {42, 44, 48, 51}),
                   keep(183),
                   add(misc, {13, 25, 34, 45, 52}),
                   keep(182),
                   carrier(),
                   midboss(),
                   add(chest, {3, 7, 13, 15, 18, 24, 27, 33, 35, 38, 40, 47, 50}),
                   add(enemy, {5, 9, 17, 20, 24, 29, 36, 42, 48, 52})};
        all.push_back(std::move(r));
    }
    {  // the swamp: rivers across the whole plan, puddles
        Recipe r = outdoor_world(scene::level_swamp, 55, 6, 0.35, 0.4, 2);
        r.chest = spill({{7, jewel}, {1, middle_jewel}, {2, heart}});
        r.enemy_thirds = {{{191, 191, 190}, {191, 190, 188}, {191, 188, 188}}};  // mimic, lizard, siren
        r.blocks = {198};                                                        // swamp_willow
        r.misc = {195};                                                          // tile_bridge
        r.midboss = 193;                                                         // midboss_siren
        r.midboss_row = 38;
        r.carrier = 199;  // swamp_willow_e
        r.steps = {add(shape::river, {15, 25, 35, 45}),
                   keep(shape::river),
                   add(misc, {11, 21, 34, 46}),
                   add(block, {3, 6, 10, 14, 17, 24, 27, 32, 37}),
                   add(block, {42, 48, 51}),
                   keep(198),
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
        r.enemy_thirds = {{{202, 204, 204}, {204, 202, 203}, {203, 205, 205}}};  // clam, pirate ship, shark, squid
        r.blocks = {211};                                                        // sea_island
        r.misc = {209};                                                          // sea_vortex
        r.midboss = 207;                                                         // midboss_clam
        r.midboss_row = 38;
        r.carrier = 206;  // enemy_squid_e
        r.steps = {add(shape::wave, {5, 15, 30, 43, 50, 57}), add(block, {3, 10, 17, 27, 32, 42, 48, 51, 55}),
                   keep(211), add(misc, {12, 17, 28, 42, 50}), keep(209), carrier(), midboss(),
                   add(chest, {3, 7, 12, 15, 18, 24, 27, 32, 35, 40, 43, 47, 50, 55}),
                   // Row 46 comes before row 42.
                   add(enemy, {2, 5, 9, 13, 17, 20, 24, 29, 31, 46, 42, 45, 52, 56})};
        all.push_back(std::move(r));
    }
    {
        Recipe r = boss_scene(scene::level_sea_boss, spill({{5, jewel}, {2, middle_jewel}, {2, heart}}));
        r.extra = Extra::sea_boat;
        all.push_back(std::move(r));
    }
    {  // the desert: flows right at its start, six lanes all the same
        Recipe r = outdoor_world(scene::level_desert, 60, 6, 0.45, 0.5, 2);
        r.chest = spill({{5, jewel}, {3, middle_jewel}, {2, heart}});
        r.enemy_thirds = {
            {{223, 223, 224}, {224, 225, 222}, {225, 225, 222}}};  // scorpion, armadillo, sandworm, mirage
        r.traps = {234};                                           // desert_direction_change
        r.blocks = {232};                                          // desert_oasis
        r.misc = {230, 228, 235};                                  // desert_bush, desert_sandstorm, desert_cactus
        r.midboss = 227;                                           // midboss_scorpion
        r.midboss_row = 43;
        r.carrier = 231;  // desert_bush_e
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
        r.enemy_thirds = {{{239, 239, 240}, {240, 242, 241}, {241, 241, 242}}};  // snowman, frozen flame, yeti, cloud
        r.blocks = {251};                                                        // snowfield_tree
        r.misc = {250};                                                          // snowfield_fire
        r.midboss = 243;                                                         // midboss_frozen_flame
        r.midboss_row = 40;
        r.carrier = 252;  // snowfield_tree_e
        r.steps = {add(shape::ice_lake, {2, 15, 30, 43, 50}),
                   add(misc, {18, 28, 35, 45, 50, 56}),
                   keep(250),
                   add(block, {10, 17, 32, 48, 54, 57}),
                   keep(251),
                   carrier(),
                   midboss(),
                   add(chest, {3, 6, 9, 15, 18, 24, 27, 33, 35, 40, 44, 47, 53, 57}),
                   add(enemy, {5, 9, 12, 15, 17, 20, 25, 29, 31, 34, 39, 42, 45, 52, 56})};
        all.push_back(std::move(r));
    }
    {  // the temple: gates, statues, pillars and laser pairs
        Recipe r = outdoor_world(scene::level_temple, 75, 6, 0.45, 0.5, 2);
        r.chest = spill({{10, jewel}, {4, middle_jewel}, {3, heart}});
        r.enemy_thirds = {
            {{254, 254, 256}, {254, 256, 257}, {257, 255, 255}}};  // skeleton, statue, minotaur, manticore
        r.traps = {259, 261};                                      // pillar_spear, pillar_sickle
        r.blocks = {265};                                          // temple_monkey
        r.misc = {275};                                            // temple_lever
        r.midboss = 258;                                           // midboss_statue
        r.midboss_row = 54;
        r.carrier = 266;  // temple_monkey_e
        r.steps = {add(shape::gate, {20, 40, 60}),
                   add(shape::statue, {5, 7, 23, 25, 55, 59, 66}),
                   keep(shape::statue),
                   add(misc, {18, 19, 36, 37, 41, 57, 58, 61, 62}),
                   keep(275),
                   add(trap, {10, 16, 25, 31, 36, 44, 48, 52, 65, 69, 72}),
                   keep(259),
                   keep(261),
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
        r.steps = {add(shape::time_chest, {3, 10, 18, 26}), add(shape::lightning, {5, 8, 14, 16, 20, 22, 25})};
        r.sets_speeds = true;
        r.crossroads = 0;
        all.push_back(std::move(r));
    }
    std::sort(all.begin(), all.end(), [](const Recipe& a, const Recipe& b) { return a.scene < b.scene; });
    return all;
}

}  // namespace

const std::vector<Recipe>& all_recipes() {
    static const std::vector<Recipe> recipes = make_recipes();
    return recipes;
}

const Recipe* recipe_for(int scene) {
    for (const Recipe& r : all_recipes())
        if (r.scene == scene) return &r;
    return nullptr;
}

const std::vector<int>& plus_chest_spill() {
    static const std::vector<int> list = spill({{3, big_jewel}, {8, middle_jewel}, {5, heart}});
    return list;
}

}  // namespace pelg::plans
