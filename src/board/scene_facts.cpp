/*
 * Answers how a scene looks, swaps and sounds from one constant table searched by scene number. In
 * endless play `played_scene` puts the level of the world being played in place of the running
 * scene, so the look and swap queries follow that world. Where no row is found they fall back to
 * the plain look and plain swaps. Separate lookups turn sheet numbers and worlds into sprites by
 * building or finding their names.
 */
#include "board/scene_facts.hpp"

#include <array>
#include <cmath>
#include <string>

#include "frame/frame_globals.hpp"
#include "frame/played_world.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

namespace {
using W = World;
using L = TileLook;
using S = SwapWorld;

constexpr double none = no_sheet;
constexpr double silent = no_music;

// scene, world, ground sheet, tile look, swap rules; for the levels: flow, tile sheet, music
// (once), ambience
using namespace scene;
using A = Ambience;
// Rows are positional, so values must keep the order of the fields in `SceneFacts`; a short row
// leaves the rest to that struct's defaults. The ground sheet and the tile sheet are separate
// columns: `level_tutorial` has no ground sheet, yet its tiles use sheet 61.
constexpr SceneFacts facts_table[] = {
    {tutorial, W::meadow},
    {level_tutorial, W::meadow, none, L::plain, S::plain, 270, 61, silent, false, A::tutorial},
    {level_meadow, W::meadow, 61, L::plain, S::plain, 270, 61, 14, false, A::meadow},
    {level_forest, W::forest, 62, L::plain, S::plain, 180, 62, 15, false, A::forest},
    {level_forest_boss, W::forest, 62, L::plain, S::plain, 180, 62, 7, false, A::forest},
    {level_cave, W::cave, 63, L::plain, S::plain, 270, 63, 16, false, A::cave},
    {level_dark_forest, W::dark_forest, 64, L::plain, S::plain, 270, 64, 17, false, A::dark_forest},
    {level_ruins, W::ruins, 65, L::plain, S::plain, 0, 65, 18, false, A::ruins},
    {level_ruins_boss, W::ruins, 65, L::plain, S::plain, 0, 65, 7, false, A::ruins},
    {level_graveyard, W::graveyard, 67, L::plain, S::plain, 270, 67, 19, false, A::graveyard},
    {level_swamp, W::swamp, 68, L::plain, S::swamp, 270, 68, 20, false, A::swamp},
    {level_sea, W::sea, 69, L::sea, S::sea, 270, 69, 21, false, A::sea},
    {level_sea_boss, W::sea, 69, L::plain, S::plain, 270, 69, 7, false, A::sea},
    {level_desert, W::desert, 71, L::plain, S::plain, 0, 71, 22, false, A::desert},
    {level_snowfield, W::snowfield, 72, L::snowfield, S::snowfield, 270, 72, 23, false, A::snowfield},
    {level_temple, W::temple, 73, L::plain, S::plain, 270, 73, 24, false, A::temple},
    {29, W::temple},
    {level_tower, W::tower, 74, L::plain, S::tower, 180, 74, 25, false, A::tower},
    {level_horde, W::horde, 76, L::horde, S::plain, 270, 76, 26, true, A::horde},
    {level_secret_boss, W::meadow, none, L::plain, S::plain, 270, 61, 7, false, A::secret_lake},
    {challenge01, W::meadow},
    {challenge02, W::forest},
    {challenge03, W::cave},
    {challenge04, W::dark_forest},
    {challenge05, W::ruins},
    {challenge06, W::graveyard},
    {challenge07, W::swamp},
    {challenge08, W::sea},
    {challenge09, W::desert},
    {challenge10, W::snowfield, none, L::plain, S::ice_lake},
    {challenge11, W::temple},
    {secret_challenge, W::graveyard, none, L::plain, S::plain, 270, 67, silent},
};

struct SheetName {
    int number;
    std::string_view name;
};
// Sheets 66, 70 and 75 stand in no row of the facts table; they are reached only when a caller
// passes their number.
constexpr SheetName sheet_names[] = {
    {61, "spr_tile_meadow"},      {62, "spr_tile_forest"},         {63, "spr_tile_cave"},
    {64, "spr_tile_dark_forest"}, {65, "spr_tile_ruins_exterior"}, {66, "spr_tile_ruins_interior"},
    {67, "spr_tile_graveyard"},   {68, "spr_tile_swamp"},          {69, "spr_tile_sea_1"},
    {70, "spr_tile_sea_2"},       {71, "spr_tile_desert"},         {72, "spr_tile_snowfield"},
    {73, "spr_tile_temple"},      {74, "spr_tile_tower_dark"},     {75, "spr_tile_tower_light"},
    {76, "spr_tile_horde"},
};

// These words are also the endings of the sprite names built in `tile_pair`, so changing one
// changes which sprites are asked for.
std::string_view world_name(World w) {
    switch (w) {
    case W::none:
        return {};
    case W::meadow:
        return "meadow";
    case W::forest:
        return "forest";
    case W::cave:
        return "cave";
    case W::dark_forest:
        return "dark_forest";
    case W::ruins:
        return "ruins";
    case W::graveyard:
        return "graveyard";
    case W::swamp:
        return "swamp";
    case W::sea:
        return "sea";
    case W::desert:
        return "desert";
    case W::snowfield:
        return "snowfield";
    case W::temple:
        return "temple";
    case W::tower:
        return "tower";
    case W::horde:
        return "horde";
    }
    return {};
}
}  // namespace

