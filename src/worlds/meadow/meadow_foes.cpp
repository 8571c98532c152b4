#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the meadows and their looks.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_slime, "enemy_slime", "spr_enemy_slime"},
    {kind::enemy_rabbit, "enemy_rabbit", "spr_enemy_rabbit"},
    {kind::enemy_bee, "enemy_bee", "spr_enemy_bee", 16},
    {kind::midboss_slime, "midboss_slime", "spr_midboss_slime"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
