#pragma once
// The difficulty select (scene 8): EASY, NORMAL and HARD, NORMAL chosen on every visit,
// and HARDER hidden behind five taps in a row on HARD (five more turn it back). Every tap
// writes the global `difficulty` at once. Accept begins the story: it writes the new
// adventure's slot with the hero just chosen and goes to the intro; back
// returns to the character select.
#include <string>

#include "frame/message_box.hpp"
#include "ids/menus_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

// The caption and description keys of difficulty 1 to 4.
const char* difficulty_caption_key(double level);
const char* difficulty_description_key(double level);

class DifficultyButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::difficulty_button;
    static constexpr const char* kind_name = "difficulty_button";

    double difficulty = 1;
    double tap_count = 0;
    std::string text;

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override;
    void refresh();
    // The tap's work (public for the tests that tap without a picture).
    void tap();
};

class DifficultyLine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::difficulty_line;
    static constexpr const char* kind_name = "difficulty_line";
    double width = 10;
    std::string text;
    Ref<MessageBox> msg_head;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class DifficultyAccept : public Entity {
public:
    static constexpr KindNumber kind_number = kind::difficulty_accept;
    static constexpr const char* kind_name = "difficulty_accept";
    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class DifficultyBack : public Entity {
public:
    static constexpr KindNumber kind_number = kind::difficulty_back;
    static constexpr const char* kind_name = "difficulty_back";
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
    void on_key(const KeyEvent& e) override;
    void press();
};

}  // namespace menus
}  // namespace pelg
