#include "worlds/tower/tower_floors_exit_missions_and_floor_change.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/save_file.hpp"
#include "frame/scene_change.hpp"
#include "ids/board_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/levelflow_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/font.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "plans/tower_floors.hpp"
#include "state/board_globals.hpp"
#include "state/input_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/tower/tower_stairs.hpp"

namespace pelg::worlds {

namespace {

const bool registered = register_kind<TowerFade, Entity>({
    .fields = {field("fade_alpha", &TowerFade::fade_alpha), field("fade_out", &TowerFade::fade_out),
               field("floor_alpha", &TowerFade::floor_alpha), field("fade_step", &TowerFade::fade_step)},
});

// Where the stairs stand before the first floor moves them.
constexpr double first_down_x = 64, first_down_y = 960;
constexpr double first_up_x = 704, first_up_y = 320;

// The tower scene's own layout, before the board's controller builds the first floor:
// the field's 34 tiles, the two stairs and the floor change.
const bool scene_registered = [] {
    ScenePart part;
    part.owner = "tower";
    part.rank = scene::part_tower_field;
    for (int j = 0; j < plans::tower_side; ++j)
        for (int i = 0; i < plans::tower_side; ++i) {
            const double x = plans::tower_left + plans::tower_cell * i, y = plans::tower_top + plans::tower_cell * j;
            KindNumber k = kind::tile;
            if (x == first_down_x && y == first_down_y) k = kind::tower_stairs_down;
            if (x == first_up_x && y == first_up_y) k = kind::tower_stairs_up;
            part.layout.push_back(Placement{k, x, y, 0, {}});
        }
    part.layout.push_back(Placement{kind::tower_fade, 0, 0, 0, {}});
    scenes().add_part(scene::level_tower, std::move(part));
    return true;
}();

}  // namespace

bool tower_checkpoint(int floor_index) { return floor_index > 0 && (floor_index + 1) % 5 == 0; }

TowerFade::TowerFade() = default;

void TowerFade::on_create() { depth = -9000; }

void TowerFade::on_step() {
    BoardGlobals& g = board_globals();
    // 1. The cover darkens or clears by a twentieth a frame.
    fade_step = std::clamp(fade_step + (fade_out == 1 ? 1 : -1), 0, tower_fade_frames);
    fade_alpha = static_cast<double>(fade_step) / tower_fade_frames;
    // 2. Input is given back in the first frame of darkening and the last of clearing, and
    // held off while the cover is any darker; a clear cover leaves it alone.
    if (fade_step == 1) input_globals().control = 1;
    else if (fade_step > 1) input_globals().control = 0;
    // 3. At black: the next floor, or the results after the last.
    if (fade_step == tower_fade_frames) {
        const int floor_index = static_cast<int>(std::floor(g.progress));
        if (floor_index < tower_last_floor) {
            g.progress = floor_index + 1;
            WorldMapGlobals& w = worldmap_globals();
            const int reached = floor_index + 1;
            if (reached > w.tower_level_unlocked && tower_checkpoint(reached)) {
                w.tower_level_unlocked = reached;
                save();
                rt().create(kind::save_symbol, 0, 0);
            }
            plans::get_tower_level();
            floor_alpha = 8;
            fade_out = 0;
        } else if (rt().count(kind::level_end) == 0) {
            rt().create(kind::level_end, 0, 0);
        }
    }
    // 4. The floor number fades.
    if (floor_alpha > 0) floor_alpha -= 0.1;
}

void TowerFade::on_draw_overlay() {
    draw_fade_layer(fade_alpha);
    if (floor_alpha <= 0) return;
    const double a = std::min(1.0, floor_alpha);
    const gfx::Colour keep = gfx::draw_get_colour();
    gfx::draw_set_alpha(a);
    gfx::draw_set_colour(gfx::c_black);
    const View& v = rt().view();
    gfx::draw_rectangle(v.x + 56, v.y + 216, v.x + 152, v.y + 312, false);
    const SpriteId digits = sprites().find("spr_tower_digits");
    const int number = static_cast<int>(std::floor(board_globals().progress)) + 1;
    if (sprites().valid(digits)) {
        const std::string text = std::to_string(number);
        const double w = 24;  // one digit's width on the screen, at art scale 4 (6 art pixels)
        double px = v.x + 108 - w * static_cast<double>(text.size() - 1) / 2;
        for (char c : text) {
            gfx::draw_sprite_ext(digits, c - '0', px, v.y + 268, 1, 1, 0, gfx::c_white, a);
            px += w;
        }
    }
    gfx::draw_set_alpha(1);
    gfx::draw_set_colour(keep);
    gfx::draw_set_font(gfx::font_text);
    gfx::draw_set_halign(gfx::HAlign::left);
}

}  // namespace pelg::worlds
