/*
 * Runs the scrolling floor select, from the placing of its entries to entering a floor. One frame
 * after creation the controller reveals the open entries, and a frame later each entry still
 * hidden shows itself dimmed, so the order of those two timers decides what can be tapped. A drag
 * moves the controller's y in the begin step, the view is set from it in the end step, and the
 * world map button keeps its place relative to the view. Tapping a highlighted entry stores its
 * floor index in the board globals and loads the tower scene.
 */
#include "worlds/tower/tower_floor_select.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/font.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "plans/tower_floors.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "board/scene_facts.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    bool ok = register_kind<TowerSelectController, Entity>({
        .fields = {field("mouse_pressed", &TowerSelectController::mouse_pressed),
                   field("save_y", &TowerSelectController::save_y), field("save_my", &TowerSelectController::save_my)},
    });
    // Each later call stands before `&& ok`, so it runs even when an earlier registration failed.
    ok = register_kind<TowerLevelMarker, Entity>({
             .fields = {field("level", &TowerLevelMarker::level), field("text", &TowerLevelMarker::text)},
         }) &&
         ok;
    ok = register_kind<TowerSelectBack, TextButton>() && ok;
    return ok;
}();

// The entries up the tower's face: floor 1 at its foot, floor 5 half way, floor 10 high up.
constexpr double marker_x = 208;
// The entries are evenly spaced, 512 pixels apart.
constexpr double floor_one_y = 1792, floor_five_y = 1280, floor_ten_y = 768;
constexpr double face_left = 192, face_right = 576;  // the tower's face, in scene pixels

void set_level(Entity& e, double level) {
    if (auto* m = dynamic_cast<TowerLevelMarker*>(&e)) m->level = level;
}

// Adds the scene's layout and creation code to the scene list while the program's statics are set
// up. The markers receive zero-based floor indices, so 0, 9 and 4 stand for floors 1, 10 and 5.
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "tower";
    part.layout = {
        Placement{kind::tower_select_controller, 384, tower_select_height, 0, {}},
        Placement{kind::tower_level_marker, marker_x, floor_one_y, 0, [](Entity& e) { set_level(e, 0); }},
        Placement{kind::tower_level_marker, marker_x, floor_ten_y, 0, [](Entity& e) { set_level(e, 9); }},
        Placement{kind::tower_level_marker, marker_x, floor_five_y, 0, [](Entity& e) { set_level(e, 4); }},
    };
    part.creation_code = [] {
        // The scroll limits and the sky bands are worked out from this height.
        rt().scene_state().height = tower_select_height;
        // The way back to the world map, in the overlay at the foot of the screen.
        rt().create<TowerSelectBack>(240, rt().view().y + TowerSelectBack::foot * rt().view().h);
    };
    scenes().add_part(scene::tower_select, std::move(part));
    return true;
}();

// The finger's y from the view's top.
double finger_y() { return rt().mouse_y() - rt().view().y; }

bool input_on() { return real_eq(input_globals().control, 1); }

}  // namespace

// Only every fifth floor can be an entry besides the first. With unlocked at 6, index 4 is open
// since 4 + 1 divides by 5, index 5 is not an entry, and index 9 is still out of reach.
bool tower_entry_open(double level, double unlocked) {
    if (real_eq(level, 0)) return true;
    return level <= unlocked && std::fmod(level + 1, 5) == 0;
}

// --- the select controller ---

TowerSelectController::TowerSelectController() = default;

void TowerSelectController::on_create() {
    depth = 30000;  // the tower's face lies behind everything
    set_timer(0, 1);
}

// Must run before the markers' own timer, which dims whatever is still hidden. Closed entries are
// left untouched here for that reason.
void TowerSelectController::on_timer(int n) {
    if (n != 0) return;
    const double unlocked = worldmap_globals().tower_level_unlocked;
    rt().each(TowerLevelMarker::kind_number, [&](Entity& e) {
        auto& m = static_cast<TowerLevelMarker&>(e);
        if (tower_entry_open(m.level, unlocked)) {
            m.visible = true;
            m.image_alpha = 1;
        }
    });
}

