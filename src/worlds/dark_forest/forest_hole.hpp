#pragma once
// The holes of the dark forest and what comes out of them:
//   - `forest_hole` (146): a tile-closing block that breathes a fog cloud near itself every
//     90 to 120 frames (the first after 30 to 60) while input is on, and once, 240 to 360
//     frames after it appears, sends a shadow onto a free open tile around it (trying
//     again every 60 frames while none is free);
//   - `forest_fog` (1457): a cloud that grows and fades over about 181 frames and gives a
//     hero on the ground, once, one status (poison, paralysis, confusion or blindness)
//     with a chance and a length by the difficulty, unless his armour resists;
//   - `enemy_shadow` (139): a foe that fades in, slanted while it waits and upright while
//     it fights; its defeat raises `stat_shadows_defeated`.
#include "foes/enemy.hpp"
#include "foes/opponent.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

class ForestHole : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::forest_hole;
    static constexpr const char* kind_name = "forest_hole";
    static constexpr int fog_timer = 1, shadow_timer = 2;
    static constexpr int shadow_tries = 30;
    static constexpr int shadow_retry = 60;
    static constexpr double fog_reach = 64;

    double shadow_sent = 0;  // 1 once it has sent its shadow

    void on_create() override;
    void on_timer(int n) override;
    void on_draw() override;

    // One firing of the shadow timer: whether a shadow came out.
    bool send_shadow();
};

class ForestFog : public foes::Opponent {
public:
    static constexpr KindNumber kind_number = kind::forest_fog;
    static constexpr const char* kind_name = "forest_fog";
    static constexpr double reach = 48;  // the half side of the box it touches with at full size

    double fading = 0;   // 1 once it has grown and fades
    double touched = 0;  // 1 once it has reached the hero
    double size = 0.01;
    double wave = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class EnemyShadow : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_shadow;
    static constexpr const char* kind_name = "enemy_shadow";
    static constexpr double slant_x = 32, slant_y = 8;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
};

}  // namespace pelg::worlds
