/*
 * Registers the midboss with the shared opponent fields plus arcade_level, and at creation lays
 * its look and colour ramp over what Midboss sets up.
 */
#include "worlds/horde/midboss_horde_devil.hpp"

#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/colour_ramp.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> midboss_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("arcade_level", &foes::Enemy::arcade_level));
    return f;
}

const bool registered = register_kind<MidbossHordeDevil, foes::Enemy>({.fields = midboss_fields()});

}  // namespace

void MidbossHordeDevil::on_create() {
    foes::Midboss::on_create();
    // The look is the row registered under this kind number in horde_foes.cpp.
    foes::wear_look(*this, foes::foe_look(kind_number));
    shader_color_setup(ramp, horde_devil_dark, horde_devil_light);
}

}  // namespace pelg::worlds
