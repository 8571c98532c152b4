/*
 * Runs three desert foes that differ from the common enemy: one disguised until fought, one that
 * dodges blows and one that leaps to another tile. The leap is a relay: the worm's dive timer
 * picks a tile, spawns eight segments and removes the worm; the head digs a hole where it lands,
 * and the tail, launched later, closes the old hole and creates the next worm. That order matters,
 * because a new worm digs only when it finds no hole under it. The foes' step methods run the base
 * class first and stop if the foe did not survive it.
 */
#include "worlds/desert/desert_creatures.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "board/board_geometry.hpp"
#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/tile_occupy.hpp"
#include "board/walker.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "hero/hero_hooks.hpp"
#include "ids/board_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/input_globals.hpp"
#include "state/progression_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> mirage_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("move", &EnemyMirage::move));
    f.push_back(field("image_opacity", &EnemyMirage::image_opacity));
    return f;
}

std::vector<FieldAccess> worm_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("fought", &EnemySandworm::fought));
    return f;
}

// Each later call stands to the left of `&& ok`, so a failed registration does not keep the next
// kinds from being registered; the flag is true only if all five succeeded.
const bool registered = [] {
    bool ok = register_kind<EnemyMirage, foes::Enemy>({.fields = mirage_fields()});
    ok = register_kind<EnemyArmadillo, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    ok = register_kind<EnemySandworm, foes::Enemy>({.fields = worm_fields()}) && ok;
    ok = register_kind<DesertSandworm, Entity>(
             {.collides = {kind::player},
              .fields = {field("goal_tmp", &DesertSandworm::goal_tmp), field("goal_x", &DesertSandworm::goal_x),
                         field("goal_y", &DesertSandworm::goal_y), field("goal_lerp", &DesertSandworm::goal_lerp),
                         field("height", &DesertSandworm::height), field("z_speed", &DesertSandworm::z_speed),
                         field("wiggle", &DesertSandworm::wiggle), field("birth_hole", &DesertSandworm::birth_hole),
                         field("launched", &DesertSandworm::launched)}}) &&
         ok;
    ok = register_kind<DesertHole, Entity>({.groups = {kind::move}}) && ok;
    return ok;
}();

bool plus_game() { return worldmap_globals().newgameplus == 1; }

Entity* hole_at(double x, double y) { return rt().at_point(x, y, kind::desert_hole); }

}  // namespace

// Asks for `near` low pieces and then `near` high ones, so 5 means ten in total. The first piece
// that cannot be created ends the whole throw, the second loop included.
void throw_sand(double x, double y, int near) {
    for (int i = 0; i < near; ++i)
        if (!rt().create(kind::desert_sand_part, x + static_cast<double>(rng().whole(-32, 32)), y + 16)) return;
    for (int i = 0; i < near; ++i)
        if (!rt().create(kind::desert_sand_part, x + static_cast<double>(rng().whole(-16, 16)),
                         y - static_cast<double>(rng().whole(0, 16))))
            return;
}

// --- the mirage ---

SpriteId EnemyMirage::disguise(int draw, double gender) {
    if (draw == 0) return sprites().get("spr_desert_mirage_oasis", foes::foe_w, foes::foe_h, 1);
    // The prince sees a princess beckoning, the princess a prince.
    return sprites().get(gender == 1 ? "spr_desert_mirage_prince" : "spr_desert_mirage_princess", foes::foe_w,
                         foes::foe_h, 1);
}

void EnemyMirage::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    // Comes after wear_look so that the dark picture is the one that stays in a new game plus.
    if (plus_game()) sprite_index = sprites().get("spr_dark_enemy_mirage", foes::foe_w, foes::foe_h, foes::foe_frames);
    spr_index = disguise(static_cast<int>(rng().whole(0, 1)), progression_globals().gender);
    shadow_y = no_shadow;
    // The foe's own picture is hidden by its alpha, while the disguise lives apart in spr_index
    // and is drawn with its own opacity in on_draw.
    image_alpha = 0;
}

