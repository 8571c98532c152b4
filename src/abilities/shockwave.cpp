/*
 * Makes the Shout's wave: a growing show of sparks around one blast. `on_create()` sizes the wave
 * from the ability and starts its clock, the first `on_step()` runs `blast()`, and later steps
 * only add sparks and fade the picture until the timer ends it. `blast()` first collects what the
 * disc touches and then treats each entity by its kind, in a chain where the first match wins. The
 * tables above it decide which bosses and breakables take part.
 */
#include "abilities/shockwave.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "abilities/effect_support.hpp"
#include "board/controller.hpp"
#include "foes/enemy.hpp"
#include "frame/floating_numbers.hpp"
#include "frame/sound.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/abilities_kinds.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "state/progression_globals.hpp"

namespace pelg::abilities {

namespace {

const bool registered = register_kind<Shockwave, Entity>(
    {.fields = {field("scale", &Shockwave::scale), field("blasted", &Shockwave::blasted)}});

constexpr double deg = 3.14159265358979323846 / 180;

// The bosses a blast hurts while they can be attacked, by number.
constexpr KindNumber hurt_bosses[] = {kind::ruins_boss, kind::sea_boss, kind::horde_boss_face, kind::horde_last_boss};

// One row of the table of breakables: a kind and how many presses the blast gives it.
struct Taps {
    KindNumber kind;
    int taps;
};
// The breakables and what the blast does to them, in taps of the player.
constexpr Taps tap_table[] = {
    {kind::block_bush, 10},  // the bush
    // stones, walls, the locked chest
    {kind::chest_dark_locked, 3},
    {kind::block_stone, 3},
    {kind::block_jewel_stone, 3},
    {kind::cave_stone, 3},
    {kind::cave_stone_e, 3},
    {kind::cave_big_crystal, 3},
    {kind::forest_skull_sign, 3},
    {kind::ruins_wall_destructible_north, 3},
    {kind::ruins_wall_destructible_south, 3},
    {kind::block_chair, 3},
    {kind::block_table, 3},
    {kind::block_tombstone, 3},
    {kind::block_tombstone_e, 3},
    {kind::snowfield_block, 3},
    {kind::temple_monkey, 3},
    {kind::temple_monkey_e, 3},
    {kind::horde_crystal_wall, 3},
    // leaves, trees
    {kind::block_bush_e, 1},
    {kind::block_tree, 1},
    {kind::forest_leaf_pile, 1},
    {kind::forest_leaf_pile_object, 1},
    {kind::forest_leaf_pile_e, 1},
    {kind::swamp_willow, 1},
    {kind::desert_bush, 1},
    {kind::desert_bush_e, 1},
    {kind::snowfield_tree, 1},
    {kind::snowfield_tree_e, 1},
};

bool is_hurt_boss(KindNumber k) {
    return std::find(std::begin(hurt_bosses), std::end(hurt_bosses), k) != std::end(hurt_bosses);
}

}  // namespace

// A third of the foe's full energy, whatever it has left: 100 loses 33, and from 300 up the loss
// stays at 99.
double shout_loss(double max_energy) { return std::min(99.0, 0.33 * max_energy); }
// A value of 25 gives scale 1 and 50 gives scale 2, which puts the ring of sparks at 64 pixels.
double shout_scale(double value1) { return 4 * value1 / 100; }

// Kinds are matched exactly, not through their parents, so a derived kind needs its own row. 0
// means the blast does not tap it.
int shout_taps(KindNumber kind) {
    for (const Taps& t : tap_table)
        if (t.kind == kind) return t.taps;
    return 0;
}

bool disc_touches(double cx, double cy, double r, const Entity& e) {
    const Bounds b = e.bounds();
    if (b.type == Bounds::Type::none) return distance(cx, cy, e.x, e.y) <= r;
    if (b.type == Bounds::Type::circle) return distance(cx, cy, b.cx, b.cy) <= r + b.radius;
    // The point of the box nearest to the centre decides. For a disc at 0, 0 with radius 10 and a
    // box starting at 6, 8 that point is 10 away, which still counts as touching.
    const double nx = std::clamp(cx, b.left, b.right), ny = std::clamp(cy, b.top, b.bottom);
    return distance(cx, cy, nx, ny) <= r;
}

void Shockwave::on_create() {
    scale = std::max(0.0, shout_scale(progression::ability_e1(progression::kShout)));
    image_xscale = image_yscale = scale;
    sprite_index = picture("spr_shockwave", 16, 16, 5);
    // Plays the five frames once over the wave's life.
    image_speed = 5.0 / life;
    depth = front_depth(y);
    // The controller's timer 0 gets the same length as the wave's own.
    if (board::Controller* c = board::controller()) c->set_timer(0, life);
    set_timer(0, life);
    for (int i = 0; i < first_sparks; ++i) {
        const double a = static_cast<double>(rng().whole(0, 359)) * deg;
        // Two separate radii keep the sparks from forming a clean circle: at scale 2 each lies
        // between 48 and 80.
        const double r1 = 32 * scale + rng().real_range(-16, 16), r2 = 32 * scale + rng().real_range(-16, 16);
        const double dx = static_cast<double>(rng().whole(0, static_cast<long long>(std::trunc(r1 * std::cos(a)))));
        spark(dx, -r2 * std::sin(a));
    }
    audio_play(progression_globals().gender == 1 ? "sfx_shout_female" : "sfx_shout_male");
    play_haptic(42);
}

void Shockwave::on_timer(int n) {
    if (n == 0) destroy();
}

void Shockwave::on_step() {
    // The blast waits for the first step, and the flag is set before the call so that it happens
    // once.
    if (blasted == 0) {
        blasted = 1;
        blast();
    }
    // The blast runs other entities' code, which may have ended this wave too.
    if (!alive()) return;
    // Separate angles for x and y scatter the sparks over the whole area instead of along the
    // ring.
    const double a1 = static_cast<double>(rng().whole(0, 359)) * deg,
                 a2 = static_cast<double>(rng().whole(0, 359)) * deg;
    spark((32 * scale + rng().real_range(-32, 32)) * std::cos(a1),
          (32 * scale + rng().real_range(-32, 32)) * -std::sin(a2));
    image_alpha = std::max(0.0, image_alpha - 1.0 / life);
}

void Shockwave::spark(double dx, double dy) { rt().create(kind::hit_effect, x + dx, y + dy); }

void Shockwave::blast() {
    const double r = reach();
    // What the disc touches, taken before any of it changes.
    std::vector<Ref<Entity>> caught;
    // References are kept rather than pointers, since treating one entity may destroy another
    // further down the list; such an entry is skipped below. It also keeps things that appear
    // during the blast from being caught by it.
    rt().each_entity([&](Entity& e) {
        if (&e != this && disc_touches(x, y, r, e)) caught.emplace_back(&e);
    });
    const KindTable& table = kinds();
    // The kind may be absent from the table, so it is looked up before `is_a()` is asked about it.
    const bool has_loose = table.find(kind::loose_things) != nullptr;
    for (Ref<Entity>& ref : caught) {
        Entity* e = ref.get();
        if (!e || !e->alive()) continue;
        const KindNumber k = e->kind();
        if (table.is_a(k, kind::enemy)) {
            // The cast is unchecked, so every kind under `enemy` has to be an `Opponent`.
            auto& foe = static_cast<foes::Opponent&>(*e);
            const double loss = shout_loss(foe.max_energy);
            foe.energy -= loss;
            show_damage_points(foe.x, outline_top(foe), loss, true);
            foe.tint_red = 1;
        } else if (is_hurt_boss(k)) {
            // A boss loses a fixed 50 instead of a share, and nothing while it cannot be attacked.
            if (foes::Opponent* boss = foes::as_opponent(e); boss && boss->attack_possible == 1) {
                boss->energy -= 50;
                show_damage_points(boss->x, outline_top(*boss), 50, true);
            }
        } else if (k == kind::chest || k == kind::chest_dark) {
            // It bursts as a hazard bursts it, and counts as opened.
            if (loot::smash_chest(*e)) levelflow_globals().stat_treasure_opened += 1;
        } else if (k == kind::ruins_fire) {
            e->destroy();
        } else if (has_loose && table.is_a(k, kind::loose_things)) {
            const double speed = static_cast<double>(rng().whole(4, 6));
            e->direction = static_cast<double>(rng().whole(0, 359));
            e->speed = speed;
            // These are written by name because loose things are handled here as plain entities.
            // The small height lifts them off the ground, and a speed of 4 to 6 gives an upward
            // throw of 5.2 to 7.8.
            e->set_field("height", Value(0.1));
            e->set_field("z_speed", Value(1.3 * speed));
        } else if (const int taps = shout_taps(k); taps > 0) {
            const View& v = rt().view();
            // A press is given in view coordinates, so the view's corner is taken off: an entity
            // at x 500 in a view starting at 300 is pressed at 200.
            const TouchEvent t{TouchEvent::Type::press, 0, e->x - v.x, e->y - v.y};
            // The presses go through the breakable's own handler, so it breaks as it would under
            // the player's finger. The loop stops once it has gone, even with taps left.
            for (int i = 0; i < taps && e->alive(); ++i) e->on_pressed(t);
        }
    }
}

}  // namespace pelg::abilities
