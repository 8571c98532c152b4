#pragma once
// The objects of the forest:
//   - `trap` (96): a one-shot spike trap lying flat on a tile: it strikes a hero on the
//     ground once (`stat_trap_activated`), whatever the input lock, then fades;
//   - `block_tree` (97): a shake block hiding 15 jewels, 2 to 5 sparrows or a bee hive,
//     thrown from its crown at its first tap; every tap makes leaves fall;
//   - `forest_leaf_pile` (98), `forest_leaf_pile_object` (99), `forest_leaf_pile_e` (100):
//     piles tapped once that scatter leaves and fade; the second hides a chest
//     (`stat_hidden_treasure`), an enemy or a trap, the third the crystal shard;
//   - `forest_leaves` (1450): a falling leaf swinging on an invisible thread;
//   - `forest_sparrow` (105): a sparrow flying off a tree toward the top.
// The bees are in forest_bees.hpp, the thieves in forest_thieves.hpp.
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

// Trees and piles never keep more than this many falling leaves at once.
inline constexpr int falling_leaf_cap = 16;
// Makes `n` falling leaves around a point (x - 56 to x + 56, y - 64 to y + 24), stopping
// at the cap.
void drop_leaves(double x, double y, int n);

class Trap : public Entity {
public:
    static constexpr KindNumber kind_number = kind::trap;
    static constexpr const char* kind_name = "trap";

    double activated = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_outside_view() override;
};

class BlockTree : public ShakeBlock {
public:
    static constexpr KindNumber kind_number = kind::block_tree;
    static constexpr const char* kind_name = "block_tree";

    double locked = 0;
    double tree_obj = 64;
    double tree_obj_amount = 15;
    TapHint hint;

    void on_create() override;
    void on_step() override;
    void on_draw() override;

protected:
    void gift() override;
};

class LeafPile : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_leaf_pile;
    static constexpr const char* kind_name = "forest_leaf_pile";

    double spawn_obj = -1;
    TapHint hint;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;

protected:
    // What the tap reveals beyond the leaves.
    virtual void reveal() {}
    virtual bool shows_hint() const { return true; }
};

class LeafPileObject : public LeafPile {
public:
    static constexpr KindNumber kind_number = kind::forest_leaf_pile_object;
    static constexpr const char* kind_name = "forest_leaf_pile_object";
    void on_create() override;

protected:
    void reveal() override;
};

class LeafPileE : public LeafPile {
public:
    static constexpr KindNumber kind_number = kind::forest_leaf_pile_e;
    static constexpr const char* kind_name = "forest_leaf_pile_e";
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override { shard.free(); }
    void on_scene_end() override { shard.free(); }

protected:
    void reveal() override;
    bool shows_hint() const override { return false; }
};

class ForestLeaves : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_leaves;
    static constexpr const char* kind_name = "forest_leaves";

    double thread = 32, swing = 24, turn = 3;
    double hang_x = 0, hang_y = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

class ForestSparrow : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_sparrow;
    static constexpr const char* kind_name = "forest_sparrow";

    double side = 1;  // 1 right, -1 left
    double pull = 0.2;
    double height = 64;
    double fric = 0, z_speed = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::worlds
