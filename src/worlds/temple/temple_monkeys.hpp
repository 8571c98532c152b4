#pragma once
// The temple's monkey statues, its breakable blocks:
//   - `temple_monkey` (265): a three-tap breakable that, while it stands in or above the
//     view, takes every jewel that comes to rest on the ground anywhere on the board (the
//     nearest of each worth, one of each a frame) and draws it in as a `temple_monkey_jewel`;
//     it keeps what reaches it and gives it all back when broken; broken empty, it raises
//     `stat_monkey_destroyed`;
//   - `temple_monkey_e` (266): the same statue holding the crystal shard, which its break
//     throws; it takes no jewels and counts nothing;
//   - `temple_monkey_jewel` (267): a stolen jewel pulled toward its statue; it turns back
//     into a plain jewel of its worth when its statue has gone;
//   - `temple_jewel_sparkle` (1490): a glint thrown when a statue swallows a jewel.
#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

class TempleMonkey : public ThreeTapBlock {
public:
    static constexpr KindNumber kind_number = kind::temple_monkey;
    static constexpr const char* kind_name = "temple_monkey";
    static constexpr double glint_rest = 3;

    double jewel_small = 0, jewel_middle = 0, jewel_big = 0;
    double sparkle_x = 0, sparkle_y = 0;
    double sparkle_img = glint_rest;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_draw() override;

    // Whether it takes jewels at all (the shard statue does not).
    virtual bool steals() const { return true; }
    // One frame's theft: the nearest jewel of each worth, when it lies on the ground.
    void steal();

protected:
    KindNumber debris_kind() const override;
    const char* crack_sound() const override { return "sfx_metal_clong"; }
    const char* break_sound() const override { return "sfx_metal_clong"; }
    void broken() override;
};

class TempleMonkeyE : public TempleMonkey {
public:
    static constexpr KindNumber kind_number = kind::temple_monkey_e;
    static constexpr const char* kind_name = "temple_monkey_e";
    ShardCarrier shard;

    bool steals() const override { return false; }
    void on_create() override;
    void on_step() override;
    void on_collision(Entity&) override {}
    void on_destroy() override;
    void on_scene_end() override { shard.free(); }

protected:
    void broken() override;
};

// The jewel kind a jewel's picture shows (`jewel`, `middle_jewel` or `big_jewel`), or no
// kind for any other picture.
KindNumber jewel_kind_of_picture(SpriteId picture);

class TempleMonkeyJewel : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_monkey_jewel;
    static constexpr const char* kind_name = "temple_monkey_jewel";
    static constexpr double pull = 0.005;
    static constexpr double speed_cap = 15;

    Id magnet_id;
    double magnetic = 0;
    double fric = 0, height = 0, z_speed = 0;

    void on_create() override;
    void on_step() override;
    void on_view_boundary() override;
    void on_outside_view() override;
    void on_draw() override;
};

class TempleJewelSparkle : public Entity {
public:
    static constexpr KindNumber kind_number = kind::temple_jewel_sparkle;
    static constexpr const char* kind_name = "temple_jewel_sparkle";

    double fric = 0, height = 0, z_speed = 0, rot = 0;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::worlds
