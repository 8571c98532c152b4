#pragma once
// Turns SDL's events into the runtime's touches and keys: the mouse is finger 0 on the
// desktop, touch fingers take the first free finger number 0..3, positions become view
// coordinates, and Backspace is the back key ("AC Back") since Escape is a developer key
// on the desktop build.
#include <SDL.h>

#include <array>

#include "platform/runtime/input_events.hpp"

namespace pelg {

class Runtime;

struct ScreenMapping {
    // Where the view lies in the window, in window pixels, and the view's size.
    double port_x = 0, port_y = 0, port_w = 768, port_h = 1024;
    double view_w = 768, view_h = 1024;
};

class SdlInput {
public:
    // False when the event asks the program to end.
    bool handle(const SDL_Event& ev, Runtime& rt, const ScreenMapping& map);

private:
    int finger_slot(SDL_FingerID id, bool claim);
    std::array<SDL_FingerID, max_fingers> fingers_{};
    std::array<bool, max_fingers> used_{};
    bool mouse_down_ = false;
};

}  // namespace pelg
