/*
 * Stops a running level, shows a menu over it and either lets it run on or leaves it, all from one
 * entity that stays awake meanwhile. Taps on the corner button and the back keys reach toggle,
 * which calls freeze or wake; other screen presses are matched against the rows or the back
 * square, depending on phase. freeze records which entities and sounds it stopped, and wake and
 * leave_level work from those two lists and empty them. The pages draw quest results copied at the
 * moment of the freeze, while health, equipment and score are read from the globals at each draw.
 */
#include "menus/level_pause.hpp"

#include <algorithm>
#include <cmath>

#include "state/board_globals.hpp"
#include "board/controller.hpp"
#include "board/cursor.hpp"
#include "board/level_hooks.hpp"
#include "state/caravan_globals.hpp"
#include "combat/weapon.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/options_save.hpp"
#include "state/played_world.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/quest_rows.hpp"
#include "levelflow/quest_tables.hpp"
#include "levelflow/quests.hpp"
#include "levelflow/status_display.hpp"
#include "plans/level_plan.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/hook_slot.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/hero_index.hpp"
#include "state/progression_globals.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::menus {

namespace {

// A pointer to an inherited member has the base class's type, so the fields that come from a base
// name PauseButton and their value type explicitly.
const bool registered =
    register_kind<PauseButton, Entity>({.fields = {
                                            field("pause", &PauseButton::pause),
                                            field("phase", &PauseButton::phase),
                                            field("old_difficulty", &PauseButton::old_difficulty),
                                            field("music_switch", &PauseButton::music_switch),
                                            field("tmp_jewels", &PauseButton::tmp_jewels),
                                            field<PauseButton, double>("harder", &PauseButton::harder),
                                            field<PauseButton, std::string>("difficulty", &PauseButton::difficulty),
                                            field<PauseButton, double>("music_vol", &PauseButton::music_vol),
                                            field<PauseButton, double>("sound_vol", &PauseButton::sound_vol),
                                            field<PauseButton, double>("language_pos", &PauseButton::language_pos),
                                            field<PauseButton, std::string>("language", &PauseButton::language),
                                        }});

constexpr gfx::Colour score_brown = 6708;  // red 52, green 26, blue 0
// Red sits in the lowest byte, so this value is full blue and green with no red.
constexpr gfx::Colour experience_cyan = 16776960;

SpriteId button_picture() { return sprites().get("spr_level_pause_button", 16, 16, 2); }
SpriteId backdrop() { return sprites().get("spr_level_pause_backdrop", 16, 16, 1); }
SpriteId pattern() { return sprites().get("spr_level_pause_pattern", 16, 16, 1); }

void make_pause_button(double x, double y) { rt().create<PauseButton>(x, y); }

// A row drawn as a text button of five pieces from x 144 with its caption centred at 384.
void draw_row(double y, const std::string& caption) {
    // The origin is the middle of the left edge, so the five pieces reach from x 144 to 624 and 48
    // above and below y. on_pause_row tests this same area; change both together.
    const SpriteId piece = kit_sprite(spr_text_button, 96, 96, 3, 0, 48);
    for (int i = 0; i < 5; ++i) gfx::draw_sprite(piece, i == 0 ? 0 : i == 4 ? 2 : 1, 144 + 96 * i, y);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_text(384, y, caption);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

// A heading in white over its black shadow.
}  // namespace

// Divides out the old factor before applying the new one: with factors of 1.5 and 2, a speed of 6
// becomes 4 and then 8. The factor of the old difficulty must not be zero.
double rescaled_speed(double speed, double from, double to) {
    return speed / plans::difficulty_speed_factor(from) * plans::difficulty_speed_factor(to);
}

// The edges themselves do not count. In a view 1000 high, row 0.30 is centred on 300 and takes y
// between 252 and 348. The three rows lie 0.11 of the height apart, so below a height of about 873
// their areas overlap and the row tested first wins.
bool on_pause_row(double x, double y, double row, double h) { return x > 144 && x < 624 && std::abs(y - row * h) < 48; }

bool on_back_square(double x, double y) { return x > 664 && x < 760 && y > 8 && y < 104; }

void PauseButton::on_create() {
    pause = phase = music_switch = 0;
    sprite_index = button_picture();
    image_speed = 0;
    image_index = 0;
    x = rt().scene_state().width - 36;
    y = 40;
    depth = levelflow::screen_depth - 10;  // over the level's own screens
    tmp_jewels = 0;
    const ProgressionGlobals& p = progression_globals();
    // The player number is forced into 0 to 29 before it is used to look up the class line.
    const int index = std::clamp(static_cast<int>(p.player), 0, 29);
    weapon_sprite = sprites().get(combat::weapon_set_name(static_cast<int>(progression::class_line_of(index)), false),
                                  combat::weapon_frame_size, combat::weapon_frame_size, combat::weapon_frames);
    const SettingsGlobals& g = settings_globals();
    // The level's speeds are taken to be made for this difficulty; leave_options rescales from it.
    old_difficulty = g.difficulty;
    fill_options_host(*this);
    fetch_texts();
}

// The options page's controls, at the rows the page draws (no difficulty row in the endless run).
void PauseButton::open_options_page() {
    const double h = rt().view().h;
    // The row fractions here are repeated in draw_options_page and must match it, or the arrows
    // leave their rows.
    if (!in_endless()) create_options_arrows(kind::options_arrow_difficulty, 0.105 * h, id());
    create_options_arrows(kind::options_arrow_music, 0.325 * h, id());
    create_options_arrows(kind::options_arrow_sound, 0.545 * h, id());
    create_options_arrows(kind::options_arrow_language, 0.765 * h, id());
    create_haptics_button();
}

// The captions are kept as strings, so a change of language does not show until this has run
// again.
void PauseButton::fetch_texts() {
    text_difficulty = text_get("OP_difficulty");
    text_music = text_get("OP_music");
    text_sound = text_get("OP_sound");
    text_language = text_get("OP_language");
    reload_options_texts(*this);
}

// User event 8 reads the page's captions again and has the quest texts follow the language.
void PauseButton::on_user(int n) {
    if (n != 8) return;
    fetch_texts();
    levelflow::update_quest_language();
}

void PauseButton::on_step() {
    // The Horde's music turns to its second track, paused or not (the controller, which
    // has its own switch at the track's end, is suspended while paused).
    if (rt().scene() != scene::level_horde || music_switch != 0) return;
    // The music may be known by its stored voice or by its track name, and either one counts as
    // playing. The position can be asked of the voice alone, so without a voice the time test is
    // skipped.
    const auto voice = audio::voice_of(frame_globals().music);
    const bool playing = mixer().is_playing("music_26") || (voice != audio::kNoVoice && mixer().is_playing(voice));
    const bool past =
        voice != audio::kNoVoice && mixer().is_playing(voice) && mixer().position(voice) > horde_switch_seconds;
    // Turns when the voice is past the mark, or when neither check finds music playing. The flag
    // makes this happen once, because on_step returns early while it is set.
    if (past || !playing) {
        music_switch = 1;
        audio_play_music_new(horde_track_b, true);
    }
}

void PauseButton::on_pressed(const TouchEvent&) { toggle(); }

void PauseButton::toggle() {
    // On the options page the button is refused: waking from there would skip the speed rescaling,
    // the removal of the controls and the writing of the settings, which leave_options does.
    if (!real_eq(input_globals().control, 1) || phase != 0 || leaving_) return;
    if (pause == 0) freeze();
    else wake();
    audio_play("sfx_menu_accept", effect_priority);
    play_haptic(1);
}

void PauseButton::freeze() {
    // The pause page draws from these copies, so it does not ask for the quest status again while
    // the level stands still. Without a hero the jewel count is taken as 0.
    const levelflow::QuestStatus q = levelflow::get_quest_status();
    tmp_jewels = q.has_hero ? q.tmp_jewels : 0;
    quest1_solved = q.solved[0], quest2_solved = q.solved[1], quest3_solved = q.solved[2];
    quest1_type = q.type[0], quest2_type = q.type[1], quest3_type = q.type[2];
    quest1_no = q.no[0], quest2_no = q.no[1], quest3_no = q.no[2];
    quest1_prog = q.prog[0], quest2_prog = q.prog[1], quest3_prog = q.prog[2];

    // A swap under way is dropped: after the pause the release swaps nothing.
    rt().each<board::Cursor>([](board::Cursor& c) {
        c.tile_swap1 = {};
        c.tile_swap2 = {};
        c.mode = board::Cursor::mode_none;
    });

    // Suspends what is awake now, and remembers it: what a lesson holds back stays held.
    suspended_.clear();
    // The ids are gathered first and the entities suspended afterwards, so the walk is not
    // disturbed by its own changes. This entity is left out because it has to go on receiving
    // presses and drawing the menu.
    rt().each_entity([&](Entity& e) {
        if (&e == this) return;
        suspended_.push_back(e.id());
    });
    // The entity is looked up again by id, and one that is gone by now is passed over.
    for (Id id : suspended_)
        if (Entity* e = rt().find_any(id)) rt().deactivate(*e);

    paused_sounds_ = mixer().pause_sounding();
    const auto music = audio::voice_of(frame_globals().music);
    // The music was paused with everything else, so it is started again at once. Taking it off the
    // list keeps wake from resuming it a second time and leave_level from stopping it with the
    // level's sounds.
    if (music != audio::kNoVoice) {
        mixer().resume(music);
        std::erase(paused_sounds_, music);
    }
    image_index = 1;
    pause = 1;
}

// Undoes freeze from its two lists. They are emptied afterwards, so a later call finds nothing
// left to wake or resume.
void PauseButton::wake() {
    for (Id id : suspended_)
        if (Entity* e = rt().find_any(id)) rt().activate(*e);
    suspended_.clear();
    for (audio::VoiceId v : paused_sounds_) mixer().resume(v);
    paused_sounds_.clear();
    image_index = 0;
    pause = 0;
}

void PauseButton::leave_level(bool restart) {
    // Set first, so that further presses are turned away by toggle and on_screen_pressed. pause
    // stays 1, which keeps the menu drawn over the level during the scene change; the wake in
    // on_destroy then finds both lists empty.
    leaving_ = true;
    // The entities are active again before the save, the restart hook and the change of scene run.
    for (Id id : suspended_)
        if (Entity* e = rt().find_any(id)) rt().activate(*e);
    suspended_.clear();
    // The sounds held at the pause belong to the level being left: they end here.
    for (audio::VoiceId v : paused_sounds_) mixer().stop(v);
    paused_sounds_.clear();
    audio_play("sfx_menu_accept", effect_priority);
    play_haptic(1);
    const int scene = rt().scene();
    const bool endless = in_endless();
    if (restart) {
        if (endless) {
            // The hook may be unset, in which case the scene is loaded again without it.
            if (restart_hooks().restart_arcade) restart_hooks().restart_arcade();
        } else {
            save();
        }
        // A restart loads the same scene again, except that the tower goes back to its selection
        // scene.
        load_new_room(scene == scene::level_tower ? scene::tower_select : scene);
    } else {
        // Leaving for the map or the main menu does not call save here, unlike a restart outside
        // the endless scene.
        load_new_room(endless ? scene::main_menu : scene::world_map);
    }
}

void PauseButton::on_screen_pressed(const TouchEvent& e) {
    if (pause == 0 || leaving_) return;
    const double h = rt().view().h;
    if (phase == 0) {
        if (on_pause_row(e.x, e.y, row_restart, h)) {
            leave_level(true);
        } else if (on_pause_row(e.x, e.y, row_options, h)) {
            phase = 1;
            open_options_page();
            audio_play("sfx_menu_accept", effect_priority);
            play_haptic(1);
        } else if (on_pause_row(e.x, e.y, row_map, h)) {
            leave_level(false);
        }
    } else if (on_back_square(e.x, e.y)) {
        leave_options();
    }
}

void PauseButton::on_key(const KeyEvent& e) {
    // Releases and other keys are ignored. From the options page the key goes back one page;
    // otherwise it pauses or resumes just as the button does.
    if (!e.pressed || (e.name != "AC Back" && e.name != "Escape")) return;
    if (phase == 1) leave_options();
    else toggle();
}

void PauseButton::leave_options() {
    if (phase != 1) return;
    phase = 0;
    audio_play("sfx_menu_back", effect_priority);
    play_haptic(11);
    BoardGlobals& b = board_globals();
    const double now = settings_globals().difficulty;
    // Both speeds are moved from the difficulty they were made for to the present one; if it was
    // not changed, the two factors cancel out.
    b.world_speed_start = rescaled_speed(b.world_speed_start, old_difficulty, now);
    b.world_speed_end = rescaled_speed(b.world_speed_end, old_difficulty, now);
    // Moving the base forward matters for the next visit: without it the same change would be
    // applied to the speeds a second time.
    old_difficulty = now;
    remove_options_controls();
    write_options_settings();
}

void PauseButton::on_destroy() {
    // Removed while paused (the level's end, an endless game over): the level is not left frozen.
    if (pause == 1) wake();
}

void PauseButton::on_draw_overlay() {
    // While paused, the backdrop below covers this copy of the button, and draw_pause_page draws
    // it again on top.
    gfx::draw_sprite_ext(button_picture(), image_index, x - rt().view().x, y, 1, 1, 0, gfx::c_white, 1);
    if (pause == 0) return;
    const double w = rt().view().w, h = rt().view().h;
    gfx::draw_sprite_tiled_area(backdrop(), 0, 0, 0, 0, 0, w, h);
    // The pattern at ten times its art size (the atlas keeps it at four).
    gfx::draw_sprite_tiled_area_ext(pattern(), 0, 0, 0, 0, 0, w, h, 2.5, 2.5, gfx::c_white, 0.6);
    if (phase == 0) draw_pause_page();
    else draw_options_page();
}

void PauseButton::draw_status_copy() {
    const ProgressionGlobals& g = progression_globals();
    gfx::draw_sprite(sprites().get("spr_hud", 192, 32, 1), 0, 0, 0);
    const SpriteId heart = sprites().get("spr_small_heart", 8, 8, 2);
    const double m = std::min(g.max_energy + g.armor_strength, 32.0);
    const int hearts = levelflow::heart_count(m);
    for (int s = 0; s < hearts; ++s) {
        // Eight hearts to a row: heart 9 has column 1 and lands at x 76 in the lower row, y 68.
        const double hx = 40 + 36 * (s % 8), hy = s < 8 ? 32 : 68;
        const int state = levelflow::heart_state(g.energy, m, s);
        // State 0 leaves a faint black shape, state 2 takes frame 0 and other states take frame 1.
        if (state == 0) gfx::draw_sprite_ext(heart, 0, hx, hy, 1, 1, 0, gfx::c_black, 0.3);
        else gfx::draw_sprite(heart, state == 2 ? 0 : 1, hx, hy);
    }
    gfx::draw_set_colour(experience_cyan);
    const double e = std::clamp(g.experience, 0.0, 100.0);
    // The bar is 298 wide at 100, so an experience of 50 ends at x 165. At 0 nothing is drawn.
    if (e > 0) gfx::draw_rectangle(16, 108, 16 + 298 * e / 100, 116, false);
    gfx::draw_set_colour(gfx::c_white);
    if (weapon_sprite != no_sprite) gfx::draw_sprite(weapon_sprite, g.player_weapon, 356, 52);
    gfx::draw_sprite(sprites().get("spr_armor_icons", 8, 8, 21), g.player_armor, 368, 84);
    const SpriteId digits = levelflow::digit_strip();
    gfx::draw_sprite(digits, levelflow::digit_plus, 372, 24);
    levelflow::draw_digits(levelflow::two_digits(g.player_attack + g.weapon_attack), 392, 24, digits);
    gfx::draw_sprite(digits, levelflow::digit_plus, 372, 72);
    // This sum is shown without the limit of 32 that the hearts use.
    levelflow::draw_digits(levelflow::two_digits(g.armor_strength + g.max_energy), 392, 72, digits);
    if (in_endless()) {
        gfx::draw_set_colour(score_brown);
        // Covers the right part of the band before the score is written there.
        gfx::draw_rectangle(480, 0, 768, 120, false);
        gfx::draw_set_colour(gfx::c_white);
        gfx::draw_set_halign(gfx::HAlign::center);
        gfx::draw_text(640, 64, text_get("AM_score"));
        gfx::draw_set_halign(gfx::HAlign::left);
        levelflow::draw_digits(levelflow::padded(std::round(endless_globals().points), 8).substr(0, 8), 584, 88,
                               digits);
    } else {
        gfx::draw_sprite(sprites().get("spr_big_jewel", 16, 16, 8), 4, 576 + levelflow::big_jewel_half,
                         16 + levelflow::big_jewel_half);
        // Fractions are dropped before the limit is applied: 12.9 shows as 12, and 1234 shows as
        // 999.
        levelflow::draw_digits(levelflow::padded(std::min(std::floor(tmp_jewels), 999.0), 3), 616, 80, digits);
    }
}

void PauseButton::draw_pause_page() {
    const double h = rt().view().h;
    draw_status_copy();
    gfx::draw_sprite_ext(button_picture(), image_index, x - rt().view().x, y, 1, 1, 0, gfx::c_white, 1);
    const bool endless = in_endless();
    draw_row(row_restart * h, text_get(endless ? "AM_startover" : "GO_restartlevel"));
    draw_row(row_options * h, text_get("MM_options"));
    draw_row(row_map * h, text_get(endless ? "GO_mainmenu" : "GO_worldmap"));
    // A level without quests ends the page after its three rows.
    if (levelflow_globals().quest_list.size() == 0) return;
    const double solved[3] = {quest1_solved, quest2_solved, quest3_solved};
    const double types[3] = {quest1_type, quest2_type, quest3_type};
    const double nos[3] = {quest1_no, quest2_no, quest3_no};
    const double progs[3] = {quest1_prog, quest2_prog, quest3_prog};
    const double lines[3] = {0.55, 0.70, 0.85};
    for (int i = 0; i < 3; ++i) {
        levelflow::QuestCopy q{solved[i], types[i], nos[i], progs[i]};
        // 1 means solved and -1 failed; other values get the colour of an open quest.
        const gfx::Colour inlay = q.solved == 1    ? levelflow::inlay_solved
                                  : q.solved == -1 ? levelflow::inlay_failed
                                                   : levelflow::inlay_open;
        levelflow::draw_quest_row(i, q, lines[i] * h, inlay);
    }
}

void PauseButton::draw_options_page() {
    const double h = rt().view().h;
    std::vector<OptionsRow> rows;
    // A row that shows text passes -1 where a volume would go, while the volume rows leave the
    // text empty.
    if (!in_endless()) rows.push_back({0.105 * h, text_difficulty, difficulty, -1});
    rows.push_back({0.325 * h, text_music, {}, music_vol});
    rows.push_back({0.545 * h, text_sound, {}, sound_vol});
    rows.push_back({0.765 * h, text_language, language, -1});
    // The namespace is needed because inside the class the plain name finds this member function,
    // which takes no rows.
    menus::draw_options_page(rows);
}

void install_level_pause() {
    fill_slot(board::level_hooks().make_pause_button, &make_pause_button, "level make_pause_button");
}

}  // namespace pelg::menus
