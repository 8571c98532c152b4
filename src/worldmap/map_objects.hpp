#pragma once
// The world map's small moving parts: the dots of a revealed path (`world_map_marker` on
// main and second paths, `world_map_side_marker` on side paths), the drifting clouds and
// the flying birds that wrap around the map, the caravan button in the lower right
// corner and the marker that stands for the hero in new game plus.
#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

class WorldMapMarker : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_marker;
    static constexpr const char* kind_name = "world_map_marker";
    void on_create() override;
};

class WorldMapSideMarker : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_side_marker;
    static constexpr const char* kind_name = "world_map_side_marker";
    void on_create() override;
};

// A cloud drifts 1 pixel a frame toward 315 degrees and floats `height` above its shadow;
// leaving the map it comes back at the far side.
class WorldMapClouds : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_clouds;
    static constexpr const char* kind_name = "world_map_clouds";
    double height = 32;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// A bird flies 2 pixels a frame right or left, `height` above its shadow, and comes back
// at the far side at a new random height of the map.
class WorldMapBirds : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_birds;
    static constexpr const char* kind_name = "world_map_birds";
    double height = 64;
    double flies_left = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void fly(bool left);
};

// The caravan button: at screen point (672, view height - 80); a tap remembers the icon
// under the figure (or the marker) in `world_map_id` and goes to the caravan.
class WorldMapCaravan : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_caravan;
    static constexpr const char* kind_name = "world_map_caravan";
    static constexpr double screen_x = 672;
    static constexpr double from_bottom = 80;
    double pressed = 0;
    void on_create() override;
    void on_step() override;
    void on_end_step() override { on_step(); }
    void on_pressed(const TouchEvent& t) override;
    void on_released(const TouchEvent& t) override;
    void on_screen_released(const TouchEvent& t) override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// The hero's marker in new game plus: frame 0 the prince, 1 the princess.
class WorldMapNgpMarker : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_ngp_marker;
    static constexpr const char* kind_name = "world_map_ngp_marker";
    void on_create() override;
    void on_draw() override;
};

WorldMapNgpMarker* the_ngp_marker();
WorldMapCaravan* the_caravan_button();

}  // namespace pelg::worldmap
