/*
 * Turns taps on the map's icons into scene changes, walks or marker moves, and draws the icons
 * with their labels. `set_up` gives an icon its scene and text, and a timer then adapts them to
 * new game plus and to beaten bosses. A press and its release are matched on the same icon before
 * `tap` decides, and that decision rests on what stands on the icon: the figure in the story, the
 * marker in new game plus. The same test drives the label's fade. The lookups at the end translate
 * between map points, table rows and the stored map ids.
 */
#include "worldmap/world_map_icon.hpp"

#include <algorithm>
#include <cmath>

#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/worldmap_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/map_objects.hpp"
#include "worldmap/world_map_character.hpp"
#include "worldmap/world_map_tower.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {
template <class T>
std::vector<FieldAccess> icon_fields() {
    // The scene is registered under the name "goto", which cannot be a member's name because it is
    // a C++ keyword.
    return {
        field("goto", &T::goto_scene),
        field("icon_id", &T::icon_id),
        field("active", &T::active),
        field("icon_text", &T::icon_text),
        field("text_tag", &T::text_tag),
        field("text_alpha", &T::text_alpha),
        field("pressed", &T::pressed),
        field("erinnerung", &T::erinnerung),
        field("level_status", &T::level_status),
        field("flag_index", &T::flag_index),
        field("place_index", &T::place_index),
    };
}
const bool registered = [] {
    bool ok = register_kind<WorldMapIcon, Entity>({.fields = icon_fields<WorldMapIcon>()});
    // `&& ok` stands last so that the side icon is registered even if the first call returns
    // false.
    ok = register_kind<WorldMapSideIcon, WorldMapIcon>({.fields = icon_fields<WorldMapSideIcon>()}) && ok;
    return ok;
}();

constexpr int haptic_accept = 1;
constexpr int achievement_secret_challenge = 33;
constexpr int achievement_secret_boss = 34;
constexpr int shards_for_the_horde = 12;

bool is_boss_scene(double s) {
    return s == scene::level_forest_boss || s == scene::level_ruins_boss || s == scene::level_sea_boss;
}

void accept_sound() {
    audio_play("sfx_menu_accept");
    play_haptic(haptic_accept);
}

// The scene a replay enters: the level before a boss for a boss, else the level itself.
int replay_scene(double room) {
    if (room == scene::level_forest_boss) return scene::level_forest;
    if (room == scene::level_ruins_boss) return scene::level_ruins;
    if (room == scene::level_sea_boss) return scene::level_sea;
    return static_cast<int>(room);
}
}  // namespace

void WorldMapIcon::on_create() {
    sprite_index =
        sprites().get(is(kind::world_map_side_icon) ? "spr_world_map_side_icon" : "spr_world_map_icon", 24, 24, 5);
    image_speed = 0;
    image_index = 0;
    visible = false;
    depth = -5;
    // The timer handler reads `goto_scene` and `image_index`, so `set_up` has to run before these
    // two steps are over.
    set_timer(0, 2);
}

void WorldMapIcon::set_up(double id, int scene_number, const std::string& tag, int frame) {
    icon_id = id;
    goto_scene = scene_number;
    text_tag = tag;
    icon_text = text_get(tag);
    image_index = frame;
}

void WorldMapIcon::on_timer(int n) {
    if (n != 0) return;
    const WorldMapGlobals& w = worldmap_globals();
    if (w.newgameplus == 1) {
        // The tower's icon leads to its selection scene, but the shard and played lists are
        // searched for the tower level itself.
        const double level = goto_scene == scene::tower_select ? scene::level_tower : goto_scene;
        if (w.erinnerung.find_index(Value(level)) >= 0) {
            erinnerung = 1;
            image_index = 2;
        }
        if (w.level_played.find_index(Value(level)) >= 0) level_status = 1;
    }
    // After a boss has been beaten its node replays the level before it.
    if (static_cast<int>(image_index) == 1 && is_boss_scene(goto_scene)) {
        const int boss = static_cast<int>(goto_scene);
        const char* tag = boss == scene::level_forest_boss  ? "WM_levelforest"
                          : boss == scene::level_ruins_boss ? "WM_levelruins"
                                                            : "WM_levelsea";
        goto_scene = replay_scene(goto_scene);
        text_tag = tag;
        icon_text = text_get(tag);
    }
}

