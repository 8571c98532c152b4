#pragma once
// The trainer (site 2 of the caravan): one panel for every ability slot the hero has
// filled, with the ability's name, description and its one or two values at the current
// level and, below level 10, at the next; and a pay button with the price of the next
// level, lowered by the royal discount. Level 10 is the top: the button then reads
// "MASTER", dimmed, and reaching it earns achievement 29.
#include <array>
#include <string>

#include "ids/caravan_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::caravan {

// The top of slot s's panel (1 to 3) on a view of height h: 11 %, 33.6 % and 56.3 %.
double trainer_panel_top(double h, int slot);

// The level of slot 1 to 3 (`ability_level_one` to `ability_level_three`).
double& slot_level(int slot);

// The unit written behind a value: "%" when its label holds a "%", else "s" when it holds
// the text of CV_time, else nothing.
std::string value_unit(const std::string& label, const std::string& time_text);

class CaravanTrainerController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_trainer_controller;
    static constexpr const char* kind_name = "caravan_trainer_controller";
    static constexpr double pos_x = 1536;

    std::array<double, 4> ability{};  // indexed 1 to 3
    std::array<std::string, 4> ability_name, ability_desc;
    // Per slot: 0 value one now, 1 value one next, 2 value two now, 3 value two next.
    std::array<std::array<double, 4>, 4> ability_value{};
    // Per slot: the labels of value one and two.
    std::array<std::array<std::string, 2>, 4> ability_label;
    std::array<std::string, 7> ability_extra;  // indexed 1 to 6

    void on_create() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_draw() override;
};

class CaravanTrainerBuy : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_trainer_buy;
    static constexpr const char* kind_name = "caravan_trainer_buy";
    static constexpr double half_w = 64, half_h = 40;

    double pos = 1;
    double ability = 0;
    double price = 0;
    std::string price_text;

    void on_create() override;
    void on_timer(int n) override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_draw() override;
    void work_out_price();
    void judge_state();
    bool mastered() const;
    void press();
};

CaravanTrainerController* the_trainer();

// Every pay button judges its state again from the funds (after any site changes them);
// the prices stay.
void refresh_trainer_buttons();

}  // namespace pelg::caravan
