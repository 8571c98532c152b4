/*
 * Runs the forest boss as a cycle of goo, bombs and a jump, broken by a stun in which it can be
 * attacked. `step_state` plays the current state each frame and starts timers 1 and 2 for the
 * shots and timer 10 for the next state; `on_timer` throws the shots and makes the change. As the
 * energy falls, the shots grow in number and come faster. Height and ground position move apart:
 * `on_step` applies gravity while `step_jump` slides the boss to its goal. After the defeat
 * `killed` stops the cycle, but a jump under way is finished.
 */
#include "bosses/forest/forest_boss.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "state/board_globals.hpp"
#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "bosses/forest/forest_boss_parts.hpp"
#include "state/input_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/sound.hpp"
#include "frame/text.hpp"
#include "hero/hero_walker.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses {

namespace {

constexpr double puff_distance = 48;
constexpr int puff_count = 5;
constexpr double barrier_size = 192;

double dcos(double degrees) { return std::cos(degrees * std::numbers::pi / 180); }
double dsin(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }

std::vector<FieldAccess> forest_boss_fields() {
    std::vector<FieldAccess> f = framed_boss_fields();
    f.push_back(field("jump_lerp", &ForestBoss::jump_lerp));
    f.push_back(field("old_x", &ForestBoss::old_x));
    f.push_back(field("old_y", &ForestBoss::old_y));
    f.push_back(field("goal_x", &ForestBoss::goal_x));
    f.push_back(field("goal_y", &ForestBoss::goal_y));
    f.push_back(field("blob_amount", &ForestBoss::blob_amount));
    f.push_back(field("bomb_amount", &ForestBoss::bomb_amount));
    return f;
}

const bool registered = register_kind<ForestBoss, Boss>({.collides = {kind::player}, .fields = forest_boss_fields()});

// A `max_energy` of 0 counts as no energy left, which avoids a division by zero.
double share_left(const ForestBoss& b) { return b.max_energy > 0 ? b.energy / b.max_energy : 0; }

}  // namespace

// The four helpers take the share of energy left, from 1 down to 0. Blobs go from 5 to 10, bombs
// from 3 to 6, goo waits from 30 frames to 20 and bomb waits from 90 to 30. Halves round up: at
// 0.5 the blobs are 7.5, so 8, and the bombs 4.5, so 5.
int ForestBoss::blobs_for(double share) { return static_cast<int>(std::lround(10 - 5 * share)); }
int ForestBoss::bombs_for(double share) { return static_cast<int>(std::lround(6 - 3 * share)); }
int ForestBoss::goo_cadence(double share) { return static_cast<int>(std::lround(20 + 10 * share)); }
int ForestBoss::bomb_cadence(double share) { return static_cast<int>(std::lround(30 + 60 * share)); }

ForestBoss::ForestBoss() {
    // The body on the ground round the tile corner it stands on: it reaches into the
    // middle of the four tiles round it (so the hero fights it from any of them) and
    // touches a hero walking past its front.
    mask.shape = Mask::Shape::rectangle;
    mask.left = -44;
    mask.right = 44;
    mask.top = -56;
    mask.bottom = 48;
}

// The fight opens in the jump state, high above its spot. With `jump_lerp` at 1 and the goal on
// its own place it drops straight down, and the usual landing code starts the cycle.
void ForestBoss::on_create() {
    Boss::on_create();
    sprite_index = sprites().get("spr_forest_boss", 24, 44, 5);
    energy = max_energy = start_energy;
    attack = agility = 0;
    level = 10;
    experience = 0;
    boss_hurt = "sfx_bug_hurt";
    attack_possible = 0;
    state = jump;
    phase = 0;
    initial_scream = 0;
    stun_index = 0;
    height = start_height;
    z_speed = start_z_speed;
    jump_lerp = 1;
    old_x = goal_x = x;
    old_y = goal_y = y;
    blob_amount = 5;
    bomb_amount = 3;
    image_speed = 0;
    image_index = 2;
    // The emitter belongs to this boss and is freed both in `on_destroy` and in `on_scene_end`.
    barrier_ = particle_horde_barrier(*this);
}

// The height starts above 0 because gravity runs only then, and at 0 `step_state` could take the
// boss for landed. A higher `first_column` narrows the choice toward the right: 3 leaves columns 3
// and 4.
void ForestBoss::start_jump(int first_column) {
    z_speed = 10;
    height = 11;
    audio_play("sfx_evade_hit");
    // Keeps the goal out of the lowest rows, yet leaves at least one: a view 1280 high gives 10 -
    // 3 = 7.
    const int rows = std::max(1, static_cast<int>(std::floor(rt().view().h / 128)) - 3);
    const int c = static_cast<int>(rng().whole(std::clamp(first_column, 1, 4), 4));
    const int r = static_cast<int>(rng().whole(1, rows));
    // This is the middle of a cell; the goal is 64 further both ways, on the corner where four
    // tiles meet. Column 3 and row 2 give (448, 320) and, with no tile there, the goal (512, 384).
    const double px = 64 + 128.0 * c, py = 64 + 128.0 * r;
    // The tile over the cell; where none lies there (the board scrolling past), the cell itself.
    if (const board::Tile* t = board::tile_at(px, py)) {
        goal_x = t->x + 64;
        goal_y = t->y + 64;
    } else {
        goal_x = px + 64;
        goal_y = py + 64;
    }
    jump_lerp = 0;
    old_x = x;
    old_y = y;
    if (board::Walker* h = hero::hero_walker(); h && h->player_combat != 0) h->cancel_fight();
}

