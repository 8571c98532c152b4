#pragma once
// Siren Choir, challenge 07 (`challenge07`, scene 45, beside the swamp): a choir of four
// sirens sits along the swamp's river under the banner and sings notes that weave down
// across the board. The hero has three hearts and loses one for every note that touches
// him; the player steers him by swapping tiles and tapping him. The controller orders a
// siren to sing ever more often as the clock runs down, now and then a chorus of four.
// Keeping a heart until the time runs out wins 120 jewels; harder difficulties give more
// time.
//
//   - `challenge_siren`: one singer, sitting on a river piece (she holds it against a
//     swap). Idle she breathes in a slow loop (frames 0 and 1); with two or more notes to
//     sing she sings in a quicker loop (frames 2 and 3). Each note comes at the second
//     frame of a loop, one a loop.
//   - `challenge_note`: a note that falls at 4 pixels a frame, weaving up to 40 degrees
//     either side of straight down; it costs the hero a heart, and counts as dodged when it
//     leaves the view untouched.
//   - `challenge_river`: a straight piece of the swamp's river, a board cell with its
//     ripples in two frames under the swamp's overlay.
#include "board/tile.hpp"
#include "challenges/common/challenge.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::challenges {

class SirenChoir : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge07;
    static constexpr const char* kind_name = "challenge07";
    static constexpr double hearts = 3;
    static constexpr double prize = 120;
    static constexpr double min_gap = 30;
    static constexpr int chorus_notes = 4;

    double notes_dodged = 0;

    SirenChoir();

    void on_create() override;

    // The chance that an order is a chorus, by difficulty (1 to 4; anything else reads as 2).
    static double chorus_chance(double difficulty);
    // The notes an order gives for a random real in [0, 1): one above the chorus chance,
    // else a chorus of four.
    static double order_notes(double difficulty, double roll);
    // The frames to the next order at a number of frames left on the clock: twice the
    // seconds left, at least 30.
    static double order_gap(double frames_left);

protected:
    bool won() const override { return energy > 0; }
    double reward() const override { return prize; }
    double result_number() const override { return notes_dodged; }
    void removals() override;
    void spawn() override;
    double spawn_gap() const override { return order_gap(timer(timer_clock)); }
    void own_step() override;
};

class ChallengeSiren : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_siren;
    static constexpr const char* kind_name = "challenge_siren";
    static constexpr double idle_rate = 0.05, sing_rate = 0.1;
    static constexpr double note_above = 24;

    double sing = 0;        // notes still to sing
    double loop = 0;        // the loop counter; the frame shown
    double sing_check = 0;  // 1 while she waits for her loop to start over

    void on_create() override;
    void on_step() override;
};

class ChallengeNote : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_note;
    static constexpr const char* kind_name = "challenge_note";
    static constexpr double fall_speed = 4;
    static constexpr double weave = 40;         // degrees either side of straight down
    static constexpr double weave_rate = 0.05;  // of `rot` a frame: a sway in 40 frames

    double rot = 0;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override;
};

class ChallengeRiver : public board::Tile {
public:
    static constexpr KindNumber kind_number = kind::challenge_river;
    static constexpr const char* kind_name = "challenge_river";
    static constexpr double water_rate = 0.05;

    double water = 0;  // [0, 2): its whole part is the frame shown

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void draw_carried(double px, double py) const override;
};

const ChallengeRules& siren_choir_rules();

}  // namespace pelg::challenges
