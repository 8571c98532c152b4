#pragma once
// Globals of the level flow: the quests and the 42 per-level counters.
#include <array>
#include <string>

#include "platform/storage/containers.hpp"

namespace pelg {

class GlobalTable;

struct LevelFlowGlobals {
    double stat_level_time = 0;                  // per-level counter
    double stat_enemy_count = 0;                 // per-level counter
    double stat_jewel_count = 0;                 // per-level counter
    double stat_tiles_swapped = 0;               // per-level counter
    double stat_treasure_opened = 0;             // per-level counter
    double stat_midboss_defeated = 0;            // per-level counter
    double stat_caught_horde = 0;                // per-level counter
    double stat_bush_pushed = 0;                 // per-level counter
    double stat_magic_pond = 0;                  // per-level counter
    double stat_bees_enemy = 0;                  // per-level counter
    double stat_trap_activated = 0;              // per-level counter
    double stat_hidden_treasure = 0;             // per-level counter
    double stat_stalacmite_destroyed = 0;        // per-level counter
    double stat_dwarves_killed = 0;              // per-level counter
    double stat_crystals_destroyed = 0;          // per-level counter
    double stat_eyes_touched = 0;                // per-level counter
    double stat_vines_destroyed = 0;             // per-level counter
    double stat_shadows_defeated = 0;            // per-level counter
    double stat_fires_extinguished = 0;          // per-level counter
    double stat_water_defeat = 0;                // per-level counter
    double stat_furniture_destroyed = 0;         // per-level counter
    double stat_zombies_freed = 0;               // per-level counter
    double stat_vampire_light = 0;               // per-level counter
    double stat_raven_attacked = 0;              // per-level counter
    double stat_siren_charmed = 0;               // per-level counter
    double stat_mudmonster_defeated = 0;         // per-level counter
    double stat_wave_hit = 0;                    // per-level counter
    double stat_pearl_hit = 0;                   // per-level counter
    double stat_squid_defeated = 0;              // per-level counter
    double stat_sandstorm_hit = 0;               // per-level counter
    double stat_dehydrated = 0;                  // per-level counter
    double stat_vulture_hit = 0;                 // per-level counter
    double stat_icerocket_hit = 0;               // per-level counter
    double stat_yeti_defeated = 0;               // per-level counter
    double stat_icewater_hit = 0;                // per-level counter
    double stat_temple_trap_hit = 0;             // per-level counter
    double stat_monkey_destroyed = 0;            // per-level counter
    double stat_temple_gate_opened = 0;          // per-level counter
    double stat_electro_ball_hit = 0;            // per-level counter
    double stat_mirrored_self_touched = 0;       // per-level counter
    double stat_crawling_bolt_hit = 0;           // per-level counter
    double stat_crystal_wall_destroyed = 0;      // per-level counter
    std::array<double, 3> quest_id{-1, -1, -1};  // variant of each quest
    std::array<double, 3> quest_no{-1, -1, -1};  // target of each quest
    std::array<double, 3> quest_type{0, 0, 0};   // kind of each quest (1, -1, 0.5 or -0.5)
    List quest_list{};                           // the level's three quests as text and reward pairs
};

// Lists every field of the record by its global's name.
void register_globals(GlobalTable& table, LevelFlowGlobals& g);

// The live values, in the game's one record of globals (game/game_state.cpp). A file
// includes the globals of the subsystems it reads, not the whole record.
LevelFlowGlobals& levelflow_globals();

}  // namespace pelg
