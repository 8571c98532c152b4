#pragma once
// The walking figure of the world map (`world_map_character`): the hero as a small
// figure that walks between icons along the map paths. A walk starts with
// `set_world_path`, which looks the two icon ids up in the route table; the figure then
// covers 5 map pixels a frame toward the path's far end and stops there. Its facing
// follows its heading (right, up, left, down by quarter), and at either end of a path it
// faces the viewer; its walk frames run on while it stands, so it treads on the spot.
#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

class WorldMapCharacter : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_character;
    static constexpr const char* kind_name = "world_map_character";
    static constexpr double walk_speed = 5;

    double map_path = -1;     // the map path it is on (11 to 58), -1 for none
    double position = 0;      // along that path, 0 to 1
    double pa_speed = 0;      // signed speed in map pixels per frame
    double walk_dir = 270;    // facing: 0 right, 90 up, 180 left, 270 down
    double player_image = 0;  // walk phase, 0 up to 4
    double heading = 270;     // the direction it last moved in

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // Puts the figure on a map path at a position (0 or 1 for its ends).
    void place_on_path(int path, double at);
    // Whether it stands still at a path's end (or on no path at all).
    bool standing() const { return map_path < 0 || position == 0 || position == 1; }
};

// The figure of the running scene, if any.
WorldMapCharacter* the_character();

// The facing for a heading in degrees: 0, 90, 180 or 270 by quarter around the axes.
double facing_for(double heading);
// The picture frame for a facing and a walk phase: 7 frames a facing, the walk first.
int figure_frame(double facing, double phase);

// Starts the figure from the icon of id `from` toward the icon of id `to` along the first
// matching row of `world_grid`: forward from the path's first point at +5 when `from` is
// the lower id, else backward from its last point at -5. Nothing when no row links them.
void set_world_path(double from, double to);

}  // namespace pelg::worldmap
