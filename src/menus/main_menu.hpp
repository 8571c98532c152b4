#pragma once
// The main menu scene's controller (`main_controller`): a machine of five phases held in
// `phase`: 0 the title (the title animation, then the title and the blinking prompt), 1 the
// menu (its text buttons and the four corner buttons), 2 the save slots, 3 the options
// page, 4 the privacy page. It plays the title's sounds and music on fixed timers, builds
// and removes each page's entities, hosts the options controls, holds the save file open
// while the slot screen needs it (from "Adventure" to the end of the scene, once), maps
// the back square and the back key, and reports a completed share.
#include <string>

#include "frame/colour_ramp.hpp"
#include "frame/text_button.hpp"
#include "ids/menus_kinds.hpp"
#include "menus/options_controls.hpp"
#include "menus/save_slots.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

// The back square of the menu pages: a press strictly inside it goes back.
inline bool in_back_square(double view_x, double view_y) {
    return view_x > 664 && view_x < 760 && view_y > 8 && view_y < 104;
}
// The place of the title picture, in fractions of the view.
inline constexpr double title_y = 0.22;
// The name of a share target as the completion message gives it.
std::string share_target_text(int target, const std::string& platform_name);
// Writes the four settings of the options page into "Global" (opening and closing the
// save file); whether they reached storage.
bool write_menu_settings();

class MainController : public Entity, public OptionsHost, public ButtonTarget, public SlotPager {
public:
    static constexpr KindNumber kind_number = kind::main_controller;
    static constexpr const char* kind_name = "main_controller";

    double phase = 0;
    double shader_alpha = 0;
    double text_inc = 0;
    double text_alpha = 0;
    std::string text_music, text_sound, text_language;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_key(const KeyEvent& k) override;
    void on_user(int n) override;
    void on_scene_end() override;
    void on_service_reply(const ServiceReply& r) override;
    void on_draw() override;
    void on_draw_overlay() override;

    // Whether this controller holds the save file open.
    bool holds_save_file() const { return file_open_; }

private:
    void build_menu();
    void go_back();
    void choose(const std::string& caption);
    void draw_options_page();
    void draw_privacy_page();
    void show_corner_buttons(bool shown);

    ColourRamp ramp_;
    bool file_open_ = false;
    int quit_request_ = -1;
};

}  // namespace menus
}  // namespace pelg
