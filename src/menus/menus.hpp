#pragma once
// The menus' place in the game: the main menu scene's layout (its controller, the title
// animation's crystal and sword, the four corner buttons), the trailer scene's, and the
// hooks the menus need of the program around them.
#include <functional>

namespace pelg::menus {

struct MenuHooks {
    // Ends the game (the answer yes to the quit question). Default: nothing.
    std::function<void()> game_end;
};
MenuHooks& menu_hooks();

// Called from the game's install.
void install();

}  // namespace pelg::menus
