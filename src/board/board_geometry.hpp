#pragma once
// The board's geometry. Cells are squares of 128 pixels named by their centre pixel;
// a cell holds the points of the half-open square [left, left + 128) x [top, top + 128),
// so a point on a border belongs to exactly one cell.
//
// Columns have centres x = 64 + 128 c (six across the view, the seventh at x 832 beyond
// it); rows have centres y = 128 r - 64 (row 1 at y 64 under the status band, eleven
// rows in a level scene of 1408 pixels). A board that flows up or down is a ring of 11
// rows (1408 pixels): the row leaving one edge comes back at the other; a board that
// flows sideways is a ring of 7 columns (896 pixels).
#include "platform/runtime/angles.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::board {

inline constexpr double cell_size = 128;
inline constexpr double half_cell = 64;
inline constexpr int ring_rows = 11;
inline constexpr int ring_columns = 7;
inline constexpr double status_band = 128;  // the band at the top of the view for the status display

// Directions of the flow and of headings: 0 right, 90 up, 180 left, 270 down.
bool flows_sideways(double world_direction);
// The ring's length along the flow: 896 pixels when the world flows sideways, else 1408.
double ring_span(double world_direction);
// A coordinate along the flow brought into [0, span); a span of 0 or less leaves it.
double wrap_into_ring(double v, double span);

// The index of the cell along one axis that holds the coordinate (floor(v / 128)).
double cell_index(double v);
// The centre of the cell holding the coordinate.
double cell_centre(double v);
double column_centre(double column);  // 64 + 128 c
double row_centre(double row);        // 128 r - 64
double column_of(double x);           // the column holding x
double row_of(double y);              // the row holding y

// The side of a cell a heading points to, as an index 0 right, 1 up, 2 left, 3 down; -1
// for any angle that is not one of the four.
int side_of(double heading);

// The play area: x from 0 to below the scene width, y from 128 (under the status band) to
// below the view height.
bool is_on_screen(double x, double y);

// Whether a point lies in an entity's outline (half-open boxes, as every point test).
bool outline_holds(const Entity& e, double x, double y);

}  // namespace pelg::board
