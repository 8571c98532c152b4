/*
 * Runs the graveyard's obstacles, raven, lightning and scorch mark through their create, step,
 * timer, tap and draw callbacks. Frames double as state: a tombstone's frame counts its cracks and
 * a lamppost's frame tells whether it is lit, so changing a frame changes behaviour. Tree and
 * raven hold references to each other and test them before use, since either may go first. A
 * lightning strike does its damage while it is being created; its steps then fade it and drive the
 * rain layer's alpha, which its destruction puts back.
 */
#include "worlds/graveyard/graveyard_objects.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/chest.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/levelflow_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/graveyard/graveyard_creatures.hpp"

namespace pelg::worlds {

namespace {

// Each registration stands to the left of the && with ok, so it still runs after an earlier one
// has failed, and a single failure leaves the final result false.
const bool registered = [] {
    const std::vector<KindNumber> blocks{kind::move, kind::rigid};
    bool ok = register_kind<BlockTombstone, board::Block>({.groups = blocks});
    ok = register_kind<BlockTombstoneE, BlockTombstone>() && ok;
    ok = register_kind<GraveyardFence, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<GraveyardLamppost, board::Block>({.groups = blocks}) && ok;
    ok = register_kind<GraveyardTree, board::Block>(
             {.groups = blocks, .fields = {field("raven", &GraveyardTree::raven)}}) &&
         ok;
    ok =
        register_kind<GraveyardRaven, Entity>(
            {.groups = {kind::move},
             .collides = {kind::player},
             .fields = {field("tree", &GraveyardRaven::tree), field("phase", &GraveyardRaven::phase),
                        field("fly_off", &GraveyardRaven::fly_off), field("activated", &GraveyardRaven::activated)}}) &&
        ok;
    ok = register_kind<GraveyardLightning, Entity>(
             {.groups = {kind::move},
              .fields = {field("length", &GraveyardLightning::length),
                         field("bolt_alpha", &GraveyardLightning::bolt_alpha),
                         field("flash_alpha", &GraveyardLightning::flash_alpha)}}) &&
         ok;
    ok = register_kind<GraveyardBoltBurn, Entity>(
             {.groups = {kind::move}, .fields = {field("fade", &GraveyardBoltBurn::fade)}}) &&
         ok;
    return ok;
}();

// A share of the graveyard's table by difficulty 1 to 4 (the nearest for any other value).
template <class T>
T by_difficulty(const std::array<T, 4>& values) {
    const double d = settings_globals().difficulty;
    // Fractions are cut, not rounded: 2.9 becomes 2 and reads index 1, while 0 is clamped to 1 and
    // reads index 0. The finite test comes first because converting NaN to int is undefined.
    const int i = std::isfinite(d) ? static_cast<int>(std::clamp(d, 1.0, 4.0)) - 1 : 0;
    return values[static_cast<std::size_t>(i)];
}

// The shadow takes the entity's own alpha, so the two fade together.
void ground_shadow(const Entity& e, const char* picture, int w, int h, double dy, double scale) {
    gfx::draw_sprite_ext(sprites().get(picture, w, h, 1), 0, e.x, e.y + dy, scale, scale, 0, gfx::c_white,
                         e.image_alpha);
}

constexpr double on_top = -30000;    // in front of everything on the board
constexpr double on_ground = 15000;  // just above the tiles, behind what stands on them
constexpr double quiet = 0.5;        // the priority of the sounds played without pitch change

}  // namespace

// --- the tombstones ---

void BlockTombstone::on_create() {
    ThreeTapBlock::on_create();
    sprite_index = sprites().get("spr_block_tombstone", 32, 32, 3);
}

KindNumber BlockTombstone::debris_kind() const { return kind::graveyard_stone_part; }

void BlockTombstone::on_draw() {
    ground_shadow(*this, "spr_shadow_small", 16, 8, 12, 1.5);
    draw_self();
}

// The roll fails at 0.3 or above. A zombie that does rise starts at 0.7 of its full height.
void BlockTombstone::broken() {
    if (rng().real() >= zombie_chance) return;
    levelflow_globals().stat_zombies_freed += 1;
    audio_play_pitch("sfx_zombie_groan");
    if (Entity* z = rt().create<Zombie>(x, y)) z->image_yscale = rising_height;
}

// The frame is the damage count. From frame 0, two strikes move it to 1 and then 2 and return
// false; the third destroys the stone and returns true. It never calls broken(), which is what
// keeps zombies out of it. After a true result the caller must not strike again.
bool BlockTombstone::strike() {
    if (image_index < 2) {
        image_index += 1;
        throw_debris(crack_debris);
        hit_effect_near(x, y);
        audio_play_pitch(crack_sound());
        return false;
    }
    audio_play_pitch(break_sound());
    throw_debris(break_debris);
    hit_effect_near(x, y);
    destroy();
    return true;
}

void BlockTombstoneE::on_create() {
    BlockTombstone::on_create();
    shard.start(*this);
}

void BlockTombstoneE::on_step() {
    BlockTombstone::on_step();
    // The parent's step may have ended the block, and the shard must not be stepped for a dead
    // carrier.
    if (alive()) shard.step(*this);
}

// Replaces the parent's version without calling it, so this stone releases its shard and no
// zombie.
void BlockTombstoneE::broken() { shard.release(x, y, low_shard_throw); }

// --- the fence ---

void GraveyardFence::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_graveyard_fence", 32, 32, 3);
    image_speed = 0;
    image_index = 2;
    // The piece is chosen one frame later, when neighbours created after this segment can be found
    // too; until then it shows frame 2.
    set_timer(0, 1);
}

