#pragma once
// What a stage change sweeps off the board with the biome it leaves: every solid tile
// occupant (`rigid`) but the hero, the groups `unobtainable` and `attackable_block`, and
// the kinds of this one list: the biomes' ground pictures and marks, their ambient
// creatures, and everything that flies or drifts over the board (notes, dragonflies,
// mist, bats, ghosts, ravens, storms, tumbleweeds, vultures, worm segments, spears,
// sickles, scorch marks, puffs, missiles, pearls, oil shots, waves, seagulls, ...). A
// world that brings a new creature or shot of that sort adds it here, and nowhere else.
// Everything else (the pickups, the Horde's curtain, the board's tiles) stays.
#include <span>
#include <string_view>

#include "platform/runtime/kind.hpp"

namespace pelg::endless {

// The kinds and groups swept, by number.
std::span<const KindNumber> stage_sweep_kinds();
// The kinds swept that other pieces of the game bring, by name; a name this build lacks
// sweeps nothing.
std::span<const std::string_view> stage_sweep_names();

// Removes every `rigid` member but the hero (the first step of a stage change) ...
void sweep_occupants();
// ... and, once the tiles have their new look, every kind and group of the lists.
void sweep_leftovers();

}  // namespace pelg::endless
