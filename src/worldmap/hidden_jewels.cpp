/*
 * Hides jewels on the world map and pays them out on a tap. A spot sleeps invisibly on a timer,
 * plays one sparkle and sleeps again. The tap does all the bookkeeping at once, so the jewel spray
 * and the banner that follow are only show. `set_spot` must follow creation, as it gives the spot
 * its identity and may remove it at once.
 */
#include "worldmap/hidden_jewels.hpp"

#include <algorithm>
#include <string>

#include "state/caravan_globals.hpp"
#include "frame/achievements.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/world_map_progress.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
const bool registered = [] {
    bool ok = register_kind<WorldMapSparkle, Entity>(
        {.fields = {field("spot", &WorldMapSparkle::spot), field("jewels", &WorldMapSparkle::jewels),
                    field("jewel_save", &WorldMapSparkle::jewel_save), field("active", &WorldMapSparkle::active)}});
    ok = register_kind<WorldMapSecretJewelFound, Entity>(
             {.fields = {field("jewels", &WorldMapSecretJewelFound::jewels),
                         field("stack", &WorldMapSecretJewelFound::stack)}}) &&
         ok;
    ok = register_kind<WorldMapJewel, Entity>() && ok;
    return ok;
}();
constexpr int achievement_all_hidden = 21;
constexpr int haptic_find = 22;
}  // namespace

// A pocket already over 999 is not cut down; it just takes no more. Pocket 990 plus 25 gives 999
// and 16 to the bank; pocket 1200 plus 25 stays 1200 and all 25 go to the bank.
JewelPayout pay_jewels(double pocket, double deposit, double amount) {
    const double total = pocket + amount;
    const double cap = std::max(pocket, WorldMapSparkle::pocket_cap);
    if (total <= cap) return {total, deposit};
    return {cap, deposit + (total - cap)};
}

void WorldMapSparkle::on_create() {
    sprite_index = sprites().get("spr_secret_jewel_sparkle", 16, 16, 6);
    image_speed = 0;
    visible = false;
    depth = -3;
    set_timer(0, static_cast<double>(rng().whole(300, 600)));
}

void WorldMapSparkle::set_spot(int identity, double amount) {
    spot = identity;
    jewels = amount;
    // The identity is turned into a double because the tap stores `spot`, a double, in this list.
    if (worldmap_globals().secret_jewel_list.find_index(Value(static_cast<double>(identity))) >= 0) {
        destroy();
        return;
    }
    if (identity == tower_spot && frame_globals().world_map_tower != 1 && worldmap_globals().newgameplus != 1)
        destroy();
}

void WorldMapSparkle::on_timer(int n) {
    if (n != 0) return;
    visible = true;
    sparkling_ = true;
    image_index = 0;
    image_speed = 0.5;
    set_timer(0, static_cast<double>(rng().whole(300, 600)));
}

// Ends the sparkle after a single run of the animation; the timer for the next one is already set.
void WorldMapSparkle::on_animation_end() {
    if (!sparkling_) return;
    sparkling_ = false;
    visible = false;
    image_speed = 0;
    image_index = 0;
}

void WorldMapSparkle::on_pressed(const TouchEvent&) {
    // `active` stays 1 through the whole spray, so further taps in that time pay nothing.
    if (input_globals().control != 1 || active == 1) return;
    active = 1;
    jewel_save = jewels;
    lifetime_globals().overall_jewels_collected += jewels;
    CaravanGlobals& c = caravan_globals();
    const JewelPayout paid = pay_jewels(c.jewels, c.deposit, jewels);
    c.jewels = paid.pocket;
    c.deposit = paid.deposit;
    worldmap_globals().secret_jewel_list.add(Value(spot));
    // The sum is handed over after creation, so the banner's `on_create` cannot use it yet.
    if (auto* b = static_cast<WorldMapSecretJewelFound*>(rt().create(WorldMapSecretJewelFound::kind_number, x, y)))
        b->jewels = jewels;
    mixer().set_pitch("sfx_quest_complete", 1);
    audio_play("sfx_quest_complete");
    play_haptic(haptic_find);
    // Comes last, once pocket, bank and found list have all changed, so that they are saved
    // together.
    save_with_symbol();
}

