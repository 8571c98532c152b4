#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the swamp and their looks. The siren and the mud creature register their own
// classes (swamp_creatures.cpp); the midboss fights as a plain midboss.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_siren, "enemy_siren", "spr_enemy_siren", 32},
    {kind::enemy_lizard, "enemy_lizard", "spr_enemy_lizard"},
    {kind::enemy_mimic, "enemy_mimic", "spr_enemy_mimic"},
    {kind::enemy_swamp_creature, "enemy_swamp_creature", "spr_enemy_swamp_creature"},
    {kind::midboss_siren, "midboss_siren", "spr_midboss_siren", 32},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
