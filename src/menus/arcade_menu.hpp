#pragma once
// The endless set-up (scene 5): the last screen before an endless run. The player picks
// the start biome with two arrows (thirteen, wrapping), the difficulty 1 to 5 and the
// mode (Classic or Shuffle), may open three help pages, and starts the run with "Begin!"
// (scene 3); back returns to the endless character select (scene 4). Every visit starts
// from the meadows, difficulty 1 and Classic. On the first visit after each start of the
// program a welcome window explains the mode; while it or the help panel is open the
// choices and "Begin!" do nothing, and back still leaves.
#include <array>
#include <string>

#include "ids/menus_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::menus {

// The biomes of the set-up, in the order of the arrows: scene numbers and name keys.
inline constexpr int arcade_biome_count = 13;
int arcade_biome_scene(int index);
const char* arcade_biome_key(int index);

class ArcadeMenuController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_menu_controller;
    static constexpr const char* kind_name = "arcade_menu_controller";

    double level_select = 0;
    std::array<std::string, arcade_biome_count> level_list;
    std::string text_start_level, text_difficulty, text_game_mode;
    std::string button_text;

    void on_create() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_draw() override;
};

class ArcadeMenuArrow : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_menu_arrow;
    static constexpr const char* kind_name = "arcade_menu_arrow";
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
};

class ArcadeMenuDifficulty : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_menu_difficulty_buttons;
    static constexpr const char* kind_name = "arcade_menu_difficulty_buttons";
    double difficulty = 1;
    std::string text;
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override;
};

class ArcadeMenuMode : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_menu_mode;
    static constexpr const char* kind_name = "arcade_menu_mode";
    std::string text;
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override;
};

class ArcadeMenuHelp : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_menu_help;
    static constexpr const char* kind_name = "arcade_menu_help";
    double show_help = 0;
    double page = 0;
    std::string text;
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
    void on_key(const KeyEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void toggle();
    void turn(int by);
};

class ArcadeMenuTutorialArrow : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_menu_tutorial_arrow;
    static constexpr const char* kind_name = "arcade_menu_tutorial_arrow";
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class ArcadeMenuTutorial : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_menu_tutorial;
    static constexpr const char* kind_name = "arcade_menu_tutorial";
    std::string text;
    std::string button_text;
    void on_create() override;
    void on_begin_step() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class ArcadeMenuBack : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_menu_back;
    static constexpr const char* kind_name = "arcade_menu_back";
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
    void on_key(const KeyEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void press();
};

}  // namespace pelg::menus
