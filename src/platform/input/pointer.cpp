/*
 * Shows or hides the cursor only once SDL's video subsystem is running.
 */
#include "platform/input/pointer.hpp"

#include <SDL.h>

namespace pelg {

void set_system_pointer_visible(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace pelg
