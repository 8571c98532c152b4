#pragma once
// The will-o-wisp of the dark forest and its glow:
//   - `enemy_will_o_wisp` (134): a foe that jumps to a random free tile on the screen
//     every 240 to 480 frames (the first jump 480 to 640 frames after it appears) while it
//     is not fighting, unless it is both confused and paralysed; with no jumps left it
//     vanishes at its next firing, giving no experience, loot or counter;
//   - `will_o_wisp_shine` (1455): the fading after-glow it leaves every 30 frames.
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"

namespace pelg::worlds {

class EnemyWillOWisp : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_will_o_wisp;
    static constexpr const char* kind_name = "enemy_will_o_wisp";
    static constexpr int teleport_timer = 1, glow_timer = 2;
    static constexpr int teleport_tries = 40;
    static constexpr int glow_every = 30;
    static constexpr int stun_mark_frames = 30;

    double teleports = 3;  // the jumps it has left (a whole 3 to 6 at creation)

    void on_create() override;
    void on_timer(int n) override;

    // One firing of the teleport timer (without re-arming it).
    void teleport();
};

class WillOWispShine : public Entity {
public:
    static constexpr KindNumber kind_number = kind::will_o_wisp_shine;
    static constexpr const char* kind_name = "will_o_wisp_shine";

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::worlds
