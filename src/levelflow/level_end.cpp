/*
 * Settles the whole outcome when the level end is created and plays it back over the following
 * frames. Creation fills the quest fields, pays the pocket and keeps the purse without rewards in
 * tmp_jewels. The step then walks phase from 0 to 4, with phase_frames_ timing the letters and
 * show timing the reveal. The overlay draws what show has reached, while flights sends out jewels
 * that find this entity through the_level_end and raise tmp_jewels. A tap leads to phase 3, where
 * the completion is recorded and the next scene requested.
 */
#include "levelflow/level_end.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/board_globals.hpp"
#include "board/controller.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/level_end_parts.hpp"
#include "state/levelflow_globals.hpp"
#include "levelflow/quest_rows.hpp"
#include "levelflow/quests.hpp"
#include "board/board_geometry.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::levelflow {

namespace {

const bool registered = register_kind<LevelEnd, Entity>({
    .fields =
        {
            field("phase", &LevelEnd::phase),
            field("congrats", &LevelEnd::congrats),
            field("show", &LevelEnd::show),
            field("show_quests", &LevelEnd::show_quests),
            field("quest1_solved", &LevelEnd::quest1_solved),
            field("quest2_solved", &LevelEnd::quest2_solved),
            field("quest3_solved", &LevelEnd::quest3_solved),
            field("quest1_reward", &LevelEnd::quest1_reward),
            field("quest2_reward", &LevelEnd::quest2_reward),
            field("quest3_reward", &LevelEnd::quest3_reward),
            field("quest1_type", &LevelEnd::quest1_type),
            field("quest2_type", &LevelEnd::quest2_type),
            field("quest3_type", &LevelEnd::quest3_type),
            field("quest1_no", &LevelEnd::quest1_no),
            field("quest2_no", &LevelEnd::quest2_no),
            field("quest3_no", &LevelEnd::quest3_no),
            field("quest1_prog", &LevelEnd::quest1_prog),
            field("quest2_prog", &LevelEnd::quest2_prog),
            field("quest3_prog", &LevelEnd::quest3_prog),
            field("tmp_jewels", &LevelEnd::tmp_jewels),
        },
});

// C O N G R A T U L A T I O N S as frames of the letter picture.
constexpr std::array<int, LevelEnd::letter_count> congratulations{0, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 9, 1, 2, 10};

constexpr int music_fanfare = 6;
constexpr double status_band_bottom = board::status_band;
constexpr int haptic_level_end = 50;

void destroy_all(KindNumber k) {
    if (k != no_kind) rt().each(k, [](Entity& e) { e.destroy(); });
}

bool in_list(const List& list, double value) { return list.find_index(Value(value)) >= 0; }

// The boss arena that follows a level, or -1.
int arena_after(int scene) {
    switch (scene) {
    case scene::level_forest:
        return scene::level_forest_boss;
    case scene::level_ruins:
        return scene::level_ruins_boss;
    case scene::level_sea:
        return scene::level_sea_boss;
    default:
        return -1;
    }
}

}  // namespace

// Each part takes the lower of two lines: its share of h, or the line above it plus both half
// heights and a gap. Every line builds on the one before, so they must be computed from top to
// bottom. Where no share wins, the steps from word to prompt are 80, 84, 300, 144, 144 and 88
// pixels, 840 in all.
LevelEndLayout level_end_layout(double h) {
    // The heights the parts take about their lines: the word's letters 64, the figures' row
    // from the hero's head 44 above to the attack line's letters 46 below, the panel 256
    // from 32 above its first line, a quest row's frame 68 either side.
    LevelEndLayout l;
    l.word = std::max(0.1 * h, status_band_bottom + 8 + 32);
    l.figures = std::max(0.17 * h, l.word + 32 + 4 + 44);
    l.panel = std::max(0.25 * h, l.figures + 46 + 6 + 32);
    // 224 is what remains of the 256 pixel panel below its first line, 8 is the gap and 68 half a
    // row's frame. The 144 between rows is two such halves and a gap of 8.
    l.rows[0] = std::max(0.55 * h, l.panel + 224 + 8 + 68);
    l.rows[1] = std::max(0.7 * h, l.rows[0] + 144);
    l.rows[2] = std::max(0.85 * h, l.rows[1] + 144);
    l.prompt = std::max(0.95 * h, l.rows[2] + 68 + 20);
    return l;
}

