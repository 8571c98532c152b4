/*
 * Runs the two claws of the horde boss and the chains of segments they trail. A thrown claw flies
 * along a three-leg path, dropping a plain segment every few frames, then slams down. Normally the
 * fallen segments turn into breakable ones for a limited time; breaking one destroys its claw, and
 * otherwise the chain turns plain again, rises and fades before the claw returns. In the face's
 * sweep state the segments stay plain and cross the board with the claw. Segments find their claw
 * through `master_id`, and the claws read the face's state and restart its timer 10 when they are
 * done.
 */
#include "bosses/horde/horde_boss_claws.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/walker.hpp"
#include "bosses/boss_frame.hpp"
#include "bosses/horde/horde_boss_face.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/hero_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses::horde {

namespace {

std::vector<FieldAccess> claw_fields() {
    return {field("phase", &HordeBossClaw::phase), field("height", &HordeBossClaw::height),
            field("wave", &HordeBossClaw::wave), field("image_id", &HordeBossClaw::image_id),
            field("fader", &HordeBossClaw::fader)};
}

std::vector<FieldAccess> arm_attackable_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("master_id", &HordeBossArmAttackable::master_id));
    f.push_back(field("wave", &HordeBossArmAttackable::wave));
    return f;
}

const bool registered = [] {
    const std::vector<KindNumber> hero_only{kind::player};
    bool ok = register_kind<HordeBossClawLeft, Entity>({.collides = hero_only, .fields = claw_fields()});
    ok = register_kind<HordeBossClawRight, Entity>({.collides = hero_only, .fields = claw_fields()}) && ok;
    ok = register_kind<HordeBossArm, Entity>(
             {.collides = hero_only,
              .fields = {field("master_id", &HordeBossArm::master_id), field("height", &HordeBossArm::height),
                         field("wave", &HordeBossArm::wave), field("phase", &HordeBossArm::phase)}}) &&
         ok;
    ok = register_kind<HordeBossArmAttackable, foes::Enemy>(
             {.collides = hero_only, .fields = arm_attackable_fields()}) &&
         ok;
    ok = register_kind<HordeArmFade, Entity>({.fields = {field("master", &HordeArmFade::master)}}) && ok;
    return ok;
}();

SpriteId claw_picture() { return sprites().get("spr_horde_boss_claw", 40, 40, 2); }
SpriteId king_picture() { return sprites().get("spr_horde_king", 16, 24, 4); }
SpriteId queen_picture() { return sprites().get("spr_horde_queen", 16, 24, 4); }
SpriteId arm_picture() { return sprites().get("spr_horde_boss_arm", 16, 16, 1); }
SpriteId small_shadow() { return sprites().get("spr_horde_boss_shadow_small", 16, 8, 1); }
SpriteId medium_shadow() { return sprites().get("spr_horde_boss_shadow_medium", 32, 8, 1); }

// `wave` runs from 0 to 2 for one full bob: 0.5 gives 16 above `claw_height`, 1.5 gives 16 below.
// At 0.05 a step a bob takes 40 steps.
double bob_height(double wave) { return claw_height + 16 * std::sin(wave * std::numbers::pi); }

// Matches are gathered before `f` runs, because the callbacks destroy segments or change them,
// which must not disturb the runtime's own walk. An id of 0 selects the segments of both claws.
template <class F>
void each_plain_of(double claw_id, F f) {
    std::vector<HordeBossArm*> all;
    rt().each<HordeBossArm>([&](HordeBossArm& a) {
        if (claw_id == 0 || a.master_id == claw_id) all.push_back(&a);
    });
    for (HordeBossArm* a : all) f(*a);
}

// Gathers first for the same reason, since callbacks here both create and destroy. Unlike the
// plain version, 0 is no wildcard.
template <class F>
void each_breakable_of(double claw_id, F f) {
    std::vector<HordeBossArmAttackable*> all;
    rt().each<HordeBossArmAttackable>([&](HordeBossArmAttackable& a) {
        if (a.master_id == claw_id) all.push_back(&a);
    });
    for (HordeBossArmAttackable* a : all) f(*a);
}

HordeBossClaw* other_claw(const HordeBossClaw& self) {
    for (HordeBossClaw* c : claws())
        if (c != &self) return c;
    return nullptr;
}

