/*
 * Lays the ending out as one tall column and scrolls it past the view. The controller measures the
 * texts once, gives the pictures, texts, crystal and arrow row fixed column positions, and from
 * then on changes one shared value, scroll_height; a screen position is the column position minus
 * that value. The controller moves the pictures itself, while the crystal finds the controller
 * through its master id and reads scroll_height from it. Motion, fling and window clipping come
 * from the helpers shared with the intro. Passing max_height ends the scene.
 */
#include "story/ending_and_credits.hpp"

#include <algorithm>
#include <cmath>

#include "frame/achievements.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/font.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::story {

namespace {

template <class K>
bool register_picture() {
    return register_kind<K, IntroImage>(
        {.fields = {field("height", &IntroImage::height), field("number", &EndingPicture::number)}});
}
const bool registered_pictures[] = {
    register_picture<EndingPictureKind<kind::ending_image01, 1>>(),
    register_picture<EndingPictureKind<kind::ending_image02, 2>>(),
    register_picture<EndingPictureKind<kind::ending_image03, 3>>(),
};
const bool registered_crystal = register_kind<EndingCrystal, Entity>(
    {.fields = {field("height", &EndingCrystal::height), field("alpha", &EndingCrystal::alpha)}});
const bool registered_controller =
    register_kind<EndingController, Entity>({.fields = {field("scroll_height", &EndingController::scroll_height),
                                                        field("scroll_speed", &EndingController::scroll_speed),
                                                        field("max_height", &EndingController::max_height),
                                                        field("mouse_save_y", &EndingController::mouse_save_y)}});

constexpr double band_wrap = 512;
constexpr int glow_period = 20;  // the glow's two frames alternate every 20 frames

struct Layer {
    double factor, shift;
};
struct PictureSheet {
    const char* name;
    int frames;
    std::array<Layer, 6> layers;
};
// Layers not listed are zero. The first sheet has six frames but four layers, because its frames 2
// and 3 move together on layer 2 and its frames 4 and 5 on layer 3.
constexpr PictureSheet ending_sheets[3] = {
    {"spr_ending_image01", 6, {{{0.13, -128}, {0.2, -44}, {0.18, -180}, {0.2, -64}}}},
    {"spr_ending_image02", 6, {{{1, 0}, {0.3, -24}, {0.25, -24}, {0.2, -44}, {0.95, -480}, {0.1, -44}}}},
    {"spr_ending_image03", 3, {{{0.1, -80}, {0.15, -88}, {0.2, -44}}}},
};
constexpr KindNumber picture_kinds[3] = {kind::ending_image01, kind::ending_image02, kind::ending_image03};
constexpr const char* text_keys[ending_text_count] = {"EN_ending01", "EN_ending02", "EN_ending03", "EN_credits"};

double view_h() { return rt().view().h; }
double scene_w() { return rt().scene_state().width; }

SpriteId arrows() { return sprites().get("spr_secret_arrows", 12, 12, 2); }

}  // namespace

int secret_arrow_frame(const std::string& code, int i) {
    if (i < 0 || i >= static_cast<int>(code.size())) return 0;
    return code[static_cast<std::size_t>(i)] == '1' ? 1 : 0;
}

// 264 is half the distance from the first arrow to the twelfth, 11 * 48 / 2. On a scene 768 wide
// the positions run from 120 to 648, symmetric about 384.
double secret_arrow_x(double width, int i) { return width / 2 - 264 + arrow_spacing * i; }

void EndingPicture::on_create() {
    // The kind's constructor has already set number; the clamp keeps the table index within 0 to 2
    // for other values.
    const PictureSheet& s = ending_sheets[std::clamp(number, 1, 3) - 1];
    for (std::size_t i = 0; i < s.layers.size(); ++i) {
        layer[i] = s.layers[i].factor;
        layer_shift[i] = s.layers[i].shift;
    }
}

void EndingPicture::draw_picture(double v) {
    const int n = std::clamp(number, 1, 3);
    const PictureSheet& s = ending_sheets[n - 1];
    const SpriteId sheet = sprites().get(s.name, 128, 128, s.frames);
    auto at = [&](double frame, int on_layer) { draw_in_window(sheet, frame, picture_x, layer_y(on_layer, v), v); };
    // on_draw raises frames before it calls this, so the blinking frames show on every second
    // draw.
    const bool blink_on = frames % 2 == 0;
    draw_window_ground(v);
    switch (n) {
    case 1:
        at(0, 0);
        at(1, 1);
        if (blink_on) at(2, 2);
        at(3, 2);
        if (blink_on) at(4, 3);
        at(5, 3);
        break;
    case 2: {
        // The drift wraps after 2048 draws (512 / 0.25). The second copy lies 512 px to the right,
        // so at the wrap it stands where the first one starts again and no jump shows.
        band = std::fmod(band + 0.25, band_wrap);
        draw_in_window(sheet, 0, picture_x - band, v, v);
        draw_in_window(sheet, 0, picture_x + band_wrap - band, v, v);
        for (int i = 1; i <= 4; ++i) at(i, i);
        // The dark that still lies over the land: from the picture's top down to the
        // rising light, which climbs almost twice as fast as the picture.
        const double top = std::round(v);
        // Cut off at the window's lower edge. Once the light has risen past the picture's top,
        // bottom is no longer greater than top and no dark is drawn.
        const double bottom = std::min(std::round(layer_y(4, v) + 4), top + picture_window_h);
        if (bottom > top) {
            gfx::draw_set_colour(gfx::c_black);
            gfx::draw_rectangle(picture_x, top, picture_x + picture_window_w - 1, bottom - 1, false);
            gfx::draw_set_colour(gfx::c_white);
        }
        // Drawn after the dark so that this frame stays visible over it.
        at(5, 5);
        break;
    }
    default:
        for (int i = 0; i < s.frames; ++i) at(i, i);
        break;
    }
    draw_window_frame(v);
}

