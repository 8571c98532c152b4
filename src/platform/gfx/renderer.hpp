#pragma once
// The drawing backend behind every draw call of the game. The runtime runs every draw
// handler on every backend; the null backend only discards the pictures, so logic that
// lives in draw handlers (counters, fades) runs the same in logic tests.
#include <cstdint>
#include <string>

#include "platform/runtime/sprites.hpp"

namespace pelg::gfx {

// Colours are 24-bit numbers with blue in the high byte: 0xBBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour c_white = 0xFFFFFF;
inline constexpr Colour c_black = 0x000000;

// Blend modes. subtractive multiplies the target's colour and opacity each by one minus
// the source (a black source removes only opacity); alpha_one sets the target's alpha to
// 1 and keeps its colour.
enum class Blend { normal, additive, subtractive, multiply, alpha_one };

// What the world layer is seen through.
struct ViewState {
    double x = 0, y = 0, w = 768, h = 1024;  // the part of the scene shown
    double angle = 0;                          // small rotation in degrees (shake)
    int port_x = 0, port_y = 0, port_w = 768, port_h = 1024;  // where on the screen
};

struct SpriteDraw {
    SpriteId sprite = no_sprite;
    double frame = 0;  // a fractional frame index is shown floored
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;  // negative mirrors
    double angle = 0;               // degrees, counterclockwise
    Colour tint = c_white;
    double alpha = 1;  // above 1 draws opaque
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // Starts a frame: clears the screen to the scene's colour.
    virtual void begin_frame(Colour clear) = 0;
    // Following draws are in scene coordinates seen through the view.
    virtual void begin_world(const ViewState& view) = 0;
    // Following draws are in view coordinates, on top of the world.
    virtual void begin_overlay(double view_w, double view_h) = 0;
    virtual void set_blend(Blend b) = 0;
    virtual void draw_sprite(const SpriteDraw& d) = 0;
    // A picture tiled over the area it is asked to cover (htile / vtile), at an offset.
    virtual void draw_tiled(SpriteId sprite, double frame, double x, double y, bool htile, bool vtile,
                            double area_x, double area_y, double area_w, double area_h, Colour tint,
                            double alpha) = 0;
    // Ends the frame and shows it.
    virtual void end_frame() = 0;
    // Number of batches sent in the last frame (0 on the null backend).
    virtual int draw_calls() const { return 0; }
};

class NullRenderer final : public Renderer {
public:
    void begin_frame(Colour) override {}
    void begin_world(const ViewState&) override {}
    void begin_overlay(double, double) override {}
    void set_blend(Blend) override {}
    void draw_sprite(const SpriteDraw&) override {}
    void draw_tiled(SpriteId, double, double, double, bool, bool, double, double, double, double, Colour,
                    double) override {}
    void end_frame() override {}
};

// The backend in use; the null backend until another is set.
Renderer& renderer();
void set_renderer(Renderer* r);

}  // namespace pelg::gfx
