#pragma once
// The shared shapes of the world's blocks, each a `block` child that the worlds' kinds
// take as their parent class:
//   - `ClosingBlock`: the tile-closing rule: its timer 11 closes the tile under it, which
//     stays closed while it stands (the default `block` opens one instead);
//   - `ThreeTapBlock`: the three-tap breakable: frames 0, 1, 2 show its damage; each tap
//     with input on cracks it one stage, throws debris and a hit effect, and the third
//     breaks it with its member's extras;
//   - `ShakeBlock`: a tile-closing block that shakes when tapped (its rustle unless the
//     shake runs forward, the shake from frame 0.5 forward at 0.5 and back at -0.5) and
//     gives its member's gift.
// And `ShardCarrier`, the crystal-shard carrier's sparkle and its one shard.
#include "board/block.hpp"
#include "frame/particle_presets.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

class ClosingBlock : public board::Block {
public:
    void on_timer(int n) override;
};

class ThreeTapBlock : public board::Block {
public:
    static constexpr int crack_debris = 2, break_debris = 5;

    void on_create() override;
    void on_pressed(const TouchEvent& t) override;

protected:
    // The member's parts: its debris kind, its sounds, and what a crack (frame below 2)
    // and the break give beyond the shared show.
    virtual KindNumber debris_kind() const = 0;
    virtual const char* crack_sound() const { return "sfx_break_stone"; }
    virtual const char* break_sound() const { return "sfx_break_stone"; }
    virtual void cracked() {}
    virtual void broken() {}
    // Debris made at the centre (each throws itself).
    void throw_debris(int n);
};

class ShakeBlock : public ClosingBlock {
public:
    static constexpr double shake_rate = 0.5;

    void on_create() override;
    void on_pressed(const TouchEvent& t) override;
    void on_animation_end() override;

    bool shaking_forward() const { return image_speed > 0; }

protected:
    // What a tap with input on gives, after the shake.
    virtual void gift() {}
};

// The sparkle of a crystal-shard carrier while it holds the shard, and the shard's one
// release.
struct ShardCarrier {
    ParticleEffect sparkle;
    bool given = false;

    // At the carrier's creation.
    void start(const Entity& owner);
    // Every frame: a burst over the carrier's box with a chance of 1 in 8 while it holds
    // the shard.
    void step(const Entity& owner);
    // Throws the shard from a point, once; the sparkle ends. The shard, or nothing.
    Entity* release(double x, double y, const ThrowPreset& p);
    // At the carrier's removal and at scene end.
    void free() { sparkle.free(); }
};

}  // namespace pelg::worlds
