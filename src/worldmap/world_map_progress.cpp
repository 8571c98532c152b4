/*
 * Turns the last room played into the map's state on entry, then leaves the visible part to
 * timers. on_create either sets the timer for the new-game-plus set-up or runs story_entry, which
 * picks up to three paths, places the figure and the camera and sets the timer for a slow or an
 * instant reveal. Both reveals read path_main, path_second and path_side, and the slow one also
 * counts along them with marker_number, so story_entry has to run first. The figure, the icons and
 * the camera are looked up here, not created.
 */
#include "worldmap/world_map_progress.hpp"

#include <cmath>

#include "state/caravan_globals.hpp"
#include "state/endless_globals.hpp"
#include "frame/achievements.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/save_symbol.hpp"
#include "frame/sound.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/path.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/storage/ini_file.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/map_objects.hpp"
#include "worldmap/world_map_camera.hpp"
#include "worldmap/world_map_character.hpp"
#include "worldmap/world_map_horde.hpp"
#include "worldmap/world_map_icon.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
const bool registered = register_kind<WorldMapProgress, Entity>({
    .fields =
        {
            field("path_main", &WorldMapProgress::path_main),
            field("path_second", &WorldMapProgress::path_second),
            field("path_side", &WorldMapProgress::path_side),
            field("marker_number", &WorldMapProgress::marker_number),
        },
});

constexpr int music_map = 2;
constexpr int music_horde_travel = 7;
constexpr int achievement_all_challenges = 24;
constexpr int cloud_count = 20, bird_count = 6;
constexpr double cloud_gap = 384, bird_gap = 512;
constexpr int placement_tries = 200;
constexpr double horde_travel_speed = 16;

bool is_boss_scene(double s) {
    return s == scene::level_forest_boss || s == scene::level_ruins_boss || s == scene::level_sea_boss;
}

// The icon that stands on a path's point (the first icon covering it).
WorldMapIcon* icon_on_point(int path, bool last) {
    const auto& pts = map_path_points(path);
    if (pts.empty()) return nullptr;
    const PathPoint& p = last ? pts.back() : pts.front();
    return icon_at(p.x, p.y);
}

void open_end_icon(int path, bool main) {
    if (WorldMapIcon* i = icon_on_point(path, true)) {
        i->open();
        if (main && is_boss_scene(i->goto_scene)) i->image_index = 4;
    }
}

// A random whole point at least 128 inside the map, drawn again (within a bound) while it
// lies nearer than `gap` to a point of that kind already placed.
PathPoint spread_point(KindNumber kind, double gap) {
    PathPoint p;
    // When all 200 draws land too near, the loop ends with the last one still in p, so the gap is
    // a wish and not a guarantee. With none of the kind placed yet, nearest gives null and the
    // first draw is taken.
    for (int attempt = 0; attempt < placement_tries; ++attempt) {
        p.x = static_cast<double>(rng().whole(128, static_cast<long long>(map_width) - 128));
        p.y = static_cast<double>(rng().whole(128, static_cast<long long>(map_height) - 128));
        const Entity* near = rt().nearest(p.x, p.y, kind);
        if (!near || std::hypot(near->x - p.x, near->y - p.y) >= gap) break;
    }
    return p;
}
}  // namespace

