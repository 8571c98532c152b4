#include "bosses/ruins/ruins_arena.hpp"

#include <algorithm>
#include <cmath>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/tile_occupants.hpp"
#include "bosses/boss_frame_arena.hpp"
#include "bosses/ruins/ruins_boss.hpp"
#include "frame/scene_change.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::bosses::ruins {

namespace {

const bool registered = [] {
    const std::vector<KindNumber> blocks = {kind::move, kind::rigid};
    bool ok = register_kind<RuinsPond, board::Block>({.groups = blocks});
    ok = register_kind<RuinsWaterSplash, Entity>(
             {.groups = {kind::move},
              .collides = {kind::ruins_boss},
              .fields = {field("height", &RuinsWaterSplash::height), field("z_speed", &RuinsWaterSplash::z_speed)}}) &&
         ok;
    ok = register_kind<RuinsWalls, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<RuinsWallDestructibleSouth, board::Block>({.groups = blocks}) && ok;
    ok = add_boss_arena(scene::level_ruins_boss,
                        [] {
                            prepare_boss_fight();
                            set_up_ruins_arena();
                        }) &&
         ok;
    return ok;
}();

SpriteId shadow_small() { return sprites().get("spr_shadow_small", 16, 8, 1); }

}  // namespace

ArenaLayout arena_layout(double view_height) {
    ArenaLayout a;
    const double rows = std::floor(view_height / 128);
    a.pond_y = 128 * rows - 320;
    a.bottom_y = 128 * rows - 128;
    // The centre of the tile row under 0.6 x the view height.
    a.wall_y = 128 * std::floor(0.6 * view_height / 128) + 64;
    return a;
}

void set_up_ruins_arena() {
    // The arena stands still; the boss never starts the scroll.
    if (board::Controller* c = board::controller()) {
        c->world_speed = 0;
        c->speed_bonus = 0;
    }
    const ArenaLayout a = arena_layout(rt().view().h);
    for (double px : a.pond_x) rt().create<RuinsPond>(px, a.pond_y);
    for (double wx : a.wall_x) {
        // A wall stub lies on the tile under its place.
        const board::Tile* t = board::tile_at(wx, a.wall_y);
        rt().create<RuinsWalls>(t ? t->x : wx, t ? t->y : a.wall_y);
    }
    rt().create<RuinsBoss>(a.boss_x, a.boss_y);
}

// --- the pond ---

void RuinsPond::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_ruins_pond", 32, 32, 4);
    image_speed = 0.05;
    mask = Mask::centred_square(56);
    depth = own_depth + 10;  // flat on the ground, under what stands there
}

void RuinsPond::on_step() {
    board::Block::on_step();
    if (alive()) image_index = std::fmod(image_index, 4.0);
}

void RuinsPond::on_pressed(const TouchEvent&) {
    if (!worlds::input_on()) return;
    for (int i = 0; i < drops_per_tap; ++i) {
        auto* d = rt().create<RuinsWaterSplash>(x, y);
        if (!d) break;
        const double speed = static_cast<double>(rng().whole(5, 8));
        d->direction = static_cast<double>(rng().whole(0, 359));
        d->speed = speed;
        d->z_speed = speed;
        d->height = 0.1;
    }
    if (!mixer().is_playing("sfx_water_splash")) audio_play_pitch("sfx_water_splash");
    play_haptic(4);
}

void RuinsPond::on_draw() { draw_self(); }

// --- the water drop ---

void RuinsWaterSplash::on_create() {
    sprite_index = sprites().get("spr_ruins_water_splash", 8, 8, 5);
    image_speed = 0;
    image_index = 0;
    mask = Mask::centred_square(8);
    height = 0.1;
    z_speed = 0;
    landed = 0;
}

void RuinsWaterSplash::on_step() {
    depth = -y - 10;
    if (landed != 0) {
        speed = 0;
        image_alpha -= 0.05;
        if (image_alpha <= 0.05) destroy();
        return;
    }
    z_speed -= gravity_pull;
    height += z_speed;
    if (height <= 0) {
        height = 0;
        landed = 1;
        image_index = 1;
        image_speed = 0.4;
        if (!mixer().is_playing("sfx_water_drop")) audio_play_pitch("sfx_water_drop");
    }
}

void RuinsWaterSplash::on_collision(Entity& other) {
    auto* boss = dynamic_cast<RuinsBoss*>(&other);
    if (!boss || landed != 0 || height > boss_reach) return;
    if (boss->take_drop()) destroy();
}

void RuinsWaterSplash::on_draw() {
    if (landed == 0) gfx::draw_sprite_ext(shadow_small(), 0, x, y, 0.5, 0.5, 0, gfx::c_white, 1);
    const double frame = landed == 0 ? 0 : std::min(4.0, image_index);
    gfx::draw_sprite_ext(sprite_index, frame, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

// --- the walls ---

void RuinsWalls::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_ruins_walls", 32, 40, 7);
    image_speed = 0;
    image_index = 6;
    // The stub's body on its tile; its top edge is where a charge stops (132 above it).
    mask = Mask{Mask::Shape::rectangle, -64, -64, 64, 56, 0};
}

void RuinsWalls::on_step() { board::Block::on_step(); }

void RuinsWalls::on_draw() { draw_self(); }

void RuinsWallDestructibleSouth::on_create() {
    ThreeTapBlock::on_create();
    sprite_index = sprites().get("spr_ruins_wall_destructible_south", 32, 40, 3);
    mask = Mask{Mask::Shape::rectangle, -64, -64, 64, 56, 0};
}

void RuinsWallDestructibleSouth::on_step() { board::Block::on_step(); }

void RuinsWallDestructibleSouth::on_draw() { draw_self(); }

void RuinsWallDestructibleSouth::broken() {
    // The tile it stood on is free again.
    board::object_check_tile(*this, board::CheckTile::open);
}

void RuinsWallDestructibleSouth::shatter() {
    if (!alive()) return;
    audio_play_pitch("sfx_break_stone");
    play_haptic(3);
    throw_debris(break_debris);
    worlds::hit_effect_near(x, y);
    broken();
    destroy();
}

}  // namespace pelg::bosses::ruins
