/*
 * Draws the summary card of a run: banner, portrait, hearts, figures, score and time.
 * `run_card_from_globals` copies the values into a `RunCard`, and the drawing functions read that
 * card instead of the globals, while small helpers turn its numbers into fixed-width fields and a
 * heart count. The parts are placed from `top` or `mid`, and those that draw text set the
 * alignment they need and leave it set for whatever is drawn next.
 */
#include "menus/run_card.hpp"

#include <algorithm>
#include <cmath>

#include "frame/text.hpp"
#include "levelflow/quest_rows.hpp"
#include "menus/save_slots.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/hero_index.hpp"
#include "state/endless_globals.hpp"
#include "state/progression_globals.hpp"

namespace pelg::menus {

namespace {

// Negative, infinite and NaN values become 0. The small addition keeps a sum that falls just short
// of a whole number from losing one: 2.9999999999 gives 3.
double whole_or_zero(double v) { return std::isfinite(v) && v > 0 ? std::floor(v + 1e-9) : 0; }

// A text in white, with a black outline 4 px right, up, left and down when asked.
void card_text(double x, double y, const std::string& text, bool outlined) {
    // The black copies go first so that the white text lands on top of them.
    if (outlined) {
        constexpr double steps[4][2] = {{4, 0}, {0, -4}, {-4, 0}, {0, 4}};
        for (const auto& s : steps) gfx::draw_text_colour(x + s[0], y + s[1], text, gfx::c_black, 1);
    }
    gfx::draw_text_colour(x, y, text, gfx::c_white, 1);
}

}  // namespace

// The card is a snapshot: later changes to the globals do not reach it. `class_name` and
// `end_class` both come from `player`, so the name and the portrait agree.
RunCard run_card_from_globals() {
    const ProgressionGlobals& g = progression_globals();
    RunCard c;
    c.gender = real_eq(g.gender, 1) ? 1 : 0;
    c.class_name = progression::class_name(g.player, text_lookup());
    c.level = g.level;
    c.points = endless_globals().points;
    c.playtime = endless_globals().arcade_time;
    c.player_attack = g.player_attack;
    c.weapon_attack = g.weapon_attack;
    c.max_energy = g.max_energy;
    c.armor_strength = g.armor_strength;
    c.end_class = g.player;
    return c;
}

// The field has room for two digits, so a longer number keeps its first two: 125 gives "12".
std::string two_digit_field(double value) {
    const double v = whole_or_zero(std::min(value, 1e15));
    return levelflow::padded(v, 2).substr(0, 2);
}

// The cap is the largest number of eight digits, so the field never outgrows its width.
std::string score_field(double points) { return levelflow::padded(whole_or_zero(std::min(points, 99999999.0)), 8); }

std::string run_time_field(double frames) { return play_time_text(frames); }

// A heart stands for two points of health, so 7 gives four hearts with the last one half. Taking 1
// off before the remainder and adding it after keeps 64 at 32, a full set of 16 hearts, instead of
// 0; 33 gives a single half heart.
RunCardHearts run_card_hearts(double max_health) {
    double h = whole_or_zero(std::min(max_health, 1e15));
    if (h > 32) h = std::fmod(h - 1, 32) + 1;  // taking 32 off while above 32
    const int total = static_cast<int>(h);
    return {(total + 1) / 2, total % 2 == 1};
}

// The plates stand at 288, 352, 416 and 480, which puts their middle at 384, where the class name
// is centred.
void draw_run_card_banner(const RunCard& card, double top, bool outlined) {
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    const SpriteId plate = sprites().get("spr_achievement", 16, 16, 3);
    constexpr int plate_frames[4] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) gfx::draw_sprite(plate, plate_frames[i], 288 + 64 * i, top);
    card_text(104, top - 2, text_get(real_eq(card.gender, 1) ? "NA_wilma" : "NA_wilbert"), outlined);
    card_text(384, top - 2, card.class_name, false);
    card_text(660, top - 2, text_get("CV_level") + " " + levelflow::padded(whole_or_zero(card.level), 1), outlined);
}

