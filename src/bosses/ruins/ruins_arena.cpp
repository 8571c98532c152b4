/*
 * Builds the ruins boss's arena from the view's height and links the ruins' water to the boss. The
 * scene's registered set-up prepares the fight, stops the scroll, then creates ponds, wall stubs
 * and boss at the computed places. Water drops reach the boss through a hook that is filled
 * separately.
 */
#include "bosses/ruins/ruins_arena.hpp"

#include <algorithm>
#include <cmath>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "bosses/boss_frame_arena.hpp"
#include "bosses/ruins/ruins_boss.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::bosses::ruins {

namespace {

const bool registered = add_boss_arena(scene::level_ruins_boss, [] {
    prepare_boss_fight();
    set_up_ruins_arena();
});

}  // namespace

// Counts whole tile rows only. A view 1366 high has 10, giving ponds at 960, the bottom row at
// 1152 and walls at 832.
ArenaLayout arena_layout(double view_height) {
    ArenaLayout a;
    const double rows = std::floor(view_height / 128);
    a.pond_y = 128 * rows - 320;
    a.bottom_y = 128 * rows - 128;
    // The centre of the tile row under 0.6 x the view height.
    a.wall_y = 128 * std::floor(0.6 * view_height / 128) + 64;
    return a;
}

void set_up_ruins_arena() {
    // The arena stands still; the boss never starts the scroll.
    if (board::Controller* c = board::controller()) {
        c->world_speed = 0;
        c->speed_bonus = 0;
    }
    const ArenaLayout a = arena_layout(rt().view().h);
    for (double px : a.pond_x) rt().create<RuinsPond>(px, a.pond_y);
    for (double wx : a.wall_x) {
        // A wall stub lies on the tile under its place.
        const board::Tile* t = board::tile_at(wx, a.wall_y);
        // Without a tile there, the stub keeps the computed place.
        worlds::place_wall_stub(t ? t->x : wx, t ? t->y : a.wall_y);
    }
    rt().create<RuinsBoss>(a.boss_x, a.boss_y);
}

namespace {

// Returns false for anything but a ruins boss; otherwise the boss decides whether the drop counts.
bool boss_takes_drop(Entity& boss) {
    auto* b = dynamic_cast<RuinsBoss*>(&boss);
    return b && b->take_drop();
}

}  // namespace

void install_ruins_water() {
    fill_slot(worlds::ruins_water_hooks().boss_takes_drop, &boss_takes_drop, "ruins_water boss_takes_drop");
}

}  // namespace pelg::bosses::ruins
