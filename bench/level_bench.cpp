// A scrolling level frame: the meadow with its full board, the Horde at the edge and 60
// objects fed from the plan, the board moving at 4 pixels a frame so a line comes round
// every 32 frames. Logic alone (no drawing) and a whole frame drawn through offscreen GL
// with its number of draw calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/block.hpp"
#include "state/board_globals.hpp"
#include "board/controller.hpp"
#include "board/tile.hpp"
#include "game/game.hpp"
#include "state/plan_globals.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/host.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace {

using namespace pelg;

// An obstacle standing on its tile, shown with a picture from another page than the tiles.
class BenchObject : public board::Block {
public:
    static constexpr KindNumber kind_number = 1998;
    static constexpr const char* kind_name = "bench_object";
    void on_create() override {
        Block::on_create();
        sprite_index = sprites().find("spr_horde_face");
        image_speed = 0.2;
    }
};
const bool registered = register_kind<BenchObject, board::Block>();

constexpr int plan_rows = 4000;
constexpr double scroll = 4;

std::unique_ptr<Host> level_game(bool draw) {
    GameHooks hooks = game_hooks();
    hooks.first_scene = 15;
    Options options;
    options.headless = true;
    options.null_renderer = !draw;
    options.draw = draw;
    options.seed = 1;
    auto game = std::make_unique<Host>(std::move(options), std::move(hooks));
    if (!game->boot()) return nullptr;
    board::Controller* c = board::controller();
    if (!c || game->runtime().count(board::Tile::kind_number) == 0) return nullptr;
    // Five or six objects a line: about 60 on the eleven lines of the board.
    plan_globals().level_plan.resize(plan_rows, 6);
    for (int r = 0; r < plan_rows; ++r)
        for (int l = 0; l < 6; ++l)
            plan_globals().level_plan.set(r, l, Value((l + r) % 6 == 0 ? -1.0 : double(BenchObject::kind_number)));
    board_globals().world_speed_start = board_globals().world_speed_end = scroll;
    c->static_speed = 1;
    c->world_speed = 1;
    // Fill the board with objects before measuring.
    for (int i = 0; i < 11 * 32 + 4; ++i) game->step();
    return game;
}

void keep_feeding() {
    if (board_globals().progress > plan_rows - 10) board_globals().progress = 1;
}

void BM_LevelFrameLogic(benchmark::State& state) {
    auto game = level_game(false);
    if (!game) return state.SkipWithError("the level did not start");
    game->runtime().draw_enabled = false;
    for (auto _ : state) {
        game->step();
        keep_feeding();
    }
    state.counters["objects"] = game->runtime().count(BenchObject::kind_number);
    state.counters["tiles"] = game->runtime().count(board::Tile::kind_number);
}
BENCHMARK(BM_LevelFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameDrawn(benchmark::State& state) {
    auto game = level_game(true);
    if (!game) return state.SkipWithError("no offscreen GL or the level did not start");
    for (auto _ : state) {
        game->step();
        keep_feeding();
    }
    state.counters["draw_calls"] = gfx::renderer().draw_calls();
    state.counters["objects"] = game->runtime().count(BenchObject::kind_number);
}
BENCHMARK(BM_LevelFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
