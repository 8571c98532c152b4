/*
 * Runs the map's small decorations and the caravan button. Clouds and birds move by their `speed`
 * and `direction`; their steps only carry them round the map's edges, and their draws put a shadow
 * at the entity's own place and the picture `height` above it. The button is pinned to the view
 * instead of the map, and a tap counts only if both press and release reach it. It then stores the
 * icon under the hero and changes the scene.
 */
#include "worldmap/map_objects.hpp"

#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/world_map_character.hpp"
#include "worldmap/world_map_icon.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
// Each call stands to the left of `&& ok`, so a registration that fails does not keep the later
// ones from being tried.
const bool registered = [] {
    bool ok = register_kind<WorldMapMarker, Entity>();
    ok = register_kind<WorldMapSideMarker, Entity>() && ok;
    ok = register_kind<WorldMapClouds, Entity>({.fields = {field("height", &WorldMapClouds::height)}}) && ok;
    ok = register_kind<WorldMapBirds, Entity>(
             {.fields = {field("height", &WorldMapBirds::height), field("flies_left", &WorldMapBirds::flies_left)}}) &&
         ok;
    ok = register_kind<WorldMapCaravan, Entity>({.fields = {field("pressed", &WorldMapCaravan::pressed)}}) && ok;
    ok = register_kind<WorldMapNgpMarker, Entity>() && ok;
    return ok;
}();
constexpr double shadow_alpha = 0.4;
}  // namespace

void WorldMapMarker::on_create() {
    sprite_index = sprites().get("spr_world_map_marker", 8, 8, 1);
    depth = -1;
}

void WorldMapSideMarker::on_create() {
    sprite_index = sprites().get("spr_world_map_side_marker", 8, 8, 1);
    depth = -1;
}

// --- clouds

void WorldMapClouds::on_create() {
    height = 32;
    image_speed = 0;
    // About three clouds in ten are big. The random frame goes with the frame count given to
    // `get`, 0 to 1 for two and 0 to 2 for three, and `image_speed` 0 keeps it for the cloud's
    // whole life.
    if (rng().real() < 0.3) {
        sprite_index = sprites().get("spr_world_map_big_clouds", 64, 32, 2);
        image_index = static_cast<double>(rng().whole(0, 1));
    } else {
        sprite_index = sprites().get("spr_world_map_clouds", 32, 16, 3);
        image_index = static_cast<double>(rng().whole(0, 2));
    }
    speed = 1;
    direction = 315;
    depth = -100;
}

void WorldMapClouds::on_step() {
    // Only the right and lower edges are tested, since the drift goes right and down. Taking off
    // more than the map's size puts the cloud outside the far edge: x 1537 becomes -383, y 5633
    // becomes -127.
    if (x > map_width) x -= map_width + 384;
    if (y > map_height + 256) y -= map_height + 384;
}

void WorldMapClouds::on_draw() {
    gfx::draw_sprite_silhouette(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_black, shadow_alpha);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

// --- birds

void WorldMapBirds::on_create() {
    sprite_index = sprites().get("spr_world_map_birds", 12, 8, 4);
    image_speed = 0.5;
    height = static_cast<double>(rng().whole(64, 80));
    depth = -101;
    fly(false);
}

// Sets direction, mirroring and `flies_left` together, because `on_step` chooses the edge to test
// by `flies_left`; turning a bird by `direction` alone would let it leave the map for good.
void WorldMapBirds::fly(bool left) {
    flies_left = left ? 1 : 0;
    speed = 2;
    direction = left ? 180 : 0;
    image_xscale = left ? -1 : 1;
}

void WorldMapBirds::on_step() {
    // Worked out before x is shifted, as the shift can make the test false and y would then keep
    // its old value. Flying right, 1537 becomes -255; flying left, -1 becomes 1791.
    const bool wrapped = (flies_left == 0 && x > map_width) || (flies_left == 1 && x < 0);
    if (flies_left == 0 && x > map_width) x -= map_width + 256;
    if (flies_left == 1 && x < 0) x += map_width + 256;
    if (wrapped) y = static_cast<double>(rng().whole(256, static_cast<long long>(map_height) - 256));
}

void WorldMapBirds::on_draw() {
    gfx::draw_sprite_silhouette(sprite_index, image_index, x, y, image_xscale, 1, 0, gfx::c_black, shadow_alpha);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, 1, 0, gfx::c_white, 1);
}

// --- the caravan button

WorldMapCaravan* the_caravan_button() {
    return has_runtime() ? static_cast<WorldMapCaravan*>(rt().first(WorldMapCaravan::kind_number)) : nullptr;
}

void WorldMapCaravan::on_create() {
    sprite_index = sprites().get("spr_world_map_caravan", 32, 24, 2);
    image_speed = 0;
    image_index = 0;
    depth = -1000;
    on_step();
}

void WorldMapCaravan::on_step() {
    // The entity's place is in map coordinates and has to follow the view. With the view at (100,
    // 2000) and 1200 high it is (772, 3120), while the overlay draws the button at (672, 1120).
    const View& v = rt().view();
    x = v.x + screen_x;
    y = v.y + v.h - from_bottom;
}

void WorldMapCaravan::on_pressed(const TouchEvent&) {
    if (visible) pressed = 1;
}

void WorldMapCaravan::on_released(const TouchEvent&) {
    // The press is cleared before the checks, so a refused tap leaves nothing behind.
    const bool was = pressed == 1;
    pressed = 0;
    InputGlobals& f = input_globals();
    FrameGlobals& frame = frame_globals();
    if (!was || !visible || f.control != 1) return;
    image_index = 1;
    const Entity* stand = worldmap_globals().newgameplus == 1 ? static_cast<const Entity*>(the_ngp_marker())
                                                              : static_cast<const Entity*>(the_character());
    const WorldMapCharacter* c = the_character();
    // A walking figure is between icons, so no icon is looked up and `map_id_of` gets null. The
    // new-game-plus marker never counts as walking.
    const bool walking = worldmap_globals().newgameplus != 1 && c && !c->standing();
    const WorldMapIcon* icon = (stand && !walking) ? icon_at(stand->x, stand->y) : nullptr;
    frame.world_map_id = map_id_of(icon);
    audio_play("sfx_menu_accept");
    play_haptic(1);
    load_new_room(scene::caravan);
}

// A finger lifted anywhere ends the press, so one that slid off the button cannot be completed by
// a later release on it. For the same release, `on_released` has to run before this.
void WorldMapCaravan::on_screen_released(const TouchEvent&) { pressed = 0; }

void WorldMapCaravan::on_draw_overlay() {
    if (!visible) return;
    const View& v = rt().view();
    gfx::draw_sprite(sprite_index, image_index, screen_x, v.h - from_bottom);
}

// --- the new-game-plus marker

WorldMapNgpMarker* the_ngp_marker() {
    return has_runtime() ? static_cast<WorldMapNgpMarker*>(rt().first(WorldMapNgpMarker::kind_number)) : nullptr;
}

void WorldMapNgpMarker::on_create() {
    sprite_index = sprites().get("spr_world_map_ngp_marker", 16, 20, 2);
    image_speed = 0;
    image_index = progression_globals().gender == 1 ? 1 : 0;
    depth = -10;
}

void WorldMapNgpMarker::on_draw() {
    gfx::draw_set_colour(gfx::c_black);
    gfx::draw_set_alpha(0.3);
    gfx::draw_circle(x, y - 2, 14, false);
    gfx::draw_set_alpha(1);
    gfx::draw_set_colour(gfx::c_white);
    draw_self();
}

}  // namespace pelg::worldmap
