#include "frame/message_box.hpp"

#include <algorithm>

#include "ids/hero_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg {

namespace {
const bool registered = register_kind<MessageBox, Entity>(
    {.fields = {field("width", &MessageBox::width), field("height", &MessageBox::height),
                field("text", &MessageBox::text), field("text_halign", &MessageBox::text_halign),
                field("text_valign", &MessageBox::text_valign)}});

// Cells and slots are counted in whole numbers, however a creator wrote them; a huge
// count is cut so that a bad value cannot stall a frame.
int whole_count(double v, int most) {
    // The negated test also turns NaN into 0 before it can reach the cast. Fractions are cut, so
    // 6.7 cells give 6.
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min(v, static_cast<double>(most)));
}
}  // namespace

SpriteId kit_sprite(std::string_view name, int width, int height, int frames, double origin_x, double origin_y) {
    // The lookup comes first, so the size, frame count and origin passed in matter only while the
    // name is unknown.
    const SpriteId found = sprites().find(name);
    if (found != no_sprite) return found;
    SpriteInfo info;
    info.name = std::string(name);
    info.width = width;
    info.height = height;
    info.frames = frames;
    info.origin_x = origin_x;
    info.origin_y = origin_y;
    info.box_right = width;
    info.box_bottom = height;
    info.placeholder = true;
    return sprites().add(std::move(info));
}

void MessageBox::on_draw_overlay() {
    // In the tutorial level the box makes way for the hero walking below its top edge.
    if (rt().scene() == scene::level_tutorial) {
        if (const Entity* hero = rt().first(kind::player)) {
            // From full opacity it takes 12 draws of 0.05 to reach the floor of 0.4. Without a
            // hero the opacity stays as it is.
            if (hero->y > y) image_alpha = std::max(0.4, image_alpha - 0.05);
            else image_alpha = std::min(1.0, image_alpha + 0.05);
        }
    }

    const SpriteId piece = kit_sprite(spr_message_box, 64, 64, 3, 32, 32);
    const int w = whole_count(width, 64), h = whole_count(height, 64);
    constexpr int corner = 0, edge = 1, fill = 2;
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            int frame = fill;
            double angle = 90;
            // Unrotated, the corner picture is the top-left one and the edge picture the left
            // side. The other sides follow by angle: 270 for the top and its right corner, 180 for
            // the right side and the bottom-right corner, 90 for the bottom and its left corner.
            if (i == 0) {
                frame = (j == 0 || j == h - 1) ? corner : edge;
                // The test j != 0 keeps a box one cell high at angle 0.
                angle = (j != 0 && j == h - 1) ? 90 : 0;
            } else if (i == w - 1) {
                frame = (j == 0 || j == h - 1) ? corner : edge;
                angle = j == 0 ? 270 : 180;
            } else if (j == 0) {
                frame = edge;
                angle = 270;
            } else if (j == h - 1) {
                frame = edge;
                angle = 90;
            }
            gfx::draw_sprite_ext(piece, frame, x + cell * i, y + cell * j, 1, 1, angle, image_blend, image_alpha);
        }
    }

    const bool centred = text_halign == 1;
    const bool middle = text_valign == 1;
    // Any other alignment value draws the panel without its text.
    if ((text_halign == 0 || centred) && (text_valign == 0 || middle)) {
        // Since x is the centre of the first cell, the panel runs from x - 32 to x + 64 * width -
        // 32. For width 6 that is x - 32 to x + 352, with its middle at x + 160.
        const double tx = centred ? x + 32 * width - 32 : x + 8;
        const double ty = middle ? y + 32 * height - 32 : y - 8;
        gfx::draw_set_halign(centred ? gfx::HAlign::center : gfx::HAlign::left);
        gfx::draw_set_valign(middle ? gfx::VAlign::middle : gfx::VAlign::top);
        gfx::draw_text_ext_colour(tx, ty, text, -1, width * cell - 64, gfx::c_white, image_alpha);
    }
    // Set outside the condition, so the alignment ends up left and middle even when no text was
    // drawn.
    gfx::draw_set_halign(gfx::HAlign::left);
    gfx::draw_set_valign(gfx::VAlign::middle);
}

}  // namespace pelg
