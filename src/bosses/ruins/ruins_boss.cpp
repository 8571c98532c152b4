/*
 * Runs the ruins boss's fight as a cycle of states. When timer 10 runs out, `next_state` picks the
 * next state and `enter` prepares it; `on_step` then carries out charges, jumps and the weakened
 * spell, while timer 1 drives the walk. All moves share the start, goal and `goal_lerp` fields, so
 * one must end or be cancelled before another begins. Water drops use up the boss's fire until it
 * is weakened, the one state that sets `attack_possible`. Its jets lay flames one after another,
 * and the flames share a single hurt cooldown.
 */
#include "bosses/ruins/ruins_boss.hpp"

#include <algorithm>
#include <cmath>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "bosses/ruins/ruins_arena.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/floating_numbers.hpp"
#include "state/settings_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/services.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses {}  // namespace pelg::bosses

namespace pelg::bosses::ruins {

namespace {

std::vector<FieldAccess> boss_fields() {
    std::vector<FieldAccess> f = framed_boss_fields();
    f.push_back(field("goal_lerp", &RuinsBoss::goal_lerp));
    f.push_back(field("old_x", &RuinsBoss::old_x));
    f.push_back(field("old_y", &RuinsBoss::old_y));
    f.push_back(field("goal_x", &RuinsBoss::goal_x));
    f.push_back(field("goal_y", &RuinsBoss::goal_y));
    f.push_back(field("start_fire", &RuinsBoss::start_fire));
    f.push_back(field("charge_up", &RuinsBoss::charge_up));
    f.push_back(field("charge_max", &RuinsBoss::charge_max));
    f.push_back(field("fire_energy", &RuinsBoss::fire_energy));
    f.push_back(field("image_id", &RuinsBoss::image_id));
    f.push_back(field("image_add", &RuinsBoss::image_add));
    f.push_back(field("image_spd", &RuinsBoss::image_spd));
    return f;
}

// Each later kind is registered before its result is joined with `ok`, so an early failure does
// not skip the rest.
const bool registered = [] {
    bool ok = register_kind<RuinsBoss, Boss>(
        {.collides = {kind::player, kind::ruins_wall_destructible_south}, .fields = boss_fields()});
    ok = register_kind<RuinsBossFlamethrow, Entity>(
             {.fields = {field("dir", &RuinsBossFlamethrow::dir), field("flames", &RuinsBossFlamethrow::flames)}}) &&
         ok;
    ok = register_kind<RuinsBossFlame, Entity>(
             {.fields = {field("image_id", &RuinsBossFlame::image_id), field("height", &RuinsBossFlame::height),
                         field("lngth", &RuinsBossFlame::lngth), field("dir", &RuinsBossFlame::dir),
                         field("wave", &RuinsBossFlame::wave)}}) &&
         ok;
    ok = register_kind<RuinsBossFlameEffect, Entity>() && ok;
    return ok;
}();

constexpr const char* flamethrow_sound = "sfx_boss_flamethrow";
constexpr double boss_gravity = 0.4;

// Rounds first and clamps after, so any setting gives an index of 0 to 3 for the four-entry
// tables; 2.5 becomes 3 and reads index 2.
int difficulty_index(double difficulty) { return static_cast<int>(std::clamp(std::lround(difficulty), 1L, 4L)) - 1; }

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// A blend that has come within rounding of its end counts as ended.
double advance(double fraction, double by) {
    // Twenty additions of 0.05 can end a hair below 1; without the snap the move would need one
    // more step and overshoot its goal.
    const double next = fraction + by;
    return next > 0.9999 ? 1.0 : next;
}

SpriteId boss_picture() { return sprites().get("spr_ruins_boss", 48, 40, 10); }

void end_hero_fight() {
    if (board::Walker* h = board::hero(); h && h->player_combat != 0) h->cancel_fight();
}

// Looked up by name, so the result can be `no_kind`, which the callers test before using it.
KindNumber fire_kind() { return kind_number("ruins_fire"); }

}  // namespace

int charge_max_for(double difficulty) {
    static constexpr int frames[] = {150, 90, 60, 30};
    return frames[difficulty_index(difficulty)];
}

int daze_frames_for(double difficulty) {
    static constexpr int frames[] = {360, 300, 240, 210};
    return frames[difficulty_index(difficulty)];
}

double flame_share_for(double difficulty) {
    static constexpr double shares[] = {0.025, 0.05, 0.10, 0.20};
    return shares[difficulty_index(difficulty)];
}

// From a walk, with rolls 0 to 3, a hero in the band meets a charge on three rolls and fire on
// one; outside it, two rolls walk again and two breathe fire. The other states have a fixed
// successor, and `hero_down` keeps itself until `on_step` sees the hero revived.
int next_state(int from, bool hero_in_band, int roll) {
    switch (from) {
    case opening:
        return flamethrower;
    case walk:
        if (hero_in_band) return roll == 0 ? flamethrower : charge;
        return roll < 2 ? walk : flamethrower;
    case flamethrower:
        return walk;
    case charge:
        return jump_back;
    case jump_back:
        return walk;
    case weakened:
        return jump_back;
    case hero_down:
        return hero_down;
    default:
        return walk;
    }
}

// The directions depend on the column, with strict limits: at x 384 all three are possible, at 128
// only down-right, at 640 only down-left. Between the windows the jet goes straight down.
std::vector<int> jet_directions_at(double x) {
    if (x > 112 && x < 144) return {1};
    if (x > 240 && x < 272) return {0, 1};
    if (x > 368 && x < 400) return {-1, 0, 1};
    if (x > 496 && x < 528) return {0, -1};
    if (x > 624 && x < 656) return {-1};
    return {0};
}

// Moves one column of 128 toward the hero, or stays when level with him. A goal past the edge is
// turned around: from 128 with the hero to the left, 0 becomes 256.
double walk_goal(double x, double hero_x) {
    double goal = x;
    if (hero_x > x) goal = x + 128;
    if (hero_x < x) goal = x - 128;
    if (goal < 64) goal += 256;
    if (goal > 704) goal -= 256;
    return goal;
}

RuinsBoss* the_ruins_boss() { return static_cast<RuinsBoss*>(rt().first(kind::ruins_boss)); }

// --- the boss ---

RuinsBoss::RuinsBoss() {
    // Its body, from the shoulders to the paws (its picture's origin is at its middle).
    mask.shape = Mask::Shape::rectangle;
    mask.left = -56;
    mask.right = 56;
    mask.top = -72;
    mask.bottom = 44;
}

// `Boss::on_create` runs first, so the values below stand over any it sets. `goal_lerp` 1 means
// that no move is under way, and timer 10 starts the cycle.
void RuinsBoss::on_create() {
    Boss::on_create();
    energy = max_energy = start_energy;
    lost_energy = 1000;
    attack = 0;
    agility = 0;
    level = 10;
    experience = 0;
    height = 0;
    z_speed = 0;
    boss_hurt = "sfx_hellhound_scream";
    sprite_index = boss_picture();
    image_speed = 0;
    image_index = 0;
    state = opening;
    phase = 0;
    goal_lerp = 1;
    old_x = goal_x = x;
    old_y = goal_y = y;
    start_fire = 0;
    charge_up = 0;
    charge_max = charge_max_for(settings_globals().difficulty);
    fire_energy = fire_full;
    image_id = image_add = image_spd = 0;
    attack_possible = 0;
    embers = particle_horde_barrier(*this);
    // The effect's particle kind is copied, given the ember picture and stored again under the
    // same number; an effect without a kind is left as it is.
    if (const gfx::ParticleKind* k = gfx::particles().kind(embers.kind)) {
        gfx::ParticleKind ember = *k;
        ember.set_picture(sprites().get("spr_ruins_boss_ember", 6, 6, 3), true, false, true);
        gfx::particles().set_kind(embers.kind, ember);
    }
    set_timer(10, first_action);
}

void RuinsBoss::on_timer(int n) {
    Boss::on_timer(n);
    switch (n) {
    case 10: {
        // Returns without setting timer 10 again, so the cycle rests until the revival restarts
        // it.
        if (state == hero_down) return;
        const hero::Hero* h = hero::the_hero();
        const bool in_band = h && std::abs(h->x - x) <= band;
        enter(next_state(whole_as<int>(state), in_band, static_cast<int>(rng().whole(0, 3))));
        break;
    }
    case 1:
        image_id = 1;
        image_add = image_add < 1 ? 1 : 0;
        // Four quarter steps make one walk: they come 45, 55, 65 and 75 frames after it begins, 32
        // pixels each for a full column, and the next choice follows 45 frames later.
        goal_lerp = advance(goal_lerp, 0.25);
        x = lerp(old_x, goal_x, goal_lerp);
        if (goal_lerp < 1) set_timer(1, 10);
        else set_timer(10, 45);
        break;
    case 2:
        // The jet's sound ends 155 frames after the breath began, and the next choice comes 90
        // frames after that.
        set_timer(10, 90);
        mixer().stop(flamethrow_sound);
        break;
    case 3:
        // Closes the weakened spell for the hero: the white flash starts and a fight in progress
        // is broken off.
        block = 1;
        end_hero_fight();
        break;
    case 5:
    case 6:
        defeat_timer(n);
        break;
    default:
        break;
    }
}

void RuinsBoss::enter(int next) {
    state = next;
    switch (next) {
    case walk: {
        // A new walk restores the full fire, so drops that landed before it no longer count toward
        // weakening.
        fire_energy = fire_full;
        const hero::Hero* h = hero::the_hero();
        old_x = x;
        goal_x = walk_goal(x, h ? h->x : x);
        goal_lerp = 0;
        vertical_move_ = false;
        set_timer(1, 45);
        image_id = 0;
        image_spd = 0;
        break;
    }
    case flamethrower:
        breathe();
        break;
    case charge:
        charge_up = 0;
        // Zero tells `step_charge` that the run has not started yet.
        goal_lerp = 0;
        break;
    case jump_back:
        z_speed = 6;
        // Gravity works only above 0, so the jump has to start at 1. With a speed of 6 it peaks
        // near 43 and lands after about 30 steps.
        height = 1;
        audio_play_pitch("sfx_evade_hit");
        // After a charge, `old_y` still holds the row it started from. It must become the goal
        // before the boss's present row overwrites it.
        goal_y = old_y;
        old_x = goal_x = x;
        old_y = y;
        goal_lerp = 0;
        vertical_move_ = true;
        image_id = 2;
        image_add = 1;
        image_spd = 0;
        end_hero_fight();
        break;
    default:
        break;
    }
}

// At the centre the first breath always sends three jets; later ones do so with a chance of 0.4.
// Otherwise a single jet takes a random direction from those the column allows.
void RuinsBoss::breathe() {
    const bool centre = x > 368 && x < 400;
    if (centre && (start_fire == 0 || rng().real() < 0.4)) {
        for (int d : {-1, 0, 1})
            if (auto* f = rt().create<RuinsBossFlamethrow>(x, y)) f->aim(d);
        start_fire = 1;
    } else if (auto* f = rt().create<RuinsBossFlamethrow>(x, y)) {
        f->aim(rng().choose(jet_directions_at(x)));
    }
    // Any sound still running is stopped first, so two never overlap.
    mixer().stop(flamethrow_sound);
    mixer().play(flamethrow_sound, effect_priority, true);
    play_haptic(34);
    set_timer(2, 155);
    image_id = 2;
    image_spd = 0.2;
}

// Returns whether the drop was taken. While fire is left, a drop costs one point of fire and one
// of health; the drop that finds the fire at 0 weakens the boss, so it takes `fire_full` + 1 drops
// after a refill.
bool RuinsBoss::take_drop() {
    if (killed != 0 || state == weakened || !resting()) return false;
    if (fire_energy > 0) {
        fire_energy -= 1;
        energy -= 1;
        show_damage_points(x, bounds().top, 1, false);
        audio_play_pitch("sfx_hellhound_scream");
        image_yscale = 0.9;
        tint_red = 0.5;
        return true;
    }
    fire_energy = fire_weakened;
    state = weakened;
    image_id = 4;
    image_add = 0;
    image_spd = 0;
    set_timer(3, weakened_flash);
    // A walk step or breath end still pending would set timer 10 anew and cut the weakened spell
    // short or stretch it.
    set_timer(1, -1);
    set_timer(2, -1);
    mixer().stop(flamethrow_sound);  // its end went with timer 2
    set_timer(10, weakened_frames);
    audio_play_pitch("sfx_hellhound_scream");
    show_line(text_get("LV_ruinsbossvulnerable"));
    return true;
}

void RuinsBoss::on_step() {
    Boss::on_step();
    // The base step may have removed the boss, and nothing below may run on it then.
    if (!alive()) return;

    // The white flash of a refused blow fades over 56 frames.
    fade_block();
    // Gravity: a landing shakes the view.
    if (height > 0) {
        z_speed -= boss_gravity;
        height += z_speed;
        if (height < 0) {
            height = 0;
            worlds::shake_view(20);
        }
    }
    scream_once(height == 0, "sfx_boss_roar");
    if (defeated()) defeat_step();
    // It puts out the fires it touches.
    if (const KindNumber fk = fire_kind(); fk != no_kind) {
        // The fires are gathered first and destroyed afterwards, so the set is not changed while
        // it is being walked through.
        std::vector<Entity*> touched;
        rt().each(fk, [&](Entity& f) {
            if (Runtime::overlaps(*this, f)) touched.push_back(&f);
        });
        for (Entity* f : touched) f->destroy();
    }

    if (killed != 0) {
        attack_possible = 0;
        step_pictures();
        return;
    }
    // The hero down and revived.
    const double hero_energy = progression_globals().energy;
    board::Walker* walker = board::hero();
    // The boss waits until it is on the ground and the hero really lies down, so neither a jump
    // nor his fall is cut off.
    if (state != hero_down && hero_energy <= 0 && height == 0 && walker && board::hero_lies_down(*walker)) {
        // A charge still winding up has no move under way.
        if (state == charge && charge_up < charge_max) goal_lerp = 1;
        state = hero_down;
        set_timer(1, -1);
        stop_scroll_for_fall();
    } else if (state == hero_down && hero_energy > 0) {
        // `enter` is not called, so no walk begins here: the state only serves as the starting
        // point for the choice 30 frames later.
        state = walk;
        set_timer(10, 30);
        resume_scroll_after_revival();
    }

    // Cleared every step and set again only while weakened, so it cannot outlast that state.
    attack_possible = 0;
    switch (whole_as<int>(state)) {
    case charge:
        step_charge();
        break;
    case jump_back:
        step_jump_back();
        break;
    case flamethrower:
        image_id = 2;
        image_spd = 0.2;
        break;
    case weakened:
        attack_possible = 1;
        if (embers.exists()) {
            embers.set_region(x - 48, x + 48, y - 96, y, gfx::EmitterShape::ellipse, gfx::EmitterDistribution::even);
            embers.burst(2);
        }
        // The spell is cut short: timer 10 is due at once and leads to the jump back, while the
        // flash follows shortly after.
        if (give_hearts()) {
            set_timer(10, 1);
            set_timer(3, 10);
            end_hero_fight();
        } else if (lose_energy_wait == 1) {
            // While the bar drains the weakened state does not run out (the bar's wait
            // before the drain counts as usual).
            if (timer(10) >= 1) set_timer(10, timer(10) + 1);
            if (timer(3) >= 1) set_timer(3, timer(3) + 1);
        }
        break;
    case hero_down:
        // A move that was cut off by the hero's fall is finished slowly, by 0.01 a step, along
        // whichever axis it was using.
        if (goal_lerp < 1) {
            goal_lerp = advance(goal_lerp, 0.01);
            x = lerp(old_x, goal_x, goal_lerp);
            if (vertical_move_) y = lerp(old_y, goal_y, goal_lerp);
        }
        break;
    default:
        break;
    }
    step_pictures();
}

void RuinsBoss::step_charge() {
    // 1. The wind-up, trembling.
    if (charge_up < charge_max) {
        // Read again every step, so a difficulty changed during the wind-up takes effect at once.
        charge_max = charge_max_for(settings_globals().difficulty);
        charge_up += 1;
        image_id = 3;
        image_spd = 0;
        goal_lerp = 0;
        image_yscale = rng().real_range(0.98, 1.02);
        // The warning sounds 50 frames before the run, on step 100 of 150 at difficulty 1.
        if (static_cast<int>(charge_up) == static_cast<int>(charge_max) - 50) {
            audio_play("sfx_boss_charge");
            play_haptic(34);
        }
        return;
    }
    // 2. The start: down to the first wall stubs near its column, else to the bottom row.
    if (goal_lerp == 0) {
        image_yscale = 1;
        old_y = y;
        old_x = goal_x = x;
        const ArenaLayout layout = arena_layout(rt().view().h);
        // -1 stands for no stub found. Among those below the boss and within the band the highest
        // top wins, and the boss stops 132 pixels above it: a top at 768 gives a goal of 636.
        double stop = -1;
        rt().each(kind::ruins_walls, [&](Entity& w) {
            if (std::abs(w.x - x) > band || w.y <= y) return;
            const double top = w.bounds().top;
            if (stop < 0 || top < stop) stop = top;
        });
        goal_y = stop >= 0 ? stop - 132 : layout.bottom_y;
        // The run multiplies this value, so it could never leave 0. From 0.05, growing by a tenth
        // each step, it reaches 1 in 32 steps.
        goal_lerp = 0.05;
        vertical_move_ = true;
        audio_play("sfx_boss_roar");
        play_haptic(40);
    }
    // 3. The run, faster every frame.
    if (goal_lerp < 1) {
        rt().create<RuinsBossFlameEffect>(x + static_cast<double>(rng().whole(-48, 48)), y);
        goal_lerp = std::min(1.0, 1.1 * goal_lerp);
        y = lerp(old_y, goal_y, goal_lerp);
    }
    // 4. The arrival.
    if (goal_lerp >= 1 && timer(10) < 1) arrive();
}

// The goal's height alone tells a stop at walls from one at the bottom row: in a view 1366 high
// the limit is about 1093, and the bottom row lies at 1152. A stop at walls lasts 90 frames, the
// daze at the bottom 210 to 360, longer on easier settings.
void RuinsBoss::arrive() {
    audio_play("sfx_boss_land");
    if (goal_y < 0.8 * rt().view().h) {
        // Stopped at walls: the stubs beside it crack into breakable walls.
        std::vector<Entity*> stubs;
        rt().each(kind::ruins_walls, [&](Entity& w) {
            if (std::abs(w.x - x) <= 192 && w.y >= y && w.y <= y + 256) stubs.push_back(&w);
        });
        for (Entity* w : stubs) {
            if (auto* b = rt().create<RuinsWallDestructibleSouth>(w->x, w->y)) b->set_timer(11, -1);
            for (int i = 0; i < 2; ++i) rt().create(kind::wall_part, w->x, w->y);
            w->destroy();
        }
        play_haptic(3);
        set_timer(10, 90);
    } else {
        set_timer(10, daze_frames_for(settings_globals().difficulty));
    }
    worlds::shake_view(15);
    height = 0;
}

// The way back takes 20 steps but the jump lasts longer, so the landing waits for height 0. The
// timer test keeps it from repeating during the 60 frames of rest.
void RuinsBoss::step_jump_back() {
    if (goal_lerp < 1) {
        goal_lerp = advance(goal_lerp, 0.05);
        y = lerp(old_y, goal_y, goal_lerp);
    } else if (height == 0 && timer(10) < 1) {
        audio_play("sfx_boss_land");
        worlds::shake_view(15);
        set_timer(10, 60);
    }
}

// Later cases override earlier ones: resting, then the tint of a drop's hit, then weakened. Every
// `image_id` owns two frames, so 4 shows frame 9 when hit and frame 8 when weakened.
void RuinsBoss::step_pictures() {
    if (resting()) {
        image_id = 0;
        image_spd = 0.05;
    }
    if (tint_red > 0) {
        image_id = 4;
        image_add = 1;
        image_spd = 0;
    }
    if (state == weakened) {
        image_id = 4;
        image_add = 0;
    }
    image_add = std::fmod(image_add + image_spd, 2.0);
    image_index = 2 * image_id + std::floor(image_add);
}

// Walls break whatever the boss's height; the hero is knocked back only by a boss on the ground
// with health left.
void RuinsBoss::on_collision(Entity& other) {
    if (auto* wall = dynamic_cast<RuinsWallDestructibleSouth*>(&other)) {
        wall->shatter();
        return;
    }
    if (!other.is(kind::player) || !dynamic_cast<hero::Hero*>(&other)) return;
    if (height != 0 || energy <= 0) return;
    knock_back_on_contact(other, ContactDamage::fifth_of_energy, true);
}

void RuinsBoss::on_user(int n) {
    // These timers would otherwise change the state or move the boss in the middle of its defeat.
    if (n != 1) return;
    // Its own part of the defeat: the cycle stops and the fires go out.
    for (int t : {1, 2, 3, 10}) set_timer(t, -1);
    mixer().stop(flamethrow_sound);
    attack_possible = 0;
    if (const KindNumber fk = fire_kind(); fk != no_kind) {
        std::vector<Entity*> fires;
        rt().each(fk, [&](Entity& f) { fires.push_back(&f); });
        for (Entity* f : fires) f->destroy();
    }
    begin_defeat(ruins_defeat);
}

void RuinsBoss::on_key(const KeyEvent& k) {
    // The desktop test build's developer key: Space empties the boss's health.
    if (developer_key(k, "Space")) energy = 0;
}

void RuinsBoss::on_destroy() {
    embers.free();
    mixer().stop(flamethrow_sound);
    // Only a beaten boss hands the level over; a removal without a defeat ends nothing.
    if (killed != 0) create_named("level_end", 0, 0);
}

void RuinsBoss::on_scene_end() { embers.free(); }

// The shadow stays on the ground while the body is drawn higher and slightly larger, 1.043 times
// at height 43. Silhouette and glow get the same place and scale as the body, so they cover it
// exactly.
void RuinsBoss::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_medium", 24, 10, 1), 0, x, y + 40, 2.5, 2.5, 0, gfx::c_white, 1);
    const double s = 1 + 0.001 * height;
    const double top = y - height;
    gfx::draw_sprite_ext(sprite_index, image_index, x, top, s, s * image_yscale, 0, image_blend, image_alpha);
    draw_block_silhouette(image_index, x, top, s, s * image_yscale);
    // Stars circle only while the boss rests after a charge.
    if (state == charge && resting()) {
        stun_index = std::fmod(stun_index + 0.2, 4.0);
        gfx::draw_sprite(sprites().get("spr_ruins_boss_stars", 24, 8, 4), stun_index, x, top - 112);
    }
    draw_defeat_glow(image_index, x, top, s, s * image_yscale);
}