// Records where the drag began. on_begin_step works from these two values and not from the last
// frame's, so small errors do not add up during a drag.
void TowerSelectController::on_screen_pressed(const TouchEvent& e) {
    if (!input_on()) return;
    save_y = y;
    save_my = e.y;
    mouse_pressed = 1;
}

void TowerSelectController::on_screen_released(const TouchEvent&) { mouse_pressed = 0; }

void TowerSelectController::on_begin_step() {
    // The face follows the finger: moving it up by 100 raises y by 100, which moves the view down
    // the tower by as much.
    if (real_eq(mouse_pressed, 1) && input_on()) y = save_y + (save_my - finger_y());
    if (rt().count(TowerLevelMarker::kind_number) > 0) {
        const double h = rt().view().h;
        // With a view 1280 high, y stays between 960 and 1408, so the view's top runs from 320 to
        // 768. The inner max keeps the upper limit from falling below the lower one in a very tall
        // view, which std::clamp does not allow. The controller starts at the scene's full height,
        // so the first clamp opens the scene at the tower's foot.
        y = std::clamp(y, 0.75 * h, std::max(0.75 * h, rt().scene_state().height - 0.5 * h));
    }
}

void TowerSelectController::on_end_step() {
    // The view follows: the controller stands half a screen below the view's top.
    View& v = rt().view();
    v.y = std::clamp(y - 0.5 * v.h, 0.0, std::max(0.0, rt().scene_state().height - v.h));
}

void TowerSelectController::on_key(const KeyEvent& k) {
    if (!k.pressed || k.name != "AC Back") return;
    // While a fade is running the key is ignored, so a second scene change cannot be started on
    // top of the first.
    if (fade_exists()) return;
    audio_play("sfx_menu_back", 0.5);
    load_new_room(scene::world_map);
}

void TowerSelectController::on_draw() {
    // The sky round the tower: the blue ramp, palest at the tower's foot, darkest at its top,
    // its bands joined by a row of checker dither.
    static constexpr gfx::Colour ramp[] = {
        gfx::make_colour_rgb(0xc8, 0xe8, 0xff), gfx::make_colour_rgb(0x7a, 0xb8, 0xf2),
        gfx::make_colour_rgb(0x3a, 0x76, 0xd1), gfx::make_colour_rgb(0x24, 0x43, 0x8c),
        gfx::make_colour_rgb(0x14, 0x1f, 0x4d), gfx::make_colour_rgb(0x0e, 0x0b, 0x14),
    };
    constexpr int bands = 6;
    constexpr double px = 4;  // one art pixel
    const View& v = rt().view();
    const double sh = rt().scene_state().height;
    const double band = sh / bands;
    const gfx::Colour keep = gfx::draw_get_colour();
    // Bands are counted from the foot upward, each about 341 pixels high in a scene of 2048. Those
    // outside the view are skipped.
    for (int k = 0; k < bands; ++k) {
        const double y2 = sh - band * k, y1 = y2 - band;
        if (y2 < v.y || y1 > v.y + v.h) continue;
        gfx::draw_set_colour(ramp[k]);
        gfx::draw_rectangle(0, y1, v.w, y2, false);
        if (k == 0) continue;
        gfx::draw_set_colour(ramp[k - 1]);
        // Every other art pixel along the band's lower edge takes the colour of the band below.
        // The lowest band has none below it and is skipped above.
        for (double xx = 0; xx < v.w; xx += 2 * px) gfx::draw_rectangle(xx, y2 - px, xx + px, y2, false);
    }
    // The tower's face: its dark slabs, lit on the left and in shadow on the right.
    const SpriteId dark = board::tile_sheet_sprite(plans::tower_dark_sheet);
    if (sprites().valid(dark)) {
        // Slabs are 128 pixels wide and drawn by their centres, so three columns fill the face
        // from 192 to 576. The frame depends only on row and column and lies between 4 and 7: the
        // first row gives 4, 7, 6 and the second 7, 6, 5. The pattern therefore stays put while
        // the face scrolls.
        for (double yy = 64; yy < sh + 64; yy += 128) {
            if (yy + 64 < v.y || yy - 64 > v.y + v.h) continue;
            int k = 0;
            for (double xx = face_left + 64; xx < face_right; xx += 128, ++k)
                gfx::draw_sprite(dark, 4 + (static_cast<int>(yy / 128) * 7 + k * 3) % 4, xx, yy);
        }
    }
    gfx::draw_set_colour(gfx::make_colour_rgb(0x72, 0x6d, 0x7a));
    gfx::draw_rectangle(face_left - 2 * px, v.y, face_left, v.y + v.h, false);
    gfx::draw_set_colour(gfx::make_colour_rgb(0x0e, 0x0b, 0x14));
    gfx::draw_rectangle(face_right, v.y, face_right + 2 * px, v.y + v.h, false);
    gfx::draw_set_colour(keep);
}

