#pragma once
// The dark forest's firefly (`forest_firefly`, 645), the ambient creature its level
// controller sends in from a side edge: it flies on at 2 to 3 pixels a frame, swinging left
// and right in turns, its glow pulsing, three fading images trailing behind it; it goes
// once it has left the scene, but not before 90 frames, so that it can first fly in.
#include <array>

#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

class ForestFirefly : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_firefly;
    static constexpr const char* kind_name = "forest_firefly";
    static constexpr int turn_timer = 0, grace_timer = 1, trail_timer = 2;
    static constexpr double glow_low = 0.7, glow_high = 1, glow_step = 0.02;

    struct TrailPoint {
        double x = 0, y = 0, heading = 0, alpha = 1;
    };

    double heading = 0;
    double turn_rate = 0;
    double glow_scale = 1;
    double glow_rising = 0;
    double grace_over = 0;
    std::array<TrailPoint, 3> trail{};  // newest first

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;

private:
    double trail_wait() const { return (4 - speed) * 6; }
};

}  // namespace pelg::worlds