// Stops the shot timers and the cycle, so that nothing is thrown during the stun. Timer 3 then
// leads back: `end_stun` starts timer 10, which turns the stun into a jump.
void ForestBoss::shock() {
    state = stunned;
    set_timer(3, stun_length);
    for (int n : {1, 2, 10}) set_timer(n, -1);
    audio_play("sfx_bug_scream", 0.6);
    show_line(text_get("LV_forestbossvulnerable"));
}

void ForestBoss::on_timer(int n) {
    Boss::on_timer(n);
    // During a defeat timers 5 and 6 belong to the shared rules and must not reach the cycle
    // below.
    if (defeat_timer(n)) return;
    const double share = share_left(*this);
    switch (n) {
    case 10:
        // The cycle rests while the hero is down; his revival starts timer 10 again.
        if (state == state_hero_down) return;
        // The `else` chain allows one change per timer; separate tests would run on from goo
        // through bombs to the jump at once.
        if (state == goo) state = bombs;
        else if (state == bombs) state = jump;
        else if (state == jump) state = goo;
        else if (state == stunned) state = jump;
        if (state == goo) blob_amount = blobs_for(share);
        else if (state == bombs) bomb_amount = bombs_for(share);
        else if (state == jump) start_jump(1);
        break;
    case 3:
        end_stun(true);
        break;
    case 2:
        rt().create<ForestBossBomb>(x, y + throw_offset);
        image_index = 1.6;
        bomb_amount -= 1;
        break;
    case 1:
        rt().create<ForestBossGoo>(x, y + throw_offset);
        image_index = 1.6;
        blob_amount -= 1;
        break;
    default:
        break;
    }
}

// `x` and `y` are worked out anew from both ends on each call, so a shift of the boss alone would
// be lost in the next frame. From 384 to 512, a `jump_lerp` of 0.25 gives 416.
void ForestBoss::step_jump(double rate) {
    if (jump_lerp >= 1) return;
    jump_lerp = std::min(1.0, jump_lerp + rate);
    x = old_x + (goal_x - old_x) * jump_lerp;
    y = old_y + (goal_y - old_y) * jump_lerp;
    // The board carries the boss in the controller's end step, as it carries the tile the
    // jump aims at; the start and the goal go along with both, by what the board moves.
    const worlds::Point drift = worlds::scroll_motion();
    old_x += drift.x;
    old_y += drift.y;
    goal_x += drift.x;
    goal_y += drift.y;
}

// Once below 66 % of its energy, the boss leaves the left side by jumping to column 3 or 4. This
// may cut a stun short: timer 3 is stopped, so `end_stun` does not run, and `start_jump` ends the
// hero's fight instead. The state set to `jump` keeps the next frame from starting the escape
// over.
void ForestBoss::edge_escape() {
    if (!(energy < max_energy * first_gift_share && energy > 0)) return;
    if (x >= escape_x || state == jump || state == state_hero_down) return;
    for (int n : {1, 2, 3, 10}) set_timer(n, -1);
    state = jump;
    start_jump(3);
}

// Begins after the first heart gift has raised `phase`. While input is on the speed is written
// again each step, which also replaces the slower speed set at the hero's revival.
void ForestBoss::phase_scroll() {
    if (phase <= 0 || input_globals().control != 1) return;
    if (board::Controller* c = board::controller()) {
        c->static_speed = 1;
        c->world_speed = 1;
        c->speed_bonus = 0;
    }
    board_globals().world_speed_start = board_globals().world_speed_end = arena_scroll;
}

