#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the ruins and their looks.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_horde_imp, "enemy_horde_imp", "spr_enemy_horde_imp"},
    {kind::enemy_horde_imp_e, "enemy_horde_imp_e", "spr_enemy_horde_imp"},
    {kind::enemy_fire_demon, "enemy_fire_demon", "spr_enemy_fire_demon"},
    {kind::enemy_hellhound, "enemy_hellhound", "spr_enemy_hellhound"},
    {kind::midboss_fire_demon, "midboss_fire_demon", "spr_enemy_fire_demon"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
