#pragma once
// The challenge hero, kind `challenge_player` (450): the reduced hero of the challenge
// boards. He walks by himself from tile centre to tile centre (the walker's step choice),
// waits at junctions for a tap, stops and resumes on taps (the walker's tap rules under
// `board::challenge_hero_taps`), slides straight over the ice lake, is thrown by kicks and
// hopped back by bumps, fights in alternating blows and counts his statuses down.
//
// He is built on the story hero's class so that the fights, the statuses and the drawing
// are the hero's own (the hero's hooks run on him), but he is a kind of his own: no death,
// no level-up, no fleeing, no abilities, no Horde, no status display, no purse. The
// challenge controllers start and stop him through `move_speed`; his health is the global
// `energy`, which he never refills.
#include "hero/hero.hpp"

namespace pelg::challenges {

class ChallengePlayer : public hero::Hero {
public:
    static const KindNumber kind_number;  // kind::challenge_player, given in the .cpp
    static constexpr const char* kind_name = "challenge_player";
    // A kick flight lasts 50 frames, a bump hop 20.
    static constexpr double kick_rate = 0.02, bump_rate = 0.05;

    ChallengePlayer();

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_user(int n) override;
    void on_view_boundary() override {}
    void on_draw_overlay() override {}

    // --- blocks of the step, in their order (public for the tests) ---
    void start_step();
    void move();
    void exits_watch();
    void lake();
    void wait_and_stop();
    void walk_cycle();
    void tint();
    void flight();
    void statuses();
};

// The challenge hero of the scene, or nothing.
ChallengePlayer* the_challenge_player();

// The cue of a challenge hazard that strikes the hero: a hit effect at the point of
// contact, haptic effect 43, the hit sound and the hero's hurt voice.
void hurt_cue(double x, double y);

}  // namespace pelg::challenges
