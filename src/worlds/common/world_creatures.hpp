#pragma once
// The shared shapes of the world's small creatures and effects:
//   - `Sparkle` (`cave_sparkle`): a short glint drawn above the cave's darkness, from a
//     random frame 0 to 2 at 0.5 frames a frame, gone at the end of its animation; the
//     cave's controller scatters them, the magic pond and the big crystal make them
//     around themselves;
//   - `ItemThief`: an ambient edge creature that hops across the board from the side it
//     came in at and steals a pickup it stands on (a jewel, a heart, the crystal shard
//     alike), then runs off the other way twice as fast, showing its loot ahead of it.
#include "ids/worlds_kinds.hpp"
#include "platform/gfx/colour.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

class Sparkle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::cave_sparkle;
    static constexpr const char* kind_name = "cave_sparkle";

    void on_create() override;
    void on_animation_end() override { destroy(); }
    void on_draw() override {}
    void on_draw_overlay() override;
};

// A sparkle at a random whole offset of -reach to reach pixels on each axis.
void sparkle_near(double x, double y, int reach);

// How a thief hops: its first and later hop speeds, what a frame takes off it, and the
// frame it shows while rising (the other while falling).
struct HopStyle {
    double hop_from, hop_to, hop_loss;
    double rising_frame;
};

class ItemThief : public Entity {
public:
    static constexpr double grace = 90;
    static constexpr double steal_below = 16;  // it takes a pickup lower than this
    static constexpr double loot_ahead = 20;

    double height = 0;
    double z_speed = 0;
    double grace_left = grace;
    // What it stole: the pickup's picture, frame and tint; none at the start.
    SpriteId stolen_sprite = no_sprite;
    double stolen_frame = 0;
    gfx::Colour stolen_blend = gfx::c_white;

    bool carries() const { return stolen_sprite != no_sprite; }

    void on_create() override;
    void on_step() override;
    void on_draw() override;

protected:
    virtual HopStyle hop_style() const = 0;
    virtual const char* picture() const = 0;

private:
    void steal();
};

}  // namespace pelg::worlds
