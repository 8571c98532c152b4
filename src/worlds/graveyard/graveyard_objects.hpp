#pragma once
// The graveyard's fixtures and weather:
//   - `block_tombstone` (178): a three-tap breakable; broken by taps it frees a zombie
//     with chance 30 percent (`stat_zombies_freed`), broken by lightning never;
//   - `block_tombstone_e` (179): the tombstone that holds the level's crystal shard;
//   - `graveyard_fence` (181): a tile-closing fence segment that picks its end or middle
//     piece from its neighbours in the row;
//   - `graveyard_lamppost` (182): a tile-closing lamppost that a tap lights for 120
//     frames; its light warms the hero (regeneration and immunity), paralyses ghosts,
//     blinds zombies and bats and ends vampires (`stat_vampire_light`);
//   - `graveyard_tree` (183): a tile-closing tree that may seat a raven;
//   - `graveyard_raven` (184): perched on a tree, it rises when the hero comes near and
//     dives at him once (`stat_raven_attacked`), or flies off when tapped;
//   - `graveyard_lightning` (186): a strike that does all its work where it is made (the
//     hero, tombstones, chests, a foe), lights the rain layer and fades in 20 frames;
//   - `graveyard_bolt_burn` (187): the scorch mark a strike leaves on bare ground.
#include <utility>

#include "ids/worlds_kinds.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/random.hpp"
#include "worlds/common/world_blocks.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

class BlockTombstone : public ThreeTapBlock {
public:
    static constexpr KindNumber kind_number = kind::block_tombstone;
    static constexpr const char* kind_name = "block_tombstone";
    static constexpr double zombie_chance = 0.3;
    static constexpr double rising_height = 0.7;

    void on_create() override;
    void on_draw() override;
    // One hit of a lightning strike: a tap without haptics that frees no zombie and counts
    // nothing. Whether it broke.
    bool strike();

protected:
    KindNumber debris_kind() const override;
    void broken() override;
};

class BlockTombstoneE : public BlockTombstone {
public:
    static constexpr KindNumber kind_number = kind::block_tombstone_e;
    static constexpr const char* kind_name = "block_tombstone_e";
    ShardCarrier shard;

    void on_create() override;
    void on_step() override;
    void on_destroy() override { shard.free(); }
    void on_scene_end() override { shard.free(); }

protected:
    void broken() override;
};

class GraveyardFence : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::graveyard_fence;
    static constexpr const char* kind_name = "graveyard_fence";
    void on_create() override;
    void on_timer(int n) override;
    // Frame 0 the left end of a run, 1 a middle piece, 2 the right end or a lone one.
    void pick_piece();
};

class GraveyardLamppost : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::graveyard_lamppost;
    static constexpr const char* kind_name = "graveyard_lamppost";
    static constexpr int lit_frames = 120;
    static constexpr double reach_x = 240, reach_y = 220;  // the half-axes of its light
    static constexpr double spell = 250;                   // frames of paralysis or blindness
    static constexpr double immunity = 5;

    bool lit() const { return image_index >= 1 - 0.00001; }

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;

    // One frame of its light on whatever stands in it.
    void shine();

protected:
    // The shine's flickering size for one drawn frame, across and down (1 +- 0.0275 each),
    // from the lamp's own generator: drawing a frame or not leaves the game's dice alone.
    std::pair<double, double> flicker();

private:
    Random flicker_;
};

class GraveyardTree : public ClosingBlock {
public:
    static constexpr KindNumber kind_number = kind::graveyard_tree;
    static constexpr const char* kind_name = "graveyard_tree";
    Ref<Entity> raven;

    void on_create() override;
    void on_pressed(const TouchEvent& t) override;
    void on_draw() override;
};

class GraveyardRaven : public Entity {
public:
    static constexpr KindNumber kind_number = kind::graveyard_raven;
    static constexpr const char* kind_name = "graveyard_raven";
    static constexpr int caw_timer = 0;
    static constexpr double notice = 256;  // how near the hero wakes it
    static constexpr double rise = 2, risen = 96;
    static constexpr double dive_speed = 12;

    Ref<Entity> tree;
    double phase = 0;  // 0 perched, 1 rising, 2 aiming, 3 diving
    double fly_off = 0;
    double activated = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_collision(Entity& other) override;
    void on_pressed(const TouchEvent& t) override;
    void on_outside_view() override;

    // A tap on it (with haptic effect 3) or on its tree while it is perched: it flies off,
    // with a hit effect on it and `sfx_hit`.
    void scare(bool haptic);

private:
    void flap(double rate);
    bool seen_ = false;  // it has been inside the view
};

// A lightning bolt's look at an entity's place, from the top of the screen down to it:
// `length` - 1 segments above (frame 0, each mirrored and turned at random anew every frame,
// fading by a tenth a segment), the impact (frame 1) and the flash (frame 2).
void draw_lightning(const Entity& at, double length, double bolt_alpha, double flash_alpha, gfx::Colour tint,
                    Random& looks);

class GraveyardLightning : public Entity {
public:
    static constexpr KindNumber kind_number = kind::graveyard_lightning;
    static constexpr const char* kind_name = "graveyard_lightning";
    static constexpr HazardShares shares{0.05, 0.10, 0.15, 0.30};
    static constexpr double enemy_share = 0.45;
    static constexpr double layer_rest = 0.4;  // the rain layer's alpha between strikes

    double length = 0;  // bolt segments
    double bolt_alpha = 1, flash_alpha = 1;
    double hit_hero = 0;  // 1 when it struck the hero (the bolt shows green)

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

private:
    Random looks_;  // the bolt's mirrorings, drawn anew each frame
};

class GraveyardBoltBurn : public Entity {
public:
    static constexpr KindNumber kind_number = kind::graveyard_bolt_burn;
    static constexpr const char* kind_name = "graveyard_bolt_burn";
    static constexpr int stay = 240;
    double fade = 0;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

}  // namespace pelg::worlds
