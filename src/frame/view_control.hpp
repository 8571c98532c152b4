#pragma once
// The view control: one entity for the whole run of the program. It fits the view to
// the display at every scene start, counts the play time, grants the lifetime
// achievements, logs in to the game service once after start, and on the desktop build
// shows the game's pointer and answers the developer keys.
#include <array>
#include <optional>
#include <string>

#include "ids/frame_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

struct LifetimeThreshold {
    int counter;  // 0 enemies killed, 1 tiles swapped, 2 jewels collected, 3 skill used
    double threshold;
    int achievement;
};
const std::array<LifetimeThreshold, 16>& lifetime_thresholds();

// The scene of an F6 word ("meadows" 15, ...), or nothing.
std::optional<int> developer_scene(const std::string& word);
// Sets the hero from an F5 code such as "2,1,0".
void apply_hero_code(const std::string& code);

class ViewControl : public Entity {
public:
    static constexpr KindNumber kind_number = kind::view_control;
    static constexpr const char* kind_name = "view_control";
    std::array<bool, 16> achievement{};
    bool pointer_shown = true;
    bool pointer_pressed = false;

    void on_create() override;
    void on_scene_start() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_service_reply(const ServiceReply& r) override;
    void on_screen_pressed(const TouchEvent&) override { pointer_pressed = true; }
    void on_screen_released(const TouchEvent&) override { pointer_pressed = false; }
    void on_key(const KeyEvent& k) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// Fits the view to the display: 768 wide, as high as the display's aspect asks.
void fit_view();
// Runs the whole start-up again (the desktop build's restart key).
void restart_game();

}  // namespace pelg