void GraveyardFence::on_timer(int n) {
    ClosingBlock::on_timer(n);
    if (n == 0) pick_piece();
}

// Looks one tile of 128 to either side. The scene's edge counts as a neighbour, so a run that
// reaches it is drawn as continuing: at x 64 the left probe is at -64, left is true, and a fence
// to the right then gives the middle piece.
void GraveyardFence::pick_piece() {
    const double w = rt().scene_state().width;
    const bool right = rt().at_point(x + 128, y, kind_number) != nullptr || x + 128 > w;
    const bool left = rt().at_point(x - 128, y, kind_number) != nullptr || x - 128 < 0;
    image_index = right ? (left ? 1 : 0) : 2;
}

// --- the lamppost ---

void GraveyardLamppost::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_graveyard_lamppost", 32, 48, 2);
    image_speed = 0;
    image_index = 0;
    // Seeding from the id gives the lamp a repeatable flicker without drawing from the game's
    // generator.
    flicker_.seed_with(static_cast<std::uint64_t>(id().value()));
}

std::pair<double, double> GraveyardLamppost::flicker() {
    const double sx = 1 + flicker_.real_range(-0.11, 0.11) / 4;
    return {sx, 1 + flicker_.real_range(-0.11, 0.11) / 4};
}

void GraveyardLamppost::on_timer(int n) {
    ClosingBlock::on_timer(n);
    // Frame 0 is what lit() reads as dark, so this also ends the light's effects.
    if (n == 0) image_index = 0;
}

void GraveyardLamppost::on_pressed(const TouchEvent&) {
    // A tap on a burning lamp is ignored, so the 120 frames cannot be extended before they run
    // out.
    if (!input_on() || lit()) return;
    image_index = 1;
    set_timer(0, lit_frames);
    play_haptic(4);
}

void GraveyardLamppost::on_step() {
    ClosingBlock::on_step();
    if (alive() && lit()) shine();
}

