// Pelgarune: reads the command line, builds the game and runs it.
#include <cstdio>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "platform/runtime/host.hpp"
#include "platform/runtime/options.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = pelg::parse_options(args, error);
    // A failed parse leaves `options` empty: the reason and the usage go to stderr with exit code
    // 2, before a Host exists. Help that was asked for goes to stdout and returns 0.
    if (!options) {
        std::fprintf(stderr, "pelgarune: %s\n%s", error.c_str(), pelg::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", pelg::usage().c_str());
        return 0;
    }
    pelg::Host host(*options, pelg::game_hooks());
    return host.run();
}
