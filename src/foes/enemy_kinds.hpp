#pragma once
// The foes of the story table as kinds of their own: each a child of `enemy` with its
// number, its name and its picture, so that plan cells, spawners and drop lists create
// them by number. What a creature does beyond the parent's rules (the bat's flight, the
// miner's crystals, the vine's own step ...) comes with its world.
//
// The midbosses share one behaviour (`Midboss`): drawn through their recolour, and a
// defeat sets `stat_midboss_defeated` and shows the midboss achievement, in every world.
#include <span>

#include "foes/enemy.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::foes {

// A kind of the story table: its number, name, picture and the shadow offset its world
// gives it; `height` for the foes that float.
struct FoeLook {
    KindNumber number;
    const char* name;
    const char* picture;
    double shadow_y = 0;
    double height = 0;
    double image_speed = 0.1;
};

// The foe kinds this build registers, in number order.
std::span<const FoeLook> foe_looks();
// The look of a kind of the table (the first row's for a number it lacks).
const FoeLook& foe_look(KindNumber n);
// The foes of the table whose class is their world's own (the cave's miner and crystal
// eater, the sea boss's tentacle): the table keeps their looks, their worlds register them.
inline constexpr KindNumber own_class_numbers[] = {kind::enemy_dwarf, kind::enemy_crystal_eater,
                                                   kind::sea_boss_tentacle};
// Gives an enemy the looks of its kind (in new game plus a dark picture that its row gave
// stays).
void wear_look(Enemy& e, const FoeLook& look);
// The twelve midbosses' numbers.
inline constexpr KindNumber midboss_numbers[] = {
    kind::midboss_slime,      kind::midboss_wolf,         kind::midboss_spider, kind::midboss_toad,
    kind::midboss_fire_demon, kind::midboss_vampire,      kind::midboss_siren,  kind::midboss_clam,
    kind::midboss_scorpion,   kind::midboss_frozen_flame, kind::midboss_statue, kind::midboss_winged_knight};

// The zombie (169): after the parent's create it takes its plain or its sick look with
// even odds and runs the stat table again, whose row depends on the look.
class Zombie : public Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_zombie;
    static constexpr const char* kind_name = "enemy_zombie";
    void on_create() override;
};

}  // namespace pelg::foes
