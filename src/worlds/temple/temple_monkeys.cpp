/*
 * Runs statues that swallow resting jewels and pay them back when broken. Each step a statue swaps
 * such jewels for flying ones that carry its id and steer toward it by that id; its collision
 * handler then counts them by worth and throws glints. The counts stay on the statue until
 * broken() spends them. Along this path a jewel's worth is known by its picture alone, so the
 * picture is copied at the theft and read again wherever the flight ends.
 */
#include "worlds/temple/temple_monkeys.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/pickups.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"
#include "worlds/common/world_creatures.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> monkey_fields() {
    return {field("jewel_small", &TempleMonkey::jewel_small), field("jewel_middle", &TempleMonkey::jewel_middle),
            field("jewel_big", &TempleMonkey::jewel_big),     field("sparkle_x", &TempleMonkey::sparkle_x),
            field("sparkle_y", &TempleMonkey::sparkle_y),     field("sparkle_img", &TempleMonkey::sparkle_img)};
}

std::vector<FieldAccess> monkey_jewel_fields() {
    return {field("magnetic", &TempleMonkeyJewel::magnetic), field("fric", &TempleMonkeyJewel::fric),
            field("height", &TempleMonkeyJewel::height), field("z_speed", &TempleMonkeyJewel::z_speed)};
}

const bool registered = [] {
    const std::vector<KindNumber> blocks{kind::move, kind::rigid};
    // Each later call stands before "&& ok", so a kind is still registered when an earlier one has
    // failed.
    bool ok = register_kind<TempleMonkey, board::Block>(
        {.groups = blocks, .collides = {kind::temple_monkey_jewel}, .fields = monkey_fields()});
    ok = register_kind<TempleMonkeyE, TempleMonkey>() && ok;
    ok = register_kind<TempleMonkeyJewel, Entity>({.groups = {kind::move}, .fields = monkey_jewel_fields()}) && ok;
    ok = register_kind<TempleJewelSparkle, Entity>(
             {.groups = {kind::move},
              .fields = {field("fric", &TempleJewelSparkle::fric), field("height", &TempleJewelSparkle::height),
                         field("z_speed", &TempleJewelSparkle::z_speed), field("rot", &TempleJewelSparkle::rot)}}) &&
         ok;
    return ok;
}();

// The two arrays are read by one index, so their order must stay the same.
constexpr KindNumber jewel_kinds[] = {kind::jewel, kind::middle_jewel, kind::big_jewel};
constexpr const char* jewel_pictures[] = {"spr_jewel", "spr_middle_jewel", "spr_big_jewel"};

// A small bounce: on landing, while it still moves, it leaps again by its speed.
void land(double& height, double& z_speed, double speed) {
    if (height > 0) return;
    height = 0;
    // A jewel landing at speed 2 leaps at 3, and one at speed 4 would leap at 6 but is held to 5.
    // At speed 0 it stays down.
    z_speed = speed > 0 ? std::clamp(speed * 1.5, -5.0, 5.0) : 0;
}

}  // namespace

// The callers treat no_kind differently: a statue swallows such a jewel without counting it, and a
// freed jewel becomes a small one.
KindNumber jewel_kind_of_picture(SpriteId picture) {
    if (!sprites().valid(picture)) return no_kind;
    const std::string& name = sprites().info(picture).name;
    for (int i = 0; i < 3; ++i)
        if (name == jewel_pictures[i]) return jewel_kinds[i];
    return no_kind;
}

// ---------------------------------------------------------------- the statue

void TempleMonkey::on_create() {
    ThreeTapBlock::on_create();
    sprite_index = sprites().get("spr_temple_monkey", 32, 48, 3);
    jewel_small = jewel_middle = jewel_big = 0;
    // At glint_rest no glint is drawn; timer 0 starts the first one.
    sparkle_img = glint_rest;
    set_timer(0, static_cast<double>(rng().whole(0, 240)));
}

KindNumber TempleMonkey::debris_kind() const { return kind::temple_monkey_part; }

void TempleMonkey::on_timer(int n) {
    ThreeTapBlock::on_timer(n);
    if (n != 0) return;
    sparkle_x = static_cast<double>(rng().whole(-50, 50));
    sparkle_y = static_cast<double>(rng().whole(-70, 20));
    // Starting the picture at 0 lets on_step() run it: at half a picture a step it reaches 3 after
    // six steps, and only then is the next wait set.
    sparkle_img = 0;
}

