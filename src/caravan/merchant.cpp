#include "caravan/merchant.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "caravan/caravan_frame.hpp"
#include "caravan/caravan_globals.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/enchantress.hpp"
#include "combat/weapon.hpp"
#include "frame/frame_globals.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/caravan_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/progression_globals.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::caravan {

namespace {

template <class Card>
std::vector<FieldAccess> card_fields() {
    return {field("item_id", &Card::item_id),       field("item_num", &Card::item_num),
            field("item_name", &Card::item_name),   field("item_stat1", &Card::item_stat1),
            field("item_stat2", &Card::item_stat2), field("item_stat3", &Card::item_stat3),
            field("item_stat4", &Card::item_stat4), field("item_stat5", &Card::item_stat5),
            field("item_stat6", &Card::item_stat6), field("item_price", &Card::item_price),
            field("active", &Card::active),         field("bought", &Card::bought)};
}

const bool registered = [] {
    bool ok = register_kind<CaravanMerchantController, Entity>(
        {.fields = {field("merchant_side", &CaravanMerchantController::merchant_side),
                    field("weapon_sell_price", &CaravanMerchantController::weapon_sell_price),
                    field("armor_sell_price", &CaravanMerchantController::armor_sell_price),
                    field("attribute_id", &CaravanMerchantController::attribute_id)}});
    ok = register_kind<CaravanMerchantWeapon, Entity>({.fields = card_fields<CaravanMerchantWeapon>()}) && ok;
    ok = register_kind<CaravanMerchantArmor, Entity>({.fields = card_fields<CaravanMerchantArmor>()}) && ok;
    ok = register_kind<CaravanMerchantBuy, Entity>() && ok;
    ok = register_kind<CaravanMerchantSoldOut, Entity>(
             {.fields = {field("item_num", &CaravanMerchantSoldOut::item_num)}}) &&
         ok;
    return ok;
}();

constexpr gfx::Colour yellow = 0x00FFFF;
constexpr gfx::Colour green = 0x00FF00;
constexpr gfx::Colour light_aqua = 0xFFFF80;  // halfway between white and cyan
constexpr gfx::Colour grey = 8421504;
constexpr gfx::Colour dark_grey = 4210752;
constexpr double band = 2304;  // the merchant's band

double view_h() { return rt().view().h; }

progression::ClassLine class_line() {
    const int p = std::clamp(static_cast<int>(progression_globals().player), 0, 29);
    return progression::class_line_of(p);
}

const progression::EquipmentRow* row_of(int side, int index) {
    return side == weapon_side ? progression::weapon_row(class_line(), index) : progression::armor_row(index);
}

std::string percent_text(double strength) { return std::to_string(std::llround(strength * 100)) + "%"; }

void draw_shadowed(double x, double y, const std::string& s, gfx::Colour c) {
    for (auto [dx, dy] : {std::pair{4, 0}, std::pair{4, 4}}) gfx::draw_text_colour(x + dx, y + dy, s, gfx::c_black, 1);
    gfx::draw_text_colour(x, y, s, c, 1);
}

// The effect column and the rest of a row, at y, in colour c.
void draw_row_values(double y, double stat, const progression::EffectStrengths& e, int shown_effect, bool all,
                     gfx::Colour c) {
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_set_halign(gfx::HAlign::right);
    gfx::draw_text_colour(band + 376, y, std::to_string(std::llround(stat)), c, 1);
    const bool none = std::all_of(e.begin(), e.end(), [](double v) { return v <= 0; });
    const SpriteId icon = sprites().get("spr_item_attribute", 8, 8, 5);
    if (none) {
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_text_colour(band + 496, y, "-", c, 1);
    } else {
        gfx::draw_set_halign(gfx::HAlign::left);
        for (int k = 0; k < progression::kStatusEffectCount; ++k) {
            if (all ? e[k] <= 0 : k != shown_effect) continue;
            gfx::draw_sprite(icon, k, band + 448, y);
            gfx::draw_text_colour(band + 472, y, percent_text(e[k]), c, 1);
        }
    }
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::top);
}

void draw_name(double y, const std::string& name, gfx::Colour c) {
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_ext_colour(band + 160, y, name, -1, 180, c, 1);
    gfx::draw_set_valign(gfx::VAlign::top);
}

void draw_price(double y, double price, gfx::Colour c) {
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_text_colour(band + 606, y, std::to_string(std::llround(price)), c, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::top);
}

}  // namespace