// The four numbers are main, second, side and side_challenge: the forest boss gives main path 16,
// second path 24 and side path 18, which leads to challenge 2. Rooms without a side path carry
// challenge 0.
Reveal reveal_for(double room) {
    using namespace scene;
    const int r = static_cast<int>(room);
    // Only whole room numbers match: 11.5 is cut to 11, differs from it, and so gives no paths
    // instead of those of room 11.
    if (r != room) return {};
    switch (r) {
    case tutorial:
    case level_tutorial:
        return {11, -1, -1, 0};
    case level_meadow:
        return {12, -1, 13, 1};
    case level_forest:
        return {15, -1, -1, 0};
    case level_forest_boss:
        return {16, 24, 18, 2};
    case level_cave:
        return {21, -1, 22, 3};
    case level_dark_forest:
        return {25, -1, 26, 4};
    case level_ruins:
        return {29, -1, -1, 0};
    case level_ruins_boss:
        return {28, 31, 32, 5};
    case level_graveyard:
        return {35, -1, 36, 6};
    case level_swamp:
        return {38, -1, 40, 7};
    case level_sea:
        return {39, -1, -1, 0};
    case level_sea_boss:
        return {42, 44, 45, 8};
    case level_desert:
        return {48, -1, 49, 9};
    case level_snowfield:
        return {51, -1, 52, 10};
    case level_temple:
        return {54, -1, 55, 11};
    case level_tower:
        return {57, -1, -1, 0};
    case level_horde:
        return {58, -1, -1, 0};
    default:
        return {};
    }
}

// A listed level is its own target, both tower scenes share one, and challenge01 to challenge11
// are tested as a range, so their numbers must stay consecutive. The caller takes -1 as no icon to
// look for.
int camera_target_scene(double room) {
    using namespace scene;
    const int r = static_cast<int>(room);
    if (r != room) return -1;
    switch (r) {
    case level_meadow:
    case level_forest:
    case level_cave:
    case level_dark_forest:
    case level_ruins:
    case level_graveyard:
    case level_swamp:
    case level_sea:
    case level_desert:
    case level_snowfield:
    case level_temple:
    case level_horde:
    case level_secret_boss:
        return r;
    // The tower's floors are entered through its floor select, the tower icon's target.
    case tower_select:
    case level_tower:
        return tower_select;
    default:
        return r >= challenge01 && r <= challenge11 ? r : -1;
    }
}

WorldMapProgress* the_progress() {
    return has_runtime() ? static_cast<WorldMapProgress*>(rt().first(WorldMapProgress::kind_number)) : nullptr;
}

bool save_with_symbol() {
    bool written = save();
    // The running game gathers the frame's writes for its end; the symbol promises that the
    // game is stored, so this save reaches storage now and the symbol waits for the answer.
    IniFile& file = shared_ini_file();
    if (written && file.write_waiting()) written = file.flush();
    if (written && file.unwritten_changes()) written = false;
    if (written) rt().create(SaveSymbol::kind_number, 0, 0);
    return written;
}

void WorldMapProgress::on_create() {
    visible = true;
    depth = 100000;
    // 1. The Horde's cloud over its place.
    cloud_ = particle_horde_world_map(*this);
    // 2. The sea drifts.
    Background& sea = rt().scene_state().backgrounds[0];
    sea.hspeed = 0.2;

    FrameGlobals& f = frame_globals();
    WorldMapGlobals& w = worldmap_globals();
    if (w.newgameplus == 1) {
        // 3. New game plus: the set-up next frame, the marker, and no figure.
        set_timer(timer_ngp, 1);
        rt().create(WorldMapNgpMarker::kind_number, -128, -128);
        if (WorldMapCharacter* c = the_character()) c->destroy();
    } else {
        story_entry();
        // story_entry has already started the travel music for this scene; going on would replace
        // it with the map's music and save the game during the ride.
        if (f.current_room == scene::story_tower_end) return;
    }
    // 5. to 9.
    audio_play_music_new(music_map, true);
    place_clouds_and_birds();
    if (endless_globals().arcade_unlocked == 0) {
        endless_globals().arcade_unlocked = 1;
        show_achievement(kArcadeUnlockAchievement);
    }
    save_with_symbol();
}

