// The board's part of the level scenes: the level controller, which lays the board
// first, in every scroll level, and the swap input, off the board, in the level scenes
// whose swaps it reads (the tutorial's escape and the challenges make their own).
#include "board/controller.hpp"
#include "board/cursor.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg::board {

namespace {
using namespace scene;

// The scroll levels: the story worlds and their bosses, the tutorial level, the tower
// floors, the Horde, the secret boss and challenge, and the endless scene.
constexpr int controller_scenes[] = {
    level_arcade, level_tutorial,    level_meadow,   level_forest,      level_forest_boss,
    level_cave,   level_dark_forest, level_ruins,    level_ruins_boss,  level_graveyard,
    level_swamp,  level_sea,         level_sea_boss, level_desert,      level_snowfield,
    level_temple, level_tower,       level_horde,    level_secret_boss, secret_challenge,
};

const bool registered = [] {
    for (int n : controller_scenes) {
        ScenePart part;
        part.owner = "board";
        part.rank = part_board;
        part.layout.push_back(Placement{Controller::kind_number, 0, 0, 0, {}});
        if (!is_challenge(n)) part.layout.push_back(Placement{Cursor::kind_number, -128, -128, 0, {}});
        scenes().add_part(n, std::move(part));
    }
    return true;
}();
}  // namespace

}  // namespace pelg::board
