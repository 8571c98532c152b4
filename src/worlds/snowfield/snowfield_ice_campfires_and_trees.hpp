#pragma once
// The snowfield's ice, fires and trees:
//   - `snowfield_block` (246): a block of ice round a chest or round the hero an ice
//     missile hit; three taps crack and break it, and the frame after the third an encased
//     hero walks on;
//   - `snowfield_sea` (248): a sheet of ice in place of a tile; its edges come from its
//     neighbours and, for the top edge, from the plan row about to enter; the grounded hero
//     cracks it, and 60 frames later it is open water that throws him out to the right
//     and hurts him (`stat_icewater_hit`);
//   - `snowfield_fire` (250): a campfire that closes the tile under it; the tiles melt their
//     snow near it and the darkness leaves its light;
//   - `snowfield_tree` (251): a snow-laden tree on a closed tile; the first tap shakes
//     three hearts and a ring of eight icy puffs out of it;
//   - `snowfield_tree_e` (252): the same tree holding the crystal shard, which its tap
//     throws instead of the hearts, with nine puffs.
// The footprints are the ambience's (snowfield_life.hpp).
#include <array>

#include "board/tile.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

class SnowfieldBlock : public board::Block {
public:
    static constexpr KindNumber kind_number = kind::snowfield_block;
    static constexpr const char* kind_name = "snowfield_block";
    static constexpr int break_timer = 0;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;

    // One tap (a press, or an icy puff meeting it); nothing while input is off.
    void tap();
};

// The share of the hero's full health a fall into the open water takes, difficulty 1 to 4.
inline constexpr HazardShares icewater_shares{0.05, 0.10, 0.20, 0.30};

// The snowy shore of an ice cell, one flag a frame of the ice sheet's edges (0 right edge,
// 1 upper right corner, 2 upper edge, 3 upper left corner, 4 left edge, 5 lower left
// corner, 6 lower edge, 7 lower right corner), from which of its sides (right, up, left,
// down) are shores: a corner where two neighbouring sides are, an edge where one side is
// and neither side across it is.
std::array<double, 8> shore_flags(bool right, bool up, bool left, bool down);

class SnowfieldSea : public board::Tile {
public:
    static constexpr KindNumber kind_number = kind::snowfield_sea;
    static constexpr const char* kind_name = "snowfield_sea";
    static constexpr int edge_timer = 0, crack_timer = 1;
    static constexpr int crack_every = 30;
    static constexpr double fall_length = 256;

    double energy = 3;  // crack stages left; 0 is open water
    // Its edges: 0 right, 1 top-right, 2 top, 3 top-left, 4 left, 5 bottom-left, 6 bottom,
    // 7 bottom-right; each the sheet picture's frame of the same number.
    std::array<double, 8> pos{};

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void on_collision(Entity& other) override;
    void on_draw() override;

    // Its edges from its neighbours and the plan row about to enter.
    void find_edges();
    bool broken() const { return energy <= 0; }

private:
    void crack_debris(int n);
};

class SnowfieldFire : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::snowfield_fire;
    static constexpr const char* kind_name = "snowfield_fire";

    void on_create() override;
    void on_draw() override;
};

class SnowfieldTree : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::snowfield_tree;
    static constexpr const char* kind_name = "snowfield_tree";
    static constexpr int hearts = 3;
    static constexpr double puff_speed = 3;

    void on_create() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;

    bool shaken() const { return image_index >= 1; }

protected:
    // What the shake gives: three hearts and a ring of eight puffs.
    virtual void shake_gifts();
    void puff_ring(int puffs);
};

class SnowfieldTreeE : public SnowfieldTree {
public:
    static constexpr KindNumber kind_number = kind::snowfield_tree_e;
    static constexpr const char* kind_name = "snowfield_tree_e";
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_scene_end() override { shard.free(); }

protected:
    // The shard instead of the hearts, and nine puffs (two straight to the right).
    void shake_gifts() override;
};

}  // namespace pelg::worlds
