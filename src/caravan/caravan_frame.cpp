/*
 * Slides the view from site to site, rolls the jewel counter, and handles the leave button and the
 * arrows. A touch on an arrow calls start_slide, which moves caravan_pos to the destination at
 * once and clears the control flag; the controller's on_step then moves the view and sets the flag
 * again on arrival, so that a finger still held down can start the next slide. The counter runs
 * apart from this: a payment sets jewels_goal, and the counter's own on_step notices the
 * difference and starts a roll.
 */
#include "caravan/caravan_frame.hpp"
#include "caravan/enchantress.hpp"
#include "ids/caravan_kinds.hpp"

#include <cmath>

#include "caravan/caravan_globals.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/merchant.hpp"
#include "frame/frame_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::caravan {

namespace {
const bool registered = [] {
    bool ok = register_kind<CaravanController, Entity>(
        {.fields = {field("caravan_pos", &CaravanController::caravan_pos),
                    field("start_x", &CaravanController::start_x), field("goal_x", &CaravanController::goal_x),
                    field("slide_lerp", &CaravanController::slide_lerp)}});
    // In this and the following lines the call stands to the left of &&, so a failed registration
    // does not keep the later kinds from being registered.
    ok = register_kind<CaravanJewels, Entity>({.fields = {field("jewel_amount", &CaravanJewels::jewel_amount),
                                                          field("jewels_goal", &CaravanJewels::jewels_goal),
                                                          field("jewel_save", &CaravanJewels::jewel_save),
                                                          field("jewel_lerp", &CaravanJewels::jewel_lerp)}}) &&
         ok;
    ok = register_kind<CaravanLeave, Entity>() && ok;
    ok = register_kind<CaravanArrowLeft, Entity>({.fields = {field("pressed", &CaravanArrowLeft::pressed)}}) && ok;
    ok = register_kind<CaravanArrowRight, Entity>({.fields = {field("pressed", &CaravanArrowRight::pressed)}}) && ok;
    return ok;
}();

constexpr int caravan_music = 8;
constexpr double picture_scale = 4;

double view_h() { return rt().view().h; }
}  // namespace

bool input_on() { return real_eq(frame_globals().control, 1); }

// Gives null when there is no runtime, so rules that run without one can still call it; callers
// test the result before use.
CaravanController* the_caravan() {
    return has_runtime() ? static_cast<CaravanController*>(rt().first(kind::caravan_controller)) : nullptr;
}

CaravanJewels* the_counter() {
    return has_runtime() ? static_cast<CaravanJewels*>(rt().first(kind::caravan_jewels)) : nullptr;
}

