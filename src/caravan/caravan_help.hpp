#pragma once
// The caravan's help: the help button at the top of the screen opens one page for the
// site in view (the merchant, the trainer, the enchantress or the bank; the jeweler has
// none, and there the button lies out of view), and the first-visit box greets the player
// once per game. Both cover the scene with a veil and keep input locked while shown.
#include <string>

#include "frame/text_button.hpp"
#include "ids/caravan_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::caravan {

// The text of the help page of a site (1 to 4), empty for the jeweler and any other.
// The trainer's page adds a line for each value of the hero's abilities.
std::string help_page_text(int site);
// The trainer's value lines of the abilities in the three slots (0 for an empty slot).
std::string trainer_help_lines(double slot_one, double slot_two, double slot_three);

class CaravanHelp : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_help;
    static constexpr const char* kind_name = "caravan_help";
    static constexpr double screen_x_max = 560, screen_y = 60, half = 40;
    static constexpr double farthest_x = 3792;  // 48 px short of the jeweler's band

    double show_help = 0;
    std::string help_text;

    void on_create() override;
    void on_begin_step() override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_key(const KeyEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    double screen_x() const;
    void press();
};

class CaravanTutorial : public Entity, public ButtonTarget {
public:
    static constexpr KindNumber kind_number = kind::caravan_tutorial;
    static constexpr const char* kind_name = "caravan_tutorial";

    void on_create() override;
    void on_begin_step() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_key(const KeyEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// Draws the veil over the whole screen and a box of w x h cells of 64 px at (64, 0.2 h)
// with its text, in the overlay layer.
void draw_help_box(int cells_w, int cells_h, const std::string& text);

}  // namespace pelg::caravan
