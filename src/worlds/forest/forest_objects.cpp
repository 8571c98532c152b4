/*
 * Holds the forest things a hero steps on, shakes or taps, and the leaves and birds they set
 * loose. Trees and piles decide on creation what they hide and hand it out once, through gift() or
 * reveal(), while both shed leaves through drop_leaves(). Alpha serves as state as well as looks:
 * a pile below full alpha has been touched and is on its way out. Leaves and sparrows then move by
 * themselves until they fade or leave the scene.
 */
#include "worlds/forest/forest_objects.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "board/walker.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "loot/jewels.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/forest/forest_bees.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    bool ok = register_kind<Trap, Entity>(
        {.groups = {kind::move}, .collides = {kind::player}, .fields = {field("activated", &Trap::activated)}});
    ok = register_kind<BlockTree, board::Block>(
             {.groups = {kind::move, kind::rigid},
              .fields = {field("locked", &BlockTree::locked), field("tree_obj", &BlockTree::tree_obj),
                         field("tree_obj_amount", &BlockTree::tree_obj_amount)}}) &&
         ok;
    ok = register_kind<LeafPile, Entity>(
             {.groups = {kind::move}, .fields = {field("spawn_obj", &LeafPile::spawn_obj)}}) &&
         ok;
    ok = register_kind<LeafPileObject, LeafPile>() && ok;
    ok = register_kind<LeafPileE, LeafPile>() && ok;
    ok = register_kind<ForestLeaves, Entity>() && ok;
    ok = register_kind<ForestSparrow, Entity>(
             {.fields = {field("fric", &ForestSparrow::fric), field("height", &ForestSparrow::height),
                         field("z_speed", &ForestSparrow::z_speed)}}) &&
         ok;
    return ok;
}();

// What a leaf pile that hides something hides, 13 entries drawn evenly.
constexpr KindNumber hidden_things[] = {kind::chest, kind::chest, kind::chest, kind::chest, kind::chest,
                                        kind::chest, 109,         110,         110,         111,
                                        112,         kind::trap,  kind::trap};

SpriteId tiny_shadow() { return sprites().get("spr_shadow_tiny", 12, 6, 1); }

}  // namespace

// The cap counts every falling leaf in the scene, whoever dropped it, and is tested before each
// new one, so a call may create fewer than n or none.
void drop_leaves(double x, double y, int n) {
    for (int i = 0; i < n; ++i) {
        if (rt().count(kind::forest_leaves) >= falling_leaf_cap) return;
        rt().create<ForestLeaves>(x + rng().whole(-56, 56), y + rng().whole(-64, 24));
    }
}

// --- the trap ---

void Trap::on_create() {
    sprite_index = sprites().get("spr_trap", 32, 32, 2);
    image_speed = 0;
    // Its spikes cover the middle of the tile.
    mask = Mask::centred_square(32);
    depth = 1000;  // flat on its tile, under what stands there
    // The checks of the tile and its neighbours wait for this timer, so they run after creation
    // has finished.
    set_timer(11, 1);
}

void Trap::on_timer(int n) {
    if (n != 11) return;
    board::object_check_tile(*this, board::CheckTile::open);
    board::object_check_neighbor(*this);
}

void Trap::on_step() {
    // A trap uncovered by a leaf pile starts at half height and unfolds to full height in 10
    // frames; one created at full size is unaffected.
    image_yscale = std::min(1.0, image_yscale + 0.05);
    if (activated == 1) {
        image_alpha -= 0.05;
        if (image_alpha < 0.1) destroy();
    }
}

void Trap::on_collision(Entity& other) {
    auto* h = dynamic_cast<hero::Hero*>(&other);
    // Only a hero on the ground springs the trap. Since it stays in place while it fades, the flag
    // set next keeps further contact from striking him again.
    if (!h || activated != 0 || !hero_on_ground(*h)) return;
    activated = 1;
    image_index = 1;
    levelflow_globals().stat_trap_activated += 1;
    play_haptic(43);
    audio_play_pitch("sfx_close_trap");
    strike_hero(*h, standard_shares);
}

// Being out of view is not enough to remove the trap: it stays as long as there is a tile under
// it.
void Trap::on_outside_view() {
    if (!board::tile_at(x, y)) destroy();
}

// --- the tree ---

void BlockTree::on_create() {
    // The base goes first so that the sprite chosen here is the one that stays.
    ShakeBlock::on_create();
    sprite_index = sprites().get("spr_block_tree", 32, 48, 4);
    // One tree in four holds 15 jewels, one in four holds 2 to 5 sparrows, and the default covers
    // two of the four draws, so half the trees hold a hive.
    switch (rng().whole(0, 3)) {
    case 0:
        tree_obj = kind::jewel, tree_obj_amount = 15;
        break;
    case 1:
        tree_obj = kind::forest_sparrow, tree_obj_amount = rng().whole(2, 5);
        break;
    default:
        tree_obj = kind::bee_hive, tree_obj_amount = 1;
        break;
    }
}

void BlockTree::on_step() {
    ShakeBlock::on_step();
    // The base step may have ended the tree, hence the test. The hint runs only until the gift has
    // been given.
    if (alive()) hint.step(*this, locked == 0);
}

