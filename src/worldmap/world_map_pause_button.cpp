/*
 * Runs the map's pause button and the pages behind it, drawn over the view. `pause` tells whether
 * the menu is open and `phase` which page shows: 0 the entries, 1 the character sheet, 2 the
 * achievements, 3 the options. Opening takes `control` away, which also stops the icons from
 * accepting taps, and closing gives it back. Presses go to the page on show, `on_step` keeps the
 * button in the view's corner, and `on_draw_overlay` draws by the same two values. Texts are kept
 * in members, so a language change has to refill them through user event 8.
 */
#include "worldmap/world_map_pause_button.hpp"

#include <algorithm>
#include <cmath>

#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "frame/options_save.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "worldmap/world_map_icon.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
const bool registered = register_kind<WorldMapPauseButton, Entity>({
    .fields =
        {
            field("pause", &WorldMapPauseButton::pause),
            field("phase", &WorldMapPauseButton::phase),
            field("crystal_num", &WorldMapPauseButton::crystal_num),
            field("scroll_height", &WorldMapPauseButton::scroll_height),
            field("mouse_save_y", &WorldMapPauseButton::mouse_save_y),
            field<WorldMapPauseButton, std::string>("difficulty", &WorldMapPauseButton::difficulty),
            field<WorldMapPauseButton, double>("harder", &WorldMapPauseButton::harder),
            field<WorldMapPauseButton, double>("music_vol", &WorldMapPauseButton::music_vol),
            field<WorldMapPauseButton, double>("sound_vol", &WorldMapPauseButton::sound_vol),
            field<WorldMapPauseButton, double>("language_pos", &WorldMapPauseButton::language_pos),
            field<WorldMapPauseButton, std::string>("language", &WorldMapPauseButton::language),
        },
});

// The order is shared with `entry_rows` and with the numbers tested in `page_press`; moving an
// entry means changing all three.
constexpr const char* entry_keys[4] = {"GO_herosheet", "GO_achievements", "GO_options", "GO_mainmenu"};
constexpr double button_from_right = 36, button_from_top = 40;

void accept() {
    audio_play("sfx_menu_accept");
    play_haptic(1);
}
void back_sound() {
    audio_play("sfx_menu_back");
    play_haptic(11);
}
// A 96-pixel square around (712, 56), the point where the back picture is drawn; keep the two
// together.
bool in_back_square(double x, double y) { return x > 664 && x < 760 && y > 8 && y < 104; }

void draw_backdrop(double w, double h) {
    gfx::draw_sprite_tiled(sprites().get("spr_menu_backdrop"), 0, 0, 0);
    gfx::draw_sprite_tiled_ext(sprites().get("spr_menu_pattern"), 0, 0, 0, 10, 10, gfx::c_white, 0.6);
    (void)w;
    (void)h;
}