// The cast holds because this kind number is registered for LevelEnd. Callers must expect null.
LevelEnd* the_level_end() {
    return has_runtime() ? static_cast<LevelEnd*>(rt().first(LevelEnd::kind_number)) : nullptr;
}

// Counts 30 frames to the second and drops fractions: 7410 frames are 247 seconds, which gives 4
// minutes and 7 seconds, padded to 4:07.
std::string completion_time_text(double frames) {
    const double minutes = std::floor(frames / 30 / 60);
    const double seconds = std::floor(std::fmod(frames / 30, 60));
    return std::to_string(whole_of(minutes)) + ":" + (seconds < 10 ? "0" : "") + std::to_string(whole_of(seconds));
}

void LevelEnd::on_create() {
    depth = screen_depth;
    settle();
}

// The order matters: the hero's purse must be in the pocket before the rewards are added, and
// tmp_jewels must be taken between the two, so that the shown purse starts without the rewards the
// jewels will bring.
void LevelEnd::settle() {
    ProgressionGlobals& pg = progression_globals();
    LevelFlowGlobals& lg = levelflow_globals();
    hero::Hero* h = hero::the_hero();

    // 1. The world stops and the fanfare plays.
    congrats = 0.09;
    show = 0;
    phase = 0;
    if (h) h->move_speed = 0;
    input_globals().control = 0;
    play_haptic(haptic_level_end);
    audio_play_music_new(music_fanfare, false);
    each_named("dog_helper", [](Entity& e) { e.set_field("active", Value(0.0)); });
    // The qualified name is needed because the class's own kind_number constant hides the lookup
    // function.
    destroy_all(pelg::kind_number("pause_button"));

    // 2. and 3. The quests are settled by the level-end rule.
    show_quests = lg.quest_list.empty() ? 0 : 1;
    quest1_reward = quest2_reward = quest3_reward = 0;
    if (show_quests == 1) {
        const std::array<QuestCopy, 3> q = quest_copies();
        quest1_type = q[0].type, quest2_type = q[1].type, quest3_type = q[2].type;
        quest1_no = q[0].no, quest2_no = q[1].no, quest3_no = q[2].no;
        quest1_prog = q[0].prog, quest2_prog = q[1].prog, quest3_prog = q[2].prog;
        const QuestSettlement settled =
            settle_quests({q[0].solved, q[1].solved, q[2].solved}, pg.energy, hero::Hero::max_health());
        for (int i = 0; i < 3; ++i) {
            const auto n = static_cast<std::size_t>(i);
            // The readers of this field test for 1 as solved; otherwise it keeps the state from
            // the settlement. full_reward_ holds the amount separately because flights counts
            // reward down.
            solved(i) = settled.solved[n] ? 1 : settled.state[n];
            reward(i) = quest_reward_of(i);
            full_reward_[i] = reward(i);
        }
    }

    // 4. to 6. The purse and the rewards go into the pocket, cut at 999.
    double& pocket = caravan_globals().jewels;
    // The purse replaces the pocket and is not added to it; without a hero the pocket stands as it
    // is.
    pocket = h ? h->tmp_jewels : pocket;
    tmp_jewels = pocket;
    // Pays in full now, so leaving before the jewels have flown loses nothing. A purse of 995 with
    // solved rewards of 3 and 5 makes 1003, cut to 999 below, while the shown purse starts at 995.
    if (show_quests == 1)
        for (int i = 0; i < 3; ++i)
            if (solved(i) == 1) pocket += full_reward_[i];
    pocket = std::min(pocket, purse_cap);
    tmp_jewels = std::min(tmp_jewels, purse_cap);

    // 7. The shard.
    if (h && h->tmp_crystal == 1) worldmap_globals().erinnerung.add(Value(static_cast<double>(rt().scene())));

    // 8. and 9. The skill button's tip goes, and no tile can be dragged any more.
    each_named("hud_skill_button", [](Entity& e) {
        if (e.get_field("pressed").value_or(Value(0.0)).number() == 1) {
            rt().each(kind::message_line, [](Entity& m) { m.set_timer(0, 1); });
            e.set_field("pressed", Value(0.0));
        }
    });
    destroy_all(kind::cursor);
}

