#pragma once
// The world map's pause button (`world_map_pause_button`): it shows the crystal shards
// found ("05/12") at the top left and the button at the top right at all times, and a
// tap on the button opens the map's menu over the dimmed map (input to the map off while
// it is open): the character sheet, the achievements list (dragged with a clamp, locked
// rows grey), the options page (with the slot's difficulty) and the way to the main menu.
//
// The options page is an options host with the menus' shared controls; the sheet is the
// menus' character sheet, taken when its page opens.
#include <array>
#include <functional>
#include <string>

#include "ids/worldmap_kinds.hpp"
#include "menus/character_sheet.hpp"
#include "menus/options_controls.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

class WorldMapPauseButton : public Entity, public menus::OptionsHost {
public:
    static constexpr KindNumber kind_number = kind::world_map_pause_button;
    static constexpr const char* kind_name = "world_map_pause_button";
    static constexpr int achievement_rows = 35;
    static constexpr double scroll_max = 2056;
    static constexpr std::array<double, 4> entry_rows{0.30, 0.41, 0.52, 0.63};
    static constexpr std::array<double, 4> option_rows{0.105, 0.325, 0.545, 0.765};

    double pause = 0;
    double phase = 0;  // 0 menu, 1 character sheet, 2 achievements, 3 options
    double crystal_num = 0;
    double scroll_height = 0;
    double mouse_save_y = -1;
    double scroll_height_save = 0;
    double difficulty_level = 2;
    std::string text_difficulty, text_music, text_sound, text_language;
    std::array<double, achievement_rows> earned{};
    std::array<std::string, achievement_rows> rows{};

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_screen_held(const TouchEvent& t) override;
    void on_screen_released(const TouchEvent& t) override;
    void on_user(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;

private:
    void press_button();
    void page_press(const TouchEvent& t);
    void back_to_menu();
    void leave_options();
    void fill_option_fields();
    void draw_shard_count() const;
    void draw_options(double h) const;
    void draw_achievements() const;
    bool button_pressed_this_frame_ = false;
    menus::CharacterSheet sheet_;
};

// "05/12": the shard count as the map shows it, two places and the twelve.
std::string shard_count_text(int found);
// The achievements list's offset after a drag, held within 0 to 2056.
double dragged_scroll(double saved, double press_y, double finger_y);

}  // namespace pelg::worldmap