// Five pieces 96 pixels apart, at 144, 240, 336, 432 and 528. The caption's 384 is the middle of
// 144 to 624, the span in which `page_press` accepts a press.
void draw_text_row(double y, const std::string& caption) {
    const SpriteId piece = sprites().get("spr_text_button", 24, 24, 3);
    gfx::draw_sprite(piece, 0, 144, y);
    for (int i = 1; i <= 3; ++i) gfx::draw_sprite(piece, 1, 144 + 96 * i, y);
    gfx::draw_sprite(piece, 2, 528, y);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_text_colour(384, y, caption, gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
}

void shadowed_text(double x, double y, const std::string& text) {
    gfx::draw_set_halign(gfx::HAlign::center);
    // The black copies go first so that the white text lies on top of them.
    for (auto [dx, dy] : {std::pair{4, 0}, std::pair{0, 4}, std::pair{4, 4}})
        gfx::draw_text_colour(x + dx, y + dy, text, gfx::c_black, 1);
    gfx::draw_text_colour(x, y, text, gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
}
}  // namespace

std::string shard_count_text(int found) {
    // The clamp keeps the text at two digits: 7 gives "07/12", and anything above 99 gives
    // "99/12".
    found = std::clamp(found, 0, 99);
    std::string s;
    s += static_cast<char>('0' + found / 10);
    s += static_cast<char>('0' + found % 10);
    return s + "/12";
}

// Moving the finger up scrolls down: saved 100, pressed at 500 and now at 440 gives 160. The
// result stays between 0 and `scroll_max`.
double dragged_scroll(double saved, double press_y, double finger_y) {
    return std::clamp(saved + (press_y - finger_y), 0.0, WorldMapPauseButton::scroll_max);
}

void WorldMapPauseButton::on_create() {
    sprite_index = sprites().get("spr_world_map_pause", 16, 16, 2);
    image_speed = 0;
    image_index = 0;
    depth = -100000;
    pause = phase = 0;
    scroll_height = 0;
    mouse_save_y = -1;
    scroll_height_save = 0;
    // The shard count is taken here once and not updated by the other methods.
    crystal_num = worldmap_globals().erinnerung.size();
    on_user(0);
    fill_option_fields();
    // Run once by hand so that the button has its place in the view before its first regular step.
    on_step();
}

// Called at creation, whenever the options page opens and after a language change. The difficulty
// is held to 1 to 4, so a stored 0 counts as 1.
void WorldMapPauseButton::fill_option_fields() {
    const FrameGlobals& f = frame_globals();
    difficulty_level = std::clamp(f.difficulty, 1.0, 4.0);
    menus::fill_options_host(*this);
    text_difficulty = text_get("OP_difficulty");
    text_music = text_get("OP_music");
    text_sound = text_get("OP_sound");
    text_language = text_get("OP_language");
}

void WorldMapPauseButton::on_step() {
    const View& v = rt().view();
    // The picture is drawn at the fixed screen point (732, 40), while the entity itself lives on
    // the map and has to follow the view. In a 768-pixel view, 768 - 36 gives the same 732.
    x = v.x + v.w - button_from_right;
    y = v.y + button_from_top;
    // The mark set by `press_button` lasts until the next step, long enough for
    // `on_screen_pressed` to see it.
    button_pressed_this_frame_ = false;
    if (pause == 1 && phase == 1) menus::tick_character_sheet(sheet_);
}

void WorldMapPauseButton::on_pressed(const TouchEvent&) { press_button(); }

// Opens the menu if input is on and closes it from the entries. With input off, or on an inner
// page, nothing changes but the sound still plays; inner pages are left through the back square.
void WorldMapPauseButton::press_button() {
    FrameGlobals& f = frame_globals();
    button_pressed_this_frame_ = true;
    if (pause == 0) {
        if (f.control == 1) {
            f.control = 0;
            image_index = 1;
            pause = 1;
            phase = 0;
        }
    } else if (phase == 0) {
        f.control = 1;
        image_index = 0;
        pause = 0;
    }
    accept();
}

void WorldMapPauseButton::on_screen_pressed(const TouchEvent& t) {
    if (pause != 1) return;
    // The press that opened the menu on this frame does not also choose an entry.
    if (button_pressed_this_frame_ && phase == 0) return;
    page_press(t);
}

void WorldMapPauseButton::page_press(const TouchEvent& t) {
    const double h = rt().view().h;
    if (phase == 0) {
        for (int i = 0; i < 4; ++i) {
            const double row = entry_rows[static_cast<std::size_t>(i)] * h;
            // The rows are fractions of the view's height, and a press counts less than 48 pixels
            // above or below one. `draw_text_row` gets the same product, so picture and touch area
            // move together.
            if (!(t.x > 144 && t.x < 624 && std::fabs(t.y - row) < 48)) continue;
            if (i == 0) {
                phase = 1;
                sheet_ = menus::take_character_sheet();
            }
            if (i == 1) {
                phase = 2;
                scroll_height = 0;
                mouse_save_y = -1;
                // Rebuilds the rows so that achievements earned since the last look are shown.
                on_user(0);
            }
            if (i == 2) {
                phase = 3;
                fill_option_fields();
                const KindNumber arrows[4] = {pelg::kind::options_arrow_difficulty, pelg::kind::options_arrow_music,
                                              pelg::kind::options_arrow_sound, pelg::kind::options_arrow_language};
                for (std::size_t r = 0; r < option_rows.size(); ++r)
                    menus::create_options_arrows(arrows[r], option_rows[r] * h, id());
                menus::create_haptics_button();
            }
            if (i == 3) load_new_room(scene::main_menu);
            accept();
            return;
        }
        return;
    }
    if (in_back_square(t.x, t.y)) {
        if (phase == 3) leave_options();
        else back_to_menu();
        return;
    }
    if (phase == 2) {
        // Start values for the drag: the finger's height and the scroll at that moment.
        mouse_save_y = t.y;
        scroll_height_save = scroll_height;
    }
}

void WorldMapPauseButton::back_to_menu() {
    phase = 0;
    mouse_save_y = -1;
    back_sound();
}

// The options page has its own way out because its controls must be removed and the settings
// written; `back_to_menu` does neither.
void WorldMapPauseButton::leave_options() {
    phase = 0;
    back_sound();
    menus::remove_options_controls();
    // The controls have changed the settings globals themselves; the slot keeps its difficulty.
    write_options_settings();
}

void WorldMapPauseButton::on_screen_held(const TouchEvent& t) {
    // Measured from where the press began rather than from the last move, so going past an end
    // does not build up an error. A `mouse_save_y` of -1 means no drag is running.
    if (pause == 1 && phase == 2 && mouse_save_y >= 0)
        scroll_height = dragged_scroll(scroll_height_save, mouse_save_y, t.y);
}

void WorldMapPauseButton::on_screen_released(const TouchEvent&) {
    if (phase == 2) mouse_save_y = -1;
}

// Event 0 rebuilds the achievement rows, and event 8 renews all texts held by the page, the sheet
// and the map icons. The latter ends with event 0 because the rows hold finished texts, not keys.
void WorldMapPauseButton::on_user(int n) {
    if (n == 0) {
        const auto& table = achievement_table();
        for (int i = 0; i < achievement_rows; ++i) {
            const auto k = static_cast<std::size_t>(i);
            earned[k] = 0;
            rows[k] = text_get(table[k].text_key);
            if (achievement_earned(i)) earned[k] = 1;
            else rows[k] = text_get("AC_locked");
        }
    } else if (n == 8) {
        fill_option_fields();
        menus::refresh_character_sheet_texts(sheet_);
        rt().each<WorldMapIcon>([](WorldMapIcon& i) { i.event_user(8); });
        on_user(0);
    }
}

void WorldMapPauseButton::draw_shard_count() const {
    const SpriteId digits = sprites().get("spr_digits", 8, 8, 15);
    gfx::draw_sprite(sprites().get("spr_crystal_shard", 16, 16, 11), 2, 66, 64);
    // Held to two digits, then split: 7 shows 0 and 7, 12 shows 1 and 2. The fixed frames after
    // them do not depend on the count.
    const int n = std::clamp(static_cast<int>(crystal_num), 0, 99);
    gfx::draw_sprite(digits, n / 10, 52, 72);
    gfx::draw_sprite(digits, n % 10, 72, 72);
    gfx::draw_sprite(digits, 13, 92, 72);
    gfx::draw_sprite(digits, 1, 112, 72);
    gfx::draw_sprite(digits, 2, 132, 72);
}

void WorldMapPauseButton::draw_achievements() const {
    const SpriteId bar = sprites().get("spr_achievement", 16, 16, 3);
    const std::string locked = text_get("AC_locked");
    for (int i = 0; i < achievement_rows; ++i) {
        // Rows stand 80 pixels apart from 240 down: row 5 at a scroll of 160 lies at 240 + 400 -
        // 160 = 480. Rows more than 64 pixels outside the view are skipped.
        const double cy = 240 + 80 * i - scroll_height;
        if (cy < -64 || cy > rt().view().h + 64) continue;
        gfx::draw_sprite(bar, 0, 52, cy);
        for (int p = 1; p <= 8; ++p) gfx::draw_sprite(bar, 1, 52 + 64 * p, cy);
        gfx::draw_sprite(bar, 2, 628, cy);
        const auto& text = rows[static_cast<std::size_t>(i)];
        gfx::draw_set_halign(gfx::HAlign::center);
        // Grey is chosen by comparing the row with the locked text, so the rows must be in the
        // current language.
        gfx::draw_text_colour(340, cy, text, text == locked ? gfx::make_colour_rgb(128, 128, 128) : gfx::c_white, 1);
        gfx::draw_set_halign(gfx::HAlign::left);
    }
}

void WorldMapPauseButton::draw_options(double h) const {
    const SpriteId panel = sprites().get("spr_world_map_options_panel", 96, 40, 1);
    const SpriteId window = sprites().get("spr_world_map_options_window", 64, 16, 1);
    const SpriteId on = sprites().get("spr_world_map_volume_on", 16, 16, 5);
    const SpriteId off = sprites().get("spr_world_map_volume_off", 16, 16, 5);
    const std::string heads[4] = {text_difficulty, text_music, text_sound, text_language};
    for (int r = 0; r < 4; ++r) {
        const double y0 = option_rows[static_cast<std::size_t>(r)] * h;
        gfx::draw_sprite(panel, 0, 384, y0);
        shadowed_text(384, y0 + 32, heads[r]);
        if (r == 0 || r == 3) {
            gfx::draw_sprite(window, 0, 384, y0 + 132);
            gfx::draw_set_halign(gfx::HAlign::center);
            gfx::draw_text_ext_colour(384, y0 + 128, r == 0 ? difficulty : language, -1, 384, gfx::c_white, 1);
            gfx::draw_set_halign(gfx::HAlign::left);
        } else {
            const double vol = r == 1 ? music_vol : sound_vol;
            // Mark i lights when the volume is above 0.2 * i: 0.6 lights marks 0, 1 and 2. The
            // small addition keeps a rounding error from lighting mark 3 as well.
            for (int i = 0; i < 5; ++i) gfx::draw_sprite(vol > 0.2 * i + 0.00001 ? on : off, i, 224 + 64 * i, y0 + 124);
        }
    }
}

void WorldMapPauseButton::on_draw_overlay() {
    const View& v = rt().view();
    draw_shard_count();
    gfx::draw_sprite(sprite_index, image_index, 732, 40);
    if (pause != 1) return;
    if (phase == 0) {
        gfx::draw_sprite_tiled_ext(sprites().get("spr_menu_pattern"), 0, 0, 0, 10, 10, gfx::c_white, 0.6);
        // Drawn a second time because the pattern has just covered the first one. The inner pages
        // use the back picture instead.
        gfx::draw_sprite(sprite_index, image_index, 732, 40);
        for (int i = 0; i < 4; ++i)
            draw_text_row(entry_rows[static_cast<std::size_t>(i)] * v.h, text_get(entry_keys[i]));
        return;
    }
    draw_backdrop(v.w, v.h);
    gfx::draw_sprite(sprites().get("spr_world_map_back", 16, 16, 1), 0, 712, 56);
    if (phase == 1) {
        menus::draw_character_sheet(const_cast<WorldMapPauseButton*>(this)->sheet_);
    } else if (phase == 2) {
        draw_achievements();
    } else if (phase == 3) {
        draw_options(v.h);
    }
}

}  // namespace pelg::worldmap
