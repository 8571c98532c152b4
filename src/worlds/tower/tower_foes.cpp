/*
 * Registers the looks of the tower's five foes in one call during static initialisation; the
 * midboss uses the winged knight's sprite, so a change to that picture shows on both.
 */
#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the tower and their looks.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_winged_knight, "enemy_winged_knight", "spr_enemy_winged_knight"},
    {kind::enemy_angel_eye, "enemy_angel_eye", "spr_enemy_angel_eye"},
    {kind::enemy_demon_eye, "enemy_demon_eye", "spr_enemy_demon_eye"},
    {kind::enemy_horde_hand, "enemy_horde_hand", "spr_enemy_horde_hand"},
    {kind::midboss_winged_knight, "midboss_winged_knight", "spr_enemy_winged_knight"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