void draw_site_banner(double band, const std::string& title) {
    const SpriteId piece = kit_sprite(spr_message_line, 64, 64, 2, 32, 32);
    constexpr double xs[4] = {44, 108, 172, 236};
    // The end pieces use frame 0, the right one turned by 180 degrees, and the two between use
    // frame 1. The pieces lie 64 apart, so the middle of the row is (44 + 236) / 2 = 140, where
    // the title goes.
    for (int i = 0; i < 4; ++i)
        gfx::draw_sprite_ext(piece, i == 0 || i == 3 ? 0 : 1, band + xs[i], 68, 1, 1, i == 3 ? 180 : 0, gfx::c_white,
                             1);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(band + 140, 70, title, gfx::c_white, 1);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

// --- the controller

void CaravanController::on_create() {
    caravan_pos = site_merchant;
    start_x = goal_x = band_left(site_merchant);
    slide_lerp = 1;
    rt().view().x = start_x;
    rt().view().y = 0;
    depth = 1000;
    audio_play_music_new(caravan_music, true);
    WorldMapGlobals& w = worldmap_globals();
    if (real_eq(w.caravan_tutorial, 0)) {
        rt().create(kind::caravan_tutorial, band_left(site_merchant), 0);
        // Marked as soon as the box is created, not when it is closed, so the next entry with this
        // flag kept does not create it again.
        w.caravan_tutorial = 1;
    }
}

bool CaravanController::sliding() const { return real_lt(slide_lerp, 1); }

// Refuses without changing anything when input is off or the target lies outside the range from
// the enchantress to last_site(); the caller plays its sound only on true.
bool CaravanController::start_slide(int dir) {
    if (!input_on()) return false;
    const int pos = static_cast<int>(std::lround(caravan_pos)) + dir;
    if (pos < site_enchantress || pos > last_site()) return false;
    caravan_pos = pos;
    goal_x += site_width * dir;
    // At rest the view stands at start_x, so this gives 0 and the slide begins from the left
    // site's own position in the interpolation.
    slide_lerp = (rt().view().x - start_x) / site_width;
    // Until on_step sets this back to 1, the input_on() test above turns down a second slide, so
    // goal_x moves by one site at a time.
    frame_globals().control = 0;
    merchant_clear_selection();
    clear_enchantress_choice();
    return true;
}

void CaravanController::on_step() {
    if (!sliding()) return;
    slide_lerp += slide_step;
    if (real_ge(slide_lerp, 1)) {
        slide_lerp = 1;
        // The resting place is computed afresh from the site number, not taken from the summed
        // steps, so rounding cannot build up and the next slide measures from the exact edge of
        // the band.
        start_x = goal_x = band_left(static_cast<int>(std::lround(caravan_pos)));
        rt().view().x = start_x;
        frame_globals().control = 1;
        return;
    }
    rt().view().x = start_x + (goal_x - start_x) * slide_lerp;
}

void CaravanController::on_draw() {
    const View& v = rt().view();
    const SpriteId bg = sprites().get("spr_caravan_backdrop", 192, 256, 1);
    gfx::draw_sprite(bg, 0, v.x, v.y + v.h / 2);
}

// --- the jewel counter

void CaravanJewels::on_create() {
    const CaravanGlobals& g = caravan_globals();
    // The counter has room for one balance: the pocket while it holds anything, otherwise the
    // deposit. pay_from() picks its goal by the same rule.
    jewel_amount = g.jewels > 0 ? g.jewels : g.deposit;
    jewels_goal = jewel_amount;
    jewel_save = jewel_amount;
    jewel_lerp = 1;
}

void CaravanJewels::on_step() {
    // A finished roll with a goal that differs starts a new one from the amount now shown. Because
    // the lerp is raised after it is used, a roll stops at 0.95 of the way and the rest becomes
    // another roll: from 100 to 200 the first ends at 195 and the second at 199.75, which is drawn
    // as 200.
    if (real_ge(jewel_lerp, 1) && real_ne(jewels_goal, jewel_amount)) {
        jewel_lerp = 0;
        jewel_save = jewel_amount;
    }
    if (real_ge(jewel_lerp, 1)) return;
    const double before = std::floor(jewel_amount);
    jewel_amount = jewel_save + (jewels_goal - jewel_save) * jewel_lerp;
    jewel_lerp += roll_step;
    // The sound is tied to the whole number changing, and is not started again while it is still
    // playing, so a fast roll does not stack copies of it.
    if (std::floor(jewel_amount) != before && !mixer().is_playing("sfx_pay_npc")) mixer().play("sfx_pay_npc", 0.5);
}

void CaravanJewels::on_draw_overlay() {
    const double y = 0.855 * view_h() - 12;
    gfx::draw_sprite(sprites().get("spr_caravan_counter", 44, 18, 1), 0, 608, y);
    // Decides both the icon and where the number ends, and is read from the balance itself, so the
    // icon switches at once while the number is still rolling.
    const bool pocket = caravan_globals().jewels > 0;
    gfx::draw_set_halign(gfx::HAlign::right);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(pocket ? 596 : 612, y, std::to_string(std::llround(jewel_amount)), gfx::c_white, 1);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
    const SpriteId icon = sprites().get(pocket ? "spr_caravan_jewels" : "spr_caravan_deposit", 10, 10, 1);
    gfx::draw_sprite(icon, 0, 668, y);
}

// --- the leave button

void CaravanLeave::on_create() {
    sprite_index = sprites().get("spr_caravan_leave", 20, 20, 2);
    image_speed = 0;
    image_index = 0;
}

void CaravanLeave::on_screen_pressed(const TouchEvent& e) {
    if (std::fabs(e.x - screen_x) < half && std::fabs(e.y - screen_y) < half) press();
}

void CaravanLeave::on_key(const KeyEvent& e) {
    if (e.pressed && e.name == "AC Back") press();
}

void CaravanLeave::press() {
    if (!fade_exists()) image_index = 1;
    audio_play("sfx_menu_back");
    play_haptic(11);
    load_new_room(scene::world_map);
}

void CaravanLeave::on_draw_overlay() { gfx::draw_sprite(sprite_index, image_index, screen_x, screen_y); }

// --- the arrows

void CaravanArrowLeft::on_create() {
    sprite_index = sprites().get("spr_caravan_arrow", 24, 16, 2);
    image_speed = 0;
    pressed = 0;
    // Sets visibility and frame right away, so the arrow does not depend on a first step to be
    // correct.
    on_begin_step();
}

void CaravanArrowLeft::on_begin_step() {
    const CaravanController* c = the_caravan();
    const int pos = c ? static_cast<int>(std::lround(c->caravan_pos)) : site_merchant;
    // caravan_pos already names the destination during a slide, so an arrow with no site beyond
    // that destination vanishes as the slide starts.
    visible = direction() < 0 ? pos > site_enchantress : pos < last_site();
    image_index = pressed > 0 ? 1 : 0;
}

double CaravanArrowLeft::screen_x() const { return direction() < 0 ? from_edge : rt().view().w - from_edge; }
double CaravanArrowLeft::screen_y() const { return 0.94 * view_h() + 4; }

bool CaravanArrowLeft::covers(double vx, double vy) const {
    return visible && std::fabs(vx - screen_x()) < half_w && std::fabs(vy - screen_y()) < half_h;
}

void CaravanArrowLeft::on_screen_pressed(const TouchEvent& e) {
    if (!covers(e.x, e.y)) return;
    CaravanController* c = the_caravan();
    if (!c || !input_on()) return;
    // Set before the slide is tried: it records that the finger went down on this arrow, which
    // on_screen_held requires.
    pressed = 1;
    if (c->start_slide(direction())) {
        audio_play("sfx_ring_move");
        play_haptic(24);
    }
}

void CaravanArrowLeft::on_screen_held(const TouchEvent& e) {
    // A finger that went down elsewhere and moved onto the arrow does nothing here. During a slide
    // input_on() is false, so a resting finger starts the next slide only after arrival; at the
    // last site the arrow is hidden and covers() ends the chain.
    if (pressed < 1 || !covers(e.x, e.y) || !input_on()) return;
    CaravanController* c = the_caravan();
    if (c && c->start_slide(direction())) audio_play("sfx_ring_move");
}

void CaravanArrowLeft::on_screen_released(const TouchEvent&) { pressed = 0; }

void CaravanArrowLeft::on_draw_overlay() {
    // The direction is the horizontal scale, so the left arrow is the same picture mirrored with
    // -1.
    gfx::draw_sprite_ext(sprite_index, image_index, screen_x(), screen_y(), direction() * picture_scale / 4,
                         picture_scale / 4, 0, gfx::c_white, 1);
}

}  // namespace pelg::caravan
