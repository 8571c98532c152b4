/*
 * Casts the current renderer to the GL one, checks that the surface exists, then encodes its
 * pixels.
 */
#include "platform/gfx/surface_png.hpp"

#include "platform/gfx/gl_renderer.hpp"
#include "platform/gfx/image.hpp"

namespace pelg::gfx {

std::optional<std::string> surface_png(SurfaceId id) {
    auto* gl = dynamic_cast<GlRenderer*>(&renderer());
    if (!gl || !gl->surface_exists(id)) return std::nullopt;
    return encode_png(gl->surface_pixels(id));
}

}  // namespace pelg::gfx
