/*
 * Runs the snowfield's breakable ice blocks, cracking ice sheets, campfires and shakeable trees.
 * Their kinds are registered during static initialisation, and from then on the work is done in
 * event handlers for creation, steps, taps, collisions, timers and drawing. Slow effects are split
 * in two: a tap or a touch arms a timer, and the timer's handler finishes the job. Blocks and
 * trees keep their progress in `image_index`, so the picture shown is also the state, while an ice
 * sheet keeps its own in `energy`, which collision, timer and drawing share.
 */
#include "worlds/snowfield/snowfield_ice_campfires_and_trees.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board_geometry.hpp"
#include "board/tile_occupants.hpp"
#include "board/walker.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/played_world.hpp"
#include "state/settings_globals.hpp"
#include "worlds/snowfield/snowfield_creatures_and_their_shots.hpp"

namespace pelg::worlds {

namespace {

// Exposes `energy` and the eight edge flags by name, `pos0` to `pos7`. Each closure captures `i`
// by value because it outlives the loop. The casts hold only for a SnowfieldSea, so this list must
// not be given to another kind.
std::vector<FieldAccess> sea_fields() {
    std::vector<FieldAccess> f{field("energy", &SnowfieldSea::energy)};
    for (int i = 0; i < 8; ++i) {
        f.push_back(FieldAccess{"pos" + std::to_string(i),
                                [i](const Entity& e) { return Value(static_cast<const SnowfieldSea&>(e).pos[i]); },
                                [i](Entity& e, const Value& v) {
                                    // A value that is not a number is ignored and the flag keeps
                                    // what it had.
                                    if (v.is_number()) static_cast<SnowfieldSea&>(e).pos[i] = v.number();
                                }});
    }
    return f;
}

// Each later call stands to the left of `&& ok`, so one failed registration does not keep the
// following ones from being tried.
const bool registered = [] {
    const std::vector<KindNumber> blocks{kind::move, kind::rigid};
    bool ok = register_kind<SnowfieldBlock, board::Block>({.groups = blocks});
    ok = register_kind<SnowfieldSea, board::Tile>({.collides = {kind::player}, .fields = sea_fields()}) && ok;
    ok = register_kind<SnowfieldFire, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<SnowfieldTree, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<SnowfieldTreeE, SnowfieldTree>() && ok;
    return ok;
}();

constexpr ThrowPreset heart_throw{6, 8, 0.04, 0.08, 0.1, 1.3};

// The shadow takes the entity's own alpha, so the two fade together; `dy` moves it down from the
// entity's point.
void shadow_under(const Entity& e, const char* picture, int w, int h, double dy) {
    const SpriteId s = sprites().get(picture, w, h, 1);
    if (sprites().valid(s)) gfx::draw_sprite_ext(s, 0, e.x, e.y + dy, 1, 1, 0, gfx::c_white, e.image_alpha);
}

// Whether a point lies in a box, its edges included: the hero's box ends at his feet, and a
// point at his feet (where an ice block is made round him, or the sheet's centre under him)
// counts as in it.
bool contains(const Bounds& b, double px, double py) {
    return b.type != Bounds::Type::none && px >= b.left && px <= b.right && py >= b.top && py <= b.bottom;
}

}  // namespace

// --- the ice block ---

void SnowfieldBlock::on_create() {
    board::Block::on_create();
    sprite_index = sprites().get("spr_snowfield_block", 32, 44, 3);
    // The picture must not animate by itself: `tap()` reads `image_index` as the number of taps
    // taken.
    image_speed = 0;
    image_index = 0;
}

void SnowfieldBlock::on_step() {
    // Like any block it goes with the tile under it; it stands just in front of what
    // stands at its own point (the chest, the hero).
    if (!board::tile_at(x, y)) {
        destroy();
        return;
    }
    depth = -y - 20;
}

void SnowfieldBlock::on_pressed(const TouchEvent&) { tap(); }

void SnowfieldBlock::tap() {
    // A running break timer means the third tap has already landed; further taps are ignored so
    // that the block cannot shatter twice.
    if (!input_on() || timer(break_timer) >= 0) return;
    // The index goes 0, 1, 2 over the first two taps, so the third finds 2 and breaks the block.
    // Removal is left to the timer, which also frees the hero.
    if (image_index >= 2) {
        audio_play_pitch("sfx_crystal_shatter");
        play_haptic(3);
        for (int i = 0; i < 5; ++i) throw_new(kind::snowfield_block_part, x, y, spill);
        hit_effect_near(x, y);
        set_timer(break_timer, 1);
        return;
    }
    image_index += 1;
    for (int i = 0; i < 2; ++i) throw_new(kind::snowfield_block_part, x, y, spill);
    hit_effect_near(x, y);
    audio_play_pitch("sfx_crystal_hit");
    play_haptic(4);
}

void SnowfieldBlock::on_timer(int n) {
    board::Block::on_timer(n);
    if (n != break_timer) return;
    // Only a hero whose box holds the block's point is set walking again; breaking a block
    // elsewhere leaves him as he is. This has to come before the block is destroyed.
    if (hero::Hero* h = hero::the_hero(); h && contains(h->bounds(), x, y)) {
        h->set_timer(3, 0);
        h->player_walk = 1;
    }
    destroy();
}

void SnowfieldBlock::on_draw() {
    shadow_under(*this, "spr_shadow_medium", 24, 10, 0);
    draw_self();
}

// --- the ice sheet ---

void SnowfieldSea::on_create() {
    sheet = board_globals().tile_sprite;
    set_piece(board::cross, 0);
    open_right = open_up = open_left = open_down = 1;
    height = 0;
    blocked = 0;
    snow = 0;
    energy = 3;
    pos.fill(0);
    check_visibility = 0;
    get_tile_overlay(*this, played_world());
    // The sheet takes the place of whatever ordinary tile lies at its point; other sheets are
    // spared.
    for (Entity* t : rt().all_at_point(x, y, kind::tile, this))
        if (!t->is(kind::snowfield_sea)) t->destroy();
    // The edges wait a frame, so that neighbouring sheets created in the same frame are there to
    // be found.
    set_timer(edge_timer, 1);
}

std::array<double, 8> shore_flags(bool right, bool up, bool left, bool down) {
    std::array<double, 8> f{};
    // With right and up both shores only flag 1 is set, since the edges 0 and 2 each demand that
    // the other side is not a shore. With right and left alone flags 0 and 4 are set, and with all
    // four sides the four corners and no edge.
    f[1] = right && up;
    f[3] = left && up;
    f[5] = left && down;
    f[7] = right && down;
    f[0] = right && !up && !down;
    f[2] = up && !left && !right;
    f[4] = left && !up && !down;
    f[6] = down && !left && !right;
    return f;
}

void SnowfieldSea::find_edges() {
    // The upper side counts as shore unless the plan proves otherwise: a position off the plan, a
    // progress that is not finite or a cell that is not a number all leave it true. The plan is
    // indexed by progress first and lane second, and x = 64 is the start of lane 0.
    bool up = true;
    const Grid& plan = plan_globals().level_plan;
    const double next = board_globals().progress + 1;
    const double lane = std::floor((x - 64) / board::cell_size);
    if (std::isfinite(next) && next >= 0 && next < plan.width() && lane >= 0 && lane < plan.height()) {
        const Value cell = plan.get(static_cast<int>(next), static_cast<int>(lane));
        up = !(cell.is_number() && cell.number() == kind::snowfield_sea);
    }
    // The other three sides are looked up among the live sheets, one cell away.
    auto sheet_at = [&](double dx, double dy) {
        return rt().at_point(x + dx, y + dy, kind::snowfield_sea, this) != nullptr;
    };
    const bool right = !sheet_at(board::cell_size, 0);
    const bool left = !sheet_at(-board::cell_size, 0);
    const bool down = !sheet_at(0, board::cell_size);
    pos = shore_flags(right, up, left, down);
}

void SnowfieldSea::on_step() { board::Tile::on_step(); }

void SnowfieldSea::crack_debris(int n) {
    for (int i = 0; i < n; ++i)
        throw_new(kind::snowfield_ice_part, x + rng().real_range(-48, 48), y + rng().real_range(-48, 48), spill);
}

void SnowfieldSea::on_timer(int n) {
    if (n == edge_timer) {
        find_edges();
    } else if (n == crack_timer) {
        // The touch that starts the cracking takes energy from 3 to 2; this handler takes it to 1
        // after 30 frames and to 0 after 60. It rearms itself while energy is left, so the ice
        // goes on breaking even if the hero has stepped off.
        energy -= 1;
        if (energy > 0) {
            crack_debris(2);
            play_haptic(25);
            set_timer(crack_timer, crack_every);
        } else {
            crack_debris(5);
            play_haptic(24);
        }
    }
}

void SnowfieldSea::on_collision(Entity& other) {
    if (!other.is(kind::player) || !input_on()) return;
    auto& h = static_cast<hero::Hero&>(other);
    // Touching the rim is not enough: the sheet's centre must lie in the hero's box, and he must
    // be at height 0, so a hero in the air passes over.
    if (!contains(h.bounds(), x, y) || h.player_height != 0) return;
    // Collisions can repeat while he stands here; the idle-timer test keeps them from taking more
    // than the first stage, and the timer takes the rest.
    if (timer(crack_timer) < 0 && energy > 0) {
        if (energy == 3) audio_play_pitch("sfx_ice_crack");
        set_timer(crack_timer, crack_every);
        energy -= 1;
        crack_debris(2);
    }
    if (energy <= 0) {
        const double d = settings_globals().difficulty;
        // Clamping before the cast keeps the index within 0 to 3; a difficulty that is not finite
        // uses index 1. At difficulty 2 with a full health of 100 the share is 0.10, so the fall
        // costs 10. The damage is never below 1.
        const int i = std::isfinite(d) ? static_cast<int>(std::clamp(d, 1.0, 4.0)) - 1 : 1;
        const double damage = std::max(1.0, hero::Hero::max_health() * icewater_shares[i]);
        // Counted only when he is thrown: a throw that finds no landing leaves him where he
        // is, and would otherwise count every frame he stands there.
        if (board::kick_back(h, fall_length, 0, damage, 5)) levelflow_globals().stat_icewater_hit += 1;
    }
}

void SnowfieldSea::on_draw() {
    const SpriteId s = sprites().get("spr_snowfield_sea", 32, 32, 12);
    // The water goes down first because the sheet's last frame is drawn over it.
    if (broken()) {
        const SpriteId water = sprites().get("spr_snowfield_sea_water", 32, 32, 1);
        if (sprites().valid(water)) gfx::draw_sprite_ext(water, 0, x, y, 1, 1, 0, gfx::c_white, 1);
    }
    if (!sprites().valid(s)) return;
    // Energy 3, 2, 1 and 0 pick frames 8, 9, 10 and 11; frames 0 to 7 are the edges, drawn on top
    // with the corners before the straight sides.
    gfx::draw_sprite_ext(s, 11 - std::clamp(energy, 0.0, 3.0), x, y, 1, 1, 0, gfx::c_white, 1);
    for (int i : {1, 3, 5, 7, 0, 2, 4, 6})
        if (pos[static_cast<std::size_t>(i)] != 0) gfx::draw_sprite_ext(s, i, x, y, 1, 1, 0, gfx::c_white, 1);
}

// --- the campfire ---

void SnowfieldFire::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_snowfield_fire", 32, 32, 4);
    image_speed = 0.05;
    set_timer(11, 1);
}

