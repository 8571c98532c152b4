#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::worlds {

namespace {

// The foes of the temple and their looks.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_skeleton, "enemy_skeleton", "spr_enemy_skeleton"},
    {kind::enemy_manticore, "enemy_manticore", "spr_enemy_manticore"},
    {kind::enemy_statue, "enemy_statue", "spr_enemy_statue"},
    {kind::enemy_minotaur, "enemy_minotaur", "spr_enemy_minotaur"},
    {kind::midboss_statue, "midboss_statue", "spr_enemy_statue"},
};

const bool registered = foes::register_foe_looks<looks>();

}  // namespace

}  // namespace pelg::worlds
