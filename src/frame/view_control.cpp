/*
 * Does the upkeep that must go on across scenes. The entity makes itself persistent, refits the
 * view at each scene start, and on each step compares the lifetime counters with a fixed table and
 * counts the play time. A timer set at creation starts the game-service log-in; its answer arrives
 * later as a service reply, which sets off the leaderboard and player data requests. The developer
 * keys and the drawn pointer work only on desktop, and several of the keys write straight into the
 * shared globals.
 */
#include "frame/view_control.hpp"

#include <cmath>

#include "state/caravan_globals.hpp"
#include "frame/achievements.hpp"
#include "state/settings_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "frame/scene_change.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/input/pointer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg {

namespace {
const bool registered = register_kind<ViewControl, Entity>();

bool on_desktop() { return platform_services().device->os() == services::Os::desktop; }

// The numbers are those of the `counter` column in the threshold table. Any number other than 0, 1
// or 2 reads the skill counter, so a new kind of counter needs its own case here.
double lifetime_counter(int which) {
    LifetimeGlobals& g = lifetime_globals();
    switch (which) {
    case 0:
        return g.overall_enemies_killed;
    case 1:
        return g.overall_tiles_swapped;
    case 2:
        return g.overall_jewels_collected;
    default:
        return g.overall_skill_used;
    }
}
}  // namespace

// A row's position matters: on_step pairs row i with flag i of `achievement`, so the table and
// that array must keep the same length. The row {0, 50, 5} grants achievement 5 once 50 enemies
// are killed.
const std::array<LifetimeThreshold, 16>& lifetime_thresholds() {
    static constexpr std::array<LifetimeThreshold, 16> table = {{
        {0, 50, 5},
        {0, 100, 6},
        {0, 200, 7},
        {0, 500, 8},
        {1, 500, 9},
        {1, 1000, 10},
        {1, 2500, 11},
        {1, 5000, 12},
        {2, 1000, 13},
        {2, 5000, 14},
        {2, 15000, 15},
        {2, 30000, 16},
        {3, 1, 25},
        {3, 10, 26},
        {3, 50, 27},
        {3, 100, 28},
    }};
    return table;
}

// The match is exact and case-sensitive: "cave" gives 18, while "Cave" or an empty word gives
// nothing.
std::optional<int> developer_scene(const std::string& word) {
    struct Entry {
        const char* word;
        int scene;
    };
    static constexpr Entry table[] = {
        {"meadows", 15},     {"forest", 16},     {"cave", 18},      {"darkforest", 19}, {"ruins", 20},
        {"graveyard", 22},   {"swamp", 23},      {"sea", 24},       {"desert", 26},     {"snowfield", 27},
        {"temple", 28},      {"tower", 31},      {"horde", 32},     {"secretboss", 33}, {"secretchallenge", 50},
        {"ending", 10},      {"fakeending", 37}, {"towerrise", 35}, {"towerend", 36},   {"tutorial", 14},
        {"towerselect", 30}, {"gif", 34},
    };
    for (const Entry& e : table)
        if (word == e.word) return e.scene;
    return std::nullopt;
}

// Only positions 0, 2 and 4 are read, so the separators may be any characters. "2,1,0" gives c =
// 2, a = 1 and b = 0: player 14 with ability 15 in slot one, 11 in slot two and 13 in slot three.
void apply_hero_code(const std::string& code) {
    ProgressionGlobals& g = progression_globals();
    // The first, third and fifth characters are the digits c, a and b; a code without
    // them changes nothing.
    auto is_digit = [&](std::size_t i) { return i < code.size() && code[i] >= '0' && code[i] <= '9'; };
    if (!is_digit(0) || !is_digit(2) || !is_digit(4)) return;
    const int c = code[0] - '0', a = code[2] - '0', b = code[4] - '0';
    static constexpr int princes[5] = {2, 8, 14, 20, 26};
    static constexpr int first_ability[5] = {1, 6, 15, 18, 21};
    if (c <= 4) {
        g.player = princes[c];
        g.ability_slot_one = first_ability[c];
    } else {
        // Digits 5 to 9 are taken as the player number itself and leave slot one alone. Of these
        // only 8 has a row in `slots`, so the others keep slots two and three as well.
        g.player = c;
    }
    struct Slots {
        int player, two_zero, two_other, three_zero, three_other;
    };
    static constexpr Slots slots[5] = {
        {2, 3, 5, 2, 4}, {8, 7, 8, 9, 10}, {14, 12, 11, 13, 14}, {20, 17, 19, 20, 16}, {26, 22, 23, 25, 24}};
    for (const Slots& s : slots) {
        if (g.player != s.player) continue;
        // Zero picks the first ability of the pair, and any other digit the second.
        g.ability_slot_two = a == 0 ? s.two_zero : s.two_other;
        g.ability_slot_three = b == 0 ? s.three_zero : s.three_other;
    }
}

