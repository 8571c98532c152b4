/*
 * Lays out the scene where the player picks how hard the story will be and hands that choice to
 * the shared settings. A button holds its level as a number; its timer turns the number into
 * caption, picture and row, and a tap lights that button, stores its level and changes the
 * description bar. The lit state lives in image_index, so frame 1 doubles as the mark of the
 * chosen button. Button setup waits for a timer because the level comes from the layout at the
 * end.
 */
#include "menus/difficulty_select.hpp"

#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::menus {

namespace {

// The bool gives the registration a place to run during static initialisation; its value is not
// read here.
const bool registered_button = register_kind<DifficultyButton, Entity>(
    {.fields = {field("difficulty", &DifficultyButton::difficulty), field("tap_count", &DifficultyButton::tap_count),
                field("text", &DifficultyButton::text)}});
const bool registered_line = register_kind<DifficultyLine, Entity>({.fields = {field("text", &DifficultyLine::text)}});
const bool registered_accept = register_kind<DifficultyAccept, Entity>();
const bool registered_back = register_kind<DifficultyBack, Entity>();

constexpr gfx::Colour line_tint = 9874175;  // red 255, green 170, blue 150
constexpr gfx::Colour caption_yellow = 65535;

int level_of(double d) { return d >= 1 && d <= 4 ? static_cast<int>(d) : 2; }

constexpr const char* button_pictures[] = {"spr_difficulty_button01", "spr_difficulty_button02",
                                           "spr_difficulty_button03", "spr_difficulty_button04"};
// Levels 3 and 4 share a row because one button switches between them.
constexpr double button_rows[] = {0.4, 0.55, 0.7, 0.7};

double view_h() { return rt().view().h; }

void show_description(double level) {
    if (auto* line = static_cast<DifficultyLine*>(rt().first(kind::difficulty_line)))
        line->text = text_get(difficulty_description_key(level));
}

// The scene gives its three buttons their levels as it makes them.
void give_level(Entity& e, double level) { static_cast<DifficultyButton&>(e).difficulty = level; }

}  // namespace

const char* difficulty_caption_key(double level) {
    constexpr const char* keys[] = {"CS_difficulty01", "CS_difficulty02", "CS_difficulty03", "CS_difficulty04"};
    return keys[level_of(level) - 1];
}

const char* difficulty_description_key(double level) {
    constexpr const char* keys[] = {"CS_difficultydesc01", "CS_difficultydesc02", "CS_difficultydesc03",
                                    "CS_difficultydesc04"};
    return keys[level_of(level) - 1];
}

// The level 1 set here stands until the layout's setter replaces it, so refresh waits for the
// timer instead of running now.
void DifficultyButton::on_create() {
    difficulty = 1;
    tap_count = 0;
    image_speed = 0;
    set_timer(0, 1);
}

void DifficultyButton::on_timer(int n) {
    if (n == 0) refresh();
}

void DifficultyButton::refresh() {
    const int level = level_of(difficulty);
    text = text_get(difficulty_caption_key(level));
    sprite_index = sprites().get(button_pictures[level - 1], 48, 16, 2);
    y = button_rows[level - 1] * view_h();
    // The level 2 button selects itself, which puts the stored choice back to 2 whenever it is
    // refreshed.
    if (level == 2) {
        rt().each(kind::difficulty_button, [](Entity& e) { e.image_index = 0; });
        image_index = 1;
        settings_globals().difficulty = 2;
        show_description(2);
    }
}

void DifficultyButton::on_pressed(const TouchEvent&) { tap(); }

// On an unlit button the count goes from 0 to 1, then to 2, 3 and 4; the fifth tap finds 4 and
// swaps levels 3 and 4.
void DifficultyButton::tap() {
    // Must come before the loop below puts out the buttons, or every tap would restart the count.
    if (image_index != 1) tap_count = 0;
    rt().each(kind::difficulty_button, [](Entity& e) { e.image_index = 0; });
    image_index = 1;
    if (real_eq(tap_count, 4)) {
        tap_count = 0;
        if (real_eq(difficulty, 3)) difficulty = 4;
        else if (real_eq(difficulty, 4)) difficulty = 3;
        // refresh brings the new caption and picture a moment later, while the setting and
        // description below already use the swapped level.
        set_timer(0, 1);
    } else {
        tap_count += 1;
    }
    settings_globals().difficulty = difficulty;
    show_description(difficulty);
    audio_play("sfx_menu_shift", effect_priority);
    play_haptic(26);
}

