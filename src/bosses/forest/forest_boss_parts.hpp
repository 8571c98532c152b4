#pragma once
// What the forest boss throws and leaves: the goo glob (`forest_boss_goo`) that slows the
// hero it splashes, the bomb (`forest_boss_bomb`) whose fuse burns for four seconds where
// it lands, the bomb's burst (`forest_bomb_explosion`), which shocks a low boss and hurts
// a low hero, and the smoke puffs of a landing (`forest_boss_smoke`).
//
// Goo and bombs are debris (`unobtainable`): they fly, bounce off the view's edges and
// ride the scrolling board. A lying bomb also rides a swapped tile, so the player can
// carry it under the boss.
#include <array>

#include "ids/bosses_kinds.hpp"
#include "loot/pickups.hpp"
#include "platform/runtime/kind.hpp"

namespace pelg::bosses {

// The goo's slow by difficulty 1 to 4, in frames; on difficulty 4 it also poisons.
inline constexpr std::array<double, 4> goo_slow_frames{60, 90, 120, 130};
inline constexpr double goo_poison_frames = 130;
inline constexpr double goo_slowness = 0.5;
// A bomb's burst hurts the hero, and shocks the boss, only below this height.
inline constexpr double blast_height = 48;

class ForestBossGoo : public loot::Unobtainable {
public:
    static constexpr KindNumber kind_number = kind::forest_boss_goo;
    static constexpr const char* kind_name = "forest_boss_goo";
    static constexpr int lie_frames = 240;
    static constexpr double reach = 12;  // it touches the hero only lower than this
    double shrink = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_draw() override;

protected:
    // How a glob is spat: its speed (a whole number from `slowest` to `fastest`), its rise
    // per speed, and whether its sound plays even while another glob's still sounds. A
    // twin that spits otherwise gives its own.
    struct Spit {
        int slowest = 6, fastest = 10;
        double rise = 1.2;
        bool sound_over_sound = true;
    };
    virtual Spit spit() const { return {}; }
    // Its drawing depth in the air and on the ground.
    virtual double air_depth() const { return -y; }
    virtual double ground_depth() const;
};

class ForestBossBomb : public loot::Unobtainable {
public:
    static constexpr KindNumber kind_number = kind::forest_boss_bomb;
    static constexpr const char* kind_name = "forest_boss_bomb";
    static constexpr int fuse_frames = 240;
    double flash = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_destroy() override;
    void on_draw() override;
    // Whether its fuse burns.
    bool lit() const { return timer(1) >= 1; }
};

class ForestBombExplosion : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_bomb_explosion;
    static constexpr const char* kind_name = "forest_bomb_explosion";

    void on_create() override;
    void on_animation_end() override { destroy(); }
};

class ForestBossSmoke : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_boss_smoke;
    static constexpr const char* kind_name = "forest_boss_smoke";

    void on_create() override;
    void on_step() override;
};

// The slow of a goo glob at a difficulty (the nearest of 1 to 4).
double goo_slow_for(double difficulty);

}  // namespace pelg::bosses
