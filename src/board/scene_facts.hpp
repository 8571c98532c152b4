#pragma once
// What the game needs to know of each scene's world, in one table read by every user: the
// world whose tile underside and overlay the scene shows, the tile sheet of its ground
// cells, the look its tiles are drawn in, which world's swap rules hold there, and for the
// level scenes the flow the level starts with, the tile sheet it skins its board with and
// its music (the level set-up reads these), and the ambience: the part of the game that
// lives the scene's world beside the level controller (board/scene_life.hpp).
//
// Tile sheets are addressed by the game's sheet numbers (the global `tile_sprite` holds
// one): 61 the meadow, 62 the forest, ... 76 the Horde.
#include <string_view>

#include "platform/runtime/sprites.hpp"

namespace pelg::board {

enum class World {
    none,
    meadow,
    forest,
    cave,
    dark_forest,
    ruins,
    graveyard,
    swamp,
    sea,
    desert,
    snowfield,
    temple,
    tower,
    horde
};

// How the tiles of a scene are drawn.
enum class TileLook { plain, sea, horde, snowfield };

// Which world's rules the swap applies: the swamp's bridges, the sea's whirlpools, the
// snowfield's ice sheets, challenge 10's ice lake, the tower's stairs and own sheets.
enum class SwapWorld { plain, swamp, sea, snowfield, ice_lake, tower };

// The part a level scene's world lives in beside the controller: its world's ambience,
// the tutorial's pacing, the endless run's stages.
enum class Ambience {
    none,
    tutorial,
    meadow,
    forest,
    cave,
    dark_forest,
    ruins,
    graveyard,
    swamp,
    sea,
    desert,
    snowfield,
    temple,
    tower,
    horde,
    secret_lake,
    endless
};

inline constexpr double no_sheet = -1;
inline constexpr double no_music = -1;
inline constexpr double no_direction = -1;

struct SceneFacts {
    int scene = -1;
    World world = World::none;       // the pair `get_tile_overlay` gives; none leaves a tile's pair
    double ground_sheet = no_sheet;  // the sheet a ground cell takes; no_sheet keeps its creator's
    TileLook look = TileLook::plain;
    SwapWorld swap = SwapWorld::plain;
    double direction = no_direction;  // the flow the level starts with
    double tile_sheet = no_sheet;     // `tile_sprite`, the sheet its tiles are skinned with
    double music = no_music;          // the level's music track; no_music leaves the track playing
    bool music_once = false;          // played once instead of looped
    Ambience ambience = Ambience::none;
};

// The facts of a scene, or nothing for a scene the board knows nothing of (menus, the
// endless scene itself, unknown numbers).
const SceneFacts* scene_facts(int scene);
// The same, for a number that may be fractional or out of range (a global): nothing then.
const SceneFacts* scene_facts(double scene);
// The ambience of a scene: its facts' column, the endless stages in the endless scene.
Ambience scene_ambience(int scene);

// The scene whose world is being played: the running scene, or in the endless scene (3)
// the endless world held in the global `current_room`.
int played_scene();
// The look of the tiles now: that of the played scene.
TileLook tile_look_now();
// The swap rules now. Swamp, sea and snowfield follow the played scene (so the endless
// scene takes them from its world); challenge 10 and the tower floors hold only in
// their own scenes.
SwapWorld swap_world_now();

// The picture name of a tile sheet number, or empty for a number that names no sheet.
std::string_view tile_sheet_name(double sheet);
// The picture of a tile sheet number; an unknown number gives the meadow sheet, so a
// tile always has something to show.
SpriteId tile_sheet_sprite(double sheet);
inline constexpr double meadow_sheet = 61;
inline constexpr int tile_sheet_frames = 8;

// The underside and overlay pictures of a world (none for World::none).
struct TilePair {
    SpriteId below = no_sprite;
    SpriteId overlay = no_sprite;
};
TilePair tile_pair(World world);

}  // namespace pelg::board
