#pragma once
// The level pause: the `pause_button` in the top-right corner of every level. A press on
// it freezes the level (every other entity suspended, so timers, the level clock and the
// play time stand still; every sounding effect paused, only the music goes on) and opens
// the pause menu over an opaque backdrop: a copy of the status band, the rows "Restart
// Level", "Options" and "World Map" ("Start Over" and "Main Menu" in the endless scene)
// and the level's quests. The options page hosts the shared options controls; leaving it
// rescales the world speeds to the new difficulty and writes the settings.
//
// The pause wakes only what it suspended itself and resumes only the sounds it paused, so
// a lesson that holds the swap input back keeps it held after the pause. Leaving the level
// from the menu stops the paused sounds, and a second tap while the scene change is under
// way does nothing.
//
// It also switches the Horde scene's music from its first track to the looped second one,
// paused or not.
#include <string>
#include <vector>

#include "ids/menus_kinds.hpp"
#include "menus/options_controls.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

namespace menus {

// A world speed made for difficulty `from` brought to difficulty `to` (by the plans' speed
// factors of the difficulties).
double rescaled_speed(double speed, double from, double to);

// The rows of the pause page and the back square, in view coordinates of height h.
inline constexpr double row_restart = 0.19, row_options = 0.30, row_map = 0.41;
bool on_pause_row(double x, double y, double row, double h);
bool on_back_square(double x, double y);

// The Horde's first track and how far into it the music turns to the second.
inline constexpr int horde_track_a = 26, horde_track_b = 27;
inline constexpr double horde_switch_seconds = 47.98;

class PauseButton : public Entity, public OptionsHost {
public:
    static constexpr KindNumber kind_number = kind::pause_button;
    static constexpr const char* kind_name = "pause_button";

    double pause = 0;  // 0 running, 1 paused
    double phase = 0;  // 0 pause page, 1 options page
    double old_difficulty = 2;
    double music_switch = 0;
    double tmp_jewels = 0;
    double quest1_solved = 0, quest2_solved = 0, quest3_solved = 0;
    double quest1_type = 0, quest2_type = 0, quest3_type = 0;
    double quest1_no = 0, quest2_no = 0, quest3_no = 0;
    double quest1_prog = 0, quest2_prog = 0, quest3_prog = 0;
    std::string text_difficulty, text_music, text_sound, text_language;
    SpriteId weapon_sprite = no_sprite;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& e) override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_key(const KeyEvent& e) override;
    void on_user(int n) override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_overlay() override;

    // The press on the button: pauses a running level or resumes a paused one (only while
    // input is on and on the pause page).
    void toggle();
    // Leaves the options page: the speeds rescaled, the controls removed, the settings written.
    void leave_options();
    // Whether the menu has asked to leave the level (restart or map): from then on no row acts.
    bool leaving() const { return leaving_; }
    // The entities the pause suspended, and the sounds it paused.
    const std::vector<Id>& suspended() const { return suspended_; }
    const std::vector<audio::VoiceId>& paused_sounds() const { return paused_sounds_; }

private:
    void freeze();
    void wake();
    void leave_level(bool restart);
    void fetch_texts();
    void open_options_page();
    void draw_status_copy();
    void draw_pause_page();
    void draw_options_page();

    std::vector<Id> suspended_;
    std::vector<audio::VoiceId> paused_sounds_;
    bool leaving_ = false;
};

// Fills the level controller's pause-button hook (called from the game's install).
void install_level_pause();

}  // namespace menus
}  // namespace pelg
