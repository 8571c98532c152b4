#include "caravan/payment.hpp"

#include <cmath>

#include "caravan/caravan_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/text.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::caravan {

PaymentPeers& payment_peers() {
    static PaymentPeers peers;
    return peers;
}

void funds_changed(double goal, bool roll_now) {
    const PaymentPeers& p = payment_peers();
    if (p.set_counter_goal) p.set_counter_goal(goal, roll_now);
    if (p.refresh_trainer) p.refresh_trainer();
}

int royal_discount_percent() {
    const ProgressionGlobals& p = progression_globals();
    if (std::lround(p.ability_slot_three) != 2) return 0;
    const auto effect = progression::get_ability_effect(2, p.ability_level_three);
    return effect ? static_cast<int>(std::lround(effect->value1)) : 0;
}

int discounted_price(int price, int discount_percent) {
    if (discount_percent <= 0) return price;
    // ceil(P x d / 100) on whole numbers; prices are never below 0 here.
    const int off = (price * discount_percent + 99) / 100;
    return price - off;
}

int discounted_price(int price) { return discounted_price(price, royal_discount_percent()); }

void draw_site_banner(double band_x, const char* title_key) {
    const SpriteId piece = kit_sprite("spr_message_line", 64, 64, 2, 32, 32);
    const double xs[4] = {44, 108, 172, 236};
    for (int i = 0; i < 4; ++i) {
        const int frame = (i == 0 || i == 3) ? 0 : 1;
        gfx::draw_sprite_ext(piece, frame, band_x + xs[i], 68, 1, 1, i == 3 ? 180 : 0, gfx::c_white, 1);
    }
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_text_colour(band_x + 140, 70, text_get(title_key), gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
}

void draw_keeper(int site, double x, double y) {
    static constexpr const char* keepers[3] = {"spr_caravan_enchantress", "spr_caravan_banker", "spr_caravan_jeweler"};
    gfx::draw_sprite_ext(sprites().get(keepers[site], 24, 32, 1), 0, x, y, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(sprites().get("spr_caravan_money_stalls", 40, 20, 3), site, x, y - 48, 1, 1, 0, gfx::c_white, 1);
}

bool affordable(double price) {
    const CaravanGlobals& g = caravan_globals();
    return g.jewels + g.deposit >= price;
}

double pay(double sum) {
    CaravanGlobals& g = caravan_globals();
    if (g.jewels > sum) {
        g.jewels -= sum;
        if (g.jewels > 999) {
            g.deposit += g.jewels - 999;
            g.jewels = 999;
        }
        return g.jewels;
    }
    g.deposit -= sum - g.jewels;
    g.jewels = 0;
    return g.deposit;
}

double counter_goal() {
    const CaravanGlobals& g = caravan_globals();
    return g.jewels > 0 ? g.jewels : g.deposit;
}

}  // namespace pelg::caravan
