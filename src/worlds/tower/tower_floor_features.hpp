#pragma once
// The tower floors' features:
//   - `tower_button` (291): a pressure button that stays down only while the hero or a mirror
//     self stands on it, until one is left while every button of the floor is down: then
//     they stay down for good, every mirror self vanishes and the mirrors stay lit;
//   - `tower_crack` (292): a crack that blocks its cell, is shown by the level controller's
//     spread from the floor's edge inward and draws itself joined toward its shown
//     neighbours; an item sliding over it near the ground falls in (`tower_jewel_fall`);
//   - `tower_spikes` (304): a spike trap that rises every 300 frames and hurts the grounded
//     hero while fully out, at most once per 60 frames, whatever the input lock;
//   - `tower_lightning`: a crawling bolt that runs straight on, bursts chests, stops at the
//     solid obstacles and hurts the hero (`stat_crawling_bolt_hit`);
//   - `tower_candles_top`, `tower_candles_side`: the wall candles.
#include "board/crack_cell.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

// The crack picture's frame and mirror for its connected sides (right, up, left, down).
struct CrackPicture {
    int frame;
    bool mirrored;
};
CrackPicture crack_picture(bool right, bool up, bool left, bool down);

class TowerButton : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_button;
    static constexpr const char* kind_name = "tower_button";

    double success = 0;  // 1 once it was left while every button was down

    bool down() const { return image_index >= 1; }
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    // A walker on it: its click while it is up, and down when he stands on the ground.
    void trodden(double walker_height, bool haptic);
};

// Whether every button of the floor is down (none on the floor: no).
bool all_buttons_down();

class TowerCrack : public board::CrackCell {
public:
    static constexpr KindNumber kind_number = kind::tower_crack;
    static constexpr const char* kind_name = "tower_crack";
    static constexpr double swallow_height = 8;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_user(int n) override;
    void on_draw() override;
    // Records the cracks on its four sides.
    void find_neighbours();
};

class TowerJewelFall : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_jewel_fall;
    static constexpr const char* kind_name = "tower_jewel_fall";

    Ref<Entity> master;
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0, goal_lerp = 0;

    void on_create() override;
    void on_step() override;
};

class TowerSpikes : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_spikes;
    static constexpr const char* kind_name = "tower_spikes";
    static constexpr int first_toggle = 30, toggle = 150, cooldown = 60;
    static constexpr double rate = 0.2;

    double out = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

class TowerLightning : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_lightning;
    static constexpr const char* kind_name = "tower_lightning";
    static constexpr double bolt_speed = 4;
    static constexpr int harmless = 20;
    static constexpr double top = 320, bottom = 1000, side = 64;

    void on_create() override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;
    // Sets it off in a heading, its picture turned to it.
    void launch(double heading);
};

class TowerCandlesTop : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_candles_top;
    static constexpr const char* kind_name = "tower_candles_top";
    void on_create() override;
};

class TowerCandlesSide : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_candles_side;
    static constexpr const char* kind_name = "tower_candles_side";
    void on_create() override;
};

// Shows or hides a candle for a new floor: in the tower floors at equal odds, elsewhere
// always shown.
void roll_candle(Entity& candle);

}  // namespace pelg::worlds
