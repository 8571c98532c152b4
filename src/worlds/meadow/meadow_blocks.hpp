#pragma once
// The blocks of the meadows (also met in the tutorial level and the forest's block pool):
//   - `block_bush` (85): a shake block that spills one jewel a tap for 60 frames from its
//     first tap, then locks; the most jewels one bush gave is the level's
//     `stat_bush_pushed`;
//   - `block_bush_e` (86): a bush that throws the level's crystal shard at its first tap;
//   - `block_stone` (87) and `block_jewel_stone` (88): three-tap breakables; the jewel
//     stone gives a jewel a crack and five at its break;
//   - `block_water` (90): the magic pond, a tile-closing block whose first tap gives ten
//     jewels and `stat_magic_pond`; it sparkles while it is magic.
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

class BlockBush : public ShakeBlock {
public:
    static constexpr KindNumber kind_number = kind::block_bush;
    static constexpr const char* kind_name = "block_bush";
    static constexpr int window_timer = 1;
    static constexpr int window = 60;

    double locked = 0;
    double push_no = 0;
    TapHint hint;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;

protected:
    void gift() override;
};

class BlockBushE : public ShakeBlock {
public:
    static constexpr KindNumber kind_number = kind::block_bush_e;
    static constexpr const char* kind_name = "block_bush_e";

    double locked = 0;
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_scene_end() override { shard.free(); }

protected:
    void gift() override;
};

class BlockStone : public ThreeTapBlock {
public:
    static constexpr KindNumber kind_number = kind::block_stone;
    static constexpr const char* kind_name = "block_stone";

    TapHint hint;

    void on_create() override;
    void on_step() override;

protected:
    KindNumber debris_kind() const override;
};

class BlockJewelStone : public BlockStone {
public:
    static constexpr KindNumber kind_number = kind::block_jewel_stone;
    static constexpr const char* kind_name = "block_jewel_stone";
    static constexpr int jewels_at_break = 5;

    void on_create() override;

protected:
    void cracked() override { jewels(1); }
    void broken() override { jewels(jewels_at_break); }

private:
    void jewels(int n);
};

class BlockWater : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::block_water;
    static constexpr const char* kind_name = "block_water";
    static constexpr int ripple_timer = 0;
    static constexpr double pond_jewels = 10, pond_jewel_speed = 7;

    double magic = 1;
    double touched = 0;
    TapHint hint;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
};

}  // namespace pelg::worlds
