/*
 * Translates one SDL event per call into at most one queued touch or key for the runtime. Mouse
 * and touch positions go through the same conversion from window to view. A finger takes a number
 * on its down event and holds it until its up event, so the slot arrays carry state from call to
 * call.
 */
#include "platform/input/sdl_input.hpp"

#include "platform/runtime/runtime.hpp"

namespace pelg {

// Looks for a number the finger already holds before claiming, so a repeated down event can't take
// a second one. Gives -1 for an unknown finger that may not claim, or when every number is taken;
// handle then drops the event.
int SdlInput::finger_slot(SDL_FingerID id, bool claim) {
    for (int i = 0; i < max_fingers; ++i)
        if (used_[i] && fingers_[i] == id) return i;
    if (!claim) return -1;
    for (int i = 0; i < max_fingers; ++i)
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = id;
            return i;
        }
    return -1;
}

bool SdlInput::handle(const SDL_Event& ev, Runtime& rt, const ScreenMapping& map) {
    auto to_view = [&](double wx, double wy, double& vx, double& vy) {
        // With port_x = 100, port_w = 384 and view_w = 768, a window x of 292 becomes 384. Nothing
        // is clamped, so a point outside the port lands outside the view, and port_w and port_h
        // must not be 0.
        vx = (wx - map.port_x) * map.view_w / map.port_w;
        vy = (wy - map.port_y) * map.view_h / map.port_h;
    };
    switch (ev.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        // SDL_Event is a union, so the button is looked at only when the event isn't a motion.
        if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT) break;
        // Touches reach us as fingers already; SDL's copies of them as mouse events are skipped.
        if ((ev.type == SDL_MOUSEMOTION ? ev.motion.which : ev.button.which) == SDL_TOUCH_MOUSEID) break;
        TouchEvent t;
        t.finger = 0;
        const double wx = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
        const double wy = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
        to_view(wx, wy, t.x, t.y);
        if (ev.type == SDL_MOUSEBUTTONDOWN) {
            t.type = TouchEvent::Type::press;
            mouse_down_ = true;
        } else if (ev.type == SDL_MOUSEBUTTONUP) {
            t.type = TouchEvent::Type::release;
            mouse_down_ = false;
        } else {
            t.type = TouchEvent::Type::move;
        }
        rt.queue_touch(t);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const int slot = finger_slot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        TouchEvent t;
        t.finger = slot;
        // Finger positions are fractions of the window.
        int w = 0, h = 0;
        SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID);
        if (win) SDL_GetWindowSize(win, &w, &h);
        to_view(ev.tfinger.x * w, ev.tfinger.y * h, t.x, t.y);
        t.type = ev.type == SDL_FINGERDOWN ? TouchEvent::Type::press
                 : ev.type == SDL_FINGERUP ? TouchEvent::Type::release
                                           : TouchEvent::Type::move;
        // The number is already in t, so the release still carries it, and the next finger down
        // may take it.
        if (ev.type == SDL_FINGERUP) used_[slot] = false;
        rt.queue_touch(t);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Holding a key down gives one press, not a stream of them.
        if (ev.key.repeat) break;
        KeyEvent k;
        k.pressed = ev.type == SDL_KEYDOWN;
        const SDL_Keycode code = ev.key.keysym.sym;
        k.name = (code == SDLK_BACKSPACE || code == SDLK_AC_BACK) ? "AC Back" : SDL_GetKeyName(code);
        // SDL names some keys with an empty string; those are dropped.
        if (!k.name.empty()) rt.queue_key(k);
        break;
    }
    default:
        break;
    }
    return true;
}

}  // namespace pelg