int offer_start(double room, bool newgameplus, int side) {
    if (newgameplus) return side == weapon_side ? 7 : 17;
    struct Tier {
        int first_room, last_room, weapons, armor;
    };
    constexpr Tier tiers[] = {{15, 15, 1, 1},  {16, 17, 2, 2},  {18, 19, 2, 3},  {20, 21, 3, 4},
                              {22, 23, 4, 6},  {24, 25, 5, 8},  {26, 27, 6, 10}, {28, 29, 7, 12},
                              {31, 31, 7, 14}, {36, 36, 7, 14}, {32, 32, 7, 17}};
    for (const Tier& t : tiers)
        if (room >= t.first_room && room <= t.last_room && room == std::floor(room))
            return side == weapon_side ? t.weapons : t.armor;
    return 1;
}

double trade_in_value(double price, const progression::EffectStrengths& effects) {
    double sum = price * 0.5;
    for (double e : effects) sum += std::round(e * 100) * 10 * 0.25;
    return std::ceil(sum - 1e-9);
}

double merchant_window_y(double h) { return 0.426 * h; }
double owned_row_y(double h) { return merchant_window_y(h) - 200; }
double offer_row_y(double h, int row) { return owned_row_y(h) + 144.0 * (row + 1); }
double arrival_line_y(double h) { return merchant_window_y(h) - 150; }
double glide_goal_y(double h) { return std::min(236.0, owned_row_y(h)); }

CaravanMerchantController* the_merchant() {
    return has_runtime() ? static_cast<CaravanMerchantController*>(rt().first(kind::caravan_merchant_controller))
                         : nullptr;
}

void merchant_clear_selection() {
    if (!has_runtime()) return;
    for (KindNumber k : {kind::caravan_merchant_weapon, kind::caravan_merchant_armor})
        rt().each(k, [](Entity& e) { static_cast<CaravanMerchantWeapon&>(e).active = 0; });
    rt().each(kind::caravan_merchant_buy, [](Entity& e) { e.image_index = 1; });
}

void draw_item_picture(int side, int index, double x, double y, double alpha) {
    if (side == weapon_side) {
        const SpriteId set = sprites().get(combat::weapon_set_name(static_cast<int>(class_line()), true),
                                           combat::weapon_frame_size, combat::weapon_frame_size, combat::weapon_frames);
        gfx::draw_sprite_ext(set, index, x, y, 1, 1, 0, gfx::c_white, alpha);
    } else {
        gfx::draw_sprite_ext(sprites().get("spr_armor_icons", 8, 8, 21), index, x + 16, y, 1, 1, 0, gfx::c_white,
                             alpha);
    }
}

// --- the controller

void CaravanMerchantController::on_create() {
    merchant_side = weapon_side;
    item_bought = {};
    read_equipped();
    compute_sell_prices();
    attribute_id = 0;
    set_timer(kEffectTimer, 2);
    offer_first = offer_start(frame_globals().current_room, real_eq(worldmap_globals().newgameplus, 1), weapon_side);
    set_timer(kRowsTimer, 1);
    depth = 10;
}

void CaravanMerchantController::read_equipped() {
    const ProgressionGlobals& p = progression_globals();
    const double index[2] = {p.player_weapon, p.player_armor};
    for (int side : {weapon_side, armor_side}) {
        OwnedItem& o = equipped[static_cast<std::size_t>(side)];
        o.index = static_cast<int>(index[side]);
        const progression::EquipmentRow* row = row_of(side, o.index);
        o.name = row ? text_get(row->name_key) : std::string();
        o.stat = side == weapon_side ? p.weapon_attack : p.armor_strength;
    }
    equipped[weapon_side].effects = p.weapon_effects;
    equipped[armor_side].effects = p.armor_effects;
}

void CaravanMerchantController::compute_sell_prices() {
    const ProgressionGlobals& p = progression_globals();
    const progression::EquipmentRow* w = row_of(weapon_side, equipped[weapon_side].index);
    const progression::EquipmentRow* a = row_of(armor_side, equipped[armor_side].index);
    weapon_sell_price = trade_in_value(w ? w->price : 0, p.weapon_effects);
    armor_sell_price = trade_in_value(a ? a->price : 0, p.armor_effects);
}

void CaravanMerchantController::effect_step() {
    const ProgressionGlobals& p = progression_globals();
    equipped[weapon_side].effects = p.weapon_effects;
    equipped[armor_side].effects = p.armor_effects;
    const auto& e = equipped[static_cast<std::size_t>(side())].effects;
    const int now = std::clamp(static_cast<int>(attribute_id), 0, 4);
    for (int k = 1; k <= progression::kStatusEffectCount; ++k) {
        const int i = (now + k) % progression::kStatusEffectCount;
        if (e[static_cast<std::size_t>(i)] > 0) {
            attribute_id = i;
            break;
        }
    }
    set_timer(kEffectTimer, effect_period);
}

void CaravanMerchantController::on_timer(int n) {
    if (n == kRowsTimer) create_rows();
    if (n == kEffectTimer) effect_step();
}

