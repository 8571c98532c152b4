/*
 * Pairs names with pointers to members of Opponent, so code that knows only a name can reach the
 * value on the opponent it holds. A parent kind takes the list when it registers and puts its own
 * fields after it. The list holds plain numbers and leaves out the drop slots with their amounts,
 * the colour ramp and the three status picture indexes.
 */
#include "foes/opponent_fields.hpp"

#include "foes/opponent.hpp"

namespace pelg::foes {

std::vector<FieldAccess> opponent_fields() {
    // Built anew and returned by value, so a parent can extend its copy without changing
    // another's. The quoted names are what lookups use, so renaming a member must leave its string
    // alone.
    return {field("level", &Opponent::level),
            field("attack", &Opponent::attack),
            field("energy", &Opponent::energy),
            field("max_energy", &Opponent::max_energy),
            field("agility", &Opponent::agility),
            field("experience", &Opponent::experience),
            field("attack_effect", &Opponent::attack_effect),
            field("status_attack", &Opponent::status_attack),
            field("status_attack_chance", &Opponent::status_attack_chance),
            field("status_attack_length", &Opponent::status_attack_length),
            field("attack_possible", &Opponent::attack_possible),
            field("evade", &Opponent::evade),
            field("block", &Opponent::block),
            field("height", &Opponent::height),
            field("z_speed", &Opponent::z_speed),
            field("shadow_y", &Opponent::shadow_y),
            field("tint_red", &Opponent::tint_red),
            field("lost_energy", &Opponent::lost_energy),
            field("lose_energy_wait", &Opponent::lose_energy_wait),
            field("bar_y", &Opponent::bar_y),
            field("status_poison", &Opponent::status_poison),
            field("status_poison_show", &Opponent::status_poison_show),
            field("status_paralysis", &Opponent::status_paralysis),
            field("status_confusion", &Opponent::status_confusion),
            field("status_blindness", &Opponent::status_blindness),
            field("fireball_hit", &Opponent::fireball_hit),
            field("icelance_hit", &Opponent::icelance_hit),
            field("salvation", &Opponent::salvation)};
}

}  // namespace pelg::foes
