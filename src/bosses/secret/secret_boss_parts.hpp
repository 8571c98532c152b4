#pragma once
// What the secret boss sends into its arena: the black slimes that fall from the sky and
// fight (`secret_boss_slime`), the impact wave of its big jump (`secret_boss_impact`), the
// trick chests (`trick_chest`) that spill four hearts or four bombs (`secret_boss_bomb`)
// with their blast (`secret_boss_explosion`), the water splashes of whatever sinks in the
// lake (`secret_boss_water_splash`), and the electro balls (`secret_boss_electro_ball`)
// that run along the tile paths and leave a fading trail
// (`secret_boss_electro_ball_copy`).
#include <array>
#include <vector>

#include "foes/enemy.hpp"
#include "ids/bosses_kinds.hpp"
#include "loot/pickups.hpp"

namespace pelg::bosses {

// --- slimes ---

class SecretBossSlime : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::secret_boss_slime;
    static constexpr const char* kind_name = "secret_boss_slime";
    static constexpr double start_height = 1024, gravity_pull = 0.2;
    static constexpr int level_cap = 29;

    double slam = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_outside_view() override { destroy(); }
    void on_draw() override;
};

// The poison of the secret boss and its slimes, one frame: the timer counts down, a
// puff now and then, and while `energy` is above 1 every 90 frames (0 included) 5 % of
// the current energy, at least 1; at 1 or less the poison ends.
void slime_poison_tick(foes::Enemy& e);

// --- the impact wave ---
//
// Its timer 0 is its life (30 frames) and its clock: step 1 when it shows 20, step 2 when
// it shows 10, each on the first frame from then on on which input is on.

// The two steps' offsets from the impact, in the order they are taken.
extern const std::array<std::array<double, 2>, 8> impact_near, impact_far;

class SecretBossImpact : public Entity {
public:
    static constexpr KindNumber kind_number = kind::secret_boss_impact;
    static constexpr const char* kind_name = "secret_boss_impact";
    static constexpr int life = 30, near_step = 20, far_step = 10;

    double near_done = 0, far_done = 0;  // 1 once each step has run
    double expired = 0;                  // 1 once its life is over with a step still owed

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_animation_end() override { visible = false; }
    void on_draw() override;

    // One step of the wave over its eight offsets.
    void wave(const std::array<std::array<double, 2>, 8>& offsets);
};

// --- trick chests, bombs, blasts, splashes ---

class TrickChest : public Entity {
public:
    static constexpr KindNumber kind_number = kind::trick_chest;
    static constexpr const char* kind_name = "trick_chest";
    static constexpr int spill_count = 4, open_after = 30;

    double active = 0;
    double chest_item = 0;

    TrickChest();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_animation_end() override;

    void open();
};

class SecretBossBomb : public loot::Unobtainable {
public:
    static constexpr KindNumber kind_number = kind::secret_boss_bomb;
    static constexpr const char* kind_name = "secret_boss_bomb";
    static constexpr int no_fuse = 30, fuse = 90;

    double flash = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_draw() override;
};

class SecretBossExplosion : public Entity {
public:
    static constexpr KindNumber kind_number = kind::secret_boss_explosion;
    static constexpr const char* kind_name = "secret_boss_explosion";
    static constexpr double blast = 50, reach_height = 48, hero_share = 0.2;

    void on_create() override;
    void on_animation_end() override { destroy(); }
};

class SecretBossWaterSplash : public Entity {
public:
    static constexpr KindNumber kind_number = kind::secret_boss_water_splash;
    static constexpr const char* kind_name = "secret_boss_water_splash";

    double fric = 0, height = 0, z_speed = 0, fade = 0;

    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
    void on_draw() override;
};

// --- electro balls ---

// The route choice at the end of a leg: the directions open from `here` (0, 90, 180, 270
// in this order), the way the ball came and whether it is still harmless. The new
// direction, or a negative number when the ball ends there.
double electro_route(const std::vector<double>& open, double old_direction, bool young);

class SecretBossElectroBall : public Entity {
public:
    static constexpr KindNumber kind_number = kind::secret_boss_electro_ball;
    static constexpr const char* kind_name = "secret_boss_electro_ball";
    static constexpr double leg_step = 0.03125, hop_rise = 3, gravity_pull = 0.2;
    static constexpr int harmless = 30, trail_every = 2, first_trail = 3;
    static constexpr double hero_share = 0.25, hurt = 50, reach_height = 24;

    double old_direction = 90, new_direction = 90;
    std::vector<double> player_movement;
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0;
    double move_lerp = 0, height = 0, z_speed = hop_rise;

    SecretBossElectroBall();
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_user(int n) override;
    void on_collision(Entity& other) override;
    void on_destroy() override { player_movement.clear(); }
    void on_scene_end() override { player_movement.clear(); }
    void on_draw() override;

    // The route choice (user event 0): fills `player_movement` and sets `new_direction`,
    // or removes the ball.
    void choose_route();
    // Aims the next leg from where it stands along `new_direction`.
    void aim_leg();
};

class SecretBossElectroBallCopy : public Entity {
public:
    static constexpr KindNumber kind_number = kind::secret_boss_electro_ball_copy;
    static constexpr const char* kind_name = "secret_boss_electro_ball_copy";
    double height = 0;
    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::bosses