// --- the way back ---

void TowerSelectBack::on_create() {
    TextButton::on_create();
    width = 3;
    text = text_get("GO_worldmap");
    action = 1;
    action_param = scene::world_map;
}

// It is touched where it stands in the scene and drawn where that is on the screen.
void TowerSelectBack::on_end_step() { y = rt().view().y + foot * rt().view().h; }

void TowerSelectBack::on_draw_overlay() {
    const double at = y;
    // The overlay is drawn in screen coordinates. With the view's top at 500, a button at 1652 is
    // drawn at 1152. The scene y must be put back afterwards, since touches are matched against
    // it.
    y = at - rt().view().y;
    TextButton::on_draw_overlay();
    y = at;
}

// --- the markers ---

TowerLevelMarker::TowerLevelMarker() = default;

void TowerLevelMarker::on_create() {
    visible = false;
    text = text_get("MI_towerlevel");
    sprite_index = sprites().find("spr_tower_level_marker");
    // Frame 1 marks an entry that is not highlighted, frame 0 the highlighted one.
    image_index = 1;
    image_speed = 0;
    image_xscale = 4;  // the touch area is as wide as the drawn bar
    set_timer(0, 2);
}

// An entry that is still hidden was not opened by the controller. The alpha of 0.4 does more than
// dim it: usable() needs 1, so taps on it are ignored.
void TowerLevelMarker::on_timer(int n) {
    if (n != 0 || visible) return;
    visible = true;
    image_alpha = 0.4;
}

void TowerLevelMarker::on_pressed(const TouchEvent&) {
    if (!visible || !usable()) return;
    if (real_eq(image_index, 0)) {
        // The floor index is stored before the scene change is asked for, so the tower scene can
        // find it there.
        board_globals().progress = level;
        audio_play("sfx_menu_accept", 0.5);
        play_haptic(1);
        load_new_room(scene::level_tower);
        return;
    }
    // All entries are cleared first, this one included, and then this one is set. In the reverse
    // order it would lose its own highlight.
    rt().each(kind_number, [](Entity& e) { e.image_index = 1; });
    image_index = 0;
    audio_play("sfx_menu_shift", 0.5);
    play_haptic(13);
}

void TowerLevelMarker::on_draw() {
    const SpriteId bar = sprites().find("spr_tower_level_bar");
    if (sprites().valid(bar)) {
        const double xs[] = {x - 16, x + 80, x + 176};
        for (int k = 0; k < 3; ++k) gfx::draw_sprite_ext(bar, k, xs[k], y, 1, 1, 0, gfx::c_white, image_alpha);
        // The bar is four pieces set 96 pixels apart. They are drawn at scale 1, because the
        // entry's image_xscale of 4 serves only its touch area.
        gfx::draw_sprite_ext(bar, 3, x + 272, y, 1, 1, 0, gfx::c_white, image_alpha);
    }
    if (sprites().valid(sprite_index))
        gfx::draw_sprite_ext(sprite_index, image_index, x - 16, y, 1, 1, 0, gfx::c_white, 1);
    // Alignment is drawing state shared with other code, so it is saved here and restored after
    // the text.
    const gfx::HAlign ha = gfx::draw_get_halign();
    const gfx::VAlign va = gfx::draw_get_valign();
    gfx::draw_set_font(gfx::font_text);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    const gfx::Colour c = real_eq(image_index, 0) ? gfx::Colour(65535) : gfx::c_white;
    // The index is shown counted from one, so level 4 reads as 5.
    gfx::draw_text_colour(x + 180, y, text + " " + std::to_string(static_cast<int>(level) + 1), c, image_alpha);
    gfx::draw_set_halign(ha);
    gfx::draw_set_valign(va);
}

}  // namespace pelg::worlds
