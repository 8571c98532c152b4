#pragma once
// The standing objects of the dark forest and its haunted eyes:
//   - `forest_skull_sign` (141): a skull on a post, a three-tap breakable;
//   - `block_dead_tree` (143): a dead tree, a tile-closing block;
//   - `forest_red_eyes` (144): eyes that open on a random free tile away from the hero and
//     close again within about 70 frames; caught with a tap they stay wide open, tremble
//     and grow, and spill 30 jewels over 60 frames (`stat_eyes_touched`);
//   - `forest_red_eyes_e` (145): the same eyes holding the crystal shard, which a catch
//     throws instead of the jewels.
#include "frame/colour_ramp.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

class ForestSkullSign : public ThreeTapBlock {
public:
    static constexpr KindNumber kind_number = kind::forest_skull_sign;
    static constexpr const char* kind_name = "forest_skull_sign";

    void on_create() override;
    void on_draw() override;

protected:
    KindNumber debris_kind() const override;
};

class BlockDeadTree : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::block_dead_tree;
    static constexpr const char* kind_name = "block_dead_tree";

    void on_create() override;
    void on_draw() override;
};

class ForestRedEyes : public Entity {
public:
    static constexpr KindNumber kind_number = kind::forest_red_eyes;
    static constexpr const char* kind_name = "forest_red_eyes";
    static constexpr double open_rate = 0.25;
    static constexpr double wide_open = 8.75;
    static constexpr int place_tries = 64;
    static constexpr double hero_distance = 144;
    static constexpr int caught_frames = 60;
    static constexpr double grown = 1.5;
    static constexpr gfx::Colour ramp_yellow = 64767, ramp_red = 255;

    double start_x = 0, start_y = 0;
    double opening = 1;      // 1 while the eyes open, 0 while they close
    double caught = 0;       // 1 once a tap has caught them
    double caught_left = 0;  // frames left after the catch
    ColourRamp ramp;

    void on_create() override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_animation_end() override;
    void on_draw() override;

protected:
    // What caught eyes give on each even frame left (a jewel each).
    virtual void spill();
    // What they give once, at the catch (nothing; the carrier's shard).
    virtual void catch_gift() {}
};

class ForestRedEyesE : public ForestRedEyes {
public:
    static constexpr KindNumber kind_number = kind::forest_red_eyes_e;
    static constexpr const char* kind_name = "forest_red_eyes_e";
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override { shard.free(); }
    void on_scene_end() override { shard.free(); }

protected:
    void spill() override {}
    void catch_gift() override;
};

}  // namespace pelg::worlds