// phase_frames_ is raised first and zeroed on entering the letters and the reveal, so the first
// frame of each counts as 1. flights runs in every phase, but show stays 0 until the reveal, so no
// jewel leaves earlier.
void LevelEnd::on_step() {
    ++phase_frames_;
    if (phase == 0) {
        BoardGlobals& b = board_globals();
        b.world_speed_start = b.world_speed_end = 0;
        if (board::Controller* c = board::controller()) c->world_speed = 0;
        phase = 1;
        phase_frames_ = 0;
    } else if (phase == 1) {
        letters_step();
    } else if (phase == 2) {
        // With no quest rows to show, the clock skips their stretch and goes straight to the
        // prompt, also after a tap has set it to 12.
        if (show_quests == 0 && real_gt(show, 7) && real_lt(show, 14)) show = 14;
        show += 0.05;
    } else if (phase == 3) {
        // Phase 4 has no branch, so the room change is requested once.
        records();
        phase = 4;
    }
    flights();
}

// Letters start on frames 1, 5, 9 and so on, up to 57 for the fifteenth. Their x runs from -336 to
// 336 in steps of 48, centred on 0, and they start 144 above the word's line because the path
// drops that far. A letter needs 22 steps to land, so the last is down before frame 82 opens the
// reveal.
void LevelEnd::letters_step() {
    congrats += 0.01;
    const int f = phase_frames_;
    if ((f - 1) % letters_every == 0 && (f - 1) / letters_every < letter_count) {
        const int k = (f - 1) / letters_every;
        const double line = level_end_layout(view_height()).word;
        if (Entity* l = rt().create(FlyInLetter::kind_number, -336 + 48 * k, line - 144))
            l->image_index = congratulations[k];
    }
    if (f > letters_frames) {
        phase = 2;
        phase_frames_ = 0;
    }
}

// current_room must be compared before it is overwritten. If it already holds the arena behind
// this level it stays, so a replay does not move the player back: finishing level_forest with
// current_room at level_forest_boss leaves it there, though new_level is still set.
int record_level_completion(int scene) {
    FrameGlobals& fg = frame_globals();
    SettingsGlobals& settings = settings_globals();
    WorldMapGlobals& wg = worldmap_globals();
    if (fg.current_room != scene) fg.new_level = 1;
    // Drops by 5 within 0 to 10: 10 becomes 5, and 3 becomes 0.
    settings.videoads = std::clamp(settings.videoads - 5, 0.0, 10.0);
    const bool boss_ahead = fg.current_room == arena_after(scene);
    if (!boss_ahead) fg.current_room = scene;
    if (!in_list(wg.level_played, scene)) wg.level_played.add(Value(static_cast<double>(scene)));
    const bool closing_scene = scene == scene::level_tower && wg.newgameplus == 0;
    return closing_scene ? scene::story_tower_end : scene::world_map;
}

void LevelEnd::records() { load_new_room(record_level_completion(rt().scene())); }

// Counts each quest's reward down by 2 a frame. A solved reward of 5 goes 5, 3, 1, -1 and makes 2
// + 2 + 1 jewels. An unsolved quest counts down the same way without jewels. The sound plays on
// the first frame, while reward still equals full_reward_; a reward of 0 gives no sound at all.
void LevelEnd::flights() {
    if (show_quests != 1) return;
    const LevelEndLayout l = level_end_layout(view_height());
    for (int i = 0; i < 3; ++i) {
        if (!real_ge(show, flight_start[i]) || reward(i) <= 0) continue;
        const bool won = solved(i) == 1;
        if (reward(i) == full_reward_[i]) audio_play(won ? "sfx_quest_complete" : "sfx_quest_failed");
        if (won) {
            const int n = reward(i) >= 2 ? 2 : 1;
            for (int j = 0; j < n; ++j) rt().create(RewardJewel::kind_number, 656, l.rows[i] + 28);
        }
        reward(i) -= 2;
    }
}