// Opacity, height and `master_id` are not copied, so each caller has to set those it needs.
void copy_look(const Entity& from, Entity& to) {
    to.image_angle = from.image_angle;
    to.image_xscale = from.image_xscale;
    to.image_yscale = from.image_yscale;
    to.depth = from.depth;
}

void draw_segment(const Entity& s, double height, double shadow_alpha) {
    const double k = 1 - 0.001 * height;
    gfx::draw_sprite_ext(small_shadow(), 0, s.x, s.y, k, k, 0, gfx::c_white, shadow_alpha);
    gfx::draw_sprite_ext(arm_picture(), 0, s.x, s.y - height, s.image_xscale + 0.002 * height,
                         s.image_yscale + 0.002 * height, s.image_angle, s.image_blend, s.image_alpha);
}

}  // namespace

// Holds zero, one or two claws, the left one first; callers must not count on both, as a broken
// claw is gone for good from this list.
std::vector<HordeBossClaw*> claws() {
    std::vector<HordeBossClaw*> all;
    if (Entity* l = rt().first(kind::horde_boss_claw_left)) all.push_back(static_cast<HordeBossClaw*>(l));
    if (Entity* r = rt().first(kind::horde_boss_claw_right)) all.push_back(static_cast<HordeBossClaw*>(r));
    return all;
}

// Shared by claws and both segment kinds. Contact counts only when the hero is on the ground and
// neither kicking nor jumping, and the thing is visible and lower than 24, so a claw or chain
// passing overhead does no harm.
void claw_contact(Entity& thing, Entity& other, double thing_height) {
    if (!other.is(kind::player) || input_globals().control == 0) return;
    auto* h = dynamic_cast<hero::Hero*>(&other);
    if (!h || h->player_height != 0 || h->player_kick != 0 || h->player_jump != 0) return;
    if (!thing.visible || thing.image_alpha <= 0 || thing_height >= 24) return;
    // The difficulty is clamped and then cut to a whole number, not rounded: 2.7 reads index 1.
    // The outer maximum keeps a tiny share from dealing less than 1.
    const double damage = std::max(
        1.0,
        hero::Hero::max_health() *
            worlds::standard_shares[static_cast<std::size_t>(std::clamp(settings_globals().difficulty, 1.0, 4.0)) - 1]);
    board::kick_back(*h, 256, 0, damage, 5);
}

// --- the claws ---

double HordeBossClaw::rest_x(double face_x) const { return face_x + side() * claw_dx; }

void HordeBossClaw::on_create() {
    phase = claw_rest;
    height = claw_height;
    wave = 0;
    image_id = 0;
    fader = 0;
    sprite_index = claw_picture();
    image_speed = 0.05;
    // The right claw is the left picture mirrored, which is why segments copied from it need their
    // x scale reset.
    image_xscale = side() > 0 ? -1 : 1;
    mask.shape = Mask::Shape::rectangle;
    mask.left = -48;
    mask.right = 48;
    mask.top = -48;
    mask.bottom = 32;
}

bool HordeBossClaw::has_breakable() const {
    bool found = false;
    const double me = id().value();
    rt().each<HordeBossArmAttackable>([&](HordeBossArmAttackable& a) { found = found || a.master_id == me; });
    return found;
}

// Lays the path only; `phase` is left alone, and `fly()` follows the path while the phase is
// `claw_flying`. The left claw's points stay within x 64 to 448, the right one's within 320 to
// 704, before being drawn toward the start.
void HordeBossClaw::throw_claw() {
    const HordeBossFace* f = the_face();
    const bool slam = f && f->state == claw_slam;
    const double view_h = rt().view().h;
    const double lo = side() < 0 ? 64 : 320, hi = side() < 0 ? 768 - 320 : 768 - 64;
    const double s = rng().real_range(0.3, 1);
    path_x[0] = x;
    path_y[0] = y;
    for (int i = 1; i <= 3; ++i) {
        const double r = static_cast<double>(slam ? rng().whole(-96, 96) : rng().whole(-192, 192));
        const double px = std::clamp(x + r, lo, hi);
        const double py = y + i * view_h / (slam ? 7.0 : 9.0);
        // One factor shortens the whole path toward the start. With a view height of 720, no slam
        // and a factor of 0.5, the third point lies 3 * 80 * 0.5 = 120 below the claw. Depth grows
        // with `i`, so the claw never flies back up the board.
        path_x[i] = x + s * (px - x);
        path_y[i] = y + s * (py - y);
    }
    path_at = 0;
}

