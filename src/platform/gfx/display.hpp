#pragma once
// The window and what the game sees of it. The view is 768 pixels wide and as high as the
// display's aspect asks (fractions kept); it is letterboxed exactly onto the screen, and
// window positions (touches, the mouse) map back into view coordinates.
#include <memory>
#include <string>

struct SDL_Window;

namespace pelg::gfx {

inline constexpr double view_width = 768;
inline constexpr int desktop_window_w = 768;
inline constexpr int desktop_window_h = 1024;

// The view's height on a display of the given size (portrait or not, as given).
double view_height_for(double display_w, double display_h);

// Where the view lies on a screen: scaled uniformly by `scale` and centred.
struct Letterbox {
    double x = 0, y = 0;  // top left of the view on the screen
    double w = 0, h = 0;  // the view's size on the screen
    double scale = 1;     // screen pixels per view pixel
};
Letterbox fit_view(double view_w, double view_h, double screen_w, double screen_h);

struct ViewPoint {
    double x = 0, y = 0;
    bool inside = false;  // on the view rather than on a bar
};
ViewPoint screen_to_view(const Letterbox& box, double sx, double sy);

struct WindowOptions {
    bool headless = false;  // SDL's offscreen driver: real GL without a display
    int width = desktop_window_w, height = desktop_window_h;
    // The display whose rules apply (its aspect sets the view height); 0 = the window.
    int display_w = 0, display_h = 0;
    std::string title = "Pelgarune";
};

// An SDL window with an OpenGL ES 2.0 context.
class Window {
public:
    // Null with a message when no window or context could be made.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    bool headless() const { return headless_; }
    double view_w() const { return view_w_; }
    double view_h() const { return view_h_; }
    void set_display(double display_w, double display_h);

    // Window size in window coordinates (those of input events) and in pixels.
    int window_w() const;
    int window_h() const;
    int drawable_w() const;
    int drawable_h() const;

    // The view on the drawable (for drawing) and on the window (for input).
    Letterbox drawable_box() const;
    Letterbox window_box() const;
    // A window position (an input event's) in view coordinates.
    ViewPoint to_view(double window_x, double window_y) const;

    void swap();
    // Makes this window's GL context the current one again (after another renderer in
    // the same program, such as a benchmark's SDL_Renderer, has taken the thread).
    void make_current();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool headless_ = false;
    double view_w_ = view_width, view_h_ = desktop_window_h;
};

}  // namespace pelg::gfx
