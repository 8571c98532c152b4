#pragma once
// Ghost Hunt, challenge 04 (`challenge04`, scene 42, beside the dark forest): a tapping game
// on a board of closed tiles, with no hero and no swaps. Haunted eyes open on the tiles in
// growing waves (1, 1, 2, 2, 3, 3 ... eyes), stay open about two seconds and close again;
// 50 eyes tapped before the clock runs out win 80 jewels.
//
//   - `challenge_eye`: opens for 35 frames and closes for 35; a tap (whatever the input
//     lock) counts it once, and it then glows yellow to red, shakes and grows for 30 frames
//     before it goes. A tap on a closing eye rustles.
#include "challenges/common/challenge.hpp"
#include "frame/colour_ramp.hpp"

namespace pelg::challenges {

class GhostHunt : public Challenge {
public:
    static constexpr KindNumber kind_number = kind::challenge04;
    static constexpr const char* kind_name = "challenge04";
    static constexpr double target = 50;
    static constexpr double prize = 80;
    // A new eye's tile is drawn at most this often; the last draw is taken as it is.
    static constexpr int place_tries = 100;
    // The wait after a wave: this many frames for every eye on the board.
    static constexpr int wait_per_eye = 15;
    static constexpr double wave_growth = 0.5;

    double eyes_touched = 0;
    double eye_number = 1;  // the wave-size counter; a wave has its whole part of eyes

    GhostHunt();

    void on_create() override;

protected:
    bool won() const override { return eyes_touched >= target; }
    double reward() const override { return prize; }
    double result_number() const override { return eyes_touched; }
    void spawn() override;
    void own_step() override;
};

class ChallengeEye : public Entity {
public:
    static constexpr KindNumber kind_number = kind::challenge_eye;
    static constexpr const char* kind_name = "challenge_eye";
    static constexpr double open_rate = 0.25;
    static constexpr double wide_open = 8.75;
    static constexpr double shut = 0.1;
    static constexpr int touched_frames = 30;
    static constexpr double grown = 1.5, growth = 0.05;
    static constexpr double shake = 3;
    static constexpr double front_depth = -99999, touched_depth = 15000;
    static constexpr gfx::Colour ramp_yellow = 64767, ramp_red = 255;

    double x_start = 0, y_start = 0;
    double index_inc = 1;  // 1 while opening, 0 once closing
    ColourRamp ramp;

    bool touched() const { return timer(0) >= 1; }

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& t) override;
    void on_animation_end() override;
    void on_draw() override;
};

const ChallengeRules& ghost_hunt_rules();

}  // namespace pelg::challenges