void HordeBossClaw::fly() {
    double left = claw_path_speed;
    // Distance left over at a corner is spent on the next leg, which keeps the speed even: with 3
    // left and the corner 2 away, 1 goes into the new leg. A leg of length 0 takes the first
    // branch, so the division below never meets a zero distance.
    while (left > 0 && path_at < 3) {
        const int leg = whole_as<int>(path_at);
        const double tx = path_x[leg + 1], ty = path_y[leg + 1];
        const double d = std::hypot(tx - x, ty - y);
        if (d <= left) {
            x = tx;
            y = ty;
            left -= d;
            path_at = leg + 1;
        } else {
            x += (tx - x) / d * left;
            y += (ty - y) / d * left;
            left = 0;
        }
    }
}

void HordeBossClaw::on_step() {
    image_id = std::fmod(image_id + 0.1, 2.0);
    HordeBossFace* f = the_face();
    const double me = id().value();
    switch (whole_as<int>(phase)) {
    case claw_flying:
        height = bob_height(wave);
        wave = std::fmod(wave + 0.05, 2.0);
        // Restarting the timer whenever it has run out drops a segment about every 5 frames, until
        // the path's end switches it off.
        if (timer(0) < 1) set_timer(0, 5);
        fly();
        if (path_at >= 3) {
            phase = claw_slamming;
            set_timer(0, -1);
            // Only this claw's chain falls; the other claw may still be flying with its own. Claw
            // and segments both drop 8 a step, so they come down together.
            each_plain_of(me, [](HordeBossArm& a) { a.phase = arm_falling; });
        }
        break;
    case claw_slamming:
        height -= 8;
        if (height <= 0) {
            height = 0;
            audio_play("sfx_last_boss_fist");
            worlds::shake_view(slam_shake);
            scroll_hold();
            phase = claw_grounded;
            // A sweep waits on timer 3, a normal slam on timer 1, which is the time the player has
            // to break the chain. Without a face the later window is used.
            if (f && f->state == claw_sweep) set_timer(3, sweep_wait);
            else set_timer(1, f && f->phase == 0 ? masked_window : later_window);
        }
        break;
    case claw_grounded:
        scroll_hold();
        break;
    case claw_rising:
        height = std::min(claw_height, height + 8);
        if (height >= claw_height) phase = claw_fading_out;
        break;
    case claw_fading_out:
        image_alpha -= 0.1;
        if (image_alpha <= 0) {
            // The fader has to be created before the claw moves back beside the face, since it
            // spreads from the spot where the claw vanished. Its id is kept so that it can be
            // removed later.
            auto* fd = rt().create<HordeArmFade>(x, y);
            fd->master = me;
            fader = fd->id().value();
            image_alpha = 0;
            if (f) {
                x = rest_x(f->x);
                y = f->y + claw_dy;
            }
            phase = claw_waiting;
        }
        break;
    case claw_waiting: {
        const HordeBossClaw* o = other_claw(*this);
        // A claw that is still flying, down, rising, fading out or sweeping holds this one back,
        // so the two reappear together after a double throw.
        if (!o || o->phase == claw_rest || o->phase == claw_waiting || o->phase == claw_fading_in)
            phase = claw_fading_in;
        break;
    }
    case claw_fading_in:
        // Waits for plain segments of either claw, so the claw does not return while an old chain
        // is still on the board.
        if (rt().count(kind::horde_boss_arm) == 0) {
            image_alpha += 0.1;
            if (image_alpha >= 1) {
                image_alpha = 1;
                if (f) {
                    f->set_timer(10, 90);
                    // Taking over the face's wave puts the claw's bob back in step with it.
                    wave = f->wave;
                }
                if (Entity* fd = rt().find(Id::from_value(fader))) fd->destroy();
                fader = 0;
                phase = claw_rest;
            }
        }
        break;
    case claw_sweeping: {
        const double dir = -side();  // the left claw sweeps to the right
        set_hspeed(std::clamp(hspeed() + dir * sweep_accel, -sweep_top, sweep_top));
        if ((dir > 0 && x > 768 + 512) || (dir < 0 && x < -512)) {
            // Sweeping segments have no end of their own, so they are removed here, once the claw
            // is 512 past the board's edge. Any left over would block `claw_fading_in`, which
            // waits for a count of zero.
            each_plain_of(0, [](HordeBossArm& a) { a.destroy(); });
            image_alpha = 0;
            if (f) {
                x = rest_x(f->x);
                y = f->y + claw_dy;
            }
            phase = claw_waiting;
            set_hspeed(0);
            height = claw_height;
            scroll_release();
        }
        break;
    }
    default:  // at rest
        if (f) x = rest_x(f->x);
        height = bob_height(wave);
        wave = std::fmod(wave + 0.05, 2.0);
        break;
    }
}