// --- the flamethrower ---

void RuinsBossFlamethrow::on_create() {
    flames = 0;
    set_timer(0, cadence);
}

// Moves the jet from the boss's middle to where the fire leaves it, so it is to be called once,
// right after creation. Negative is left, positive right.
void RuinsBossFlamethrow::aim(int direction) {
    dir = std::clamp(direction, -1, 1);
    if (dir < 0) {
        x -= 64;
        y += 24;
    } else if (dir > 0) {
        x += 64;
        y += 24;
    } else {
        y += 52;
    }
}

// Lays one flame per call, 64 pixels farther and 16 higher than the last. The fourth (k = 3) lies
// at length 224 and height 48 with picture pair 1. Headings are 225, 270 or 315 degrees, all
// downward.
void RuinsBossFlamethrow::on_timer(int n) {
    if (n != 0) return;
    const int k = static_cast<int>(flames);
    const double heading = 270 + 45 * dir;
    const double length = 32 + 64.0 * k;
    if (RuinsBossFlame* f = make_flame(x, y)) {
        f->image_id = k / 2;
        f->height = 16.0 * k;
        f->origin_x = x;
        f->origin_y = y;
        f->lngth = length;
        f->dir = heading;
        // Needs the origin, length and direction set above, and the depth below needs the y it
        // works out.
        f->place();
        f->depth = -f->y - f->depth_lift();
    }
    flames += 1;
    if (flames < jet_flames) set_timer(0, cadence);
    else destroy();
}

