#pragma once
// The tower's closing scene (36), after the last floor in the first game: the hero climbs a
// flight of stairs that rises out of the floor, a sword stuck at the top pulls itself out,
// rises, turns over and hovers shining; then the floor quakes, cracks spread over it from
// its border inward, the Horde's mask stirs and two giant Horde hands reach in from the top
// corners, trailing dark clouds, close into fists and carry off the sword and the hero. The
// scene then goes to the world map. None of it reads input.
#include <span>

#include "frame/colour_ramp.hpp"
#include "frame/particle_presets.hpp"
#include "ids/story_kinds.hpp"
#include "board/crack_cell.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/random.hpp"

namespace pelg::story {

struct RoutePoint {
    double x, y;
};

// A walk along a polyline at a speed in pixels a frame, forward or backward; it stops at
// the end. Its routes are constant tables, so running one backward leaves it as it was.
class RouteWalk {
public:
    void start(std::span<const RoutePoint> route, double speed, bool backward = false);
    // Moves the walker one frame along; whether it is still on the route.
    bool advance(Entity& e);
    bool on_route() const { return !route_.empty() && !done_; }
    bool started() const { return !route_.empty(); }
    // 0 at the route's start, 1 at its end, whichever way it is walked.
    double position() const { return position_; }
    double direction() const { return direction_; }
    void stop() { done_ = true; }

private:
    double length() const;
    RoutePoint point_at(double distance, double* heading) const;
    std::span<const RoutePoint> route_;
    double speed_ = 0;
    bool backward_ = false;
    bool done_ = false;
    double position_ = 0;
    double direction_ = 0;
};

// The routes of the scene, in its own coordinates.
std::span<const RoutePoint> tower_end_route(int n);  // 0 hero, 1 hero's second walk, 2 left hand, 3 right hand, 4 mask

class TowerStairsCutscene : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_stairs_cutscene;
    static constexpr const char* kind_name = "tower_stairs_cutscene";
    double reversed = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_draw_overlay() override;
    void on_destroy() override;

private:
    ParticleEffect horde_;
};

class TowerStair : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_stair;
    static constexpr const char* kind_name = "tower_stair";
    double height = 0;      // pixels it will rise
    double height_val = 0;  // pixels risen
    double active = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
};

class TowerPlayerCutscene : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_player_cutscene;
    static constexpr const char* kind_name = "tower_player_cutscene";
    double walk_dir = 270;
    double player_image = 0;
    double img_speed = 0;
    double phase = 0;
    double black_alpha = 0;
    RouteWalk walk;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
};

class TowerSword : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_sword;
    static constexpr const char* kind_name = "tower_sword";
    double sink = 56;
    double sink_add = 0.1;
    double move_out = 0;
    double wave = 0;
    double ystart = 0;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

private:
    ParticleEffect sparks_;
    ColourRamp ramp_;
    Random looks_;  // the sparks' frame and mirroring, drawn anew each frame
};

class TowerSwordShine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_sword_shine;
    static constexpr const char* kind_name = "tower_sword_shine";
    void on_create() override;
    void on_step() override;
};

// A crack cell of the floor, shown by the spread ring by ring. It stands on no tile, so it
// takes none of the block's rules about the tile under it.
class TowerCrackCutscene : public board::CrackCell {
public:
    static constexpr KindNumber kind_number = kind::tower_crack_cutscene;
    static constexpr const char* kind_name = "tower_crack_cutscene";
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override {}
    void on_user(int n) override;
    void on_destroy() override {}
};

class TowerHordeHand : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_horde_cloude_activator;
    static constexpr const char* kind_name = "tower_horde_cloude_activator";
    double side = -1;  // -1 the left hand, 1 the right
    double end_path = 0;
    RouteWalk walk;
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

class TowerHordeCloud : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_horde_cloud;
    static constexpr const char* kind_name = "tower_horde_cloud";
    double fade = 0;
    void on_create() override;
    void on_step() override;
};

class TowerHordeFade : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_horde_fade;
    static constexpr const char* kind_name = "tower_horde_fade";
    void on_create() override;
    void on_step() override;
};

class TowerLastBoss : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_last_boss;
    static constexpr const char* kind_name = "tower_last_boss";
    RouteWalk walk;
    void on_create() override;
    void on_step() override;
    void on_user(int n) override;
};

}  // namespace pelg::story
