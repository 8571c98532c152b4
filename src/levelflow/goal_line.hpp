#pragma once
// The goal line (`goal_tile`, 431) and its flags (`goal_flag`): the end of a scrolling
// level. The plan feed creates the line when the plan's last line enters the board; it
// places and turns itself by the scroll direction at that moment, across the whole board
// at the edge where new lines enter, with a flag on the first and the last tile of the
// entering line, and rides the scroll like every movable board entity. Its sparkle band
// follows the current direction. Touched by the hero, it creates the level end (in the
// secret challenge it reports the challenge's success instead) and goes; the flags stay.
//
// A flag closes the tile under it one frame after it is made, so no path leads onto
// either end tile of the line.
#include "frame/particle_presets.hpp"
#include "ids/levelflow_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::levelflow {

class GoalLine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::goal_tile;
    static constexpr const char* kind_name = "goal_tile";
    static constexpr double stretch = 20;     // the picture's length along the line, in tiles
    static constexpr double half_width = 32;  // of the touching band across the line

    ParticleEffect sparkle;

    // Where the line goes and how it is turned for a scroll direction, and the two points
    // whose tiles get a flag; W the scene's width, H the view's height.
    struct Placement {
        double angle = 0, x = 0, y = 0;
        double flag1_x = 0, flag1_y = 0, flag2_x = 0, flag2_y = 0;
    };
    static Placement placement_for(double direction, double w, double h);

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_destroy() override { sparkle.free(); }
    void on_scene_end() override { sparkle.free(); }
};

class GoalFlag : public Entity {
public:
    static constexpr KindNumber kind_number = kind::goal_flag;
    static constexpr const char* kind_name = "goal_flag";
    static constexpr int close_timer = 11;

    void on_create() override;
    void on_timer(int n) override;
};

}  // namespace pelg::levelflow