void fit_view() {
    View& v = rt().view();
    const auto& device = *platform_services().device;
    // This ratio stands for the desktop and for a display that reports no size, and gives a height
    // of 1024. The size test also keeps the division below from a zero height.
    double aspect = 0.75;
    if (device.os() != services::Os::desktop && device.display_width() > 0 && device.display_height() > 0)
        aspect = static_cast<double>(device.display_width()) / device.display_height();
    v.w = 768;
    // The width is fixed and the height follows: a 1080 by 1920 display has the ratio 0.5625, so
    // the height is about 1365.3. The port height is rounded up to 1366, so the last partial row
    // is still covered.
    v.h = 768 / aspect;
    v.port_w = static_cast<int>(v.w);
    v.port_h = static_cast<int>(std::ceil(v.h));
    settings_globals().screen_height = v.h;
}

void restart_game() {
    // Everything ends, the persistent entities too, and start-up runs as at launch.
    rt().each_entity([](Entity& e) { e.persistent = false; });
    rt().goto_scene(scene::ini);
}

void ViewControl::on_create() {
    persistent = true;
    set_timer(0, 30);  // the game-service log-in, once after start
}

void ViewControl::on_scene_start() { fit_view(); }

void ViewControl::on_step() {
    const auto& table = lifetime_thresholds();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A granted row is skipped from then on, so a counter that stays above its threshold shows
        // the achievement once for this entity. One step can grant several rows: a jump from 90 to
        // 250 kills passes both 100 and 200.
        if (achievement[i]) continue;
        if (lifetime_counter(table[i].counter) >= table[i].threshold) {
            achievement[i] = true;
            show_achievement(table[i].achievement);
        }
    }
    // The play time is counted in steps, not seconds, and stands still in the main menu.
    if (rt().scene() != scene::main_menu) worldmap_globals().playtime += 1;
}

void ViewControl::on_timer(int n) {
    if (n == 0) platform_services().game_services->log_in();
}

void ViewControl::on_service_reply(const ServiceReply& r) {
    if (r.service != "game_services" || r.type != "login") return;
    const Value status = r.get("status");
    if (status.text() != "ok") return;  // a failed log-in: the game plays on
    const Value name = r.get("name"), id = r.get("player_id");
    // Either a name or an id is enough; a reply with neither is not treated as a log-in, and
    // nothing is loaded.
    if (name.text().empty() && id.text().empty()) return;
    auto& gs = *platform_services().game_services;
    const bool android = platform_services().device->os() == services::Os::android;
    gs.load_leaderboard(android ? platform_services().config.android_leaderboard_id : "AM_leaderboard", 1, 100, 0);
    gs.load_player_data();
    gs.show_challenge_notifications();
}

void ViewControl::on_key(const KeyEvent& k) {
    if (!k.pressed || !on_desktop()) return;
    auto& dialogs = *platform_services().dialogs;
    if (k.name == "F6") {
        const auto word = dialogs.enter_text("Enter a new level", "");
        if (!word) return;
        // A word that the table lacks leaves the current scene running.
        if (auto scene = developer_scene(*word)) load_new_room(*scene);
    } else if (k.name == "F5") {
        if (auto code = dialogs.enter_text("Enter a new player code [CLASS, AB02, AB03]", "0,0,0"))
            apply_hero_code(*code);
    } else if (k.name == "F4") {
        pointer_shown = !pointer_shown;
        // The system pointer is set to the opposite of the drawn one, so that after this key
        // exactly one of them is meant to show.
        set_system_pointer_visible(!pointer_shown);
    } else if (k.name == "F3") {
        caravan_globals().deposit = 9999;
        progression_globals().player_luck = 100;
    } else if (k.name == "K") {
        progression_globals().energy = 0;
    } else if (k.name == "Escape") {
        restart_game();
    }
}

void ViewControl::on_draw_overlay() {
    if (!pointer_shown || !on_desktop()) return;
    const SpriteId s = sprites().get("spr_pointer", 8, 8, 2);
    gfx::draw_sprite(s, pointer_pressed ? 1 : 0, rt().touches()[0].x, rt().touches()[0].y);
}

}  // namespace pelg
