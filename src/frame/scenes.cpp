// Every scene of the game by number. Each subsystem fills its own scenes' layouts; the
// frame places what lives in every change: the view control in start-up's scene, the
// loading figure in the loading scene, the swap input in the level scenes and the boss
// fade in the three boss scenes.
#include "frame/loading_character.hpp"
#include "frame/scene_change.hpp"
#include "frame/startup.hpp"
#include "frame/view_control.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg {

namespace {
struct SceneEntry {
    int number;
    const char* name;
    bool level;  // a level scene: 768 x 1408, eleven cells high
};

constexpr SceneEntry scene_list[] = {
    {0, "ini", false}, {1, "loading", false}, {2, "main_menu", false}, {3, "level_arcade", true},
    {4, "arcade_character_select", false}, {5, "arcade_setup", false}, {6, "arcade_resume", false},
    {7, "character_select", false}, {8, "difficulty_select", false}, {9, "intro", false}, {10, "ending", false},
    {11, "world_map", false}, {12, "caravan", false}, {13, "tutorial", true}, {14, "level_tutorial", true},
    {15, "level_meadow", true}, {16, "level_forest", true}, {17, "level_forest_boss", true},
    {18, "level_cave", true}, {19, "level_dark_forest", true}, {20, "level_ruins", true},
    {21, "level_ruins_boss", true}, {22, "level_graveyard", true}, {23, "level_swamp", true},
    {24, "level_sea", true}, {25, "level_sea_boss", true}, {26, "level_desert", true},
    {27, "level_snowfield", true}, {28, "level_temple", true}, {30, "tower_select", false},
    {31, "level_tower", true}, {32, "level_horde", true}, {33, "level_secret_boss", true},
    {34, "giftrailer", false}, {35, "story_tower_rise", false}, {36, "story_tower_end", false},
    {37, "story_fake_ending", false}, {38, "story_boss_denial", false}, {39, "challenge01", true},
    {40, "challenge02", true}, {41, "challenge03", true}, {42, "challenge04", true}, {43, "challenge05", true},
    {44, "challenge06", true}, {45, "challenge07", true}, {46, "challenge08", true}, {47, "challenge09", true},
    {48, "challenge10", true}, {49, "challenge11", true}, {50, "secret_challenge", true},
};

// The scroll levels: the story worlds and their bosses, the tutorial level, the tower
// floors, the Horde, the secret boss and challenge, and the endless scene.
bool has_level_controller(int n) {
    return n == 3 || (n >= 14 && n <= 28) || n == 31 || n == 32 || n == 33 || n == 50;
}

const bool registered = [] {
    for (const SceneEntry& e : scene_list) {
        SceneDef s;
        s.number = e.number;
        s.name = e.name;
        if (e.level) s.height = 1408;
        switch (e.number) {
        case scene_startup:
            s.layout = {Placement{kind::view_control, 0, 0, 1, {}}};
            s.creation_code = run_startup;
            break;
        case scene_loading:
            s.layout = {Placement{kind::loading_character, 384, 896, 2, {}}};
            break;
        default:
            break;
        }
        // Every level scene has its controller, which lays the board first.
        if (has_level_controller(e.number)) s.layout.push_back(Placement{kind::controller, 0, 0, 0, {}});
        // Every level scene has the swap input, off the board; the challenges make their own.
        const bool challenge = e.number >= 39 && e.number <= 50;
        if (e.level && e.number != 13 && !challenge) s.layout.push_back(Placement{kind::cursor, -128, -128, 0, {}});
        // The boss scenes open from full black, after their cursor.
        if (e.number == 17 || e.number == 21 || e.number == 25)
            s.layout.push_back(Placement{kind::boss_fade, 0, 0, 0, {}});
        scenes().add(std::move(s));
    }
    return true;
}();
}  // namespace

}  // namespace pelg
