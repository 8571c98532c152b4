#pragma once
// The message box: a framed panel of 64-pixel pieces with white text, drawn in the
// overlay layer. Tutorial speech, screen titles, descriptions and dialogs use it.
//
// A screen creates a box at (x, y), the centre of its top-left cell in overlay
// coordinates, and in the same step sets `width`, `height`, `text` and, if wanted, the
// alignment. It may change the text or move the box later and removes it when done. The
// box never touches the input lock: the screen that shows it does.
//
// This header also holds what the three widgets (box, message line, text button) share:
// the pictures of the interface kit and the hero's kind number.
#include <string>
#include <string_view>

#include "ids/frame_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

// The hero (`player`), whose position makes the widgets give way.

// The pictures of the interface kit (16 x 16 or 24 x 24 art pixels at four times).
inline constexpr std::string_view spr_message_box = "spr_message_box";    // 0 corner, 1 edge, 2 fill
inline constexpr std::string_view spr_message_line = "spr_message_line";  // 0 end, 1 middle
inline constexpr std::string_view spr_text_button = "spr_text_button";    // 0 left end, 1 middle, 2 right end

// A picture of the kit by name. Until its art exists it is a placeholder of the given
// size in view pixels with its origin where the art's will be, so the widgets stand and
// answer touches where they will.
SpriteId kit_sprite(std::string_view name, int width, int height, int frames, double origin_x, double origin_y);

class MessageBox : public Entity {
public:
    static constexpr KindNumber kind_number = kind::message_box;
    static constexpr const char* kind_name = "message_box";
    static constexpr double cell = 64;

    double width = 6;        // cells
    double height = 8;       // cells
    std::string text;        // "#" breaks a line
    double text_halign = 0;  // 0 left, 1 centred
    double text_valign = 0;  // 0 top, 1 middle

    void on_draw() override {}
    void on_draw_overlay() override;
};

}  // namespace pelg