void EnemyMirage::on_step() {
    foes::Enemy::on_step();
    if (!alive()) return;
    if (in_fight(*this)) image_alpha = 1;  // revealed, for good
}

void EnemyMirage::on_draw() {
    foes::Enemy::on_draw();
    if (in_fight(*this) || !sprites().valid(spr_index)) return;
    move += 0.1;
    // Flips on each draw, 0.8 to 0.6 and back, which makes the disguise flicker. The exact
    // comparison works because the value only ever comes from these same literals.
    image_opacity = image_opacity == 0.8 ? 0.6 : 0.8;
    // Without the shader the same picture is drawn unwaved, so the disguise never depends on it.
    // The reset after the waved draw keeps the effect off whatever is drawn next.
    if (settings_globals().shader_enabled == 1 && gfx::shader_compiled()) {
        gfx::shader_set(gfx::Shader::wave);
        gfx::shader_set_uniform_f(gfx::shader_get_uniform(gfx::Shader::wave, "waveAmplitude"), 1.5f);
        gfx::shader_set_uniform_f(gfx::shader_get_uniform(gfx::Shader::wave, "waveFrequency"), 0.5f);
        gfx::shader_set_uniform_f(gfx::shader_get_uniform(gfx::Shader::wave, "wavePhase"), static_cast<float>(move));
        gfx::draw_sprite_ext(spr_index, 0, x, y, image_xscale, image_yscale, 0, gfx::c_white, image_opacity);
        gfx::shader_reset();
    } else {
        gfx::draw_sprite_ext(spr_index, 0, x, y, image_xscale, image_yscale, 0, gfx::c_white, image_opacity);
    }
}

// --- the armadillo ---

void EnemyArmadillo::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    shadow_y = 8;
}

void EnemyArmadillo::on_step() {
    foes::Enemy::on_step();
    if (!alive()) return;
    const hero::Hero* h = hero::the_hero();
    // False as well when there is no hero, which both guards the h->timer call below and lets a
    // curled armadillo uncurl.
    const bool heros_turn = h && h->combat_player_attack == 1;
    if (evade == 0) {
        // A negative timer counts as run out, so a try waits for both its own window and the
        // hero's timer 0.
        if (in_fight(*this) && heros_turn && timer(try_timer) < 0 && h->timer(0) < 0) {
            if (rng().real() < curl_chance) {
                evade = 1;
                image_index = curled_frame;
            }
            // The window starts whether the roll succeeded or not. Otherwise a failed roll would
            // be repeated on the next step, and a 0.3 chance would soon become a near certainty.
            set_timer(try_timer, try_window);
        }
    } else if (!heros_turn) {
        evade = 0;
    }
}

// --- the sandworm ---

void EnemySandworm::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    image_yscale = squash;
    throw_sand(x, y, 5);
    // A worm surfacing from a dive stands where the head has already dug, so it adopts that hole;
    // one placed in any other way digs its own.
    if (!hole_at(x, y)) rt().create<DesertHole>(x, y);
    // Gives 300 to 420 frames until the first dive attempt.
    set_timer(dive_timer, 30 * static_cast<double>(rng().whole(10, 14)));
}

// Adding one frame back cancels the countdown's step. Only a running timer gets it, so a dive
// timer stopped by a fight is not started again by an input lock.
void EnemySandworm::on_begin_step() {
    foes::Enemy::on_begin_step();
    // A locked input is a freeze for the dive: its clock stands until input comes back.
    if (!input_on() && timer(dive_timer) > 0) set_timer(dive_timer, timer(dive_timer) + 1);
}

void EnemySandworm::on_step() {
    foes::Enemy::on_step();
    if (!alive()) return;
    if (in_fight(*this)) {
        // Stopping the timer is backed by `fought`, which dive_timer_fired checks first, so even a
        // firing that still comes through after a fight starts no dive.
        set_timer(dive_timer, 0);
        fought = 1;
    }
}

