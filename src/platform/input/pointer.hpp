#pragma once
// The system's own mouse pointer on the desktop build (hidden while the game draws its
// own).

namespace pelg {

void set_system_pointer_visible(bool visible);

}  // namespace pelg
