/*
 * Shows the five weapon and five armor strengths as rows that can be tapped, and sells the chosen
 * one a step at a time. The controller's timer creates the rows; a tap on a row marks it and gives
 * the pay button its price and id. A tap on the button finds the row again by that id, pays and
 * writes the new strength. The strengths themselves live in the progression globals and the rows
 * keep only copies for drawing, so any code that changes a worn item must reload the rows through
 * user event 0.
 */
#include "caravan/enchantress.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "caravan/caravan_frame.hpp"
#include "state/caravan_globals.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/enchantress_rules.hpp"
#include "caravan/merchant.hpp"
#include "caravan/payment.hpp"
#include "combat/weapon.hpp"
#include "frame/achievements.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "progression/hero_index.hpp"
#include "platform/runtime/real.hpp"
#include "state/progression_globals.hpp"

namespace pelg::caravan {
namespace {

const bool registered =
    register_kind<EnchantressController, Entity>({.fields = {field("pos_x", &EnchantressController::pos_x)}}) &&
    register_kind<EnchantressChoice, Entity>(
        {.fields = {field("weapon", &EnchantressChoice::weapon), field("type_id", &EnchantressChoice::type_id),
                    field("type_level", &EnchantressChoice::type_level),
                    field("type_percentage1", &EnchantressChoice::type_percentage1),
                    field("type_percentage2", &EnchantressChoice::type_percentage2),
                    field("active", &EnchantressChoice::active)}}) &&
    register_kind<EnchantressBuy, Entity>(
        {.fields = {field("sum", &EnchantressBuy::sum), field("get_type_id", &EnchantressBuy::get_type_id)}});

constexpr int kSetUpTimer = 0;
constexpr double kArmorColumn = 456;
constexpr double kWeaponColumn = 32;
constexpr double kRowGap = 96;
constexpr double kChoiceWidth = 280, kChoiceHeight = 80;

EnchantressBuy* buy_button() { return static_cast<EnchantressBuy*>(rt().first(EnchantressBuy::kind_number)); }

double windows_y() { return 0.117 * rt().view().h; }

std::string percent_text(double percent) { return std::to_string(whole_of(std::round(percent))) + "%"; }

// The site's pieces in the caravan scene; the frame places the others.
const bool placed = [] {
    ScenePart part;
    part.owner = "caravan enchantress";
    part.layout = {Placement{EnchantressController::kind_number, enchantress_site_x, 0, 0, {}},
                   Placement{EnchantressBuy::kind_number, enchantress_site_x + 384, 0, 0, {}}};
    scenes().add_part(scene::caravan, std::move(part));
    return true;
}();
}  // namespace

void clear_enchantress_choice() {
    rt().each(EnchantressChoice::kind_number, [](Entity& e) { static_cast<EnchantressChoice&>(e).active = 0; });
    // The button is dimmed and its id reset along with the marks, so that it no longer points at
    // the row that was chosen before.
    if (EnchantressBuy* b = buy_button()) {
        b->set_enabled(false);
        b->get_type_id = Id{};
    }
}

void refresh_enchantress_choices() {
    rt().each(EnchantressChoice::kind_number, [](Entity& e) { e.event_user(0); });
}

void EnchantressController::on_create() {
    pos_x = x;
    // The clamp keeps the hero number within 0 to 29 before it is used to look up the class line,
    // which picks the weapon's picture set.
    const int index = std::clamp(static_cast<int>(progression_globals().player), 0, 29);
    const int line = static_cast<int>(progression::class_line_of(index));
    weapon_sprite = sprites().get(combat::weapon_set_name(line, true), combat::weapon_frame_size,
                                  combat::weapon_frame_size, combat::weapon_frames);
    set_timer(kSetUpTimer, 1);
}

void EnchantressController::on_timer(int n) {
    if (n != kSetUpTimer) return;
    for (int i = 0; i < 5; ++i) {
        // On a view 1000 high the windows begin at 117, so the rows lie at 329, 425, 521, 617 and
        // 713, above the pay button at 840.
        const double y = windows_y() + 212 + kRowGap * i;
        for (int column = 0; column < 2; ++column) {
            auto* c = rt().create<EnchantressChoice>(pos_x + (column == 0 ? kWeaponColumn : kArmorColumn), y);
            // Column and effect must be set before the event, because the event reads the strength
            // through both of them.
            c->weapon = column == 0 ? 1 : 0;
            c->type_id = i;
            c->event_user(0);
        }
    }
}

void EnchantressController::on_draw() {
    draw_site_banner(pos_x, text_get("CA_enchantress"));
    const SpriteId window = sprites().get("spr_caravan_enchantress_window", 64, 40, 1);
    const double wy = windows_y();
    gfx::draw_sprite_ext(window, 0, pos_x + 172, wy, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(window, 0, pos_x + 596, wy, 1, 1, 0, gfx::c_white, 1);
    const ProgressionGlobals& g = progression_globals();
    gfx::draw_sprite_ext(weapon_sprite, g.player_weapon, pos_x + 172, wy + 80, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(sprites().get("spr_armor", 16, 16, 21), g.player_armor, pos_x + 596, wy + 80, 1, 1, 0,
                         gfx::c_white, 1);
    // The enchantress herself stands between the two windows.
    draw_keeper(0, pos_x + 384, wy + 150);
}

// The result refers to the global value itself, so an assignment through it changes the worn item.
// A `weapon` of exactly 1 picks the weapon's list and anything else the armor's; the clamp keeps
// the index within the five effects.
double& EnchantressChoice::strength() const {
    ProgressionGlobals& g = progression_globals();
    const auto i = static_cast<std::size_t>(std::clamp(static_cast<int>(type_id), 0, 4));
    return weapon == 1 ? g.weapon_effects[i] : g.armor_effects[i];
}

void EnchantressChoice::on_create() {
    // The touch area runs 280 px to the right of x and 40 px up and down. With rows 96 px apart,
    // 16 px between two neighbours belong to neither.
    mask = Mask{Mask::Shape::rectangle, 0, -kChoiceHeight / 2, kChoiceWidth, kChoiceHeight / 2, 0};
}

void EnchantressChoice::on_user(int n) {
    if (n != 0) return;
    // A strength of 0.35 gives 35 and 40. At full strength the second figure is 105, which the
    // drawing code leaves out together with its arrow.
    type_level = strength();
    type_percentage1 = 100 * type_level;
    type_percentage2 = 100 * (type_level + enchant_step);
}

void EnchantressChoice::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    // Every mark is cleared first, this row's included, and its own is set at the end, so one row
    // at most is chosen.
    rt().each(EnchantressChoice::kind_number, [](Entity& e) { static_cast<EnchantressChoice&>(e).active = 0; });
    audio_play("sfx_menu_shift");
    play_haptic(26);
    if (EnchantressBuy* b = buy_button()) {
        // The price comes from the strength as it is now, not from the copy in `type_level`. A
        // full strength gives -1, which dims the button and makes it show a dash.
        const int price = enchant_price(strength());
        b->sum = price;
        b->set_enabled(price >= 0 && affordable(price));
        b->get_type_id = id();
    }
    active = 1;
}

void EnchantressChoice::on_draw() {
    const SpriteId frame = sprites().get("spr_caravan_enchantress_choice", 70, 20, 2);
    gfx::draw_sprite_ext(frame, active == 1 ? 1 : 0, x, y, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(sprites().get("spr_enchantress_attribute", 16, 16, 5), type_id, x + 40, y, 1, 1, 0,
                         gfx::c_white, 1);
    gfx::draw_text_colour(x + 84, y, percent_text(type_percentage1), gfx::c_white, 1);
    if (whole_of(std::round(type_percentage2)) <= 100) {
        gfx::draw_sprite_ext(sprites().get("spr_caravan_enchantress_arrow", 8, 8, 1), 0, x + 172, y, 1, 1, 0,
                             gfx::c_white, 1);
        gfx::draw_text_colour(x + 196, y, percent_text(type_percentage2), gfx::c_white, 1);
    }
}

void EnchantressBuy::on_create() {
    sprite_index = sprites().get("spr_caravan_enchantress_buy", 64, 20, 2);
    // The frame doubles as the on/off state read by `enabled()`, so the animation has to stand
    // still; a running one would switch the button by itself.
    image_speed = 0;
    set_enabled(false);
    sum = 50;
    mask = Mask{Mask::Shape::rectangle, -128, -40, 128, 40, 0};
    set_timer(kSetUpTimer, 1);
}

void EnchantressBuy::on_timer(int n) {
    if (n == kSetUpTimer) y = 0.84 * rt().view().h;
}

void EnchantressBuy::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    // Without a chosen row the tap ends here silently; the deny sound is kept for a row that is
    // full or too expensive.
    auto* choice = dynamic_cast<EnchantressChoice*>(rt().find(get_type_id));
    if (!choice) return;
    // The price is worked out again from the strength instead of taken from `sum`, so what is
    // charged fits the strength about to be raised.
    const int price = enchant_price(choice->strength());
    if (price < 0 || !enabled() || !affordable(price)) {
        audio_play("sfx_menu_deny");
        play_haptic(13);
        return;
    }
    // Payment comes before the raise: when it is refused, the strength, the row and the button
    // stay as they were.
    if (!pay(price)) return;  // the frame's paying rule: pocket first, then the deposit
    audio_play("sfx_menu_buy");
    play_haptic(1);
    double& s = choice->strength();
    // Steps stay on the 0.05 grid, so that twenty of them make exactly 100 %.
    s = std::min(1.0, std::round((s + enchant_step) * 20) / 20);
    const bool full = strength_full(s);
    if (full) show_achievement(choice->weapon == 1 ? 30 : 31);
    choice->event_user(0);
    if (full) {
        sum = -1;
        set_enabled(false);
    } else {
        // `s` already holds the raised strength, so this is the price of the following step: after
        // paying 400 at 0.35 the button asks 450 at 0.40, before any discount. The row stays
        // chosen, and further taps go on buying.
        sum = enchant_price(s);
        set_enabled(affordable(sum));
    }
    // The worn item is worth more at the merchant now (the trainer's buttons followed the
    // payment).
    if (CaravanMerchantController* m = the_merchant()) m->compute_sell_prices();
}

void EnchantressBuy::on_draw() {
    gfx::draw_sprite_ext(sprite_index, enabled() ? 0 : 1, x, y, 1, 1, 0, gfx::c_white, 1);
    const gfx::VAlign valign = gfx::draw_get_valign();
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    // A negative sum stands for a full strength, for which there is no price to show.
    if (sum < 0) {
        gfx::draw_text_colour(x, y, "-", gfx::c_white, 0.4);
    } else {
        const std::string caption = text_get("CA_pay") + " " + std::to_string(whole_of(std::round(sum)));
        gfx::draw_text_colour(x, y, caption, gfx::c_white, enabled() ? 1 : 0.4);
    }
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(valign);
}

}  // namespace pelg::caravan
