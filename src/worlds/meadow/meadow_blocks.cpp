/*
 * Gives the meadow blocks their pictures and decides what a tap on them yields. The shared base
 * classes handle the taps and call back into gift(), cracked() and broken(), while the pond
 * handles its taps itself. One-time or limited gifts are guarded by a flag, locked or magic, that
 * gift and hint code reads. Step code after a base call tests alive(), because the base step may
 * have removed the block.
 */
#include "worlds/meadow/meadow_blocks.hpp"

#include <algorithm>

#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "loot/jewels.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_creatures.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> bush_fields() {
    return {field("locked", &BlockBush::locked), field("push_no", &BlockBush::push_no)};
}

const bool registered = [] {
    const KindOptions blocks{.groups = {kind::move, kind::rigid}};
    bool ok = register_kind<BlockBush, board::Block>({.groups = blocks.groups, .fields = bush_fields()});
    ok = register_kind<BlockBushE, board::Block>(
             {.groups = blocks.groups, .fields = {field("locked", &BlockBushE::locked)}}) &&
         ok;
    ok = register_kind<BlockStone, board::Block>(blocks) && ok;
    // Its registered parent is BlockStone, so that kind is registered first.
    ok = register_kind<BlockJewelStone, BlockStone>() && ok;
    ok = register_kind<BlockWater, board::Block>(
             {.groups = blocks.groups,
              .fields = {field("magic", &BlockWater::magic), field("touched", &BlockWater::touched)}}) &&
         ok;
    return ok;
}();

// The ground shadow under a standing block.
void medium_shadow(const Entity& e) {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_medium", 24, 10, 1), 0, e.x, e.y + 20, 1, 1, 0, gfx::c_white,
                         e.image_alpha);
}

SpriteId bush_picture() { return sprites().get("spr_block_bush", 32, 32, 4); }

}  // namespace

// --- the bush ---

void BlockBush::on_create() {
    ShakeBlock::on_create();
    sprite_index = bush_picture();
}

void BlockBush::on_timer(int n) {
    ShakeBlock::on_timer(n);
    if (n != window_timer) return;
    // The window closes here: later taps yield nothing, and push_no is final when it is compared
    // with the level's best.
    locked = 1;
    double& best = levelflow_globals().stat_bush_pushed;
    best = std::max(best, push_no);
}

void BlockBush::on_step() {
    ShakeBlock::on_step();
    if (!alive()) return;
    hint.step(*this, locked == 0, 2);
}

void BlockBush::on_pressed(const TouchEvent& t) {
    // A negative timer means that no window is running, so further taps do not extend it. It
    // starts before the base handles the tap, so the first jewel already falls inside the window.
    // Three gifts within the 60 frames leave push_no at 3.
    if (input_on() && timer(window_timer) < 0 && locked == 0) set_timer(window_timer, window);
    ShakeBlock::on_pressed(t);
}

void BlockBush::gift() {
    if (locked != 0) return;
    const Point c = centre_of(*this);
    throw_new(kind::jewel, c.x, c.y, jewel_throw);
    push_no += 1;
}

void BlockBush::on_draw() {
    medium_shadow(*this);
    draw_self();
}

// --- the carrier bush ---

void BlockBushE::on_create() {
    ShakeBlock::on_create();
    sprite_index = bush_picture();
    shard.start(*this);
}

void BlockBushE::on_step() {
    ShakeBlock::on_step();
    // The shard is stepped just while the bush still holds it; gift() sets locked as it lets go.
    if (alive() && locked == 0) shard.step(*this);
}

void BlockBushE::gift() {
    if (locked != 0) return;
    // Locking before the release makes a second call return early, so one shard is thrown.
    locked = 1;
    const Point c = centre_of(*this);
    shard.release(c.x, c.y, shard_throw);
}

void BlockBushE::on_draw() {
    medium_shadow(*this);
    draw_self();
}

void BlockBushE::on_destroy() {
    // The bush owns its shard carrier and frees it here as well as at the scene's end.
    shard.free();
    ShakeBlock::on_destroy();
}

// --- the stones ---

void BlockStone::on_create() {
    ThreeTapBlock::on_create();
    sprite_index = sprites().get("spr_block_stone", 32, 32, 3);
}

void BlockStone::on_step() {
    ThreeTapBlock::on_step();
    // The hint stays active while the stone shows its first frame.
    if (alive()) hint.step(*this, image_index == 0);
}

KindNumber BlockStone::debris_kind() const { return kind::stone_part; }

void BlockJewelStone::on_create() {
    BlockStone::on_create();
    // This has to follow the base call, which sets the plain stone's picture.
    sprite_index = sprites().get("spr_block_jewel_stone", 32, 32, 3);
}

void BlockJewelStone::jewels(int n) {
    // Jewels scatter up to 24 pixels from the centre on either axis. If one cannot be created, the
    // rest are given up.
    for (int i = 0; i < n; ++i)
        if (!rt().create(kind::jewel, x + rng().real_range(-24, 24), y + rng().real_range(-24, 24))) break;
}

// --- the magic pond ---

void BlockWater::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_block_water", 32, 32, 4);
    image_speed = 0.05;
}

void BlockWater::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n == ripple_timer) touched = 0;
}

void BlockWater::on_step() {
    ClosingBlock::on_step();
    if (!alive()) return;
    // The ripple runs at double speed while touched is 1, until ripple_timer clears it.
    image_speed = touched == 1 ? 0.1 : 0.05;
    if (magic != 1) return;
    // The chance of 0.02 gives a sparkle about once in 50 steps on average.
    if (rng().real() < 0.02) sparkle_near(x, y, 56);
    hint.step(*this, true);
}

void BlockWater::on_pressed(const TouchEvent&) {
    if (!input_on()) return;
    // A tap while the splash still sounds neither restarts it nor lengthens the ripple, but it can
    // still claim the jewels below and gives the haptic.
    if (!mixer().is_playing("sfx_water_splash")) {
        audio_play_pitch("sfx_water_splash");
        touched = 1;
        set_timer(ripple_timer, 60);
    }
    if (magic == 1) {
        // Clearing magic on the first claim keeps later taps from paying out again.
        magic = 0;
        levelflow_globals().stat_magic_pond = 1;
        const Point c = centre_of(*this);
        loot::emit_items(c.x, c.y, kind::jewel, pond_jewels, pond_jewel_speed);
    }
    play_haptic(4);
}

}  // namespace pelg::worlds
