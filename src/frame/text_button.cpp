/*
 * Runs a captioned button from its creation to its action. Creation picks the sprite and sets a
 * short timer, which leaves the creator time to fill in the width and fade; the timer then sizes
 * the touch area, and the step method raises the opacity of a fading button. A press that passes
 * the checks sets `pressed`, and a release while it is set runs act(). A restart asks the shared
 * hooks what to do, so other subsystems can change it without touching the button.
 */
#include "frame/text_button.hpp"

#include <algorithm>
#include <cmath>

#include "frame/frame_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/played_world.hpp"
#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg {

namespace {
const bool registered = register_kind<TextButton, Entity>(
    {.fields = {field("width", &TextButton::width), field("text", &TextButton::text),
                field("action", &TextButton::action), field("action_param", &TextButton::action_param),
                field("top_layer", &TextButton::top_layer), field("fade", &TextButton::fade),
                field("pressed", &TextButton::pressed)}});

// The button's pieces: 96 pixels wide, their origin at the left edge's middle.
SpriteId button_piece() { return kit_sprite(spr_text_button, 96, 96, 3, 0, 48); }

// Fractions are dropped and the result stays within 0 to 64: 3.7 gives 3, 100 gives 64, and a zero
// or negative width gives 0. The cap comes before the cast, so a huge width cannot overflow the
// int.
int cells_of(double width) { return width > 0 ? static_cast<int>(std::min(width, 64.0)) : 0; }

int default_restart_scene(int scene) { return scene == scene::level_tower ? scene::tower_select : scene; }
}  // namespace

RestartHooks& restart_hooks() {
    static RestartHooks hooks{{}, default_restart_scene};
    return hooks;
}

void reset_restart_hooks() { restart_hooks() = RestartHooks{{}, default_restart_scene}; }

void give_button_text(Id target, const std::string& caption) {
    Entity* e = rt().find(target);
    if (!e) return;
    if (auto* t = dynamic_cast<ButtonTarget*>(e)) t->button_text = caption;
    else e->set_field("button_text", Value(caption));
    // The caption is stored before the event runs, so the handler can already read it.
    if (e->alive()) e->event_user(10);
}

void TextButton::on_create() {
    sprite_index = button_piece();
    set_timer(0, 1);
}

void TextButton::on_timer(int n) {
    if (n != 0) return;
    image_xscale = cells_of(width);  // the touch area takes the width
    if (fade == 1) image_alpha = 0;
    faded_in_ = true;
}

void TextButton::on_step() {
    if (fade == 1) image_alpha = std::min(1.0, image_alpha + 0.01);
}

void TextButton::on_pressed(const TouchEvent&) {
    if (real_eq(frame_globals().control, 0) && top_layer != 1) return;
    // A fading button gains 0.01 a step from 0, so it refuses presses for about 90 steps.
    if (real_lt(image_alpha, 0.9)) return;
    if (fade == 1 && !faded_in_) return;  // not shown yet
    pressed = 1;
}

void TextButton::on_released(const TouchEvent&) {
    if (pressed != 1) return;
    act();
    audio_play("sfx_menu_accept", effect_priority);
    play_haptic(1);
    pressed = 0;
}

void TextButton::act() {
    switch (static_cast<int>(action)) {
    case 0: {
        rt().activate_all();
        const int scene = rt().scene();
        if (in_endless()) {
            if (restart_hooks().restart_arcade) restart_hooks().restart_arcade();
        } else {
            save();
        }
        // An empty hook falls back to the default rule, so a restart still has a scene to go to.
        const auto& to = restart_hooks().restart_scene;
        load_new_room(to ? to(scene) : default_restart_scene(scene));
        break;
    }
    case 1: {
        rt().activate_all();
        const double s = action_param;
        // Only a whole number that names a known scene passes; -1 or 2.5 does nothing. The range
        // is tested before the cast, because converting a double that does not fit an int is
        // undefined.
        if (s >= 0 && s == std::floor(s) && s < 1e6 && scenes().find(static_cast<int>(s)))
            load_new_room(static_cast<int>(s));
        break;
    }
    case 2:
        give_button_text(Id::from_value(action_param), text);
        destroy();
        break;
    default:
        break;
    }
}

void TextButton::on_draw_overlay() {
    // A fading button is invisible from the start, before its timer sets the fade going.
    const double alpha = (fade == 1 && !faded_in_) ? 0 : image_alpha;
    const SpriteId piece = button_piece();
    const int cells = cells_of(width);
    const double left = x - rt().view().x;
    for (int i = 0; i < cells; ++i) {
        // Three cells use frames 0, 1 and 2. The first cell is tested first, so a single cell
        // shows frame 0.
        const int frame = i == 0 ? 0 : i == cells - 1 ? 2 : 1;
        gfx::draw_sprite_ext(piece, frame, left + cell * i, y, 1, 1, 0, image_blend, alpha);
    }
    gfx::draw_set_halign(gfx::HAlign::center);
    // Half of a 96-pixel cell is 48, so width 3 centres the caption at 144 and limits it to 276 of
    // the 288 pixels.
    gfx::draw_text_ext_colour(left + 48 * width, y + 2, text, -1, 92 * width, gfx::c_white, alpha);
    gfx::draw_set_halign(gfx::HAlign::left);
}

}  // namespace pelg
