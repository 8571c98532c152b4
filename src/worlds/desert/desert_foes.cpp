#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the desert and their looks. The mirage, the armadillo and the sandworm
// register their own classes (desert_creatures.cpp).
constexpr foes::FoeLook looks[] = {
    {kind::enemy_mirage, "enemy_mirage", "spr_enemy_mirage"},
    {kind::enemy_scorpion, "enemy_scorpion", "spr_enemy_scorpion"},
    {kind::enemy_armadillo, "enemy_armadillo", "spr_enemy_armadillo"},
    {kind::enemy_sandworm, "enemy_sandworm", "spr_enemy_sandworm"},
    {kind::midboss_scorpion, "midboss_scorpion", "spr_enemy_scorpion"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
