/*
 * Boots a host in-process for one test and moves it on frame by frame. Taps and scene changes go
 * in as script lines numbered from frame(), the frame that runs next, and the waiting methods run
 * frames through step_until. A script or global that is refused marks the test as failed but lets
 * it go on, while a failed boot throws.
 */
#include "support/harness.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "state/input_globals.hpp"
#include "game/game.hpp"
#include "ids/frame_kinds.hpp"
#include "platform/runtime/globals.hpp"

namespace pelg::test {

Game::Game(Options options) : Game(std::move(options), game_hooks()) {}

Options Game::drawn(Options options) {
    options.draw = true;
    return options;
}

Game::Game(Options options, GameHooks hooks) {
    // A game of its own never sees the player's real files, nor another test's.
    if (options.data_dir.empty()) {
        own_dir_ = std::make_unique<TempDir>();
        options.data_dir = own_dir_->path();
    }
    options.headless = true;
    // Without drawing this is the command line's --no-draw.
    options.no_draw = !options.draw;
    options.null_renderer = !options.draw;
    if (!options.seed) options.seed = 1;
    // The options are moved away here, so every default has to be filled in above.
    host_ = std::make_unique<Host>(std::move(options), std::move(hooks));
    if (!host_->boot()) throw std::runtime_error("the game did not boot");
}

// Members are destroyed in reverse order of declaration, so the host is gone before its data
// folder is removed.
Game::~Game() = default;

void Game::step(int n) {
    for (int i = 0; i < n; ++i) host_->step();
}

void Game::script(const std::string& lines) {
    std::string error;
    auto s = parse_script(lines, error);
    if (!s) {
        ADD_FAILURE() << error;
        return;
    }
    if (!host_->add_script(*s, &error)) ADD_FAILURE() << error;
}

Value Game::global(const std::string& name) const {
    auto v = globals().get(name);
    if (!v) ADD_FAILURE() << "no global named " << name;
    return v.value_or(Value{});
}

void Game::set_global(const std::string& name, const Value& v) {
    if (!globals().set(name, v)) ADD_FAILURE() << "cannot set the global " << name;
}

bool Game::goto_from_menu(int scene, int limit) {
    const long long start = frame();
    // The waits share one budget: with a limit of 800 and 120 frames spent reaching the menu, the
    // next wait gets 680.
    auto spent = [&] { return static_cast<int>(frame() - start); };
    if (!step_until([&] { return rt().scene() == 2 && input_globals().control == 1; }, limit)) return false;
    script(std::to_string(frame() + 1) + " goto " + std::to_string(scene) + "\n");
    // A story level opens with its quest preview, which holds input until the player taps
    // through it.
    const KindNumber preview = kind_number("level_start"), stage = kind_number("arcade_stage_start");
    // A preview or board counts as arrival too, because control does not come until it has been
    // tapped through.
    if (!step_until(
            [&] {
                return rt().scene() == scene && rt().count(kind::fade) == 0 &&
                       (input_globals().control == 1 || (preview != no_kind && rt().count(preview) > 0) ||
                        (stage != no_kind && rt().count(stage) > 0));
            },
            limit - spent()))
        return false;
    return pass_level_start(limit - spent()) && input_globals().control == 1;
}

void Game::tap_now(double x, double y) {
    script(std::to_string(frame()) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
}

bool Game::pass_level_start(int limit) {
    // A story level's quest preview, or the endless stage's quest board.
    const KindNumber story = kind_number("level_start"), endless = kind_number("arcade_stage_start");
    if (story == no_kind && endless == no_kind) return true;
    return step_until(
        [&] {
            const Entity* p = story != no_kind ? rt().first(story) : nullptr;
            if (!p && endless != no_kind) p = rt().first(endless);
            if (!p) return rt().count(kind::fade) == 0;
            // Taps start only in phase 1 and fall on every third frame (9, 12, 15), so each is
            // released before the next press.
            if (p->get_field("phase").value_or(Value(0.0)).number() == 1 && frame() % 3 == 0) tap_now(384, 512);
            return false;
        },
        limit);
}

}  // namespace pelg::test
