#pragma once
// The true ending (scene 10): one long column that scrolls up by itself and that the
// player may drag or fling: three layered pictures, each followed by its story text, the
// crystal whose glow brightens once it has passed the top of the view, the credits, and
// last a row of twelve arrows that shows the save's secret code. When the arrows have
// risen to 30 % of the view from its top, the ending grants its achievement and returns
// to the main menu.
#include <array>
#include <string>

#include "frame/justified_text.hpp"
#include "ids/story_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "story/intro.hpp"

namespace pelg::story {

inline constexpr int ending_achievement = 22;
inline constexpr int secret_code_length = 12;
inline constexpr double arrow_spacing = 48;

// The frame arrow i shows: 0 for a "0" at character i + 1 of the code (counting from 1),
// 1 for a "1"; a code too short or holding anything else shows 0 there.
int secret_arrow_frame(const std::string& code, int i);
// The x of arrow i on a scene `width` wide: the row of twelve centred on the middle.
double secret_arrow_x(double width, int i);

class EndingPicture : public IntroImage {
public:
    int number = 1;  // 1 to 3

    void on_create() override;
    void draw_picture(double v) override;
};

template <KindNumber K, int N>
class EndingPictureKind final : public EndingPicture {
public:
    static constexpr KindNumber kind_number = K;
    static constexpr const char* kind_name = N == 1 ? "ending_image01" : N == 2 ? "ending_image02" : "ending_image03";
    EndingPictureKind() { number = N; }
};

class EndingCrystal : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ending_crystal;
    static constexpr const char* kind_name = "ending_crystal";

    double height = 0;  // its column position
    Id master{};
    double alpha = 0;  // the glow's opacity
    double glow_frame = 1;
    bool glowing = false;  // once it has passed the top of the view
    int glow_count = 0;

    void on_step() override;
    void on_draw() override;
};

inline constexpr int ending_text_count = 4;  // three story texts and the credits

class EndingController : public Entity {
public:
    static constexpr KindNumber kind_number = kind::ending_controller;
    static constexpr const char* kind_name = "ending_controller";

    double scroll_height = 0;
    double scroll_speed = 0;
    double scroll_auto_speed = strip_auto_speed;
    std::array<std::string, ending_text_count> intro_text;
    std::array<JustifyWordList, 3> intro_words;  // the three story texts
    std::array<double, 5> height{};              // the story texts, the credits, the arrow row
    double max_height = 0;
    double mouse_save_y = -1;
    double scroll_height_save = 0;
    double mouse_yprevious = 0;
    std::array<Id, 3> pictures{};
    Id crystal{};

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    void on_screen_pressed(const TouchEvent& e) override;
    void on_screen_held(const TouchEvent& e) override;
    void on_screen_released(const TouchEvent& e) override;
};

}  // namespace pelg::story
