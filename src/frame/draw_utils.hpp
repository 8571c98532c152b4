#pragma once
// Drawing utilities shared by several entities: the jagged bolt of the Horde bosses'
// eye beams, a background picture repeated into a rectangle only (the scrolling side
// borders), the n-th nearest entity of a kind, and a picture drawn in perspective.
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg {

class Entity;

inline constexpr gfx::Colour kBoltColour1 = gfx::make_colour_rgb(152, 107, 193);
inline constexpr gfx::Colour kBoltColour2 = gfx::make_colour_rgb(181, 144, 216);
// The most segments one bolt draws, whatever its length and step.
inline constexpr int kMaxBoltSegments = 4096;

// Draws a jagged, glowing bolt from (x1, y1) toward (x2, y2), at once, in the caller's
// draw handler. Each segment is `step` long and turns a random -45 to 45 degrees off the
// direction to the target; the width narrows by 0.5 a segment, to no less than 4. Every
// segment draws a glow in colour1 at alpha 0.4 (lines width / 2 and width thick, one
// pixel longer), a core in colour2 at alpha 0.5 (width / 3 thick) and a one-pixel line
// in colour2 at alpha 1. The last stretch, shorter than step, is not drawn, so points
// closer than step draw nothing. A step that is not positive draws nothing. The drawing
// colour is left at colour2 and the drawing alpha at 1. The turns come from `looks`, the
// drawer's own generator, never from the game's dice.
void lightning_bolt(Random& looks, double x1, double y1, double x2, double y2, double step, double width = 10,
                    gfx::Colour colour1 = kBoltColour1, gfx::Colour colour2 = kBoltColour2);

// Draws the picture repeated on a grid whose tiles have their top left corners at
// (x + i bw, y + j bh), only inside the rectangle (x1, y1) .. (x2, y2) with both edges
// included, every piece shifted by (x_offset, y_offset). bw and bh are the picture's size
// in view pixels. At most 4096 columns and rows are drawn.
void draw_background_tiled_area(SpriteId image, double x, double y, double x1, double y1, double x2, double y2,
                                double x_offset, double y_offset);

// The n-th nearest active entity of a kind (with its children and groups) to (x, y), or
// nullptr when none exists. n is clamped to 1 .. the number of them. The distance is
// measured from the entity's collision shape (0 when the point lies inside it; from its
// position when it has none). Entities at the same distance come in creation order.
Entity* instance_nth_nearest(double x, double y, KindNumber kind, int n);

// The distance from a point to an entity's collision shape, as instance_nth_nearest
// measures it.
double distance_to_shape(const Entity& e, double x, double y);

// A picture's frame drawn on the four corners of a quadrilateral (top left, top right,
// bottom right, bottom left) in perspective: the picture is laid on the plane the
// corners span, not stretched linearly, so its middle lies where the diagonals meet.
// No screen uses it at present.
void draw_texture_perspective(SpriteId s, double frame, double x1, double y1, double x2, double y2, double x3,
                              double y3, double x4, double y4);
void draw_texture_perspective_ext(SpriteId s, double frame, double x1, double y1, double x2, double y2, double x3,
                                  double y3, double x4, double y4, gfx::Colour colour, double alpha);

// The projective map from the unit square (u, v) onto a quadrilateral's corners
// (top left, top right, bottom right, bottom left).
struct PerspectiveMap {
    double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0, g = 0, h = 0;
    static PerspectiveMap from_corners(const double (&xs)[4], const double (&ys)[4]);
    void apply(double u, double v, double& x, double& y) const;
};

}  // namespace pelg
