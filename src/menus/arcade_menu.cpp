/*
 * Runs the endless set-up from entities that find one another by kind through the runtime and
 * leave their choices in the endless and frame globals. The controller resets those globals when
 * it is created, spawns the choosers from its timer 0 and draws the panels behind them. A press on
 * a chooser writes its global at once, so nothing has to be collected when the run begins. The
 * shared lock is input_globals().control: the help panel and the welcome window set it to 0 while
 * open, and the choosers and the begin event test it first.
 */
#include "menus/arcade_menu.hpp"

#include <algorithm>
#include <cmath>

#include "frame/message_box.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"

namespace pelg::menus {

namespace {

// Runs at static initialisation for its side effect. The later register_kind calls stand to the
// left of `&& ok`, so an earlier failure does not short-circuit them.
const bool registered = [] {
    bool ok = register_kind<ArcadeMenuController, Entity>(
        {.fields = {field("level_select", &ArcadeMenuController::level_select),
                    field("button_text", &ArcadeMenuController::button_text)}});
    ok = register_kind<ArcadeMenuArrow, Entity>() && ok;
    ok = register_kind<ArcadeMenuDifficulty, Entity>({.fields = {field("difficulty", &ArcadeMenuDifficulty::difficulty),
                                                                 field("text", &ArcadeMenuDifficulty::text)}}) &&
         ok;
    ok = register_kind<ArcadeMenuMode, Entity>({.fields = {field("text", &ArcadeMenuMode::text)}}) && ok;
    ok = register_kind<ArcadeMenuHelp, Entity>(
             {.fields = {field("show_help", &ArcadeMenuHelp::show_help), field("page", &ArcadeMenuHelp::page),
                         field("text", &ArcadeMenuHelp::text)}}) &&
         ok;
    ok = register_kind<ArcadeMenuTutorialArrow, Entity>() && ok;
    ok = register_kind<ArcadeMenuTutorial, Entity>(
             {.fields = {field("text", &ArcadeMenuTutorial::text),
                         field("button_text", &ArcadeMenuTutorial::button_text)}}) &&
         ok;
    ok = register_kind<ArcadeMenuBack, Entity>() && ok;
    return ok;
}();

struct Biome {
    int scene;
    const char* key;
};
// The row number is what level_select holds, from 0 for the meadow to 12 for the horde, and
// level_list is filled by the same index, so names and scenes stay paired. A row too few would
// leave a null key at the end; one too many would not compile.
constexpr Biome biomes[arcade_biome_count] = {
    {scene::level_meadow, "WM_levelmeadow"}, {scene::level_forest, "WM_levelforest"},
    {scene::level_cave, "WM_levelcave"},     {scene::level_dark_forest, "WM_levelhaunted"},
    {scene::level_ruins, "WM_levelruins"},   {scene::level_graveyard, "WM_levelgraveyard"},
    {scene::level_swamp, "WM_levelswamp"},   {scene::level_sea, "WM_levelsea"},
    {scene::level_desert, "WM_leveldesert"}, {scene::level_snowfield, "WM_levelsnowfield"},
    {scene::level_temple, "WM_leveltemple"}, {scene::level_tower, "WM_leveltower"},
    {scene::level_horde, "WM_levelhorde"},
};

constexpr const char* difficulty_pictures[] = {"spr_arcade_menu_difficulty01", "spr_arcade_menu_difficulty02",
                                               "spr_arcade_menu_difficulty03", "spr_arcade_menu_difficulty04",
                                               "spr_arcade_menu_difficulty05"};
constexpr const char* difficulty_captions[] = {"AM_difficulty01", "AM_difficulty02", "AM_difficulty03",
                                               "AM_difficulty04", "AM_difficulty05"};
// turn() wraps with a literal 3 and on_draw_overlay prints "/3", so a page added here needs both
// changed.
constexpr const char* help_pages[] = {"AM_tutorial02", "AM_tutorial03", "AM_tutorial04"};
constexpr gfx::Colour chosen_silver = 12632256;
constexpr double begin_depth = 100;
constexpr double panel_depth = -1000;  // the panels' veil covers "Begin!"

double view_h() { return rt().view().h; }
bool free_input() { return real_eq(input_globals().control, 1); }

// White text over three black copies shifted right, down and both.
void heading(double x, double y, const std::string& text) {
    gfx::draw_set_halign(gfx::HAlign::center);
    for (auto [dx, dy] : {std::pair{4.0, 0.0}, std::pair{0.0, 4.0}, std::pair{4.0, 4.0}})
        gfx::draw_text_colour(x + dx, y + dy, text, gfx::c_black, 1);
    gfx::draw_text_colour(x, y, text, gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
}

// A chooser's caption centred on its picture: white, or silver and shifted while chosen.
void caption(const Entity& e, const std::string& text, double wrap) {
    // image_index is the choice itself: the press handlers set it to 0 on the whole group and then
    // to 1 on the pressed button, and the caption follows it.
    const bool chosen = real_eq(e.image_index, 1);
    const double shift = chosen ? 4 : 0;
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_ext_colour(e.x + shift, e.y + shift, text, -1, wrap, chosen ? chosen_silver : gfx::c_white, 1);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

// The veil and the framed panel of the help pages and the welcome window, the text in it.
void draw_text_panel(const std::string& text) {
    const double h = view_h();
    const View& v = rt().view();
    gfx::draw_sprite_stretched_ext(sprites().get("spr_black_veil", 4, 4, 1), 0, 0, 0, v.w, v.h, gfx::c_black, 0.6);
    const SpriteId piece = kit_sprite(spr_message_box, 64, 64, 3, 32, 32);
    constexpr int w = 11, rows = 10;
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < rows; ++j) {
            int frame = 2;
            double angle = 90;
            const bool left = i == 0, right = i == w - 1, top = j == 0, bottom = j == rows - 1;
            // Corners use frame 0, edges frame 1, and inner cells keep frame 2. At angle 0 both
            // pieces fit the left side, and the angle grows by 90 from left to bottom to right to
            // top: the top-left corner has 0, the bottom-left 90, the bottom-right 180, the
            // top-right 270. The sides are tested first because the corners belong to them.
            if (left || right) {
                frame = (top || bottom) ? 0 : 1;
                angle = left ? ((!top && bottom) ? 90 : 0) : (top ? 270 : 180);
            } else if (top) {
                frame = 1;
                angle = 270;
            } else if (bottom) {
                frame = 1;
                angle = 90;
            }
            gfx::draw_sprite_ext(piece, frame, 96 + 64 * i, 0.2 * h + 32 + 64 * j, 1, 1, angle, gfx::c_white, 1);
        }
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_text_ext_colour(80, 0.2 * h + 16, text, -1, 608, gfx::c_white, 1);
}

ArcadeMenuController* controller() {
    return static_cast<ArcadeMenuController*>(rt().first(kind::arcade_menu_controller));
}

}  // namespace

int arcade_biome_scene(int index) { return biomes[std::clamp(index, 0, arcade_biome_count - 1)].scene; }
const char* arcade_biome_key(int index) { return biomes[std::clamp(index, 0, arcade_biome_count - 1)].key; }

// ---------------------------------------------------------------- the controller

void ArcadeMenuController::on_create() {
    level_select = 0;
    for (int i = 0; i < arcade_biome_count; ++i) level_list[static_cast<std::size_t>(i)] = text_get(biomes[i].key);
    text_start_level = text_get("AM_startlevel");
    text_difficulty = text_get("AM_difficulty");
    text_game_mode = text_get("AM_gamemode");
    // These defaults must agree with what the screen shows as chosen: level_select 0 with the
    // meadow, and the first difficulty and first mode button, which on_timer creates with
    // image_index 1. A run begun without touching a chooser uses them as they stand.
    EndlessGlobals& e = endless_globals();
    frame_globals().current_room = scene::level_meadow;
    e.arcade_difficulty = 1;
    e.arcade_mode = 0;
    // The flag lives in the globals, so it outlasts this entity. It is set when the window is
    // created, not when it is closed: leaving by Back with the window open still counts as having
    // seen it.
    if (real_eq(e.arcade_tutorial, 0)) {
        rt().create(kind::arcade_menu_tutorial, 0, 0);
        e.arcade_tutorial = 1;
    }
    set_timer(0, 2);
}

void ArcadeMenuController::on_timer(int n) {
    if (n != 0) return;
    const double h = view_h(), w = 768;
    // The arrow's picture is also its direction: on_pressed steps back for image_index 0 and
    // forward for 1. The heights 0.18, 0.41 and 0.64 used in this method are the panel rows of
    // on_draw, so both places have to move together.
    if (Entity* a = rt().create(kind::arcade_menu_arrow, 96, 0.18 * h + 132)) a->image_index = 0;
    if (Entity* a = rt().create(kind::arcade_menu_arrow, w - 96, 0.18 * h + 132)) a->image_index = 1;
    constexpr double across[] = {0.15, 0.325, 0.5, 0.675, 0.85};
    for (int i = 0; i < 5; ++i) {
        auto* b = static_cast<ArcadeMenuDifficulty*>(
            rt().create(kind::arcade_menu_difficulty_buttons, across[i] * w, 0.41 * h + 132));
        if (!b) continue;
        b->difficulty = i + 1;
        b->sprite_index = sprites().get(difficulty_pictures[i], 24, 20, 2);
        b->text = text_get(difficulty_captions[i]);
        b->image_index = i == 0 ? 1 : 0;
    }
    if (auto* m = static_cast<ArcadeMenuMode*>(rt().create(kind::arcade_menu_mode, 0.3 * w, 0.64 * h + 132))) {
        m->text = text_get("AM_gamemode01");
        m->image_index = 1;
    }
    if (auto* m = static_cast<ArcadeMenuMode*>(rt().create(kind::arcade_menu_mode, 0.7 * w, 0.64 * h + 132)))
        m->text = text_get("AM_gamemode02");
    if (auto* b = rt().create<TextButton>(192, 0.925 * h)) {
        b->width = 4;
        b->text = text_get("CH_challengebegin");
        // The button is handed this entity's id, not a pointer to it. Beginning the run is event
        // 10 in on_user, which checks the lock again, since the button stays on the screen while a
        // panel is open.
        b->action = 2;
        b->action_param = id().value();
        b->top_layer = 0;
        b->depth = begin_depth;
    }
}

void ArcadeMenuController::on_user(int n) {
    if (n != 10) return;
    if (free_input()) load_new_room(scene::level_arcade);
}

void ArcadeMenuController::on_draw() {
    const double h = view_h(), w = 768;
    // The scene's backdrop, as on the other menus.
    gfx::draw_sprite_tiled_ext(sprites().get("spr_menu_backdrop", 32, 32, 1), 0, 0, 0, 1, 1, gfx::c_white, 0.35);
    const SpriteId panel = sprites().get("spr_arcade_menu_bg", 176, 48, 1);
    for (double row : {0.18, 0.41, 0.64}) gfx::draw_sprite(panel, 0, w / 2, row * h);
    gfx::draw_sprite(sprites().get("spr_arcade_menu_level_select", 112, 22, 1), 0, w / 2, 0.2 * h + 110);
    heading(w / 2, 0.18 * h + 24, text_start_level);
    heading(w / 2, 0.41 * h + 24, text_difficulty);
    heading(w / 2, 0.64 * h + 24, text_game_mode);
    // level_select is a real and also a registered field, so it is truncated and clamped before it
    // indexes the array, although the arrows themselves store just 0 to 12.
    const int i = std::clamp(static_cast<int>(level_select), 0, arcade_biome_count - 1);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_ext_colour(w / 2, 0.2 * h + 110, level_list[static_cast<std::size_t>(i)], -1, 384, gfx::c_white, 1);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

// ---------------------------------------------------------------- the choosers

void ArcadeMenuArrow::on_create() {
    sprite_index = sprites().get("spr_options_arrow", 24, 24, 2);
    image_speed = 0;
}

void ArcadeMenuArrow::on_pressed(const TouchEvent&) {
    if (!free_input()) return;
    ArcadeMenuController* c = controller();
    if (!c) return;
    const int step = real_eq(image_index, 0) ? -1 : 1;
    // The count is added before the remainder because % keeps the sign of a negative number in
    // C++. From 0 a step back gives (0 - 1 + 13) % 13 = 12, the horde; from 12 a step forward
    // gives 26 % 13 = 0, the meadow.
    const int at = (static_cast<int>(c->level_select) + step + arcade_biome_count) % arcade_biome_count;
    c->level_select = at;
    // The begin event loads the same scene for all biomes, so the choice travels to the run in
    // current_room.
    frame_globals().current_room = biomes[at].scene;
    audio_play("sfx_menu_shift", effect_priority);
    play_haptic(1);
}

void ArcadeMenuDifficulty::on_create() { image_speed = 0; }

void ArcadeMenuDifficulty::on_pressed(const TouchEvent&) {
    if (!free_input()) return;
    rt().each(kind::arcade_menu_difficulty_buttons, [](Entity& e) { e.image_index = 0; });
    image_index = 1;
    // The field is a real that can be set by name, so it is brought to a whole number from 1 to 5:
    // 2.6 becomes 3, 0 becomes 1 and 9 becomes 5.
    endless_globals().arcade_difficulty = std::clamp(std::round(difficulty), 1.0, 5.0);
    audio_play("sfx_menu_accept", effect_priority);
    play_haptic(1);
}

void ArcadeMenuDifficulty::on_draw() {
    draw_self();
    caption(*this, text, 90);
}

void ArcadeMenuMode::on_create() {
    sprite_index = sprites().get("spr_arcade_menu_mode", 64, 20, 2);
    image_speed = 0;
}

// The group is cleared before this button is marked, since the clearing covers this button too.
// The mode is then found by looking both captions up again and comparing; if a language gave both
// the same words, the first test would win and set mode 0.
void ArcadeMenuMode::on_pressed(const TouchEvent&) {
    if (!free_input()) return;
    rt().each(kind::arcade_menu_mode, [](Entity& e) { e.image_index = 0; });
    image_index = 1;
    // The caption tells the mode, in whatever language the texts are.
    if (text == text_get("AM_gamemode01")) endless_globals().arcade_mode = 0;
    else if (text == text_get("AM_gamemode02")) endless_globals().arcade_mode = 1;
    audio_play("sfx_menu_accept", effect_priority);
    play_haptic(1);
}

void ArcadeMenuMode::on_draw() {
    draw_self();
    caption(*this, text, 240);
}

// ---------------------------------------------------------------- help, welcome and back

void ArcadeMenuHelp::on_create() {
    sprite_index = sprites().get("spr_arcade_menu_help", 16, 16, 2);
    image_speed = 0;
    depth = panel_depth;
    show_help = 0;
    page = 0;
    text = text_get(help_pages[0]);
}

void ArcadeMenuHelp::on_pressed(const TouchEvent&) {
    // While the panel is closed, a lock held by something else, such as the welcome window, lets
    // the press make its sound but open nothing. While it is open the lock is the panel's own, so
    // the press must get through to close it.
    if (real_eq(show_help, 0) && !free_input()) {
        audio_play("sfx_menu_shift", effect_priority);
        play_haptic(26);
        return;
    }
    toggle();
    audio_play("sfx_menu_shift", effect_priority);
    play_haptic(26);
}

// Opening takes the lock and creates the page arrows; closing gives the lock back and destroys
// them. Closing sets control to 1 without remembering the earlier value, which holds because
// on_pressed opens the panel just when control was 1. The page is left alone, so the panel reopens
// where it was closed.
void ArcadeMenuHelp::toggle() {
    const double h = view_h();
    if (real_eq(show_help, 0)) {
        show_help = 1;
        image_index = 1;
        input_globals().control = 0;
        if (Entity* a = rt().create(kind::arcade_menu_tutorial_arrow, 512, 0.2 * h + 660)) a->image_index = 0;
        if (Entity* a = rt().create(kind::arcade_menu_tutorial_arrow, 624, 0.2 * h + 660)) a->image_index = 1;
    } else {
        show_help = 0;
        image_index = 0;
        input_globals().control = 1;
        rt().each(kind::arcade_menu_tutorial_arrow, [](Entity& e) { e.destroy(); });
    }
}

void ArcadeMenuHelp::turn(int by) {
    // Adding 3 keeps the sum from going negative: page 0 turned by -1 gives 2, and page 2 turned
    // by 1 gives 6 % 3 = 0.
    page = (static_cast<int>(page) + by + 3) % 3;
    text = text_get(help_pages[static_cast<int>(page)]);
}

void ArcadeMenuHelp::on_key(const KeyEvent& e) {
    if (!e.pressed || e.name != "AC Back" || real_eq(show_help, 0)) return;
    toggle();
    audio_play("sfx_menu_accept", effect_priority);
    play_haptic(1);
}

void ArcadeMenuHelp::on_draw_overlay() {
    if (real_eq(show_help, 1)) {
        draw_text_panel(text);
        gfx::draw_set_halign(gfx::HAlign::right);
        gfx::draw_text_colour(768 - 80, 0.2 * view_h() + 16, std::to_string(static_cast<int>(page) + 1) + "/3",
                              gfx::c_white, 1);
        gfx::draw_set_halign(gfx::HAlign::left);
    }
    // Drawn after the panel so that the button stays visible over the veil and can be pressed to
    // close it.
    gfx::draw_sprite(sprite_index, image_index, x, y);
}

void ArcadeMenuTutorialArrow::on_create() {
    sprite_index = sprites().get("spr_savefile_arrow", 16, 16, 2);
    image_speed = 0;
    depth = panel_depth - 1;
}

// No lock test here: these arrows exist while the help panel is open, when control is 0, and the
// test would make them dead.
void ArcadeMenuTutorialArrow::on_pressed(const TouchEvent&) {
    if (auto* help = static_cast<ArcadeMenuHelp*>(rt().first(kind::arcade_menu_help)))
        help->turn(real_eq(image_index, 0) ? -1 : 1);
}

void ArcadeMenuTutorialArrow::on_draw_overlay() { gfx::draw_sprite(sprite_index, image_index, x, y); }

void ArcadeMenuTutorial::on_create() {
    depth = panel_depth;
    text = text_get("AM_tutorial01");
    input_globals().control = 0;
    set_timer(0, 1);
}

// Takes the lock again at every step, so other code that sets control to 1 cannot free the
// choosers while the window is up.
void ArcadeMenuTutorial::on_begin_step() { input_globals().control = 0; }

void ArcadeMenuTutorial::on_timer(int n) {
    if (n == 0) {
        if (auto* b = rt().create<TextButton>(144, 0.865 * view_h())) {
            b->width = 5;
            b->text = text_get("CA_close");
            b->action = 2;
            b->action_param = id().value();
            b->top_layer = 1;
            b->depth = panel_depth - 1;
        }
    } else if (n == 1) {
        // The lock is released together with destroy(): released earlier, it would be taken back
        // by on_begin_step.
        input_globals().control = 1;
        destroy();
    }
}

void ArcadeMenuTutorial::on_user(int n) {
    // Closing waits for timer 1, so the choosers are still locked while the press on Close is
    // being handled.
    if (n == 10) set_timer(1, 2);
}

void ArcadeMenuTutorial::on_draw_overlay() { draw_text_panel(text); }

void ArcadeMenuBack::on_create() {
    sprite_index = sprites().get("spr_character_back", 24, 16, 2);
    image_speed = 0;
    image_index = 0;
    depth = panel_depth - 1;
}

void ArcadeMenuBack::on_pressed(const TouchEvent&) { press(); }

void ArcadeMenuBack::on_key(const KeyEvent& e) {
    if (e.pressed && e.name == "AC Back") press();
}

void ArcadeMenuBack::press() {
    // A scene change already fading ignores further presses, so touch and key together cannot ask
    // for the scene twice. The input lock is not tested, which is what lets Back work under an
    // open panel.
    if (fade_exists()) return;
    image_index = 1;
    audio_play("sfx_menu_back", effect_priority);
    play_haptic(11);
    load_new_room(scene::arcade_character_select);
}

void ArcadeMenuBack::on_draw_overlay() { gfx::draw_sprite(sprite_index, image_index, x, y); }

namespace {
// The scene starts with these three entities alone. The arrows, choosers, begin button and welcome
// window are created later by the controller, and the page arrows by the help button.
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "menus_arcade_menu";
    part.layout = {
        Placement{kind::arcade_menu_controller, 0, 0, 0, {}},
        Placement{kind::arcade_menu_help, 64, 168, 0, {}},
        Placement{kind::arcade_menu_back, 76, 920, 0, {}},
    };
    scenes().add_part(scene::arcade_setup, std::move(part));
    return true;
}();
}  // namespace

}  // namespace pelg::menus
