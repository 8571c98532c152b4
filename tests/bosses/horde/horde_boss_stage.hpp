#pragma once
// The stages the Horde's boss tests share: a closed board (the hero stays where he is put)
// with a form of the boss at its place and the hero below it, and the developer key pressed
// on the desktop, Android and iOS builds in turn.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "board/board_stage.hpp"
#include "game/game.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "platform/runtime/options.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::bosses::horde::test {

template <class Boss>
struct BossStage {
    hero::test::HeroStage stage;
    Boss* boss = nullptr;
    hero::Hero* hero = nullptr;

    // The board laid with `cell`, the hero on its tile with 1000 of 1000 health, the boss at
    // (x, y).
    BossStage(double x, double y, int hero_column, int hero_row, const std::string& cell) {
        stage.lay_all(cell);
        hero = stage.hero_at(hero_column, hero_row);
        progression_globals().max_energy = 1000;
        progression_globals().energy = 1000;
        boss = stage.rt().create<Boss>(x, y);
    }
    Runtime& rt() { return stage.rt(); }
    void step(int n = 1) { stage.step(n); }
    int count(KindNumber k) { return rt().count(k); }
    // Holds the hero where he was put.
    void hold_hero(double hx, double hy) {
        hero->x = hx;
        hero->y = hy;
        hero->speed = 0;
    }
};

// For each build in turn, the boss alone at (x, y) on the board's stage scene with its
// decision timer (10) off, and F2 pressed on its second frame; two frames on, `check(boss,
// desktop)` looks at it.
template <class Boss, class Check>
void press_f2_on_each_build(double x, double y, Check&& check) {
    for (const char* os : {"desktop", "android", "ios"}) {
        SCOPED_TRACE(os);
        GameHooks hooks = game_hooks();
        hooks.first_scene = board::test::stage_scene;
        Options options;
        options.os = os;
        pelg::test::Game game(options, std::move(hooks));
        game.rt().deactivate_all();
        auto* boss = game.rt().create<Boss>(x, y);
        boss->set_timer(10, -1);
        game.step();
        game.script(std::to_string(game.frame()) + " key F2\n");
        game.step(2);
        check(*boss, std::string(os) == "desktop");
    }
}

}  // namespace pelg::bosses::horde::test
