#pragma once
// The game's scenes by number, named as the scene table names them (`game/scenes.cpp`
// declares each once with its size). Every part of the game names a scene through these
// and declares no number of its own. Also the order in which the parts that several
// subsystems add to one scene are placed.
namespace pelg::scene {

inline constexpr int ini = 0;  // start-up
inline constexpr int loading = 1;
inline constexpr int main_menu = 2;
inline constexpr int level_arcade = 3;  // the endless scene
inline constexpr int arcade_character_select = 4;
inline constexpr int arcade_setup = 5;
inline constexpr int arcade_resume = 6;
inline constexpr int character_select = 7;
inline constexpr int difficulty_select = 8;
inline constexpr int intro = 9;
inline constexpr int ending = 10;
inline constexpr int world_map = 11;
inline constexpr int caravan = 12;
inline constexpr int tutorial = 13;        // the tutorial's escape, before the tutorial level
inline constexpr int level_tutorial = 14;  // the tutorial level
inline constexpr int level_meadow = 15;
inline constexpr int level_forest = 16;
inline constexpr int level_forest_boss = 17;
inline constexpr int level_cave = 18;
inline constexpr int level_dark_forest = 19;
inline constexpr int level_ruins = 20;
inline constexpr int level_ruins_boss = 21;
inline constexpr int level_graveyard = 22;
inline constexpr int level_swamp = 23;
inline constexpr int level_sea = 24;
inline constexpr int level_sea_boss = 25;
inline constexpr int level_desert = 26;
inline constexpr int level_snowfield = 27;
inline constexpr int level_temple = 28;
inline constexpr int tower_select = 30;
inline constexpr int level_tower = 31;  // the tower floors
inline constexpr int level_horde = 32;
inline constexpr int level_secret_boss = 33;
inline constexpr int giftrailer = 34;
inline constexpr int story_tower_rise = 35;
inline constexpr int story_tower_end = 36;
inline constexpr int story_fake_ending = 37;
inline constexpr int story_boss_denial = 38;
inline constexpr int challenge01 = 39;
inline constexpr int challenge02 = 40;
inline constexpr int challenge03 = 41;
inline constexpr int challenge04 = 42;
inline constexpr int challenge05 = 43;
inline constexpr int challenge06 = 44;
inline constexpr int challenge07 = 45;
inline constexpr int challenge08 = 46;
inline constexpr int challenge09 = 47;
inline constexpr int challenge10 = 48;
inline constexpr int challenge11 = 49;
inline constexpr int secret_challenge = 50;

// The challenges, the secret one included.
constexpr bool is_challenge(int n) { return n >= challenge01 && n <= secret_challenge; }

// The order of the parts a scene is put together from: the scene's own placements come
// first, then the board's (its controller and swap input), then the boss fade of a boss
// arena. A scene's entities are made in this order whatever order the parts register in.
inline constexpr int part_tower_field = 5;  // the tower's field of tiles and stairs, laid before the board's controller
inline constexpr int part_board = 10;
inline constexpr int part_boss_arena = 20;

}  // namespace pelg::scene
