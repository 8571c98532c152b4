#pragma once
// A surface's content as the bytes of a PNG file, for a caller that writes them itself (the
// storage layer's atomic writer, which never follows a link at the path).
#include <optional>
#include <string>

#include "platform/gfx/renderer.hpp"

namespace pelg::gfx {

// The PNG bytes of a surface (straight alpha); nothing for a lost surface or on a backend
// that draws nothing (the null backend of --no-draw).
std::optional<std::string> surface_png(SurfaceId id);

}  // namespace pelg::gfx
