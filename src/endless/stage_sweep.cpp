#include "endless/stage_sweep.hpp"

#include <array>

#include "board/walker.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::endless {

namespace {

using namespace kind;

constexpr std::array sweep_kinds{
    // the groups of the old biome's obstacles and unpickable things, and the board's marks
    unobtainable, attackable_block, tile_occupy, tutorial_finger,
    // meadows and forest
    butterfly, bee_swarm, bee, forest_leaves, forest_sparrow, forest_squirrel, forest_bird, forest_ferret,
    // cave and dark forest
    cave_sparkle, cave_crystal_part, forest_fog, forest_firefly, will_o_wisp_shine, forest_vine_crawler,
    // ruins
    ruins_fire, ruins_water_splash, horde_imp_spawn,
    // graveyard
    graveyard_bat, graveyard_ghost_move, graveyard_raven, graveyard_rain_splash, graveyard_bolt_burn,
    vampire_transformation, summon_enemy,
    // swamp
    siren_note, swamp_dragonfly, swamp_mist, swamp_mud_part,
    // sea
    sea_pearl, sea_oil_shot, sea_wave, sea_seagull,
    // desert
    desert_sandstorm, desert_sandworm, desert_moving_sand, desert_bush, desert_vulture, desert_water, desert_hole,
    // snowfield
    snowfield_breath, snowfield_projectile, snowfield_footstep,
    // temple
    temple_bones, temple_spear, temple_sickle, temple_statue_attack, temple_monkey_jewel, temple_jewel_sparkle,
    temple_energy_path,
    // tower
    tower_cloud};

constexpr std::array<std::string_view, 1> sweep_names{
    "horde_tile_background",  // the Horde's ground, made again for a Horde stage
};

void remove_every(KindNumber k) {
    if (k == no_kind) return;
    rt().each(k, [](Entity& e) { e.destroy(); });
}

}  // namespace

std::span<const KindNumber> stage_sweep_kinds() { return sweep_kinds; }

std::span<const std::string_view> stage_sweep_names() { return sweep_names; }

void sweep_occupants() {
    const board::Walker* hero = board::hero();
    rt().each(rigid, [&](Entity& e) {
        if (&e != hero) e.destroy();
    });
}

void sweep_leftovers() {
    for (KindNumber k : sweep_kinds) remove_every(k);
    for (std::string_view name : sweep_names) remove_every(kind_number(name));
}

}  // namespace pelg::endless