void ForestBoss::step_state() {
    const double share = share_left(*this);
    attack_possible = state == stunned ? 1 : 0;
    if (state == goo || state == bombs) {
        image_speed = 0.05;
        if (state == goo) {
            // The timer is started only when idle; setting it in each frame would push the shot
            // back for ever. When no blobs are left, timer 10 takes over in the same way.
            if (timer(1) < 1 && blob_amount > 0) set_timer(1, goo_cadence(share));
            if (blob_amount <= 0 && timer(10) < 1) set_timer(10, goo_pause);
        } else {
            if (timer(2) < 1 && bomb_amount > 0) set_timer(2, bomb_cadence(share));
            if (bomb_amount <= 0 && timer(10) < 1) set_timer(10, bomb_pause);
        }
    } else if (state == jump) {
        image_speed = 0;
        step_jump(jump_step);
        image_index = height > 0 ? 2 : 0;
        // Both the fall and the slide must be done. Starting timer 10 below keeps the landing
        // sound and smoke from repeating while the pause runs.
        if (height <= 0 && jump_lerp >= 1 && timer(10) < 1) {
            audio_play("sfx_boss_land");
            play_haptic(40);
            const double a = static_cast<double>(rng().whole(0, 359));
            for (int i = 0; i < puff_count; ++i) {
                // The puffs sit 60 degrees apart from a random start, with x and y shaken
                // separately by up to 15 degrees, so they form a loose ring.
                const double ax = a + 60 * i + static_cast<double>(rng().whole(-15, 15));
                const double ay = a + 60 * i + static_cast<double>(rng().whole(-15, 15));
                rt().create<ForestBossSmoke>(x + puff_distance * dcos(ax), y - puff_distance * dsin(ay));
            }
            set_timer(10, land_pause);
        }
    } else if (state == stunned) {
        image_speed = 0;
        image_index = 3;
        // At 0.2 a frame each star picture lasts 5 frames and the round of four 20.
        stun_index = std::fmod(stun_index + 0.2, 4.0);
        // A gift ends the stun at once. The hold sits in the `else`, as its 999 could otherwise
        // overwrite the 1.
        if (give_hearts()) set_timer(3, 1);
        else hold_stun_while_draining();
    } else if (state == state_hero_down) {
        image_speed = 0;
        image_index = 2;
        // Lets a slide that was not finished when the hero fell come to its end, at its own rate.
        step_jump(slow_jump_step);
    }
}

void ForestBoss::on_step() {
    Boss::on_step();
    // The parent's step may leave the boss no longer alive, and then nothing below may run.
    if (!alive()) return;
    fade_block();
    // Gravity and the landing.
    if (height > 0) {
        z_speed -= gravity_pull;
        height += z_speed;
        if (height < 0) {
            height = 0;
            worlds::shake_view(20);
        }
    }
    if (killed == 0) {
        edge_escape();
        phase_scroll();
    }
    defeat_step();
    scream_once(height <= 0, "sfx_bug_scream");
    if (killed == 0) {
        // Comes before `step_state`, so that a hero who falls or gets up changes what the boss
        // does in this same frame.
        hero_down_and_revived(height <= 0);
        step_state();
    } else {
        attack_possible = 0;
        step_jump(jump_step);
    }
    if (barrier_.exists()) {
        // The particles follow the body as drawn, lifted by `height`, not the shadow on the
        // ground. One comes in about half of the frames.
        const double top = y - height;
        barrier_.set_region(x - barrier_size / 2, x + barrier_size / 2, top - barrier_size / 2, top + barrier_size / 2,
                            gfx::EmitterShape::ellipse, gfx::EmitterDistribution::centre);
        if (rng().whole(0, 1) == 0) barrier_.burst(1);
    }
}

// With `grounded_only` set, the hero can pass under the boss in mid-jump unhurt.
void ForestBoss::on_collision(Entity& other) { knock_back_on_contact(other, ContactDamage::share_of_max_health, true); }

void ForestBoss::on_user(int n) {
    if (n != 1) return;
    // Has to come before the bombs are destroyed, because it is what turns the input off.
    begin_defeat(forest_defeat);
    // Every bomb on the board bursts now, harmless with input off.
    rt().each(kind::forest_boss_bomb, [](Entity& b) { b.destroy(); });
}

void ForestBoss::on_destroy() {
    barrier_.free();
    end_boss_fight();
}

// Leaving the scene frees the emitter but makes no level end, unlike the destroy handler.
void ForestBoss::on_scene_end() { barrier_.free(); }

// The block picture goes before the hurt picture, and both before the animation. The stars are
// drawn by this result too, so they vanish while a stunned boss flashes or shows its hurt picture.
double ForestBoss::shown_frame() const {
    if (block > 0) return 0;
    if (tint_red > 0) return 4;
    return image_index;
}

void ForestBoss::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_forest_boss_shadow", 24, 8, 1), 0, x, y, 1, 1, 0, gfx::c_white, 1);
    // The body grows as it rises, to 1.2 times its size at height 200, while the shadow stays on
    // the ground at full size.
    const double scale = 1 + 0.001 * height;
    const double frame = shown_frame();
    const double top = y - height;
    gfx::draw_sprite_ext(sprite_index, frame, x, top, scale, scale * image_yscale, 0, image_blend, image_alpha);
    draw_block_silhouette(frame, x, top, scale, scale * image_yscale);
    if (std::floor(frame) == 3)
        gfx::draw_sprite_ext(sprites().get("spr_forest_boss_stars", 16, 8, 4), std::floor(stun_index), x, top - 160, 1,
                             1, 0, gfx::c_white, 1);
    draw_defeat_glow(frame, x, top, scale, scale * image_yscale);
}

}  // namespace pelg::bosses