void DifficultyButton::on_draw() {
    if (sprite_index == no_sprite) return;
    gfx::draw_sprite(sprite_index, image_index, x, y);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(x, y, text, image_index == 1 ? caption_yellow : gfx::c_white, 1);
    gfx::draw_set_valign(gfx::VAlign::top);
    gfx::draw_set_halign(gfx::HAlign::left);
}

void DifficultyLine::on_create() {
    text = text_get("CS_difficultydesc02");
    set_timer(0, 1);
}

void DifficultyLine::on_timer(int n) {
    if (n != 0) return;
    const double h = view_h();
    y = 0.8 * h;
    MessageBox* b = rt().create<MessageBox>(160, 0.2 * h);
    b->width = 8;
    b->height = 2;
    b->text = text_get("CS_difficultytitle");
    b->text_halign = b->text_valign = 1;
    msg_head = Ref<MessageBox>(b->id());
}

void DifficultyLine::on_draw_overlay() {
    const SpriteId piece = kit_sprite(spr_message_line, 64, 64, 2, 32, 32);
    // x is a scene position, so the view's left edge is taken off for the overlay; y is used as it
    // stands.
    const double vx = x - rt().view().x;
    const int n = static_cast<int>(width);
    for (int i = 0; i < n; ++i) {
        const bool end = i == 0 || i == n - 1;
        // With width 10 the pieces stand 64 apart from vx to vx + 576; pieces 0 and 9 use the end
        // frame, and the last is turned 180 degrees.
        gfx::draw_sprite_ext(piece, end ? 0 : 1, vx + 64 * i, y, 1, 1, i == n - 1 ? 180 : 0, line_tint, 1);
    }
    gfx::draw_set_valign(gfx::VAlign::middle);
    // Inside the bar's left end piece, clear of its frame (the pieces are drawn from their middle).
    gfx::draw_text_colour(vx + 8, y + 2, text, gfx::c_white, 1);
    gfx::draw_set_valign(gfx::VAlign::top);
}

void DifficultyAccept::on_create() {
    sprite_index = sprites().get("spr_character_accept", 24, 16, 2);
    image_speed = 0;
    image_index = 0;
    // DifficultyBack::press does nothing unless this is 1.
    input_globals().control = 1;
    set_timer(0, 2);
}

void DifficultyAccept::on_timer(int n) {
    if (n == 0) y = 0.9 * view_h();
}

void DifficultyAccept::on_pressed(const TouchEvent&) {
    // One change of scene and one save however often it is tapped while the fade runs.
    if (fade_exists()) return;
    image_index = 1;
    // The new adventure's slot holds the chosen hero from its first moment.
    save();
    load_new_room(scene::intro);
    audio_play("sfx_menu_accept", effect_priority);
    play_haptic(1);
}

void DifficultyAccept::on_draw_overlay() { gfx::draw_sprite(sprite_index, image_index, x, y); }

void DifficultyBack::on_create() {
    sprite_index = sprites().get("spr_character_back", 24, 16, 2);
    image_speed = 0;
    image_index = 0;
    y = 0.9 * view_h();
}

void DifficultyBack::on_pressed(const TouchEvent&) { press(); }

void DifficultyBack::on_key(const KeyEvent& e) {
    if (e.pressed && e.name == "AC Back") press();
}

void DifficultyBack::press() {
    if (!real_eq(input_globals().control, 1) || fade_exists()) return;
    load_new_room(scene::character_select);
    image_index = 1;
    audio_play("sfx_menu_back", effect_priority);
    play_haptic(11);
}

namespace {
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "menus_difficulty_select";
    // The rows 410, 563 and 717 are close to 0.4, 0.55 and 0.7 of a height of 1024; refresh then
    // sets them from the real view height.
    part.layout = {
        Placement{kind::difficulty_button, 384, 410, 0, [](Entity& e) { give_level(e, 1); }},
        Placement{kind::difficulty_button, 384, 563, 0, [](Entity& e) { give_level(e, 2); }},
        Placement{kind::difficulty_button, 384, 717, 0, [](Entity& e) { give_level(e, 3); }},
        Placement{kind::difficulty_line, 96, 820, 0, {}},
        Placement{kind::difficulty_accept, 692, 920, 0, {}},
        Placement{kind::difficulty_back, 76, 920, 0, {}},
    };
    scenes().add_part(scene::difficulty_select, std::move(part));
    return true;
}();
}  // namespace

}  // namespace pelg::menus
