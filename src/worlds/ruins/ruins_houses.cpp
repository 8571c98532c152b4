/*
 * Builds houses from wall blocks that work out their own role from what stands around them. A
 * segment's first timer runs set_up(), which lays floor and turns its neighbours into a picture
 * frame. Its second runs open_up(), which reads that frame back as the role and may cut a door or
 * swap the segment for a breakable wall. The order matters, because until set_up() has run the
 * frame is only a default. Breakable walls lay their floor on a timer of their own.
 */
#include "worlds/ruins/ruins_houses.hpp"

#include <cmath>

#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::worlds {

namespace {

// Each call stands left of `&& ok`, so it still runs after an earlier registration has failed.
const bool registered = [] {
    const std::vector<KindNumber> blocks = {kind::move, kind::rigid};
    bool ok = register_kind<RuinsWalls, board::Block>({.groups = blocks});
    ok = register_kind<RuinsWallDestructibleNorth, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<RuinsWallDestructibleSouth, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<BlockChair, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<BlockTable, board::Block>({.groups = blocks}) && ok;
    return ok;
}();

constexpr double cell = 128;
// A wall's body on its tile, and a top wall's in the upper part of its cell.
constexpr Mask wall_mask{Mask::Shape::rectangle, -64, -64, 64, 56, 0};
constexpr Mask top_wall_mask{Mask::Shape::rectangle, -64, -64, 64, 0, 0};

bool wall_at(double x, double y, const Entity* except = nullptr) {
    return rt().at_point(x, y, kind::ruins_walls, except) != nullptr;
}

// Whether a wall segment or a south breakable wall stands at a point.
bool wall_or_south_at(double x, double y, const Entity* except = nullptr) {
    return wall_at(x, y, except) || rt().at_point(x, y, kind::ruins_wall_destructible_south, except);
}

// The tile at a point laid with the interior sheet; `piece` below 0 keeps its piece.
void lay_interior(double x, double y, int piece = -1, double rotation = 0) {
    board::Tile* t = board::tile_at(x, y);
    if (!t) return;
    t->sheet = ruins_interior_sheet;
    if (piece >= 0) t->set_piece(piece, rotation);
    board::tile_get_paths(*t);
}

// The floor under a top edge: the interior sheet on every tile from the cell below down to
// the next wall segment or south breakable wall (at most a view's height of cells).
void lay_floor_below(const Entity& top) {
    // One cell more than the view holds: a view 720 high gives ceil(5.625) + 1 = 7 cells.
    const int cells = static_cast<int>(std::ceil(rt().view().h / cell)) + 1;
    for (int k = 1; k <= cells; ++k) {
        const double py = top.y + cell * k;
        if (wall_or_south_at(top.x, py, &top)) return;
        if (!board::tile_at(top.x, py)) return;
        lay_interior(top.x, py);
    }
}

}  // namespace

// The order of the tests decides: a segment with walls to the right, under and over it is a top
// left corner, not a side. One with a wall to its right and another three cells lower, but none
// directly under or over it, is a top edge; without the lower wall it is a bottom edge.
int wall_frame(const WallNeighbours& n) {
    if (n.right && n.down) return wall_top_left;
    if (n.right && n.up) return wall_bottom_left;
    if (n.right && n.below) return wall_top_edge;
    if (n.right) return wall_bottom_edge;
    if (n.down && n.up && n.interior_right) return wall_left_side;
    if (n.down && n.up) return wall_right_side;
    if (n.down) return wall_top_right;
    return wall_bottom_right;
}

// --- the wall segment ---

void RuinsWalls::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_ruins_walls", 32, 40, 8);
    image_speed = 0;
    image_index = wall_bottom_edge;
    mask = wall_mask;
    // The wait lets segments created in the same frame exist before neighbours() looks for them.
    set_timer(set_up_timer, 1);
}

// Goes straight to Block's step, so a step of ClosingBlock's own would not run here.
void RuinsWalls::on_step() { board::Block::on_step(); }

void RuinsWalls::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n == set_up_timer) set_up();
    else if (n == openings_timer) open_up();
}

WallNeighbours RuinsWalls::neighbours() const {
    WallNeighbours n;
    // The segment to the right may already have turned breakable, so both breakable kinds count.
    // The north one is probed 8 higher because its body ends at its centre line, where a probe at
    // y would only touch the edge.
    n.right = wall_or_south_at(x + cell, y, this) ||
              rt().at_point(x + cell, y - 8, kind::ruins_wall_destructible_north, this) != nullptr;
    n.down = wall_at(x, y + cell, this);
    n.up = wall_at(x, y - cell, this);
    const double reach = y + rt().view().h;
    n.below = rt().on_line(x, y, x, reach, kind::ruins_walls, this) ||
              rt().on_line(x, y, x, reach, kind::ruins_wall_destructible_south, this);
    const board::Tile* right_tile = board::tile_at(x + cell, y);
    n.interior_right = right_tile && real_eq(right_tile->sheet, ruins_interior_sheet);
    return n;
}

