/*
 * Puts a goal line along the room edge picked by the world direction, with a flag near each end,
 * and ends the level when the player touches it. Creation fixes the line's place, turn and mask
 * and spawns the flags; after that each step only refits the sparkles to the line. The first
 * contact decides the outcome by scene and removes the line.
 */
#include "levelflow/goal_line.hpp"

#include "state/board_globals.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/level_end.hpp"
#include "levelflow/quest_rows.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::levelflow {

namespace {

const bool registered = register_kind<GoalLine, Entity>({.groups = {kind::move}, .collides = {kind::player}}) &&
                        register_kind<GoalFlag, Entity>({.groups = {kind::move}});

// The flag stands on the tile under the point, or on the point itself where no tile is.
void make_flag(double px, double py) {
    // The point itself is the fallback, so a flag is created even off the tiles.
    double fx = px, fy = py;
    if (const board::Tile* t = board::tile_at(px, py)) fx = t->x, fy = t->y;
    rt().create(GoalFlag::kind_number, fx, fy);
}

}  // namespace

// Any direction other than 90, 180 or 270 gets the left edge. With w = 640, direction 180 puts the
// line at x = 704 and both flags on that x, at y = 192 and h - 128.
GoalLine::Placement GoalLine::placement_for(double direction, double w, double h) {
    if (real_eq(direction, 90)) return {90, -128, h + 64, 64, h + 64, w - 64, h + 64};
    if (real_eq(direction, 180)) return {0, w + 64, -128, w + 64, 192, w + 64, h - 128};
    if (real_eq(direction, 270)) return {90, -128, 64, 64, 64, w - 64, 64};
    return {0, -64, -128, -64, 192, -64, h - 128};
}

void GoalLine::on_create() {
    sparkle = particle_goal_sparkle(*this);
    sprite_index = sprites().get("spr_goal", 32, 32, 1);
    const Placement p = placement_for(board_globals().world_direction, rt().scene_state().width, view_height());
    x = p.x;
    y = p.y;
    image_angle = p.angle;
    image_yscale = stretch;
    // The picture's length runs down from its top middle; turned by 90 it runs right.
    const double length = 128 * stretch;
    mask.shape = Mask::Shape::rectangle;
    // The offsets are from x and y along the room's axes, so the turned line needs its length and
    // width swapped here.
    if (p.angle == 0) mask.left = -half_width, mask.right = half_width, mask.top = 0, mask.bottom = length;
    else mask.left = 0, mask.right = length, mask.top = -half_width, mask.bottom = half_width;
    make_flag(p.flag1_x, p.flag1_y);
    make_flag(p.flag2_x, p.flag2_y);
}

void GoalLine::on_step() {
    const double d = board_globals().world_direction;
    if (real_eq(d, 90) || real_eq(d, 270))
        sparkle.set_region(0, rt().scene_state().width, y - 64, y + 64, gfx::EmitterShape::rectangle,
                           gfx::EmitterDistribution::even);
    else
        sparkle.set_region(x - 64, x + 64, 0, rt().scene_state().height, gfx::EmitterShape::rectangle,
                           gfx::EmitterDistribution::even);
}

// A contact reported after destroy() stops here, so one line cannot open two level ends.
void GoalLine::on_collision(Entity&) {
    if (!alive()) return;
    if (rt().scene() == scene::secret_challenge) {
        const KindNumber challenge = pelg::kind_number("secret_challenge");
        if (challenge != no_kind)
            rt().each(challenge, [](Entity& c) {
                c.set_field("success", Value(1.0));
                // Only a longer wait is cut: 40 becomes 1, while 0 or a negative value stays and
                // is not started.
                if (c.timer(3) > 1) c.set_timer(3, 1);
            });
    } else {
        rt().create(LevelEnd::kind_number, 0, 0);
    }
    destroy();
}

void GoalFlag::on_create() {
    sprite_index = sprites().get("spr_goal_flag", 32, 32, 4);
    image_speed = 0.2;
    // The tile check waits for the timer instead of running during creation.
    set_timer(close_timer, 1);
}

void GoalFlag::on_timer(int n) {
    if (n == close_timer) board::object_check_tile(*this, board::CheckTile::close);
}

}  // namespace pelg::levelflow
