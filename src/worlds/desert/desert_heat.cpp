/*
 * Turns a running heat value into statuses, sounds and messages, keeping no state of its own: heat
 * and text belong to the caller, and one call is one frame. The heat is limited first, then the
 * hero's statuses are refreshed from it, and only then is it compared with the marks. A met mark
 * leads through the cry or the dehydration to the message and pushes the heat on, so that the same
 * mark does not fire again on the next frame.
 */
#include "worlds/desert/desert_heat.hpp"

#include <algorithm>
#include <cmath>

#include "frame/floating_numbers.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

namespace {

// The six sighs of a dehydration, shown as they stand.
constexpr const char* sighs[] = {"LV_heat05", "LV_heat06", "LV_heat07", "LV_heat08", "LV_heat09", "LV_heat10"};

void pain_cry() { audio_play_pitch(progression_globals().gender == 0 ? "sfx_prince_damage" : "sfx_princess_damage"); }

void dehydrate() {
    progression_globals().energy -= 1;
    levelflow_globals().stat_dehydrated += 1;
    if (hero::Hero* h = hero::the_hero()) {
        show_damage_points(h->x, h->outline_top(), 1, false);
        hit_effect_at(h->x, h->y - 16);
    }
    audio_play_pitch("sfx_hit");
}

}  // namespace

// From a heat of 0 the first mark at 600 takes 2400 scrolling frames at 0.25 but 300 at 2.
double heat_rise(double difficulty, bool endless) {
    if (endless) return 1;
    if (real_eq(difficulty, 1)) return 0.25;
    if (real_eq(difficulty, 2)) return 0.5;
    if (real_eq(difficulty, 3)) return 1;
    if (real_eq(difficulty, 4)) return 2;
    return 0;
}

HeatFrame step_desert_heat(double& heat, std::string& heat_text, bool scrolling, double rise) {
    if (!std::isfinite(heat)) heat = 0;  // a value written from outside that is no number
    if (scrolling) heat += rise;
    heat = std::clamp(heat, heat_floor, heat_ceiling);
    // Falling back onto the mark makes the dehydration repeat: it fires in this same frame and
    // leaves 2402, so at a rise of 1 the next one comes 298 scrolling frames later.
    if (real_ge(heat, heat_ceiling)) heat = heat_dehydrated;

    hero::Hero* h = hero::the_hero();
    if (h && real_ge(heat, heat_confused)) h->status_confusion = heat_status_frames;
    if (h && real_ge(heat, heat_dehydrated) && h->shows_class_picture()) {
        h->status_slow = heat_status_frames;
        h->status_slowness = heat_slowness;
    }

    heat_text.clear();
    HeatFrame out;
    std::string key;
    bool expand = true;
    if (real_eq(heat, heat_floor)) {
        key = "LV_heat01";
    } else if (real_eq(heat, heat_thirsty)) {
        key = "LV_heat02";
        pain_cry();
    } else if (real_eq(heat, heat_dizzy)) {
        key = "LV_heat03";
        pain_cry();
    } else if (real_eq(heat, heat_confused)) {
        audio_play("sfx_bad_status");
        key = "LV_heat04";
    } else if (real_eq(heat, heat_dehydrated)) {
        dehydrate();
        key = sighs[rng().whole(0, static_cast<long long>(std::size(sighs)) - 1)];
        expand = false;
        pain_cry();
        out.dehydrated = true;
    }
    if (key.empty()) return out;
    // The push also works while the scroll stands still; without it a hero resting on 2400 would
    // lose a point of health every frame.
    heat += heat_event_step;
    heat_text = expand ? convert_string(text_get(key)) : text_get(key);
    show_line(heat_text, gfx::c_white);
    out.message_key = key;
    return out;
}

}  // namespace pelg::worlds
