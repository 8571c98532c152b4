// Touch steering: the hero's side of the walker's tap rules (his jump from a press, his
// flight request from a swipe), the flight from a fight and the confirming arrow. The
// rules themselves are the walker's (board/walker_taps.cpp) under `board::hero_taps`.
#include <algorithm>
#include <cmath>

#include "board/board_geometry.hpp"
#include "board/board_groups.hpp"
#include "board/board_peers.hpp"
#include "board/tile.hpp"
#include "frame/frame_globals.hpp"
#include "frame/text.hpp"
#include "hero/hero_parts.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::hero {

namespace {}  // namespace

void confirm_arrow(const Hero& h, double heading, double distance_px) { h.confirm_arrow(heading, distance_px); }

// The result of `try_jump` is dropped, since it makes all the checks itself and a refused jump
// needs no answer here.
void Hero::press_recorded() { try_jump(*this, press_x, press_y); }

// Nothing moves yet: the heading is kept until `flee` tries it, and a second request before then
// overwrites the first.
void Hero::request_flight(double heading) {
    combat_flee = 1;
    combat_flee_dir = heading;
}

// He faces the requested heading while the request is pending. The picture clock wraps after 8
// frames (4 / 0.5), the arrow's after 15 (3 / 0.2). Outside a fight the request is dropped here.
void Hero::flee_pose() {
    if (combat_flee != 1) return;
    advance_clock(flee_arrow_image, 0.2, 3);
    advance_clock(player_image, 0.5, 4);
    image_index = facing_block(combat_flee_dir) + player_image;
    if (player_combat == 0) combat_flee = 0;
}

void Hero::flee() {
    if (combat_flee != 1) return;
    const double dir = combat_flee_dir;
    const double tx = x + lengthdir_x(board::cell_size, dir), ty = y + lengthdir_y(board::cell_size, dir);
    // A box of 64 by 64 around the point one cell away, so a foe standing off its centre still
    // bars the way.
    const bool foe_there = rt().in_rectangle(tx - 32, ty - 32, tx + 32, ty + 32, board::board_peers().enemy) != nullptr;
    if (has_exit(dir) && !foe_there) {
        new_direction = dir;
        player_combat = 0;
        if (Entity* foe = player_enemy.get()) foe->image_speed = 0.1;
        player_enemy.reset();
        frame_globals().combat_cancelled = 1;
        check_for_events();
        // `walk` blends from old to goal by `move_lerp`, so starting at his present position with
        // 0 avoids a jump. Without a tile there the goal is his own place.
        old_x = x;
        old_y = y;
        const board::Tile* next = board::tile_at(tx, ty);
        goal_x = next ? next->x : x;
        goal_y = next ? next->y : y;
        move_lerp = 0;
    }
    // Cleared after a barred flight too, so one request gives one attempt. The hint below is
    // likewise tested whether or not he got away.
    combat_flee = 0;
    if (rt().scene() == scene::level_tutorial && rt().count(board::board_peers().enemy) > 0 &&
        progression_globals().energy <= 2 && !exists_named("tutorial_heart_chest")) {
        if (hero_hooks().tutorial_flee_hint) {
            hero_hooks().tutorial_flee_hint(*this);
        } else {
            const std::string hint = convert_string(text_get("TU_king16"));
            rt().each(kind::message_box, [&](Entity& box) { box.set_field("text", Value(hint)); });
            // The chest takes the tile's own position: in a view 1000 high, the tile at (380,
            // 600). With no tile there, no chest is made and a later flight can hint again.
            const board::Tile* t = board::tile_at(380, rt().view().h * 0.6);
            if (t) create_named("tutorial_heart_chest", t->x, t->y);
            rt().each(kind::tutorial_finger, [](Entity& f) { f.destroy(); });
        }
    }
}

// --- the confirming arrow ---

void ArrowEffect::on_create() {
    sprite_index = sprites().get("spr_arrow_effect", 32, 32, 1);
    image_speed = 0;
    depth = -100000;
}

void ArrowEffect::on_step() {
    image_alpha -= 0.075;
    // Scale follows alpha: 0.925 gives 1.075 on the first frame, and 0.025 gives 1.975 on the
    // thirteenth.
    image_xscale = image_yscale = 2 - image_alpha;
    if (image_alpha <= 0) destroy();
}

}  // namespace pelg::hero