// A derived jet overrides this to lay its own kind of flame along the same path.
RuinsBossFlame* RuinsBossFlamethrow::make_flame(double fx, double fy) { return rt().create<RuinsBossFlame>(fx, fy); }

// --- the flame ---

RuinsBossFlame::RuinsBossFlame() { mask.shape = Mask::Shape::none; }

void RuinsBossFlame::on_create() {
    sprite_index = sprites().get("spr_ruins_boss_flame", 16, 16, 6);
    image_id = image_add = height = 0;
    image_speed = 0;
    wave = 0;
    set_timer(0, life);
    // The hurt cooldown belongs to the whole fire: a flame of a jet still being laid takes it
    // over, so that the hero is not burnt again by the newest flame.
    int cooldown = -1;
    rt().each(kind(), [&](Entity& f) { cooldown = std::max(cooldown, f.timer(1)); });
    if (cooldown >= 1) set_timer(1, cooldown);
}

// The flame swings up to 10 degrees to either side of its heading, a full swing every eight steps.
// At length 224 that is about 39 pixels. The sine is subtracted because y grows downward.
void RuinsBossFlame::place() {
    const double heading = (dir + 10 * std::sin(M_PI * wave)) * M_PI / 180;
    x = origin_x + std::cos(heading) * lngth;
    y = origin_y - std::sin(heading) * lngth;
}

