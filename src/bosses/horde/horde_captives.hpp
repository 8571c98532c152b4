#pragma once
// The Horde's captives and their shockwaves: the king (`horde_king`, green) and the queen
// (`horde_queen`, magenta) come out of their broken claw, land, glow and burst 160
// frames after they came into a shockwave (`horde_boss_shockwave`) that grows over the
// whole view, strikes the face once for 150 and harms nothing else; sparks
// (`horde_boss_shockwave_spark`) fly off its rim. While a captive lives the scroll stays
// stopped; a shockwave that has faded lets it run again.
#include "ids/bosses_kinds.hpp"
#include "platform/gfx/colour.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::bosses::horde {

inline constexpr gfx::Colour king_colour = 65280, queen_colour = 16711935;
inline constexpr double shock_reach = 1400;

class HordeCaptive : public Entity {
public:
    double height = 32;
    double fade = 0;

    virtual gfx::Colour colour() const = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
};

class HordeKing : public HordeCaptive {
public:
    static constexpr KindNumber kind_number = kind::horde_king;
    static constexpr const char* kind_name = "horde_king";
    gfx::Colour colour() const override { return king_colour; }
};

class HordeQueen : public HordeCaptive {
public:
    static constexpr KindNumber kind_number = kind::horde_queen;
    static constexpr const char* kind_name = "horde_queen";
    gfx::Colour colour() const override { return queen_colour; }
};

class HordeBossShockwave : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_shockwave;
    static constexpr const char* kind_name = "horde_boss_shockwave";
    double radius = 2;
    double shock_alpha = 0.6;
    double second_color = queen_colour;
    double shock_hit = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class HordeBossShockwaveSpark : public Entity {
public:
    static constexpr KindNumber kind_number = kind::horde_boss_shockwave_spark;
    static constexpr const char* kind_name = "horde_boss_shockwave_spark";

    void on_create() override;
    void on_outside_view() override { destroy(); }
    void on_animation_end() override { destroy(); }
};

}  // namespace pelg::bosses::horde
