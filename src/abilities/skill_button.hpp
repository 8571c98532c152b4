#pragma once
// `hud_skill_button`, the button in the status band that starts the hero's slot-two
// ability. Expel, Shout, Charge and Holy Shield act at once on a press; Persuasion, Jump,
// Lockpick, Salvation, Fireball and Ice Lance are armed by a press (a yellow hint in the
// message bar), disarmed by a second, and act when the player then presses their target.
// Every use starts the cooldown (timer 0, `ability_cooldown` frames), shown as a shade
// that shrinks upward, and ends it with a flash and `sfx_cooldown`. The frame in which a
// cooldown starts, whoever started it, counts one use in `overall_skill_used`, from which
// the frame grants the four achievements of skill use.
#include <string_view>

#include "ids/abilities_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::abilities {

// The frame of `spr_ability_images` that shows an ability: the ten slot-two abilities
// take frames 0 to 9 in their order (3, 5, 7, 8, 11, 12, 17, 19, 22, 23), the other
// fifteen frames 10 to 24 in number order; -1 for a number outside 1 to 25.
int ability_image(double ability);
// The hint key of a target ability, empty for any other.
std::string_view ability_hint_key(double ability);

class SkillButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::hud_skill_button;
    static constexpr const char* kind_name = "hud_skill_button";
    static constexpr double view_x = 460, view_y = 8;
    static constexpr gfx::Colour hint_colour = 65535;
    // The shade: a strip 112 pixels wide (28 art pixels) from 8 pixels below the
    // picture's top, 96 pixels high at the start of a cooldown.
    static constexpr double shade_top = 8, shade_height = 96;

    double pressed = 0;  // 1 while a target ability is armed
    double flash = 0;    // the ready flash's opacity

    bool armed() const { return pressed == 1; }
    bool cooling_down() const { return timer(0) >= 1; }
    // Whether a target of this ability may act now: slot two holds it, the button is
    // armed and not cooling down.
    bool ready_for(double ability) const;
    // A target has acted: the cooldown starts and the hint goes.
    void target_acted();
    // The level's end: the hint goes and the button is disarmed.
    void disarm();

    void on_create() override;
    void on_timer(int n) override;
    void on_begin_step() override;
    void on_end_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override {}
    void on_draw_overlay() override;

private:
    void start_cooldown();
    void act_at_once(int ability);
};

// The level's skill button, or nothing.
SkillButton* skill_button();
// Takes the message bar's current line away (its timer 0 to 1).
void take_hint_away();

}  // namespace pelg::abilities
