/*
 * Hands the snowfield's table of foe looks, each row tying a kind number to a name and a sprite
 * name, to the foe registry during static initialisation; the midboss shares the frozen flame
 * enemy's sprite.
 */
#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the snowfield and their looks.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_snowman, "enemy_snowman", "spr_enemy_snowman"},
    {kind::enemy_frozen_flame, "enemy_frozen_flame", "spr_enemy_frozen_flame"},
    {kind::enemy_cloud, "enemy_cloud", "spr_enemy_cloud"},
    {kind::enemy_yeti, "enemy_yeti", "spr_enemy_yeti"},
    {kind::midboss_frozen_flame, "midboss_frozen_flame", "spr_enemy_frozen_flame"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
