/*
 * Builds the help texts and shows them in a veiled box, either when the help button is pressed or
 * unasked as the first-visit box. The button picks its page from the controller's caravan_pos and
 * keeps the text in help_text, so drawing does not build it again. Both entities write
 * input_globals().control, 0 when they open and 1 when they close, so a new way to close either
 * one must restore it too. Both draw through draw_help_box.
 */
#include "caravan/caravan_help.hpp"

#include <algorithm>
#include <cmath>

#include "caravan/caravan_frame.hpp"
#include "caravan/caravan_rules.hpp"
#include "state/input_globals.hpp"
#include "frame/message_box.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "state/progression_globals.hpp"

namespace pelg::caravan {

namespace {
const bool registered = [] {
    bool ok = register_kind<CaravanHelp, Entity>(
        {.fields = {field("show_help", &CaravanHelp::show_help), field("help_text", &CaravanHelp::help_text)}});
    ok = register_kind<CaravanTutorial, Entity>() && ok;
    return ok;
}();

// The explanation keys of an ability's two values; an empty key means no line.
struct HelpKeys {
    int ability;
    const char* value1;
    const char* value2;
};
// Rows are found by their ability number, so their order does not matter. Numbers 1 to 25 each
// have one row; 0, the empty slot, has none.
constexpr HelpKeys help_keys[] = {
    {1, "CA_tutorial0301", "CA_tutorial0302"},
    {6, "CA_tutorial0309", "CA_tutorial0310"},
    {15, "CA_tutorial0301", "CA_tutorial0316"},
    {18, "CA_tutorial0320", ""},
    {21, "CA_tutorial0320", "CA_tutorial0323"},
    {3, "CA_tutorial0303", "CA_tutorial0304"},
    {5, "CA_tutorial0305", "CA_tutorial0304"},
    {7, "CA_tutorial0311", "CA_tutorial0304"},
    {8, "CA_tutorial0312", "CA_tutorial0304"},
    {11, "CA_tutorial0317", "CA_tutorial0304"},
    {12, "", "CA_tutorial0304"},
    {17, "CA_tutorial0303", "CA_tutorial0304"},
    {19, "CA_tutorial0321", "CA_tutorial0304"},
    {22, "CA_tutorial0324", "CA_tutorial0304"},
    {23, "CA_tutorial0324", "CA_tutorial0304"},
    {2, "CA_tutorial0306", ""},
    {4, "CA_tutorial0307", "CA_tutorial0308"},
    {9, "CA_tutorial0313", "CA_tutorial0314"},
    {10, "CA_tutorial0315", ""},
    {13, "", "CA_tutorial0302"},
    {14, "CA_tutorial0318", "CA_tutorial0319"},
    {16, "CA_tutorial0322", "CA_tutorial0327"},
    {20, "CA_tutorial0318", "CA_tutorial0326"},
    {24, "", "CA_tutorial0301"},
    {25, "", "CA_tutorial0325"},
};

const HelpKeys* keys_of(double ability) {
    for (const HelpKeys& k : help_keys)
        if (real_eq(k.ability, ability)) return &k;
    // Null tells trainer_help_lines to skip the slot, which is how an empty slot adds no text.
    return nullptr;
}

double view_h() { return rt().view().h; }
constexpr int help_veil_alpha_percent = 60;

void accept() {
    audio_play("sfx_menu_accept");
    play_haptic(1);
}
}  // namespace

std::string trainer_help_lines(double one, double two, double three) {
    std::string out;
    const double slots[3] = {one, two, three};
    for (int s = 0; s < 3; ++s) {
        const HelpKeys* k = keys_of(slots[s]);
        if (!k) continue;
        bool first = true;
        for (int v = 0; v < 2; ++v) {
            const char* key = v == 0 ? k->value1 : k->value2;
            if (!*key) continue;
            // The label is looked up at level 1 whatever level the hero has, since these lines
            // explain what a value means and not how large it is.
            const std::string l = progression::get_ability_effect(slots[s], 1, v == 0 ? 4 : 5, text_lookup()).text();
            // A double # sets an ability's first line apart from what comes before, except in slot
            // one. With slots 1, 0 and 18 the result is two lines with a single #, nothing for the
            // empty slot, then one line with ##.
            out += (s > 0 && first) ? "##" : "#";
            out += l + ": " + text_get(key);
            // Cleared only once a line is written, so an ability whose first key is empty still
            // gets its ## on the second value.
            first = false;
        }
    }
    return out;
}

std::string help_page_text(int site) {
    switch (site) {
    case site_merchant:
        return text_get("CA_tutorial02");
    case site_trainer: {
        const ProgressionGlobals& p = progression_globals();
        return text_get("CA_tutorial03") +
               trainer_help_lines(p.ability_slot_one, p.ability_slot_two, p.ability_slot_three);
    }
    case site_enchantress:
        return text_get("CA_tutorial04");
    case site_bank:
        return text_get("CA_tutorial05");
    default:
        // An empty string is the sign for no page, and press() then leaves the box closed.
        return "";
    }
}

void draw_help_box(int cw, int ch, const std::string& text) {
    const View& v = rt().view();
    gfx::draw_sprite_tiled_ext(sprites().get("spr_caravan_veil", 8, 8, 1), 0, 0, 0, 1, 1, gfx::c_white,
                               help_veil_alpha_percent / 100.0);
    const SpriteId piece = kit_sprite(spr_message_box, 64, 64, 3, 32, 32);
    // Centred across the view, whatever its width of cells.
    const double bx = (v.w - 64.0 * cw) / 2, by = 0.2 * v.h;
    for (int i = 0; i < cw; ++i) {
        for (int j = 0; j < ch; ++j) {
            // Frame 0 is a corner, 1 an edge and 2 the inside; the angle turns the one corner and
            // the one edge to each side. The left column needs 0 degrees, the top 270, the right
            // 180 and the bottom 90, and the corners 0, 270, 180 and 90 clockwise from the top
            // left.
            int frame = 2;
            double angle = 90;
            if (i == 0) {
                frame = (j == 0 || j == ch - 1) ? 0 : 1;
                angle = (j != 0 && j == ch - 1) ? 90 : 0;
            } else if (i == cw - 1) {
                frame = (j == 0 || j == ch - 1) ? 0 : 1;
                angle = j == 0 ? 270 : 180;
            } else if (j == 0) {
                frame = 1;
                angle = 270;
            } else if (j == ch - 1) {
                frame = 1;
                angle = 90;
            }
            // The pieces are placed by their middle, hence the 32 added to the corner of each
            // 64-px cell.
            gfx::draw_sprite_ext(piece, frame, bx + 32 + 64 * i, by + 32 + 64 * j, 1, 1, angle, gfx::c_white, 1);
        }
    }
    // The text inside the frame, as far from it on the right as on the left.
    const gfx::HAlign halign = gfx::draw_get_halign();
    // The alignment is shared drawing state, so the caller's setting is saved and put back after
    // the text.
    const gfx::VAlign valign = gfx::draw_get_valign();
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::top);
    // The wrap width leaves 32 px on both sides: 11 cells are 704 wide and give 640 for the text.
    gfx::draw_text_ext_colour(bx + 32, by + 24, text, -1, 64.0 * cw - 64, gfx::c_white, 1);
    gfx::draw_set_halign(halign);
    gfx::draw_set_valign(valign);
}

