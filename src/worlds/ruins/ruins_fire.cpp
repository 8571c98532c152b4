#include "worlds/ruins/ruins_fire.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/levelflow_globals.hpp"

namespace pelg::worlds {

namespace {

const bool registered = register_kind<RuinsFire, Entity>(
    {.groups = {kind::move},
     .fields = {field("growth", &RuinsFire::growth), field("goal_x", &RuinsFire::goal_x),
                field("goal_y", &RuinsFire::goal_y), field("goal_lerp", &RuinsFire::goal_lerp),
                field("height", &RuinsFire::height), field("z_speed", &RuinsFire::z_speed)}});

// Every live thing of a kind that overlaps the fire, gathered first so that the fire may
// change them (or itself) as it goes.
std::vector<Entity*> touching(Entity& self, KindNumber k) {
    std::vector<Entity*> found;
    rt().each(k, [&](Entity& e) {
        if (&e != &self && Runtime::overlaps(self, e)) found.push_back(&e);
    });
    return found;
}

// The right edge beyond which a fire that has left the view is gone for good (the world
// carries the left edge's back in), and the top one.
constexpr double gone_right = 740, gone_top = 96;

}  // namespace

void RuinsFire::on_create() {
    sprite_index = sprites().get("spr_ruins_fire", 32, 32, 6);
    mask = Mask::centred_square(40);
    image_speed = 0.2;
    image_index = 0;
    growth = 0;
    height = z_speed = 0;
    goal_x = start_x = x;
    goal_y = start_y = y;
    goal_lerp = 0;
    set_timer(growth_timer, static_cast<int>(rng().whole(180, 240)));
    audio_play_pitch("sfx_lit_fire");
}

void RuinsFire::on_step() {
    if (!landed()) {
        glide();
        if (!alive()) return;
    } else {
        touch_what_it_meets();
        if (!alive()) return;
    }
    // Two flicker frames for each stage.
    const double phase = std::fmod(std::max(0.0, image_index), 2.0);
    image_index = 2 * std::clamp(growth, 0.0, 2.0) + phase;
    depth = -y;
    leave_if_gone();
}

void RuinsFire::glide() {
    // The goal rides the scroll with the board, and so does the start.
    const Point m = scroll_motion();
    start_x += m.x;
    start_y += m.y;
    goal_x += m.x;
    goal_y += m.y;
    // The thrower's vertical speed is the hop; it lands as the glide ends.
    if (height > 0 || z_speed > 0) {
        height = std::max(0.0, height + z_speed);
        z_speed -= 0.2;
        if (height == 0) z_speed = 0;
    }
    goal_lerp = std::min(1.0, goal_lerp + glide_rate);
    if (goal_lerp > 1 - 0.00001) goal_lerp = 1;
    x = start_x + (goal_x - start_x) * goal_lerp;
    y = start_y + (goal_y - start_y) * goal_lerp;
    if (rt().meeting(*this, x, y, kind::block)) {
        destroy();  // it burnt out against a wall, a pond or a crate on its way
        return;
    }
    if (landed()) land();
}

void RuinsFire::land() {
    height = z_speed = 0;
    if (const board::Tile* t = board::tile_at(x, y)) {
        x = t->x;
        y = t->y;
    }
    audio_play_pitch("sfx_lit_fire");
    // A tile never holds two fires.
    const KindNumber me = kind_number;
    bool duplicate = false;
    rt().each(me, [&](Entity& f) {
        if (&f != this && std::hypot(f.x - x, f.y - y) <= duplicate_reach) duplicate = true;
    });
    if (duplicate) {
        destroy();
        return;
    }
    if (rng().real() >= demon_chance) return;
    if (rt().count(kind::ruins_boss) > 0 || rt().meeting(*this, goal_x, goal_y, kind::enemy)) return;
    rt().create(kind::enemy_fire_demon, goal_x, goal_y);
    if (alive()) destroy();
}

bool RuinsFire::lose_stage() {
    if (growth > 0) {
        growth -= 1;
        return true;
    }
    destroy();
    return false;
}

bool RuinsFire::take_water() {
    if (timer(water_timer) >= 1) return false;
    set_timer(water_timer, water_window);
    if (!lose_stage()) levelflow_globals().stat_fires_extinguished += 1;
    return true;
}

void RuinsFire::touch_what_it_meets() {
    for (Entity* e : touching(*this, kind::enemy_fire_demon)) {
        auto* demon = dynamic_cast<foes::Enemy*>(e);
        if (!demon) continue;
        demon->energy = std::min(demon->max_energy, demon->energy + std::max(1.0, std::floor(0.1 * demon->max_energy)));
        demon->tint_red = 1;
        if (!lose_stage()) return;
    }
    if (!touching(*this, kind::enemy_horde_imp).empty()) {
        destroy();
        return;
    }
    for (KindNumber k : {kind::chest, kind::chest_dark, kind::chest_dark_locked}) {
        const std::vector<Entity*> chests = touching(*this, k);
        if (chests.empty()) continue;
        for (Entity* c : chests) {
            if (auto* locked = dynamic_cast<loot::ChestDarkLocked*>(c)) locked->burn_free();
            else loot::smash_chest(*c);
        }
        destroy();
        return;
    }
    hero::Hero* h = hero::the_hero();
    if (!h || !Runtime::overlaps(*this, *h)) return;
    // A hero in the air passes over it, and the fire keeps its stage.
    if (!hero_on_ground(*h, hero_reach)) return;
    strike_hero(*h, fire_shares);
    lose_stage();
}

void RuinsFire::on_timer(int n) {
    if (n != growth_timer) return;
    set_timer(growth_timer, static_cast<int>(rng().whole(150, 210)));
    if (!input_on()) return;
    if (growth < 2) growth += 1;
    else spread();
}

void RuinsFire::spread() {
    auto* child = rt().create<RuinsFire>(x, y);
    if (!child) return;
    for (int i = 0; i < spread_tries; ++i) {
        const double heading = 45.0 * static_cast<double>(rng().whole(0, 7));
        const double tx = x + lengthdir_x(128, heading), ty = y + lengthdir_y(128, heading);
        const board::Tile* t = board::tile_at(tx, ty);
        if (!t || rt().at_point(tx, ty, kind_number, child)) continue;
        child->goal_x = t->x;
        child->goal_y = t->y;
        child->z_speed = 5;
        return;
    }
    // No free neighbour: it lands on its parent and goes as a duplicate.
}

void RuinsFire::leave_if_gone() {
    const View& v = rt().view();
    const Bounds b = bounds();
    const bool outside = b.right < v.x || b.left > v.x + v.w || b.bottom < v.y || b.top > v.y + v.h;
    if (outside && (x > gone_right || y < gone_top || y > v.y + v.h)) destroy();
}

void RuinsFire::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + 24, 2, 2, 0, gfx::c_white, 0.6);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

}  // namespace pelg::worlds