void BlockTree::gift() {
    // The lock makes the gift a single one; later calls just shed leaves. A throw that yields
    // nothing ends the loop, as the rest are not tried.
    if (locked == 0) {
        locked = 1;
        if (tree_obj == kind::forest_sparrow) audio_play_pitch("sfx_sparrow_tree");
        for (int i = 0; i < static_cast<int>(tree_obj_amount); ++i)
            if (!throw_new(static_cast<KindNumber>(tree_obj), x, y, tree_throw)) break;
    }
    drop_leaves(x, y, rng().whole(3, 6));
}

void BlockTree::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_medium", 24, 10, 1), 0, x, y + 20, 1.4, 1.4, 0, gfx::c_white,
                         image_alpha);
    draw_self();
}

// --- the leaf piles ---

void LeafPile::on_create() {
    sprite_index = sprites().get("spr_forest_leaf_pile", 32, 32, 1);
    image_speed = 0;
    depth = 900;
}

// The tap takes the alpha from 1 to 0.9, which starts the fade here; nine further steps bring it
// to about zero. An untouched pile stays at exactly 1 and skips this part.
void LeafPile::on_step() {
    if (image_alpha < 1) {
        image_alpha -= 0.1;
        if (image_alpha <= 0.00001) {
            destroy();
            return;
        }
    }
    if (shows_hint()) hint.step(*this, true);
}

void LeafPile::on_pressed(const TouchEvent&) {
    // Refusing a pile that is already fading is what limits reveal() to one call per pile.
    if (!input_on() || image_alpha < 1) return;
    drop_leaves(x, y, rng().whole(8, 12));
    image_alpha -= 0.1;
    audio_play_pitch("sfx_leaves");
    play_haptic(4);
    reveal();
}

void LeafPileObject::on_create() {
    LeafPile::on_create();
    // Both ends of the draw are included, hence the size less one. Six of the 13 entries are
    // chests and two are traps, so a chest turns up in 6 of 13 piles on average.
    spawn_obj = hidden_things[rng().whole(0, static_cast<int>(std::size(hidden_things)) - 1)];
}

void LeafPileObject::reveal() {
    // A negative kind means that nothing is hidden, and it is also the mark left behind after the
    // thing has come out.
    if (spawn_obj < 0) return;
    if (spawn_obj == kind::chest) levelflow_globals().stat_hidden_treasure += 1;
    if (Entity* e = rt().create(static_cast<KindNumber>(spawn_obj), x, y)) e->image_yscale = 0.5;
    spawn_obj = -1;
}

void LeafPileE::on_create() {
    LeafPile::on_create();
    shard.start(*this);
}

void LeafPileE::on_step() {
    LeafPile::on_step();
    // The base step destroys a pile that has faded out, and the shard must not be stepped on a
    // pile that is gone.
    if (alive()) shard.step(*this);
}

void LeafPileE::reveal() { shard.release(x, y, shard_throw); }

// --- a falling leaf ---

void ForestLeaves::on_create() {
    sprite_index = sprites().get("spr_forest_leaves", 8, 8, 3);
    image_speed = 0;
    image_index = rng().whole(0, 2);
    thread = rng().whole(24, 64);
    swing = rng().whole(16, 32);
    turn = rng().whole(0, 1) == 0 ? 3 : -3;
    image_angle = 270;
    // The leaf swings like a pendulum from a point one thread length above it. Angle 270 points
    // straight down, so the swing starts exactly at the place where the leaf was created.
    hang_x = x;
    hang_y = y - thread;
    depth = -20000;
}

void ForestLeaves::on_step() {
    image_angle += turn;
    // The new turn is chosen by the side the leaf is on, so past its limit it heads back to the
    // middle. With a swing of 16 it goes 273, 276 and on to 288, where the offset of 18 turns it
    // round.
    if (std::fabs(image_angle - 270) >= swing) turn = image_angle > 270 ? -3 : 3;
    hang_y += 0.5;
    x = hang_x + lengthdir_x(thread, image_angle);
    y = hang_y + lengthdir_y(thread, image_angle);
    // The fade lasts about 50 frames, in which the hanging point sinks 25 pixels.
    image_alpha -= 0.02;
    if (image_alpha <= 0.00001) destroy();
}

void ForestLeaves::on_draw() {
    // Taking off 270 draws the leaf unturned when it hangs straight down.
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, image_angle - 270, gfx::c_white, image_alpha);
}

// --- the sparrow ---

void ForestSparrow::on_create() {
    sprite_index = sprites().get("spr_forest_sparrow", 16, 16, 2);
    image_speed = 0.3;
    side = rng().whole(0, 1) == 0 ? 1 : -1;
    pull = rng().real_range(0.1, 0.4);
    height = 64;
    depth = -20000;
}

void ForestSparrow::on_step() {
    height = 64;  // it flies at the crown's height
    // The bird gains speed each frame on top of what it was thrown with: from rest, 10 frames give
    // 1 sideways and between 1 and 4 upwards, depending on its pull.
    set_motion(hspeed() + 0.1 * side, vspeed() - pull);
    image_xscale = side;
    const SceneDef& s = rt().scene_state();
    // The bird is drawn 64 above its own y, so at 64 below the scene its picture is only just at
    // the lower edge.
    if (x < -64 || y < -128 || x > s.width + 64 || y > s.height + 64) destroy();
}

void ForestSparrow::on_draw() {
    gfx::draw_sprite_ext(tiny_shadow(), 0, x, y, 1, 1, 0, gfx::c_white, image_alpha);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, 1, 0, gfx::c_white, image_alpha);
}

}  // namespace pelg::worlds
