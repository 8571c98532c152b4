/*
 * Runs the screens between two stages of the endless scene: the quest board that opens a stage,
 * the tally that closes it, the jewels that fly out of won quests, and the restart of a run. Both
 * screens are entities that on_step drives through numbered phases, while touches and buttons move
 * them past the phases that wait for the player. The stage end adds the stage to the run's totals
 * in the endless globals, offers the next biomes, and then builds the next stage, saves the run or
 * submits its score. Both screens switch the player's control off through the input globals, so
 * each way back into play has to switch it on again.
 */
#include "levelflow/arcade_stage.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "endless/endless_stages.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "hero/hero_parts.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/level_end.hpp"
#include "levelflow/level_end_parts.hpp"
#include "plans/level_plan.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/services.hpp"
#include "platform/services/share.hpp"
#include "platform/services/dialogs.hpp"
#include "platform/services/game_services.hpp"
#include "progression/hero_stats.hpp"
#include "state/board_globals.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::levelflow {

namespace {

// Index and member are template arguments, not parameters, so the two lambdas capture nothing. The
// casts hold because the field is registered only for kind E.
template <class E, int N, double QuestCopy::*M>
FieldAccess copy_field(const char* name) {
    FieldAccess f;
    f.name = name;
    f.get = [](const Entity& e) { return Value(static_cast<const E&>(e).quests[N].*M); };
    f.set = [](Entity& e, const Value& v) { static_cast<E&>(e).quests[N].*M = v.number(); };
    return f;
}

// The same pattern for the rewards, which only the stage end has.
template <int N>
FieldAccess reward_field(const char* name) {
    FieldAccess f;
    f.name = name;
    f.get = [](const Entity& e) { return Value(static_cast<const ArcadeStageEnd&>(e).rewards[N]); };
    f.set = [](Entity& e, const Value& v) { static_cast<ArcadeStageEnd&>(e).rewards[N] = v.number(); };
    return f;
}

// Field names count quests from 1 and the array from 0, so "quest1_solved" reads quests[0].solved.
// Both screens register these twelve names.
template <class E>
std::vector<FieldAccess> quest_fields() {
    return {
        copy_field<E, 0, &QuestCopy::solved>("quest1_solved"), copy_field<E, 1, &QuestCopy::solved>("quest2_solved"),
        copy_field<E, 2, &QuestCopy::solved>("quest3_solved"), copy_field<E, 0, &QuestCopy::type>("quest1_type"),
        copy_field<E, 1, &QuestCopy::type>("quest2_type"),     copy_field<E, 2, &QuestCopy::type>("quest3_type"),
        copy_field<E, 0, &QuestCopy::no>("quest1_no"),         copy_field<E, 1, &QuestCopy::no>("quest2_no"),
        copy_field<E, 2, &QuestCopy::no>("quest3_no"),         copy_field<E, 0, &QuestCopy::prog>("quest1_prog"),
        copy_field<E, 1, &QuestCopy::prog>("quest2_prog"),     copy_field<E, 2, &QuestCopy::prog>("quest3_prog"),
    };
}

// Runs during static initialisation, so the three kinds are registered without a call from
// elsewhere.
const bool registered = [] {
    std::vector<FieldAccess> start = quest_fields<ArcadeStageStart>();
    start.push_back(field("phase", &ArcadeStageStart::phase));
    start.push_back(field("show", &ArcadeStageStart::show));
    start.push_back(field("letter_clock", &ArcadeStageStart::letter_clock));
    bool ok = register_kind<ArcadeStageStart, Entity>({.fields = std::move(start)});

    std::vector<FieldAccess> end = quest_fields<ArcadeStageEnd>();
    // The elements of a braced list are const, so f is a copy of each, and that copy can then be
    // moved into the vector.
    for (FieldAccess f :
         {reward_field<0>("quest1_reward"), reward_field<1>("quest2_reward"), reward_field<2>("quest3_reward"),
          field("phase", &ArcadeStageEnd::phase), field("black_alpha", &ArcadeStageEnd::black_alpha),
          field("show", &ArcadeStageEnd::show), field("letter_clock", &ArcadeStageEnd::letter_clock),
          field("resumed", &ArcadeStageEnd::resumed), field("arcade_time", &ArcadeStageEnd::arcade_time),
          field("arcade_enemy", &ArcadeStageEnd::arcade_enemy), field("arcade_tile", &ArcadeStageEnd::arcade_tile),
          field("arcade_level", &ArcadeStageEnd::arcade_level), field("button_text", &ArcadeStageEnd::button_text)})
        end.push_back(std::move(f));
    // The call stands left of the && so that it runs even when an earlier registration has failed.
    ok = register_kind<ArcadeStageEnd, Entity>({.fields = std::move(end)}) && ok;
    ok = register_kind<ArcadeBonusJewel, Entity>({.fields = {field("add", &ArcadeBonusJewel::add)}}) && ok;
    return ok;
}();

struct Biome {
    int scene;
    const char* key;
};
// The key does two jobs: it is the text key of a button's caption and the entry by which the
// shuffled order names a biome. Boss arenas are not listed, so no button can lead to one.
constexpr Biome biomes[] = {
    {scene::level_meadow, "WM_levelmeadow"}, {scene::level_forest, "WM_levelforest"},
    {scene::level_cave, "WM_levelcave"},     {scene::level_dark_forest, "WM_levelhaunted"},
    {scene::level_ruins, "WM_levelruins"},   {scene::level_graveyard, "WM_levelgraveyard"},
    {scene::level_swamp, "WM_levelswamp"},   {scene::level_sea, "WM_levelsea"},
    {scene::level_desert, "WM_leveldesert"}, {scene::level_snowfield, "WM_levelsnowfield"},
    {scene::level_temple, "WM_leveltemple"}, {scene::level_tower, "WM_leveltower"},
    {scene::level_horde, "WM_levelhorde"},
};

// Q U E S T S as frames of the quest letters.
constexpr int quests_word[] = {0, 1, 2, 3, 4, 3};
// STAGE CLEAR: its place in the word (11 places, the gap at 5), whether it is a quest
// letter (E) and its frame.
struct Letter {
    int place;
    bool quest_letter;
    int frame;
};
constexpr Letter stage_clear[] = {{0, false, 10}, {1, false, 6}, {2, false, 5}, {3, false, 3}, {4, true, 2},
                                  {6, false, 0},  {7, false, 8}, {8, true, 2},  {9, false, 5}, {10, false, 4}};
// CONGRATULATIONS as frames of the fly-in letters; a letter that comes twice repeats its frame, as
// O does with 1. The 15 entries match the 15 that phase 6 of the stage end tests against and
// centres the word by.
constexpr int congratulations[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 9, 1, 2, 10};

constexpr int music_fanfare = 6;
constexpr gfx::Colour highscore_yellow = 65535;
constexpr double button_depth = -100010;  // over the boards

// Anything other than 1 or -1 counts as open. Only the stage start needs that third look, as the
// stage end shows each quest as solved or failed.
gfx::Colour inlay_for(double state) {
    if (state == 1) return inlay_solved;
    if (state == -1) return inlay_failed;
    return inlay_open;
}

// A kind looked up by name may come back as no_kind, which is passed over here.
void destroy_all(KindNumber k) {
    if (k != no_kind) rt().each(k, [](Entity& e) { e.destroy(); });
}

void remove_letters() {
    destroy_all(FlyInLetter::kind_number);
    destroy_all(QuestLetter::kind_number);
}

// A letter of a word of `places` places, centred on the screen when it lands on `line`.
void fly_letter(bool quest_letter, int frame, int place, int places, double line) {
    // An offset from the word's middle, not a screen position: with 6 places, place 0 gives -120
    // and place 5 gives 120. The letter starts 144 above the line it lands on.
    const double x = 48 * (place - (places - 1) / 2.0);
    Entity* l = rt().create(quest_letter ? QuestLetter::kind_number : FlyInLetter::kind_number, x, line - 144);
    if (l) l->image_index = frame;
}

// Returns nullptr when no button could be made. The width is in cells, not pixels.
TextButton* make_button(double x, double y, double cells, const std::string& caption, double action, double param) {
    auto* b = rt().create<TextButton>(x, y);
    if (!b) return nullptr;
    b->width = cells;
    b->text = caption;
    b->action = action;
    b->action_param = param;
    b->top_layer = 1;
    b->depth = button_depth;
    return b;
}

void left_text(double x, double y, const std::string& s, gfx::Colour c = gfx::c_white) {
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_text_colour(x, y, s, c, 1);
}

void right_text(double x, double y, const std::string& s, gfx::Colour c = gfx::c_white) {
    gfx::draw_set_halign(gfx::HAlign::right);
    gfx::draw_text_colour(x, y, s, c, 1);
    // Left alignment is put back because the alignment is drawing state that outlasts this call,
    // and other texts rely on it.
    gfx::draw_set_halign(gfx::HAlign::left);
}

std::string two_digits(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// A run's play time as hours (at least two digits) and minutes: "01:05".
std::string run_time_text(double frames) {
    // 30 frames make a second: 117000 frames are 3900 seconds, which gives 1 hour and 65 % 60 = 5
    // minutes. The lower bound of 0 keeps a minus sign out of two_digits.
    const long long seconds = std::max(0LL, whole_of(std::floor(frames / 30)));
    return two_digits(seconds / 3600) + ":" + two_digits(seconds / 60 % 60);
}

// Null without a board controller, so callers have to test the result.
endless::EndlessStages* stages() {
    board::Controller* c = board::controller();
    return c ? c->life<endless::EndlessStages>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the stage start

void ArcadeStageStart::on_create() {
    depth = screen_depth;
    // The hook runs before the quests are copied, so the copies show them as they stand after it.
    if (QuestScreenHooks& hooks = quest_screen_hooks(); hooks.set_back_stats) hooks.set_back_stats();
    quests = quest_copies();
    phase = show = letter_clock = 0;
    hold();
}

// Called at creation and again at the start of every step, so whatever sets one of these speeds or
// the control in between is overruled until leave() gives them back.
void ArcadeStageStart::hold() const {
    if (hero::Hero* h = hero::the_hero()) h->move_speed = 0;
    input_globals().control = 0;
    if (board::Controller* c = board::controller()) c->world_speed = 0;
}

void ArcadeStageStart::on_step() {
    hold();
    if (phase == 0) {
        letter_clock += 1;
        // One letter every 4 steps from clock 10 on: Q at 10, U at 14, and the last S at 30.
        const int f = static_cast<int>(letter_clock) - 10;
        if (f >= 0 && f % 4 == 0 && f / 4 < 6) {
            const int k = f / 4;
            fly_letter(true, quests_word[k], k, 6, 0.2 * view_height());
        }
        if (letter_clock >= letters_frames) phase = 1;
    } else if (phase == 1) {
        // 20 steps raise show by 1; the rows and the prompt appear as it passes their thresholds.
        show = std::min(full_clock, show + 0.05);
    } else {
        leave();
    }
}

// Undoes hold(). It runs after hold() within the same step, so the values set here are the ones
// that stay.
void ArcadeStageStart::leave() {
    input_globals().control = 1;
    if (board::Controller* c = board::controller()) c->world_speed = board_globals().world_speed_start;
    if (hero::Hero* h = hero::the_hero()) h->move_speed = hero::hero_speed();
    destroy_all(QuestLetter::kind_number);
    destroy();
}

void ArcadeStageStart::on_screen_pressed(const TouchEvent&) {
    // Touches do nothing while the letters fly in. The first touch after that completes the rows,
    // and one on the complete board closes it.
    if (phase != 1) return;
    if (real_ge(show, full_clock)) phase = 2;
    else show = full_clock;
}

void ArcadeStageStart::on_draw_overlay() {
    constexpr double lines[] = {0.35, 0.5, 0.65};
    const double h = view_height();
    draw_veil(0.3);
    for (int i = 0; i < 3; ++i)
        if (real_gt(show, row_from[i])) draw_quest_row(i, quests[i], lines[i] * h, inlay_for(quests[i].solved));
    if (real_ge(show, full_clock)) {
        gfx::draw_set_colour(gfx::c_white);
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_text(384, 0.9 * h, text_get("LV_starttouch"));
        gfx::draw_set_halign(gfx::HAlign::left);
    }
}

// ---------------------------------------------------------------- the bonus jewel

void ArcadeBonusJewel::on_create() {
    sprite_index = sprites().get("spr_jewel", 16, 16, 8);
    depth = jewel_depth;
    // One of eight pictures at random, kept for the jewel's life because image_speed is 0.
    image_index = static_cast<double>(rng().whole(0, 7));
    image_speed = 0;
    speed = 6;
    direction = static_cast<double>(rng().whole(0, 235));
    add = 0.01;
}

void ArcadeBonusJewel::on_step() {
    const double line = 0.17 * view_height();
    // Angle from the jewel to the point (512, line). The screen's y grows downwards, hence the
    // minus here and the subtracted sine below.
    const double heading = std::atan2(-(line - y), 512 - x);  // counterclockwise, y down
    const double pull = 1.5 + add;
    set_motion(hspeed() + pull * std::cos(heading), vspeed() - pull * std::sin(heading));
    // The pull grows by a fifth each step: add goes from 0.01 to about 0.06 after 10 steps, 0.38
    // after 20 and 2.4 after 30. The jewel first drifts along its random direction and is then
    // drawn in ever harder.
    add *= 1.2;
    // Only the height decides arrival; the jewel may cross the line at any x.
    if (y < line) {
        show_arcade_points(x, y, score_points);
        audio_play_pitch("sfx_collect_jewel");
        destroy();
    }
}

void ArcadeBonusJewel::on_draw_overlay() { gfx::draw_sprite(sprite_index, image_index, x, y); }

// ---------------------------------------------------------------- the stage end

bool stage_quest_achieved(double type, double state) {
    // The sign of the type decides what counts. A negative type is achieved while its state is
    // still 0, a positive one needs state 1: type -3 with state 0 is achieved, type 3 with state 0
    // is not. Type 0 is never achieved.
    return (type < 0 && real_eq(state, 0)) || (type > 0 && real_eq(state, 1));
}

std::vector<int> classic_successors(double biome) {
    using namespace scene;
    // Casting an infinity or NaN to int is undefined, so such a value becomes -1, which matches no
    // case. Forks rejoin one stage later, and the Horde leads back to the meadow, so the classic
    // run has no end.
    switch (static_cast<int>(std::isfinite(biome) ? biome : -1)) {
    case level_meadow:
        return {level_forest};
    case level_forest:
        return {level_cave, level_dark_forest};
    case level_cave:
    case level_dark_forest:
        return {level_ruins};
    case level_ruins:
        return {level_graveyard, level_swamp};
    case level_graveyard:
    case level_swamp:
        return {level_sea};
    case level_sea:
        return {level_desert, level_snowfield};
    case level_desert:
    case level_snowfield:
        return {level_temple};
    case level_temple:
        return {level_tower};
    case level_tower:
        return {level_horde};
    case level_horde:
        return {level_meadow};
    default:
        return {};
    }
}

// Returns -1 for a key outside the table; key_of_biome, the reverse, gives an empty string for an
// unknown scene.
int biome_of_key(const std::string& key) {
    for (const Biome& b : biomes)
        if (key == b.key) return b.scene;
    return -1;
}

std::string key_of_biome(double biome) {
    for (const Biome& b : biomes)
        if (real_eq(biome, b.scene)) return b.key;
    return {};
}

void ArcadeStageEnd::on_create() {
    depth = screen_depth;
    EndlessGlobals& e = endless_globals();
    resumed = real_eq(e.arcade_loaded, 1) ? 1 : 0;
    // 1. The finished stage joins the run (a resumed run's totals hold it already).
    if (resumed == 0) {
        const LevelFlowGlobals& lg = levelflow_globals();
        e.arcade_time += lg.stat_level_time;
        e.arcade_enemy += lg.stat_enemy_count;
        e.arcade_tile += lg.stat_tiles_swapped;
        e.arcade_level += 1;
    }
    // The run-over board and the share cards read these copies, not the globals.
    arcade_time = e.arcade_time;
    arcade_enemy = e.arcade_enemy;
    arcade_tile = e.arcade_tile;
    arcade_level = e.arcade_level;
    // 2.
    phase = resumed == 1 ? 3 : 0;
    black_alpha = show = letter_clock = 0;
    input_globals().control = 0;
    // 3. The world runs on to the next row boundary, or stands still for a resumed run.
    BoardGlobals& b = board_globals();
    // The next ArcadeStageStart::leave() sets the world going at world_speed_start.
    b.world_speed_start = b.world_speed_end = 1.5;
    if (board::Controller* c = board::controller()) {
        c->static_speed = resumed == 1 ? 0 : 1;
        c->world_speed = resumed == 1 ? 0 : 1;
    }
    // 4. to 7.
    audio_play_music_new(music_fanfare, false);
    each_named("dog_helper", [](Entity& d) { d.set_field("active", Value(0.0)); });
    if (hero::Hero* h = hero::the_hero(); h && hero::hero_hooks().cancel_attack) hero::hero_hooks().cancel_attack(*h);
    // Made hidden; build_choice shows it and moves it into place, and on_destroy removes it.
    if (Entity* g = create_named("game_center", 128, 0)) g->visible = false;
    // 8. and 9.
    tally_and_settle();
    // 10.
    each_named("hud_skill_button", [](Entity& s) {
        // A skill button without the field counts as not pressed. One still pressed is released,
        // and the message lines get a timer that runs out in one step.
        if (s.get_field("pressed").value_or(Value(0.0)).number() == 1) {
            rt().each(kind::message_line, [](Entity& m) { m.set_timer(0, 1); });
            s.set_field("pressed", Value(0.0));
        }
    });
}

void ArcadeStageEnd::tally_and_settle() {
    quests = quest_copies();
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Settles each quest to its final state for drawing and rewards: an achieved one becomes
        // 1, so a negative type still at 0 turns to 1, and a 1 that does not count as achieved
        // becomes 0. A -1 stays as it is.
        if (stage_quest_achieved(quests[n].type, quests[n].solved)) quests[n].solved = 1;
        else if (real_eq(quests[n].solved, 1)) quests[n].solved = 0;
        rewards[n] = quest_reward_of(i);
        // reward_runs compares and subtracts these numbers, so a negative or non-finite reward is
        // made 0 and pays nothing.
        if (!std::isfinite(rewards[n]) || rewards[n] < 0) rewards[n] = 0;
        // Kept so that reward_runs can tell the first payment, while nothing has been taken off
        // yet.
        full_reward_[n] = rewards[n];
    }
}

void ArcadeStageEnd::on_step() {
    // The saved run is removed once, on the first step after resuming; the flag keeps later steps
    // from trying again.
    if (resumed == 1 && !run_released_) {
        run_released_ = true;
        delete_arcade_run();  // a removal that fails is said on standard error
    }
    if (phase <= 4) input_globals().control = 0;
    const int p = static_cast<int>(phase);
    // Phases 0 to 2 darken the screen, fly in STAGE CLEAR and show the tally. 3 builds the
    // buttons, 4 waits for one, 5 goes on to the next stage, and 6 and 7 end the run. 4, 7 and 99
    // have no case and so change nothing by themselves.
    switch (p) {
    case 0:
        if (real_ge(black_alpha, 0.6)) phase = 1;
        else black_alpha += 0.1;
        break;
    case 1: {
        letter_clock += 1;
        const int f = static_cast<int>(letter_clock);
        // Place p flies at clock 1 + 4p: the first letter at 1, the last at 41, with nothing at 21
        // for the gap. Phase 2 begins at 82, which leaves the last letter 41 steps to land.
        for (const Letter& l : stage_clear)
            if (f == 1 + 4 * l.place)
                fly_letter(l.quest_letter, l.frame, l.place, 11, level_end_layout(view_height()).word);
        if (f >= 82) phase = 2;
        break;
    }
    case 2:
        // Has no upper limit and no way on of its own; only a touch ends this phase.
        show += 0.05;
        break;
    case 3:
        build_choice();
        // Set in the same step, so the buttons are built once.
        phase = 4;
        break;
    case 5:
        next_stage();
        // next_stage() destroys this entity, so the calls after the switch are skipped.
        return;
    case 6: {
        // Lightens the veil from 0.6 to 0.3 in 15 steps. After a resumed run, whose veil is still
        // at 0, it jumps straight to 0.3.
        black_alpha = std::max(0.3, black_alpha - 0.02);
        letter_clock += 1;
        const int f = static_cast<int>(letter_clock);
        // Letters at clock 10, 14 and so on up to 66; the buttons follow at 91.
        if (f >= 10 && (f - 10) % 4 == 0 && (f - 10) / 4 < 15)
            fly_letter(false, congratulations[(f - 10) / 4], (f - 10) / 4, 15, level_end_layout(view_height()).word);
        if (f >= 91) {
            const double h = view_height();
            make_button(48, 0.84 * h, 3, text_get("AM_startover"), 0, -1);
            make_button(432, 0.84 * h, 3, text_get("GO_mainmenu"), 1, scene::main_menu);
            for (const char* card : {"twitter_results", "facebook_results"})
                each_named(card, [](Entity& c) { c.visible = true; });
            phase = 7;
        }
        break;
    }
    default:
        break;
    }
    reward_runs();
    share_poll();
}

// Pays a reward out at two a step, with one jewel for an odd rest: a reward of 5 sends 2, 2 and 1
// jewels while the figure goes 3, 1, -1, and at 0 or below the quest is done. A failed quest
// counts down in the same way but sends no jewels.
void ArcadeStageEnd::reward_runs() {
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<std::size_t>(i);
        if (!real_ge(show, flight_start[n]) || rewards[n] <= 0) continue;
        const bool won = quests[n].solved == 1;
        if (real_eq(rewards[n], full_reward_[n])) audio_play(won ? "sfx_quest_complete" : "sfx_quest_failed");
        if (won) {
            const int count = rewards[n] >= 2 ? 2 : 1;
            for (int j = 0; j < count; ++j)
                rt().create(ArcadeBonusJewel::kind_number, 656, level_end_layout(view_height()).rows[n] + 28);
        }
        rewards[n] -= 2;
    }
}

// Returns the text keys of the biomes to choose from, or none when the stage data are missing. In
// mode 1 it also moves the marker on and may reshuffle the order, so it has to be called once per
// choice and not again for a redraw.
std::vector<std::string> ArcadeStageEnd::offer_keys() {
    std::vector<std::string> keys;
    const EndlessGlobals& e = endless_globals();
    if (real_eq(e.arcade_mode, 1)) {
        endless::EndlessStages* s = stages();
        if (!s) return keys;
        if (s->level_order.size() < 2) s->level_order = endless::make_level_order(frame_globals().current_room);
        const int n = s->level_order.size();
        // Held to n - 2 at most so that the second entry of the pair exists. With 13 entries and
        // the marker at 4, entries 4 and 5 are offered and the marker moves to 6.
        const int at = std::clamp(static_cast<int>(std::isfinite(s->level_order_marker) ? s->level_order_marker : 0), 0,
                                  std::max(0, n - 2));
        for (int k : {at, at + 1}) {
            const Value v = s->level_order.find_value(k);
            if (v.is_text()) keys.push_back(v.text());
        }
        s->level_order_marker = at + 2;
        // After the pair at 10 and 11 the marker reaches 12, the whole order is shuffled, and the
        // next choice starts at its beginning.
        if (s->level_order_marker >= 12) {
            std::vector<Value> all;
            for (const Value& v : s->level_order) all.push_back(v);
            rng().shuffle(all);
            s->level_order.clear();
            for (const Value& v : all) s->level_order.add(v);
            s->level_order_marker = 0;
        }
        return keys;
    }
    for (int b : classic_successors(frame_globals().current_room)) keys.push_back(key_of_biome(b));
    return keys;
}

void ArcadeStageEnd::build_choice() {
    const double h = view_height();
    const double param = id().value();
    double y = 0.4 * h;
    // With two offers the buttons stand at 0.4 h and 120 below, and the lower pair at 0.4 h + 264.
    // Without offers, the lower pair moves up to 0.4 h + 24 and the run can still be submitted or
    // paused.
    for (const std::string& key : offer_keys()) {
        make_button(48, y, 7, text_get(key), 2, param);
        y += 120;
    }
    make_button(48, y + 24, 3, text_get("AM_submitscore"), 2, param);
    make_button(432, y + 24, 3, text_get("AM_pausearcade"), 2, param);
    each_named("game_center", [&](Entity& g) {
        g.visible = true;
        g.y = 0.92 * h;
    });
}

void ArcadeStageEnd::on_user(int n) {
    if (n != 10) return;
    const std::string caption = button_text;
    bool chosen = false;
    for (const Biome& b : biomes) {
        // The choice is known only by its translated caption. The captions on offer therefore have
        // to differ from each other, and the language has to stay the same between building the
        // buttons and pressing one.
        if (caption == text_get(b.key)) {
            frame_globals().current_room = b.scene;
            phase = 5;
            chosen = true;
            break;
        }
    }
    if (!chosen && caption == text_get("AM_pausearcade")) {
        save_arcade();  // a write that fails is said on standard error
        load_new_room(scene::main_menu);
        // Matches no case in on_step and draws no board. As it is not 5, on_destroy opens no new
        // stage start either.
        phase = 99;
    } else if (!chosen && caption == text_get("AM_submitscore")) {
        submit();
        phase = 6;
    }
    destroy_all(TextButton::kind_number);
}

void ArcadeStageEnd::submit() {
    EndlessGlobals& e = endless_globals();
    // 1. The leaderboard, when the player is signed in to the game service.
    if (services::GameServices* gs = platform_services().game_services.get(); gs && gs->logged_in())
        gs->post_score("AM_leaderboard", static_cast<std::int64_t>(std::floor(e.points)));
    // 2. to 4.
    letter_clock = 0;
    // Clears STAGE CLEAR away before phase 6 flies the congratulations to the same line.
    remove_letters();
    audio_play_music_new(music_fanfare, false);
    for (auto [card, x] : {std::pair{"twitter_results", 272.0}, std::pair{"facebook_results", 416.0}}) {
        if (Entity* c = create_named(card, x, 0)) {
            c->set_field("playtime", Value(arcade_time));
            // Stays hidden until phase 6 has run its letters and shows both cards along with the
            // buttons.
            c->visible = false;
        }
    }
    // 5. The local highscore, written at once.
    if (e.points > e.arcade_highscore) {
        e.arcade_highscore = e.points;
        write_arcade_highscore(e.arcade_highscore);
    }
}

// The plan is generated for the current_room that on_user has just set, and destroy() comes last
// because on_destroy still needs phase 5 and the arcade_loaded flag.
void ArcadeStageEnd::next_stage() {
    if (board::Controller* c = board::controller()) {
        if (endless::EndlessStages* s = stages()) s->arcade_multiplier += 1;
        c->quest1_solved = c->quest2_solved = c->quest3_solved = 0;
    }
    if (plans::level_plan_hooks().generate_arcade_plan)
        plans::level_plan_hooks().generate_arcade_plan(frame_globals().current_room);
    each_named("evil_horde", [](Entity& h) { h.set_timer(2, 10); });
    remove_letters();
    each_named("dog_helper", [](Entity& d) { d.event_user(9); });
    input_globals().control = 1;
    destroy();
}

void ArcadeStageEnd::on_destroy() {
    // A resumed run's stage start is withheld by the stage generator: this opens it.
    if (phase == 5 && real_eq(endless_globals().arcade_loaded, 1)) rt().create(ArcadeStageStart::kind_number, 0, 0);
    // Cleared only after the test above, which needs it to recognise a resumed run.
    endless_globals().arcade_loaded = 0;
    destroy_all(pelg::kind_number("game_center"));
}

void ArcadeStageEnd::on_screen_pressed(const TouchEvent&) {
    if (phase != 2) return;
    // The first touch skips the build-up to 12; a later one leads to the choice, but only once no
    // bonus jewel is in flight.
    if (real_lt(show, 12)) show = 12;
    else if (rt().count(ArcadeBonusJewel::kind_number) == 0) phase = 3;
}

void ArcadeStageEnd::share_poll() {
    services::Share* share = platform_services().share.get();
    // A share that was finished but not completed gives no message.
    if (!share || !share->finished() || !share->completed()) return;
    std::string name(services::share_target_name(share->target()));
    // The platform's own name of a target is shown as it reads, never laid out or logged as more lines.
    if (name.empty()) name = services::plain_target_name(share->target_name());
    if (services::Dialogs* d = platform_services().dialogs.get())
        d->show_message("Share completed successfully with " + name + ".");
}

void ArcadeStageEnd::draw_tally() const {
    const LevelEndLayout l = level_end_layout(view_height());
    const ProgressionGlobals& g = progression_globals();
    const LevelFlowGlobals& lg = levelflow_globals();
    if (real_ge(show, 3.5)) draw_board_panel(l.panel, 4);
    if (real_ge(show, 1)) {
        const double f = l.figures;
        gfx::draw_sprite(hero::Hero::class_picture(), 21, 128, f + 40);
        left_text(192, f, text_get("CV_level"));
        left_text(192, f + 32, text_get("CV_attack"));
        left_text(360, f + 32, text_get("CV_defense"));
        right_text(320, f, value_text(Value(g.level)));
        right_text(320, f + 32, value_text(Value(g.player_attack + g.weapon_attack)));
        right_text(488, f + 32, value_text(Value(g.max_energy + g.armor_strength)));
    }
    if (real_ge(show, 2)) {
        left_text(520, l.figures - 8, text_get("AM_score"));
        // The strip has room for eight digits, so a longer score is cut to its first eight.
        draw_digits(padded(std::round(endless_globals().points), 8).substr(0, 8), 530, l.figures + 40, digit_strip());
    }
    struct Row {
        double from;
        const char* label;
        std::string value;
        double line;
    };
    const Row rows[] = {
        {3.5, "LV_completiontime", completion_time_text(lg.stat_level_time), 28},
        {4.5, "LV_enemieskilled", value_text(Value(lg.stat_enemy_count)), 76},
        {5.5, "LV_jewelscollected", value_text(Value(lg.stat_jewel_count)), 124},
        {6.5, "LV_tilesswapped", value_text(Value(lg.stat_tiles_swapped)), 172},
    };
    // Each line appears one unit of show after the one before, which is 20 steps.
    for (const Row& r : rows) {
        if (!real_ge(show, r.from)) continue;
        left_text(100, l.panel + r.line, text_get(r.label));
        right_text(668, l.panel + r.line, r.value);
    }
    for (int i = 0; i < 3; ++i)
        if (real_gt(show, row_from[static_cast<std::size_t>(i)]))
            draw_quest_row(i, quests[static_cast<std::size_t>(i)], l.rows[static_cast<std::size_t>(i)],
                           quests[static_cast<std::size_t>(i)].solved == 1 ? inlay_solved : inlay_failed);
    // A touch that jumps to 12 still leaves 40 steps before this prompt appears.
    if (phase == 2 && real_ge(show, 14)) {
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_text_colour(384, l.prompt, text_get("LV_starttouch"), gfx::c_white, 1);
        gfx::draw_set_halign(gfx::HAlign::left);
    }
}

void ArcadeStageEnd::draw_run_over() const {
    const double top = 0.24 * view_height();
    draw_board_panel(top, 8);
    struct Row {
        const char* label;
        std::string value;
        gfx::Colour colour;
    };
    const EndlessGlobals& e = endless_globals();
    const Row rows[] = {
        {"LV_completiontime", run_time_text(arcade_time), gfx::c_white},
        {"LV_enemieskilled", value_text(Value(arcade_enemy)), gfx::c_white},
        {"LV_tilesswapped", value_text(Value(arcade_tile)), gfx::c_white},
        {"AM_level", value_text(Value(arcade_level)), gfx::c_white},
        {nullptr, {}, 0},
        {nullptr, {}, 0},
        {"AM_score", value_text(Value(std::round(e.points))), gfx::c_white},
        {"AM_highscore", value_text(Value(std::round(e.arcade_highscore))), highscore_yellow},
    };
    double line = top + 40;
    // Rows without a label draw nothing but still take their 52 pixels, which sets the score and
    // highscore apart at top + 352 and top + 404. submit() has already raised the highscore, so a
    // record run shows the same figure on both.
    for (const Row& r : rows) {
        if (r.label) {
            left_text(100, line, text_get(r.label), r.colour);
            right_text(668, line, r.value, r.colour);
        }
        line += 52;
    }
}

void ArcadeStageEnd::on_draw_overlay() {
    draw_veil(black_alpha);
    // From phase 3 to 6 only the veil is drawn here; buttons and letters are entities of their
    // own.
    if (phase <= 2) draw_tally();
    if (phase == 7) draw_run_over();
}

// ---------------------------------------------------------------- the run restart

void restart_arcade() {
    FrameGlobals& f = frame_globals();
    EndlessGlobals& e = endless_globals();
    ProgressionGlobals& g = progression_globals();
    // 1. and 2. (the reset outside the endless scene would put the meadows in its place)
    reset_data();
    f.current_room = e.arcade_start_level;
    e.arcade_loaded = 0;
    // 3. to 5. The first class of the line for the hero's gender, at level 1 with its bonus.
    const double index = std::isfinite(g.player) ? std::clamp(std::floor(g.player), 0.0, 29.0) : 0;
    const double line = std::floor(index / 6);
    g.player = 6 * line + (real_eq(g.gender, 1) ? 3 : 0);
    // Comes last because the stats have to follow the class just set.
    progression::recompute_player_stats(g);
}

void install_arcade_stage() { restart_hooks().restart_arcade = &restart_arcade; }

}  // namespace pelg::levelflow
