#pragma once
// What the challenge tests share: entering a challenge scene from the main menu as the
// world map would, and pressing its begin button as a player does.
#include <string>

#include "challenges/common/challenge.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/text_button.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/input_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {

// Goes to a challenge scene and runs until its intro shows the begin button.
inline bool enter_challenge(pelg::test::Game& g, int scene) {
    if (!g.step_until([&] { return g.rt().scene() == 2 && input_globals().control == 1; }, 800)) return false;
    g.script(std::to_string(g.frame() + 1) + " goto " + std::to_string(scene) + "\n");
    return g.step_until(
        [&] {
            return g.rt().scene() == scene && the_challenge() && g.rt().count(TextButton::kind_number) > 0 &&
                   g.rt().count(kind::fade) == 0;
        },
        600);
}

// Taps the begin button where it shows (3 segments from x 240, at 0.87 of the view's height)
// and runs until the challenge runs.
inline bool begin(pelg::test::Game& g) {
    g.step(2);  // the button takes its touch area a frame after creation
    g.tap_now(384, 0.87 * g.rt().view().h);
    return g.step_until([&] { return the_challenge()->phase == Challenge::phase_running; }, 10);
}

// Ends a running challenge on the next frame, as an object that decides it early does.
inline void end_now(pelg::test::Game& g) {
    the_challenge()->set_timer(Challenge::timer_clock, 1);
    g.step(2);
}

}  // namespace pelg::challenges::test
