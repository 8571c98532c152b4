#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the Horde's lair and their looks.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_horde_demon, "enemy_horde_demon", "spr_enemy_horde_demon"},            // its class is the face's
    {kind::enemy_horde_devil, "enemy_horde_devil", "spr_enemy_horde_devil"},            // its class is the last form's
    {kind::midboss_horde_devil, "midboss_horde_devil", "spr_midboss_horde_devil", 16},  // midboss_horde_devil.hpp
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