void RuinsWalls::set_up() {
    lay_interior(x, y, board::closed, 0);
    const WallNeighbours n = neighbours();
    // Only a wall segment further down makes this a top edge with a floor under it.
    if (n.right && !n.down && !n.up && rt().on_line(x, y, x, y + rt().view().h, kind::ruins_walls, this))
        lay_floor_below(*this);
    // open_up() reads this frame one timer later to learn the segment's role.
    image_index = wall_frame(n);
    set_timer(openings_timer, 1);
}

void RuinsWalls::open_up() {
    const int frame = static_cast<int>(image_index);
    if (frame == wall_top_right || frame == wall_top_left) {
        int far = 0;
        // Searches from the farthest cell upwards, so `far` is the lowest segment in reach and
        // gaps above it do not matter.
        for (int k = door_reach; k >= 1; --k)
            if (wall_at(x, y + cell * k, this)) {
                far = k;
                break;
            }
        if (far < 2) return;
        // The door falls strictly between the corner and the lowest segment: with far = 4 it is 1,
        // 2 or 3 cells down. With far below 2 there is no cell between them.
        const int k = static_cast<int>(rng().whole(1, far - 1));
        const double dy = y + cell * k;
        if (Entity* w = rt().at_point(x, dy, kind::ruins_walls, this)) {
            w->destroy();
            lay_interior(x, dy, board::straight, 0);  // a door through the side wall
        }
        return;
    }
    if (frame != wall_top_edge && frame != wall_bottom_edge) return;
    if (rng().real() >= breakable_chance) return;
    // The position is copied first, so nothing below reads the segment after it is destroyed.
    const double px = x, py = y;
    destroy();
    if (frame == wall_top_edge) rt().create<RuinsWallDestructibleNorth>(px, py);
    else rt().create<RuinsWallDestructibleSouth>(px, py);
}

void RuinsWalls::on_draw() { draw_self(); }

RuinsWalls* place_wall_stub(double x, double y, int frame) {
    auto* w = rt().create<RuinsWalls>(x, y);
    if (!w) return nullptr;
    // Without set-up the given frame is never replaced, no tile is laid, and the openings timer,
    // which only set_up() starts, never brings a door or a breakable wall.
    w->set_timer(RuinsWalls::set_up_timer, -1);
    w->image_index = frame;
    return w;
}

// --- the breakable walls ---

void RuinsBreakableWall::on_create() {
    ThreeTapBlock::on_create();
    mask = wall_mask;
    set_timer(floor_timer, floor_delay);
}

void RuinsBreakableWall::on_step() { board::Block::on_step(); }

void RuinsBreakableWall::on_timer(int n) {
    ThreeTapBlock::on_timer(n);
    // lay_floor() is virtual, so a north wall lays the column under it here as well.
    if (n == floor_timer) lay_floor();
}

void RuinsBreakableWall::lay_floor() { lay_interior(x, y); }

KindNumber RuinsBreakableWall::debris_kind() const { return kind::wall_part; }

void RuinsBreakableWall::broken() {
    // The tile it stood on is free again.
    board::object_check_tile(*this, board::CheckTile::open);
}

void RuinsBreakableWall::on_draw() { draw_self(); }

void RuinsWallDestructibleNorth::on_create() {
    // The base must run first: it sets the full wall mask, which would otherwise overwrite the
    // shorter one below.
    RuinsBreakableWall::on_create();
    sprite_index = sprites().get("spr_ruins_wall_destructible_north", 32, 40, 3);
    mask = top_wall_mask;
}

void RuinsWallDestructibleNorth::lay_floor() {
    lay_interior(x, y);
    lay_floor_below(*this);
}

void RuinsWallDestructibleSouth::on_create() {
    RuinsBreakableWall::on_create();
    sprite_index = sprites().get("spr_ruins_wall_destructible_south", 32, 40, 3);
}

void RuinsWallDestructibleSouth::shatter() {
    // A second hit on a wall that is already gone must not repeat the effects.
    if (!alive()) return;
    audio_play_pitch("sfx_break_stone");
    play_haptic(3);
    throw_debris(break_debris);
    hit_effect_near(x, y);
    // Frees the tile while the wall still stands at its place, so it comes before destroy().
    broken();
    destroy();
}

// --- the furniture ---

KindNumber BlockFurniture::debris_kind() const { return kind::wood_part; }

void BlockFurniture::broken() { levelflow_globals().stat_furniture_destroyed += 1; }

void BlockFurniture::on_draw() {
    // Drawn before the sprite, so that the furniture covers its shadow.
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + 28, 3, 2, 0, gfx::c_white, 1);
    draw_self();
}

void BlockChair::on_create() {
    BlockFurniture::on_create();
    sprite_index = sprites().get("spr_block_chair", 32, 32, 3);
    if (rng().whole(0, 1) == 0) image_xscale = -1;
}

void BlockTable::on_create() {
    BlockFurniture::on_create();
    sprite_index = sprites().get("spr_block_table", 32, 32, 3);
}

}  // namespace pelg::worlds
