/*
 * Runs two chests and the jewels of one of them, driven by timers, collisions and animation
 * events. Both chests start with a frozen picture; opening sets `active` and starts the animation,
 * whose end removes the chest. The walked-into chest throws its jewels midway, while the heart
 * chest opens by timer and gives its hearts at the very end.
 */
#include "story/tutorial_treasure.hpp"

#include <algorithm>

#include "board/tile_occupants.hpp"
#include "frame/sound.hpp"
#include "frame/hint_hand.hpp"
#include "hero/hero.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::story {

namespace {

const bool registered = [] {
    const std::vector<FieldAccess> chest_fields = {field("active", &TutorialChest::active)};
    bool ok = register_kind<TutorialChest, Entity>(
        {.groups = {kind::move}, .collides = {kind::player}, .fields = chest_fields});
    // The call stands left of `&& ok` so that it runs even when an earlier registration failed.
    ok = register_kind<TutorialJewel, loot::Item>(
             {.fields = {field("magnetic", &TutorialJewel::magnetic), field("height", &TutorialJewel::height)}}) &&
         ok;
    ok = register_kind<TutorialHeartChest, Entity>(
             {.groups = {kind::move}, .fields = {field("active", &TutorialHeartChest::active)}}) &&
         ok;
    return ok;
}();

constexpr double open_speed = 0.2;

SpriteId small_shadow() { return sprites().get("spr_shadow_small", 16, 8, 1); }

// Gathers the entities first and destroys them afterwards, so that nothing is removed while `each`
// is still walking them.
void remove_all(KindNumber k) {
    std::vector<Entity*> found;
    rt().each(k, [&](Entity& e) { found.push_back(&e); });
    for (Entity* e : found) e->destroy();
}

}  // namespace

// --- the escape's chest ---

void TutorialChest::on_create() {
    sprite_index = sprites().get("spr_chest", 32, 32, 6);
    image_speed = 0;
    image_index = 0;
    active = 0;
    spilled = 0;
    depth = -y;
    set_timer(tile_timer, 1);
}

void TutorialChest::on_timer(int n) {
    if (n == tile_timer) board::object_check_tile(*this, board::CheckTile::open);
}

void TutorialChest::on_step() {
    depth = -y;
    // The picture advances by 0.2 a frame and such sums are inexact, so the test is "at or past"
    // frame 2; `spilled` keeps the later frames from throwing again.
    if (active == 1 && spilled == 0 && image_index >= spill_frame) {
        spilled = 1;
        for (int i = 0; i < jewels; ++i)
            if (!rt().create(kind::tutorial_jewel, x, y)) break;
    }
}

void TutorialChest::on_collision(Entity& other) {
    if (active != 0) return;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    // A hero in the air leaves `active` at 0, so the chest can still open once he touches it on
    // the ground.
    if (!h || h->player_height != 0) return;
    active = 1;
    levelflow_globals().stat_treasure_opened += 1;
    image_speed = open_speed;
    audio_play_pitch("sfx_open_chest");
}

void TutorialChest::on_animation_end() {
    if (active != 1) return;
    destroy();
}

void TutorialChest::on_draw() {
    gfx::draw_sprite(small_shadow(), 0, x, y + 40);
    gfx::draw_sprite(sprite_index, image_index, x, y);
}

// --- its jewels ---

void TutorialJewel::on_create() {
    SparklingJewel::on_create();
    set_timer(magnet_timer, magnet_frames);
}

void TutorialJewel::on_timer(int n) {
    if (n == magnet_timer) {
        magnetic = 1;
        return;
    }
    // Other timers go on to the base class; timer 1 is taken here and never reaches it.
    SparklingJewel::on_timer(n);
}

void TutorialJewel::touched(hero::Hero& h) {
    // Two ways to be taken: lying nearly still under a hero on the ground, or magnetic and lower
    // than 32, whatever the hero's height. A jewel thrown at speed 3 is therefore not taken before
    // its magnet timer has run.
    const bool still = speed < 1 && h.player_height == 0;
    const bool pulled = magnetic == 1 && height < taken_below;
    if (!still && !pulled) return;
    // With the purse at its cap the jewel still sounds and vanishes, but adds nothing.
    h.tmp_jewels = std::min(hero::Hero::purse_cap, h.tmp_jewels + 1);
    audio_play_pitch("sfx_collect_jewel");
    destroy();
}

// --- the heart chest of the tutorial level ---

void TutorialHeartChest::on_create() {
    sprite_index = sprites().get("spr_heart_chest", 32, 32, 6);
    image_speed = 0;
    image_index = 0;
    active = 0;
    rt().create(kind::enemy_death, x, y);
    remove_all(TutorialFinger::kind_number);
    image_yscale = 0.1;
    depth = -y;
    set_timer(open_timer, open_frames);
}

void TutorialHeartChest::on_timer(int n) {
    if (n != open_timer) return;
    active = 1;
    image_speed = open_speed;
    audio_play_pitch("sfx_open_chest");
}

void TutorialHeartChest::on_step() {
    // From 0.1 the chest reaches full height in about 18 steps, well before its 30-frame timer
    // opens it.
    image_yscale = std::min(1.0, image_yscale + 0.05);
    depth = -y;
}

void TutorialHeartChest::on_animation_end() {
    if (active != 1) return;
    for (int i = 0; i < hearts; ++i) {
        auto* heart = dynamic_cast<loot::Item*>(rt().create(kind::heart, x, y));
        if (!heart) break;
        // Set by hand so that the hearts are magnetic from the start, with no delay.
        heart->magnetic = 1;
    }
    destroy();
}

void TutorialHeartChest::on_draw() {
    gfx::draw_sprite(small_shadow(), 0, x, y + 40);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, image_yscale, 0, gfx::c_white, image_alpha);
}

}  // namespace pelg::story