// One corner picture is turned four ways around a square of 64 px centred on 104, the hero's own
// x. `walk` is cut to a whole step from 0 to 3, so 2.7 draws frame 23, and a value that is not
// finite draws frame 21. A class without a picture name falls back to "spr_noble_male".
void draw_run_card_portrait(const RunCard& card, double mid, double walk) {
    const SpriteId corner = sprites().get("spr_message_box", 16, 16, 3);
    gfx::draw_sprite_ext(corner, 0, 72, mid - 32, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(corner, 0, 136, mid - 32, 1, 1, 270, gfx::c_white, 1);
    gfx::draw_sprite_ext(corner, 0, 72, mid + 32, 1, 1, 90, gfx::c_white, 1);
    gfx::draw_sprite_ext(corner, 0, 136, mid + 32, 1, 1, 180, gfx::c_white, 1);
    const std::string_view picture = progression::hero_picture_name(card.end_class);
    const double frame = std::clamp(std::floor(std::isfinite(walk) ? walk : 0), 0.0, 3.0);
    gfx::draw_sprite(sprites().get(picture.empty() ? "spr_noble_male" : picture, 32, 32, 28), 21 + frame, 104,
                     mid + 24);
}

// Eight hearts fill a row: the eighth stands at 480, and the ninth starts again at 228, 36 px
// lower. The 16 that `run_card_hearts` gives at most fill two rows.
void draw_run_card_hearts(const RunCardHearts& hearts, double mid, SpriteId heart) {
    for (int k = 1; k <= hearts.count; ++k) {
        const bool half = k == hearts.count && hearts.last_half;
        const double hx = k <= 8 ? 228 + 36 * (k - 1) : 228 + 36 * (k - 9);
        gfx::draw_sprite(heart, half ? 1 : 0, hx, k <= 8 ? mid - 32 : mid + 4);
    }
}

// The digits follow the label's measured width, so a longer translation pushes them right: a label
// 100 px wide puts the pairs at 332 and 396 and the colon at 372. The time text must hold its
// second pair from index 3 on; `substr` throws if the text is shorter than three characters.
void draw_run_card_time(double frames, double mid, double label_y, bool colon, bool outlined) {
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::middle);
    const SpriteId digits = sprites().get("spr_save_digits", 6, 8, 14);
    const std::string label = text_get("MM_playtime");
    card_text(212, label_y, label, outlined);
    const double w = gfx::string_width(label);
    const std::string time = run_time_field(frames);
    levelflow::draw_digits(time.substr(0, 2), 212 + w + 20, mid + 24, digits);
    if (colon) gfx::draw_sprite(digits, 13, 212 + w + 60, mid + 24);
    levelflow::draw_digits(time.substr(3, 2), 212 + w + 84, mid + 24, digits);
}

void draw_run_card(const RunCard& card, const RunCardStyle& style) {
    const double mid = style.mid;
    // The banner behind the class name, the name, the class and the level.
    draw_run_card_banner(card, style.top, style.outlined);
    // The portrait: four message-box corners around the hero's first walking frame.
    draw_run_card_portrait(card, mid, style.walk);

    // The status window and the hearts in it.
    gfx::draw_sprite_ext(sprites().get("spr_endless_card_window", 136, 32, 1), 0, 168, mid - 64, 4, 4, 0, gfx::c_white,
                         1);
    // The same sum feeds the hearts and the health figure, but only the hearts start over above
    // 32: 40 shows as four hearts beside the figure 40.
    const double health = card.max_energy + card.armor_strength;
    draw_run_card_hearts(run_card_hearts(health), mid, sprites().get("spr_savefile_heart", 8, 8, 2));

    // Attack and health, the score and the run time.
    const SpriteId digits = sprites().get("spr_save_digits", 6, 8, 14);
    const SpriteId icons = sprites().get("spr_savefile_icons", 8, 8, 4);
    // The row of figures is placed by its top (mid - 52), as the window is; the pictures are
    // drawn from their middles.
    const double figures = mid - 52 + 16;
    gfx::draw_sprite(icons, 0, 528, figures);
    levelflow::draw_digits(two_digit_field(card.player_attack + card.weapon_attack), 552, figures, digits);
    gfx::draw_sprite(icons, 1, 608, figures);
    levelflow::draw_digits(two_digit_field(health), 632, figures, digits);
    // The digit pictures stand centred on their line (mid + 24): the score's label sits just
    // above its digits and the run time's label on the line of its own.
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::bottom);
    card_text(508, mid + 6, text_get("AM_score"), style.outlined);
    // Set back to the middle after the score's label, the one text here that stands on its bottom
    // edge.
    gfx::draw_set_valign(gfx::VAlign::middle);
    levelflow::draw_digits(score_field(card.points), 512, mid + 24, digits);
    draw_run_card_time(card.playtime, mid, mid + 26, true, style.outlined);
}

}  // namespace pelg::menus