void EnemySandworm::on_timer(int n) {
    foes::Enemy::on_timer(n);
    if (n == dive_timer && alive()) dive_timer_fired();
}

// The limits are inclusive: in a view 960 high, a tile centre may lie from y = 128 to y = 896.
// Horizontally the whole scene width counts.
bool EnemySandworm::fits_dive(const board::Tile& t) {
    if (rt().at_point(t.x, t.y, kind::rigid)) return false;
    if (t.y < 128 || t.y > rt().view().h - 64) return false;
    return t.x >= 0 && t.x <= rt().scene_state().width;
}

// Random draws are cheap and usually enough, yet they can all miss: if one tile in 100 fits, 64
// draws fail about half the time. The full scan then finds a fitting tile for certain if there is
// one, so null means that none exists.
board::Tile* EnemySandworm::dive_target() {
    const int tiles = rt().count(kind::tile);
    if (tiles <= 0) return nullptr;
    for (int i = 0; i < target_tries; ++i) {
        auto* t = dynamic_cast<board::Tile*>(rt().nth(kind::tile, static_cast<int>(rng().whole(0, tiles - 1))));
        if (t && fits_dive(*t)) return t;
    }
    // Few tiles qualify: one of them all, at equal odds.
    std::vector<board::Tile*> fitting;
    for (int i = 0; i < tiles; ++i)
        if (auto* t = dynamic_cast<board::Tile*>(rt().nth(kind::tile, i)); t && fits_dive(*t)) fitting.push_back(t);
    if (fitting.empty()) return nullptr;
    return fitting[static_cast<std::size_t>(rng().whole(0, static_cast<long long>(fitting.size()) - 1))];
}

void EnemySandworm::dive_timer_fired() {
    if (fought != 0) return;
    const board::Controller* c = board::controller();
    // A standing world or a missing controller postpones the dive by 60 to 90 frames instead of
    // cancelling it. Each early return below the `fought` check must set the timer again, or the
    // worm would never dive.
    if (!c || c->world_speed == 0) {
        set_timer(dive_timer, static_cast<double>(rng().whole(60, 90)));
        return;
    }
    if (!input_on()) {  // the lock came in this very frame: wait for input
        set_timer(dive_timer, 1);
        return;
    }
    board::Tile* target = dive_target();
    if (!target) {  // nowhere to go: it tries again a little later
        set_timer(dive_timer, static_cast<double>(rng().whole(60, 90)));
        return;
    }
    // The segments are made while the worm and its hole are still in place, because each segment
    // looks for the hole at its starting point when it is created.
    dive_onto(DesertSandworm::kind_number, x, y, *target);
    destroy();  // not a defeat: its hole stays for the tail to close
}

void EnemySandworm::dive_onto(KindNumber segment, double x, double y, const board::Tile& target) {
    // The hold on the target lasts for the whole dive; the tail removes it in arrive().
    rt().create<board::TileOccupy>(target.x, target.y);
    // Neighbours start half a unit apart, a quarter of a wave in on_draw's sin(pi * wiggle): the
    // first four sways are 0, 1, 0 and -1, so the body snakes instead of swinging as one.
    constexpr double wiggles[segment_count] = {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5};
    for (int i = 0; i < segment_count; ++i) {
        auto* s = dynamic_cast<DesertSandworm*>(rt().create(segment, x, y));
        if (!s) break;
        // The id lets launch() read the tile's position again later; the coordinates beside it
        // serve if the tile is gone by then.
        s->goal_tmp = target.id().value();
        s->goal_x = target.x;
        s->goal_y = target.y;
        // The picture frame doubles as the role that role() reads. It is set only after creation,
        // so on_create cannot tell a head from a tail.
        s->image_index = i == 0                   ? DesertSandworm::head
                         : i == segment_count - 1 ? DesertSandworm::tail
                                                  : DesertSandworm::body;
        s->wiggle = wiggles[i];
        s->visible = i == 0;
        // The head launches after 1 frame and the tail after 1 + 15 * 7 = 106. With a flight of
        // 100 frames, the head has landed before the tail leaves.
        s->set_timer(DesertSandworm::launch_timer, 1 + launch_gap * i);
    }
    play_haptic(43);
}