void HordeBossClaw::on_timer(int n) {
    const double me = id().value();
    switch (n) {
    case 0: {
        auto* a = rt().create<HordeBossArm>(x, y);
        a->wave = wave;
        a->master_id = me;
        copy_look(*this, *a);
        // Undoes the mirrored scale of -1 that `copy_look` takes from the right claw.
        a->image_xscale = 1;
        break;
    }
    case 1:
        phase = claw_rising;
        scroll_release();
        // The time to break the chain is over: each breakable segment is swapped for a plain one
        // in the same place. It starts opaque at height 0 in `arm_rising`, because the creation
        // defaults would make it hang invisible in the air.
        each_breakable_of(me, [](HordeBossArmAttackable& b) {
            auto* a = rt().create<HordeBossArm>(b.x, b.y);
            copy_look(b, *a);
            a->master_id = b.master_id;
            a->height = 0;
            a->phase = arm_rising;
            a->image_alpha = 1;
            b.destroy();
        });
        break;
    case 3: {
        const double sweep = side() < 0 ? arm_sweep_right : arm_sweep_left;
        // The 0 takes in the other claw's plain segments too, so everything lying there moves the
        // same way.
        each_plain_of(0, [sweep](HordeBossArm& a) { a.phase = sweep; });
        phase = claw_sweeping;
        break;
    }
    default:
        break;
    }
}

void HordeBossClaw::on_collision(Entity& other) { claw_contact(*this, other, height); }

void HordeBossClaw::on_user(int n) {
    if (n == 0) {
        throw_claw();
        return;
    }
    if (n == 1) broken();
}

// Reached through user event 1 when a segment of the chain is broken. The whole chain bursts, the
// captive appears where the claw was, and the claw goes.
void HordeBossClaw::broken() {
    const double me = id().value();
    each_breakable_of(me, [](HordeBossArmAttackable& b) {
        rt().create<ForestBossExplosion>(b.x, b.y);
        b.destroy();
    });
    // While the other claw is still busy, the scroll hold and the face's timer are left to it; it
    // deals with both on its own way back to rest.
    const HordeBossClaw* o = other_claw(*this);
    if (!o || o->phase == claw_rest) {
        if (HordeBossFace* f = the_face()) f->set_timer(10, 60);
        scroll_release();
    }
    rt().create(captive(), x, y);
    if (Entity* fd = rt().find(Id::from_value(fader))) fd->destroy();
    destroy();
}

void HordeBossClaw::on_destroy() {}

void HordeBossClaw::on_draw() {
    const double k = 1 - 0.001 * height;
    gfx::draw_sprite_ext(medium_shadow(), 0, x, y, k, k, 0, gfx::c_white, image_alpha - 0.001 * height);
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, image_xscale, image_yscale, image_angle, image_blend,
                         image_alpha);
    const bool king = side() < 0;
    gfx::draw_sprite_ext(king ? king_picture() : queen_picture(), std::floor(image_id), x + (king ? 0 : 4), y - height,
                         image_xscale, image_yscale, image_angle, image_blend, image_alpha);
}

// --- the plain segment ---

void HordeBossArm::on_create() {
    sprite_index = arm_picture();
    image_speed = 0;
    height = claw_throw_height;
    wave = 0;
    phase = arm_hanging;
    image_alpha = 0;
    mask.shape = Mask::Shape::rectangle;
    mask.left = -24;
    mask.right = 24;
    mask.top = -24;
    mask.bottom = 24;
}

