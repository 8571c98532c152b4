/*
 * Sells ability levels for up to three slots and shows what the next level would bring. The
 * controller reads the hero's slots once, fills its tables of values, labels and units through
 * on_user(0), and a timer then creates one pay button per slot shown. A press pays, raises the
 * level in the progression globals through slot_level, and has the controller and every button
 * work their figures out again. Drawing reads only the stored tables and the level, so a level
 * changed elsewhere needs on_user(0) before the panels are right.
 */
#include "caravan/trainer.hpp"

#include <cmath>

#include "caravan/caravan_frame.hpp"
#include "caravan/caravan_globals.hpp"
#include "caravan/caravan_rules.hpp"
#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/caravan_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::caravan {

namespace {
// Runs before main as a static initialiser. The second call stands left of `&& ok`, so it is
// carried out even when the first registration failed.
const bool registered = [] {
    bool ok = register_kind<CaravanTrainerController, Entity>();
    ok = register_kind<CaravanTrainerBuy, Entity>(
             {.fields = {field("pos", &CaravanTrainerBuy::pos), field("ability", &CaravanTrainerBuy::ability),
                         field("price", &CaravanTrainerBuy::price),
                         field("price_text", &CaravanTrainerBuy::price_text)}}) &&
         ok;
    return ok;
}();

constexpr int master_achievement = 29;
constexpr gfx::Colour light_aqua = 0xFFFF80;
constexpr gfx::Colour green = 0x00FF00;
constexpr gfx::Colour yellow = 0x00FFFF;
constexpr double band = CaravanTrainerController::pos_x;

double view_h() { return rt().view().h; }

// Selectors used here: 1 and 2 give the first and second value, 3 the price of reaching `level`,
// and 4 and 5, read as text by label(), the two captions.
double effect(double a, double level, int selector) {
    return progression::get_ability_effect(a, level, selector, text_lookup()).number();
}
std::string label(double a, double level, int selector) {
    return progression::get_ability_effect(a, level, selector, text_lookup()).text();
}

std::string number_text(double v) { return value_text(Value(v)); }

// Alignment is drawing state shared by all later text, so it is put back to left, which the rest
// of the panel relies on.
void centred(double x, double y, const std::string& s, gfx::Colour c) {
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_text_colour(x, y, s, c, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
}
}  // namespace

// A slot outside 1 to 3 is clamped to the nearest panel. On a view 1000 high, slot 2 starts at
// 336.
double trainer_panel_top(double h, int slot) {
    constexpr double tops[] = {0.11, 0.336, 0.563};
    return tops[std::clamp(slot, 1, 3) - 1] * h;
}

// Hands out a reference into the progression globals, so writing to it changes the hero's level
// directly. Any slot other than 1 or 2 falls through to the third.
double& slot_level(int slot) {
    ProgressionGlobals& p = progression_globals();
    return slot == 1 ? p.ability_level_one : slot == 2 ? p.ability_level_two : p.ability_level_three;
}

std::string value_unit(const std::string& l, const std::string& time_text) {
    if (l.find('%') != std::string::npos) return "%";
    // An empty time text has to be ruled out first: find("") succeeds in every string and would
    // give each label an "s".
    if (!time_text.empty() && l.find(time_text) != std::string::npos) return "s";
    return "";
}

CaravanTrainerController* the_trainer() {
    return has_runtime() ? static_cast<CaravanTrainerController*>(rt().first(kind::caravan_trainer_controller))
                         : nullptr;
}

void refresh_trainer_buttons() {
    if (!has_runtime()) return;
    rt().each(kind::caravan_trainer_buy, [](Entity& e) { static_cast<CaravanTrainerBuy&>(e).judge_state(); });
}

// --- the controller

void CaravanTrainerController::on_create() {
    const ProgressionGlobals& p = progression_globals();
    ability = {0, p.ability_slot_one, p.ability_slot_two, p.ability_slot_three};
    const progression::AbilityTextBasis basis{p.player, p.ability_slot_two, p.ability_slot_three,
                                              static_cast<double>(rt().scene())};
    for (int s = 1; s <= 3; ++s) {
        const auto i = static_cast<std::size_t>(s);
        ability_name[i] = convert_string(progression::get_ability_name(s, std::nullopt, basis, text_lookup()));
        ability_desc[i] = convert_string(progression::get_ability_description(s, std::nullopt, basis, text_lookup()));
    }
    // Needs `ability` filled above, since it looks up every figure by that number.
    on_user(0);
    set_timer(0, 1);
    depth = 10;  // behind its pay buttons
}

// Rebuilds the tables for the present level l and for l + 1; run at creation and after each
// purchase. At the top level the "next" entries are still filled, but on_draw leaves them out.
void CaravanTrainerController::on_user(int n) {
    if (n != 0) return;
    const std::string time_text = text_get("CV_time");
    for (int s = 1; s <= 3; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const double a = ability[i], l = slot_level(s);
        ability_value[i] = {effect(a, l, 1), effect(a, l + 1, 1), effect(a, l, 2), effect(a, l + 1, 2)};
        ability_label[i] = {label(a, l, 4), label(a, l, 5)};
        // The units lie in one flat array from index 1, two per slot: slot 1 uses 1 and 2, slot 3
        // uses 5 and 6. Index 0 stays empty.
        ability_extra[2 * i - 1] = value_unit(ability_label[i][0], time_text);
        ability_extra[2 * i] = value_unit(ability_label[i][1], time_text);
    }
}

void CaravanTrainerController::on_timer(int n) {
    if (n != 0) return;
    const double h = view_h();
    for (int s = 1; s <= 3; ++s) {
        // An ability number of 0 marks an empty slot. Slot 1 gets its button regardless, and
        // on_draw uses the same test, so that a button never stands without its panel.
        if (s > 1 && real_eq(ability[static_cast<std::size_t>(s)], 0)) continue;
        auto* b = rt().create<CaravanTrainerBuy>(band + 660, trainer_panel_top(h, s) + 132);
        // These are set only after create() has returned, which is why the button leaves its price
        // to its own timer and not to its on_create.
        b->pos = s;
        b->ability = ability[static_cast<std::size_t>(s)];
    }
}

void CaravanTrainerController::on_draw() {
    const double h = view_h();
    draw_site_banner(band, text_get("CA_trainer"));
    gfx::draw_sprite(sprites().get("spr_caravan_trainer_stall", 64, 28, 1), 0, band + 416, trainer_panel_top(h, 1) + 4);
    gfx::draw_sprite(sprites().get("spr_caravan_trainer_keeper", 40, 26, 1), 0, band + 416,
                     trainer_panel_top(h, 1) + 4);
    const SpriteId panel = sprites().get("spr_caravan_trainer_panel", 180, 54, 1);
    const SpriteId arrow = sprites().get("spr_caravan_next_arrow", 8, 8, 1);
    const SpriteId clock = sprites().get("spr_caravan_cooldown", 8, 8, 1);
    for (int s = 1; s <= 3; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (s > 1 && real_eq(ability[i], 0)) continue;
        const double top = trainer_panel_top(h, s);
        gfx::draw_sprite(panel, 0, band + 24, top);
        // Two black copies, shifted by (2, 0) and (2, 2), make the shadow; they must be drawn
        // before the coloured name that covers them.
        for (auto [dx, dy] : {std::pair{2, 0}, std::pair{2, 2}})
            gfx::draw_text_colour(band + 48 + dx, top + 16 + dy, ability_name[i], gfx::c_black, 1);
        gfx::draw_text_colour(band + 48, top + 16, ability_name[i], light_aqua, 1);
        gfx::draw_text_ext_colour(band + 48, top + 52, ability_desc[i], -1, 312, gfx::c_white, 1);

        const bool top_level = slot_level(s) >= progression::ability_top_level;
        // An empty second label means that the ability has one value; its single column then
        // stands at 490, midway between 430 and 550.
        const bool two = !ability_label[i][1].empty();
        // Draws one value as a column: heading, present figure, then arrow and next figure. With v
        // = 1 it reads entries 2 (now) and 3 (next) of the slot's values. At the top level it
        // stops after the present figure.
        auto column = [&](double cx, int v, const std::string& head, gfx::Colour c, bool picture) {
            // The cooldown of an active ability is always in seconds.
            const std::string unit =
                picture ? std::string("s") : ability_extra[2 * i - 1 + static_cast<std::size_t>(v)];
            if (picture) gfx::draw_sprite(clock, 0, cx, top + 36);
            else centred(cx, top + 24, head, c);
            centred(cx, top + 60, number_text(ability_value[i][2 * static_cast<std::size_t>(v)]) + unit, gfx::c_white);
            if (top_level) return;
            gfx::draw_sprite(arrow, 0, cx, top + 118);
            centred(cx, top + 140, number_text(ability_value[i][2 * static_cast<std::size_t>(v) + 1]) + unit, c);
        };
        if (two) {
            column(band + 430, 0, ability_label[i][0], green, false);
            // Slot 2 shows the clock picture in place of its second label, but the label must
            // still be non-empty for this column to appear.
            column(band + 550, 1, ability_label[i][1], yellow, s == 2);
        } else {
            column(band + 490, 0, ability_label[i][0], green, false);
        }
    }
}

// --- the pay buttons

void CaravanTrainerBuy::on_create() {
    sprite_index = sprites().get("spr_caravan_pay_button", 32, 20, 2);
    // The picture does not animate, because its frame is the button's state: 0 can be paid, 1 is
    // dimmed. It starts dimmed until the timer has worked out a price.
    image_speed = 0;
    image_index = 1;
    price_text = text_get("CA_pay");
    depth = 5;
    set_timer(0, 1);
}

void CaravanTrainerBuy::on_timer(int n) {
    if (n != 0) return;
    work_out_price();
    judge_state();
}

bool CaravanTrainerBuy::mastered() const { return slot_level(static_cast<int>(pos)) >= progression::ability_top_level; }

// Asks for the cost of the level after the present one, then applies the discount. For a mastered
// slot the result is neither charged nor shown.
void CaravanTrainerBuy::work_out_price() {
    const double p = effect(ability, slot_level(static_cast<int>(pos)) + 1, 3);
    price = discounted_price(p);
}

void CaravanTrainerBuy::judge_state() { image_index = affordable(price) && !mastered() ? 0 : 1; }

void CaravanTrainerBuy::on_screen_pressed(const TouchEvent& e) {
    const View& v = rt().view();
    // The touch is relative to the view, so the view's corner is added before comparing with the
    // button's place in the scene. The edges themselves do not count as a hit.
    if (std::fabs(e.x + v.x - x) < half_w && std::fabs(e.y + v.y - y) < half_h) press();
}

void CaravanTrainerBuy::press() {
    // A mastered button ignores the press silently, while one that cannot be paid answers with the
    // deny sound below.
    if (!input_on() || mastered()) return;
    // The funds are checked afresh, as they may have changed since the state was judged; the frame
    // is checked too, so a button that looks dimmed never sells.
    if (!affordable(price) || image_index > 0.5) {
        audio_play("sfx_menu_deny");
        play_haptic(13);
        return;
    }
    audio_play("sfx_menu_buy");
    play_haptic(1);
    // Paid before the level rises, while `price` still belongs to the level being bought.
    pay(price);
    double& level = slot_level(static_cast<int>(pos));
    level += 1;
    if (level >= progression::ability_top_level) show_achievement(master_achievement);
    if (CaravanTrainerController* t = the_trainer()) t->on_user(0);
    // All buttons are judged again, not just this one, because they draw on the same funds. This
    // one also needs a new price for its following level.
    rt().each(kind::caravan_trainer_buy, [](Entity& e) {
        auto& b = static_cast<CaravanTrainerBuy&>(e);
        b.work_out_price();
        b.judge_state();
    });
}

void CaravanTrainerBuy::on_draw() {
    const bool master = mastered();
    const double alpha = master || image_index > 0.5 ? 0.4 : 1;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_white, alpha);
    const std::string caption =
        master ? text_get("CA_mastered") : price_text + "#" + std::to_string(std::llround(price));
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(x, y, caption, gfx::c_white, alpha);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

}  // namespace pelg::caravan
