#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the ruins and their looks. The imps and the fire demon register their own
// classes (ruins_creatures.cpp); the hellhound and the midboss are their rows.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_horde_imp, "enemy_horde_imp", "spr_enemy_horde_imp", 16},
    {kind::enemy_horde_imp_e, "enemy_horde_imp_e", "spr_enemy_horde_imp", 16},
    {kind::enemy_fire_demon, "enemy_fire_demon", "spr_enemy_fire_demon", 24},
    {kind::enemy_hellhound, "enemy_hellhound", "spr_enemy_hellhound"},
    {kind::midboss_fire_demon, "midboss_fire_demon", "spr_enemy_fire_demon", 24},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
