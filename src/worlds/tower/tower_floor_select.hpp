#pragma once
// The tower's floor select (scene 30): the tower's face with an entry for floors 1, 5 and
// 10. Floor 1 is always open; floors 5 and 10 once their checkpoint has been reached
// (`tower_level_unlocked`), and are drawn dimmed before. A first tap highlights an entry, a
// second tap on it enters the tower at that floor. The face scrolls with a drag; the world
// map's button and the back key lead back to the world map.
#include "frame/text_button.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

inline constexpr double tower_select_height = 2048;  // the scene's height

class TowerSelectController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_select_controller;
    static constexpr const char* kind_name = "tower_select_controller";

    double mouse_pressed = 0;  // 1 while a drag that began with input on is held
    double save_y = -1;        // its y when the drag began
    double save_my = -1;       // the finger's y from the view's top when the drag began

    TowerSelectController();
    void on_create() override;
    void on_timer(int n) override;
    void on_begin_step() override;
    void on_end_step() override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_screen_released(const TouchEvent& e) override;
    void on_key(const KeyEvent& k) override;
    void on_draw() override;
};

class TowerLevelMarker : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_level_marker;
    static constexpr const char* kind_name = "tower_level_marker";

    double level = 0;  // the floor index it enters: 0, 4 or 9
    std::string text;  // "Level"

    TowerLevelMarker();
    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override;
    bool usable() const { return image_alpha >= 1; }
};

// The world map's button at the foot of the screen, which stays there while the tower's face
// scrolls: a text button going to the world map that follows the view.
class TowerSelectBack : public TextButton {
public:
    static constexpr KindNumber kind_number = kind::tower_select_back;
    static constexpr const char* kind_name = "tower_select_back";
    static constexpr double foot = 0.9;  // its place, a share of the view's height from its top
    void on_create() override;
    void on_end_step() override;
    void on_draw_overlay() override;
};

// Whether the entry of a floor index is open with a checkpoint reached: floor index 0
// always, 4 and 9 once `unlocked` has reached them.
bool tower_entry_open(double level, double unlocked);

}  // namespace pelg::worlds
