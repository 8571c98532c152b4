#pragma once
// The level end (`level_end`): the results screen of a story level. The goal line, the
// forest, ruins and sea bosses, the secret boss's armor reward and the tower's last floor
// create it at (0, 0). In the moment of its creation it stops the hero, takes input away,
// settles the three quests, banks the hero's purse and the rewards of the solved quests
// into the pocket (at most 999; the deposit is not touched) and records a found crystal
// shard. Then it halts the scroll, flies in CONGRATULATIONS one letter every 4 frames,
// reveals the hero's figures, the level's statistics and the quest rows by its reveal
// clock, flies one reward jewel per jewel of each solved quest into the shown purse, and
// on a tap records the level's completion and asks for the world map (or, after the
// tower in the first game, the tower's closing cut scene).
//
// Phases: 0 stops the world (one frame), 1 the letters (81 frames), 2 the reveal (taps
// accepted), 3 the records and the scene change (one frame), 4 done. Input never comes
// back: `control` stays 0 until the next scene.
#include <array>
#include <string>

#include "ids/levelflow_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::levelflow {

// The lines of the level end's parts on a view H pixels high. They keep to the shares of
// H the screen was laid out in (the word at 0.1 H, the figures at 0.17 H, the panel's first
// line at 0.25 H, the rows at 0.55, 0.7 and 0.85 H, the prompt at 0.95 H) where those
// leave room, and otherwise each stands as high as the one above lets it: the word whole
// below the status band, and every part clear of the one above.
struct LevelEndLayout {
    double word = 0;     // CONGRATULATIONS lands centred on it
    double figures = 0;  // the hero's level line, and the purse the reward jewels fly to
    double panel = 0;    // the statistics panel's first row of cells
    std::array<double, 3> rows{};
    double prompt = 0;
};
LevelEndLayout level_end_layout(double h);

class LevelEnd : public Entity {
public:
    static constexpr KindNumber kind_number = kind::level_end;
    static constexpr const char* kind_name = "level_end";
    static constexpr double purse_cap = 999;
    static constexpr int letter_count = 15;
    static constexpr int letters_every = 4;
    static constexpr int letters_frames = 81;  // phase 2 begins on phase 1's 82nd frame
    // Where each quest's sound and flight begin on the reveal clock (its row's line is the
    // layout's, below).
    static constexpr std::array<double, 3> flight_start{8, 10.5, 12};
    static constexpr std::array<double, 3> row_from{8, 10, 12};

    double phase = 0;
    double congrats = 0.09;  // the letter clock
    double show = 0;         // the reveal clock, 20 frames a unit
    double show_quests = 0;
    double quest1_solved = 0, quest2_solved = 0, quest3_solved = 0;
    double quest1_reward = 0, quest2_reward = 0, quest3_reward = 0;
    double quest1_type = 0, quest2_type = 0, quest3_type = 0;
    double quest1_no = 0, quest2_no = 0, quest3_no = 0;
    double quest1_prog = 0, quest2_prog = 0, quest3_prog = 0;
    double tmp_jewels = 0;  // the purse shown on the screen

    void on_create() override;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_draw() override {}
    void on_draw_overlay() override;

    // The settled fields of quest n (0..2).
    double& solved(int n) { return n == 0 ? quest1_solved : n == 1 ? quest2_solved : quest3_solved; }
    double& reward(int n) { return n == 0 ? quest1_reward : n == 1 ? quest2_reward : quest3_reward; }

private:
    void settle();
    void letters_step();
    void records();
    void flights();
    void draw_figures(const LevelEndLayout& l) const;
    void draw_statistics(const LevelEndLayout& l) const;
    int phase_frames_ = 0;
    std::array<double, 3> full_reward_{};
};

// The level end of the running scene, if any.
LevelEnd* the_level_end();

// The records of a finished level (`new_level`, the rewarded videos, `current_room`,
// `level_played`); the scene to go to next: the world map, or after the tower floors in
// the first game the tower's closing cut scene.
int record_level_completion(int scene);

// Where the level time of a finished level shows as minutes (no wrap), a colon and
// two-digit seconds: "4:07".
std::string completion_time_text(double frames);

}  // namespace pelg::levelflow
