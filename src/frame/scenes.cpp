// Every scene of the game, declared once by number with its name and size, and the
// frame's own placements: the view control in start-up's scene and the loading figure in
// the loading scene. The other subsystems add their parts to the scenes they live in (the
// board its controller and swap input to the level scenes, each boss arena its fade).
#include "frame/loading_character.hpp"
#include "frame/startup.hpp"
#include "frame/view_control.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg {

namespace {
struct SceneEntry {
    int number;
    const char* name;
    bool level;  // a level scene: 768 x 1408, eleven cells high
};

using namespace scene;
constexpr SceneEntry scene_list[] = {
    {ini, "ini", false},
    {loading, "loading", false},
    {main_menu, "main_menu", false},
    {level_arcade, "level_arcade", true},
    {arcade_character_select, "arcade_character_select", false},
    {arcade_setup, "arcade_setup", false},
    {arcade_resume, "arcade_resume", false},
    {character_select, "character_select", false},
    {difficulty_select, "difficulty_select", false},
    {intro, "intro", false},
    {ending, "ending", false},
    {world_map, "world_map", false},
    {caravan, "caravan", false},
    {tutorial, "tutorial", true},
    {level_tutorial, "level_tutorial", true},
    {level_meadow, "level_meadow", true},
    {level_forest, "level_forest", true},
    {level_forest_boss, "level_forest_boss", true},
    {level_cave, "level_cave", true},
    {level_dark_forest, "level_dark_forest", true},
    {level_ruins, "level_ruins", true},
    {level_ruins_boss, "level_ruins_boss", true},
    {level_graveyard, "level_graveyard", true},
    {level_swamp, "level_swamp", true},
    {level_sea, "level_sea", true},
    {level_sea_boss, "level_sea_boss", true},
    {level_desert, "level_desert", true},
    {level_snowfield, "level_snowfield", true},
    {level_temple, "level_temple", true},
    {tower_select, "tower_select", false},
    {level_tower, "level_tower", true},
    {level_horde, "level_horde", true},
    {level_secret_boss, "level_secret_boss", true},
    {giftrailer, "giftrailer", false},
    {story_tower_rise, "story_tower_rise", false},
    {story_tower_end, "story_tower_end", false},
    {story_fake_ending, "story_fake_ending", false},
    {story_boss_denial, "story_boss_denial", false},
    {challenge01, "challenge01", true},
    {challenge02, "challenge02", true},
    {challenge03, "challenge03", true},
    {challenge04, "challenge04", true},
    {challenge05, "challenge05", true},
    {challenge06, "challenge06", true},
    {challenge07, "challenge07", true},
    {challenge08, "challenge08", true},
    {challenge09, "challenge09", true},
    {challenge10, "challenge10", true},
    {challenge11, "challenge11", true},
    {secret_challenge, "secret_challenge", true},
};

const bool registered = [] {
    for (const SceneEntry& e : scene_list) {
        SceneDef s;
        s.number = e.number;
        s.name = e.name;
        if (e.level) s.height = 1408;
        if (e.number == ini) {
            s.layout = {Placement{kind::view_control, 0, 0, 1, {}}};
            s.creation_code = run_startup;
        } else if (e.number == loading) {
            s.layout = {Placement{kind::loading_character, 384, 896, 2, {}}};
        }
        scenes().add(std::move(s));
    }
    return true;
}();
}  // namespace

}  // namespace pelg
