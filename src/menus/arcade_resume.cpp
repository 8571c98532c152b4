/*
 * Offers a saved endless run or a new one and carries out the choice once it is accepted. The line
 * entity loads the saved run into the globals when it is created and builds its card from them;
 * the choice buttons then push their pick into the line and into the accept button, which acts on
 * it. The entities find each other by kind through the runtime and skip a partner that is absent.
 * Buttons, line and accept set their height from timer 0 as a fraction of the view height, so
 * their heights in the layout are provisional.
 */
#include "menus/arcade_resume.hpp"

#include <cmath>

#include "frame/message_box.hpp"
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
#include "state/endless_globals.hpp"
#include "state/input_globals.hpp"

namespace pelg::menus {

namespace {

const bool registered = [] {
    register_kind<ArcadeResumeButton, Entity>(
        {.fields = {field("resume", &ArcadeResumeButton::resume), field("text", &ArcadeResumeButton::text)}});
    register_kind<ArcadeResumeAccept, Entity>({.fields = {field("resume", &ArcadeResumeAccept::resume)}});
    register_kind<ArcadeResumeLine, Entity>(
        {.fields = {field("text", &ArcadeResumeLine::text), field("load_select", &ArcadeResumeLine::load_select),
                    field("width", &ArcadeResumeLine::width), field("move_id", &ArcadeResumeLine::move_id)}});
    register_kind<ArcadeResumeBack, Entity>({});
    return true;
}();

constexpr gfx::Colour line_tint = 9874175;  // red 255, green 170, blue 150
constexpr gfx::Colour caption_yellow = 65535;
constexpr int resume_music = 9;

double view_h() { return rt().view().h; }
// 0 is Continue and any other value counts as New Game, for the buttons and the accept alike.
bool continue_chosen(double resume) { return real_eq(resume, 0); }

ArcadeResumeLine* line() { return static_cast<ArcadeResumeLine*>(rt().first(kind::arcade_resume_line)); }
ArcadeResumeAccept* accept() { return static_cast<ArcadeResumeAccept*>(rt().first(kind::arcade_resume_accept)); }

void give_choice(Entity& e, double resume) { static_cast<ArcadeResumeButton&>(e).resume = resume; }

}  // namespace

// ---- the choices

void ArcadeResumeButton::on_create() {
    sprite_index = sprites().get("spr_difficulty_button02", 48, 16, 2);
    image_speed = 0;
    image_index = 0;
    set_timer(0, 1);
}

// Reads `resume` after creation rather than in on_create, because the layout's set-up function
// gives the value from outside. Continue starts with picture 1, the chosen look, to match the
// accept's first `resume` of 0 and the line's `load_select` of 1. On a view 1024 high the two
// buttons stand at 460.8 and 614.4.
void ArcadeResumeButton::on_timer(int n) {
    if (n != 0) return;
    const bool cont = continue_chosen(resume);
    text = text_get(cont ? "AM_resume" : "AM_newgame");
    y = (cont ? 0.45 : 0.6) * view_h();
    image_index = cont ? 1 : 0;
}

void ArcadeResumeButton::on_pressed(const TouchEvent&) { choose(); }

void ArcadeResumeButton::choose() {
    // The choice buttons, this one included, are cleared first and the pressed one is marked
    // after; the other order would leave none marked.
    rt().each(kind::arcade_resume_button, [](Entity& e) { e.image_index = 0; });
    image_index = 1;
    const bool cont = continue_chosen(resume);
    if (ArcadeResumeLine* l = line()) {
        l->text = text_get(cont ? "AM_resumedesc" : "AM_newgamedesc");
        l->load_select = cont ? 1 : 0;
    }
    if (ArcadeResumeAccept* a = accept()) a->resume = cont ? 0 : 1;
    audio_play("sfx_menu_shift");
    play_haptic(1);
}

void ArcadeResumeButton::on_draw() {
    gfx::draw_sprite(sprite_index, image_index, x, y);
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(x, y, text, image_index == 1 ? caption_yellow : gfx::c_white, 1);
    gfx::draw_set_halign(gfx::HAlign::left);
}

// ---- accept

void ArcadeResumeAccept::on_create() {
    sprite_index = sprites().get("spr_character_accept", 24, 16, 2);
    image_speed = 0;
    image_index = 0;
    resume = 0;
    input_globals().control = 1;
    audio_play_music_new(resume_music, true);
    set_timer(0, 2);
}

void ArcadeResumeAccept::on_timer(int n) {
    if (n == 0) y = 0.9 * view_h();
}

void ArcadeResumeAccept::on_pressed(const TouchEvent&) { press(); }

void ArcadeResumeAccept::press() {
    // Neither the fade that opened the screen nor one already asked for: one load, one change.
    if (fade_exists()) return;
    image_index = 1;
    if (continue_chosen(resume)) {
        // The run is read now and stays in the file until the resumed run plays: the
        // endless scene's stage end removes it on its first frame.
        if (arcade_run_saved()) {
            // The reset goes before the load; in the other order it would act on the run just
            // read.
            reset_data();
            load_arcade(false);
        }
        load_new_room(scene::level_arcade);
    } else {
        // The line entity has already loaded the saved run to draw its card, so a new game clears
        // the loaded mark and resets before the character select opens.
        endless_globals().arcade_loaded = 0;
        reset_data();
        load_new_room(scene::arcade_character_select, false);
    }
    audio_play("sfx_menu_accept");
    play_haptic(1);
}

void ArcadeResumeAccept::on_draw_overlay() {
    gfx::draw_sprite(sprite_index, image_index, x - rt().view().x, y - rt().view().y);
}

// ---- the line and the card

void ArcadeResumeLine::on_create() {
    // A look at the saved run: it stays in the file.
    load_arcade(false);
    // Must follow the load, since the card is built from the globals.
    card = run_card_from_globals();
    text = text_get("AM_resumedesc");
    load_select = 1;
    width = 10;
    move_id = 0;
    set_timer(0, 1);
}

void ArcadeResumeLine::on_timer(int n) {
    if (n == 0) y = 0.8 * view_h();
}

void ArcadeResumeLine::on_draw_overlay() {
    const SpriteId piece = kit_sprite(spr_message_line, 64, 64, 2, 32, 32);
    const double vx = x - rt().view().x;
    // A width that is NaN or infinite gives no pieces, and other values are held to 0 to 12 before
    // the conversion to int. 10 gives pieces at offsets 0 to 576; 3.7 gives three.
    const int n = static_cast<int>(std::isfinite(width) ? std::clamp(width, 0.0, 12.0) : 0);
    for (int i = 0; i < n; ++i) {
        // Picture 0 is an end and picture 1 the middle. The last piece is the end turned by 180
        // degrees, so that it closes the right side.
        const bool end = i == 0 || i == n - 1;
        gfx::draw_sprite_ext(piece, end ? 0 : 1, vx + 64 * i, y, 1, 1, i == n - 1 ? 180 : 0, line_tint, 1);
    }
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_colour(vx + 8, y + 2, text, gfx::c_white, 1);
    // With New Game chosen the drawing stops here, so the hero's walk below also stands still
    // until Continue is picked again.
    if (!real_eq(load_select, 1)) return;

    const double h = view_h();
    // A view 1024 high gives top 199.68 and mid 302.08, so the dark panel runs from 163.68 down to
    // 366.08.
    const double top = 0.195 * h, mid = 0.295 * h;
    gfx::draw_set_colour(gfx::c_black);
    gfx::draw_set_alpha(0.5);
    gfx::draw_rectangle(32, top - 36, 736, mid + 64, false);
    gfx::draw_set_alpha(1);
    draw_run_card(card, RunCardStyle{top, mid, false, move_id});
    gfx::draw_set_colour(gfx::c_white);
    gfx::draw_set_halign(gfx::HAlign::left);
    // The walk advances with the drawing, not with a step: 0.1 a draw, back to 0 at 4, so a cycle
    // takes 40 draws.
    move_id += 0.1;
    if (real_ge(move_id, 4)) move_id = 0;
}

// ---- back

void ArcadeResumeBack::on_create() {
    depth = 1000;  // its world-layer draw is the scene's backdrop, under the choices
    sprite_index = sprites().get("spr_character_back", 24, 16, 2);
    image_speed = 0;
    image_index = 0;
    y = 0.9 * view_h();
}

void ArcadeResumeBack::on_pressed(const TouchEvent&) { press(); }

void ArcadeResumeBack::on_key(const KeyEvent& e) {
    // Acts on the key going down, so letting it go does not ask a second time.
    if (e.pressed && e.name == "AC Back") press();
}

void ArcadeResumeBack::press() {
    if (!fade_exists()) image_index = 1;
    load_new_room(scene::main_menu);
    play_haptic(11);
}

void ArcadeResumeBack::on_draw() {
    // The scene's backdrop, as on the other menus.
    gfx::draw_sprite_tiled_ext(sprites().get("spr_menu_backdrop", 32, 32, 1), 0, 0, 0, 1, 1, gfx::c_white, 0.35);
}

void ArcadeResumeBack::on_draw_overlay() {
    gfx::draw_sprite(sprite_index, image_index, x - rt().view().x, y - rt().view().y);
}

namespace {
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "menus_arcade_resume";
    // `give_choice` may run before or after the button's on_create, which leaves `resume` alone;
    // it has to run before the button's timer, which picks text, place and picture from it.
    part.layout = {
        Placement{kind::arcade_resume_button, 384, 460, 0, [](Entity& e) { give_choice(e, 0); }},
        Placement{kind::arcade_resume_button, 384, 614, 0, [](Entity& e) { give_choice(e, 1); }},
        Placement{kind::arcade_resume_line, 96, 820, 0, {}},
        Placement{kind::arcade_resume_accept, 692, 920, 0, {}},
        Placement{kind::arcade_resume_back, 76, 920, 0, {}},
    };
    scenes().add_part(scene::arcade_resume, std::move(part));
    return true;
}();
}  // namespace

}  // namespace pelg::menus
