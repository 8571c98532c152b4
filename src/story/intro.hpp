#pragma once
// The intro (scene 9): one long strip that scrolls up by itself, the studio's logo and
// name first, then seven layered pictures, each followed by a passage of the backstory.
// The player may hold and drag the strip, fling it forward or back (the speed then eases
// back to the strip's own), or skip it; past its end, or on skip, the story goes on to
// the tutorial's escape.
//
// The ending's column (ending_and_credits.hpp) scrolls by the same rules and draws its
// pictures through the same picture parent and window, so both live here.
#include <array>
#include <string>

#include "frame/colour_ramp.hpp"
#include "frame/justified_text.hpp"
#include "ids/story_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::story {

// ---- the strip's motion, shared by the intro and the ending ----

inline constexpr double strip_auto_speed = 1;    // the speed a strip returns to, px per frame
inline constexpr double strip_fling_limit = 32;  // the fastest fling, either way
inline constexpr double strip_wrap_width = 608;  // the width the story texts are measured at
inline constexpr double strip_text_left = 80;
inline constexpr double strip_text_right = 688;
inline constexpr double strip_word_gap = 8;

// One frame of a strip's own motion: it cannot run back past its start, grows by its
// speed, and the speed moves a tenth of the way back to the automatic speed while it is
// more than 0.1 away from it.
void strip_advance(double& scroll_height, double& scroll_speed, double auto_speed = strip_auto_speed);
// The speed of a fling: the finger's upward movement since the previous frame, within
// the limits.
double strip_fling(double previous_y, double y);
// The height a story text takes when wrapped at the strip's width in the text face.
double strip_text_height(const std::string& text);

// ---- the pictures ----

// The window every picture shows itself in: 512 by 320 view pixels from x 128, its top
// at the picture's place; the overlay frame rings it.
inline constexpr double picture_x = 128;
inline constexpr double picture_window_w = 512;
inline constexpr double picture_window_h = 320;
inline constexpr int picture_layer_count = 10;

// Frame `frame` of a picture's sheet at its art scale with its top left at (x, y), drawn
// only where it falls inside the window whose top is `window_top`.
void draw_in_window(SpriteId sheet, double frame, double x, double y, double window_top, double alpha = 1);
// The window's dark ground, drawn first, and the overlay frame, drawn last.
void draw_window_ground(double window_top);
void draw_window_frame(double window_top);

// The parent of the intro's and the ending's pictures: no behaviour of its own beyond
// drawing through its `draw_picture` while its controller exists. The controller sets
// its y (its strip place minus the scroll) every frame.
class IntroImage : public Entity {
public:
    static constexpr KindNumber kind_number = kind::intro_image;
    static constexpr const char* kind_name = "intro_image";

    double height = 0;                                      // its place on the strip
    Id master{};                                            // the controller
    std::array<double, picture_layer_count> layer{};        // parallax factor of each sub-picture
    std::array<double, picture_layer_count> layer_shift{};  // and its offset in px
    double band = 0;                                        // how far a drifting band has moved, px
    double glow = 0;                                        // the glow's phase
    int frames = 0;                                         // frames drawn since creation (the blinking layers)

    void on_draw() override;
    virtual void draw_picture(double /*v*/) {}
    // Where sub-picture i stands for the picture's current y, v.
    double layer_y(int i, double v) const {
        return v + layer_shift[static_cast<std::size_t>(i)] + v * layer[static_cast<std::size_t>(i)];
    }
};

// The intro's seven pictures: one kind each (`intro_image01` ... `intro_image07`),
// drawn by their number.
class IntroPicture : public IntroImage {
public:
    int number = 1;  // 1 to 7
    ColourRamp ramp;

    void on_create() override;
    void draw_picture(double v) override;
};

template <KindNumber K, int N>
class IntroPictureKind final : public IntroPicture {
public:
    static constexpr KindNumber kind_number = K;
    static constexpr const char* kind_name = N == 1   ? "intro_image01"
                                             : N == 2 ? "intro_image02"
                                             : N == 3 ? "intro_image03"
                                             : N == 4 ? "intro_image04"
                                             : N == 5 ? "intro_image05"
                                             : N == 6 ? "intro_image06"
                                                      : "intro_image07";
    IntroPictureKind() { number = N; }
};

// ---- the strip ----

inline constexpr int intro_text_count = 7;
inline constexpr double intro_text_below_picture = 360;  // from a picture's place to its text
inline constexpr double intro_gap_after_text = 96;       // from a text's end to the next picture

class IntroController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::intro_controller;
    static constexpr const char* kind_name = "intro_controller";

    double scroll_height = 0;
    double scroll_speed = 0;
    double scroll_auto_speed = strip_auto_speed;
    double scroll_speed_tmp = 0;
    std::array<double, intro_text_count> height{};  // strip place of each text's top
    double max_height = 0;
    std::array<std::string, intro_text_count> intro_text;
    std::array<JustifyWordList, intro_text_count> intro_words;
    std::array<Id, intro_text_count> pictures{};
    double mouse_save_y = -1;
    double scroll_height_save = 0;
    double mouse_yprevious = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_screen_held(const TouchEvent& e) override;
    void on_screen_released(const TouchEvent& e) override;
};

// The skip button: shown while the screen is touched and for 120 frames after; a press on
// it while it shows leaves the intro.
class SkipIntro : public Entity {
public:
    static constexpr KindNumber kind_number = kind::skip_intro;
    static constexpr const char* kind_name = "skip_intro";
    static constexpr int shown_frames = 120;

    void on_create() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void on_screen_held(const TouchEvent& e) override;
    void on_pressed(const TouchEvent& e) override;
};

// Where the intro leads: the tutorial's escape, or, while the game has none, the world
// map as the tutorial leaves it.
int intro_next_scene();
// Asks for the scene after the intro (a second request while the fade runs is dropped).
void leave_intro();

// The story scenes' backdrop: the night sky behind the strip and the dark hills of the
// second layer along the view's bottom edge, which a controller places one frame after
// the start.
void set_up_story_backdrop();
void place_story_hills();

}  // namespace pelg::story
