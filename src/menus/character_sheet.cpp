/*
 * Copies the hero's figures from the global state into a CharacterSheet and draws the page from
 * that copy. The numbers and ability ids are taken first and the texts are then looked up from
 * them, so a language change needs only the text half again. The play time and the ability levels
 * are not kept in the sheet: the first is read from the globals at each draw, the second whenever
 * values or texts are looked up. The sheet also carries its own animation state, the colon's flag
 * and the walk frame, from one frame to the next.
 */
#include "menus/character_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "state/caravan_globals.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/quest_rows.hpp"
#include "menus/run_card.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "progression/hero_index.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::menus {

namespace {

// Six keys for each class line: three male ranks, then three female ones. The index is line * 6,
// plus 3 for a female hero, plus the rank from 0 to 2; the second rank of the female fighter is 2
// * 6 + 3 + 1 = 16, NA_classknightf. The order must match the hero index.
constexpr const char* class_keys[30] = {
    "NA_classnoblem",   "NA_classprince",   "NA_classking",       "NA_classnoblef",   "NA_classprincess",
    "NA_classqueen",    "NA_classroguem",   "NA_classthiefm",     "NA_classninjam",   "NA_classroguef",
    "NA_classthieff",   "NA_classninjaf",   "NA_classfighterm",   "NA_classknightm",  "NA_classpaladinm",
    "NA_classfighterf", "NA_classknightf",  "NA_classpaladinf",   "NA_classacolytem", "NA_classmonkm",
    "NA_classsaintm",   "NA_classacolytef", "NA_classmonkf",      "NA_classsaintf",   "NA_classtricksterm",
    "NA_classmagem",    "NA_classwizardm",  "NA_classtricksterf", "NA_classmagef",    "NA_classwizardf",
};

// The figures stand this far right of their first places, clear of the status window.
constexpr double figures_shift = 64;

constexpr gfx::Colour light_aqua = 16777088;  // red 128, green 255, blue 255
// Red sits in the lowest byte, so 65280 (0x00FF00) is pure green and 65535 (0x00FFFF) is red plus
// green, yellow.
constexpr gfx::Colour label_green = 65280;
constexpr gfx::Colour label_yellow = 65535;

// Only the second and third slots' ids go in. Without a runtime the scene counts as 0, so the
// texts can still be built.
progression::AbilityTextBasis basis_of(const CharacterSheet& s) {
    return {s.player, s.ability_id[1], s.ability_id[2], has_runtime() ? static_cast<double>(rt().scene()) : 0};
}

// The sheet's hero as the run card takes him.
RunCard sheet_card(const CharacterSheet& s) {
    RunCard c;
    c.gender = real_eq(s.gender, 1) ? 1 : 0;
    c.class_name = s.class_name;
    c.level = s.level;
    c.playtime = worldmap_globals().playtime;
    c.end_class = s.player;
    return c;
}

// Any slot other than 0 and 1 reads the third level, so callers must keep to 0 to 2.
double ability_level(int slot) {
    const ProgressionGlobals& g = progression_globals();
    return slot == 0 ? g.ability_level_one : slot == 1 ? g.ability_level_two : g.ability_level_three;
}

}  // namespace

// The range and whole-number tests come before the cast, so the table is never read outside its 30
// entries. NaN passes both range tests but fails the last one, as it is unequal to itself.
const char* class_name_key(double player) {
    if (player < 0 || player > 29 || player != std::floor(player)) return "";
    return class_keys[static_cast<int>(player)];
}

// The cap belongs to the row of hearts: 30 energy and 5 armour give 32 here, while the health
// figure drawn beside them has its own cap of 99 and shows 35.
double sheet_max_health(const CharacterSheet& s) { return std::min(32.0, s.max_energy + s.armor_strength); }
double sheet_money(const CharacterSheet& s) { return std::min(99999.0, s.jewels + s.deposit); }

