#pragma once
// The boards around an endless stage in the endless scene (3), and the restart of a run.
//
// `arcade_stage_start` opens every stage: it resets the per-level counters, spells QUESTS,
// shows the stage's three quests (the stage generator has drawn them) under a light veil
// and holds the world (hero standing, input off, no scroll) until two taps: the first
// fills the build-up, the second lets the stage go at its start speed.
//
// `arcade_stage_end` closes every stage: it adds the stage to the run totals, spells
// STAGE CLEAR, shows the tally with the run score, settles the quests and throws one
// bonus jewel per jewel of each achieved quest's reward into the score, then offers the
// next biome (Classic: the successors of the one played; Shuffle: two from the shuffled
// order), "Submit Score" and "Save & Quit". A submission posts the score to the game
// service's leaderboard, keeps the local highscore and ends on the run-over board with
// "Start Over" and "Main Menu". A resumed run opens it straight at the choice.
//
// Phases of the stage end: 0 veil, 1 letters, 2 tally (taps), 3 the choice is built,
// 4 waiting for a choice, 5 the next stage, 6 run-over letters, 7 run-over board,
// 99 leaving for the main menu.
//
// A resumed run's saved copy stays in the file until the run plays: the stage end opened
// for it removes it on its first frame, so a run resumes once and nothing is lost if the
// program ends on the way into the endless scene.
#include <array>
#include <string>
#include <vector>

#include "ids/levelflow_kinds.hpp"
#include "levelflow/quest_rows.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::levelflow {

class ArcadeStageStart : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_stage_start;
    static constexpr const char* kind_name = "arcade_stage_start";
    static constexpr int letters_frames = 41;  // phase 1 begins on the frame after
    static constexpr double full_clock = 5;
    static constexpr std::array<double, 3> row_from{1, 2.5, 4};

    double phase = 0;
    double show = 0;
    double letter_clock = 0;
    std::array<QuestCopy, 3> quests{};

    void on_create() override;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_draw() override {}
    void on_draw_overlay() override;

private:
    void hold() const;
    void leave();
};

class ArcadeBonusJewel : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_bonus_jewel;
    static constexpr const char* kind_name = "arcade_bonus_jewel";
    static constexpr double score_points = 10;
    double add = 0.01;

    void on_create() override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

class ArcadeStageEnd : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_stage_end;
    static constexpr const char* kind_name = "arcade_stage_end";
    static constexpr std::array<double, 3> flight_start{8, 10.5, 12};
    static constexpr std::array<double, 3> row_from{8, 10, 12};

    double phase = 0;
    double black_alpha = 0;
    double show = 0;
    double letter_clock = 0;
    double resumed = 0;  // 1: opened for a saved run being resumed
    std::array<QuestCopy, 3> quests{};
    std::array<double, 3> rewards{};
    double arcade_time = 0, arcade_enemy = 0, arcade_tile = 0, arcade_level = 0;
    std::string button_text;

    void on_create() override;
    void on_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_user(int n) override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_overlay() override;

    // The world names the choice offers now (one or two; Classic or Shuffle), as text keys.
    std::vector<std::string> offer_keys();

private:
    void tally_and_settle();
    void build_choice();
    void next_stage();
    void submit();
    void reward_runs();
    void share_poll();
    void draw_tally() const;
    void draw_run_over() const;
    std::array<double, 3> full_reward_{};
    bool run_released_ = false;  // a resumed run's saved copy has left the file
};

// Whether the stage end settles a quest as achieved: a quest to stay below or never to
// happen that is still open, a quest to reach or to happen that was solved.
bool stage_quest_achieved(double type, double state);

// The next biomes of the Classic order after `biome` (one or two scene numbers, the upper
// button first); none for a scene no stage plays.
std::vector<int> classic_successors(double biome);

// The scene number of a biome's world-name key, or -1.
int biome_of_key(const std::string& key);
// The world-name key of a biome, or "".
std::string key_of_biome(double biome);

// Prepares the globals for a fresh run of the same hero line, gender, difficulty and mode,
// in the biome the run began in.
void restart_arcade();

// Hands the run restart to the text buttons (part of the level flow's `install`).
void install_arcade_stage();

}  // namespace pelg::levelflow