// Runs on each lit step and looks up one instance per kind. The status tests keep the sounds and
// message lines from repeating while an effect is still running.
void GraveyardLamppost::shine() {
    auto found = [&](KindNumber k) { return rt().in_ellipse(x - reach_x, y - reach_y, x + reach_x, y + reach_y, k); };
    auto say = [](const char* key) { show_line(convert_string(text_get(key)), gfx::c_white); };
    if (auto* h = dynamic_cast<hero::Hero*>(found(hero::Hero::kind_number))) {
        if (h->status_regena <= 0) {
            audio_play("sfx_ring_appears", quiet);
            h->status_regena = by_difficulty<double>({400, 320, 250, 130});
            say("LV_lamppost01");
        }
        // Outside the test above, so immunity is renewed on each step in the light, while
        // regeneration is granted again only once it has run out.
        h->status_immunity = immunity;
    }
    if (auto* g = dynamic_cast<foes::Enemy*>(found(kind::enemy_ghost)); g && g->status_paralysis <= 0) {
        audio_play("sfx_bad_status", quiet);
        // Paralysis needs both this timer and the status value below; blindness sets the status
        // alone.
        g->set_timer(foes::Enemy::paralysis_timer, 30);
        g->status_paralysis = spell;
        say("LV_lamppost02");
    }
    if (auto* z = dynamic_cast<foes::Enemy*>(found(kind::enemy_zombie)); z && z->status_blindness <= 0) {
        audio_play("sfx_bad_status", quiet);
        z->status_blindness = spell;
        say("LV_lamppost03");
    }
    // A vampire whose energy the light took already falls in its own step; the next one
    // is taken only then.
    if (auto* v = dynamic_cast<foes::Enemy*>(found(kind::enemy_vampire)); v && v->energy > 0) {
        v->energy = 0;
        levelflow_globals().stat_vampire_light += 1;
        audio_play("sfx_vampire_scream", quiet);
        say("LV_lamppost04");
    }
    if (auto* b = dynamic_cast<foes::Enemy*>(found(kind::enemy_vampire_bat)); b && b->status_blindness <= 0) {
        audio_play("sfx_bad_status", quiet);
        b->status_blindness = spell;
        say("LV_lamppost05");
    }
}

void GraveyardLamppost::on_draw() {
    if (lit()) {
        const auto [sx, sy] = flicker();
        gfx::draw_set_blend_mode(gfx::Blend::additive);
        gfx::draw_sprite_ext(sprites().get("spr_graveyard_shine", 64, 64, 1), 0, x, y + 16, sx, sy, 0, gfx::c_white,
                             0.8);
        // Blending must go back to normal before the shadow and the lamp are drawn, or they would
        // be added to the background as light.
        gfx::draw_set_blend_mode(gfx::Blend::normal);
    }
    ground_shadow(*this, "spr_shadow_small", 16, 8, 12, 1.2);
    draw_self();
}

// --- the tree and its raven ---

void GraveyardTree::on_create() {
    ClosingBlock::on_create();
    sprite_index = sprites().get("spr_graveyard_tree", 32, 48, 1);
    image_speed = 0;
    // The table holds percentages: at difficulty 3 a roll below 50 seats a raven.
    if (rng().real() * 100 >= by_difficulty<double>({15, 25, 50, 75})) return;
    const double side = rng().real() < 0.5 ? -24 : 24;
    if (auto* r = rt().create<GraveyardRaven>(x + side, y - 40)) {
        // Linked both ways: the raven measures its climb from the tree, and the tree passes its
        // taps to the raven.
        r->tree = Ref<Entity>(this);
        raven = Ref<Entity>(r);
    }
}

void GraveyardTree::on_pressed(const TouchEvent&) {
    auto* r = dynamic_cast<GraveyardRaven*>(raven.get());
    if (!r || r->phase != 0) return;
    r->scare(false);
}

void GraveyardTree::on_draw() {
    ground_shadow(*this, "spr_shadow_medium", 24, 10, 20, 1.4);
    draw_self();
}

void GraveyardRaven::on_create() {
    sprite_index = sprites().get("spr_graveyard_raven", 16, 16, 4);
    image_speed = 0;
    image_index = 0;
    if (rng().real() < 0.5) image_xscale = -1;
    set_timer(caw_timer, static_cast<double>(rng().whole(120, 360)));
}

void GraveyardRaven::on_timer(int n) {
    if (n != caw_timer) return;
    audio_play_pitch("sfx_raven_scream");
    set_timer(caw_timer, static_cast<double>(rng().whole(120, 360)));
}

// Frame 0 is the perched picture, so a flying raven is pushed to frame 1 or later.
void GraveyardRaven::flap(double rate) {
    image_speed = rate;
    if (image_index < 1) image_index = 1;
}