void EndingCrystal::on_step() {
    auto* c = static_cast<EndingController*>(rt().find(master));
    // Without a controller the crystal stays where it last was.
    if (c) y = height - c->scroll_height;
    // A latch: dragging the strip back does not put the glow out. From zero, alpha takes 100 steps
    // to reach 1.
    if (y < 0) glowing = true;
    if (glowing) alpha = std::min(1.0, alpha + 0.01);
    if (++glow_count >= glow_period) {
        glow_count = 0;
        glow_frame = glow_frame == 1 ? 2 : 1;
    }
}

void EndingCrystal::on_draw() {
    const SpriteId s = sprites().get("spr_ending_crystal", 32, 48, 3);
    const double cx = rt().view().w / 2;
    gfx::draw_sprite(s, 0, cx, std::round(y));
    if (alpha > 0) gfx::draw_sprite_ext(s, glow_frame, cx, std::round(y), 1, 1, 0, gfx::c_white, alpha);
}

void EndingController::on_create() {
    audio_play_music_new(11, false);
    set_up_story_backdrop();
    const double h = view_h();
    gfx::draw_set_font(gfx::font_text);
    std::array<double, ending_text_count> t{};
    for (std::size_t i = 0; i < ending_text_count; ++i) {
        intro_text[i] = convert_string(text_get(text_keys[i]));
        t[i] = strip_text_height(intro_text[i]);
        if (i < 3) intro_words[i] = justify_create_word_list(intro_text[i]);
    }
    double place = h;
    for (std::size_t i = 0; i < 3; ++i) {
        auto* picture = static_cast<IntroImage*>(rt().create(picture_kinds[i], picture_x, place));
        if (picture) {
            picture->height = place;
            picture->master = id();
            pictures[i] = picture->id();
        }
        // Set even when no picture was created, so the layout further down does not depend on it.
        height[i] = place + intro_text_below_picture;
        place = height[i] + t[i] + intro_gap_after_text;
    }
    // place now lies below the third text and its gap. The crystal goes 128 px under it and the
    // credits 616 px (360 + 256) under it, so their positions are 488 px apart.
    if (auto* c = rt().create<EndingCrystal>(rt().view().w / 2, place + 128)) {
        c->height = place + 128;
        c->master = id();
        c->y = c->height;
        crystal = c->id();
    }
    height[3] = height[2] + t[2] + intro_gap_after_text + 360 + 256;
    height[4] = height[3] + t[3] + 1440;
    // With a view 1000 high the limit is height[4] - 300, so the scene ends when the arrow row
    // stands at y 300.
    max_height = height[4] - 0.3 * h;
    set_timer(0, 1);
}

void EndingController::on_timer(int n) {
    if (n == 0) place_story_hills();
}

void EndingController::on_step() {
    // Kept for the release, which takes the fling from the finger's last movement.
    mouse_yprevious = rt().touches()[0].y;
    strip_advance(scroll_height, scroll_speed, scroll_auto_speed);
    for (Id p : pictures)
        if (auto* picture = static_cast<IntroImage*>(rt().find(p))) picture->y = picture->height - scroll_height;
    // Steps go on during the fade; this test keeps them from starting the achievement and the
    // scene change again.
    if (scroll_height > max_height && !fade_exists()) {
        show_achievement(ending_achievement);
        load_new_room(scene::main_menu);
    }
}

void EndingController::on_draw() {
    const double s = scroll_height;
    const double h = view_h();
    const double w = scene_w();
    gfx::draw_set_font(gfx::font_text);
    for (std::size_t i = 0; i < 3; ++i) {
        const double top = height[i] - s;
        // top is the text's upper edge, so a long text may still reach into view after its start
        // has left; hence the margin of two view heights above.
        if (top > h || top < -2 * h) continue;  // far off the screen
        justify_draw_text(intro_words[i], strip_text_left, w - strip_text_left, top, gfx::c_white, 0, strip_word_gap,
                          -1);
    }
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_text_colour(w / 2, height[3] - s, intro_text[3], gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
    const std::string& code = worldmap_globals().secret_code;
    const SpriteId a = arrows();
    for (int i = 0; i < secret_code_length; ++i)
        gfx::draw_sprite(a, secret_arrow_frame(code, i), secret_arrow_x(w, i), std::round(height[4] - s));
}

void EndingController::on_screen_pressed(const TouchEvent& e) {
    mouse_save_y = e.y;
    scroll_height_save = scroll_height;
}

void EndingController::on_screen_held(const TouchEvent& e) {
    // -1 means that no press is being followed.
    if (mouse_save_y == -1) return;
    scroll_speed = 0;
    // Computed from the values saved at the press, so automatic scrolling between events cannot
    // add up. Press at 500 and drag up to 420, and the strip stands 80 px further on.
    scroll_height = scroll_height_save + mouse_save_y - e.y;
}

void EndingController::on_screen_released(const TouchEvent& e) {
    scroll_speed = strip_fling(mouse_yprevious, e.y);
    mouse_save_y = -1;
}

namespace {
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "story_ending";
    // The controller is the only thing placed; it creates the pictures and the crystal itself.
    part.layout = {Placement{kind::ending_controller, 0, 0, 0, {}}};
    scenes().add_part(scene::ending, std::move(part));
    return true;
}();
}  // namespace

}  // namespace pelg::story
