#pragma once
// The pickups the hero gathers, all children of `item`:
//   jewel (64), middle_jewel (65), big_jewel (66)  worth 1, 5 and 20 jewels in the purse
//                                                  (points in the endless scene instead)
//   heart (67)                                     heals 2 (whole) or 1 (half)
//   erinnerung_shard (68)                          the level's crystal shard
//   boss_jewel (69)                                what a fallen boss sprays: only a show,
//                                                  the boss has filled the purse already
// and the item emitter (1333), which releases a stream of pickups over time for bosses,
// magic ponds, tumbleweeds and challenge chests.
#include "frame/particle_presets.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/pickups.hpp"

namespace pelg::loot {

// A jewel's picture with its colour frames and its sparkle: a random colour, still, and a
// glint of `spr_sparkle` at a random spot every 60 to 240 frames.
class SparklingJewel : public Item {
public:
    static constexpr double sparkle_rest = 3;  // a sparkle frame of 3 or more shows nothing

    double sparkle_x = 0, sparkle_y = 0;
    double sparkle_img = sparkle_rest;

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw() override;

protected:
    virtual const char* picture_name() const = 0;
};

// What one jewel is worth.
struct JewelWorth {
    double jewels;
    int haptic;
    double endless_points;
};

// The three jewels of the purse.
class PurseJewel : public SparklingJewel {
public:
    virtual JewelWorth worth() const = 0;

protected:
    void touched(hero::Hero& h) override;
};

class Jewel : public PurseJewel {
public:
    static constexpr KindNumber kind_number = kind::jewel;
    static constexpr const char* kind_name = "jewel";
    JewelWorth worth() const override { return {1, 26, 10}; }

protected:
    const char* picture_name() const override { return "spr_jewel"; }
};

class MiddleJewel : public PurseJewel {
public:
    static constexpr KindNumber kind_number = kind::middle_jewel;
    static constexpr const char* kind_name = "middle_jewel";
    JewelWorth worth() const override { return {5, 25, 50}; }

protected:
    const char* picture_name() const override { return "spr_middle_jewel"; }
};

class BigJewel : public PurseJewel {
public:
    static constexpr KindNumber kind_number = kind::big_jewel;
    static constexpr const char* kind_name = "big_jewel";
    JewelWorth worth() const override { return {20, 24, 200}; }

protected:
    const char* picture_name() const override { return "spr_big_jewel"; }
};

class BossJewel : public SparklingJewel {
public:
    static constexpr KindNumber kind_number = kind::boss_jewel;
    static constexpr const char* kind_name = "boss_jewel";
    static constexpr double taken_below = 32;  // it is taken only pulled and lower than this

protected:
    const char* picture_name() const override { return "spr_boss_jewel"; }
    void touched(hero::Hero& h) override;
};

class Heart : public Item {
public:
    static constexpr KindNumber kind_number = kind::heart;
    static constexpr const char* kind_name = "heart";

    // What it heals: 2 for the whole heart (frame 0), 1 for the half (frame 1).
    double heals() const { return image_index >= 1 ? 1 : 2; }

    void on_create() override;

protected:
    void touched(hero::Hero& h) override;
};

class ErinnerungShard : public Item {
public:
    static constexpr KindNumber kind_number = kind::erinnerung_shard;
    static constexpr const char* kind_name = "erinnerung_shard";
    static constexpr int trail_points = 16;
    static constexpr double pull_reach = 144;  // from the hero's feet
    static constexpr double jump_gap = 64;     // a trail step longer than this restarts the trail
    static constexpr double glow_frames = 60;  // the hero's timer 9

    double prev_x[trail_points] = {};
    double prev_y[trail_points] = {};
    double prev_h[trail_points] = {};
    double old_height = 10;
    ParticleEffect sparkle;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;
    void on_scene_end() override;

protected:
    void touched(hero::Hero& h) override;

private:
    void follow_trail();
};

class ItemEmitter : public Entity {
public:
    static constexpr KindNumber kind_number = kind::item_emitter;
    static constexpr const char* kind_name = "item_emitter";

    double item_id = -1;
    double item_number = -1;
    double item_speed = -1;
    double item_interval = 1;

    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;

    // Creates one entity of kind `item_id` at the emitter and throws it.
    void release();

private:
    bool started_ = false;
};

// Creates an item emitter at (x, y) with its stream set.
ItemEmitter* emit_items(double x, double y, double kind, double number, double speed, double interval = 1);

}  // namespace pelg::loot
