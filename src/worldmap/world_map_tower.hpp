#pragma once
// The tower of the map (`world_map_tower`), shown once it has risen or in new game plus,
// its eruption (90 frames of shaking and rising sparks after a tap on the unrisen tower
// icon, then the scene of its rise), and that scene (`tower_rise_cutscene`, scene 35),
// where the view travels down through the sky while the tower climbs.
#include "frame/particle_presets.hpp"
#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

class WorldMapTower : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_tower;
    static constexpr const char* kind_name = "world_map_tower";
    static constexpr int erupt_frames = 90;
    double erupt = 0;
    double fade = 0;
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_scene_end() override { particles_.free(); }
    void on_destroy() override { particles_.free(); }

private:
    void shake_and_burst(int n);
    bool started_ = false;
    ParticleEffect particles_;
};

class TowerRiseCutscene : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_rise_cutscene;
    static constexpr const char* kind_name = "tower_rise_cutscene";
    static constexpr int rise_frames = 90;
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
    void on_scene_end() override { particles_.free(); }
    void on_destroy() override { particles_.free(); }

private:
    ParticleEffect particles_;
};

WorldMapTower* the_map_tower();

// Starts the eruption from the tower icon: input off, the icon remembered for the next
// entry, the tower erupting, the camera gliding to it, the earthquake and the tower's tune.
void start_tower_eruption(double icon_map_id);

}  // namespace pelg::worldmap
