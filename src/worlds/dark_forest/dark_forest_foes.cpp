#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the dark forest and their looks. The wisp, the moonlight flower, the vine
// and the shadow register their own classes (will_o_wisp.cpp, thorny_vines.cpp,
// forest_hole.cpp).
constexpr foes::FoeLook looks[] = {
    {kind::enemy_toad, "enemy_toad", "spr_enemy_toad"},
    {kind::enemy_will_o_wisp, "enemy_will_o_wisp", "spr_enemy_will_o_wisp", 24},
    {kind::enemy_moonlight_flower, "enemy_moonlight_flower", "spr_enemy_moonlight_flower", 8},
    {kind::enemy_thorny_vine, "enemy_thorny_vine", "spr_enemy_thorny_vine"},
    {kind::enemy_shadow, "enemy_shadow", "spr_enemy_shadow"},
    {kind::midboss_toad, "midboss_toad", "spr_midboss_toad"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
