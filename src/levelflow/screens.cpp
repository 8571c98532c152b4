#include "levelflow/screens.hpp"

#include "board/level_hooks.hpp"
#include "hero/hero.hpp"
#include "levelflow/level_start.hpp"
#include "levelflow/status_display.hpp"
#include "platform/runtime/hook_slot.hpp"

namespace pelg::levelflow {

void install() {
    fill_slot(hero::hero_hooks().status_display, &status_display, "hero status_display");
    fill_slot(board::level_hooks().make_level_start, &make_level_start, "level make_level_start");
}

}  // namespace pelg::levelflow
