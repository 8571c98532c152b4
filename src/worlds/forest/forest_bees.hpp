#pragma once
// The bees of the forest's trees:
//   - `bee_hive` (102): thrown from a tree's crown, it falls (gravity 0.05 a frame) and on
//     the ground breaks into a swarm;
//   - `bee_swarm` (1451): hunts the nearer of the hero and the nearest enemy for at most
//     300 frames; the hero it strikes with the hazard hit, an enemy it stings for 30 % of
//     its health (`stat_bees_enemy`); it goes at its first hit and at once while input is
//     locked; its buzz loops while any swarm lives;
//   - `bee` (1452): one of the swarm's twelve, drawn around it; free once the swarm has
//     gone, it flies off and fades.
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

class BeeHive : public Entity {
public:
    static constexpr KindNumber kind_number = kind::bee_hive;
    static constexpr const char* kind_name = "bee_hive";

    double height = 64;
    double z_speed = 0;  // its falling speed
    double fric = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class BeeSwarm : public Entity {
public:
    static constexpr KindNumber kind_number = kind::bee_swarm;
    static constexpr const char* kind_name = "bee_swarm";
    static constexpr int life_timer = 0;
    static constexpr int life = 300;
    static constexpr int bees = 12;
    static constexpr double enemy_share = 0.3;

    Id target;
    bool target_is_hero = false;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override {}
    void on_destroy() override;
    void on_scene_end() override;
};

class Bee : public Entity {
public:
    static constexpr KindNumber kind_number = kind::bee;
    static constexpr const char* kind_name = "bee";

    Id swarm;
    double height = 16;
    bool free = false;
    bool fading = false;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::worlds
