#pragma once
// The creatures of the sea, each a child of the enemy parent:
//   - `enemy_clam` (202): opens and spits one pearl at the hero 150 frames after it
//     appears, unless it is fighting then;
//   - `enemy_shark` (203): swims under water (a dark spot) toward the hero cell by cell,
//     one swim of 50 frames per 120, onto a free cell with a tile that it reserves; it waits
//     once he is nearer than 280 px and surfaces with splashes within 256 px;
//   - `enemy_pirate_ship` (204): sails one cell sideways toward the hero's column every
//     60 frames (30 after a move) while he is not near; it opens a closed tile under it;
//   - `enemy_squid` (205): squirts blinding ink at the hero every 360 frames, the first
//     after 150; a killed one counts for `stat_squid_defeated`;
//   - `enemy_squid_e` (206): the squid holding the level's crystal shard, inking every 240
//     frames; it throws the shard however it leaves the board.
// Each telegraphs its shot while it animates (frame 2 in the last 30 frames, then its
// strike frame in the last 10). The sea's midboss, the great clam, is a plain midboss.
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

// Whether an enemy animates (a fight freezes it).
inline bool animating(const Entity& e) { return e.image_speed > 0; }

class EnemyClam : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_clam;
    static constexpr const char* kind_name = "enemy_clam";
    static constexpr int shot_timer = 2, first_shot = 150;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

class EnemySquid : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_squid;
    static constexpr const char* kind_name = "enemy_squid";
    static constexpr int ink_timer = 2, first_ink = 150;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_destroy() override;

protected:
    virtual int ink_period() const { return 360; }
};

class EnemySquidE : public EnemySquid {
public:
    static constexpr KindNumber kind_number = kind::enemy_squid_e;
    static constexpr const char* kind_name = "enemy_squid_e";
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_scene_end() override;

protected:
    int ink_period() const override { return 240; }
};

class EnemyPirateShip : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_pirate_ship;
    static constexpr const char* kind_name = "enemy_pirate_ship";
    static constexpr int decision_timer = 1, first_decision = 90, decision_every = 60, after_move = 30;
    static constexpr double sail_rate = 0.05, near = 192;

    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0, goal_lerp = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;

    // One decision (without re-arming the timer).
    void decide();
};

class EnemyShark : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_shark;
    static constexpr const char* kind_name = "enemy_shark";
    static constexpr int hunt_timer = 1, first_hunt = 90, hunt_every = 120;
    static constexpr double swim_rate = 0.02, waits_within = 280, surfaces_within = 256;

    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0, goal_lerp = 1;
    SpriteId surfaced_picture = no_sprite;

    bool surfaced() const { return sprite_index == surfaced_picture; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;

    // One hunt step (without re-arming the timer).
    void hunt();

private:
    void swim_to(double cx, double cy);
    void splash();
};

}  // namespace pelg::worlds
