/*
 * Moves the hero's figure along the map paths and draws it. `set_world_path` puts the figure on
 * one end of a route and sets a signed speed; `on_step` turns that speed into a share of the
 * path's length, reads the map point back from the path and takes the heading from the distance
 * moved. The facing is read from the heading at the start of a step, so a turn shows one step
 * after the movement that caused it.
 */
#include "worldmap/world_map_character.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/path.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/hero_index.hpp"
#include "progression/progression_globals.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/routes.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
const bool registered = register_kind<WorldMapCharacter, Entity>({
    .fields =
        {
            field("map_path", &WorldMapCharacter::map_path),
            field("position", &WorldMapCharacter::position),
            field("pa_speed", &WorldMapCharacter::pa_speed),
            field("walk_dir", &WorldMapCharacter::walk_dir),
            field("player_image", &WorldMapCharacter::player_image),
        },
});

SpriteId hero_picture() {
    const std::string_view name = progression::hero_picture_name(progression_globals().player);
    return sprites().get(name.empty() ? "spr_noble_male" : name, 32, 32, 28);
}
}  // namespace

WorldMapCharacter* the_character() {
    return has_runtime() ? static_cast<WorldMapCharacter*>(rt().first(WorldMapCharacter::kind_number)) : nullptr;
}

double facing_for(double heading) { return axis_heading_360(heading); }

// The facings start at frames 0, 7, 14 and 21, and the whole part of the phase is added: facing
// 180 at phase 2.7 gives 14 + 2 = 16.
int figure_frame(double facing, double phase) {
    const int base = facing == 90 ? 7 : facing == 180 ? 14 : facing == 270 ? 21 : 0;
    return base + std::clamp(static_cast<int>(std::floor(phase)), 0, 3);
}

void WorldMapCharacter::on_create() {
    sprite_index = hero_picture();
    image_speed = 0;
    depth = -10;
}

void WorldMapCharacter::place_on_path(int path, double at) {
    map_path = path;
    position = std::clamp(at, 0.0, 1.0);
    const PathId id = worldmap::map_path(path);
    if (id == no_path) return;
    const PathPoint p = paths().point_at(id, position);
    x = p.x;
    y = p.y;
}

void WorldMapCharacter::on_step() {
    // 1. The facing from the heading it last moved in.
    walk_dir = facing_for(heading);
    // 2. The walk phase, each of four frames for ten frames.
    player_image += 0.1;
    // Sums of 0.1 are inexact and could stop just short of 4, so the wrap comes a hair early.
    if (player_image >= 4 - 0.00001) player_image -= 4;
    // 3. Along the path, held within its ends.
    const PathId id = worldmap::map_path(static_cast<int>(map_path));
    if (id != no_path && pa_speed != 0) {
        const double length = paths().length(id);
        if (length > 0) {
            const double before_x = x, before_y = y;
            // Dividing by the length keeps the speed in pixels: 5 on a 500-pixel path adds 0.01 a
            // step, about 100 steps in all.
            position = std::clamp(position + pa_speed / length, 0.0, 1.0);
            const PathPoint p = paths().point_at(id, position);
            x = p.x;
            y = p.y;
            // Once held at an end the figure does not move, and a zero offset has no direction, so
            // the old heading stays.
            if (x != before_x || y != before_y) {
                // Map y grows downward, so it is negated: a move of (0, 5) gives -90, which
                // becomes 270.
                double d = std::atan2(-(y - before_y), x - before_x) * 180 / 3.14159265358979;
                if (d < 0) d += 360;
                heading = d;
            }
        }
    }
    // 4. At a path's end it faces the viewer.
    if (position == 0 || position == 1) walk_dir = 270;
    // 5. The frame shown.
    image_index = figure_frame(walk_dir, player_image);
}

void WorldMapCharacter::on_draw() {
    // A soft shadow under the feet, then the hero.
    gfx::draw_set_colour(gfx::c_black);
    gfx::draw_set_alpha(0.3);
    gfx::draw_circle(x, y - 2, 18, false);
    gfx::draw_set_alpha(1);
    gfx::draw_set_colour(gfx::c_white);
    sprite_index = hero_picture();
    draw_self();
}

// A route replaces path and position at once, so a figure in mid-walk would jump;
// `WorldMapIcon::tap` checks `standing()` first.
void set_world_path(double from, double to) {
    WorldMapCharacter* c = the_character();
    if (!c) return;
    const auto route = find_world_route(worldmap_globals().world_grid, from, to);
    if (!route) return;
    if (route->forward) {
        c->place_on_path(route->path, 0);
        c->pa_speed = WorldMapCharacter::walk_speed;
    } else {
        c->place_on_path(route->path, 1);
        c->pa_speed = -WorldMapCharacter::walk_speed;
    }
}

}  // namespace pelg::worldmap
