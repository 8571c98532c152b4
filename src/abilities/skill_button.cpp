/*
 * Turns a press on the status-band button into a use of the slot-two ability. A press either acts
 * at once through act_at_once or arms the button, which then waits until a target asks ready_for
 * and reports back through target_acted. A completed use of either sort starts timer 0, which the
 * press check, the use count and the drawn shade all read as the state of the cooldown. When it
 * runs out, on_timer disarms the button and sets off the flash.
 */
#include "abilities/skill_button.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "abilities/effect_support.hpp"
#include "abilities/shockwave.hpp"
#include "board/controller.hpp"
#include "frame/frame_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/frame_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "progression/hero_index.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::abilities {

namespace ab = progression;

namespace {

const bool registered = register_kind<SkillButton, Entity>(
    {.fields = {field("pressed", &SkillButton::pressed), field("flash", &SkillButton::flash)}});

// A position in this list is also a frame number of the ability pictures, so the order must match
// theirs.
constexpr int slot_two_abilities[] = {3, 5, 7, 8, 11, 12, 17, 19, 22, 23};

// Value 1 of an ability at the level of slot two, in whole frames (taken up).
double frames_of_value1(int ability) {
    const auto e = ab::get_ability_effect(ability, progression_globals().ability_level_two);
    // The small subtraction keeps rounding noise from adding a frame: 2 gives 60, while 2.01 gives
    // 60.3 and is taken up to 61. An ability without an effect at this level gives 0.
    return e ? std::ceil(e->value1 * 30 - 0.00001) : 0;
}

// The hero's pose of a kind ("shout", "charge", "shield") for his rank, when the atlas
// has it; his picture stays otherwise.
void show_pose(hero::Hero& h, const char* pose) {
    const std::string name = std::string(ab::hero_picture_name(progression_globals().player)) + "_" + pose;
    if (const SpriteId s = sprites().find(name); s != no_sprite) h.sprite_index = s;
}

}  // namespace

// Fractions give -1 too, and on_draw_overlay then draws no icon. Ability 4 is not in the list; of
// 1 to 3 only 3 is, so two others come before it and it takes frame 12.
int ability_image(double ability) {
    const int n = static_cast<int>(ability);
    if (n != ability || n < 1 || n > ab::ability_count) return -1;
    int others = 0;
    for (int i = 0; i < 10; ++i)
        if (slot_two_abilities[i] == n) return i;
    for (int k = 1; k < n; ++k)
        if (std::find(std::begin(slot_two_abilities), std::end(slot_two_abilities), k) == std::end(slot_two_abilities))
            ++others;
    return 10 + others;
}

// The cases must cover whatever is_targeted_ability accepts, since on_pressed looks up the text of
// the returned key without testing it for empty.
std::string_view ability_hint_key(double ability) {
    switch (static_cast<int>(ability)) {
    case ab::kPersuasion:
        return "AB_persuasiontip";
    case ab::kJump:
        return "AB_jumptip";
    case ab::kLockpick:
        return "AB_lockpicktip";
    case ab::kSalvation:
        return "AB_salvationtip";
    case ab::kFireball:
        return "AB_fireballtip";
    case ab::kIceLance:
        return "AB_icelancetip";
    default:
        return {};
    }
}

SkillButton* skill_button() { return static_cast<SkillButton*>(rt().first(SkillButton::kind_number)); }

void take_hint_away() {
    rt().each(kind::message_line, [](Entity& m) { m.set_timer(0, 1); });
}

bool SkillButton::ready_for(double ability) const {
    return progression_globals().ability_slot_two == ability && ability != 0 && armed() && !cooling_down();
}

// The button stays armed through the cooldown: ready_for refuses a second target because the timer
// runs, and on_timer clears pressed at the end.
void SkillButton::target_acted() {
    start_cooldown();
    take_hint_away();
}

void SkillButton::disarm() {
    // Without this test an unarmed button would take away a message line that something else put
    // up. A running cooldown is left to go on.
    if (!armed()) return;
    take_hint_away();
    pressed = 0;
}

void SkillButton::start_cooldown() { set_timer(0, progression_globals().ability_cooldown); }

void SkillButton::on_create() {
    pressed = 0;
    flash = 0;
    sprite_index = picture("spr_skill_button", 28, 28, 5);
    image_speed = 0;
    visible = true;
}

void SkillButton::on_begin_step() {
    // It stands at its place in the view, wherever the view is.
    const View& v = rt().view();
    x = v.x + view_x;
    y = v.y + view_y;
    // Drawn just over the status band, which the hero draws, and under whatever covers him.
    if (const hero::Hero* h = hero::the_hero()) depth = h->depth - 1;
}

