#pragma once
// The Horde's travel after the tower's closing scene (`world_map_horde`): a spinning
// cloud that rides the path from the tower to the Horde's place at 16 pixels a frame
// with input off and the caravan button hidden. On arrival it opens the Horde icon under
// the figure, makes the Horde's place the story's `current_room` (32), saves, gives input
// back and fades out in an accelerating spin.
#include "frame/particle_presets.hpp"
#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

class WorldMapHorde : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_horde;
    static constexpr const char* kind_name = "world_map_horde";
    double fade = 0;
    double rot = 1;
    double ride_path = -1;
    double ride_position = 0;
    double ride_speed = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_scene_end() override { particles_.free(); }
    void on_destroy() override;

    void travel(int path, double speed);

private:
    void arrive();
    ParticleEffect particles_;
};

}  // namespace pelg::worldmap