void CaravanMerchantController::create_rows() {
    const int s = side();
    const int owned = equipped[static_cast<std::size_t>(s)].index;
    const double h = view_h();
    for (int row = 0; row < offer_rows; ++row) {
        const int index = static_cast<int>(offer_first) + row;
        if (index == owned || item_bought[static_cast<std::size_t>(s)][static_cast<std::size_t>(row)] > 0) {
            auto* m = rt().create<CaravanMerchantSoldOut>(band + 320, offer_row_y(h, row));
            m->item_num = row;
            continue;
        }
        auto* card = static_cast<CaravanMerchantWeapon*>(
            rt().create(s == weapon_side ? kind::caravan_merchant_weapon : kind::caravan_merchant_armor, band + 16,
                        offer_row_y(h, row)));
        card->set_up(index, row);
    }
}

void CaravanMerchantController::switch_side(int to) {
    if (to == side()) return;
    merchant_side = to;
    audio_play("sfx_menu_shift");
    play_haptic(4);
    attribute_id = 0;
    effect_step();
    rt().each(kind::caravan_merchant_buy, [](Entity& e) { e.image_index = 0; });
    for (KindNumber k : {kind::caravan_merchant_weapon, kind::caravan_merchant_armor})
        rt().each(k, [](Entity& e) {
            auto& card = static_cast<CaravanMerchantWeapon&>(e);
            if (card.bought > 0) card.arrive();
            else card.destroy();
        });
    rt().each(kind::caravan_merchant_sold_out, [](Entity& e) { e.destroy(); });
    offer_first = offer_start(frame_globals().current_room, real_eq(worldmap_globals().newgameplus, 1), to);
    create_rows();
}

void CaravanMerchantController::on_screen_pressed(const TouchEvent& e) {
    const CaravanController* c = the_caravan();
    if (!c || !real_eq(c->caravan_pos, site_merchant) || !input_on() || e.x <= 668) return;
    const double h = view_h();
    if (e.y < 0.405 * h && side() == armor_side) switch_side(weapon_side);
    else if (e.y > 0.405 * h && e.y < 0.684 * h && side() == weapon_side) switch_side(armor_side);
}

void CaravanMerchantController::buy() {
    const int s = side();
    CaravanMerchantWeapon* card = nullptr;
    rt().each(s == weapon_side ? kind::caravan_merchant_weapon : kind::caravan_merchant_armor, [&](Entity& e) {
        auto& c = static_cast<CaravanMerchantWeapon&>(e);
        if (!card && c.active > 0 && c.bought < 1) card = &c;
    });
    if (!card) return;
    const double t = sell_price(s);
    const CaravanGlobals& g = caravan_globals();
    if (g.jewels + g.deposit + t < card->item_price) {
        audio_play("sfx_menu_deny");
        play_haptic(13);
        return;
    }
    audio_play("sfx_menu_buy");
    play_haptic(1);
    card->bought = 1;
    const int row = static_cast<int>(card->item_num);
    item_bought[static_cast<std::size_t>(s)][static_cast<std::size_t>(row)] = 1;
    pay(card->item_price - t);
    auto* m = rt().create<CaravanMerchantSoldOut>(band + 320, offer_row_y(view_h(), row));
    m->item_num = row;
    ProgressionGlobals& p = progression_globals();
    if (s == weapon_side) {
        p.player_weapon = card->item_id;
        p.weapon_attack = card->item_stat1;
        p.weapon_effects = card->strengths();
    } else {
        p.player_armor = card->item_id;
        p.armor_strength = card->item_stat1;
        p.armor_effects = card->strengths();
    }
    refresh_enchantress_choices();
}

void CaravanMerchantController::on_draw() {
    const double h = view_h();
    const double wy = merchant_window_y(h);
    draw_site_banner(band, text_get("CA_merchant"));
    gfx::draw_sprite(sprites().get("spr_caravan_merchant_stall", 64, 28, 1), 0, band + 416, wy - 296);
    gfx::draw_sprite(sprites().get("spr_caravan_merchant_keeper", 40, 26, 1), 0, band + 416, wy - 296);
    gfx::draw_sprite_ext(sprites().get("spr_caravan_merchant_window", 192, 150, 1), 0, band, wy, 1,
                         side() == armor_side ? -1 : 1, 0, gfx::c_white, 1);

    const double head = wy - 272;
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    draw_shadowed(band + 228, head, text_get("CA_name"), light_aqua);
    draw_shadowed(band + 376, head, text_get(side() == weapon_side ? "CA_attack" : "CA_defense"), light_aqua);
    draw_shadowed(band + 492, head, text_get("CA_attribute"), light_aqua);
    draw_shadowed(band + 606, head, text_get("CA_price"), light_aqua);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);

    const double oy = owned_row_y(h);
    gfx::draw_set_alpha(0.3);
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_rectangle(band + 40, wy - 252, band + 656, wy - 148, false);
    gfx::draw_set_alpha(1);
    const OwnedItem& o = equipped[static_cast<std::size_t>(side())];
    draw_item_picture(side(), o.index, band + 80, oy, 1);
    draw_name(oy, o.name, yellow);
    draw_row_values(oy, o.stat, o.effects, static_cast<int>(attribute_id), false, yellow);
    draw_price(oy, sell_price(side()), green);

    const SpriteId tabs = sprites().get("spr_caravan_tabs", 16, 16, 2);
    gfx::draw_sprite_ext(tabs, 0, band + 696, wy - 142, 1, 1, 0, side() == weapon_side ? gfx::c_white : dark_grey, 1);
    gfx::draw_sprite_ext(tabs, 1, band + 708, wy + 168, 1, 1, 0, side() == armor_side ? gfx::c_white : dark_grey, 1);
}

