/*
 * Scrolls the intro, a column of seven pictures with a text under each, and holds the strip
 * motion, window clipping and backdrop that the ending uses too. The controller fixes column
 * positions once, then each step advances scroll_height and sets every picture's y from it. A
 * picture draws itself from that y alone: ground first, then its layers clipped to the window,
 * then the frame on top. The strip running out and the skip button both end in leave_intro(),
 * which picks the next scene. The backdrop must be set up before the hills are placed.
 */
#include "story/intro.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/font.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "state/frame_globals.hpp"
#include "state/settings_globals.hpp"

namespace pelg::story {

namespace {

const bool registered_image = register_kind<IntroImage, Entity>(
    {.fields = {field("height", &IntroImage::height), field("band", &IntroImage::band)}});
template <class K>
bool register_picture() {
    return register_kind<K, IntroImage>(
        {.fields = {field("height", &IntroImage::height), field("number", &IntroPicture::number)}});
}
const bool registered_pictures[] = {
    register_picture<IntroPictureKind<kind::intro_image01, 1>>(),
    register_picture<IntroPictureKind<kind::intro_image02, 2>>(),
    register_picture<IntroPictureKind<kind::intro_image03, 3>>(),
    register_picture<IntroPictureKind<kind::intro_image04, 4>>(),
    register_picture<IntroPictureKind<kind::intro_image05, 5>>(),
    register_picture<IntroPictureKind<kind::intro_image06, 6>>(),
    register_picture<IntroPictureKind<kind::intro_image07, 7>>(),
};
const bool registered_controller = register_kind<IntroController, Entity>(
    {.fields = {
         field("scroll_height", &IntroController::scroll_height), field("scroll_speed", &IntroController::scroll_speed),
         field("scroll_speed_tmp", &IntroController::scroll_speed_tmp),
         field("max_height", &IntroController::max_height), field("mouse_save_y", &IntroController::mouse_save_y)}});
const bool registered_skip = register_kind<SkipIntro, Entity>();

constexpr double art_scale = 4;
constexpr double sheet_size = 128;  // every picture's frames are 128 by 128 art pixels
constexpr double band_wrap = 512;   // a drifting band starts over every 512 px

// Each picture's sheet and its layers (factor, offset), as the strip moves them.
struct Layer {
    double factor, shift;
};
struct PictureSheet {
    const char* name;
    int frames;
    std::array<Layer, picture_layer_count> layers;
};
// Layers not listed are zero. Picture 5 needs none, and layer 0 of pictures 3 and 7 is zero,
// because those frames are drawn at the window's top and do not use layer_y.
constexpr PictureSheet intro_sheets[intro_text_count] = {
    {"spr_intro_image01", 4, {{{0.13, -128}, {0.4, -80}, {0.8, -128}, {0.1, -80}}}},
    {"spr_intro_image02", 3, {{{0.08, -80}, {0.06, -64}, {0.06, -64}}}},
    {"spr_intro_image03", 3, {{{0, 0}, {0.3, -24}, {0.2, -44}}}},
    {"spr_intro_image04", 2, {{{0.08, -80}, {0.25, -88}}}},
    {"spr_intro_image05", 1, {}},
    {"spr_intro_image06", 4, {{{0.08, -80}, {0.1, -92}, {0.1, -92}, {0.12, -64}}}},
    {"spr_intro_image07",
     10,
     {{{0, 0},
       {0.1, -64},
       {0.12, 64},
       {0.16, 64},
       {0.18, 64},
       {0.2, 64},
       {0.24, 64},
       {0.28, 64},
       {0.32, 64},
       {0.4, 64}}}},
};

constexpr KindNumber picture_kinds[intro_text_count] = {kind::intro_image01, kind::intro_image02, kind::intro_image03,
                                                        kind::intro_image04, kind::intro_image05, kind::intro_image06,
                                                        kind::intro_image07};

// number must already lie within 1 to 7; draw_picture clamps it before calling.
SpriteId sheet_of(int number) {
    const PictureSheet& s = intro_sheets[number - 1];
    return sprites().get(s.name, static_cast<int>(sheet_size), static_cast<int>(sheet_size), s.frames);
}

double view_h() { return rt().view().h; }

// The band that drifts left inside the window, drawn twice so that it always fills it.
void draw_band(SpriteId sheet, double drift, double v) {
    // With a drift of 100 the copies start 100 px left and 412 px right of picture_x. The drift
    // must stay within 0 to 512, which the callers ensure with fmod.
    draw_in_window(sheet, 0, picture_x - drift, v, v);
    draw_in_window(sheet, 0, picture_x + band_wrap - drift, v, v);
}

}  // namespace

// ---- the strip's motion ----

void strip_advance(double& scroll_height, double& scroll_speed, double auto_speed) {
    // Limits come before the move, so a fast backward fling may leave the height below zero until
    // the next call: 5 at speed -20 becomes -15, and the next call resets it to 0.
    if (scroll_height < 0) scroll_height = 0;
    // Stops a backward fling at the start of the column, so that it does not push against the
    // limit on later steps.
    if (scroll_height < 1 && scroll_speed < 0) scroll_speed = 0;
    scroll_height += scroll_speed;
    // Takes a tenth off the gap to the automatic speed per step: a gap of 10 becomes 9, then 8.1.
    // Within 0.1 the speed is left as it is.
    if (std::abs(scroll_speed - auto_speed) > 0.1) scroll_speed += 0.1 * (auto_speed - scroll_speed);
}

double strip_fling(double previous_y, double y) {
    // A finger moving up gives a positive speed, so the strip runs on in the direction of the
    // drag: from 500 to 470 is 30, unless the limit cuts it.
    return std::clamp(previous_y - y, -strip_fling_limit, strip_fling_limit);
}

double strip_text_height(const std::string& text) {
    // The height is measured in the current font, so it is set here and callers need not do it
    // first. It stays set afterwards.
    gfx::draw_set_font(gfx::font_text);
    return gfx::string_height_ext(text, -1, strip_wrap_width);
}

// ---- the pictures ----

void draw_in_window(SpriteId sheet, double frame, double x, double y, double window_top, double alpha) {
    if (!sprites().valid(sheet)) return;
    const SpriteInfo& info = sprites().info(sheet);
    // A sheet without a scale of its own is taken at 4 view pixels per art pixel.
    const double scale = info.art_scale > 0 ? info.art_scale : art_scale;
    // Whole view pixels, so that the art pixels stay square while the strip moves.
    x = std::round(x);
    y = std::round(y);
    window_top = std::round(window_top);
    // The visible part is the overlap of the sprite's rectangle and the window's, in view pixels.
    const double x0 = std::max(x, picture_x);
    const double x1 = std::min(x + info.width * scale, picture_x + picture_window_w);
    const double y0 = std::max(y, window_top);
    const double y1 = std::min(y + info.height * scale, window_top + picture_window_h);
    // No overlap: the layer lies wholly outside the window, and going on would ask for a part of
    // zero or negative size.
    if (x1 <= x0 || y1 <= y0) return;
    // The part is given in art pixels, counted from the sprite's own corner. With the window's top
    // at 300, the layer at 260 and a scale of 4, it starts 10 art pixels down.
    gfx::draw_sprite_part_ext(sheet, frame, (x0 - x) / scale, (y0 - y) / scale, (x1 - x0) / scale, (y1 - y0) / scale,
                              x0, y0, 1, 1, gfx::c_white, alpha);
}

void draw_window_ground(double window_top) {
    window_top = std::round(window_top);
    // The number holds blue in its high byte and red in its low one, the reverse of the hex
    // notation.
    gfx::draw_set_colour(0x140B0E);  // the darkest neutral, #0e0b14
    gfx::draw_rectangle(picture_x, window_top, picture_x + picture_window_w - 1, window_top + picture_window_h - 1,
                        false);
    // The draw colour is shared state, so it goes back to white for whatever is drawn next.
    gfx::draw_set_colour(gfx::c_white);
}

void draw_window_frame(double window_top) {
    // Rounded just as in draw_in_window, so that the border and the art move together and no gap
    // opens between them.
    gfx::draw_sprite(sprites().get("spr_intro_overlay", 136, 88, 1), 0, picture_x, std::round(window_top));
}

void IntroImage::on_draw() {
    // Counted even when nothing is drawn; the flickering layers take their rhythm from whether
    // this number is even.
    ++frames;
    // A picture shows only while its controller exists.
    if (!rt().find(master)) return;
    draw_picture(y);
}

void IntroPicture::on_create() {
    // number comes from the kind's constructor. The clamp keeps the index inside the table for
    // other values.
    const PictureSheet& s = intro_sheets[std::clamp(number, 1, intro_text_count) - 1];
    for (int i = 0; i < picture_layer_count; ++i) {
        layer[static_cast<std::size_t>(i)] = s.layers[static_cast<std::size_t>(i)].factor;
        layer_shift[static_cast<std::size_t>(i)] = s.layers[static_cast<std::size_t>(i)].shift;
    }
    // The Horde's sky in the first picture pulses from deep purple to black.
    shader_color_setup(ramp, gfx::make_colour_rgb(64, 0, 64), gfx::c_black);
}

void IntroPicture::draw_picture(double v) {
    const int n = std::clamp(number, 1, intro_text_count);
    const SpriteId sheet = sheet_of(n);
    const int count = intro_sheets[n - 1].frames;
    draw_window_ground(v);
    auto plain = [&](int i, double x = picture_x) { draw_in_window(sheet, i, x, layer_y(i, v), v); };
    switch (n) {
    case 1:
        if (settings_globals().shader_enabled == 1) {
            // The ramp applies to frame 0 alone; without the reset the layers after it would be
            // coloured as well.
            shader_ramp_select(ramp, 1, 1, 800);
            plain(0);
            gfx::shader_reset();
        } else {
            plain(0);
        }
        for (int i = 1; i < count; ++i) plain(i);
        break;
    case 2:
        plain(0);
        // Frame 1 flickers on every second draw. It shares its layer values and sideways drift
        // with frame 2, so the two stay aligned; both move 1 px right for each 4 px the picture
        // rises.
        if (frames % 2 == 0) plain(1, picture_x - 0.25 * v);
        plain(2, picture_x - 0.25 * v);
        break;
    case 3:
        // At 0.25 px per draw the band comes round after 2048 draws.
        band = std::fmod(band + 0.25, band_wrap);
        draw_band(sheet, band, v);
        for (int i = 1; i < count; ++i) plain(i);
        break;
    case 5:
        draw_in_window(sheet, 0, picture_x, v, v);
        break;
    case 6: {
        plain(0);
        // The sideways shift follows the window's height: 80 px of rise moves this frame 10 px to
        // the right. Frame 2 uses the same x and layer values, so it lies exactly over it.
        plain(1, 244 - 0.125 * v);
        glow += 0.05;
        // Swings between 0 and 1. The sine repeats each time glow grows by 2, which at 0.05 per
        // draw is 40 draws.
        const double a = 0.5 + 0.5 * std::sin(std::numbers::pi * glow);
        draw_in_window(sheet, 2, 244 - 0.125 * v, layer_y(2, v), v, a);
        // Drifts the other way, to the left as the picture rises, which sets it apart from frames
        // 1 and 2.
        plain(3, picture_x + 0.25 * v);
        break;
    }
    case 7:
        // Twice the speed of picture 3's band. The shards below skip layer_y: with a factor of
        // 0.2, a window top of 400 puts one at 256 and a top of 100 puts it at 16, so it rises 240
        // px while the picture rises 300.
        band = std::fmod(band + 0.5, band_wrap);
        draw_band(sheet, band, v);
        plain(1);
        // The falling shards lag behind the strip.
        for (int i = 2; i < count; ++i)
            draw_in_window(sheet, i, picture_x, v - (64 + v * layer[static_cast<std::size_t>(i)]), v);
        break;
    default:
        for (int i = 0; i < count; ++i) plain(i);
        break;
    }
    // Last, so that the border covers the edges of the layers.
    draw_window_frame(v);
}

// ---- the strip ----

void IntroController::on_create() {
    // Builds the whole column once. The position of each picture depends on the measured height of
    // the text before it, so the texts must be converted and measured in order, from top to
    // bottom.
    audio_play_music_new(1, true);
    set_up_story_backdrop();
    scroll_speed = 0;
    scroll_height = 0;
    const double h = view_h();
    gfx::draw_set_font(gfx::font_text);
    double place = h;  // the first picture lies just below the screen
    for (int k = 0; k < intro_text_count; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        static constexpr const char* keys[intro_text_count] = {"IN_intro01", "IN_intro02", "IN_intro03", "IN_intro04",
                                                               "IN_intro05", "IN_intro06", "IN_intro07"};
        intro_text[i] = convert_string(text_get(keys[k]));
        intro_words[i] = justify_create_word_list(intro_text[i]);
        auto* picture = static_cast<IntroImage*>(rt().create(picture_kinds[k], picture_x, place));
        // If no picture could be created its id stays unset, yet the text and all that follows
        // keep their places.
        if (picture) {
            picture->height = place;
            // Needed for drawing: on_draw shows nothing until master can be found.
            picture->master = id();
            pictures[i] = picture->id();
        }
        height[i] = place + intro_text_below_picture;
        place = height[i] + strip_text_height(intro_text[i]) + intro_gap_after_text;
    }
    // This is where an eighth picture would go. When the scroll reaches it, the last text has
    // passed the top of the view by the gap that follows it.
    max_height = place;
    // The hills start below the screen and are brought up when this timer runs out.
    set_timer(0, 1);
}

void IntroController::on_timer(int n) {
    if (n == 0) place_story_hills();
    // Brings back the full fling speed, which strip_advance has begun to ease since the release.
    if (n == 1) scroll_speed = scroll_speed_tmp;
}

void IntroController::on_step() {
    // The release subtracts its own y from this one to get the fling, so it is refreshed on every
    // step.
    mouse_yprevious = rt().touches()[0].y;
    strip_advance(scroll_height, scroll_speed, scroll_auto_speed);
    for (Id p : pictures)
        if (auto* picture = static_cast<IntroImage*>(rt().find(p))) picture->y = picture->height - scroll_height;
    // Stays true on later steps as well; leave_intro() ignores the repeats while the fade runs.
    if (scroll_height > max_height) leave_intro();
}

void IntroController::on_draw() {
    const double h = view_h();
    const double s = scroll_height;
    // The logo and the two lines under it are part of the column too: they start around the middle
    // of the view and leave with the first scrolling.
    gfx::draw_sprite(sprites().get("spr_intro_logo", 48, 48, 1), 0, 384, std::round(0.5 * h - s));
    gfx::draw_set_font(gfx::font_text);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_text_ext_colour(384, 0.5 * h + 98 - s, "Tolvenark", -1, strip_wrap_width, gfx::c_white, 1);
    gfx::draw_text_ext_colour(384, 0.5 * h + 142 - s, "PRESENTS", -1, strip_wrap_width, gfx::c_white, 1);
    // Alignment is shared state; it returns to left before the story texts are drawn.
    gfx::draw_set_halign(gfx::HAlign::left);
    for (int k = 0; k < intro_text_count; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const double top = height[i] - s;
        // Only texts that start below the view or more than two view heights above it are skipped,
        // so a long one still shows its lower lines.
        if (top > h || top < -2 * h) continue;  // far off the screen
        justify_draw_text(intro_words[i], strip_text_left, strip_text_right, top, gfx::c_white, 0, strip_word_gap, -1);
    }
}

void IntroController::on_screen_pressed(const TouchEvent& e) {
    mouse_save_y = e.y;
    scroll_height_save = scroll_height;
}

void IntroController::on_screen_held(const TouchEvent& e) {
    // -1 means that no press is being followed.
    if (mouse_save_y == -1) return;
    scroll_speed = 0;
    // Measured from the press and not from the last event: a finger that returns to where it began
    // brings the strip back to where it was.
    scroll_height = scroll_height_save + (mouse_save_y - e.y);
}

void IntroController::on_screen_released(const TouchEvent& e) {
    scroll_speed = strip_fling(mouse_yprevious, e.y);
    // Saved because the next steps ease scroll_speed; timer 1 restores it from here.
    scroll_speed_tmp = scroll_speed;
    mouse_save_y = -1;
    // The fling acts unreduced for two frames before it eases.
    set_timer(1, 1);
}

void SkipIntro::on_create() {
    sprite_index = sprites().get("spr_intro_skip", 32, 16, 1);
    image_speed = 0;
    x = 680;
    y = 64;
}

void SkipIntro::on_draw_overlay() {
    // Timer 0 is the button's only visibility state: it shows while the timer runs and disappears
    // when it ends.
    if (timer(0) > 0) gfx::draw_sprite(sprite_index, 0, x, y);
}

// A held touch restarts the countdown, so the button stays for shown_frames after the finger
// lifts.
void SkipIntro::on_screen_held(const TouchEvent&) { set_timer(0, shown_frames); }

void SkipIntro::on_pressed(const TouchEvent&) {
    // The touch that shows the button does not press it: only one while it shows does.
    if (timer(0) <= 0) return;
    // Starts the change of scene, or does nothing if a fade is already running; the haptic plays
    // in both cases.
    leave_intro();
    play_haptic(1);
}

int intro_next_scene() {
    // The part named "board" does not count as content: a tutorial scene that holds nothing else
    // is passed over for the world map.
    return scenes().has_content_besides(scene::tutorial, "board") ? scene::tutorial : scene::world_map;
}

void leave_intro() {
    // Both the skip button and the strip's end call this, the latter on each step past the end, so
    // only the first call may start the change.
    if (fade_exists()) return;
    const int next = intro_next_scene();
    // Without the tutorial the map opens as the tutorial leaves it: at the camp, with the
    // meadow still to be won.
    if (next == scene::world_map) frame_globals().current_room = scene::level_tutorial;
    // Comes after current_room is set, so that the map finds the value when it opens.
    load_new_room(next);
}

void set_up_story_backdrop() {
    // Changes the running scene's own state, so it applies to whichever scene calls it.
    SceneDef& s = rt().scene_state();
    s.colour = gfx::c_black;
    Background& sky = s.backgrounds[0];
    sky.sprite = sprites().get("spr_story_sky", 64, 64, 1);
    sky.htiled = sky.vtiled = true;
    sky.visible = true;
    Background& hills = s.backgrounds[1];
    hills.sprite = sprites().get("spr_story_hills", 64, 32, 1);
    // Tiled sideways only, which makes a single strip of hills; the sky is tiled both ways and
    // fills the view.
    hills.htiled = true;
    hills.vtiled = false;
    hills.x = 0;
    hills.y = view_h();  // below the screen until it is placed
    hills.visible = true;
}

// 128 px is the hills' height, 32 art pixels at 4 view pixels each, so their lower edge meets the
// view's. In a view 1000 high they start at 872.
void place_story_hills() { rt().scene_state().backgrounds[1].y = view_h() - 128; }

namespace {
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "story_intro";
    // The pictures are not placed here because their heights depend on the measured texts; the
    // controller creates them. The button's position matches the one its on_create sets.
    part.layout = {
        Placement{kind::intro_controller, 0, 0, 0, {}},
        Placement{kind::skip_intro, 680, 64, 0, {}},
    };
    scenes().add_part(scene::intro, std::move(part));
    return true;
}();
}  // namespace

}  // namespace pelg::story
