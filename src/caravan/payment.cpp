#include "caravan/payment.hpp"

#include "caravan/caravan_frame.hpp"
#include "state/caravan_globals.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/trainer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::caravan {

void funds_changed(double goal, bool) {
    if (!has_runtime()) return;
    if (CaravanJewels* counter = the_counter()) counter->jewels_goal = goal;
    refresh_trainer_buttons();
}

double counter_goal() {
    const CaravanGlobals& g = caravan_globals();
    return g.jewels > 0 ? g.jewels : g.deposit;
}

void draw_keeper(int site, double x, double y) {
    static constexpr const char* keepers[3] = {"spr_caravan_enchantress", "spr_caravan_banker", "spr_caravan_jeweler"};
    gfx::draw_sprite_ext(sprites().get(keepers[site], 24, 32, 1), 0, x, y, 1, 1, 0, gfx::c_white, 1);
    gfx::draw_sprite_ext(sprites().get("spr_caravan_money_stalls", 40, 20, 3), site, x, y - 48, 1, 1, 0, gfx::c_white,
                         1);
}

}  // namespace pelg::caravan
