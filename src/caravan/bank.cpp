/*
 * Runs the bank site of the caravan scene, where the player dials a three-digit amount and
 * deposits or withdraws it. A single controller is placed with the scene; it holds the amount and,
 * when its set-up timer fires, creates the arrow and action buttons. Each button keeps the
 * controller's id in `master` and looks it up again on every press, so the amount lives in one
 * place. Arrow presses change that amount, while the two action buttons pass its value to the bank
 * rules and hand the result to `finish_move`, which updates the funds and clears the digits.
 */
#include "caravan/bank.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "caravan/caravan_frame.hpp"
#include "state/caravan_globals.hpp"
#include "caravan/caravan_rules.hpp"
#include "caravan/payment.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/runtime/real.hpp"

namespace pelg::caravan {
namespace {

// A digit of the amount (or the selection) by name, held to its range when written.
FieldAccess amount_field(std::string name, int BankAmount::*digit, int top) {
    FieldAccess f;
    f.name = std::move(name);
    f.get = [digit](const Entity& e) {
        return Value(static_cast<double>(static_cast<const BankController&>(e).amount.*digit));
    };
    f.set = [digit, top](Entity& e, const Value& v) {
        // A value that is not a finite number leaves the digit as it was. Others are rounded
        // before the clamp, so with a top of 9 a 9.6 becomes 10 and then 9, and -3 becomes 0.
        if (!v.is_number() || !std::isfinite(v.number())) return;
        static_cast<BankController&>(e).amount.*digit =
            static_cast<int>(std::clamp(std::round(v.number()), 0.0, double(top)));
    };
    return f;
}

// The `&&` chain runs in order and stops at the first registration that yields false.
const bool registered =
    register_kind<BankController, Entity>(
        {.fields = {field("pos_x", &BankController::pos_x), amount_field("digit1", &BankAmount::digit1, 9),
                    amount_field("digit2", &BankAmount::digit2, 9), amount_field("digit3", &BankAmount::digit3, 9),
                    amount_field("digit_pos", &BankAmount::digit_pos, 2)}}) &&
    register_kind<BankButtons, Entity>({.fields = {field("master", &BankButtons::master)}}) &&
    register_kind<BankDeposit, Entity>({.fields = {field("master", &BankDeposit::master)}}) &&
    register_kind<BankWithdraw, Entity>({.fields = {field("master", &BankWithdraw::master)}});

constexpr int kSetUpTimer = 0;
constexpr double kDigitGap = 88;
constexpr double kArrowOffset = 96;
constexpr double kSelectOffset = 184;

// Gives null when the id finds nothing or finds an entity of another kind, so callers must check
// before use.
BankController* master_of(Id id) { return dynamic_cast<BankController*>(rt().find(id)); }

SpriteId window_sprite() { return sprites().get("spr_caravan_bank_window", 96, 24, 1); }
SpriteId digit_sprite() { return sprites().get("spr_caravan_bank_digits", 12, 16, 10); }
SpriteId action_sprite() { return sprites().get("spr_caravan_bank_action", 64, 20, 1); }

void draw_digit(int digit, double x, double y) {
    gfx::draw_sprite_ext(digit_sprite(), digit, x, y, 1, 1, 0, gfx::c_white, 1);
}

// Moves the up and down arrows over and under the selected digit.
void place_arrows(const BankController& c) {
    // Position 0 is the rightmost digit: `digit_pos` 0 gives centre + 88, 1 the centre and 2
    // centre - 88, matching where `on_draw` puts `digit1`, `digit2` and `digit3`.
    const double x = c.centre() + kDigitGap - kDigitGap * c.amount.digit_pos;
    rt().each(BankButtons::kind_number, [&](Entity& e) {
        const int role = static_cast<int>(e.image_index);
        if (role == static_cast<int>(BankButton::up) || role == static_cast<int>(BankButton::down)) e.x = x;
    });
}

// Expects a move already worked out from the amount, because it zeroes the digits. `digit_pos` is
// kept, so the arrows need no new placing.
void finish_move(BankController& c, const BankMove& m) {
    funds_changed(m.counter_goal);
    if (m.hint) audio_play_pitch("sfx_ghost_laugh");
    c.amount.digit1 = c.amount.digit2 = c.amount.digit3 = 0;
}

void set_action_look(Entity& e) {
    e.sprite_index = action_sprite();
    e.image_speed = 0;
    e.mask = Mask{Mask::Shape::rectangle, -128, -40, 128, 40, 0};
}

void draw_action(const Entity& e, const char* key) {
    gfx::draw_sprite_ext(e.sprite_index, 0, e.x, e.y, 1, 1, 0, gfx::c_white, 1);
    // The vertical alignment is saved and put back, but the horizontal one is set to left whatever
    // it was before.
    const gfx::VAlign valign = gfx::draw_get_valign();
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(e.x, e.y, text_get(key), gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(valign);
}

// The site's pieces in the caravan scene; the frame places the others.
const bool placed = [] {
    ScenePart part;
    part.owner = "caravan bank";
    part.layout = {Placement{BankController::kind_number, bank_site_x, 0, 0, {}}};
    scenes().add_part(scene::caravan, std::move(part));
    return true;
}();
}  // namespace

void BankController::on_create() {
    pos_x = x;
    // The buttons are created from this timer, not here, so `pos_x` is already set when they are
    // laid out around the centre.
    set_timer(kSetUpTimer, 1);
}

void BankController::on_timer(int n) {
    if (n != kSetUpTimer) return;
    const double c = centre(), r = rt().view().h / 2;
    const struct {
        BankButton role;
        double x, y;
    } arrows[] = {{BankButton::select_left, c - kSelectOffset, r},
                  {BankButton::select_right, c + kSelectOffset, r},
                  {BankButton::up, c, r - kArrowOffset},
                  {BankButton::down, c, r + kArrowOffset}};
    for (const auto& a : arrows) {
        auto* b = rt().create<BankButtons>(a.x, a.y);
        // The frame number doubles as the button's role: `place_arrows` and `on_pressed` both read
        // it back, so it must not animate or change after this.
        b->image_index = static_cast<int>(a.role);
        b->master = id();
    }
    const double y = 0.703 * rt().view().h;
    rt().create<BankDeposit>(pos_x + 192, y)->master = id();
    rt().create<BankWithdraw>(pos_x + 576, y)->master = id();
    // Must follow the loop, since it only moves arrows that exist; up and down start at the centre
    // and shift to the selected digit.
    place_arrows(*this);
}

void BankController::on_draw() {
    draw_site_banner(pos_x, text_get("CA_bank"));
    draw_keeper(1, pos_x + 664, 140);
    const double c = centre(), h = rt().view().h;
    // The deposit, right-aligned in the upper window.
    const double upper = 0.219 * h;
    gfx::draw_sprite_ext(window_sprite(), 0, c, upper, 1, 1, 0, gfx::c_white, 1);
    const SpriteId icon = sprites().find("spr_caravan_deposit");
    if (icon != no_sprite) gfx::draw_sprite_ext(icon, 0, c - 180, upper, 1, 1, 0, gfx::c_white, 1);
    const std::string figure = std::to_string(whole_of(std::floor(caravan_globals().deposit)));
    // Digits are drawn from the last to the first, 48 apart: for 125 the 5 lands at c + 156, the 2
    // at c + 108 and the 1 at c + 60.
    double dx = c + 180 - 24;
    for (auto it = figure.rbegin(); it != figure.rend(); ++it, dx -= 48) draw_digit(*it - '0', dx, upper);
    // The amount being entered, with the selected digit framed.
    const double lower = h / 2;
    gfx::draw_sprite_ext(window_sprite(), 0, c, lower, 1, 1, 0, gfx::c_white, 1);
    draw_digit(amount.digit3, c - kDigitGap, lower);
    draw_digit(amount.digit2, c, lower);
    draw_digit(amount.digit1, c + kDigitGap, lower);
    gfx::draw_sprite_ext(sprites().get("spr_caravan_bank_select", 20, 24, 1), 0,
                         c + kDigitGap - kDigitGap * amount.digit_pos, lower, 1, 1, 0, gfx::c_white, 1);
}

void BankButtons::on_create() {
    sprite_index = sprites().get("spr_caravan_bank_buttons", 24, 24, 4);
    // Keeps the frame still, as it stands for the role.
    image_speed = 0;
    mask = Mask{Mask::Shape::rectangle, -48, -48, 48, 48, 0};
}

void BankButtons::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    BankController* c = master_of(master);
    if (!c) return;
    audio_play("sfx_menu_shift");
    play_haptic(26);
    const auto role = static_cast<BankButton>(static_cast<int>(image_index));
    press_bank_button(c->amount, role);
    // Up and down skip this because the arrows' place depends on `digit_pos` alone.
    if (role == BankButton::select_left || role == BankButton::select_right) place_arrows(*c);
}

void BankDeposit::on_create() { set_action_look(*this); }

void BankDeposit::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    BankController* c = master_of(master);
    if (!c) return;
    audio_play("sfx_menu_buy");
    play_haptic(1);
    // The value is read and the deposit made before `finish_move` runs, so clearing the digits
    // cannot affect it.
    finish_move(*c, bank_deposit(c->amount.value()));
}

void BankDeposit::on_draw() { draw_action(*this, "CA_deposit"); }

void BankWithdraw::on_create() { set_action_look(*this); }

void BankWithdraw::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    BankController* c = master_of(master);
    if (!c) return;
    audio_play("sfx_menu_buy");
    play_haptic(1);
    finish_move(*c, bank_withdraw(c->amount.value()));
}

void BankWithdraw::on_draw() { draw_action(*this, "CA_withdraw"); }

}  // namespace pelg::caravan
