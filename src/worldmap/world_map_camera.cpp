/*
 * Moves the map's view by keeping a camera point and centring the view on it. Each begin step
 * applies the drag, the Horde ride, the tether to the figure, the glides and the map's edges in
 * that order, so a later rule overrides an earlier one. Touch events only record where a drag
 * began; other objects steer the camera through `goto_tower`, `goto_island`, `ride` and `put`.
 */
#include "worldmap/world_map_camera.hpp"

#include <algorithm>
#include <cmath>

#include "state/input_globals.hpp"
#include "platform/runtime/path.hpp"
#include "platform/runtime/runtime.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/world_map_character.hpp"
#include "worldmap/world_map_tower.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
const bool registered = register_kind<WorldMapCamera, Entity>({
    .fields =
        {
            field("save_x", &WorldMapCamera::save_x),
            field("save_y", &WorldMapCamera::save_y),
            field("mouse_pressed", &WorldMapCamera::mouse_pressed),
            field("goto_tower", &WorldMapCamera::goto_tower),
            field("goto_island", &WorldMapCamera::goto_island),
        },
});

// Shortens a vector to at most `most` pixels.
void shorten(double& dx, double& dy, double most) {
    // Keeps the direction: (30, 40) is 50 long, so with `most` 25 it becomes (15, 20). A shorter
    // vector is left alone.
    const double d = std::hypot(dx, dy);
    if (d > most) {
        dx *= most / d;
        dy *= most / d;
    }
}
}  // namespace

WorldMapCamera* the_camera() {
    return has_runtime() ? static_cast<WorldMapCamera*>(rt().first(WorldMapCamera::kind_number)) : nullptr;
}

CameraPoint tethered(double cam_x, double cam_y, double fig_x, double fig_y) {
    // The two limits are applied in turn. The first shortening supplies only x; the second starts
    // from that x and the original `cam_y`, and supplies only y.
    double dx = cam_x - fig_x, dy = cam_y - fig_y;
    shorten(dx, dy, WorldMapCamera::tether_x);
    const double nx = fig_x + dx;
    double ex = nx - fig_x, ey = cam_y - fig_y;
    shorten(ex, ey, WorldMapCamera::tether_y);
    return {nx, fig_y + ey};
}

void WorldMapCamera::on_create() {
    visible = false;
    mouse_pressed = 0;
}

void WorldMapCamera::put(double px, double py) {
    x = px;
    y = py;
    centre_view();
}

void WorldMapCamera::centre_view() const {
    View& v = rt().view();
    // The inner `max` keeps the upper bound from falling below 0, which `std::clamp` does not
    // allow; a view larger than the map stays at 0.
    v.x = std::clamp(x - v.w / 2, 0.0, std::max(0.0, map_width - v.w));
    v.y = std::clamp(y - v.h / 2, 0.0, std::max(0.0, map_height - v.h));
}

void WorldMapCamera::ride(int path, double speed) {
    ride_path = path;
    ride_position = 0;
    ride_speed = speed;
}

void WorldMapCamera::on_screen_pressed(const TouchEvent& t) {
    save_x = x;
    save_y = y;
    save_mx = t.x;
    save_my = t.y;
    mouse_pressed = 1;
}

void WorldMapCamera::on_screen_released(const TouchEvent&) { mouse_pressed = 0; }

void WorldMapCamera::on_begin_step() {
    const InputGlobals& f = input_globals();
    // 1. The drag: the map follows the finger.
    if (mouse_pressed == 1 && f.control == 1) {
        const Finger& finger = rt().touches()[0];
        // Measured from the press, not from the previous frame. With the camera at y 1000 and the
        // finger moving from 600 up to 500, the camera goes to 1100.
        x = save_x + save_mx - finger.x;
        y = save_y + save_my - finger.y;
    }
    // 2. and 3. The glides (their moves come after the tether, below).
    double glide_x = x, glide_y = y;
    bool gliding = false;
    if (f.control == 0 && goto_tower == 1) {
        if (const WorldMapTower* t = the_map_tower()) {
            const double d = std::hypot(t->x - x, t->y - y);
            // Stopping within 8 pixels also keeps the division away from a zero distance.
            if (d > 8) {
                glide_x = x + (t->x - x) / d * glide_speed;
                glide_y = y + (t->y - y) / d * glide_speed;
                gliding = true;
            }
        }
    }
    if (f.control == 0 && goto_island == 1) {
        const double d = std::hypot(secret_island_place.x - x, secret_island_place.y - y);
        if (d > 8) {
            glide_x = x + (secret_island_place.x - x) / d * glide_speed;
            glide_y = y + (secret_island_place.y - y) / d * glide_speed;
            gliding = true;
        }
    }
    // The Horde's travel: the camera rides the path with the cloud.
    if (ride_path > 0) {
        const PathId id = map_path(static_cast<int>(ride_path));
        const double length = id == no_path ? 0 : paths().length(id);
        // `ride_position` is a share of the path, so the speed is divided by its length: 5 on a
        // path of 1000 adds 0.005 a step. Reaching 1 does not end the ride; `ride_path` stays set,
        // which holds the camera there and keeps the tether off.
        ride_position = length > 0 ? std::min(1.0, ride_position + ride_speed / length) : 1;
        if (id != no_path) {
            const PathPoint p = paths().point_at(id, ride_position);
            x = p.x;
            y = p.y;
        }
    }
    // 4. The tether to the walking figure, in the story only.
    if (worldmap_globals().newgameplus != 1 && ride_path <= 0) {
        if (const WorldMapCharacter* c = the_character(); c && c->x > 0) {
            const CameraPoint p = tethered(x, y, c->x, c->y);
            x = p.x;
            y = p.y;
        }
    }
    // Applied after the tether, which would otherwise pull the camera back to the figure at every
    // step.
    if (gliding) {
        x = glide_x;
        y = glide_y;
    }
    // 5. The map's edges.
    const View& v = rt().view();
    // The point itself is held inside, not just the view, so the next drag starts from what is
    // shown. A view 768 wide allows x from 384 to 1152.
    x = std::clamp(x, v.w / 2, std::max(v.w / 2, map_width - v.w / 2));
    y = std::clamp(y, v.h / 2, std::max(v.h / 2, map_height - v.h / 2));
    centre_view();
}

// Takes in changes to the camera point or the view's size made since the begin step.
void WorldMapCamera::on_end_step() { centre_view(); }

}  // namespace pelg::worldmap
