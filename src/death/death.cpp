#include "death/death.hpp"

#include "board/controller.hpp"
#include "challenges/common/challenge.hpp"
#include "state/caravan_globals.hpp"
#include "death/game_over_screens.hpp"
#include "death/player_ghost.hpp"
#include "state/played_world.hpp"
#include "state/endless_globals.hpp"
#include "state/input_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "hero/hero.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/status_display.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/services.hpp"
#include "progression/hero_index.hpp"
#include "progression/hero_stats.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::death {

namespace {

constexpr double death_sound_priority = 0.5;
constexpr double story_button_share = 0.5;
constexpr double endless_button_share = 0.58;
constexpr double button_cells = 3;

TextButton* make_button(double view_x, double y, std::string_view caption_key, double action, double param) {
    auto* b = rt().create<TextButton>(view_x + button_left, y);
    b->width = button_cells;
    b->text = text_get(caption_key);
    b->action = action;
    b->action_param = param;
    b->top_layer = 1;
    b->depth = button_depth;
    return b;
}

services::Os running_os() {
    const services::Services& s = platform_services();
    return s.device ? s.device->os() : services::Os::desktop;
}

void make_leaderboard_button(hero::Hero& h) {
    make_button(rt().view().x, endless_button_y(rt().view().h, 1), leaderboard_caption_key(running_os()), 2,
                h.id().value());
}

void remove_all(KindNumber k) {
    if (k == no_kind) return;
    rt().each(k, [](Entity& e) { e.destroy(); });
}

void story_game_over() {
    const View& v = rt().view();
    rt().create<StoryGameOver>(v.x, v.y);
    make_button(v.x, story_button_y(v.h, 0), "GO_restartlevel", 0, -1);
    make_button(v.x, story_button_y(v.h, 1), "GO_worldmap", 1, scene::world_map);
    caravan_globals().jewels = 0;
}

void endless_game_over(hero::Hero& h) {
    ProgressionGlobals& g = progression_globals();
    const View& v = rt().view();
    // 1 and 2.
    rt().create<GameOverTitle>(v.x, v.y);
    make_button(v.x, endless_button_y(v.h, 0), "AM_startover", 0, -1);
    make_leaderboard_button(h);
    make_button(v.x, endless_button_y(v.h, 2), "GO_mainmenu", 1, scene::main_menu);
    // 3. The card, from the run as it ended.
    h.record_playtime = worldmap_globals().playtime;
    h.record_points = endless_globals().points;
    h.record_level = g.level;
    h.class_text = progression::class_name(g.player, [](std::string_view key) { return text_get(key); });
    h.record_attack = g.player_attack;
    h.record_weapon_attack = g.weapon_attack;
    h.record_armor = g.armor_strength;
    h.record_energy = g.max_energy;
    h.end_class = g.player;
    // 4. The run starts again from the hero it began with, at level 1.
    g.player = h.start_class;
    reset_data();
    progression::recompute_player_stats(g);
    // 5.
    remove_all(kind::pause_button);
    remove_all(kind::hud_skill_button);
    endless_globals().points = 0;
}

bool ghost_walks() { return rt().count(PlayerGhost::kind_number) > 0; }

void death_hook(hero::Hero& h) { death_handling(h); }

void game_over_hook(hero::Hero& h, int n) {
    if (n == 9) game_over(h);
    if (n == 10) leaderboard(h);
}

}  // namespace

double story_button_y(double view_h, int index) { return story_button_share * view_h + button_gap * index; }
double endless_button_y(double view_h, int index) { return endless_button_share * view_h + button_gap * index; }

std::string_view leaderboard_caption_key(services::Os os) {
    return os == services::Os::ios ? "GO_gamecenter" : "GO_gamecircle";
}

bool last_wish_can_take_over(const hero::Hero& h) {
    if (!real_eq(progression_globals().ability_slot_three, last_wish_ability)) return false;
    // The ghost drains the score in the endless scene (the purse there only keeps the
    // pocket the scene was entered with), so the score decides there.
    return in_endless() ? endless_globals().points > 0 : h.tmp_jewels > 0;
}

void death_handling(hero::Hero& h) {
    // The first frame down: the ghost rises when it can, and the world stops.
    bool walking = ghost_walks();
    if (!h.lies_down()) {
        board::Controller* c = board::controller();
        const bool running = c && c->world_speed > 0;
        if (last_wish_can_take_over(h)) walking = raise_ghost(h, running) || walking;
        if (c) c->world_speed = 0;
        play_haptic(fall_haptic);
    }
    // The fall, while no ghost walks for him. After the ghost's failed walk the alarm
    // stands below 0: no sound and no second game over.
    if (walking) return;
    if (real_eq(h.death_alarm, fall_frames)) audio_play("sfx_death", death_sound_priority);
    if (real_eq(h.death_alarm, 0)) h.event_user(9);
    h.death_alarm -= 1;
    input_globals().control = 0;
}

void game_over(hero::Hero& h) {
    // A challenge the hero plays in (the secret one) that has already ended keeps its own
    // window as the run's only ending: no second set of buttons, and the pocket stays.
    if (const challenges::Challenge* c = challenges::the_challenge();
        c && c->phase == challenges::Challenge::phase_over)
        return;
    if (in_endless()) endless_game_over(h);
    else story_game_over();
}

void leaderboard(hero::Hero& h) {
    if (services::GameServices* gs = platform_services().game_services.get()) gs->show_leaderboard();
    make_leaderboard_button(h);
}

bool endless_game_over_ran(const hero::Hero& h) { return h.death_alarm < 0; }

void install() {
    fill_slot(hero::hero_hooks().death, &death_hook, "hero death");
    fill_slot(hero::hero_hooks().game_over_event, &game_over_hook, "hero game_over_event");
    fill_slot(levelflow::status_display_hooks().endless_game_over_ran, &endless_game_over_ran,
              "status_display endless_game_over_ran");
}

}  // namespace pelg::death