void SnowfieldFire::on_draw() {
    shadow_under(*this, "spr_shadow_medium", 24, 10, 16);
    draw_self();
}

// --- the trees ---

void SnowfieldTree::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_snowfield_tree", 32, 48, 2);
    // Animation stays off because `shaken()` reads `image_index`; a frame advancing by itself
    // would count as a shake.
    image_speed = 0;
    image_index = 0;
}

void SnowfieldTree::on_pressed(const TouchEvent&) {
    if (!input_on() || shaken()) return;
    audio_play_pitch("sfx_leaves");
    play_haptic(3);
    // Changing the picture also marks the tree as shaken, which blocks a second tap. The gifts
    // come from a virtual call, so the shard tree gives its own.
    image_index = 1;
    shake_gifts();
}

void SnowfieldTree::puff_ring(int puffs) {
    // Puffs are 45 degrees apart, so eight run from 0 to 315 and close the ring; a ninth lands on
    // 360, the same way as the first.
    for (int i = 0; i < puffs; ++i) breathe(x, y, puff_speed, 45.0 * i);
}

void SnowfieldTree::shake_gifts() {
    for (int i = 0; i < hearts; ++i) throw_new(kind::heart, x, y, heart_throw);
    puff_ring(8);
}

void SnowfieldTree::on_draw() {
    shadow_under(*this, "spr_shadow_medium", 24, 10, 20);
    draw_self();
}

void SnowfieldTreeE::on_create() {
    SnowfieldTree::on_create();
    shard.start(*this);
}

void SnowfieldTreeE::on_step() {
    SnowfieldTree::on_step();
    // The base step may have destroyed the tree, and after a shake the shard has already been
    // released, so neither case may step it.
    if (alive() && !shaken()) shard.step(*this);
}

void SnowfieldTreeE::on_destroy() {
    // Covers a tree removed untapped. After a tap `free()` has already run once, so it has to bear
    // being called again.
    shard.free();
    SnowfieldTree::on_destroy();
}

void SnowfieldTreeE::shake_gifts() {
    // The release must come before `free()`, which gives up what the carrier holds.
    shard.release(x, y, shard_throw);
    shard.free();
    puff_ring(9);
}

}  // namespace pelg::worlds
