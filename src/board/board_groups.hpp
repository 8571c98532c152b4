#pragma once
// The handler-less groups of the board, queried like kinds:
//   move       everything that scrolls with the board (the controller shifts them all)
//   rigid      solid occupants that pin their tile: one at a tile's centre makes it no
//              drop target, one near it keeps it from being picked up, one at a
//              neighbour's centre makes that neighbour not free. The hero, the enemy and
//              boss parents, blocks, the reservation marker and every member of
//              `move_deny` belong to it.
//   move_deny  occupants whose tile may not be picked up (a press there is refused)
//   swapable   loose things that ride a swapped tile: they carry `height` and `z_speed`
//              and fall back to the ground by themselves
//   solid      the obstacles that stop what flies (`ids/board_kinds.hpp` says which)
