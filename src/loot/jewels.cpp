/*
 * Adds pictures, glints and effects to the flight that Item provides. A contact with the hero
 * reaches `touched`, which decides whether the pickup may be taken, books the gain and destroys
 * it. Item emitters put pickups on the board over time: `emit_items` fills in the stream after
 * creation, the first step reads it, and `release` throws one pickup at a time until the timer
 * ends the emitter.
 */
#include "loot/jewels.hpp"

#include <algorithm>
#include <cmath>

#include "board/scene_facts.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/frame_globals.hpp"
#include "frame/played_world.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "plans/level_plan.hpp"
#include "plans/plan_feed.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::loot {

namespace {

template <class T>
std::vector<FieldAccess> sparkle_fields() {
    return {field("sparkle_x", &T::sparkle_x), field("sparkle_y", &T::sparkle_y),
            field("sparkle_img", &T::sparkle_img)};
}

// Each call stands to the left of `&& ok`, so one failure does not keep the later kinds from being
// registered.
const bool registered = [] {
    bool ok = register_kind<Jewel, Item>({.fields = sparkle_fields<Jewel>()});
    ok = register_kind<MiddleJewel, Item>({.fields = sparkle_fields<MiddleJewel>()}) && ok;
    ok = register_kind<BigJewel, Item>({.fields = sparkle_fields<BigJewel>()}) && ok;
    ok = register_kind<BossJewel, Item>({.fields = sparkle_fields<BossJewel>()}) && ok;
    ok = register_kind<Heart, Item>() && ok;
    ok = register_kind<ErinnerungShard, Item>({.fields = {field("old_height", &ErinnerungShard::old_height)}}) && ok;
    ok = register_kind<ItemEmitter, Entity>(
             {.fields = {field("item_id", &ItemEmitter::item_id), field("item_number", &ItemEmitter::item_number),
                         field("item_speed", &ItemEmitter::item_speed),
                         field("item_interval", &ItemEmitter::item_interval)}}) &&
         ok;
    return ok;
}();

constexpr int kSparkleTimer = 0;
constexpr int kEmitterTimer = 0;
constexpr int kShardFrames = 11;  // one look per world

// A random frame of the picture, held still.
void still_random_frame(Entity& e) {
    e.image_speed = 0;
    const int frames = sprites().valid(e.sprite_index) ? sprites().info(e.sprite_index).frames : 1;
    e.image_index = static_cast<double>(rng().whole(0, std::max(1, frames) - 1));
}

bool timer_running(const Entity& e, int n) { return e.timer(n) >= 1; }

}  // namespace

// --- jewels ---

void SparklingJewel::on_create() {
    Item::on_create();
    sprite_index = sprites().get(picture_name(), 16, 16, 8);
    still_random_frame(*this);
    sparkle_img = sparkle_rest;
    // The first wait may be as short as 0, where later ones start at 60; this spreads the glints
    // of jewels created together.
    set_timer(kSparkleTimer, static_cast<double>(rng().whole(0, 240)));
}

void SparklingJewel::on_timer(int n) {
    if (n != kSparkleTimer) return;
    sparkle_x = static_cast<double>(rng().whole(-16, 16));
    sparkle_y = static_cast<double>(rng().whole(-16, 16));
    sparkle_img = 0;
}

void SparklingJewel::on_step() {
    Item::on_step();
    // Item::on_step may have destroyed the jewel, at sea for instance. While the timer runs the
    // glint rests; afterwards it gains 0.5 a step, so from 0 it reaches 3 in six steps and a new
    // wait begins.
    if (!alive() || timer_running(*this, kSparkleTimer)) return;
    sparkle_img += 0.5;
    if (real_ge(sparkle_img, sparkle_rest)) set_timer(kSparkleTimer, static_cast<double>(rng().whole(60, 240)));
}

void SparklingJewel::on_draw() {
    Item::on_draw();
    if (!real_lt(sparkle_img, sparkle_rest)) return;
    gfx::draw_sprite(sprites().get("spr_sparkle", 7, 7, 3), sparkle_img, x + sparkle_x, y + sparkle_y - height);
}