void EnemySandworm::on_destroy() {
    // Only a defeated worm takes its hole along. A diving worm is destroyed with energy left and
    // must leave the hole for its tail.
    if (energy <= 0)
        if (Entity* hole = hole_at(x, y)) hole->destroy();
    foes::Enemy::on_destroy();
}

// --- a segment ---

void DesertSandworm::on_create() {
    const bool dark = row().dark_in_plus_game && plus_game();
    sprite_index = sprites().get(dark ? "spr_dark_desert_sandworm" : "spr_desert_sandworm", 16, 16, 3);
    // Animation has to stand still here: an advancing image_index would turn a head into a body
    // segment and break role().
    image_speed = 0;
    speed = 0;
    height = 0;
    z_speed = 0;
    goal_lerp = 1;
    // Kept as an id and not as a position, since the hole belongs to the moving group and may have
    // shifted, or be gone, by the time the tail launches.
    if (Entity* hole = rt().at_point(x, y, row().hole)) birth_hole = hole->id().value();
    depth = -y;
    audio_play_pitch("sfx_sandworm_jump");
}

void DesertSandworm::on_timer(int n) {
    if (n == launch_timer) launch();
}

void DesertSandworm::launch() {
    // The flight starts from where the segment is now and aims at where the tile is now, as both
    // may differ from the values given at creation.
    xstart = x;
    ystart = y;
    if (auto* t = dynamic_cast<board::Tile*>(rt().find(Id::from_value(goal_tmp)))) {
        goal_x = t->x;
        goal_y = t->y;
    }
    // Must be reset together with `launched`: landed() asks for launched set and goal_lerp at 1,
    // so a launch that left it at 1 would land on the next step.
    goal_lerp = 0;
    flown = 0;
    launched = 1;
    visible = true;
    // Set afresh because fly() also runs before the launch and has been lowering z_speed all that
    // time, with height held at 0. From 5 with a fall of 0.1, the desert's segment peaks at 127.5
    // and is down to 5 on frame 100.
    z_speed = launch_rise;
    if (role() == tail) {
        if (Entity* hole = rt().find(Id::from_value(birth_hole))) {
            // The tile is looked up through the hole's position and given its new piece and paths
            // before the hole is destroyed.
            board::Tile* t = row().tail_rerolls_tile ? board::tile_at(hole->x, hole->y) : nullptr;
            if (t) {
                board::choose_tile(*t);
                board::tile_get_paths(*t);
            }
            hole->destroy();
        }
        birth_hole = 0;
    }
}

void DesertSandworm::on_step() {
    // The last flight step puts the segment on its goal, and the landing follows one step later.
    if (landed()) {
        arrive();
        return;
    }
    fly();
    depth = -y + image_index;
}

void DesertSandworm::fly() {
    if (goal_lerp < 1) {
        // Start and goal shift together with the scroll, so the interpolated path stays fixed to
        // the board while the board moves.
        const Point m = scroll_motion();
        xstart += m.x;
        ystart += m.y;
        goal_x += m.x;
        goal_y += m.y;
        // Progress comes from a whole-number count, not from adding fractions: frame 25 of 100
        // gives 0.25, so a flight from x = 100 to 500 is then at 200.
        const int frames = row().flight_frames;
        flown = std::min(frames, flown + 1);
        goal_lerp = flown >= frames ? 1.0 : static_cast<double>(flown) / frames;
        x = xstart + (goal_x - xstart) * goal_lerp;
        y = ystart + (goal_y - ystart) * goal_lerp;
        if (role() == head) image_angle = direction_360(x, y, goal_x, goal_y) + 90;
    }
    height = std::max(0.0, height + z_speed);
    z_speed -= row().fall;
}