void WorldMapSparkle::on_step() {
    if (active != 1) return;
    // Counts down the spray only; the money is already paid. An amount of 5 sprays on five steps,
    // and the sixth removes the spot.
    if (jewel_save > 0) {
        rt().create(WorldMapJewel::kind_number, x, y);
        audio_play_pitch("sfx_collect_jewel");
        jewel_save -= 1;
        return;
    }
    // The spot counts itself, so this must come before `destroy`: 1 means that no other spot is
    // left on the map.
    if (rt().count(WorldMapSparkle::kind_number) == 1) show_achievement(achievement_all_hidden);
    destroy();
}

void WorldMapSparkle::on_draw() {
    if (sparkling_) draw_self();
}

// --- the banner

void WorldMapSecretJewelFound::on_create() {
    // The new banner is part of the count, hence the minus 1: the first stands at y 192, a second
    // one beside it at 264.
    stack = std::max(0, rt().count(kind_number) - 1);
    set_timer(0, 60);
    sprite_index = sprites().get("spr_world_map_found_banner", 16, 16, 2);
}

void WorldMapSecretJewelFound::on_step() {
    if (timer(0) > 0) return;
    image_alpha -= 0.2;
    // Five steps of 0.2 leave a tiny remainder instead of 0, so the test allows for it; a plain
    // test for 0 would keep the banner one step longer.
    if (image_alpha <= 0.00001) destroy();
}

void WorldMapSecretJewelFound::on_draw_overlay() {
    const double y0 = 192 + 72 * stack;
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    gfx::draw_sprite_ext(sprite_index, 0, 288, y0, 1, 1, 0, gfx::c_white, a);
    gfx::draw_sprite_ext(sprite_index, 1, 352, y0, 1, 1, 0, gfx::c_white, a);
    gfx::draw_sprite_ext(sprite_index, 1, 416, y0, 1, 1, 0, gfx::c_white, a);
    // The scale of -1 mirrors the left end piece into the right one.
    gfx::draw_sprite_ext(sprite_index, 0, 480, y0, -1, 1, 0, gfx::c_white, a);
    const std::string text = text_get("WM_secretjewel") + " " + value_text(Value(jewels));
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_text_colour(368, y0, text, gfx::c_white, a);
    gfx::draw_set_halign(gfx::HAlign::left);
    // Half the text's width from its centre at 368, plus 12, keeps the jewel just behind the text
    // however long the sum is.
    gfx::draw_sprite_ext(sprites().get("spr_jewel"), 0, 368 + gfx::string_width(text) / 2 + 12, y0, 1, 1, 0,
                         gfx::c_white, a);
}

// --- a jewel of the spray

void WorldMapJewel::on_create() {
    static constexpr gfx::Colour colours[] = {255, 8388736, 65535, 16776960, 16711680, 32768, 16711935};
    sprite_index = sprites().get("spr_world_map_jewel", 8, 8, 1);
    // The upper bound is the last index of the seven colours, so the two must change together.
    image_blend = colours[rng().whole(0, 6)];
    // Fans out around straight up while gravity pulls down: at speed 6 a vertical jewel loses 0.4
    // a step and peaks after about 15 steps, just as the fade starts.
    direction = static_cast<double>(rng().whole(70, 110));
    speed = rng().real_range(5, 8);
    gravity = 0.4;
    gravity_direction = 270;
    image_angle = static_cast<double>(rng().whole(0, 359));
    depth = -50;
}

void WorldMapJewel::on_step() {
    // Full for 14 steps, 0.9 on the 15th, then 0.1 less each step, so the jewel is gone on the
    // 24th.
    if (++age_ == 15) image_alpha = 0.9;
    else if (age_ > 15) image_alpha -= 0.1;
    if (image_alpha <= 0.00001) destroy();
}

void WorldMapJewel::on_draw() { draw_self(); }

}  // namespace pelg::worldmap
