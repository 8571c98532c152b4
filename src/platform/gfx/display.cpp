/*
 * Opens the SDL window with its OpenGL ES 2.0 context and maps between screen positions and the
 * game's view. The view has a fixed width and a height that follows the display's shape; fit_view
 * centres it in a given area at one scale, and screen_to_view undoes that mapping. Window keeps
 * the current view size and works out its letterboxes afresh on each call, so they follow a change
 * of window size.
 */
#include "platform/gfx/display.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
#define PELG_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELG_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(PELG_ADDRESS_SANITIZER)
#include <dlfcn.h>
#include <link.h>
#endif

namespace pelg::gfx {

namespace {

#if defined(PELG_ADDRESS_SANITIZER)
// Closing the video subsystem unloads the GL driver SDL loaded, and with it the driver's
// globals: LeakSanitizer then reports everything those globals held, with stacks in a
// library that is no longer there to name. In a sanitizer build every library loaded by
// now stays loaded until the program ends, so the driver's memory stays reachable.
void keep_libraries_loaded() {
    // Only names starting with "/" are real library paths; the main program is listed with an
    // empty name. RTLD_NOLOAD loads nothing new and merely adds RTLD_NODELETE to a library already
    // present. Returning 0 lets the walk go on.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keep_libraries_loaded() {}
#endif

}  // namespace

// The negated comparisons also catch NaN. A 16:9 display gives a height of 9/16 of view_width.
double view_height_for(double display_w, double display_h) {
    if (!(display_w > 0) || !(display_h > 0) || !std::isfinite(display_w) || !std::isfinite(display_h))
        return desktop_window_h;
    return view_width * display_h / display_w;
}

// The smaller ratio wins, so the whole view fits and the spare room is split evenly. A 640 x 360
// view on 1280 x 800 has ratios 2 and 2.22: scale 2, size 1280 x 720, x = 0 and y = 40.
Letterbox fit_view(double view_w, double view_h, double screen_w, double screen_h) {
    Letterbox b;
    if (!(view_w > 0) || !(view_h > 0) || !(screen_w > 0) || !(screen_h > 0)) return b;
    b.scale = std::min(screen_w / view_w, screen_h / view_h);
    b.w = view_w * b.scale;
    b.h = view_h * b.scale;
    b.x = (screen_w - b.w) / 2;
    b.y = (screen_h - b.h) / 2;
    return b;
}

// Positions on the bars are still converted and may be negative or beyond the view; inside tells
// them apart. The right and bottom edges count as outside.
ViewPoint screen_to_view(const Letterbox& box, double sx, double sy) {
    ViewPoint p;
    if (!(box.scale > 0)) return p;
    p.x = (sx - box.x) / box.scale;
    p.y = (sy - box.y) / box.scale;
    p.inside = sx >= box.x && sx < box.x + box.w && sy >= box.y && sy < box.y + box.h;
    return p;
}

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // SDL picks its video driver during initialisation, so the hint has to come first.
    if (o.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
    // From here on the destructor balances the SDL_InitSubSystem call, which is why the Window is
    // made only after it succeeded. On a later failure the error text is copied before the
    // destructor makes further SDL calls.
    std::unique_ptr<Window> w(new Window());
    w->headless_ = o.headless;

    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const int ww = std::max(1, o.width), wh = std::max(1, o.height);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.headless) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (!w->window_) return fail("window");  // the destructor leaves the video subsystem
    w->context_ = SDL_GL_CreateContext(w->window_);
    // Called before the context is checked, so a driver loaded for a failed attempt is kept as
    // well.
    keep_libraries_loaded();
    if (!w->context_) return fail("OpenGL ES 2.0 context");  // the destructor cleans up
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent. A headless
    // window does not wait for the screen's refresh.
    SDL_GL_SetSwapInterval(o.headless ? 0 : 1);

    if (o.display_w > 0 && o.display_h > 0) w->set_display(o.display_w, o.display_h);
    else w->set_display(ww, wh);
    return w;
}

// The context goes before its window and the subsystem last. The checks allow for a window that
// open() abandoned halfway.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::set_display(double display_w, double display_h) {
    view_w_ = view_width;
    view_h_ = view_height_for(display_w, display_h);
}

int Window::window_w() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::window_h() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::drawable_w() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawable_h() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Measured in pixels for drawing, whereas window_box uses window units; the two can differ on
// high-density screens, so they must not be mixed.
Letterbox Window::drawable_box() const { return fit_view(view_w_, view_h_, drawable_w(), drawable_h()); }

Letterbox Window::window_box() const { return fit_view(view_w_, view_h_, window_w(), window_h()); }

ViewPoint Window::to_view(double window_x, double window_y) const {
    return screen_to_view(window_box(), window_x, window_y);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::make_current() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

}  // namespace pelg::gfx
