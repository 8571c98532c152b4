/*
 * Turns taps, timers and animation ends into the behaviour of the shared blocks. Both tappable
 * shapes keep their state in the picture: `image_index` counts the damage of a three-tap block,
 * and the sign of `image_speed` tells which way a shake runs. The shard carrier has its own flag,
 * `given`, which ends the bursts and limits it to one throw.
 */
#include "worlds/common/world_blocks.hpp"

#include <algorithm>

#include "board/tile_occupants.hpp"
#include "frame/sound.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/jewels.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::worlds {

void ClosingBlock::on_timer(int n) {
    if (n == 11) board::object_check_tile(*this, board::CheckTile::close);
}

// --- three taps ---

void ThreeTapBlock::on_create() {
    board::Block::on_create();
    // The frame is the damage count, so it must not advance by itself.
    image_speed = 0;
    image_index = 0;
}

void ThreeTapBlock::throw_debris(int n) {
    const Point c = centre_of(*this);
    for (int i = 0; i < n; ++i)
        if (!rt().create(debris_kind(), c.x, c.y)) break;
}

void ThreeTapBlock::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    if (image_index < 2) {
        image_index += 1;
        throw_debris(crack_debris);
        hit_effect_near(x, y);
        audio_play_pitch(crack_sound());
        play_haptic(4);
        cracked();
        return;
    }
    audio_play_pitch(break_sound());
    throw_debris(break_debris);
    hit_effect_near(x, y);
    play_haptic(3);
    broken();
    destroy();
}

// --- the shake ---

void ShakeBlock::on_create() {
    ClosingBlock::on_create();
    image_speed = 0;
    image_index = 0;
}

void ShakeBlock::on_animation_end() {
    // Forward to the last frame, back from it, and still at frame 0.
    const double last = std::max(0, sprites().info(sprite_index).frames - 1);
    if (image_speed > 0) {
        image_index = last;
        // Playing back runs past frame 0 and brings a second call, which takes the other branch
        // and stops the shake.
        image_speed = -shake_rate;
    } else {
        image_index = 0;
        image_speed = 0;
    }
}

void ShakeBlock::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    // Asked before the speed is set below; afterwards every tap would seem to fall in a forward
    // shake.
    if (!shaking_forward()) audio_play_pitch("sfx_leaves");
    image_index = shake_rate;
    image_speed = shake_rate;
    gift();
    play_haptic(4);
}

// --- the carrier ---

void ShardCarrier::start(const Entity& owner) { sparkle = particle_erinnerung(owner); }

void ShardCarrier::step(const Entity& owner) {
    if (given || !sparkle.exists() || rng().whole(0, 7) != 0) return;
    const Bounds b = owner.bounds();
    if (b.type == Bounds::Type::none) return;
    sparkle.set_region(b.left, b.right, b.top, b.bottom, gfx::EmitterShape::rectangle, gfx::EmitterDistribution::even);
    sparkle.burst(1);
}

Entity* ShardCarrier::release(double x, double y, const ThrowPreset& p) {
    if (given) return nullptr;
    // Set before the throw, so a failed creation also uses up the one release.
    given = true;
    return throw_new(kind::erinnerung_shard, x, y, p);
}

}  // namespace pelg::worlds
