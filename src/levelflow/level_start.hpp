#pragma once
// The level start (`level_start`): the quest preview that opens a story level. The level
// controller makes it at (0, 0) as the level scene begins (not in the Horde, the boss
// arenas, the endless scene, the secret boss, the secret challenge and the tutorial
// level). It resets the per-level counters, draws the level's three quests and holds the
// world still: every frame the hero stands, input is off and the board does not scroll.
// It spells QUESTS (one letter every 4 frames from its 10th frame), shows the three quest
// rows one after another and waits for a tap: the first fills its clock, the second lets
// the level go, with input back, the scroll at the level's start speed and the hero at
// his class's walking speed.
//
// Phases: 0 the letters (41 frames), 1 the rows (taps accepted), 2 it removes itself.
#include <array>

#include "ids/levelflow_kinds.hpp"
#include "levelflow/quest_rows.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::levelflow {

class LevelStart : public Entity {
public:
    static constexpr KindNumber kind_number = kind::level_start;
    static constexpr const char* kind_name = "level_start";
    static constexpr int letter_count = 6;
    static constexpr int first_letter_frame = 10;
    static constexpr int letters_every = 4;
    static constexpr int letters_frames = 41;  // phase 1 begins on the frame after
    static constexpr double full_clock = 5;
    static constexpr std::array<double, 3> row_from{1, 2.5, 4};
    static constexpr std::array<double, 3> row_line{0.35, 0.5, 0.65};

    double phase = 0;
    double congrats = 0;  // the letter clock
    double show = 0;      // the reveal clock, 20 frames a unit, at most 5
    std::array<QuestCopy, 3> quests{};

    void on_create() override;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_draw() override {}
    void on_draw_overlay() override;

private:
    void hold() const;
    void leave();
    int phase_frames_ = 0;
};

// What the level controller makes when a level scene begins.
void make_level_start();

}  // namespace pelg::levelflow