void HordeBossArm::on_step() {
    image_angle += 1;
    depth = -y - 20000;
    switch (whole_as<int>(phase)) {
    case arm_hanging:
        height = bob_height(wave);
        wave = std::fmod(wave + 0.05, 2.0);
        // New segments start invisible and reach full opacity in 5 steps.
        image_alpha = std::min(1.0, image_alpha + 0.2);
        break;
    case arm_falling: {
        wave = 0;
        if (height > 0) height -= 8;
        if (height <= 0) {
            height = 0;
            const HordeBossFace* f = the_face();
            // In a sweep the segment stays plain on the ground until timer 3 moves it. Otherwise a
            // breakable one takes its place and inherits `master_id`, without which breaking it
            // could not reach the claw.
            if (!f || f->state != claw_sweep) {
                auto* b = rt().create<HordeBossArmAttackable>(x, y);
                copy_look(*this, *b);
                b->master_id = master_id;
                destroy();
            }
        }
        break;
    }
    case arm_rising:
        image_alpha = 1;
        wave = 0;
        // Same rate and limit as the rising claw, so chain and claw lift as one.
        height = std::min(claw_height, height + 8);
        break;
    case arm_fading:
        image_alpha -= 0.1;
        if (image_alpha <= 0) destroy();
        break;
    case arm_sweep_right:
        set_hspeed(std::min(sweep_top, hspeed() + sweep_accel));
        break;
    case arm_sweep_left:
        set_hspeed(std::max(-sweep_top, hspeed() - sweep_accel));
        break;
    default:
        break;
    }
}

void HordeBossArm::on_collision(Entity& other) { claw_contact(*this, other, height); }

void HordeBossArm::on_draw() { draw_segment(*this, height, image_alpha - 0.001 * height); }

// --- the breakable segment ---

void HordeBossArmAttackable::on_create() {
    foes::Enemy::on_create();
    sprite_index = arm_picture();
    image_speed = 0;
    height = 0;
    wave = 0;
    mask.shape = Mask::Shape::rectangle;
    mask.left = -24;
    mask.right = 24;
    mask.top = -24;
    mask.bottom = 24;
}

void HordeBossArmAttackable::on_timer(int n) {
    if (n == tile_timer) {
        lost_energy = energy;  // it leaves the tile under it as it is
        return;
    }
    foes::Enemy::on_timer(n);
}

void HordeBossArmAttackable::on_step() {
    foes::Enemy::on_step();
    // The base step may have ended the segment, and nothing more should be done to it then.
    if (!alive()) return;
    image_angle += 1;
    depth = -y - 20000;
}

void HordeBossArmAttackable::on_collision(Entity& other) { claw_contact(*this, other, height); }

// Energy tells the two ways of going apart. At 0 or less the segment was broken and its claw is
// told, if it still lives. With energy left it was swapped or cleared away, so a hero fighting
// this very segment is released from the fight.
void HordeBossArmAttackable::on_destroy() {
    if (energy <= 0) {
        if (Entity* c = rt().find(Id::from_value(master_id)); c && c->alive()) c->event_user(1);
    } else if (hero::Hero* h = hero::the_hero(); h && h->player_combat != 0 && h->player_enemy.get() == this) {
        h->cancel_fight();
    }
    foes::Enemy::on_destroy();
}

void HordeBossArmAttackable::on_draw() {
    draw_segment(*this, height, 1 - 0.001 * height);
    draw_status_overlays();
}

// --- the fader ---

void HordeArmFade::on_create() {
    master = 0;
    image_xscale = 6;
    image_yscale = 1;
    mask.shape = Mask::Shape::rectangle;
    mask.left = -64;
    mask.right = 64;
    mask.top = -64;
    mask.bottom = 64;
}

void HordeArmFade::on_step() {
    image_xscale = 6;
    // The half height grows by 6.4 a step: after 10 steps it is 128, while the half width stays at
    // 384. The chain therefore fades segment by segment, starting nearest the claw.
    image_yscale += 0.1;
    // Its box grows both ways from where the claw faded, over the whole chain.
    mask.left = -64 * image_xscale;
    mask.right = 64 * image_xscale;
    mask.top = -64 * image_yscale;
    mask.bottom = 64 * image_yscale;
    std::vector<Entity*> hits;
    for (Entity* a :
         rt().all_in_rectangle(x + mask.left, y + mask.top, x + mask.right, y + mask.bottom, kind::horde_boss_arm))
        hits.push_back(a);
    for (Entity* a : hits) {
        auto* arm = static_cast<HordeBossArm*>(a);
        // The box covers the other claw's segments as well, so the owner is checked. The fader
        // itself stays until the claw is back at rest or broken.
        if (arm->master_id == master && arm->phase != arm_fading) arm->phase = arm_fading;
    }
}

}  // namespace pelg::bosses::horde
