#pragma once
// Floating numbers: a damage, a heal or an endless-mode score shown as digits that fly
// up from where it happened and fade, drawn in the overlay layer.
//
// The number entity `damage` flies up at a random steep angle, falls back under
// gravity, and once it is within 16 pixels above its start it stops: fully visible for
// 10 frames, then flattening vertically while it fades over 20 more. It shows nothing
// (and is gone a frame later) for an amount of 0 or less or while the hero has no health
// left; an amount of four or more digits is not drawn.
#include <string_view>

#include "ids/frame_kinds.hpp"
#include "platform/gfx/renderer.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg {

// The digit pictures: frame n shows digit n.
inline constexpr std::string_view spr_damage_digits = "spr_damage_digits";
inline constexpr std::string_view spr_damage_digits_big = "spr_damage_digits_big";  // critical hits

inline constexpr gfx::Colour damage_colour = gfx::make_colour_rgb(255, 0, 0);
inline constexpr gfx::Colour heal_colour = gfx::make_colour_rgb(0, 255, 255);

class Damage : public Entity {
public:
    static constexpr KindNumber kind_number = kind::damage;
    static constexpr const char* kind_name = "damage";

    double damage = -1;  // the amount; the creator sets it in the same step
    gfx::Colour color = damage_colour;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// A damage number at (x, y), the top edge of the struck figure; the big digits for a
// critical hit.
void show_damage_points(double x, double y, double amount, bool critical);
// A heal number at (x, y), in cyan.
void show_heal_points(double x, double y, double amount);

// The endless run's score number `arcade_points`: hidden on its first frame, then it adds
// its value to the run's `points` and shows it in yellow (nothing for a value of 0 or
// less, or once the hero has no health left; the value counts all the same), rising 2
// pixels a frame and fading from 32 pixels above its start. From 1000 on it takes the big
// digits; six digits or more are counted but not drawn.
class ArcadePoints : public Entity {
public:
    static constexpr KindNumber kind_number = kind::arcade_points;
    static constexpr const char* kind_name = "arcade_points";
    static constexpr gfx::Colour colour = 65535;  // yellow

    double points = 0;  // the value, already multiplied; the creator sets it in the same step

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// The score an endless-mode event is worth: the points times the level controller's
// `arcade_multiplier` (1 without a controller) times 1 + (`arcade_difficulty` - 1) x 0.1,
// taken to the nearest whole number (halves away from zero).
double arcade_points_value(double points);
// In the endless scene only: hands that score to a new `arcade_points` at (x, y), which
// adds it to the run's `points`. Elsewhere nothing.
void show_arcade_points(double x, double y, double points);

// A whole number (above 0) drawn in the digit pictures of `digits`, one frame a digit,
// centred on (x, y) in the colour and opacity given.
void draw_number(SpriteId digits, double number, double x, double y, gfx::Colour colour, double alpha);

}  // namespace pelg
