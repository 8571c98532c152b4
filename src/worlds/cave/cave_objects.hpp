#pragma once
// The objects of the cave, whose darkness (the level controller's) is cut open by the
// lights some of them carry (`light_radius`, 0 to 1, growing by 0.02 a frame):
//   - `enemy_dwarf` (122): a miner that drops a light crystal every 180 to 400 frames
//     while it is not fighting; its defeat raises `stat_dwarves_killed`;
//   - `enemy_crystal_eater` (123): eats the light crystals it touches (4 energy each, up to
//     its maximum), which fly apart as fragments;
//   - `cave_stone` (126), `cave_stone_e` (127): stalagmites, three-tap breakables
//     (`stat_stalacmite_destroyed`); the second throws the crystal shard at its break;
//   - `cave_big_crystal` (129): a three-tap breakable that throws a light crystal a crack
//     and three at its break (`stat_crystals_destroyed`), lighting less as it cracks;
//   - `cave_crystal` (131): a light crystal that cannot be picked up; once it lies within
//     320 pixels of a crystal eater, that eater pulls it for good;
//   - `cave_crystal_part` (1453): a crystal fragment that spins, bounces and fades.
#include "foes/enemy.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "worlds/common/world_blocks.hpp"

namespace pelg::worlds {

inline constexpr double light_growth = 0.02;

class EnemyDwarf : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_dwarf;
    static constexpr const char* kind_name = "enemy_dwarf";
    static constexpr int drop_timer = 1;

    double light_radius = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_destroy() override;
};

class EnemyCrystalEater : public foes::Enemy {
public:
    static constexpr KindNumber kind_number = kind::enemy_crystal_eater;
    static constexpr const char* kind_name = "enemy_crystal_eater";
    static constexpr double meal = 4;

    double light_radius = 0;

    void on_create() override;
    void on_step() override;
};

class CaveStone : public ThreeTapBlock {
public:
    static constexpr KindNumber kind_number = kind::cave_stone;
    static constexpr const char* kind_name = "cave_stone";
    void on_create() override;

protected:
    KindNumber debris_kind() const override;
    void broken() override;
};

class CaveStoneE : public CaveStone {
public:
    static constexpr KindNumber kind_number = kind::cave_stone_e;
    static constexpr const char* kind_name = "cave_stone_e";
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override;
    void on_scene_end() override { shard.free(); }

protected:
    void broken() override;
};

class CaveBigCrystal : public ThreeTapBlock {
public:
    static constexpr KindNumber kind_number = kind::cave_big_crystal;
    static constexpr const char* kind_name = "cave_big_crystal";
    static constexpr int crystals_at_break = 3;

    double light_radius = 0;
    // The light's size as drawn: its radius by its crack stage.
    double light_scale() const;

    void on_create() override;
    void on_step() override;

protected:
    KindNumber debris_kind() const override { return kind::cave_crystal_part; }
    const char* crack_sound() const override { return "sfx_crystal_hit"; }
    const char* break_sound() const override { return "sfx_crystal_shatter"; }
    void cracked() override { crystals(1); }
    void broken() override;

private:
    void crystals(int n);
};

class CaveCrystal : public Entity {
public:
    static constexpr KindNumber kind_number = kind::cave_crystal;
    static constexpr const char* kind_name = "cave_crystal";
    static constexpr double catch_reach = 320;

    double fric = 0.05;
    double height = 0.1;
    double z_speed = 0;
    double light_radius = 0;
    Id magnet_id;
    double magnetic = 0;

    void on_create() override;
    void on_step() override;
    void on_outside_view() override;
    void on_draw() override;
};

class CaveCrystalPart : public Entity {
public:
    static constexpr KindNumber kind_number = kind::cave_crystal_part;
    static constexpr const char* kind_name = "cave_crystal_part";

    double fric = 0.05;
    double height = 0;
    double z_speed = 0;
    double spin = 0;
    double size = 1;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace pelg::worlds
