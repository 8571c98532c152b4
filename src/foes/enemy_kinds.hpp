#pragma once
// The foes of the story table as kinds of their own: each a child of `enemy` with its
// number, its name and its picture, so that plan cells, spawners and drop lists create
// them by number. Each world's folder holds its foes' looks (`<world>_foes.cpp`, through
// `foes/foe_kind.hpp`); what a creature does beyond the parent's rules (the bat's flight,
// the miner's crystals, the vine's own step ...) comes with its world as well.
//
// The midbosses share one behaviour (`Midboss`): drawn through their recolour, and a
// defeat sets `stat_midboss_defeated` and shows the midboss achievement, in every world.
#include <span>

#include "foes/enemy.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::foes {

// A kind of the story table: its number, name, picture and the shadow offset its world
// gives it; `height` for the foes that float.
struct FoeLook {
    KindNumber number;
    const char* name;
    const char* picture;
    double shadow_y = 0;
    double height = 0;
    double image_speed = 0.1;
};

// The size of a foe picture in art pixels: frames 0 and 1 its idle loop, 2 to 4 its blow.
inline constexpr int foe_w = 32, foe_h = 32, foe_frames = 5;

// The foe kinds this build registers, in number order.
std::span<const FoeLook> foe_looks();
// The look of a kind of the table (the slime's for a number it lacks).
const FoeLook& foe_look(KindNumber n);
// Adds a world's looks to the table that `foe_looks` and `foe_look` read; false (and
// nothing added) if one of their numbers is there already.
bool add_foe_looks(std::span<const FoeLook> looks);
// The foes of the table whose class is their world's own (the cave's miner and crystal
// eater, the dark forest's wisp, moonlight flower, vine and shadow, the ruins' imps and
// fire demon, the sea boss's tentacle, the graveyard's zombie, vampire, bat, ghost and
// midboss, the swamp's siren and mud creature, the sea's clam, shark, pirate ship and
// squids, the desert's mirage, armadillo and sandworm, the snowfield's frozen flame, cloud
// and yeti, the temple's skeleton): the table keeps their looks, their worlds register
// their classes.
inline constexpr KindNumber own_class_numbers[] = {
    kind::enemy_dwarf,          kind::enemy_crystal_eater, kind::enemy_will_o_wisp,   kind::enemy_moonlight_flower,
    kind::enemy_thorny_vine,    kind::enemy_shadow,        kind::enemy_horde_imp,     kind::enemy_horde_imp_e,
    kind::enemy_fire_demon,     kind::sea_boss_tentacle,   kind::enemy_zombie,        kind::enemy_vampire,
    kind::enemy_vampire_bat,    kind::enemy_ghost,         kind::midboss_vampire,     kind::enemy_siren,
    kind::enemy_swamp_creature, kind::enemy_mirage,        kind::enemy_armadillo,     kind::enemy_sandworm,
    kind::enemy_frozen_flame,   kind::enemy_cloud,         kind::enemy_yeti,          kind::enemy_skeleton,
    kind::enemy_clam,           kind::enemy_shark,         kind::enemy_pirate_ship,   kind::enemy_squid,
    kind::enemy_squid_e,        kind::enemy_horde_demon,   kind::enemy_winged_knight, kind::enemy_angel_eye,
    kind::enemy_demon_eye,      kind::enemy_horde_hand,    kind::enemy_horde_devil,   kind::midboss_horde_devil,
    kind::challenge_vampire};
// Gives an enemy the looks of its kind (in new game plus a dark picture that its row gave
// stays).
void wear_look(Enemy& e, const FoeLook& look);
// The twelve midbosses' numbers.
inline constexpr KindNumber midboss_numbers[] = {
    kind::midboss_slime,      kind::midboss_wolf,         kind::midboss_spider, kind::midboss_toad,
    kind::midboss_fire_demon, kind::midboss_vampire,      kind::midboss_siren,  kind::midboss_clam,
    kind::midboss_scorpion,   kind::midboss_frozen_flame, kind::midboss_statue, kind::midboss_winged_knight};

}  // namespace pelg::foes
