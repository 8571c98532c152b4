#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the cave and their looks.
// The miner and the crystal eater register their own classes (cave_objects.cpp).
constexpr foes::FoeLook looks[] = {
    {kind::enemy_bat, "enemy_bat", "spr_enemy_bat", 0, 32, 0.2},
    {kind::enemy_dwarf, "enemy_dwarf", "spr_enemy_dwarf"},
    {kind::enemy_crystal_eater, "enemy_crystal_eater", "spr_enemy_crystal_eater"},
    {kind::enemy_spider, "enemy_spider", "spr_enemy_spider"},
    {kind::midboss_spider, "midboss_spider", "spr_midboss_spider"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
