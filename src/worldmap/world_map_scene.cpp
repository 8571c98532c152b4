// The world map's scene (scene 11) and the tower's rise (scene 35): what is placed in
// them and in which order. The map's controller comes last, since its entry places and
// marks the figure, the icons and the camera; the two secret icons take their places
// after the island and the isle exist.
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene.hpp"
#include "worldmap/hidden_jewels.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/map_objects.hpp"
#include "worldmap/secret_island.hpp"
#include "worldmap/world_map_camera.hpp"
#include "worldmap/world_map_character.hpp"
#include "worldmap/world_map_icon.hpp"
#include "worldmap/world_map_pause_button.hpp"
#include "worldmap/world_map_progress.hpp"
#include "worldmap/world_map_tower.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worldmap {

namespace {

void set_up_icon(Entity& e, int n) {
    auto& icon = static_cast<WorldMapIcon&>(e);
    const IconPlace& p = icon_places()[static_cast<std::size_t>(n)];
    const WorldMapGlobals& w = worldmap_globals();
    icon.place_index = n;
    int frame = p.frame;
    std::string tag = p.text_tag;
    if (p.goto_scene == scene::tower_select && (frame_globals().world_map_tower == 1 || w.newgameplus == 1))
        tag = "WM_leveltower";
    if (p.goto_scene == scene::level_horde && w.newgameplus == 1) frame = 3;
    icon.set_up(p.icon_id, p.goto_scene, tag, frame);
    // The secret icons exist only while their places show.
    if (n == secret_challenge_icon && (w.secret_challenge == 1 || caravan_globals().deposit != secret_access_amount))
        icon.destroy();
    if (n == secret_boss_icon && w.secret_boss != 1) icon.destroy();
}

const bool registered = [] {
    ScenePart map;
    map.owner = "worldmap";
    auto place = [&map](KindNumber k, double x, double y, std::function<void(Entity&)> code = {}) {
        map.layout.push_back(Placement{k, x, y, 0, std::move(code)});
    };
    place(WorldMapCamera::kind_number, map_width / 2, 512, [](Entity&) {
        SceneDef& s = rt().scene_state();
        s.width = map_width;
        s.height = map_height;
        s.colour = 0x8C4324;  // the deep sea under the drifting waves (#24438c)
        Background& sea = s.backgrounds[0];
        sea.sprite = sprites().get("spr_world_map_sea", 32, 32, 1);
        sea.htiled = sea.vtiled = true;
        sea.visible = true;
    });
    place(WorldMapCharacter::kind_number, -128, -128);
    place(WorldMapTower::kind_number, tower_place.x, tower_place.y);
    place(WorldMapSecretIsland::kind_number, secret_island_place.x, secret_island_place.y);
    place(WorldMapSecretChallengeIsle::kind_number, secret_isle_place.x, secret_isle_place.y);
    place(WorldMapIslandButtonLeft::kind_number, code_button_left_place.x, code_button_left_place.y);
    place(WorldMapIslandButtonRight::kind_number, code_button_right_place.x, code_button_right_place.y);
    for (int i = 0; i < jewel_spot_count; ++i) {
        const SpotPlace& s = jewel_spots()[static_cast<std::size_t>(i)];
        place(WorldMapSparkle::kind_number, s.x, s.y,
              [i, s](Entity& e) { static_cast<WorldMapSparkle&>(e).set_spot(i + 1, s.jewels); });
    }
    for (int i = 0; i < map_icon_count; ++i) {
        const IconPlace& p = icon_places()[static_cast<std::size_t>(i)];
        place(p.side ? WorldMapSideIcon::kind_number : WorldMapIcon::kind_number, p.x, p.y,
              [i](Entity& e) { set_up_icon(e, i); });
    }
    place(WorldMapCaravan::kind_number, 0, 0);
    place(WorldMapPauseButton::kind_number, 0, 0);
    place(WorldMapProgress::kind_number, 0, 0);
    scenes().add_part(scene::world_map, std::move(map));

    ScenePart rise;
    rise.owner = "worldmap";
    rise.layout.push_back(Placement{TowerRiseCutscene::kind_number, 384, 512, 0, {}});
    scenes().add_part(scene::story_tower_rise, std::move(rise));
    return true;
}();

}  // namespace

}  // namespace pelg::worldmap