// Works in a fixed order: the paths from current_room, the figure on the main path, the reveal's
// timer, then the camera on wherever the figure ended. The tower's closing scene leaves early,
// with no reveal timer set.
void WorldMapProgress::story_entry() {
    FrameGlobals& f = frame_globals();
    InputGlobals& input = input_globals();
    const Reveal r = reveal_for(f.current_room);
    path_main = r.main;
    path_second = r.second;
    const bool challenge_won = worldmap_globals().challenge_list.find_index(Value(r.side_challenge)) >= 0;
    // A challenge not built yet is not offered: no way leads to it.
    const bool challenge_built = scene_built(scene::challenge01 - 1 + static_cast<int>(r.side_challenge));
    // Challenge 2 is looked up as scene challenge01 + 1 in the test above. For challenge 0 the
    // results of both tests do not matter, because r.side is -1 there.
    path_side = (r.side > 0 && !challenge_won && challenge_built) ? r.side : -1;

    WorldMapCharacter* c = the_character();
    WorldMapCamera* cam = the_camera();
    if (f.current_room == scene::story_tower_end) {
        input.control = 0;
        if (cam) cam->ride(57, horde_travel_speed);
        if (Entity* h = rt().create(WorldMapHorde::kind_number, tower_place.x, tower_place.y))
            static_cast<WorldMapHorde*>(h)->travel(57, horde_travel_speed);
        if (c) {
            c->map_path = -1;
            c->x = c->y = -128;
        }
        audio_play_music_new(music_horde_travel, true);
        return;
    }
    if (f.current_room == scene::level_horde) set_timer(timer_horde, 1);
    if (c && path_main > 0) {
        c->place_on_path(static_cast<int>(path_main), 0);
        if (WorldMapIcon* i = icon_at(c->x, c->y)) {
            i->image_index = 1;
            i->visible = true;
        }
    }
    // new_level is used up here, so coming back without a new win takes the other branch and shows
    // the paths at once.
    if (f.new_level == 1) {
        set_timer(timer_slow, first_dot_delay);
        f.new_level = 0;
    } else {
        // A remembered icon outranks the start of the path: the figure leaves the path and stands
        // on the icon. The id is cleared once used, so it does not pull the figure back on a later
        // entry.
        if (WorldMapIcon* i = icon_by_map_id(f.world_map_id); i && c) {
            c->map_path = -1;
            c->x = i->x;
            c->y = i->y;
            f.world_map_id = no_map_id;
        }
        set_timer(timer_instant, 1);
    }
    // Must follow every move of the figure above, or the camera would be put on a spot the figure
    // has left.
    if (cam && c) cam->put(c->x, c->y);
    // Point 0 is where the figure was placed, so the slow reveal counts from 1.
    marker_number = 1;
}

// The loops count what exists, so each new cloud or bird brings them nearer their end. A failed
// create adds nothing to the count, and without the breaks the loops would never finish.
void WorldMapProgress::place_clouds_and_birds() {
    while (rt().count(WorldMapClouds::kind_number) < cloud_count) {
        const PathPoint p = spread_point(WorldMapClouds::kind_number, cloud_gap);
        auto* cl = static_cast<WorldMapClouds*>(rt().create(WorldMapClouds::kind_number, p.x, p.y));
        if (!cl) break;
        cl->height = 64;
    }
    while (rt().count(WorldMapBirds::kind_number) < bird_count) {
        const PathPoint p = spread_point(WorldMapBirds::kind_number, bird_gap);
        auto* b = static_cast<WorldMapBirds*>(rt().create(WorldMapBirds::kind_number, p.x, p.y));
        if (!b) break;
        b->fly(rng().whole(1) == 1);
    }
}

void WorldMapProgress::on_timer(int n) {
    if (n == timer_instant) instant_reveal();
    else if (n == timer_slow) slow_reveal();
    else if (n == timer_ngp) new_game_plus_set_up();
    else if (n == timer_horde) {
        if (WorldMapIcon* i = icon_on_point(58, false)) i->open();
    }
}

