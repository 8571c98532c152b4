#pragma once
// The tower's tesla coils, balls and sparks:
//   - `tower_tesla_coil` (297): a coil on a tile whose single opening points into the
//     floor from its quadrant; each time its 120-frame charge is full and its last spark is
//     gone it sends a new one out of that opening (it looks again every 5 frames while
//     the spark lives);
//   - `tower_tesla_ball` (298): a ball on a crossing, lit for good by the first spark that
//     arrives on it;
//   - `tower_tesla_spark`: the spark, a walker that hops one tile per 32 frames: straight
//     on where it can, along curves, at a random side where a tee's way ahead is closed;
//     while young (its first 60 frames) it takes a single exit even back the way it came,
//     and later dies on one that is not straight on. Its exits ignore the blocks and the
//     play area: it dies arriving on a block. It hurts the grounded hero
//     (`stat_electro_ball_hit`) and the enemies it meets and bursts chests on its way;
//   - `tower_spark_copy`: its fading after-image.
#include "board/walker.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/random.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

inline constexpr HazardShares spark_shares{0.10, 0.15, 0.25, 0.30};

// The heading into the floor from a point's quadrant of the tower board (split by
// x = 384 and y = 640): upper left down, lower left right, upper right left, lower right up.
double inward_heading(double x, double y);

class TowerTeslaCoil : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_tesla_coil;
    static constexpr const char* kind_name = "tower_tesla_coil";
    static constexpr int charge = 120, look_again = 5;
    static constexpr double spark_lift = 44;

    Ref<Entity> spark_id;
    double image_id = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;
};

class TowerTeslaBall : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_tesla_ball;
    static constexpr const char* kind_name = "tower_tesla_ball";

    double image_id = 0;

    bool lit() const { return image_index >= 1; }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

private:
    Random looks_;  // the spark's wobble, drawn anew each frame
};

// Whether every ball of the floor is lit (none on the floor: no).
bool all_balls_lit();

class TowerTeslaSpark : public board::Walker {
public:
    static constexpr KindNumber kind_number = kind::tower_tesla_spark;
    static constexpr const char* kind_name = "tower_tesla_spark";
    static constexpr int youth = 60;
    static constexpr double leg_rate = 1.0 / 32, hop = 3;

    double height = 0;

    TowerTeslaSpark();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
    // Taps never steer it.
    void on_screen_pressed(const TouchEvent&) override {}
    void on_screen_released(const TouchEvent&) override {}

    bool young() const { return timer(0) > 0; }
    // Its exit rule at a tile centre; it may remove the spark.
    void find_path() override;
    void check_for_events() override {}
};

class TowerSparkCopy : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_spark_copy;
    static constexpr const char* kind_name = "tower_spark_copy";

    double height = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::worlds
