/*
 * Registers and runs the flower, the vine pieces and the unseen crawler that links them. A
 * flower's timer creates a crawler and gives it the flower's id; the crawler lays a bud, then at
 * each growth firing turns the piece under it into a stem and puts a new tip in the next cell. The
 * tip's angle is the only record of the direction of growth, so the crawler reads it back from the
 * board each time. A finished vine gets an end flower whose vine flag is cleared, which stops the
 * chain. Each piece sways and dies on its own.
 */
#include "worlds/dark_forest/thorny_vines.hpp"

#include <cmath>

#include "board/board_geometry.hpp"
#include "board/tile.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/input_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

namespace {

std::vector<FieldAccess> flower_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("vine", &EnemyMoonlightFlower::vine));
    return f;
}

std::vector<FieldAccess> vine_fields() {
    std::vector<FieldAccess> f = foes::opponent_fields();
    f.push_back(field("base", &EnemyThornyVine::base));
    f.push_back(field("angle", &EnemyThornyVine::angle));
    f.push_back(field("swing", &EnemyThornyVine::swing));
    f.push_back(field("swing_up", &EnemyThornyVine::swing_up));
    f.push_back(field("start", &EnemyThornyVine::start));
    return f;
}

const bool registered = [] {
    bool ok = register_kind<EnemyMoonlightFlower, foes::Enemy>({.fields = flower_fields()});
    ok = register_kind<EnemyThornyVine, foes::Enemy>({.fields = vine_fields()}) && ok;
    ok = register_kind<ForestVineCrawler, Entity>(
             {.groups = {kind::move},
              .fields = {field("steps", &ForestVineCrawler::steps), field("moved", &ForestVineCrawler::moved)}}) &&
         ok;
    return ok;
}();

// A heading brought into 0 to 359 degrees.
double wrap(double a) {
    // fmod keeps the sign of its first argument, so -90 becomes 270 only by the added 360.
    // Rounding lets callers compare headings with ==.
    a = std::fmod(a, 360);
    if (a < 0) a += 360;
    return std::round(a);
}

EnemyThornyVine* vine_at(double x, double y) {
    return static_cast<EnemyThornyVine*>(rt().at_point(x, y, kind::enemy_thorny_vine));
}

// The half side of a vine piece's box: it covers the middle of its cell, as a foe's feet do.
constexpr double vine_half = 48;

}  // namespace

double corner_angle(double from, double to) {
    struct Turn {
        int from, to, angle;
    };
    // One corner picture serves both ways through it: coming in at 0 and leaving at 90 joins the
    // left and top sides, and so does coming in at 270 and leaving at 180, so both give 90.
    constexpr Turn turns[] = {{0, 90, 90},     {0, 270, 180}, {90, 180, 180}, {90, 0, 270},
                              {180, 270, 270}, {180, 90, 0},  {270, 0, 0},    {270, 180, 90}};
    const int f = static_cast<int>(wrap(from)), t = static_cast<int>(wrap(to));
    for (const Turn& turn : turns)
        if (turn.from == f && turn.to == t) return turn.angle;
    return from;
}

bool vine_can_enter(double x, double y, double heading) {
    const double nx = x + lengthdir_x(board::cell_size, heading), ny = y + lengthdir_y(board::cell_size, heading);
    return !rt().at_point(nx, ny, kind::rigid) && !vine_at(nx, ny) && board::is_on_screen(nx, ny);
}

// --- the flower ---

void EnemyMoonlightFlower::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    image_yscale = 0.5;  // it grows in
    vine = 1;
    // The delay gives whoever created the flower time to set vine to 0 before the timer reads it.
    set_timer(vine_timer, 2);
}

void EnemyMoonlightFlower::on_timer(int n) {
    foes::Enemy::on_timer(n);
    // The timer is not re-armed here, so a flower whose firing comes while control is off gets no
    // second try from this handler.
    if (n != vine_timer || input_globals().control != 1 || vine != 1) return;
    if (auto* c = rt().create<ForestVineCrawler>(x, y)) c->flower = id();
}

void EnemyMoonlightFlower::on_destroy() {
    // Only the piece on this tile goes. If the crawler is still here, its next growth finds
    // nothing to extend and it ends as well.
    if (EnemyThornyVine* v = vine_at(x, y)) v->destroy();
    foes::Enemy::on_destroy();
}

// --- a vine piece ---

void EnemyThornyVine::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
    // The look's sprite is fetched again by name with 15 pictures, enough for five bases of three
    // swing frames.
    sprite_index = sprites().get(sprites().info(sprite_index).name, 32, 32, 15);
    mask = Mask::centred_square(vine_half);
    swing = rng().real_range(swing_low, swing_high);
    swing_up = rng().whole(0, 1);
    depth = 1000;  // it lies on its tile, under what stands there
}