const SceneFacts* scene_facts(int scene) {
    for (const SceneFacts& f : facts_table)
        if (f.scene == scene) return &f;
    return nullptr;
}

// The range test is written negated so that NaN fails it too, and it runs before the cast, which
// is undefined for reals an int can't hold. A fraction such as 12.5 finds nothing rather than
// being rounded to a neighbouring scene.
const SceneFacts* scene_facts(double scene) {
    if (!(scene >= 0 && scene <= 100000) || scene != std::floor(scene)) return nullptr;
    return scene_facts(static_cast<int>(scene));
}

// Endless scenes are answered before the table is searched, so a row could not override their
// ambience.
Ambience scene_ambience(int scene) {
    if (is_endless(scene)) return Ambience::endless;
    const SceneFacts* f = scene_facts(scene);
    return f ? f->ambience : Ambience::none;
}

// Outside endless play this is the running scene, or -1 without a runtime. In endless play an
// unlisted world gives `level_arcade`.
int played_scene() {
    if (!in_endless()) return has_runtime() ? rt().scene() : -1;
    const SceneFacts* f = scene_facts(played_world());
    return f ? f->scene : scene::level_arcade;
}

TileLook tile_look_now() {
    const SceneFacts* f = scene_facts(played_scene());
    return f ? f->look : TileLook::plain;
}

SwapWorld swap_world_now() {
    const int scene = has_runtime() ? rt().scene() : -1;
    if (in_endless()) {
        const SceneFacts* f = scene_facts(played_scene());
        if (!f) return SwapWorld::plain;
        // Endless play takes over only these three rules. With `level_tower` as the played world
        // the row says `tower`, but the answer is plain; `tile_look_now` has no such filter.
        const bool follows_world = f->swap == S::swamp || f->swap == S::sea || f->swap == S::snowfield;
        return follows_world ? f->swap : SwapWorld::plain;
    }
    const SceneFacts* f = scene_facts(scene);
    return f ? f->swap : SwapWorld::plain;
}

std::string_view tile_sheet_name(double sheet) {
    // The match is exact, so 61.5 names no sheet and gives an empty name.
    for (const SheetName& s : sheet_names)
        if (s.number == sheet) return s.name;
    return {};
}

SpriteId tile_sheet_sprite(double sheet) {
    std::string_view name = tile_sheet_name(sheet);
    // An unlisted number borrows the meadow sheet's name, so a sprite is still requested by a real
    // name.
    if (name.empty()) name = tile_sheet_name(meadow_sheet);
    return sprites().get(name, 32, 32, tile_sheet_frames);
}

// `World::sea` asks for `spr_tile_below_sea` and `spr_tile_overlay_sea`; `World::none` has no name
// and returns a default pair without asking for sprites.
TilePair tile_pair(World world) {
    const std::string_view name = world_name(world);
    if (name.empty()) return {};
    TilePair p;
    p.below = sprites().get("spr_tile_below_" + std::string(name), 32, 32, 1);
    p.overlay = sprites().get("spr_tile_overlay_" + std::string(name), 32, 32, 1);
    return p;
}

}  // namespace pelg::board
