#pragma once
// The challenges' fixed boards: a scene part that lays a board of placed tiles, some of
// them with fixed pieces, places the challenge hero and then the controller. Each
// challenge describes its board as rows of cells, one character a cell.
#include <string_view>
#include <vector>

#include "platform/runtime/kind.hpp"

namespace pelg::challenges {

// One board row, one character a cell, columns 0 to 5 from the left:
//   '-' straight 0 (right, left)      '|' straight 90 (up, down)
//   'L' curve 0 (right, up)           'J' curve 90 (up, left)
//   '7' curve 180 (left, down)        'r' curve 270 (right, down)
//   '}' tee 0 (right, up, down)       '^' tee 90 (right, up, left)
//   '{' tee 180 (up, left, down)      'T' tee 270 (right, left, down)
//   '+' cross                         '#' closed
//   '?' the random piece a tile rolls at creation    ' ' no tile
// The hero's cell is given apart, so that the rows show only the pieces.
struct BoardLayout {
    std::vector<std::string_view> rows;  // row 0 is the top row of the view
    int hero_column = 0, hero_row = 0;
};

// The piece and rotation a cell character names; false for a random tile or none.
bool cell_piece(char c, int& piece, double& rotation);

// Adds the scene part of a challenge: its board, its hero and then its controller.
void add_challenge_scene(int scene, const BoardLayout& layout, KindNumber controller);

}  // namespace pelg::challenges
