#pragma once
// The headless harness: boots the game in-process with the null drawing backend (as
// --no-draw does), steps frames, feeds touches and keys at frame numbers (in the script's
// own words), and reads globals and entities.
#include <memory>
#include <string>

#include "platform/runtime/host.hpp"
#include "platform/runtime/runtime.hpp"
#include "support/temp_dir.hpp"

namespace pelg::test {

class Game {
public:
    // Boots the game as the executable does, headless, on the null drawing backend.
    // `options` may carry a seed, a data folder, an os and a display; with `draw` set
    // (see `drawn`) the frames are drawn through the offscreen GL path, for pixel checks.
    explicit Game(Options options = {});
    static Options drawn(Options options = {});
    // Boots with other hooks (a fixture game).
    Game(Options options, GameHooks hooks);
    ~Game();

    // Runs n frames.
    void step(int n = 1);
    // Runs frames until `done` holds or `limit` frames have run; whether it held.
    template <class F>
    bool step_until(F&& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Adds script lines, e.g. "12 tap 100 200" or "30 drag 64 300 192 300 8".
    void script(const std::string& lines);
    // A script's tap at (x, y) on the frame that runs next: pressed then, released after it.
    void tap_now(double x, double y);
    // Waits for the main menu to take input, asks for a scene with the script's `goto` as a
    // player's choice would, and runs until that scene has input and its fade has gone (a
    // story level's quest preview or an endless stage's quest board tapped through as a
    // player would); whether it got there within the limit.
    bool goto_from_menu(int scene, int limit = 800);
    // Taps through the quest preview of a story level (or the endless stage's quest board)
    // as soon as it takes taps, until it has gone (at once when there is none); whether it
    // went within the limit.
    bool pass_level_start(int limit = 400);
    // The number of the frame that runs next.
    long long frame() const { return host_->frame(); }

    Value global(const std::string& name) const;
    void set_global(const std::string& name, const Value& v);
    Runtime& rt() { return host_->runtime(); }
    Host& host() { return *host_; }

private:
    std::unique_ptr<TempDir> own_dir_;  // the data folder when none was given
    std::unique_ptr<Host> host_;
};

}  // namespace pelg::test