// --- the help button

void CaravanHelp::on_create() {
    sprite_index = sprites().get("spr_caravan_help", 20, 20, 2);
    image_speed = 0;
    image_index = 0;
    show_help = 0;
    depth = -1000;
    on_begin_step();
}

// The button follows the view until it reaches farthest_x and then stays behind in the world. With
// the view at 3072 it is at 3632, or 560 on the screen; at 3456 it stops at 3792, or 336; at 3840
// it is at -48, and its 40-px half-width leaves nothing to touch in view.
void CaravanHelp::on_begin_step() { x = std::min(rt().view().x + screen_x_max, farthest_x); }

double CaravanHelp::screen_x() const { return std::min(screen_x_max, x - rt().view().x); }

void CaravanHelp::on_screen_pressed(const TouchEvent& e) {
    if (std::fabs(e.x - screen_x()) < half && std::fabs(e.y - screen_y) < half) press();
}

void CaravanHelp::press() {
    // Closing does not ask input_on(), because opening the page has itself set control to 0.
    if (show_help > 0) {
        show_help = 0;
        image_index = 0;
        input_globals().control = 1;
    } else if (input_on()) {
        const CaravanController* c = the_caravan();
        // Without a controller the site is 0, which has no page, so nothing opens.
        const std::string text = help_page_text(c ? static_cast<int>(std::lround(c->caravan_pos)) : 0);
        if (!text.empty()) {
            show_help = 1;
            image_index = 1;
            help_text = text;
            input_globals().control = 0;
        }
    }
    // Reached on every press, so the sound and the haptic also come when no page opened.
    accept();
}

void CaravanHelp::on_key(const KeyEvent& e) {
    // The key closes a page but does not open one.
    if (!e.pressed || e.name != "AC Back" || show_help < 1) return;
    show_help = 0;
    image_index = 0;
    input_globals().control = 1;
    accept();
}

void CaravanHelp::on_draw_overlay() {
    if (show_help > 0) draw_help_box(11, 12, help_text);
    gfx::draw_sprite(sprite_index, image_index, screen_x(), screen_y);
}

// --- the first-visit box

void CaravanTutorial::on_create() {
    depth = -900;
    input_globals().control = 0;
    set_timer(0, 1);
}

// Repeated every step, so that if something else turns control on while the box is up, the lock
// returns.
void CaravanTutorial::on_begin_step() { input_globals().control = 0; }

void CaravanTutorial::on_timer(int n) {
    if (n != 0) return;
    // The close button is made by the timer and not in on_create. It carries this entity's id as
    // its parameter, so it can find the box it belongs to.
    auto* b = rt().create<TextButton>(band_left(site_merchant) + 144, 0.865 * view_h());
    b->width = 5;
    b->text = text_get("CA_close");
    b->action = 2;
    b->action_param = id().value();
    b->top_layer = 1;
    b->depth = -950;
}

void CaravanTutorial::on_user(int n) {
    // Event 10 is the one way the box closes; the Back key calls it as well, so control is
    // restored in a single place.
    if (n != 10) return;
    input_globals().control = 1;
    destroy();
}

void CaravanTutorial::on_key(const KeyEvent& e) {
    if (e.pressed && e.name == "AC Back") on_user(10);
}

void CaravanTutorial::on_draw_overlay() { draw_help_box(11, 10, text_get("CA_tutorial01")); }

}  // namespace pelg::caravan
