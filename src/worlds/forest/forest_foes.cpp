#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the forest and their looks.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_fungus, "enemy_fungus", "spr_enemy_fungus", 8},
    {kind::enemy_snake, "enemy_snake", "spr_enemy_snake"},
    {kind::enemy_wolf, "enemy_wolf", "spr_enemy_wolf"},
    {kind::enemy_bear, "enemy_bear", "spr_enemy_bear", 48},
    {kind::midboss_wolf, "midboss_wolf", "spr_midboss_wolf", 16},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