// For example, 3 gives "3" and 2.5 gives "2.50".
std::string sheet_value_text(double v) {
    if (real_eq(v, std::round(v))) return std::to_string(whole_of(std::round(v)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

CharacterSheet take_character_sheet() {
    const ProgressionGlobals& g = progression_globals();
    CharacterSheet s;
    s.player_attack = g.player_attack;
    s.weapon_attack = g.weapon_attack;
    s.armor_strength = g.armor_strength;
    s.max_energy = g.max_energy;
    s.jewels = caravan_globals().jewels;
    s.deposit = caravan_globals().deposit;
    s.player = g.player;
    s.gender = g.gender;
    s.level = g.level;
    s.shards = static_cast<double>(worldmap_globals().erinnerung.size());
    s.ability_id = {g.ability_slot_one, g.ability_slot_two, g.ability_slot_three};
    for (int k = 0; k < 3; ++k) {
        // No lookup is passed, since only the numbers are kept here; a slot without an effect gets
        // 0 for both.
        const auto e = progression::get_ability_effect(s.ability_id[k], ability_level(k));
        s.value1[k] = e ? e->value1 : 0;
        s.value2[k] = e ? e->value2 : 0;
    }
    refresh_character_sheet_texts(s);
    return s;
}

// Needs player and ability_id filled in already. The slots are numbered from 1 in the name and
// description calls but from 0 in the sheet's arrays, hence k + 1.
void refresh_character_sheet_texts(CharacterSheet& s) {
    const progression::TextLookup lookup = text_lookup();
    s.class_name = text_get(class_name_key(s.player));
    for (int k = 0; k < 3; ++k) {
        s.ability_name[k] = convert_string(progression::get_ability_name(k + 1, std::nullopt, basis_of(s), lookup));
        s.ability_desc[k] =
            convert_string(progression::get_ability_description(k + 1, std::nullopt, basis_of(s), lookup));
        const auto e = progression::get_ability_effect(s.ability_id[k], ability_level(k), lookup);
        // An empty label2 is what tells the drawing that the ability has a single value, so a
        // missing effect must leave it empty.
        s.label1[k] = e ? e->label1 : "";
        s.label2[k] = e ? e->label2 : "";
    }
}

// The colon flips on every 30th call, so a full on and off cycle takes 60.
void tick_character_sheet(CharacterSheet& s) {
    if (++s.blink_frames >= 30) {
        s.blink_frames = 0;
        s.playtime_on = s.playtime_on == 1 ? 0 : 1;
    }
}

void draw_character_sheet(CharacterSheet& s) {
    const double h = has_runtime() ? rt().view().h : 1024;
    gfx::draw_set_colour(gfx::c_white);
    // 1. The title banner.
    const SpriteId banner_piece = sprites().get("spr_message_line", 16, 16, 2);
    gfx::draw_sprite_ext(banner_piece, 0, 44, 68, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(banner_piece, 1, 108, 68, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(banner_piece, 1, 172, 68, 1, 1, 0, gfx::c_white, 1);
    // The end piece again, turned by 180 degrees to close the right side. The pieces stand 64
    // apart from 44 to 236, which puts their middle at 140, where the title is centred.
    gfx::draw_sprite_ext(banner_piece, 0, 236, 68, 1, 1, 180, gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text(140, 70, text_get("WM_charactersheet"));

    // 2, 3. Name, class and level, and the portrait, as the run card has them.
    const double top = 0.15 * h, mid = 0.25 * h;
    const RunCard card = sheet_card(s);
    draw_run_card_banner(card, top, false);
    draw_run_card_portrait(card, mid, s.move_id);
    // Moves on per draw, not per tick: at 0.1 a draw, the four walk frames take about 40 draws to
    // go round.
    s.move_id += 0.1;
    if (real_ge(s.move_id, 4)) s.move_id = 0;

    // 4, 5. The status window and the play time, its colon blinking.
    gfx::draw_sprite_ext(sprites().get("spr_status_window", 100, 32, 1), 0, 168, mid - 64, 4, 4, 0, gfx::c_white, 1);
    draw_run_card_time(card.playtime, mid, mid + 40, s.playtime_on == 1, false);

    // 6. The hearts, always full.
    draw_run_card_hearts(run_card_hearts(sheet_max_health(s)), mid, sprites().get("spr_save_heart", 8, 8, 2));

    // 7. The figures, in a column of their own right of the status window (which reaches
    // x 568), so that the row from the portrait to the figures is centred across the view.
    const SpriteId icons = sprites().get("spr_character_sheet_icons", 8, 8, 4);
    const SpriteId digits = sprites().get("spr_save_digits", 6, 8, 14);
    constexpr double fx = figures_shift;
    gfx::draw_sprite(icons, 0, 528 + fx, mid - 52);
    // The caps keep each figure within its padded width: 99 for two digits, and 99999 in
    // sheet_money for five.
    levelflow::draw_digits(levelflow::padded(std::min(99.0, s.player_attack + s.weapon_attack), 2), 552 + fx, mid - 52,
                           digits);
    gfx::draw_sprite(icons, 1, 608 + fx, mid - 52);
    levelflow::draw_digits(levelflow::padded(std::min(99.0, s.armor_strength + s.max_energy), 2), 632 + fx, mid - 52,
                           digits);
    gfx::draw_sprite(icons, 3, 528 + fx, mid - 16);
    levelflow::draw_digits(levelflow::padded(std::min(99.0, s.shards), 2), 552 + fx, mid - 16, digits);
    gfx::draw_sprite(icons, 2, 528 + fx, mid + 24);
    levelflow::draw_digits(levelflow::padded(sheet_money(s), 5), 552 + fx, mid + 24, digits);

    // 8. The ability panels.
    const SpriteId panel = sprites().get("spr_status_ability_window", 192, 40, 1);
    const double tops[3] = {0.34, 0.54, 0.74};
    for (int k = 0; k < 3; ++k) {
        const double p = tops[k] * h;
        // The first slot is drawn in full even with id 0; only the second and third can show as a
        // faint black panel without text.
        const bool empty = k > 0 && s.ability_id[k] == 0;
        gfx::draw_sprite_ext(panel, 0, 0, p, 1, 1, 0, empty ? gfx::c_black : gfx::c_white, empty ? 0.25 : 1);
        if (empty) continue;
        gfx::draw_set_halign(gfx::HAlign::center);
        // Two black copies, 4 to the right and one of them also 4 down, form the shadow. The
        // coloured name must come last to lie on top.
        gfx::draw_text_colour(188, p + 38, s.ability_name[k], gfx::c_black, 1);
        gfx::draw_text_colour(188, p + 34, s.ability_name[k], gfx::c_black, 1);
        gfx::draw_text_colour(184, p + 34, s.ability_name[k], light_aqua, 1);
        gfx::draw_set_halign(gfx::HAlign::left);
        gfx::draw_set_valign(gfx::VAlign::top);
        // Starts at 40 and is 430 wide, so it ends at 470 and stays clear of the value column
        // centred on 540.
        gfx::draw_text_ext_colour(40, p + 56, s.ability_desc[k], -1, 430, gfx::c_white, 1);
        gfx::draw_set_halign(gfx::HAlign::center);
        // Back to the middle for the values below and for the next panel's name, which sets only
        // its horizontal alignment.
        gfx::draw_set_valign(gfx::VAlign::middle);
        const bool two = !s.label2[k].empty();
        // In the second slot the second value is a cooldown in seconds: an icon takes the place of
        // label2, whose text only decides that there are two values.
        if (k == 1 && two) {
            gfx::draw_text_colour(540, p + 74, s.label1[k], label_green, 1);
            gfx::draw_text_colour(540, p + 110, sheet_value_text(s.value1[k]), gfx::c_white, 1);
            gfx::draw_sprite(sprites().get("spr_character_sheet_cooldown", 8, 8, 1), 0, 652, p + 74);
            gfx::draw_text_colour(652, p + 110, sheet_value_text(s.value2[k]) + "s", gfx::c_white, 1);
        } else if (two) {
            gfx::draw_text_colour(540, p + 74, s.label1[k], label_green, 1);
            gfx::draw_text_colour(540, p + 110, sheet_value_text(s.value1[k]), gfx::c_white, 1);
            gfx::draw_text_colour(652, p + 74, s.label2[k], label_yellow, 1);
            gfx::draw_text_colour(652, p + 110, sheet_value_text(s.value2[k]), gfx::c_white, 1);
        } else {
            // A lone value is centred at 596, halfway between the columns at 540 and 652, but in
            // the second slot it keeps to the left column.
            const double vx = k == 1 ? 540 : 596;
            gfx::draw_text_colour(vx, p + 74, s.label1[k], label_green, 1);
            gfx::draw_text_colour(vx, p + 110, sheet_value_text(s.value1[k]), gfx::c_white, 1);
        }
    }
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

}  // namespace pelg::menus