// The right and bottom edges are left out, so a point on the line between two touching boxes
// belongs to one of them. Bounds that are not a box cover nothing.
bool WorldMapIcon::covers(double px, double py) const {
    const Bounds b = bounds();
    return b.type == Bounds::Type::box && px >= b.left && px < b.right && py >= b.top && py < b.bottom;
}

bool WorldMapIcon::occupied() const {
    if (worldmap_globals().newgameplus == 1) {
        const WorldMapNgpMarker* m = the_ngp_marker();
        return m && covers(m->x, m->y);
    }
    const WorldMapCharacter* c = the_character();
    return c && covers(c->x, c->y);
}

void WorldMapIcon::on_pressed(const TouchEvent& t) {
    if (!visible) return;
    pressed = 1;
    press_x = t.x;
    press_y = t.y;
}

void WorldMapIcon::on_screen_released(const TouchEvent& t) {
    // The press is cleared before the checks, so a release that is turned down cannot leave the
    // icon pressed for a later one.
    const bool was_pressed = pressed == 1;
    pressed = 0;
    if (!was_pressed || !visible) return;
    // Keeps a drag of the map from counting as a tap: an offset of (10, 12) is about 15.6 pixels
    // and passes, (12, 12) is about 17 and does not.
    if (std::hypot(t.x - press_x, t.y - press_y) >= tap_slop) return;
    if (frame_globals().control != 1) return;
    tap();
}

// Being occupied means entering; otherwise the tap brings the marker or the figure here. In new
// game plus the marker jumps at once, so the next tap on the same icon enters it. In the story an
// occupied but inactive icon replays the current room, with a boss room replaced by the level
// before it.
void WorldMapIcon::tap() {
    FrameGlobals& f = frame_globals();
    WorldMapGlobals& w = worldmap_globals();
    if (w.newgameplus == 1) {
        WorldMapNgpMarker* m = the_ngp_marker();
        if (m && covers(m->x, m->y)) {
            int target = static_cast<int>(goto_scene);
            // With 11 shards node 13 still leads to the denial scene; from 12 on it leads to the
            // icon's own scene.
            if (icon_id == 13 && w.erinnerung.size() < shards_for_the_horde) target = scene::story_boss_denial;
            load_new_room(target);
            accept_sound();
        } else if (m) {
            m->x = x;
            m->y = y;
            if (goto_scene == scene::level_secret_boss) show_achievement(achievement_secret_boss);
            if (goto_scene == scene::secret_challenge) show_achievement(achievement_secret_challenge);
        }
        return;
    }
    WorldMapCharacter* c = the_character();
    if (!c) return;
    if (covers(c->x, c->y)) {
        if (active == 1) {
            if (icon_id == 12 && f.world_map_tower == 0) {
                start_tower_eruption(map_id_of(this));
            } else {
                load_new_room(static_cast<int>(goto_scene));
                accept_sound();
            }
        } else {
            load_new_room(replay_scene(f.current_room));
            accept_sound();
        }
    } else if (c->standing()) {
        // The route needs two node ids, so the start is the icon under the figure. A figure in
        // mid-walk ignores the tap, since a new route would move it to a path's end.
        if (const WorldMapIcon* under = icon_at(c->x, c->y)) set_world_path(under->icon_id, icon_id);
    }
}

void WorldMapIcon::on_user(int n) {
    if (n == 8) icon_text = text_get(text_tag);
}

void WorldMapIcon::on_draw() {
    draw_self();
    if (level_status == 1) {
        flag_index += 0.2;
        // Subtracting 4 instead of setting 0 keeps the remainder, so the flag's rhythm stays even;
        // a full cycle takes about 20 draws.
        if (flag_index >= 4) flag_index -= 4;
        gfx::draw_sprite(sprites().get("spr_world_map_flag", 12, 16, 4), flag_index, x - 32, y - 14);
    }
}

