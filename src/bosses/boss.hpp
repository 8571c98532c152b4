#pragma once
// `boss` (5), the parent of the boss kinds (the forest, ruins and sea bosses, the Horde's
// face and last form). It holds what every boss shares: the energy bar across the top of
// the screen with its draining trail, immunity to every status, the hurt sound when a
// blow squashes it, the hero's Fireball and Ice Lance aimed at it, and the defeat,
// handed once to the child kind (its user event 1, with `killed` set).
//
// A child runs the parent's create first and then sets `energy` = `max_energy`, `attack`,
// `agility`, `level`, `experience`, `height` and, where it differs, `boss_hurt`; it runs
// the parent's step from its own, fades its `block`, ends the hero's fight when it turns
// untouchable, and draws itself (the parent draws only the bar).
#include <string>

#include "foes/opponent.hpp"
#include "ids/bosses_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::hero {
class Hero;
}

namespace pelg::bosses {

// The hero's slot-two spells that can be aimed at a boss.
inline constexpr int fireball_ability = 22;
inline constexpr int ice_lance_ability = 23;

// The seam toward the ability effects: the spells' flying parts, made at the hero and
// aimed at a target. Empty hooks make nothing (the cast itself still happens).
struct SpellHooks {
    // `count` fireballs, each doing `damage`.
    void (*fireballs)(hero::Hero& h, foes::Opponent& target, int count, double damage) = nullptr;
    void (*ice_lance)(hero::Hero& h, foes::Opponent& target) = nullptr;
};
SpellHooks& spell_hooks();

// A press on an opponent with the skill button armed and cooling down no longer, below
// the status band, while slot two holds Fireball or Ice Lance: the cooldown starts, the
// message bar moves on, the hero stands still for 30 frames to cast (in his spell picture
// when he is a mage or wizard) and the spell flies at the target. Whether it was cast.
bool cast_spell_at(foes::Opponent& target, double press_y);

class Boss : public foes::Opponent {
public:
    static constexpr KindNumber kind_number = kind::boss;
    static constexpr const char* kind_name = "boss";
    // The bar: drawn at the screen's top below the status band, its fill from x 16 to
    // 752 and from y 136 to 151.
    static constexpr double bar_x = 0, bar_y_top = 128;
    static constexpr double fill_left = 16, fill_width = 736, fill_top = 136, fill_bottom = 151;
    // The trail waits this long after a hit, then drains by 1 energy a frame.
    static constexpr int trail_wait = 20;

    double killed = 0;                          // 1 once the defeat has been handed to the child
    std::string boss_hurt = "sfx_break_stone";  // played when a hit squashes it

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

}  // namespace pelg::bosses
