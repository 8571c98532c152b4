// The board's costs on a full level board of 77 tiles (seven columns, eleven rows): one
// game frame with a swap held (the hold judges the target every frame, every tile steps
// and draws on the null backend), a random piece (the cross cap counts the board's closed
// tiles), and an occupant reshaping its tile toward free neighbours.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/board_geometry.hpp"
#include "state/board_globals.hpp"
#include "board/cursor.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "state/input_globals.hpp"
#include "game/game.hpp"
#include "platform/runtime/host.hpp"
#include "platform/runtime/script.hpp"
#include "support/temp_dir.hpp"

namespace {

using namespace pelg;
using namespace pelg::board;

// A meadow level with nothing on it but a full board and the cursor.
std::unique_ptr<Host> board_game() {
    GameHooks hooks = game_hooks();
    hooks.first_scene = 15;
    // A data folder of the benchmark's own, never the player's.
    static const test::TempDir data;
    Options options;
    options.headless = true;
    options.null_renderer = true;
    options.seed = 1;
    options.data_dir = data.path().string();
    auto game = std::make_unique<Host>(std::move(options), std::move(hooks));
    if (!game->boot()) return nullptr;
    game->runtime().deactivate_all();
    board_globals().world_direction = 270;
    input_globals().control = 1;
    for (int r = 1; r <= ring_rows; ++r)
        for (int c = 0; c < ring_columns; ++c) game->runtime().create<Tile>(column_centre(c), row_centre(r));
    game->runtime().create<Cursor>(0, 0);
    return game;
}

void BM_BoardFrameWithSwapHeld(benchmark::State& state) {
    auto game = board_game();
    if (!game) return state.SkipWithError("the game did not boot");
    std::string error;
    const auto hold = parse_script(
        std::to_string(game->frame()) + " press 0 320 448\n" + std::to_string(game->frame() + 1) + " move 0 448 576\n",
        error);
    game->add_script(*hold);
    game->step();
    game->step();
    for (auto _ : state) game->step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardFrameWithSwapHeld)->Unit(benchmark::kMicrosecond);

void BM_ChooseTileOnAFullBoard(benchmark::State& state) {
    auto game = board_game();
    if (!game) return state.SkipWithError("the game did not boot");
    board_globals().crossroads = 2;
    Tile* probe = tile_at(column_centre(2), row_centre(4));
    for (auto _ : state) {
        choose_tile(*probe);
        tile_get_paths(*probe);
        benchmark::DoNotOptimize(probe->open_right);
    }
}
BENCHMARK(BM_ChooseTileOnAFullBoard);

void BM_ObjectCheckNeighbor(benchmark::State& state) {
    auto game = board_game();
    if (!game) return state.SkipWithError("the game did not boot");
    Entity* caller = game->runtime().create<Tile>(column_centre(2), row_centre(4));  // any entity at a cell centre
    for (auto _ : state) object_check_neighbor(*caller);
}
BENCHMARK(BM_ObjectCheckNeighbor);

}  // namespace
