#pragma once
// The midboss of the endless run's Horde stage, `midboss_horde_devil` (347, a child of
// `enemy`): a great devil drawn through its colour ramp, violet in its dark parts and
// black in its light ones. Neither stat table has a row for it: the endless stat rule
// gives it the hero's level + 6 and its row. Its defeat wins the level's midboss quest
// and shows the midboss achievement, as every midboss's does (`foes::Midboss`).
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/gfx/colour.hpp"

namespace pelg::worlds {

// Its colour ramp: the dark parts of its picture become violet (blue 191, green 95, red
// 135), the light parts black.
inline constexpr gfx::Colour horde_devil_dark = 12541831, horde_devil_light = 0;

class MidbossHordeDevil : public foes::Midboss {
public:
    static constexpr KindNumber kind_number = kind::midboss_horde_devil;
    static constexpr const char* kind_name = "midboss_horde_devil";
    void on_create() override;
};

}  // namespace pelg::worlds