// Puts a dot on every point but the last and opens the icon there: a path of five points gets dots
// on 0 to 3 and its icon at 4. Index k is the path's role: 0 is the main path and 2 the side path,
// with its own kind of dot.
void WorldMapProgress::instant_reveal() {
    const double list[3] = {path_main, path_second, path_side};
    for (int k = 0; k < 3; ++k) {
        const int path = static_cast<int>(list[k]);
        if (path <= 0) continue;
        const auto& pts = map_path_points(path);
        const KindNumber dot = k == 2 ? WorldMapSideMarker::kind_number : WorldMapMarker::kind_number;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) rt().create(dot, pts[i].x, pts[i].y);
        open_end_icon(path, k == 0);
    }
}

// Each call takes all paths one point further with the shared marker_number. A path of four points
// gets dots on 1 and 2 and opens its icon at 3, then drops out while a longer one goes on. The
// timer is set again only when a dot was placed, so the reveal stops by itself after the last
// icon.
void WorldMapProgress::slow_reveal() {
    const double list[3] = {path_main, path_second, path_side};
    const int m = static_cast<int>(marker_number);
    for (int k = 0; k < 3; ++k) {
        const int path = static_cast<int>(list[k]);
        if (path <= 0) continue;
        const auto& pts = map_path_points(path);
        const int n = static_cast<int>(pts.size());
        if (m > n - 1) continue;
        if (m == n - 1) {
            open_end_icon(path, k == 0);
        } else {
            const KindNumber dot = k == 2 ? WorldMapSideMarker::kind_number : WorldMapMarker::kind_number;
            rt().create(dot, pts[static_cast<std::size_t>(m)].x, pts[static_cast<std::size_t>(m)].y);
            set_timer(timer_slow, dot_every);
        }
    }
    marker_number += 1;
}

void WorldMapProgress::new_game_plus_set_up() {
    FrameGlobals& f = frame_globals();
    const WorldMapGlobals& w = worldmap_globals();
    WorldMapNgpMarker* marker = the_ngp_marker();
    if (WorldMapIcon* i = icon_by_map_id(f.world_map_id); i && marker) {
        marker->x = i->x;
        marker->y = i->y;
        f.world_map_id = no_map_id;
    }
    bool any_challenge = false;
    rt().each<WorldMapIcon>([&](WorldMapIcon& i) {
        if (i.is(WorldMapSideIcon::kind_number)) {
            // Side icons above 50 carry their challenge's number plus 50: icon 53 stands for
            // challenge 3.
            const bool won = i.icon_id > 50 && w.challenge_list.find_index(Value(i.icon_id - 50)) >= 0;
            if (won) {
                i.active = 0;
                i.visible = false;
            } else {
                i.open();
                any_challenge = true;
            }
        } else if (i.goto_scene != -1 && !is_boss_scene(i.goto_scene)) {
            // Icons without a target scene and those of the three boss levels are left as they
            // are.
            i.open();
        }
    });
    if (!any_challenge) show_achievement(achievement_all_challenges);
    WorldMapCamera* cam = the_camera();
    if (!cam) return;
    const int target = camera_target_scene(f.current_room);
    if (target >= 0) {
        rt().each<WorldMapIcon>([&](WorldMapIcon& i) {
            // Returning true goes on to the next icon and false ends the walk, so the first match
            // counts.
            if (i.goto_scene != target) return true;
            cam->x = i.x;
            cam->y = i.y;
            return false;
        });
    }
    // The marker is created at -128, so a positive x means that it was moved onto an icon above;
    // it then outranks the level's icon.
    if (marker && marker->x > 0) {
        cam->x = marker->x;
        cam->y = marker->y;
    }
    cam->put(cam->x, cam->y);
}

void WorldMapProgress::on_step() {
    if (rng().whole(2) == 0) cloud_.burst(1);
}

void WorldMapProgress::on_draw() {
    // The land under everything; the sea is the scene's drifting background.
    gfx::draw_sprite(sprites().get("spr_world_map", 384, 1344, 1), 0, 0, 0);
}

}  // namespace pelg::worldmap