void PurseJewel::touched(hero::Hero& h) {
    if (!takeable(h)) return;
    const JewelWorth w = worth();
    // The endless scene leaves the purse alone, but both counters below grow in either case: a big
    // jewel adds 20 to each.
    if (!in_endless()) h.tmp_jewels += w.jewels;  // the hero caps it at 999
    levelflow_globals().stat_jewel_count += w.jewels;
    frame_globals().overall_jewels_collected += w.jewels;
    audio_play_pitch("sfx_collect_jewel");
    play_haptic(w.haptic);
    show_arcade_points(x, bounds().type == Bounds::Type::none ? y : bounds().top, w.endless_points);
    destroy();
}

void BossJewel::touched(hero::Hero&) {
    // Stricter than `takeable`: a jewel at rest is refused until it is pulled. It counts as one in
    // the overall total and adds nothing to the purse.
    if (magnetic != 1 || !(height < taken_below)) return;
    frame_globals().overall_jewels_collected += 1;
    audio_play("sfx_collect_jewel");
    destroy();
}

// --- heart ---

void Heart::on_create() {
    Item::on_create();
    sprite_index = sprites().get("spr_heart", 16, 16, 2);
    // heals() reads the frame, so the picture must stand still: an animation would switch the
    // heart between 2 and 1.
    image_speed = 0;
    image_index = static_cast<double>(rng().whole(0, 1));
}

void Heart::touched(hero::Hero& h) {
    // Tested before `takeable`, so without energy the heart vanishes at a touch even while it
    // flies.
    if (progression_globals().energy <= 0) {  // a heart never lifts a fallen hero
        destroy();
        return;
    }
    if (!takeable(h)) return;
    // The sum is cut at the maximum: one point below it, a whole heart adds 1.
    progression_globals().energy = std::min(progression_globals().energy + heals(), hero::Hero::max_health());
    audio_play("sfx_collect_heart");
    play_haptic(25);
    destroy();
}

// --- the crystal shard ---

void ErinnerungShard::on_create() {
    Item::on_create();
    // Replaces the throw that Item::on_create has just drawn: the shard starts still and on the
    // ground, and a thrower sets its motion afterwards.
    direction = static_cast<double>(rng().whole(0, 359));
    speed = 0;
    fric = rng().real_range(0.04, 0.08);
    height = 0;
    z_speed = 0;
    for (int i = 0; i < trail_points; ++i) {
        prev_x[i] = x;
        prev_y[i] = y;
        prev_h[i] = height;
    }
    sprite_index = sprites().get("spr_crystal_shard", 16, 16, kShardFrames);
    still_random_frame(*this);
    audio_play("sfx_arcanyme_appear");
    old_height = 10;
    sparkle = particle_erinnerung(*this);
    if (plans::shard_found(rt().scene())) destroy();  // this level's shard was found before
}

void ErinnerungShard::on_step() {
    Item::on_step();
    if (!alive()) return;
    if (magnetic == 0) {
        // Item::on_step sets height to exactly 0 on landing, so each bounce sounds once and a
        // resting shard is silent. The starting old_height of 10 makes the first step that ends on
        // the ground count as a landing too.
        if (height == 0 && old_height != 0) audio_play("sfx_arcanyme_impact");
        old_height = height;
        hero::Hero* h = hero::the_hero();
        if (h && height == 0 && std::hypot(x - h->x, y - h->y) < pull_reach) magnetic = 1;
    }
    if (height > 0 && sparkle.exists()) {
        const double half = std::max(24.0, 24 + height * 0.02);
        const double cy = y - height;
        sparkle.set_region(x - half, x + half, cy - half, cy + half, gfx::EmitterShape::rectangle,
                           gfx::EmitterDistribution::even);
        sparkle.burst(1);
    }
    follow_trail();
}

void ErinnerungShard::follow_trail() {
    prev_x[0] = x;
    prev_y[0] = y;
    prev_h[0] = height;
    // Point 1 still holds the place of the step before, because the last call copied point 0
    // there. A move of 65 pixels along one axis puts the whole trail at the new place, so no line
    // crosses the jump; a move of 64 does not.
    const bool jumped = std::fabs(prev_x[0] - prev_x[1]) > jump_gap || std::fabs(prev_y[0] - prev_y[1]) > jump_gap;
    // Runs from the oldest point down, so each one takes its neighbour's value before that is
    // overwritten.
    for (int i = trail_points - 1; i >= 1; --i) {
        const int from = jumped ? 0 : i - 1;
        prev_x[i] = prev_x[from];
        prev_y[i] = prev_y[from];
        prev_h[i] = prev_h[from];
    }
}