// --- the cards

void CaravanMerchantWeapon::set_up(int index, int row) {
    item_id = index;
    item_num = row;
    const progression::EquipmentRow* r = row_of(side(), index);
    if (!r) return;
    item_name = text_get(r->name_key);
    item_stat1 = r->strength;
    const progression::EffectStrengths e =
        side() == weapon_side ? progression::weapon_row_effects(*r, progression_globals().weapon_effects) : r->effects;
    item_stat2 = e[0];
    item_stat3 = e[1];
    item_stat4 = e[2];
    item_stat5 = e[3];
    item_stat6 = e[4];
    table_price = r->price;
    item_price = discounted_price(table_price);
    depth = 5;
}

bool CaravanMerchantWeapon::covers(double wx, double wy) const {
    return wx > x && wx < x + 640 && std::fabs(wy - y) < 60;
}

void CaravanMerchantWeapon::on_step() {
    item_price = discounted_price(table_price);
    if (bought < 1) return;
    const double h = view_h();
    if (y < arrival_line_y(h)) {
        arrive();
        return;
    }
    y -= (y - glide_goal_y(h)) / 5;
}

void CaravanMerchantWeapon::arrive() {
    if (CaravanMerchantController* m = the_merchant()) {
        OwnedItem& o = m->equipped[static_cast<std::size_t>(side())];
        o.index = static_cast<int>(item_id);
        o.name = item_name;
        o.stat = item_stat1;
        m->compute_sell_prices();
        m->effect_step();
    }
    audio_play_pitch(side() == weapon_side ? "sfx_equip_sword" : "sfx_equip_armor");
    destroy();
}

void CaravanMerchantWeapon::on_screen_pressed(const TouchEvent& e) {
    if (!input_on() || bought > 0 || !covers(e.x + rt().view().x, e.y + rt().view().y)) return;
    audio_play("sfx_menu_shift");
    play_haptic(26);
    rt().each(kind(), [](Entity& o) { static_cast<CaravanMerchantWeapon&>(o).active = 0; });
    const CaravanMerchantController* m = the_merchant();
    const double t = m ? m->sell_price(side()) : 0;
    const CaravanGlobals& g = caravan_globals();
    const bool covered = g.jewels + g.deposit + t >= item_price;
    rt().each(kind::caravan_merchant_buy, [covered](Entity& b) { b.image_index = covered ? 0 : 1; });
    active = 1;
}

void CaravanMerchantWeapon::on_draw() {
    if (active > 0 && bought < 1)
        gfx::draw_sprite(sprites().get("spr_caravan_window_select", 156, 28, 1), 0, band + 36, y);
    draw_item_picture(side(), static_cast<int>(item_id), band + 80, y, 1);
    draw_name(y, item_name, gfx::c_white);
    draw_row_values(y, item_stat1, strengths(), 0, true, gfx::c_white);
    draw_price(y, item_price, gfx::c_white);
}

// --- the buy button

void CaravanMerchantBuy::on_create() {
    sprite_index = sprites().get("spr_caravan_buy_button", 48, 16, 2);
    image_speed = 0;
    image_index = 1;
    depth = 5;
    set_timer(0, 1);
}

void CaravanMerchantBuy::on_timer(int n) {
    if (n == 0) y = 0.84 * view_h();
}

void CaravanMerchantBuy::on_screen_pressed(const TouchEvent& e) {
    const View& v = rt().view();
    if (!input_on() || std::fabs(e.x + v.x - x) >= half_w || std::fabs(e.y + v.y - y) >= half_h) return;
    if (CaravanMerchantController* m = the_merchant()) m->buy();
}

void CaravanMerchantBuy::on_draw() {
    const double alpha = image_index > 0.5 ? 0.4 : 1;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_white, alpha);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(x, y, text_get("CA_buy"), gfx::c_white, alpha);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

void CaravanMerchantSoldOut::on_draw() {
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(x, y, "SOLD OUT!", grey, 1);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

}  // namespace pelg::caravan
