/*
 * Registers the looks of the graveyard's foes during static initialisation and sets up a zombie
 * when it is created. The zombie's setup has a fixed order: parent first, then the table look, the
 * random sprite, and last the stats that depend on that sprite.
 */
#include "worlds/graveyard/graveyard_foes.hpp"

#include <string>

#include "foes/enemy_stats.hpp"
#include "foes/foe_kind.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worlds {

namespace {

// The foes of the graveyard and their looks.
// The challenge's vampire wears the graveyard vampire's picture.
constexpr foes::FoeLook looks[] = {
    {kind::enemy_zombie, "enemy_zombie", "spr_enemy_zombie"},
    {kind::enemy_vampire, "enemy_vampire", "spr_enemy_vampire"},
    {kind::enemy_vampire_bat, "enemy_vampire_bat", "spr_enemy_vampire_bat"},
    {kind::enemy_ghost, "enemy_ghost", "spr_enemy_ghost"},
    {kind::midboss_vampire, "midboss_vampire", "spr_enemy_vampire"},
    {kind::challenge_vampire, "challenge_vampire", "spr_enemy_vampire"},
};

const bool registered = foes::register_foe_looks<looks>();
const bool zombie_registered = register_kind<Zombie, foes::Enemy>();

}  // namespace

void Zombie::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    const bool sick = rng().real() < 0.5;
    sprite_index = sprites().get(sick ? "spr_enemy_zombie_sick" : std::string(foes::spr_enemy_zombie), foes::foe_w,
                                 foes::foe_h, foes::foe_frames);
    // Must follow the sprite choice above. Exactly 1 selects the dark table; any other value gets
    // the ordinary one.
    if (worldmap_globals().newgameplus == 1) foes::set_dark_enemy_stats(*this, kind_number);
    else foes::set_enemy_stats(*this, kind_number);
    // Copied after the stat call, so it matches this zombie's final energy and not the parent's
    // earlier value.
    lost_energy = energy;
}

}  // namespace pelg::worlds
