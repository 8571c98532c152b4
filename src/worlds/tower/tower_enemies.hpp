#pragma once
// The tower's enemies:
//   - `enemy_horde_hand` (286): a plain foe whose tile opens toward its free neighbours;
//   - `enemy_winged_knight` (280): every 120 frames (first after 300 to 390), while input
//     is on and it is not held in a fight, it takes off as a `tower_winged_knight`, which
//     rises, chooses a free cell away from the hero (20 tries, else where it took off),
//     comes down there and lands as a fresh knight with four crawling bolts;
//     `tower_winged_knight_copy` is the flight's after-image;
//   - `enemy_angel_eye` (283) and `enemy_demon_eye` (284): every 120 frames, whatever the
//     input lock and unless held in a fight, the eye hops to a neighbouring cell as a
//     `tower_eye_move` (4 tries, else it stays) and lands as the kind its goal tile's
//     sheet says: an angel eye on a light tile, a demon eye on a dark one. A demon eye
//     placed on a light tile is an angel eye from its second frame.
// A flight and a hop carry the enemy's energy, not its statuses.
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"

namespace pelg::worlds {

// The tower tiles' picture sheets: dark and light.
inline constexpr double tower_dark_sheet = 74, tower_light_sheet = 75;

// An enemy that may carry its energy from a flight or a hop: after the endless stats it
// keeps that energy.
class CarriedEnemy : public foes::Enemy {
public:
    double carried_energy = -1;  // none

    void on_timer(int n) override;
    // The enemy a flight or hop lands as: created at a point with the carried energy, its
    // tile timer cancelled and the tile under it reopened.
    static CarriedEnemy* land(KindNumber k, double x, double y, double energy);
};

class EnemyHordeHand : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_horde_hand;
    static constexpr const char* kind_name = "enemy_horde_hand";
    void on_create() override;
    void on_timer(int n) override;
};

class EnemyWingedKnight : public CarriedEnemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_winged_knight;
    static constexpr const char* kind_name = "enemy_winged_knight";
    static constexpr int take_off = 1, again = 120;

    void on_create() override;
    void on_timer(int n) override;
};

class TowerWingedKnight : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_winged_knight;
    static constexpr const char* kind_name = "tower_winged_knight";
    static constexpr double top = 1280, ground = 10, keep_away = 144;
    static constexpr int tries = 20;

    double energy = 100;
    double height = 4;
    double up = 1;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;
    // The landing cell: up to 20 random cell centres, free of solid occupants, on a tile
    // and more than 144 pixels from the hero; it moves over the first one's tile. Whether
    // one was taken (else it comes down where it took off).
    bool choose_landing();
    void land();
};

class TowerWingedKnightCopy : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_winged_knight_copy;
    static constexpr const char* kind_name = "tower_winged_knight_copy";

    double height = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class EnemyEye : public CarriedEnemy {
public:
    static constexpr int hop_timer = 1, hop_wait = 120, hop_tries = 4;

    void on_timer(int n) override;
    // One hop: up to 4 random headings; the first acceptable one sends it off.
    bool hop();
};

class EnemyAngelEye : public EnemyEye {
public:
    static constexpr KindNumber kind_number = kind::enemy_angel_eye;
    static constexpr const char* kind_name = "enemy_angel_eye";
    void on_create() override;
};

class EnemyDemonEye : public EnemyEye {
public:
    static constexpr KindNumber kind_number = kind::enemy_demon_eye;
    static constexpr const char* kind_name = "enemy_demon_eye";
    void on_create() override;
    void on_timer(int n) override;
};

class TowerEyeMove : public Entity {
public:
    static constexpr KindNumber kind_number = kind::tower_eye_move;
    static constexpr const char* kind_name = "tower_eye_move";
    static constexpr double rate = 0.02;

    double energy = 100;
    double old_x = 0, old_y = 0, goal_x = 0, goal_y = 0, goal_lerp = 0;
    Ref<Entity> occupy;
    Ref<Entity> goal_sprite;
    double from_kind = kind::enemy_demon_eye;  // the eye it came from

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    // The kind it lands as, by its goal tile's sheet.
    KindNumber landing_kind() const;
};

// The picture of an eye kind (the dark form in new game plus).
SpriteId eye_picture(KindNumber k);

}  // namespace pelg::worlds
