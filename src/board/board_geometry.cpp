/*
 * Converts between pixels, cells and headings, and tests points against the play area and
 * outlines. Cell lookups go through cell_index, whose floor puts a point on a border in the cell
 * to its right or below.
 */
#include "board/board_geometry.hpp"

#include <cmath>

#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::board {

bool flows_sideways(double world_direction) {
    const double d = wrap_360(world_direction);
    return real_eq(d, 0) || real_eq(d, 180) || real_eq(d, 360);
}

double ring_span(double world_direction) {
    return flows_sideways(world_direction) ? ring_columns * cell_size : ring_rows * cell_size;
}

double wrap_into_ring(double v, double span) {
    if (!(span > 0) || !std::isfinite(v)) return v;
    double r = std::fmod(v, span);
    // Needed because fmod keeps the sign of v: -10 in a span of 1408 becomes 1398.
    if (r < 0) r += span;
    if (r >= span) r = 0;  // a tiny negative remainder rounds up to the span itself
    return r;
}

double cell_index(double v) { return std::floor(v / cell_size); }
double cell_centre(double v) { return cell_index(v) * cell_size + half_cell; }
double column_centre(double column) { return half_cell + cell_size * column; }
// Rows count from 1 and columns from 0: y 200 lies in row 2 with its centre at 192, x 200 in
// column 1 with the same centre.
double row_centre(double row) { return cell_size * row - half_cell; }
double column_of(double x) { return cell_index(x); }
double row_of(double y) { return cell_index(y) + 1; }

int side_of(double heading) {
    const double a = wrap_360(heading);
    for (int side = 0; side < 4; ++side)
        if (real_eq(a, 90.0 * side)) return side;
    // An angle just under 360 also points right, though as a number it is far from 0.
    if (real_eq(a, 360)) return 0;
    return -1;
}

bool is_on_screen(double x, double y) {
    if (!has_runtime()) return false;
    return x >= 0 && x < rt().scene_state().width && y >= status_band && y < rt().view().h;
}

bool outline_holds(const Entity& e, double x, double y) {
    const Bounds b = e.bounds();
    switch (b.type) {
    case Bounds::Type::none:
        return false;
    case Bounds::Type::box:
        return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
    case Bounds::Type::circle:
        return (x - b.cx) * (x - b.cx) + (y - b.cy) * (y - b.cy) <= b.radius * b.radius;
    }
    return false;
}

}  // namespace pelg::board
