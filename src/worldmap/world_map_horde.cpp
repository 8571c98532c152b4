/*
 * Carries the Horde's cloud along a map path and hands the map back to the player at its end.
 * `travel` sets the path and speed, `on_step` advances the ride while `fade` is 0, and `arrive`
 * settles figure, camera, icon and save before it sets `fade` to 1. From then on the same
 * `on_step` grows and thins the cloud until it destroys itself.
 */
#include "worldmap/world_map_horde.hpp"

#include <algorithm>

#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/path.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/map_objects.hpp"
#include "worldmap/world_map_camera.hpp"
#include "worldmap/world_map_character.hpp"
#include "worldmap/world_map_icon.hpp"
#include "worldmap/world_map_progress.hpp"

namespace pelg::worldmap {

namespace {
const bool registered = register_kind<WorldMapHorde, Entity>({
    .fields = {field("fade", &WorldMapHorde::fade), field("rot", &WorldMapHorde::rot),
               field("ride_position", &WorldMapHorde::ride_position)},
});
}  // namespace

void WorldMapHorde::on_create() {
    sprite_index = sprites().get("spr_world_map_horde_cloud", 64, 48, 1);
    image_speed = 0;
    image_xscale = image_yscale = 0.4;
    depth = -20;
    if (WorldMapCaravan* c = the_caravan_button()) c->visible = false;
    particles_ = particle_horde_world_map(*this);
}

void WorldMapHorde::on_destroy() { particles_.free(); }

void WorldMapHorde::travel(int path, double speed) {
    ride_path = path;
    ride_position = 0;
    ride_speed = speed;
    const PathId id = map_path(path);
    if (id == no_path) return;
    const PathPoint p = paths().point_at(id, 0);
    x = p.x;
    y = p.y;
}

void WorldMapHorde::on_step() {
    if (fade == 0) {
        input_globals().control = 0;
        image_angle -= 1;
        image_xscale = image_yscale = rng().real_range(0.3, 0.5);
        particles_.set_region(x - 16, x + 16, y - 16, y + 16, gfx::EmitterShape::ellipse,
                              gfx::EmitterDistribution::even);
        particles_.burst(1);
        const PathId id = map_path(static_cast<int>(ride_path));
        const double length = id == no_path ? 0 : paths().length(id);
        // Speed over length gives the share covered in a step: 16 on an 800-pixel path adds 0.02.
        // A missing or empty path counts as finished, so the cloud arrives at once and input does
        // not stay off.
        ride_position = length > 0 ? std::min(1.0, ride_position + ride_speed / length) : 1;
        if (id != no_path) {
            const PathPoint p = paths().point_at(id, ride_position);
            x = p.x;
            y = p.y;
        }
        if (ride_position >= 1) arrive();
        return;
    }
    image_angle -= rot;
    rot += 1;
    image_xscale = image_yscale = image_xscale + 0.02;
    // Opacity is tied to size: the first fading step gives scale 0.42 and opacity 0.58, and the
    // cloud is gone after about thirty steps.
    image_alpha = 1 - image_xscale;
    if (image_xscale > 1) {
        input_globals().control = 1;
        destroy();
    }
}

// Runs once per ride, since `fade` = 1 sends later steps to the fading half. `current_room` is set
// before `save_with_symbol` is called; keep that order so the new place is already the current one
// when saving.
void WorldMapHorde::arrive() {
    if (WorldMapCharacter* c = the_character()) {
        c->place_on_path(58, 0);
        c->pa_speed = 0;
    }
    if (WorldMapCamera* cam = the_camera()) {
        cam->ride_path = -1;
        cam->put(horde_x, horde_y);
    }
    if (WorldMapIcon* i = icon_at(horde_x, horde_y)) i->open();
    if (WorldMapCaravan* c = the_caravan_button()) c->visible = true;
    frame_globals().current_room = scene::level_horde;
    save_with_symbol();
    input_globals().control = 1;
    fade = 1;
    image_xscale = image_yscale = 0.4;
}

void WorldMapHorde::on_draw() { draw_self(); }

}  // namespace pelg::worldmap