void GraveyardRaven::scare(bool haptic) {
    if (phase != 0) return;
    // Only marks the raven; the step picks a direction and starts the flight. The mark also stops
    // the hero's approach from waking it.
    fly_off = 1;
    hit_effect_at(x, y);
    audio_play_pitch("sfx_hit");
    if (haptic) play_haptic(3);
}

void GraveyardRaven::on_pressed(const TouchEvent&) { scare(true); }

// Phases run 0 to 3 in order. Waking falls through into the climb in the same step, while the
// later changes take effect one step on. With input off, a perched raven neither wakes nor begins
// a flight it was scared into.
void GraveyardRaven::on_step() {
    depth = -2 * y;
    const View& v = rt().view();
    if (y > v.y && y < v.y + v.h) seen_ = true;
    const hero::Hero* h = hero::the_hero();
    if (phase == 0) {
        if (!input_on()) return;
        if (fly_off == 0 && h && std::hypot(h->x - x, h->y - y) < notice) {
            audio_play_pitch("sfx_raven_scream");
            phase = 1;
        }
    }
    if (phase == 1) {
        flap(0.2);
        y -= rise;
        // A raven whose tree is gone stops climbing at once.
        const Entity* t = tree.get();
        // The raven starts 40 above the tree and climbs 2 a step. After 28 steps it is exactly 96
        // above, which the strict comparison rejects, so the 29th step ends the climb if the tree
        // keeps its place.
        if (!t || y < t->y - risen) phase = 2;
    } else if (phase == 2) {
        if (h) {
            // The aim is taken once, so the dive does not follow a hero who moves away. Without a
            // hero the raven keeps its current direction.
            direction = direction_360(x, y, h->x, h->y);
            image_xscale = h->x < x ? -1 : 1;
        }
        speed = dive_speed;
        phase = 3;
    } else if (phase == 3) {
        flap(0.5);
    } else if (fly_off == 1 && speed == 0) {
        const bool right = rng().real() < 0.5;
        direction = right ? 45 : 135;
        image_xscale = right ? 1 : -1;
        speed = dive_speed;
        flap(0.2);
    }
    // The animation wraps round to frame 0, which would flash the perched picture in mid-flight.
    if (image_index < 1 && image_speed > 0) image_index = 1;
}

void GraveyardRaven::on_collision(Entity& other) {
    if (other.kind() != hero::Hero::kind_number || activated == 1) return;
    // Set before the input test, so a touch while input is off still uses up the raven's one
    // attack.
    activated = 1;
    if (!input_on()) return;
    auto& h = static_cast<hero::Hero&>(other);
    audio_play_pitch("sfx_close_trap");
    strike_hero(h, standard_shares);
    image_index = 1;
    levelflow_globals().stat_raven_attacked += 1;
    play_haptic(43);
    // After the hit it leaves diagonally upwards on the side it faces, keeping its speed.
    direction = image_xscale < 0 ? 135 : 45;
}

void GraveyardRaven::on_outside_view() {
    // A perched raven comes in with its tree's row above the view; it goes once it has
    // been seen, or once it flies.
    if (seen_ || phase != 0 || fly_off == 1) destroy();
}

// --- the lightning ---

void GraveyardLightning::on_create() {
    looks_.seed_with(static_cast<std::uint64_t>(id().value()));
    sprite_index = sprites().get("spr_graveyard_lightning", 32, 32, 3);
    image_speed = 0;
    image_index = 1;
    depth = on_top;
    // Counts 128-pixel steps up to the top: y 600 gives 4.69, rounded up to 5. The drawing then
    // places four segments above the impact, the highest at y 88.
    length = std::ceil(y / 128);
    bolt_alpha = flash_alpha = 1;
    audio_play_pitch("sfx_lightning_strike");
    play_haptic(42);
    shake_view(3);
    const hero::Hero* h = hero::the_hero();
    // Tested once and kept, because both the scorch mark and the damage below depend on it.
    const bool hero_there = h && rt().meeting(*this, x, y, hero::Hero::kind_number);
    if (!rt().meeting(*this, x, y, kind::block) && !hero_there) rt().create<GraveyardBoltBurn>(x, y);
    if (auto* stone = dynamic_cast<BlockTombstone*>(rt().meeting(*this, x, y, kind::block_tombstone));
        stone && stone->kind() == kind::block_tombstone) {
        const auto hits = rng().whole(1, 3);
        for (long long i = 0; i < hits; ++i)
            if (stone->strike()) break;
    }
    // The look, the scorch mark and the tombstone hits happen regardless; harm to the hero, chests
    // and foes needs input to be on.
    if (!input_on()) return;
    if (hero_there) {
        strike_hero(*hero::the_hero(), shares, 20);
        hit_hero = 1;
    }
    for (KindNumber k : {kind::chest, kind::chest_dark, kind::chest_dark_locked})
        for (Entity* c : rt().all_in_rectangle(bounds().left, bounds().top, bounds().right, bounds().bottom, k))
            loot::smash_chest(*c);
    // One foe at most is hurt, whereas the loop above smashes all the chests found within the
    // bounds.
    if (auto* e = dynamic_cast<foes::Enemy*>(rt().meeting(*this, x, y, kind::enemy))) hurt_enemy(*e, enemy_share);
}