void DesertSandworm::arrive() {
    // A body segment takes neither branch and only throws sand.
    if (role() == head) {
        rt().create(row().hole, goal_x, goal_y);
        if (row().head_digs_aloud) audio_play_pitch("sfx_sandworm_jump");
    } else if (role() == tail) {
        rt().create(row().worm, goal_x, goal_y);
        if (Entity* hold = rt().at_point(goal_x, goal_y, kind::tile_occupy)) hold->destroy();
        play_haptic(43);
    }
    throw_sand(x, y, 2);
    destroy();
}

void DesertSandworm::on_collision(Entity& other) {
    auto* h = dynamic_cast<hero::Hero*>(&other);
    // Over a desert flight the height is 5, 9.9 and 14.7 in the first three frames and the same in
    // reverse in the last three; in between it is above `reach` and passes over the hero.
    if (!h || height > reach || (row().spares_a_jump && h->player_jump != 0) || timer(hit_timer) > 0) return;
    if (h->player_height != 0 || h->player_kick != 0) return;
    set_timer(hit_timer, throw_pause);
    const HazardShares& harm = row().throw_harm;
    // Difficulty 1 to 4 maps to entries 0 to 3; values outside that range use the nearest end.
    const double share =
        harm[static_cast<std::size_t>(std::clamp(static_cast<int>(settings_globals().difficulty), 1, 4) - 1)];
    // A share of 0 stays harmless, while any positive share costs at least 1: a maximum of 10 at
    // 0.05 would give 0.5 and is raised to 1.
    const double damage = share > 0 ? std::max(1.0, hero::Hero::max_health() * share) : 0;
    board::kick_back(*h, throw_length, direction_360(x, y, h->x, h->y), damage, throw_rise);
}

void DesertSandworm::on_draw() {
    if (!sprites().valid(sprite_index)) return;
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y, 1, 1, 0, gfx::c_white, 1);
    const double scale = 1 + height * 0.005;
    // With 0.2 added on each draw, a full sway takes ten draws. It turns the head by up to 4
    // degrees and shifts the others by up to 8 pixels across the line of flight; x and y stay
    // untouched, so collisions ignore it.
    const double sway = std::sin(std::numbers::pi * wiggle);
    if (role() == head) {
        gfx::draw_sprite_ext(sprite_index, head, x, y - height, scale, scale, image_angle + sway * 4, gfx::c_white,
                             image_alpha);
    } else {
        const double side = direction_360(x, y, goal_x, goal_y) + 90;
        gfx::draw_sprite_ext(sprite_index, image_index, x + lengthdir_x(sway * 8, side),
                             y - height + lengthdir_y(sway * 8, side), scale, scale,
                             direction_360(x, y, goal_x, goal_y) + 90, gfx::c_white, image_alpha);
    }
    wiggle += 0.2;
}

// --- the hole ---

void DesertHole::on_create() {
    sprite_index = sprites().get("spr_desert_hole", 32, 32, 4);
    image_speed = 0.2;
    depth = 1001;  // in the ground, under what stands on its tile
    set_timer(tile_timer, 1);
    set_timer(grace_timer, 60);
}

void DesertHole::on_timer(int n) {
    if (n != tile_timer) return;
    if (board::Tile* t = board::tile_at(x, y)) t->set_piece(board::cross, 0);
}

void DesertHole::on_step() {
    // For its first 60 frames a hole may lie beyond the margin without being removed. After that,
    // a scene 640 wide keeps holes from x = -64 to x = 704.
    if (timer(grace_timer) > 0) return;
    const double w = rt().scene_state().width, h = rt().scene_state().height;
    if (x < -64 || y < -64 || x > w + 64 || y > h + 64) destroy();
}

}  // namespace pelg::worlds
