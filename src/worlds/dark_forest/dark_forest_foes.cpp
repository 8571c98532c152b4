#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the dark forest and their looks.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_toad, "enemy_toad", "spr_enemy_toad"},
    {kind::enemy_will_o_wisp, "enemy_will_o_wisp", "spr_enemy_will_o_wisp"},
    {kind::enemy_moonlight_flower, "enemy_moonlight_flower", "spr_enemy_moonlight_flower"},
    {kind::enemy_thorny_vine, "enemy_thorny_vine", "spr_enemy_thorny_vine"},
    {kind::enemy_shadow, "enemy_shadow", "spr_enemy_shadow"},
    {kind::midboss_toad, "midboss_toad", "spr_enemy_toad"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
