#pragma once
// The demon (`summon`), the trickster's slot-three ability Summon, and its shot
// (`summon_attack`). The demon flutters after the hero, beating its wings whenever it
// sinks below its next wing-beat height; at each beat it picks its goal: the enemy the
// hero fights, or the hero himself, or a rest of 90 frames when it is already near him.
// Within 96 pixels of that enemy, while the hero fights and input is on, it throws a shot
// at the interval of Summon's value 2 (seconds); a cyan flash 20 frames before it is
// ready again. The shot flies to the enemy's position of the moment it was thrown (moving
// with the scroll) and hurts whatever enemy stands there on arrival.
#include "ids/companions_kinds.hpp"
#include "platform/gfx/colour.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::companions {

class Summon : public Entity {
public:
    static constexpr KindNumber kind_number = kind::summon;
    static constexpr const char* kind_name = "summon";
    static constexpr int summon_ability = 25;
    static constexpr double rest_reach = 128;
    static constexpr double shot_reach = 96;
    static constexpr double fly_speed = 4;
    static constexpr int rest_frames = 90;
    static constexpr gfx::Colour ready_tint = 16776960;  // cyan
    static constexpr gfx::Colour shot_tint = 255;        // red

    double height = 64, z_speed = 0;
    double min_height = 64;
    double rot_dir = 1;
    double tilt = 0;
    Ref<Entity> enemy;
    double tint = 1;
    gfx::Colour tint_color = ready_tint;
    double goal_x = 0, goal_y = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

    // The frames between two shots: Summon's value 2 at `ability_level_three` x 30.
    static double shot_interval();

private:
    void wing_beat();
    void shoot();
};

class SummonAttack : public Entity {
public:
    static constexpr KindNumber kind_number = kind::summon_attack;
    static constexpr const char* kind_name = "summon_attack";
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0, goal_lerp = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

// Fills the hero's companion seam and the level-up's dog seam; run by the game at boot.
void install();

}  // namespace pelg::companions
