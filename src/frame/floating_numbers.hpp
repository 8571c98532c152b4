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

// The score an endless-mode event is worth: the points times the level controller's
// `arcade_multiplier` (1 without a controller) times 1 + (`arcade_difficulty` - 1) x 0.1,
// taken to the nearest whole number (halves away from zero).
double arcade_points_value(double points);
// In the endless scene only: hands that score to a new `arcade_points` at (x, y), which
// adds it to the run's `points`. Elsewhere nothing.
void show_arcade_points(double x, double y, double points);

}  // namespace pelg