void GraveyardLightning::on_step() {
    bolt_alpha -= 0.05;
    flash_alpha -= 0.2;
    // The rain brightens with the bolt and settles at 0.4 after about 12 steps, while the bolt
    // itself lasts 20.
    rt().scene_state().backgrounds[2].alpha = std::max(layer_rest, bolt_alpha);
    // Repeated subtraction of 0.05 may not land exactly on 0, hence the small tolerance.
    if (bolt_alpha <= 0.00001) destroy();
}

// Restores the layer even if the strike is removed before it has faded.
void GraveyardLightning::on_destroy() { rt().scene_state().backgrounds[2].alpha = layer_rest; }

void draw_lightning(const Entity& at, double length, double bolt_alpha, double flash_alpha, gfx::Colour tint,
                    Random& looks) {
    const SpriteId bolt = at.sprite_index;
    const double x = at.x, y = at.y;
    // Clamped to 64 so that a huge length cannot stall drawing; a length that is not finite draws
    // no segments above the impact.
    const int segments = std::isfinite(length) ? static_cast<int>(std::clamp(length, 0.0, 64.0)) : 0;
    for (int i = 1; i < segments; ++i) {
        // With the bolt at full alpha, segment 3 is drawn at 0.7. Higher segments therefore vanish
        // first as the bolt fades.
        const double a = bolt_alpha - 0.1 * i;
        const double sx = looks.real() < 0.5 ? -1 : 1, sy = looks.real() < 0.5 ? -1 : 1;
        const double turn = looks.real() < 0.5 ? 0 : 180;
        if (a > 0) gfx::draw_sprite_ext(bolt, 0, x, y - 128.0 * i, sx, sy, turn, tint, a);
    }
    gfx::draw_sprite_ext(bolt, 1, x, y, looks.real() < 0.5 ? -1 : 1, 1, 0, tint, std::max(0.0, bolt_alpha));
    if (flash_alpha > 0) gfx::draw_sprite_ext(bolt, 2, x, y, 1, 1, 0, tint, flash_alpha);
}

void GraveyardLightning::on_draw() {
    draw_lightning(*this, length, bolt_alpha, flash_alpha, hit_hero == 1 ? gfx::c_lime : gfx::c_white, looks_);
}

// --- the scorch mark ---

void GraveyardBoltBurn::on_create() {
    sprite_index = sprites().get("spr_graveyard_bolt_burn", 32, 32, 1);
    image_speed = 0;
    depth = on_ground;
    for (int i = 0; i < 5; ++i)
        if (!rt().create(kind::graveyard_stone_part, x, y)) break;
    set_timer(0, stay);
}

void GraveyardBoltBurn::on_timer(int n) {
    if (n == 0) fade = 1;
}

// Does nothing until the timer sets fade after 240 frames. From full alpha the mark then shrinks
// and fades together over about ten steps, with the scale held at 0 or above so that it cannot
// turn negative and mirror the picture.
void GraveyardBoltBurn::on_step() {
    if (fade != 1) return;
    image_alpha -= 0.1;
    image_xscale = image_yscale = std::max(0.0, image_alpha);
    if (image_alpha <= 0.00001) destroy();
}

}  // namespace pelg::worlds
