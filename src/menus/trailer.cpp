/*
 * Registers three entities and a trailer scene while the program starts, through the initialisers
 * of two constants, so nothing has to call into them. The beta notice runs on a single timer,
 * while the farewell is a state machine: its step handler moves `phase` on, and a timer and the
 * player's taps supply the steps it can't take alone. Both end by loading the main menu. The
 * trailer scene places its controller and tiles first, then gives the tiles their pieces; from
 * there the controller only adds butterflies and counts up the smoke height.
 */
#include "menus/trailer.hpp"

#include <algorithm>
#include <array>

#include "board/tile.hpp"
#include "frame/frame_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/scene_change.hpp"
#include "ids/board_kinds.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "worlds/meadow/meadow_life.hpp"

namespace pelg::menus {

namespace {
const bool registered = [] {
    register_kind<BetaDisclaimer, Entity>({});
    register_kind<DemoEnd, Entity>(
        {.fields = {field("phase", &DemoEnd::phase), field("wait_for_input", &DemoEnd::wait_for_input)}});
    register_kind<GiftrailerController, Entity>(
        {.fields = {field("horde_y", &GiftrailerController::horde_y), field("active", &GiftrailerController::active)}});
    return true;
}();

// The trailer stage: three rows of six cells, the controller off the board.
const bool trailer_scene = [] {
    ScenePart part;
    part.owner = "menus";
    part.layout.push_back(Placement{kind::giftrailer_controller, 0, 0, 0, {}});
    for (int i = 0; i < 18; ++i) {
        // Six cells to a row, by centre: i = 8 gives column 2 and row 1, so x 320, y 448.
        const double x = 64 + 128.0 * (i % 6), y = 320 + 128.0 * (i / 6);
        part.layout.push_back(Placement{kind::tile, x, y, 0, {}});
    }
    part.creation_code = [] {
        // The nth tile visited takes the nth piece, so this relies on `each` visiting tiles in
        // placement order. The bound keeps an extra tile from reading past the table.
        int i = 0;
        rt().each<board::Tile>([&](board::Tile& t) {
            if (i < 18) t.set_piece(trailer_pieces[i].kind, trailer_pieces[i].rotation);
            ++i;
        });
    };
    scenes().add_part(scene::giftrailer, std::move(part));
    return true;
}();
}  // namespace

// The lines live as long as the program, so the reference stays valid. A number outside 0 to 4
// gives the nearest line.
const std::string& demo_end_line(int n) {
    static const std::array<std::string, 5> lines = {
        "You did it! You saved the whole universe!!",
        "Thanks a lot for playing the beta version and helping to improve the game.",
        "Don't forget to fill in the online survey about your experience and send every bug you find my way.",
        "I hope you enjoyed the game and will consider to buy it when it is finished.",
        "So, keep playing if you want to explore the other classes and thanks again!"};
    return lines[static_cast<std::size_t>(std::clamp(n, 0, 4))];
}

void BetaDisclaimer::on_create() { set_timer(0, 180); }

void BetaDisclaimer::on_timer(int n) {
    if (n == 0) load_new_room(scene::main_menu);
}

void BetaDisclaimer::on_draw() {
    const gfx::HAlign ha = gfx::draw_get_halign();
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::middle);
    gfx::draw_text_ext_colour(384, rt().view().h / 2,
                              "This is the beta version of Pelgarune.##It is not a finished product!##Please don't "
                              "distribute this game in any form.###Thanks",
                              -1, 700, gfx::c_white, 1);
    gfx::draw_set_halign(ha);
}

void DemoEnd::on_create() {
    sprite_index = sprites().get("spr_demo_end", 32, 32, 4);
    image_speed = 0.05;
    set_timer(2, 45);
}

void DemoEnd::on_timer(int n) {
    if (n == 2 && phase == 0) phase = 1;
}

// Reuses the open message box, or makes a new one if the stored id no longer finds any. Timer 0
// has no handler of its own; its 60 frames only mark how long the picture talks.
void DemoEnd::show(int line) {
    auto* b = static_cast<MessageBox*>(rt().find(Id::from_value(box)));
    if (!b) {
        b = rt().create<MessageBox>(96, 576);
        b->width = 10;
        b->height = 3;
        box = b->id().value();
    }
    b->text = demo_end_line(line);
    set_timer(0, 60);
}

void DemoEnd::on_step() {
    if (phase == 0) frame_globals().control = 0;
    if (phase == 1) {
        show(0);
        phase = 2;
    } else if (phase == 2 || phase == 5 || phase == 8 || phase == 11 || phase == 14) {
        wait_for_input = 1;
        phase += 1;
    } else if (phase == 4 || phase == 7 || phase == 10 || phase == 13) {
        show((static_cast<int>(phase) - 1) / 3);
        phase += 1;
    } else if (phase >= 16) {
        load_new_room(scene::main_menu);
    }
    // Talking (frames 1 to 3) while a new line shows, else idle on frames 0 and 1.
    if (timer(0) > 0) {
        image_speed = 0.2;
        if (image_index >= 1 && image_index < 2) image_index = 2;
        if (image_index >= 4) image_index = 2;
    } else {
        image_speed = 0.05;
        if (image_index >= 2) image_index = 0;
    }
}

// Clearing the flag first lets one tap count once per line, so quick taps can't skip a phase.
void DemoEnd::on_screen_pressed(const TouchEvent&) {
    if (wait_for_input != 1) return;
    wait_for_input = 0;
    phase += 1;
}

void GiftrailerController::on_create() {
    horde_y = 0;
    active = 0;
}

void GiftrailerController::on_step() {
    if (rng().whole(0, 100) == 0) {
        const double sx = rng().whole(0, 1) == 0 ? -40 : rt().scene_state().width + 40;
        const double sy = static_cast<double>(rng().whole(50, static_cast<long long>(rt().view().h) - 50));
        rt().create<worlds::Butterfly>(sx, sy);
    }
    // The band the smoke would rise in: x 0 to 768, y 850 - horde_y to 870. It streams no
    // particles, so the band stays empty.
    if (active == 1) horde_y += 0.55;
}

void GiftrailerController::on_key(const KeyEvent& k) {
    if (k.pressed && k.name == "Up") active = 1;
}

}  // namespace pelg::menus