// Taps outside the reveal are ignored, and once show has reached 12 by itself a single tap leaves.
// The jump to 12 meets all three flight_start values, so payouts that have not begun start
// together.
void LevelEnd::on_screen_pressed(const TouchEvent&) {
    if (phase != 2) return;
    // A tap answers as every menu press does: the first shows the whole panel, the second leaves.
    audio_play("sfx_menu_accept");
    play_haptic(1);
    if (real_ge(show, 12)) phase = 3;
    else show = 12;
}

// Alignment is shared drawing state, so it is put back to left once the right-aligned values are
// drawn.
void LevelEnd::draw_figures(const LevelEndLayout& l) const {
    const double f = l.figures;
    const ProgressionGlobals& g = progression_globals();
    gfx::draw_sprite(hero::Hero::class_picture(), 21, 128, f + 40);
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_text(192, f, text_get("CV_level"));
    gfx::draw_text(192, f + 32, text_get("CV_attack"));
    gfx::draw_text(360, f + 32, text_get("CV_defense"));
    gfx::draw_set_halign(gfx::HAlign::right);
    gfx::draw_text(320, f, value_text(Value(g.level)));
    gfx::draw_text(320, f + 32, value_text(Value(g.player_attack + g.weapon_attack)));
    gfx::draw_text(488, f + 32, value_text(Value(g.armor_strength + g.max_energy)));
    gfx::draw_set_halign(gfx::HAlign::left);
}

// Rows appear one unit of show apart, which is 20 frames, the first together with the panel at
// 3.5.
void LevelEnd::draw_statistics(const LevelEndLayout& l) const {
    const LevelFlowGlobals& g = levelflow_globals();
    struct Row {
        double from;
        const char* label;
        std::string value;
        double line;
    };
    const Row rows[] = {
        {3.5, "LV_completiontime", completion_time_text(g.stat_level_time), 28},
        {4.5, "LV_enemieskilled", value_text(Value(g.stat_enemy_count)), 76},
        {5.5, "LV_jewelscollected", value_text(Value(g.stat_jewel_count)), 124},
        {6.5, "LV_tilesswapped", value_text(Value(g.stat_tiles_swapped)), 172},
    };
    gfx::draw_set_colour(gfx::c_white);
    for (const Row& r : rows) {
        if (!real_ge(show, r.from)) continue;
        gfx::draw_set_halign(gfx::HAlign::left);
        gfx::draw_text(100, l.panel + r.line, text_get(r.label));
        gfx::draw_set_halign(gfx::HAlign::right);
        gfx::draw_text(668, l.panel + r.line, r.value);
    }
    gfx::draw_set_halign(gfx::HAlign::left);
}

void LevelEnd::on_draw_overlay() {
    const LevelEndLayout l = level_end_layout(view_height());
    draw_veil(0.6);

    if (real_ge(show, 3.5)) draw_board_panel(l.panel, 4);
    if (real_ge(show, 1)) draw_figures(l);
    if (real_ge(show, 2)) {
        // The place names the jewel's top-left corner; its picture is centred on its point.
        gfx::draw_sprite(sprites().get("spr_big_jewel", 16, 16, 8), 4, 512 + big_jewel_half,
                         l.figures - 40 + big_jewel_half);
        draw_digits(padded(std::round(tmp_jewels), 3).substr(0, 3), 552, l.figures + 16, digit_strip());
    }
    draw_statistics(l);
    if (show_quests == 1) {
        // Built from the settled fields and not from a fresh quest_copies, so the rows show the
        // outcome this screen paid for.
        const std::array<QuestCopy, 3> q{QuestCopy{quest1_solved, quest1_type, quest1_no, quest1_prog},
                                         QuestCopy{quest2_solved, quest2_type, quest2_no, quest2_prog},
                                         QuestCopy{quest3_solved, quest3_type, quest3_no, quest3_prog}};
        for (int i = 0; i < 3; ++i)
            if (real_gt(show, row_from[i]))
                draw_quest_row(i, q[i], l.rows[i], q[i].solved == 1 ? inlay_solved : inlay_failed);
    }
    if (real_ge(show, 14)) {
        gfx::draw_set_colour(gfx::c_white);
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_text(384, l.prompt, text_get("LV_starttouch"));
        gfx::draw_set_halign(gfx::HAlign::left);
    }
    // The reward jewels draw on top: after this entity in the overlay order, being made later.
}

}  // namespace pelg::levelflow
