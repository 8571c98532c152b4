#pragma once
// The swamp's standing objects and its small life:
//   - `swamp_puddle` (196): a mud puddle that makes its cell a crossing, slows the hero who
//     wades through it (down to a fifth of his pace) and shows the mud round his feet; one
//     in three hides a mud creature;
//   - `swamp_mud_part` (197): a clod of mud thrown up by the mud creature, which bounces,
//     settles and fades;
//   - `swamp_willow` (198): a weeping willow, a tile-closing block that shakes when tapped
//     and gives a jewel a tap within 60 frames of the first, and four middle jewels on top
//     for eleven taps or more;
//   - `swamp_willow_e` (199): the willow that holds the crystal shard, released by eight
//     taps within the window, never later;
//   - `swamp_dragonfly` (200): darts across the view in 20-frame dashes, resting between
//     them; it may stray out of the view in its first 150 frames;
//   - `swamp_mist` (201): a patch of mist that fades in and out over about 200 frames.
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

class SwampPuddle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::swamp_puddle;
    static constexpr const char* kind_name = "swamp_puddle";
    static constexpr double creature_chance = 0.33;
    static constexpr double slow_frames = 15;
    static constexpr double wading_loss = 0.002;  // of the hero's pace a frame of contact
    static constexpr double slowest = 0.2, slowed = 0.8;
    static constexpr double feet_reach = 48;

    double mud_id = 0;  // the phase of the mud drawn round the hero's feet, 0 to below 2

    void on_create() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_outside_view() override;
    void on_draw_overlay() override;
};

class SwampMudPart : public Entity {
public:
    static constexpr KindNumber kind_number = kind::swamp_mud_part;
    static constexpr const char* kind_name = "swamp_mud_part";
    static constexpr double pull = 0.3;  // of `z_speed` a frame

    double fric = 0.05;
    double height = 0;
    double z_speed = 0;
    double rot = 0;  // spin in degrees a frame while in the air

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class SwampWillow : public ShakeBlock {
public:
    static constexpr KindNumber kind_number = kind::swamp_willow;
    static constexpr const char* kind_name = "swamp_willow";
    static constexpr int window_timer = 1, window_frames = 60;
    static constexpr double rich_after = 10;  // more taps than this in the window give the middle jewels
    static constexpr int middle_jewels = 4;

    double locked = 0;   // 1 once the window has closed
    double push_no = 0;  // the taps counted in the window

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

protected:
    void gift() override;
    // What the closed window gives for the taps counted.
    virtual void window_closed();
};

class SwampWillowE : public SwampWillow {
public:
    static constexpr KindNumber kind_number = kind::swamp_willow_e;
    static constexpr const char* kind_name = "swamp_willow_e";
    static constexpr double shard_after = 7;     // more taps than this release the shard
    static constexpr double sparkle_below = 10;  // it sparkles while fewer taps were counted

    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override { shard.free(); }
    void on_scene_end() override { shard.free(); }

protected:
    void window_closed() override;
};

class SwampDragonfly : public Entity {
public:
    static constexpr KindNumber kind_number = kind::swamp_dragonfly;
    static constexpr const char* kind_name = "swamp_dragonfly";
    static constexpr int rest_timer = 0, grace_timer = 1, grace_frames = 150;
    static constexpr double dart_rate = 0.05;  // of `goal_lerp` a frame: a dart takes 20 frames

    double height = 30;
    double old_x = 0, old_y = 0, old_h = 0;
    double goal_x = 0, goal_y = 0, goal_h = 0;
    double goal_lerp = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_outside_view() override;
    void on_draw() override;
};

// The pose of a dragonfly darting in a direction: its picture's angle, 0, 90, 180 or 270.
double dragonfly_pose(double direction);

class SwampMist : public Entity {
public:
    static constexpr KindNumber kind_number = kind::swamp_mist;
    static constexpr const char* kind_name = "swamp_mist";
    static constexpr double fade_rate = 0.01;

    double fade = 0;  // 0 while it fades in, 1 while it fades out

    void on_create() override;
    void on_step() override;
};

}  // namespace pelg::worlds
