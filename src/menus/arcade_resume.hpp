#pragma once
// The endless resume screen (scene 6), shown when the player enters the endless mode while
// the save file holds a saved run. "Continue" (chosen at entry, with the saved run's card
// shown) loads the run and goes straight into the endless scene; "New Game" goes to the
// endless character select and leaves the saved run in the file; back returns to the main
// menu.
//
// A run resumes once: the saved run stays in the file until the resumed run has reached its
// first frame of play in the endless scene (its stage end removes it then), so that the
// program ending anywhere between the accept and that frame loses nothing.
#include <string>

#include "ids/menus_kinds.hpp"
#include "menus/run_card.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::menus {

// The two choices: the scene gives one button `resume` 0 (Continue) and one 1 (New Game).
class ArcadeResumeButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_resume_button;
    static constexpr const char* kind_name = "arcade_resume_button";
    double resume = 0;
    std::string text;

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override;
    // The press's work (public for tests that press without a picture).
    void choose();
};

class ArcadeResumeAccept : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_resume_accept;
    static constexpr const char* kind_name = "arcade_resume_accept";
    double resume = 0;  // the choice it carries out: 0 Continue, 1 New Game

    void on_create() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& e) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void press();
};

// The description line and, while Continue is chosen, the saved run's card.
class ArcadeResumeLine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_resume_line;
    static constexpr const char* kind_name = "arcade_resume_line";
    std::string text;
    double load_select = 1;  // 1 the card shows (Continue), 0 it is hidden
    double width = 10;
    double move_id = 0;  // the hero's walk, 0 to 4
    RunCard card;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class ArcadeResumeBack : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_resume_back;
    static constexpr const char* kind_name = "arcade_resume_back";
    void on_create() override;
    void on_pressed(const TouchEvent& e) override;
    void on_key(const KeyEvent& e) override;
    void on_draw() override;
    void on_draw_overlay() override;
    void press();
};

}  // namespace pelg::menus
