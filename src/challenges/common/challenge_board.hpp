#pragma once
// The challenges' fixed boards: a scene part that lays a board of placed tiles, some of
// them with fixed pieces, places the challenge hero and then the controller. Each
// challenge describes its board as rows of cells, one character a cell.
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/kind.hpp"
#include "platform/runtime/scene.hpp"

namespace pelg::challenges {

// One board row, one character a cell, columns 0 to 5 from the left:
//   '-' straight 0 (right, left)      '|' straight 90 (up, down)
//   'L' curve 0 (right, up)           'J' curve 90 (up, left)
//   '7' curve 180 (left, down)        'r' curve 270 (right, down)
//   '}' tee 0 (right, up, down)       '^' tee 90 (right, up, left)
//   '{' tee 180 (up, left, down)      'T' tee 270 (right, left, down)
//   '+' cross                         '#' closed
//   '?' the random piece a tile rolls at creation    ' ' no tile
// The hero's cell is given apart, so that the rows show only the pieces; a board without a
// hero gives `no_hero` as his column.
struct BoardLayout {
    static constexpr int no_hero = -1;
    std::vector<std::string_view> rows;  // row 0 is the top row of the view
    int hero_column = 0, hero_row = 0;
};

// The piece and rotation a cell character names; false for a random tile or none.
bool cell_piece(char c, int& piece, double& rotation);

// Adds the scene part of a challenge: its board, its hero and then its controller.
void add_challenge_scene(int scene, const BoardLayout& layout, KindNumber controller);

// The placement of what a cell character of a challenge's pieces stands for, at the cell's
// centre (x, y); a placement of `no_kind` for a cell that holds nothing.
using PiecePlacement = std::function<Placement(char cell, double x, double y)>;

// Adds the scene part that stands a challenge's pieces on its board, after the board, its hero
// and its controller: rows as the board's, one character a cell, placed row by row.
void add_challenge_pieces(int scene, std::span<const char* const> rows, const PiecePlacement& place);

}  // namespace pelg::challenges
