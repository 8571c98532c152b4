#pragma once
// The world map's camera (`world_map_camera`): the view stays centred on it. The player
// drags it while input is on; in the story it stays tethered to the walking figure (192
// pixels sideways, 256 up or down), it glides to the map tower during the eruption and to
// the secret island while that rises, and it never lets the view leave the map.
#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

class WorldMapCamera : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_camera;
    static constexpr const char* kind_name = "world_map_camera";
    static constexpr double tether_x = 192;
    static constexpr double tether_y = 256;
    static constexpr double glide_speed = 6;

    double save_x = 0, save_y = 0;    // its place when the press began
    double save_mx = 0, save_my = 0;  // the press point on the screen
    double mouse_pressed = 0;
    double goto_tower = 0, goto_island = 0;
    // Set while the camera rides a map path (the Horde's travel): the path and the speed.
    double ride_path = -1;
    double ride_position = 0;
    double ride_speed = 0;

    void on_create() override;
    void on_begin_step() override;
    void on_screen_pressed(const TouchEvent& t) override;
    void on_screen_released(const TouchEvent& t) override;
    void on_end_step() override;
    void on_draw() override {}

    // Puts the camera on a map point and centres the view on it.
    void put(double px, double py);
    // Centres the view on the camera, kept within the map.
    void centre_view() const;
    // Starts it along a map path at a speed in pixels a frame.
    void ride(int path, double speed);
};

WorldMapCamera* the_camera();

// The tether: the camera's offset from the figure shortened to 192 pixels for its
// horizontal part, then the rest to 256 for its vertical part.
struct CameraPoint {
    double x, y;
};
CameraPoint tethered(double cam_x, double cam_y, double fig_x, double fig_y);

}  // namespace pelg::worldmap
