#pragma once
// `attackable_block`, the parent of the obstacles that stand on a tile and are fought in
// turns like an enemy when no enemy stands there (the Horde's attackable arm, ...). It
// gives the enemy's default fields and then its story stat row by its own entity number,
// draws its small energy bar while it is fought, wears poison down by a share of its
// energy, and on its defeat hands out experience (by the level difference) and its drops
// and runs the level-up check. A tap with Persuasion at level 1 turns it into a chest.
// The child kinds draw the body.
#include "foes/opponent.hpp"
#include "ids/foes_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::foes {

// Its number: the texts name none, so it takes one from the frame's range.

// Persuasion, the slot-two ability whose first level turns an obstacle into a chest.
inline constexpr int persuasion_ability = 5;

class AttackableBlock : public Opponent {
public:
    static constexpr KindNumber kind_number = kind::attackable_block;
    static constexpr const char* kind_name = "attackable_block";
    static constexpr int trail_wait = 20;        // frames the trail waits after a hit
    static constexpr double trail_drain = 0.05;  // then the share of the bar it drains a frame
    static constexpr int persuasion_lock = 150;  // the hero's timer 10: one change in 5 seconds

    double status_tick = 0;  // the tick counter of its statuses

    // The experience its defeat gives at the hero's level: its `experience` times
    // (d + 1) when it is d levels above him, 1 / (d + 1) when d below, rounded down.
    double experience_gain(double hero_level) const;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent& e) override;
    void on_destroy() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

}  // namespace pelg::foes
