#pragma once
// The world map's controller (`world_map_progress`): every map entry rebuilds what the map
// shows from the saved progress. In the story it takes the three reveal paths (main,
// second, side) from the last level finished, places the figure, and reveals the paths
// either dot by dot (after a newly finished level: the first dot 40 frames after the
// entry on the path's second point, then one every 10 frames, each path's end icon one
// step after its last dot) or at once on the next frame. In new game plus every level
// stands open and the marker takes the figure's place. After the tower's closing scene
// the Horde travels to its place instead. Every entry but that one saves the game.
#include "frame/particle_presets.hpp"
#include "ids/worldmap_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worldmap {

// The paths a story entry reveals, by `current_room`; -1 for none. The side path leads to
// `side_challenge`, shown only while that challenge is not yet won.
struct Reveal {
    int main = -1;
    int second = -1;
    int side = -1;
    int side_challenge = 0;
};
Reveal reveal_for(double current_room);

// The icon the new-game-plus camera starts on: the level or challenge last entered.
// Scenes 30 and 31 (the tower's floor select and its floors) stand for the tower icon,
// whose own target is 30; -1 when no icon enters that scene.
int camera_target_scene(double current_room);

class WorldMapProgress : public Entity {
public:
    static constexpr KindNumber kind_number = kind::world_map_progress;
    static constexpr const char* kind_name = "world_map_progress";
    static constexpr int first_dot_delay = 40;
    static constexpr int dot_every = 10;
    static constexpr int timer_slow = 3, timer_instant = 4, timer_ngp = 5, timer_horde = 6;

    double path_main = -1, path_second = -1, path_side = -1;
    double marker_number = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    void on_scene_end() override { cloud_.free(); }
    void on_destroy() override { cloud_.free(); }

private:
    void story_entry();
    void place_clouds_and_birds();
    void instant_reveal();
    void slow_reveal();
    void new_game_plus_set_up();
    ParticleEffect cloud_;
};

WorldMapProgress* the_progress();

// Saves the game and shows the save symbol only when the write reached storage (the
// write is made at once rather than at the frame's end, so its outcome is known).
bool save_with_symbol();

}  // namespace pelg::worldmap
