/*
 * Builds walls that test for the hero at creation, rise, mark their surroundings and knock back a
 * hero who touches them. HordeWallBase::on_create sets the mask and timer 0; the derived class
 * handles that timer, marking the tiles and, for a cloud wall, picking its piece from its
 * neighbours. The test can destroy the wall inside on_create, so the derived versions check
 * alive() before they go on. The twins change the boss that lightning_owner() names and otherwise
 * run the same code.
 */
#include "worlds/horde/horde_walls.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "board/walker.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    const std::vector<KindNumber> groups{kind::move, kind::rigid};
    bool ok = register_kind<HordeWall, board::Block>(
        {.groups = groups, .collides = {kind::player}, .fields = {field("piece", &HordeWall::piece)}});
    ok = register_kind<HordeCrystalWall, board::Block>({.groups = groups, .collides = {kind::player}}) && ok;
    // The twin inherits piece, so the accessor made from HordeWall's member serves it too.
    ok = register_kind<HordeLastWall, board::Block>(
             {.groups = groups, .collides = {kind::player}, .fields = {field("piece", &HordeWall::piece)}}) &&
         ok;
    ok = register_kind<HordeLastCrystalWall, board::Block>({.groups = groups, .collides = {kind::player}}) && ok;
    return ok;
}();

SpriteId cloud_picture() { return sprites().get("spr_horde_wall", 32, 40, HordeWall::cloud_frames * 4); }
SpriteId crystal_picture() { return sprites().get("spr_horde_crystal_wall", 32, 40, 3); }
SpriteId wall_shadow() { return sprites().get("spr_horde_wall_shadow", 32, 8, 1); }

// Whether some cloud wall of the same kind as `self` has its box within `reach` of a point.
bool cloud_wall_near(double px, double py, double reach, const Entity& self) {
    bool found = false;
    rt().each(self.kind(), [&](Entity& w) {
        if (&w == &self || found) return;
        const Bounds b = w.bounds();
        // The distance is 0 on an axis where the point lies within the box. With walls 128 apart
        // and boxes reaching 56 to either side, the adjoining wall is at 0 and the next one along
        // at 72, beyond the callers' reach of 60.
        const double dx = std::max({b.left - px, 0.0, px - b.right});
        const double dy = std::max({b.top - py, 0.0, py - b.bottom});
        found = std::hypot(dx, dy) <= reach;
    });
    return found;
}

void draw_wall(const Entity& w, SpriteId s, double frame) {
    const SpriteId sh = wall_shadow();
    // The shadow is not scaled, so it has its full size while the wall is still rising.
    if (sprites().valid(sh)) gfx::draw_sprite_ext(sh, 0, w.x, w.y + 40, 1, 1, 0, gfx::c_white, w.image_alpha);
    gfx::draw_sprite_ext(s, frame, w.x, w.y + 64, w.image_xscale, w.image_yscale, 0, gfx::c_white, w.image_alpha);
}

}  // namespace

// --- both walls ---

void HordeWallBase::on_create() {
    ThreeTapBlock::on_create();
    mask.shape = Mask::Shape::rectangle;
    mask.left = -56;
    mask.right = 56;
    mask.top = -56;
    mask.bottom = 56;
    image_yscale = rise_from;
    set_timer(0, 1);
    // The mask has to be set before this overlap test. A boss with 96 in show_lightning is left
    // with 64; with no such boss in the scene the wall just goes.
    const Entity* h = rt().first(kind::player);
    if (h && Runtime::overlaps(*this, *h)) {
        gave_way = true;
        if (Entity* face = rt().first(lightning_owner())) {
            const double left = face->get_field("show_lightning").value_or(Value(0.0)).number();
            face->set_field("show_lightning", Value(left - wall_lightning));
        }
        destroy();
    }
}

void HordeWallBase::on_step() {
    board::Block::on_step();
    if (!alive()) return;
    image_yscale = std::min(1.0, image_yscale + rise_rate);
}

void HordeWallBase::mark_tiles() const {
    static constexpr double around[8][2] = {{128, 0},    {0, -128},    {-128, 0},   {0, 128},
                                            {128, -128}, {-128, -128}, {-128, 128}, {128, 128}};
    // Places beyond the board's edge, where there is no tile, are passed over.
    for (const auto& o : around)
        if (board::Tile* t = board::tile_at(x + o[0], y + o[1])) t->blocked = 1;
}

KindNumber HordeWallBase::lightning_owner() const { return kind::horde_boss_face; }

KindNumber HordeLastWall::lightning_owner() const { return kind::horde_last_boss; }

KindNumber HordeLastCrystalWall::lightning_owner() const { return kind::horde_last_boss; }

KindNumber HordeWallBase::debris_kind() const { return kind::horde_crystal_part; }

void HordeWallBase::on_collision(Entity& other) {
    if (!other.is(kind::player) || !input_on()) return;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || h->player_height != 0 || h->player_kick != 0) return;
    // Energy 40 costs 8; energy 3 costs 1 and not 0.6, since 1 is the least.
    const double damage = std::max(1.0, progression_globals().energy / 5);
    board::kick_back(*h, knock_length, 0, damage, knock_rise);
}

// --- the cloud wall ---

int HordeWall::piece_for(bool left, bool right) {
    if (left && right) return middle;
    // A wall whose one neighbour is on its left closes the row on the right.
    if (left) return right_end;
    if (right) return left_end;
    return single;
}

void HordeWall::on_create() {
    HordeWallBase::on_create();
    if (!alive()) return;
    sprite_index = cloud_picture();
    image_speed = 0;
    image_index = 0;
    piece = single;
}

void HordeWall::on_timer(int n) {
    if (n == 0) {
        // Waiting for the timer lets a wall find row mates created after it in the same frame. A
        // neighbour that goes later does not change the piece.
        piece = piece_for(cloud_wall_near(x - 128, y, 60, *this), cloud_wall_near(x + 128, y, 60, *this));
        mark_tiles();
        return;
    }
    HordeWallBase::on_timer(n);
}

void HordeWall::on_draw() {
    // The picture's own animation at 0.2 frames a frame, within the piece's frames.
    image_index = std::fmod(image_index + 0.2, static_cast<double>(cloud_frames));
    // Piece 2 at image_index 1.6 gives 2 * 4 + 1, frame 9 of the 16.
    draw_wall(*this, sprite_index, piece * cloud_frames + std::floor(image_index));
}

// --- the crystal wall ---

void HordeCrystalWall::on_create() {
    HordeWallBase::on_create();
    if (!alive()) return;
    sprite_index = crystal_picture();
}

void HordeCrystalWall::on_timer(int n) {
    if (n == 0) {
        mark_tiles();
        return;
    }
    HordeWallBase::on_timer(n);
}

void HordeCrystalWall::broken() {
    if (rng().real() < crystal_heart_chance) {
        const int hearts = static_cast<int>(rng().whole(1, 3));
        for (int i = 0; i < hearts; ++i) throw_new(kind::heart, x, y, jewel_throw);
    }
    // The wall is counted whether or not it gave hearts.
    levelflow_globals().stat_crystal_wall_destroyed += 1;
}

void HordeCrystalWall::on_draw() { draw_wall(*this, sprite_index, image_index); }

}  // namespace pelg::worlds