void RuinsBossFlame::on_step() {
    image_add = std::fmod(image_add + 0.2, 2.0);
    image_index = 2 * image_id + std::floor(image_add);
    wave += 0.25;
    place();
    // One hurt from the whole fire every 30 frames, whatever the input lock.
    if (timer(1) >= 1) return;
    if (burns_with_input_only() && input_globals().control != 1) return;
    hero::Hero* h = hero::the_hero();
    if (!h || !rt().in_circle(x, y - 8, 8, kind::player)) return;
    // All flames of the same kind start the cooldown together, before the hero's height is looked
    // at, so a flame he jumps over also begins the 30 frames.
    rt().each(kind(), [](Entity& f) { f.set_timer(1, hurt_cooldown); });
    if (h->player_height > 16 || h->player_jump != 0) return;
    play_haptic(43);
    worlds::strike_hero(*h, burn_shares());
}

void RuinsBossFlame::on_timer(int n) {
    if (n == 0) destroy();
}

// A dying flame may leave a fire on the tile beneath it; with no tile there, none is made.
void RuinsBossFlame::on_destroy() {
    const KindNumber fk = fire_kind();
    if (fk == no_kind || rng().real() >= fire_chance) return;
    board::Tile* t = board::tile_at(x, y);
    if (!t) return;
    Entity* fire = rt().create(fk, t->x, t->y);
    if (!fire) return;
    fire->set_field("goal_lerp", Value(1.0));
    // A tile never holds two fires.
    if (rt().in_circle(fire->x, fire->y, 8, fk, fire)) fire->destroy();
}

void RuinsBossFlame::on_draw() {
    // Only the picture is raised; the test for the hero stays at the flame's place on the ground.
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, 1, 1, 0, gfx::c_white, image_alpha);
}

// --- the trail ---

void RuinsBossFlameEffect::on_create() {
    sprite_index = sprites().get("spr_ruins_boss_trail", 16, 16, 4);
    image_speed = 0.5;
    depth = -y;
    set_timer(0, 60);
}

void RuinsBossFlameEffect::on_timer(int n) {
    if (n == 0) destroy();
}

// The trail lasts 60 frames at most and goes out early where it touches a pond.
void RuinsBossFlameEffect::on_step() {
    if (rt().meeting(*this, x, y, kind::ruins_pond)) destroy();
}

}  // namespace pelg::bosses::ruins
