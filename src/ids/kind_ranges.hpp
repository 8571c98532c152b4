#pragma once
// Which block of kind numbers belongs to whom. The texts number the game's own kinds
// below 1000, and a kind they number keeps that number; every other kind takes ours, from
// its subsystem's block here, the next free one in it. The tests' stand-in kinds have a
// block of their own far above, so that none can take a number the game may need. A test
// checks that every registered kind lies in one of these blocks.
#include <iterator>
#include <string_view>

#include "platform/runtime/kind.hpp"

namespace pelg::kind {

struct KindRange {
    KindNumber first;
    KindNumber last;         // the last number of the block, included
    std::string_view owner;  // the group header `ids/<owner>_kinds.hpp`, or `texts`, `tests`
};

inline constexpr KindRange kind_ranges[] = {
    {0, 999, "texts"},            // numbered by the game's texts, whichever subsystem builds them
    {1000, 1099, "frame"},        // the view, the fades, the message box, the buttons, the banners
    {1100, 1119, "board"},        // the board's groups and kinds, the level controller, the Horde's band
    {1120, 1139, "foes"},         // the obstacle parent
    {1250, 1299, "frame"},        // the save symbol
    {1300, 1319, "hero"},         // the hero's small parts
    {1320, 1339, "loot"},         // the debris parent and kinds, the item emitter
    {1340, 1359, "foes"},         // experience
    {1360, 1379, "combat"},       // the level-up effect
    {1450, 1499, "worlds"},       // the worlds' own effects and creatures
    {1500, 1599, "levelflow"},    // the level start, its end and their texts
    {1600, 1649, "loot"},         // the chests' parts
    {1650, 1699, "abilities"},    // the ability and combat effects, the skill button
    {1700, 1729, "death"},        // the game over screens
    {1730, 1739, "progression"},  // the class change
    {1740, 1769, "companions"},   // the dog helper and the summons
    {1770, 1869, "menus"},        // the title, the menus, the pause button
    {1870, 1899, "worldmap"},     // the world map
    {1900, 1999, "bosses"},       // the bosses, their parts and arenas
    {2000, 2099, "caravan"},      // the caravan and its shops
    {2100, 2199, "story"},        // the story scenes: the intro, the tutorial's escape, the parents' talks, the endings
    {2200, 2299, "challenges"},   // the challenges: their frame, controllers and pieces
    {2300, 2329, "worlds"},       // the tower's features, creatures, mirror selves and sparks
    {2330, 2369, "challenges"},   // the later challenges' controllers and pieces
    {9000, 9199, "tests"},        // the tests' stand-in kinds
};

// The block a number lies in, or nullptr for a number no block holds.
constexpr const KindRange* kind_range_of(KindNumber n) {
    for (const KindRange& r : kind_ranges)
        if (n >= r.first && n <= r.last) return &r;
    return nullptr;
}

static_assert(kind_ranges[std::size(kind_ranges) - 1].last < max_kinds, "the kind table holds every block");

}  // namespace pelg::kind