bool WorldMapIcon::label_rises() const { return occupied(); }
bool WorldMapSideIcon::label_rises() const { return active == 1 && occupied(); }

gfx::Colour WorldMapIcon::front_colour() const { return active == 1 ? gfx::c_white : grey_colour; }

bool WorldMapIcon::shows_badge() const {
    return worldmap_globals().newgameplus == 1 && goto_scene != scene::level_horde &&
           goto_scene != scene::level_secret_boss;
}

// Just the nearer edge is tested, chosen by the screen's middle at 384. With a half width of 100
// and a margin of 28 the limits are 128 and 640: an icon at 50 gets its label at 128, one at 700
// at 640.
double label_centre(double icon_screen_x, double half_width, double margin) {
    const double least = half_width + margin;
    const double most = 768 - least;
    if (icon_screen_x < 384) return std::max(icon_screen_x, least);
    return std::min(icon_screen_x, most);
}

void WorldMapIcon::on_draw_overlay() {
    // The label needs about 20 draws to appear and 10 to vanish. As it appears it also slides from
    // 104 to 84 pixels above the icon.
    if (label_rises()) text_alpha = std::min(1.0, text_alpha + 0.05);
    else text_alpha = std::max(0.0, text_alpha - 0.1);
    if (text_alpha <= 0) return;
    const View& v = rt().view();
    const double half = gfx::string_width(icon_text) / 2;
    const double cx = label_centre(x - v.x, half, label_margin_of());
    const double top = y - v.y - label_rise + 20 * text_alpha;
    gfx::draw_set_halign(gfx::HAlign::center);
    gfx::draw_set_valign(gfx::VAlign::top);
    static constexpr double offsets[7][2] = {{0, 4}, {4, 0}, {4, 4}, {-4, 0}, {0, 8}, {4, 8}, {0, -4}};
    // The outline is seven shifted copies, drawn first so that the front text covers their middle.
    for (const auto& o : offsets) gfx::draw_text_colour(cx + o[0], top + o[1], icon_text, text_color, text_alpha);
    gfx::draw_text_colour(cx, top, icon_text, front_colour(), text_alpha);
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::middle);
    if (shows_badge()) {
        double bx = cx + half + 24;
        // Both limits match a label pushed fully inward. On the left with a half width of 100 the
        // centre is 128, and 128 + 100 + 24 equals 2 * 100 + 52; on the right the half width
        // cancels out and leaves 764.
        if (x - v.x < 384) bx = std::max(bx, 2 * half + 52);
        else bx = std::min(bx, 764.0);
        const SpriteId badge = sprites().get("spr_world_map_shard_badge", 10, 10, 1);
        const double by = top + gfx::string_height(icon_text) / 2;
        if (erinnerung == 1) gfx::draw_sprite_ext(badge, 0, bx, by, 1, 1, 0, gfx::c_white, text_alpha);
        else gfx::draw_sprite_silhouette(badge, 0, bx, by, 1, 1, 0, gfx::c_black, 0.4 * text_alpha);
    }
}

WorldMapIcon* icon_at(double px, double py) {
    WorldMapIcon* found = nullptr;
    rt().each<WorldMapIcon>([&](WorldMapIcon& i) {
        if (i.covers(px, py)) {
            found = &i;
            return false;
        }
        return true;
    });
    return found;
}

WorldMapIcon* placed_icon(int n) {
    WorldMapIcon* found = nullptr;
    rt().each<WorldMapIcon>([&](WorldMapIcon& i) {
        if (i.place_index == n) {
            found = &i;
            return false;
        }
        return true;
    });
    return found;
}

WorldMapIcon* icon_by_map_id(double id) {
    // Written as a negated range so that NaN is refused too, before the cast to a row number.
    if (!(id >= icon_placement_base && id < icon_placement_base + map_icon_count)) return nullptr;
    return placed_icon(static_cast<int>(id - icon_placement_base));
}

double map_id_of(const WorldMapIcon* icon) {
    return icon && icon->place_index >= 0 ? icon_placement(static_cast<int>(icon->place_index)) : no_map_id;
}

}  // namespace pelg::worldmap