void SkillButton::on_timer(int n) {
    if (n != 0) return;
    flash = 1;
    mixer().set_pitch("sfx_cooldown", 1);
    audio_play("sfx_cooldown");
    pressed = 0;
}

void SkillButton::on_end_step() {
    // The frame in which a cooldown starts counts one use. An idle timer reads -1, and a
    // cooldown of no length starts nothing, so neither counts.
    const double cooldown = progression_globals().ability_cooldown;
    if (cooling_down() && real_eq(timer(0), std::round(cooldown))) frame_globals().overall_skill_used += 1;
}

void SkillButton::on_pressed(const TouchEvent&) {
    const ProgressionGlobals& g = progression_globals();
    const int ability = static_cast<int>(g.ability_slot_two);
    if (ability == 0 || frame_globals().control == 0 || cooling_down()) {
        play_haptic(13);
        return;
    }
    if (ab::is_targeted_ability(ability)) {
        if (!armed()) {
            show_line(text_get(ability_hint_key(ability)), hint_colour, true);
            pressed = 1;
        } else {
            take_hint_away();
            pressed = 0;
        }
    } else {
        act_at_once(ability);
    }
    play_haptic(1);
}

// A return leaves the cooldown unstarted, so a refused Shout or Charge can be pressed again at
// once; the branches that reach start_cooldown spend the use.
void SkillButton::act_at_once(int ability) {
    hero::Hero* h = hero::the_hero();
    switch (ability) {
    case ab::kExpel:
        if (board::Controller* c = board::controller()) {
            c->set_timer(1, frames_of_value1(ab::kExpel));
            c->world_speed = 0;
        }
        start_cooldown();
        break;
    case ab::kShout:
        if (!h || h->player_kick != 0) return;
        rt().create(Shockwave::kind_number, h->x, h->y - 24);
        h->status_slowness = 0;
        h->status_slow = 30;
        show_pose(*h, "shout");
        start_cooldown();
        break;
    case ab::kCharge:
        if (!h || h->player_kick != 0 || h->player_bump != 0 || h->player_combat != 0) return;
        h->set_timer(4, 60);
        h->move_speed *= 3;
        show_pose(*h, "charge");
        start_cooldown();
        break;
    case ab::kHolyShield: {
        // Outside combat the shield lasts 30 frames more: a value 1 of 2 gives 60 frames in combat
        // and 90 out of it.
        double length = frames_of_value1(ab::kHolyShield);
        if (h && h->player_combat == 0) {
            h->status_slowness = 0;
            h->status_slow = 20;
            show_pose(*h, "shield");
            length += 30;
        }
        if (h) h->set_timer(5, length);
        start_cooldown();
        break;
    }
    default:
        break;
    }
}

void SkillButton::on_draw_overlay() {
    const ProgressionGlobals& g = progression_globals();
    gfx::draw_sprite(sprite_index, 0, view_x, view_y);
    const int ability = static_cast<int>(g.ability_slot_two);
    if (ability == 0) return;
    const int icon = ability_image(ability);
    if (icon >= 0) gfx::draw_sprite(picture("spr_ability_images", 20, 20, 25), icon, view_x + 56, view_y + 56);
    gfx::draw_sprite(sprite_index, armed() ? 2 : 1, view_x, view_y);
    if (cooling_down() && g.ability_cooldown > 0) {
        const SpriteInfo& info = sprites().info(sprite_index);
        const double k = info.art_scale > 0 ? info.art_scale : 1;
        const double share = std::clamp(timer(0) / g.ability_cooldown, 0.0, 1.0);
        // The source rectangle is in art pixels and the target in view pixels, hence the division
        // by k. At k = 4 with half the cooldown left, 12 art rows from row 2 make 48 pixels; the
        // top stays put, so the lower edge climbs.
        gfx::draw_sprite_part(sprite_index, 3, 0, shade_top / k, info.width, shade_height * share / k, view_x,
                              view_y + shade_top);
    }
    // The flash fades as it is drawn: at 1, 0.95 and so on down to 0.55, ten frames, then it is
    // cut to 0. The margin absorbs the rounding left by repeated subtraction.
    if (flash > 0.5 + 0.00001) {
        gfx::draw_sprite_ext(sprite_index, 4, view_x, view_y, 1, 1, 0, gfx::c_white, flash);
        flash -= 0.05;
    } else {
        flash = 0;
    }
}

}  // namespace pelg::abilities
