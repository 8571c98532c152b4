/*
 * Works out which copies of a sprite can touch the area, cuts each copy and each of its parts to
 * that area, and hands the resulting rectangles to the callback with the frame coordinates they
 * show. The grid of copies is settled first, so one that is too large is refused before the
 * callback has run at all. Pieces then go out row by row, each as soon as it is cut.
 */
#include "platform/gfx/tiled_pieces.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gfx/atlas.hpp"

namespace pelg::gfx {

namespace {
constexpr double max_tiles = 100000;
}  // namespace

bool tiled_pieces(const TiledDraw& d, double ax, double ay, double aw, double ah, bool masked,
                  const std::function<void(const TiledPiece&)>& out) {
    if (!sprites().valid(d.sprite)) return true;
    const SpriteInfo& info = sprites().info(d.sprite);
    const double kx = info.art_scale * std::abs(d.xscale), ky = info.art_scale * std::abs(d.yscale);
    const double tw = info.width * kx, th = info.height * ky;
    // Written as !(tw > 1e-3) so that NaN is caught as well as a size too small to divide by.
    // Having nothing to draw counts as success.
    if (!(tw > 1e-3) || !(th > 1e-3) || !std::isfinite(tw + th + d.x + d.y + ax + ay + aw + ah)) return true;
    // Steps by whole copies to the one that covers the area's edge. With d.x = 10, ax = 100, aw =
    // 100 and tw = 32, x0 is 10 + 2 * 32 = 74 and nx is ceil(126 / 32) = 4.
    const double x0 = d.htile ? d.x + std::floor((ax - d.x) / tw) * tw : d.x;
    const double y0 = d.vtile ? d.y + std::floor((ay - d.y) / th) * th : d.y;
    const double nx = d.htile ? std::ceil((ax + aw - x0) / tw) : 1;
    const double ny = d.vtile ? std::ceil((ay + ah - y0) / th) : 1;
    // Compared as doubles, before the counts are cast to int for the loops.
    if (nx * ny > max_tiles) return false;

    // The parts of the frame to draw, in its pixels.
    const FrameRect whole{0, 0, info.width, info.height};
    const FrameRect* parts = &whole;
    std::size_t count = 1;
    const AtlasFrame* fr = info.placeholder ? nullptr : atlas().frame(d.sprite, wrap_frame(d.frame, info.frames));
    if (masked && fr && fr->known && fr->has_parts) {
        parts = fr->parts.data();
        count = fr->parts.size();
    }
    const bool flip_x = d.xscale < 0, flip_y = d.yscale < 0;
    for (int j = 0; j < static_cast<int>(ny); ++j) {
        const double ty = y0 + j * th;
        const double cy0 = std::max(ty, ay), cy1 = std::min(ty + th, ay + ah);
        // A direction that isn't tiled has a single copy, which may lie wholly outside the area.
        if (cy1 <= cy0) continue;
        for (int i = 0; i < static_cast<int>(nx); ++i) {
            const double tx = x0 + i * tw;
            const double cx0 = std::max(tx, ax), cx1 = std::min(tx + tw, ax + aw);
            if (cx1 <= cx0) continue;
            for (std::size_t k = 0; k < count; ++k) {
                const FrameRect& p = parts[k];
                // Where the part lies in this copy (mirrored copies show the frame backwards).
                const double px0 = tx + (flip_x ? info.width - p.right : p.left) * kx;
                const double px1 = tx + (flip_x ? info.width - p.left : p.right) * kx;
                const double py0 = ty + (flip_y ? info.height - p.bottom : p.top) * ky;
                const double py1 = ty + (flip_y ? info.height - p.top : p.bottom) * ky;
                TiledPiece piece;
                piece.x0 = std::max(px0, cx0);
                piece.x1 = std::min(px1, cx1);
                piece.y0 = std::max(py0, cy0);
                piece.y1 = std::min(py1, cy1);
                if (piece.x1 <= piece.x0 || piece.y1 <= piece.y0) continue;
                // Takes a position already cut back to a frame pixel, so the picture is cropped
                // and not squeezed. With a width of 32 and kx = 2, 10 units into a copy is pixel
                // 5, or 27 when mirrored.
                auto fu = [&](double x) { return flip_x ? info.width - (x - tx) / kx : (x - tx) / kx; };
                auto fv = [&](double y) { return flip_y ? info.height - (y - ty) / ky : (y - ty) / ky; };
                piece.u0 = fu(piece.x0);
                piece.u1 = fu(piece.x1);
                piece.v0 = fv(piece.y0);
                piece.v1 = fv(piece.y1);
                out(piece);
            }
        }
    }
    return true;
}

}  // namespace pelg::gfx
