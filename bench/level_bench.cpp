// Level frames as they are played: the scene entered from the main menu, its quest preview
// tapped away, 300 frames of play, so the board carries the plan's objects and foes and the
// Horde stands at its edge; the meadow, and the sea boss's arena (the kraken, its tentacles
// and waves) beside it. Logic alone (no drawing), and the meadow drawn through offscreen GL
// with its number of draw calls. Each game has a data folder of its own, never the player's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/block.hpp"
#include "board/controller.hpp"
#include "board/horde.hpp"
#include "board/tile.hpp"
#include "game/game.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "state/board_globals.hpp"
#include "state/plan_globals.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"

namespace {

using namespace pelg;

constexpr int frames_of_play = 300;

std::unique_ptr<test::Game> played_level(int scene, bool draw) {
    std::unique_ptr<test::Game> game;
    try {
        game = std::make_unique<test::Game>(draw ? test::Game::drawn() : Options{});
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!game->goto_from_menu(scene, 1200)) return nullptr;
    game->step(frames_of_play);
    return game;
}

// Keeps the level going while it is measured: the hero never falls, and the plan never
// reaches its end (its goal line would end the level).
void keep_playing() {
    if (progression_globals().energy < 3) progression_globals().energy = 7;
    if (board_globals().progress > 12) board_globals().progress = 4;
}

void count(benchmark::State& state, Runtime& rt) {
    int entities = 0;
    rt.each_entity([&](Entity&) { ++entities; });
    state.counters["entities"] = entities;
    state.counters["foes"] = rt.count(kind::enemy);
    state.counters["tiles"] = rt.count(board::Tile::kind_number);
    state.counters["horde"] = rt.count(board::EvilHorde::kind_number);
}

void run_logic(benchmark::State& state, int scene) {
    auto game = played_level(scene, false);
    if (!game) return state.SkipWithError("the level did not start");
    game->rt().draw_enabled = false;
    for (auto _ : state) {
        game->step();
        keep_playing();
    }
    if (game->rt().scene() != scene) return state.SkipWithError("the scene ended while it was measured");
    count(state, game->rt());
}

void BM_LevelFrameLogic(benchmark::State& state) { run_logic(state, scene::level_meadow); }
BENCHMARK(BM_LevelFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_BossFrameLogic(benchmark::State& state) { run_logic(state, scene::level_sea_boss); }
BENCHMARK(BM_BossFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameDrawn(benchmark::State& state) {
    auto game = played_level(scene::level_meadow, true);
    if (!game) return state.SkipWithError("no offscreen GL or the level did not start");
    for (auto _ : state) {
        game->step();
        keep_playing();
    }
    if (game->rt().scene() != scene::level_meadow) return state.SkipWithError("the scene ended while it was measured");
    state.counters["draw_calls"] = gfx::renderer().draw_calls();
    state.counters["screens"] = gfx::renderer().fill_screens();
    count(state, game->rt());
}
BENCHMARK(BM_LevelFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
