#pragma once
// What a level scene's world does besides the board, kept out of the level controller:
// its ambience (the state its drawing reads and the surfaces it draws into) and, in the
// tutorial level, the lessons' pacing of the scroll. The scene table's ambience column
// (`scene_ambience`) chooses the part; each part registers its maker once, as kinds do,
// from its own folder (worlds/<world>/, endless/, levelflow/). The controller makes the
// part in its create handler, tells it of each line change, each step and each end step,
// lets it draw in the world layer (under the board and at the controller's depth) and in
// the overlay layer, and stops it at the scene's end or when it is removed.
#include <memory>
#include <string_view>

#include "board/scene_facts.hpp"
#include "platform/gfx/renderer.hpp"

namespace pelg::board {

class Controller;

// How a part starts: in its own scene, or as one of the endless run's stages, whose
// surfaces the drawing makes when the stage needs them.
enum class LifeStart { own_scene, endless_stage };

class SceneLife {
public:
    virtual ~SceneLife() = default;
    virtual void start(Controller&, LifeStart) {}
    // After `progress` grew by one at a line change.
    virtual void line_changed(Controller&) {}
    // Every end step, after the plan's feed.
    virtual void end_step(Controller&) {}
    // Every step, after the shake and before the level clock: the world's ambient
    // creatures, its background layers, water, fog and sky.
    virtual void step(Controller&) {}
    // Before anything of the world is drawn (at the turn of the layer under the board, ahead
    // of `draw_under`): a layer this part draws over the whole board later in the frame may
    // be folded into the pictures under it from here (gfx::draw_shade_begin) ...
    virtual void draw_before(Controller&) {}
    // ... the world layer under every tile (the sea's and the Horde's ground) ...
    virtual void draw_under(Controller&) {}
    // ... at the controller's depth, over the board (strips, glow, reflections) ...
    virtual void draw(Controller&) {}
    // ... and the overlay layer, in view coordinates (darkness, fog, haze).
    virtual void draw_overlay(Controller&) {}
    // The scene's end, or the controller's removal: frees what the part made.
    virtual void stop() {}
    // A number the part shows as a field of the controller, or nothing.
    virtual double* number_field(std::string_view) { return nullptr; }
};

using SceneLifeMaker = std::unique_ptr<SceneLife> (*)();
// False if the ambience has its maker already.
bool register_scene_life(Ambience ambience, SceneLifeMaker make);
// A new part for the ambience, or nothing for none (or one whose part this build lacks).
std::unique_ptr<SceneLife> make_scene_life(Ambience ambience);

// A quarter-size off-screen surface (256 x 512) cleared to a colour and opacity, as the
// worlds that draw darkness, fog, haze or reflections keep one.
gfx::SurfaceId cleared_surface(gfx::Colour colour, double alpha);
// Frees a surface if there is one and forgets it.
void free_surface(gfx::SurfaceId& s);
// Makes the surface again when it is missing or the platform has lost it: whether it was
// there to draw from (a surface made again shows nothing until the next frame).
bool surface_ready(gfx::SurfaceId& s, gfx::Colour colour, double alpha);

// Clears the status band (the view's top 128 pixels, 32 in the surface) out of the
// surface that is its target now, so that darkness and fog never hide the hero's status.
void clear_status_band();

// The drawing depth of the layer under the board: behind every tile (tiles draw at 20000
// minus their y, and the board reaches from y -64).
inline constexpr double under_board_depth = 30000;

}  // namespace pelg::board
