#pragma once
// What the challenge tests share: entering a challenge scene from the main menu as the
// world map would, and pressing its begin button as a player does.
#include <string>

#include "challenges/common/challenge.hpp"
#include "challenges/common/challenge_player.hpp"
#include "frame/text_button.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "support/harness.hpp"
#include "worldmap/world_map_icon.hpp"
#include "worldmap/world_map_progress.hpp"

namespace pelg::challenges::test {

// Goes to a challenge scene and runs until its intro shows the begin button.
inline bool enter_challenge(pelg::test::Game& g, int scene) {
    if (!g.step_until([&] { return g.rt().scene() == scene::main_menu && input_globals().control == 1; }, 800))
        return false;
    g.script(std::to_string(g.frame() + 1) + " goto " + std::to_string(scene) + "\n");
    return g.step_until(
        [&] {
            return g.rt().scene() == scene && the_challenge() && g.rt().count(TextButton::kind_number) > 0 &&
                   g.rt().count(kind::fade) == 0;
        },
        600);
}

// A game that has just finished the level `level` opens the world map; a tap on the
// challenge icon that leads to `scene` walks the figure there and another enters it, as a
// player does. Runs until the challenge's intro shows its begin button; whether it got there.
inline bool enter_from_map(pelg::test::Game& g, int level, int scene) {
    frame_globals().current_room = level;
    frame_globals().new_level = 1;
    if (!g.step_until([&] { return g.rt().scene() == scene::main_menu && input_globals().control == 1; }, 800))
        return false;
    g.script(std::to_string(g.frame()) + " goto 11\n");
    if (!g.step_until([&] { return g.rt().scene() == scene::world_map && worldmap::the_progress(); }, 400))
        return false;
    worldmap::WorldMapIcon* icon = nullptr;
    const bool offered = g.step_until(
        [&] {
            icon = nullptr;
            g.rt().each(kind_number("world_map_side_icon"), [&](Entity& e) {
                auto* i = dynamic_cast<worldmap::WorldMapIcon*>(&e);
                if (i && i->goto_scene == scene) icon = i;
            });
            return icon && icon->active == 1 && input_globals().control == 1;
        },
        800);
    if (!offered) return false;
    auto tap_icon = [&] {
        const View& v = g.rt().view();
        g.tap_now(icon->x - v.x, icon->y - 40 - v.y);
        g.step(2);
    };
    tap_icon();
    const bool entered = g.step_until(
        [&] {
            if (g.frame() % 20 == 0 && g.rt().scene() == scene::world_map && input_globals().control == 1) tap_icon();
            return g.rt().scene() == scene;
        },
        1200);
    return entered && g.step_until(
                          [&] {
                              return the_challenge() && g.rt().count(TextButton::kind_number) > 0 &&
                                     g.rt().count(kind::fade) == 0;
                          },
                          400);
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