void EnemyThornyVine::on_step() {
    if (energy <= 0) {
        hero::Hero* h = hero::the_hero();
        // The hero must leave the fight before the piece is destroyed, and only if this piece is
        // the one he is fighting.
        if (h && h->player_enemy.id() == id()) h->cancel_fight();
        levelflow_globals().stat_vines_destroyed += 1;
        destroy();  // no experience, no loot, not a defeated foe
        return;
    }
    if (!board::tile_at(x, y)) {
        destroy();
        return;
    }
    if (start == 1) base = vine_start;
    if (swing_up == 1) {
        swing += swing_step;
        // The small tolerance catches sums of 0.1 that land just short of the limit, and the snap
        // keeps swing in range. With base 6, floor(base + swing) then gives only frames 6, 7 and
        // 8.
        if (swing >= swing_high - 0.00001) swing = swing_high, swing_up = 0;
    } else {
        swing -= swing_step;
        if (swing <= swing_low + 0.00001) swing = swing_low, swing_up = 1;
    }
    image_index = base + swing;
    image_angle = angle;
    image_blend = tint_red > 0 ? gfx::c_red : gfx::c_white;
    tint_red = std::max(0.0, tint_red - 0.05);
}

void EnemyThornyVine::on_draw() {
    gfx::draw_sprite_ext(sprite_index, std::floor(base + swing), x, y, 1, 1, angle, image_blend, image_alpha);
    draw_status_pictures();
}

// --- the crawler ---

void ForestVineCrawler::on_create() {
    visible = false;
    steps = rng().whole(0, 1) == 0 ? 3 : 6;
    moved = 0;
    // The bud has to be there before the first growth, which takes its direction from the bud's
    // angle.
    set_timer(start_timer, 5);
    set_timer(growth_timer, static_cast<int>(first_growth));
}

void ForestVineCrawler::on_timer(int n) {
    if (n == start_timer) lay_bud();
    else if (n == growth_timer) grow();
}

void ForestVineCrawler::lay_bud() {
    auto* bud = rt().create<EnemyThornyVine>(x, y);
    if (!bud) return;
    // Up (90) is listed once and the other sides twice, so it is drawn 1 time in 7 and each of the
    // others 2 in 7.
    constexpr double sides[] = {0, 0, 90, 180, 180, 270, 270};
    double side = 0;
    for (int i = 0; i < side_tries; ++i) {
        side = sides[rng().whole(0, 6)];
        if (vine_can_enter(x, y, side)) break;
    }
    // If no try found an open side, the bud keeps the last one drawn.
    bud->base = vine_bud;
    bud->angle = side;
}

void ForestVineCrawler::grow() {
    audio_play_pitch("sfx_vine_grow");
    bool laid = false;
    for (int i = 0; i < growth_tries; ++i) {
        EnemyThornyVine* old = vine_at(x, y);
        // The piece to grow from was destroyed, so the vine stops here without an end flower.
        if (!old) {
            destroy();
            return;
        }
        const double old_dir = old->angle;
        double dir = old_dir;
        // The first step follows the bud's side without a turn, so all its tries test the same
        // cell; later steps draw a new turn per try.
        if (moved == 1) {
            constexpr double turns[] = {-90, 0, 90};
            dir = wrap(old_dir + turns[rng().whole(0, 2)]);
            // Near the top, a vine already heading up is sent left or right, and one that would
            // turn up goes straight on: at y 320, heading 0 with a turn of 90 stays 0.
            if (dir == 90 && y < top_band) {
                if (wrap(old_dir) == 90) dir = rng().whole(0, 1) == 0 ? 0 : 180;
                else dir = old_dir;
            }
        }
        dir = wrap(dir);
        if (!vine_can_enter(x, y, dir)) continue;
        const bool turned = dir != wrap(old_dir);
        if (moved == 1) {
            old->base = turned ? vine_corner : vine_straight;
        } else {
            old->base = vine_start;
            old->start = 1;
        }
        if (turned) old->angle = corner_angle(old_dir, dir);
        x += lengthdir_x(board::cell_size, dir);
        y += lengthdir_y(board::cell_size, dir);
        moved = 1;
        if (auto* tip = rt().create<EnemyThornyVine>(x, y)) {
            tip->angle = dir;
            tip->base = vine_tip;
            // The tip takes over the swing of the piece before it, so the whole vine sways in
            // step.
            tip->swing = old->swing;
            tip->swing_up = old->swing_up;
        }
        laid = true;
        break;
    }
    set_timer(growth_timer, static_cast<int>(growth_every));
    steps -= 1;
    Entity* f = rt().find(flower);
    // The limit is four cells of 128 pixels, so a straight vine with 6 steps ends on its fifth, at
    // 640. Once the flower is gone this test no longer applies.
    const bool strayed = f && std::hypot(f->x - x, f->y - y) > stray_limit;
    // A firing that laid nothing ends the vine even with steps left.
    if (steps > 0 && laid && !strayed) return;
    const board::Tile* t = board::tile_at(x, y);
    const double cx = t ? t->x : board::cell_centre(x), cy = t ? t->y : board::cell_centre(y);
    if (!rt().at_point(cx, cy, kind::enemy_moonlight_flower))
        if (auto* end = rt().create<EnemyMoonlightFlower>(cx, cy)) end->vine = 0;
    destroy();
}

}  // namespace pelg::worlds
