#include "foes/foe_kind.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the sea and their looks.
// The clam, the shark, the pirate ship and the squids register their own classes
// (sea_creatures.cpp), the sea boss's tentacle its own with the boss.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_clam, "enemy_clam", "spr_enemy_clam"},
    {kind::enemy_shark, "enemy_shark", "spr_enemy_shark"},
    {kind::enemy_pirate_ship, "enemy_pirate_ship", "spr_enemy_pirate_ship"},
    {kind::enemy_squid, "enemy_squid", "spr_enemy_squid"},
    {kind::enemy_squid_e, "enemy_squid_e", "spr_enemy_squid"},
    {kind::midboss_clam, "midboss_clam", "spr_enemy_clam"},
    {kind::sea_boss_tentacle, "sea_boss_tentacle", "spr_sea_boss_tentacle"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
