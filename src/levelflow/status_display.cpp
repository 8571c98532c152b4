/*
 * Draws the hero's status band, the progress marker and the endless result card straight from the
 * hero and the global state. The parts are painted back to front, so the result card comes last
 * and covers the rest. The band and the card share the heart and digit helpers, which bring any
 * figure into the fixed space it has. The marker and the card's portrait move on by a fixed amount
 * with each draw, so their speed holds only if the display is drawn once a frame.
 */
#include "levelflow/status_display.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_globals.hpp"
#include "endless/endless_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/played_world.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/death_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/level_end.hpp"
#include "levelflow/level_start.hpp"
#include "levelflow/quest_rows.hpp"
#include "plans/plan_add.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/hero_index.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::levelflow {

namespace {

// Colours are packed with red in the lowest byte: 16776960 is 0xFFFF00, blue and green full
// without red, and 6708 is 0x001A34, red 52 and green 26.
constexpr gfx::Colour experience_cyan = 16776960;
constexpr gfx::Colour score_brown = 6708;
// The largest score that fits the card's eight digits.
constexpr double card_score_cap = 99999999;
constexpr int save_colon = 13;  // of the save-card digits

SpriteId band() { return sprites().get("spr_hud", 192, 32, 1); }

// Takes off 32 at a time until 32 or less is left, so 40 gives 8 while 64 gives 32, where a plain
// remainder would give 0. The limit of 64 rounds ends the loop for huge values too; above 2080 the
// result stays over 32.
double reduce32(double v) {
    for (int i = 0; i < 64 && v > 32; ++i) v -= 32;
    return v;
}

// The hearts of health c out of m with their tint, from x0, the first row's line at y1 and the
// second's at y2.
void draw_hearts(double c, double m, SpriteId heart, gfx::Colour tint, double x0, double y1, double y2) {
    const int n = heart_count(m);
    for (int s = 0; s < n; ++s) {
        // Eight hearts fill a row, 36 pixels apart, and slot 8 starts the second row. Two rows are
        // enough because a maximum of 32 gives 16 slots.
        const double hx = x0 + 36 * (s % 8);
        const double hy = s < 8 ? y1 : y2;
        switch (heart_state(c, m, s)) {
        case 2:
            gfx::draw_sprite_ext(heart, 0, hx, hy, 1, 1, 0, tint, 1);
            break;
        case 1:
            gfx::draw_sprite_ext(heart, 1, hx, hy, 1, 1, 0, tint, 1);
            break;
        default:
            // An empty slot is the full heart in faint black; the tint is left out here, so a
            // warning colour shows only on hearts that still hold health.
            gfx::draw_sprite_ext(heart, 0, hx, hy, 1, 1, 0, gfx::c_black, 0.3);
            break;
        }
    }
}

// Paints the card from the hero's `record_` fields, not from the live figures. Rows hang on `top`
// and `mid`, which scale with the view height, while the x places are fixed. It also writes to the
// hero: the walking frame and the capped score.
void draw_result_card(hero::Hero& h, double vh) {
    const ProgressionGlobals& g = progression_globals();
    // The band is painted again over the live hearts and figures, and the veil goes on before the
    // card's own text, which therefore stays undimmed.
    gfx::draw_sprite(band(), 0, 0, 0);
    draw_veil(0.6);
    const double top = 0.2 * vh - 2, mid = 0.3 * vh;
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_text(104, top, text_get(g.gender == 1 ? "NA_wilma" : "NA_wilbert"));
    gfx::draw_text(384, top, h.class_text);
    gfx::draw_text(660, top, text_get("CV_level") + " " + value_text(Value(h.record_level)));
    const SpriteId banner = sprites().get("spr_achievement", 16, 16, 3);
    gfx::draw_sprite(banner, 0, 288, 0.2 * vh);
    gfx::draw_sprite(banner, 1, 352, 0.2 * vh);
    gfx::draw_sprite(banner, 1, 416, 0.2 * vh);
    gfx::draw_sprite(banner, 2, 480, 0.2 * vh);

    const SpriteId corner = sprites().get("spr_message_box", 16, 16, 3);
    // One corner picture in four quarter turns frames the portrait; the corners lie 32 pixels to
    // each side of the centre (104, mid).
    gfx::draw_sprite_ext(corner, 0, 72, mid - 32, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(corner, 0, 136, mid - 32, 1, 1, 270, gfx::c_white, 1);
    gfx::draw_sprite_ext(corner, 0, 72, mid + 32, 1, 1, 90, gfx::c_white, 1);
    gfx::draw_sprite_ext(corner, 0, 136, mid + 32, 1, 1, 180, gfx::c_white, 1);
    const SpriteId portrait = sprites().get(progression::hero_picture_name(h.end_class), 64, 64, 28);
    // `move_id` runs from 0 to 4 in steps of 0.1, so pictures 21 to 24 follow each other, each for
    // about ten draws. Without the reset the index would run on into the pictures after them.
    gfx::draw_sprite(portrait, 21 + std::floor(h.move_id), 104, mid + 24);
    h.move_id += 0.1;
    if (real_ge(h.move_id, 4)) h.move_id = 0;

    gfx::draw_sprite_ext(sprites().get("spr_status_window", 100, 32, 1), 0, 168, mid - 64, 4, 4, 0, gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_text(520, mid + 8, text_get("AM_score"));
    const std::string playtime = text_get("MM_playtime");
    gfx::draw_text(212, mid + 40, playtime);

    const SpriteId digits = sprites().get("spr_save_digits", 6, 8, 14);
    const double frames = h.record_playtime;
    // The play time is counted in frames, 30 to the second: 126000 frames are 4200 seconds, which
    // gives 1 hour and 70 minutes in all, shown as 01:10.
    const double hours = std::floor(frames / 30 / 3600), minutes = std::fmod(std::floor(frames / 30 / 60), 60);
    // The label's width depends on the language, so the digits are placed from its measured end.
    const double w = gfx::string_width(playtime);
    draw_digits(padded(hours, 2).substr(0, 2), 212 + w + 20, mid + 24, digits);
    gfx::draw_sprite(digits, save_colon, 212 + w + 60, mid + 24);
    draw_digits(padded(minutes, 2), 212 + w + 84, mid + 24, digits);

    const double card_health = h.record_energy + h.record_armor;
    const SpriteId heart = sprites().get("spr_save_heart", 8, 8, 2);
    // The health is passed as its own maximum, so a whole number shows no empty slot; an odd one
    // ends in a half heart.
    draw_hearts(card_health, card_health, heart, gfx::c_white, 228, mid - 32, mid + 4);  // beside the portrait

    const SpriteId icons = sprites().get("spr_save_icons", 8, 8, 2);
    gfx::draw_sprite(icons, 0, 528, mid - 52);
    gfx::draw_sprite(icons, 1, 608, mid - 52);
    draw_digits(two_digits(h.record_attack + h.record_weapon_attack), 552, mid - 52, digits);
    draw_digits(two_digits(card_health), 632, mid - 52, digits);

    // The cap is written back to the hero and keeps the number within eight digits, so the cut on
    // the next line loses nothing.
    h.record_points = std::min(h.record_points, card_score_cap);
    draw_digits(padded(h.record_points, 8).substr(0, 8), 512, mid + 24, digits);
}

}  // namespace

// The single instance is built on the first call, so it can be filled at any time during start-up.
// While the slot is null, the result card is not drawn.
StatusDisplayHooks& status_display_hooks() {
    static StatusDisplayHooks h;
    return h;
}

int heart_count(double m) {
    m = reduce32(m);
    int n = 0;
    // The bound of m + 1 gives an odd maximum its extra slot: 5 counts i = 2, 4 and 6, three
    // hearts, while 4 counts two. A maximum of 0 gives none.
    for (int i = 2; i <= m + 1; i += 2) ++n;
    return n;
}

// Slot s stands for the points 2s + 1 and 2s + 2. With health 5, slot 1 (i = 4) is full, slot 2 (i
// = 6) is half because 5 is i - 1, and slot 3 (i = 8) is empty. Health is reduced on its own, so
// 36 of 40 is shown as 4 of 8.
int heart_state(double c, double m, int s) {
    c = reduce32(c);
    m = reduce32(m);
    const double i = 2.0 * (s + 1);
    if (real_eq(c, i - 1)) return 1;
    if (real_ge(c, i)) return 2;
    return 0;
}

std::string two_digits(double value) {
    const std::string s = padded(value, 2);
    return s.substr(0, 2);
}

bool marker_shown() {
    const int scene = rt().scene();
    if (scene == scene::level_tower || scene == scene::level_horde || scene == scene::level_desert || in_endless())
        return false;
    if (frame_globals().control != 1) return false;
    // While a level start, a level end or a boss exists the marker is hidden, and since
    // `marker_step` does not run then, its place and alpha hold until it is back.
    return rt().count(LevelStart::kind_number) == 0 && rt().count(LevelEnd::kind_number) == 0 &&
           rt().count(kind::boss) == 0;
}

void marker_step(hero::Hero& h, double view_h) {
    const int lines = plans::plan_width();
    // A plan without lines counts as progress 0, which avoids a division by zero.
    const double real_progress = lines > 0 ? board_globals().progress / lines : 0;
    // The marker glides after the real progress by at most 0.0005 a frame: in a plan of 200 lines
    // one line is 0.005, or ten frames. It does not move back when the real value falls.
    if (h.progress < real_progress) h.progress = std::min(h.progress + 0.0005, 1.0);

    const double d = board_globals().world_direction;
    // Tests a point in view coordinates against the edge where the marker is drawn: the right side
    // for direction 270, else the bottom 128 pixels. The hero's place needs the view's corner
    // taken off first.
    auto in_strip = [&](double px, double py) { return real_eq(d, 270) ? px > 640 : py > view_h - 128; };
    bool near = in_strip(h.x - rt().view().x, h.y - rt().view().y);
    for (const Finger& f : rt().touches())
        if (f.down && in_strip(f.x, f.y)) near = true;
    // A hero or finger in the strip fades the marker from 1 to 0.2 in 16 frames; it comes back in
    // 8.
    h.progress_alpha = std::clamp(h.progress_alpha + (near ? -0.05 : 0.1), 0.2, 1.0);
}

void status_display(hero::Hero& h) {
    const ProgressionGlobals& g = progression_globals();
    const double vh = view_height();
    const double vx = rt().view().x, vy = rt().view().y;

    // 1. The shard above the hero.
    if (h.timer(9) > 0)
        gfx::draw_sprite(sprites().get("spr_crystal_shard", 16, 16, 11), h.crystal_id, h.x - vx, h.y - vy - 80);

    // 2. The band.
    gfx::draw_sprite(band(), 0, 0, 0);

    // 3. The progress marker.
    if (marker_shown()) {
        // Moved before its fields are read, so the drawing below uses this frame's values.
        marker_step(h, vh);
        const double p = h.progress;
        const SpriteId bar = sprites().get("spr_progress_bar", 164, 8, 1);
        const SpriteId goal = sprites().get("spr_progress_goal", 12, 12, 1);
        const SpriteId marker = sprites().get("spr_progress_marker", 12, 12, 2);
        const double a = h.progress_alpha, d = board_globals().world_direction;
        // The marker covers 640 pixels toward the goal: upward for 270, to the right for 180 (x 32
        // to 672), to the left for 0 (x 694 to 54). Any other direction draws nothing.
        if (real_eq(d, 270)) {
            gfx::draw_sprite_ext(bar, 0, 720, vh / 2 - 245, 1, 1, 270, gfx::c_white, a);
            gfx::draw_sprite_ext(goal, 0, 720, vh / 2 - 267, 1, 1, 0, gfx::c_white, a);
            gfx::draw_sprite_ext(marker, h.progress_face, 720, vh / 2 + 395 - 640 * p, 1, 1, 0, gfx::c_white, a);
        } else if (real_eq(d, 180)) {
            gfx::draw_sprite_ext(bar, 0, 32, vh - 48, 1, 1, 0, gfx::c_white, a);
            gfx::draw_sprite_ext(goal, 0, 694, vh - 48, 1, 1, 0, gfx::c_white, a);
            gfx::draw_sprite_ext(marker, h.progress_face, 32 + 640 * p, vh - 48, 1, 1, 0, gfx::c_white, a);
        } else if (real_eq(d, 0)) {
            gfx::draw_sprite_ext(bar, 0, 54, vh - 48, 1, 1, 0, gfx::c_white, a);
            gfx::draw_sprite_ext(goal, 0, 32, vh - 48, 1, 1, 0, gfx::c_white, a);
            gfx::draw_sprite_ext(marker, h.progress_face, 694 - 640 * p, vh - 48, 1, 1, 0, gfx::c_white, a);
        }
    }

    // 4. The hearts.
    draw_hearts(g.energy, g.max_energy + g.armor_strength, sprites().get("spr_small_heart", 8, 8, 2),
                h.low_health_color, 40, 32, 68);

    // 5. The experience bar.
    gfx::draw_set_colour(experience_cyan);
    // The clamp keeps the bar inside its 298 pixels; an experience of 50 ends it at x = 165.
    const double e = std::clamp(g.experience, 0.0, 100.0);
    if (e > 0) gfx::draw_rectangle(16, 108, 16 + 298 * e / 100, 116, false);
    // The draw colour stays set between calls, so it must go back to white before the later parts.
    gfx::draw_set_colour(gfx::c_white);

    // 6. The gear.
    if (h.weapon_sprite != no_sprite) gfx::draw_sprite(h.weapon_sprite, g.player_weapon, 356, 52);
    gfx::draw_sprite(sprites().get("spr_armor_icons", 8, 8, 21), g.player_armor, 368, 84);

    // 7. The figures.
    const SpriteId digits = digit_strip();
    gfx::draw_sprite(digits, digit_plus, 372, 24);
    draw_digits(two_digits(g.player_attack + g.weapon_attack), 392, 24, digits);
    gfx::draw_sprite(digits, digit_plus, 372, 72);
    draw_digits(two_digits(g.armor_strength + g.max_energy), 392, 72, digits);

    // 8. The money.
    if (in_endless()) {
        // The score box covers the band's purse area, and colour and alignment are put back
        // afterwards because both outlast this branch.
        gfx::draw_set_colour(score_brown);
        gfx::draw_rectangle(480, 0, 768, 120, false);
        gfx::draw_set_colour(gfx::c_white);
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_text(640, 64, text_get("AM_score"));
        gfx::draw_set_halign(gfx::HAlign::left);
        draw_digits(padded(std::round(endless_globals().points), 8).substr(0, 8), 584, 88, digits);
    } else {
        // The place names the jewel's top-left corner; its picture is centred on its point.
        gfx::draw_sprite(sprites().get("spr_big_jewel", 16, 16, 8), 4, 576 + big_jewel_half, 16 + big_jewel_half);
        // Rounded down and capped at 999 to fit three digits.
        draw_digits(padded(std::min(std::floor(h.tmp_jewels), 999.0), 3), 616, 80, digits);
    }

    // 9. The endless result card.
    if (in_endless() && g.energy <= 0 && rt().count(kind::player_ghost) == 0 &&
        status_display_hooks().endless_game_over_ran && status_display_hooks().endless_game_over_ran(h))
        draw_result_card(h, vh);
}

}  // namespace pelg::levelflow