void TempleMonkey::on_step() {
    ThreeTapBlock::on_step();
    // The base step may have destroyed the statue, and a destroyed one must not steal.
    if (!alive()) return;
    if (steals() && y < rt().view().y + rt().view().h) steal();
    if (timer(0) <= 0) {
        sparkle_img = std::min(glint_rest, sparkle_img + 0.5);
        if (sparkle_img >= glint_rest) set_timer(0, static_cast<double>(rng().whole(60, 120)));
    }
}

void TempleMonkey::steal() {
    for (KindNumber k : jewel_kinds) {
        // Only the nearest jewel of a worth is looked at, with no limit on distance. If that one
        // is still in the air, this worth gives nothing in this frame, even when others lie on the
        // ground.
        Entity* j = rt().nearest(x, y, k);
        if (!j) continue;
        // The height is asked for by name because a plain Entity does not declare it; a jewel
        // without a numeric height is passed over.
        const std::optional<Value> h = j->get_field("height");
        if (!h || !h->is_number() || h->number() > 0) continue;
        auto* mj = rt().create<TempleMonkeyJewel>(j->x, j->y);
        if (mj) {
            // The id has to be set before the jewel's first step, since a jewel that finds no
            // statue turns back into a plain one.
            mj->magnet_id = id();
            mj->magnetic = 1;
            mj->sprite_index = j->sprite_index;
            mj->image_index = j->image_index;
        }
        j->destroy();
    }
}

void TempleMonkey::on_collision(Entity& other) {
    // A jewel already destroyed in this frame would otherwise be counted twice. The jewel's own
    // magnet_id is not compared, so a statue also keeps one that was flying to another statue.
    if (!other.alive() || !other.is(kind::temple_monkey_jewel)) return;
    switch (jewel_kind_of_picture(other.sprite_index)) {
    case kind::jewel:
        jewel_small += 1;
        break;
    case kind::middle_jewel:
        jewel_middle += 1;
        break;
    case kind::big_jewel:
        jewel_big += 1;
        break;
    default:
        break;
    }
    // The place is copied first, because the glints are thrown after the jewel is destroyed.
    const double ox = other.x, oy = other.y;
    other.destroy();
    for (int i = 0; i < 3; ++i) {
        auto* s = rt().create<TempleJewelSparkle>(ox + rng().real_range(-4, 4), oy + rng().real_range(-4, 4));
        if (!s) break;
        s->direction = static_cast<double>(rng().whole(0, 359));
        s->speed = rng().real_range(1, 3);
        // The rise follows the new speed, not the one chosen at creation, so faster glints also
        // leap higher.
        s->z_speed = s->speed;
    }
}

void TempleMonkey::broken() {
    const struct {
        double count;
        KindNumber kind;
    } gifts[] = {{jewel_small, kind::jewel}, {jewel_middle, kind::middle_jewel}, {jewel_big, kind::big_jewel}};
    for (const auto& g : gifts) {
        // A count the trace may have written is held to what a level can hold.
        const int n = static_cast<int>(std::clamp(std::isfinite(g.count) ? g.count : 0.0, 0.0, 999.0));
        for (int i = 0; i < n; ++i)
            if (!rt().create(g.kind, x, y)) break;
    }
    if (jewel_small == 0 && jewel_middle == 0 && jewel_big == 0) levelflow_globals().stat_monkey_destroyed += 1;
}

void TempleMonkey::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_medium", 24, 10, 1), 0, x, y + 20, 1.3, 1.3, 0, gfx::c_white, 1);
    draw_self();
    if (sparkle_img < glint_rest)
        gfx::draw_sprite(sprites().get("spr_sparkle", 7, 7, 3), sparkle_img, x + sparkle_x, y + sparkle_y);
}

void TempleMonkeyE::on_create() {
    TempleMonkey::on_create();
    shard.start(*this);
}

void TempleMonkeyE::on_step() {
    TempleMonkey::on_step();
    // The shard moves with the statue, so it is stepped only while the statue still stands.
    if (alive()) shard.step(*this);
}

// This replaces the base version whole, so neither the gifts nor the counter there are reached.
void TempleMonkeyE::broken() { shard.release(x, y, shard_throw); }

