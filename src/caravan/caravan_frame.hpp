#pragma once
// The caravan's frame (scene 12): what every site shares. The controller holds the site
// in view (`caravan_pos`, 1 enchantress to 5 jeweler) and slides the view from band to
// band, ten frames of 76.8 px with input locked; the two arrows at the foot of the screen
// start the slides (a finger that stays on one slides on site after site); the jewel
// counter rolls toward its goal; the leave button returns to the world map whatever the
// input lock. Each site draws its content in its own 768-px band and its title banner.
#include <functional>
#include <string>

#include "ids/caravan_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::caravan {

class CaravanController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_controller;
    static constexpr const char* kind_name = "caravan_controller";
    static constexpr double slide_step = 0.1;

    double caravan_pos = 3;
    double start_x = 0, goal_x = 0;
    double slide_lerp = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    // Steps 1 and 2 of a slide, one site to the left (-1) or the right (+1): whether it
    // started (input on, a site there). A started slide clears the merchant's and the
    // enchantress's selections and dims both buy buttons.
    bool start_slide(int direction);
    bool sliding() const;
};

class CaravanJewels : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_jewels;
    static constexpr const char* kind_name = "caravan_jewels";
    static constexpr double roll_step = 0.05;

    double jewel_amount = 0;
    double jewels_goal = 0;
    double jewel_save = 0;
    double jewel_lerp = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class CaravanLeave : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_leave;
    static constexpr const char* kind_name = "caravan_leave";
    static constexpr double screen_x = 688, screen_y = 60, half = 40;

    void on_create() override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_key(const KeyEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void press();
};

// The arrows at the foot of the screen; the right arrow is the left one's twin.
class CaravanArrowLeft : public Entity {
public:
    static constexpr KindNumber kind_number = kind::caravan_arrow_left;
    static constexpr const char* kind_name = "caravan_arrow_left";
    static constexpr double from_edge = 64, half_w = 48, half_h = 32;

    double pressed = 0;

    void on_create() override;
    void on_begin_step() override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_screen_held(const TouchEvent& e) override;
    void on_screen_released(const TouchEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    virtual int direction() const { return -1; }
    // The arrow's centre on the screen.
    double screen_x() const;
    double screen_y() const;
    bool covers(double vx, double vy) const;
};

class CaravanArrowRight : public CaravanArrowLeft {
public:
    static constexpr KindNumber kind_number = kind::caravan_arrow_right;
    static constexpr const char* kind_name = "caravan_arrow_right";
    int direction() const override { return 1; }
};

CaravanController* the_caravan();
CaravanJewels* the_counter();

// The site title banner: four pieces of the message line at x 44 to 236 of the band and
// y 68, the title centred at x 140, drawn in the world layer so that it slides.
void draw_site_banner(double band_left, const std::string& title);

// Whether input is on (the global `control` is 1).
bool input_on();

}  // namespace pelg::caravan
