#pragma once
// The pieces a tiled picture is drawn as, shared by every backend's drawing and the fill
// meter, so both cover the same pixels: each copy cut to the area, and, where the atlas
// gives the frame's mask, cut further to the parts of the frame that hold visible pixels.
#include <functional>

#include "platform/gfx/renderer.hpp"

namespace pelg::gfx {

struct TiledPiece {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // in drawing space
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the frame's pixels shown there (u0 > u1 when mirrored)
};

// The pieces of `d` over the area (ax, ay, aw, ah); `masked`: the frame's mask may be used
// (no shader, a mode that shows nothing of a transparent pixel, nearest sampling). False
// when the copies would be too many to draw.
bool tiled_pieces(const TiledDraw& d, double ax, double ay, double aw, double ah, bool masked,
                  const std::function<void(const TiledPiece&)>& out);

}  // namespace pelg::gfx