void TempleMonkeyE::on_destroy() {
    shard.free();
    TempleMonkey::on_destroy();
}

// ---------------------------------------------------------------- the stolen jewel

void TempleMonkeyJewel::on_create() {
    sprite_index = sprites().get("spr_jewel", 16, 16, 8);
    image_speed = 0;
    direction = static_cast<double>(rng().whole(0, 359));
    speed = static_cast<double>(rng().whole(3, 8));
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    // It starts with a leap as strong as its random speed, so a stolen jewel hops away before the
    // pull bends its path.
    z_speed = speed;
    magnet_id = {};
    magnetic = 0;
}

void TempleMonkeyJewel::on_step() {
    Entity* statue = rt().find(magnet_id);
    if (!statue) {
        // Its statue has gone: a plain jewel of its worth again.
        const KindNumber k = jewel_kind_of_picture(sprite_index);
        if (Entity* j = rt().create(k == no_kind ? kind::jewel : k, x, y)) {
            j->image_index = image_index;
            // It is laid down at rest, which also means another statue can take it on a later
            // step.
            j->speed = 0;
            j->set_field("height", Value(0.0));
            j->set_field("z_speed", Value(0.0));
        }
        destroy();
        return;
    }
    // Stopping at 0.01 keeps friction from driving the speed below zero.
    speed = speed - fric <= 0.01 ? 0 : speed - fric;
    depth = -y;
    height += z_speed;
    z_speed -= 0.2;
    if (height <= 0) land(height, z_speed, speed);
    if (magnetic == 1) {
        // The pull grows with distance: 200 pixels away it adds 1 a step, 400 pixels away it adds
        // 2. The cap below keeps a far jewel from racing.
        accelerate_toward(*this, statue->x, statue->y, pull * std::hypot(statue->x - x, statue->y - y));
        speed = std::min(speed, speed_cap);
    }
    if (rng().whole(0, 99) == 0) sparkle_near(x, y, 16);
}

void TempleMonkeyJewel::on_view_boundary() {
    // It bounces off the view's sides as a thrown pickup does.
    const View& v = rt().view();
    // Only the left and right sides turn it back, so a jewel above or below the view can still
    // reach its statue.
    if (x < v.x || x > v.x + v.w) set_hspeed(-hspeed() * loot::Item::wall_cut);
}

void TempleMonkeyJewel::on_outside_view() {
    // Out of view it lives on while a tile lies under it.
    if (!board::tile_at(x, y)) destroy();
}

void TempleMonkeyJewel::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + 4, 0.6, 0.6, 0, gfx::c_white, 1);
    // Height lifts the picture only; x and y remain the spot on the ground, where the shadow is
    // drawn.
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

// ---------------------------------------------------------------- the glint

void TempleJewelSparkle::on_create() {
    sprite_index = sprites().get("spr_temple_jewel_sparkle", 8, 8, 1);
    image_speed = 0;
    direction = static_cast<double>(rng().whole(0, 359));
    speed = rng().real_range(3, 7);
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    z_speed = speed;
    rot = rng().real_range(-2, 2);
    image_angle = static_cast<double>(rng().whole(0, 359));
    image_xscale = image_yscale = rng().real_range(0.5, 1.2);
}

void TempleJewelSparkle::on_step() {
    speed = std::max(0.0, speed - fric);
    depth = -y;
    height += z_speed;
    z_speed -= 0.3;
    if (height <= 0) {
        height = 0;
        if (speed > 0) {
            z_speed = std::clamp(speed * 1.5, -5.0, 5.0);
            rot = rng().real_range(-2, 2);
        } else {
            z_speed = 0;
            // Fading begins once it lies still, and from full opacity takes about ten steps.
            image_alpha -= 0.1;
        }
    } else {
        image_angle += rot;
    }
    speed = std::min(speed, 15.0);
    if (image_alpha <= 0) destroy();
}

void TempleJewelSparkle::on_draw() {
    // A glint grows as it rises, to one and a half times its size at height 50.
    const double s = 1 + height * 0.01;
    gfx::draw_sprite_ext(sprite_index, 0, x, y - height, image_xscale * s, image_yscale * s, image_angle, gfx::c_white,
                         image_alpha);
}

}  // namespace pelg::worlds
