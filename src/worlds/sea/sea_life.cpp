/*
 * Animates the sea around the board: step() advances one frame counter, from which both the tile
 * sheets and `sea_image_index` follow, and moves the shimmer's offset, which draw_under() then
 * reads. The object registers itself for the sea ambience when the program loads, and start() puts
 * all its counters back to zero.
 */
#include "worlds/sea/sea_life.hpp"

#include <cmath>

#include "board/board_geometry.hpp"
#include "board/ground.hpp"
#include "board/tile.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/ambient.hpp"
#include "worlds/sea/sea_objects.hpp"

namespace pelg::worlds {

namespace {
const bool registered =
    board::register_scene_life(board::Ambience::sea, [] { return std::unique_ptr<board::SceneLife>(new SeaLife); });
}  // namespace

void SeaLife::start(board::Controller&, board::LifeStart) {
    sea_shift_x = sea_shift_y = sea_image_index = 0;
    sea_frame_ = 0;
}

void SeaLife::step(board::Controller& c) {
    sea_frame_ = (sea_frame_ + 1) % (2 * sea_flip_frames);
    // Derived from a whole counter, so the flips fall exactly on frames 0 and 20; frame 30 gives
    // 1.5.
    sea_image_index = static_cast<double>(sea_frame_) / sea_flip_frames;
    if (sea_frame_ == 0 || sea_frame_ == sea_flip_frames) {
        const double sheet = sea_frame_ == 0 ? sea_sheet_1 : sea_sheet_2;
        rt().each<board::Tile>([&](board::Tile& t) { t.sheet = sheet; });
    }
    if (percent(0.1) && rt().count(SeaSeagull::kind_number) < sea_seagull_cap) {
        const double w = rt().scene_state().width;
        // A gull is drawn up to 384 px above its ground position, so starting this far down keeps
        // it out of sight at first.
        rt().create<SeaSeagull>(static_cast<double>(rng().whole(0, static_cast<long long>(w))), rt().view().h + 384);
    }
    sea_shift_x += 1;
    // Vertically the shimmer moves only with the scroll and so keeps its place on the ground.
    if (scrolling(c)) sea_shift_y += scroll_step(c);
}

void SeaLife::draw_under(board::Controller&) {
    draw_tile_grounds();
    const SpriteId shimmer = sprites().get("spr_sea_shimmer", 32, 32, 1);
    // Leaves before the blend mode is changed, so nothing has to be restored.
    if (!sprites().valid(shimmer)) return;
    const View& v = rt().view();
    gfx::draw_set_blend_mode(gfx::Blend::additive);
    // Only where no tile's own ground will lie over it (in the boss's arena the tiles draw
    // their ground themselves).
    // Nor under the status band.
    const double top = v.y + (board::status_band_hides_world() ? board::status_band : 0);
    for (const SceneRect& r : uncovered_parts({v.x, top, v.x + v.w, v.y + v.h}, tile_ground_cover()))
        gfx::draw_sprite_tiled_area(shimmer, 0, std::fmod(sea_shift_x, 128), std::fmod(sea_shift_y, 128), r.x0, r.y0,
                                    r.x1, r.y1);
    gfx::draw_set_blend_mode(gfx::Blend::normal);
}

double* SeaLife::number_field(std::string_view name) {
    // Hands out the live member, so a write through the pointer takes effect in the next drawing.
    if (name == "sea_image_index") return &sea_image_index;
    if (name == "sea_shift_x") return &sea_shift_x;
    if (name == "sea_shift_y") return &sea_shift_y;
    return nullptr;
}

}  // namespace pelg::worlds