void ErinnerungShard::on_draw() {
    if (height > 0 && magnetic == 0) {
        const double thick = height * 0.02;
        auto segment = [&](int i, double width, gfx::Colour c) {
            gfx::draw_line_width_colour(prev_x[i], prev_y[i] - prev_h[i], prev_x[i + 1], prev_y[i + 1] - prev_h[i + 1],
                                        width, c, c);
        };
        // Red goes on top of white, 8 pixels narrower at the same point. At height 100 `thick` is
        // 2, and the white line narrows from 34 at the shard to 6 at the tail.
        for (int i = 14; i >= 0; --i) segment(i, 32 - 2 * i + thick, gfx::c_white);
        for (int i = 13; i >= 0; --i) segment(i, 24 - 2 * i + thick, gfx::c_red);
    }
    Item::on_draw();
}

void ErinnerungShard::touched(hero::Hero& h) {
    if (!takeable(h)) return;
    h.tmp_crystal = 1;
    audio_play("sfx_quest_complete");
    play_haptic(34);
    h.crystal_id = image_index;
    h.set_timer(9, glow_frames);
    destroy();
}

// The shard owns its particle effect and frees it on both ways out.
void ErinnerungShard::on_destroy() { sparkle.free(); }
void ErinnerungShard::on_scene_end() { sparkle.free(); }

// --- the item emitter ---

void ItemEmitter::on_create() {
    item_id = -1;
    item_number = -1;
    item_speed = -1;
    item_interval = 1;
    sprite_index = no_sprite;
}

void ItemEmitter::release() {
    Entity* e = plans::create_planned(item_id, x, y);
    if (!e) return;
    const double dir = static_cast<double>(rng().whole(0, 359));
    const double base = std::isfinite(item_speed) ? std::round(item_speed) : 0;
    // A speed of 4.6 is rounded to 5 and gives 5 to 8; one that is not finite counts as 0.
    const double spd = static_cast<double>(rng().whole(static_cast<long long>(base), static_cast<long long>(base) + 3));
    const double fr = rng().real_range(0.05, 0.1);
    // Either branch must come after creation, since it replaces the motion on_create chose. Kinds
    // outside Item get the same lift and rise as in `throw_up`, with the fields set by name.
    if (e->is(Item::kind_number)) {
        static_cast<Item*>(e)->throw_up(spd, dir, fr);
    } else {
        e->speed = spd;
        e->direction = dir;
        e->set_field("fric", Value(fr));
        e->set_field("height", Value(0.1));
        e->set_field("z_speed", Value(spd * 1.3));
    }
    audio_play("sfx_create_jewel");
    play_haptic(26);
}

void ItemEmitter::on_step() {
    // A stream that was never set (no items, or a pause that is no number of frames) ends
    // at once instead of waiting for ever.
    const double interval = std::isfinite(item_interval) && item_interval >= 1 ? item_interval : 1;
    if (!started_) {
        started_ = true;
        if (!std::isfinite(item_number) || item_number < 1) {
            destroy();
            return;
        }
        release();
        // One pickup is out already. With 3 items and an interval of 10 the timer starts at 30;
        // releases follow at 20 and 10, and at 0 the emitter ends, which makes three.
        set_timer(kEmitterTimer, item_number * interval);
        if (!timer_running(*this, kEmitterTimer)) destroy();
        return;
    }
    const int left = timer(kEmitterTimer);
    if (left > 0 && real_eq(std::fmod(static_cast<double>(left), interval), 0)) release();
}

void ItemEmitter::on_timer(int n) {
    if (n == kEmitterTimer) destroy();
}

ItemEmitter* emit_items(double x, double y, double kind, double number, double speed, double interval) {
    if (!has_runtime()) return nullptr;
    // on_create runs inside this call and writes the defaults, so the stream must be set after it.
    // The emitter destroys itself when the stream ends; the returned pointer should not be relied
    // on beyond that.
    auto* e = rt().create<ItemEmitter>(x, y);
    if (!e) return nullptr;
    e->item_id = kind;
    e->item_number = number;
    e->item_speed = speed;
    e->item_interval = interval;
    return e;
}

}  // namespace pelg::loot
