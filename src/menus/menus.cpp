#include "menus/menus.hpp"

#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "menus/corner_buttons.hpp"
#include "menus/main_menu.hpp"
#include "menus/title.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg::menus {

namespace {
// The main menu: its controller, the title animation's crystal and sword, and the four
// corner buttons along the bottom (hidden until the menu is built).
const bool main_menu_scene = [] {
    ScenePart part;
    part.owner = "menus";
    part.layout = {Placement{kind::main_controller, 384, 225, 0, {}},
                   Placement{kind::erinnerung, 0, 0, 0, {}},
                   Placement{kind::sturmwind, sword_start_x, sword_start_y, 0, {}},
                   Placement{kind::game_center, 96, 920, 0, {}},
                   Placement{kind::twitter, 288, 920, 0, {}},
                   Placement{kind::facebook, 480, 920, 0, {}},
                   Placement{kind::privacy_policy, 672, 940, 0, {}}};
    scenes().add_part(scene::main_menu, std::move(part));
    return true;
}();
}  // namespace

MenuHooks& menu_hooks() {
    static MenuHooks hooks;
    return hooks;
}

void install() { menu_hooks() = MenuHooks{}; }

}  // namespace pelg::menus
