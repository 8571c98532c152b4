#pragma once
// The challenge frame: what the controllers of the eleven timed challenges share. A
// challenge scene holds a fixed board of placed tiles that never scrolls, the challenge
// hero and one controller whose kind bears the scene's name (`challenge01` ...), a child
// of the parent kind `challenge`, which is the common address: a challenge jewel adds its
// worth to `points` of the `challenge` in the scene.
//
// The phases: 0 the intro (from creation; the intro box opens two frames later with the
// begin button), 99 running (from the begin button: the clock in timer 3, the spawner in
// timer 2, the hero walking, input on), 1 over (the clock has fired: the removals, the win
// or loss window, on a win the reward credited into the pocket up to 999 and the rest into
// the bank, and the challenge's number appended to `challenge_list`).
//
// Each challenge gives its values in a `ChallengeRules` row and its own rules through the
// virtual members below; everything else is the frame's.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/text_button.hpp"
#include "ids/challenges_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::challenges {

// What the clock's banner shows beside the clock.
enum class Display { points, hearts, clock_only };

// The frame values in which the challenges differ.
struct ChallengeRules {
    int number = 0;  // 1 to 11, the number appended to `challenge_list` on a win
    int scene = -1;
    std::string_view title_key;             // `WM_challengeNN`
    std::string_view description_key;       // `CH_challengeNNdesc`, "<TIME>" the limit in seconds
    double sheet = 61;                      // the tile sheet every tile takes
    std::array<double, 4> limit_seconds{};  // by difficulty 1 to 4
    bool fixed_limit = false;               // the description states the limit itself
    double hero_speed = 4;
    bool swap_cursor = true;
    bool spawner = false;  // timer 2 runs `spawn` from 30 frames after the start
    Display display = Display::points;
    std::string_view heart_picture = "spr_heart_small";  // a heart of the banner's row
    std::string_view result_key;                         // `CH_challengeresultsNN`
    double title_valign = 1;                             // the title's place in its box from the top: 0 top, 1 middle
    double clock_drop = 0;                               // how far below the usual place the clock's banner stands
};

class Challenge : public Entity, public ButtonTarget {
public:
    static constexpr KindNumber kind_number = kind::challenge;
    static constexpr const char* kind_name = "challenge";

    static constexpr int timer_intro = 0, timer_spawn = 2, timer_clock = 3;
    static constexpr double phase_intro = 0, phase_running = 99, phase_over = 1;
    static constexpr int first_spawn = 30;
    static constexpr double pocket_cap = 999;
    // The clock turns red from this many frames left.
    static constexpr int red_from = 300;
    // The music: the challenge's loop, the win and the loss.
    static constexpr int music_play = 4, music_lose = 5, music_win = 6;

    double phase = phase_intro;
    double points = 0;
    double time_limit = 0;  // frames
    // Hearts, where the challenge counts them (the banner shows them for `Display::hearts`).
    double energy = 0, max_energy = 0;
    // On a win: the reward credited and what went to the bank past the pocket's cap.
    double reward_paid = 0, reward_banked = 0;

    // The rules of a child; the parent kind itself has none and does nothing.
    const ChallengeRules* rules = nullptr;

    void on_create() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;

    // The time limit of a difficulty (1 to 4; anything else reads as 2), in frames.
    double limit_for(double difficulty) const;
    // The clock's text for a number of frames left: whole seconds (two digits at least),
    // the separator, the hundredths; the separator is written ':'.
    static std::string clock_text(int frames_left);
    // The clock's tint: untinted while more than 300 frames are left, red from 300 down.
    static gfx::Colour clock_colour(int frames_left);
    // The pocket and the bank after a reward: the pocket up to the cap, the rest banked.
    struct Credit {
        double pocket = 0, paid = 0, banked = 0;
    };
    static Credit credit(double pocket, double reward);

protected:
    // --- what a challenge adds ---
    virtual bool won() const { return false; }
    virtual double reward() const { return points; }
    // The number on the result line.
    virtual double result_number() const { return points; }
    // The hearts the banner shows for `Display::hearts` (a row of `max_energy`).
    virtual double hearts_shown() const { return energy; }
    // What the end removes.
    virtual void removals() {}
    // One run of the spawner (timer 2).
    virtual void spawn() {}
    // What the challenge adds to the intro, after the boxes and the tile sheet.
    virtual void own_intro() {}
    // The challenge's own starting steps and its own step.
    virtual void own_start() {}
    virtual void own_step() {}
    // The challenge's own overlay, drawn in every phase before the clock and the score.
    virtual void own_overlay() {}
    // What the challenge does first at the intro, before the boxes.
    virtual void before_intro() {}
    // Whether the end shows its window: false when another ending of the run is already on
    // screen, and the end then only stops the run (no window, no reward, no music).
    virtual bool shows_end_window() const { return true; }
    // The challenge's own steps of the end, after the removals and before the window.
    virtual void own_end() {}
    // What a win pays beside the frame's reward.
    virtual void own_win() {}

    // The frames to the next spawn: a tenth of the frames left on the clock, at least 30.
    virtual double spawn_gap() const;
    // Arms the spawner for the next spawn.
    void next_spawn();
    // Removes every entity of a kind.
    static void remove_all(KindNumber k);

private:
    void intro();
    void start();
    void end();
    void take_sheet() const;
    void draw_clock() const;
    void draw_points() const;
    void draw_hearts() const;
};

// The challenge controller in the scene, or nothing.
Challenge* the_challenge();

// Gives a challenge's points a jewel's worth (nothing when there is no controller).
void add_points(double worth);

// The controllers' fields by name, for traces and scripts.
std::vector<FieldAccess> challenge_fields();

// Registers a child controller kind of `challenge`.
template <class T>
bool register_challenge() {
    return register_kind<T, Challenge>({.fields = challenge_fields()});
}

}  // namespace pelg::challenges
