/*
 * Runs the temple's locked gate, the levers that open it, the energy lines between them, and
 * skeletons that rise again from their bones. The left gate half does the work: it makes the walls
 * and the right half, works out how many levers it needs and takes them from the level plan. A
 * lever makes its own line, binds to the nearest gate and adds one to that gate's count when
 * pulled. When the count matches, the gate removes the lines and slides its halves apart on a
 * timer.
 */
#include "worlds/temple/temple_gates_levers_energy_path_and_skeletons.hpp"

#include <algorithm>
#include <cmath>

#include "board/tile_occupants.hpp"
#include "foes/enemy_kinds.hpp"
#include "foes/opponent_fields.hpp"
#include "frame/sound.hpp"
#include "ids/board_kinds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/real.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/board_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::worlds {

namespace {

const bool registered = [] {
    const std::vector<KindNumber> standing{kind::move, kind::rigid, kind::solid};
    bool ok = register_kind<TempleGateOne, board::Block>(
        {.groups = {kind::move, kind::rigid},
         .fields = {field("levers", &TempleGateOne::levers), field("active_levers", &TempleGateOne::active_levers)}});
    ok = register_kind<TempleGateTwo, Entity>({.groups = standing}) && ok;
    ok = register_kind<TempleWall, Entity>({.groups = standing}) && ok;
    ok = register_kind<TempleLever, Entity>(
             {.groups = {kind::move},
              .fields = {field("bound", &TempleLever::bound), field("gate_up", &TempleLever::gate_up),
                         field("activated", &TempleLever::activated)}}) &&
         ok;
    ok = register_kind<TempleEnergyPath, Entity>(
             {.groups = {kind::move},
              .fields = {field("gate_y", &TempleEnergyPath::gate_y), field("has_gate", &TempleEnergyPath::has_gate),
                         field("end_id", &TempleEnergyPath::end_id)}}) &&
         ok;
    ok = register_kind<EnemySkeleton, foes::Enemy>({.fields = foes::opponent_fields()}) && ok;
    ok = register_kind<TempleBones, loot::Unobtainable>(
             {.fields = {field("height", &TempleBones::height), field("z_speed", &TempleBones::z_speed),
                         field("fric", &TempleBones::fric), field("rattling", &TempleBones::rattling)}}) &&
         ok;
    return ok;
}();

constexpr double middle = 384;
constexpr double line_depth = 15000;  // over the tiles, under what stands on them

}  // namespace

// The further into the level, the more levers: progress 45 of 200 is 0.225 and needs 2. Each bound
// belongs to the step above it, so 0.3 needs 3 and 0.6 needs 4.
int levers_needed(double fraction) {
    if (!(fraction >= 0.1)) return 1;  // NaN counts as the start
    if (fraction < 0.3) return 2;
    if (fraction < 0.6) return 3;
    return 4;
}

// ---------------------------------------------------------------- the gate

void TempleGateOne::on_create() {
    board::Block::on_create();
    sprite_index = sprites().get("spr_temple_gate", 64, 48, 1);
    image_speed = 0;
    const double w = rt().scene_state().width;
    // The walls come before the levers, as a lever's energy path takes the gate's line from the
    // first wall it finds.
    rt().create(kind::temple_wall, 64, y);
    rt().create(kind::temple_wall, w - 64, y);
    if (Entity* two = rt().create(kind::temple_gate_two, x + 384, y)) other_gate = two->id();
    active_levers = 0;
    const double width = plan_globals().level_plan.width();
    // An empty plan has no width to divide by and counts as the start, one lever. The number must
    // stand before `fetch_levers` runs, which works out from it how many are missing.
    levers = levers_needed(width > 0 ? board_globals().progress / width : 0);
    fetch_levers();
}

void TempleGateOne::fetch_levers() {
    Grid& plan = plan_globals().level_plan;
    const double progress = board_globals().progress;
    if (!(progress >= 0 && progress < plan.width())) return;  // no row of the plan (NaN included)
    const int row = static_cast<int>(progress);
    // At most one round a lever the gate can need: the first round takes every lever of the
    // rows, so later ones find nothing more.
    const int short_by = std::min(4, static_cast<int>(levers) - rt().count(kind::temple_lever));
    for (int round = 0; round < short_by; ++round) {
        for (int j = 0; j < fetch_rows; ++j) {
            if (row + j < 0 || row + j >= plan.width()) continue;
            for (int lane = 0; lane < plan.height(); ++lane) {
                const Value cell = plan.get(row + j, lane);
                if (!cell.is_number() || !real_eq(cell.number(), kind::temple_lever)) continue;
                // Lane 2 with j = 1 gives x 320 and a y one cell of 128 further up than the gate.
                rt().create(kind::temple_lever, 64 + 128.0 * lane, y - 128.0 * j);
                // The cell is blanked so that a later round or another gate does not make the same
                // lever again.
                plan.set(row + j, lane, Value(-1.0));
            }
        }
    }
}

void TempleGateOne::on_step() {
    board::Block::on_step();
    if (!alive() || active_levers != levers) return;
    set_timer(0, 5);
    rt().each(kind::temple_energy_path, [](Entity& e) { e.destroy(); });
    levers = opening;
    levelflow_globals().stat_temple_gate_opened += 1;
}

// Slides the halves one step apart every 30 frames, the first time 5 frames after the last lever
// counts. The timer is set again before the move, and the slide ends when the left half's `x`
// falls below 0, which destroys both halves.
void TempleGateOne::on_timer(int n) {
    board::Block::on_timer(n);
    if (n != 0) return;
    set_timer(0, 30);
    Entity* two = rt().find(other_gate);
    x -= step_width;
    if (two) two->x += step_width;
    shake_view(10);
    audio_play_pitch("sfx_explosion");
    play_haptic(75);
    if (x < 0) {
        if (two) two->destroy();
        destroy();
    }
}

void TempleGateOne::on_draw() { gfx::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, gfx::c_white, image_alpha); }

void TempleGateTwo::on_create() {
    sprite_index = sprites().get("spr_temple_gate", 64, 48, 1);
    image_speed = 0;
    image_xscale = -1;  // the left half's picture, mirrored
}

void TempleGateTwo::on_draw() {
    depth = -y;
    draw_self();
}

void TempleWall::on_create() {
    sprite_index = sprites().get("spr_temple_wall", 32, 48, 2);
    image_speed = 0;
    image_index = x < middle ? 0 : 1;
}

void TempleWall::on_outside_view() {
    // It has no part in the level once the board has carried it below the view.
    if (bounds().top > rt().view().y + rt().view().h) destroy();
}

void TempleWall::on_draw() {
    depth = -y;
    draw_self();
}

// ---------------------------------------------------------------- the lever

void TempleLever::on_create() {
    sprite_index = sprites().get("spr_temple_lever", 16, 16, 2);
    image_speed = 0;
    image_index = 0;
    gate = {};
    bound = gate_up = activated = 0;
    rt().create(kind::temple_energy_path, x, y);
}

void TempleLever::on_step() {
    depth = -y;
    // Tried again each step until a gate exists; a pull made before that stays in `gate_up` and is
    // counted once the lever is bound.
    if (bound == 0) {
        if (Entity* g = rt().nearest(x, y, kind::temple_gate_one)) {
            gate = g->id();
            bound = 1;
        }
    }
    if (bound == 1 && gate_up == 1 && activated == 0) {
        // The cast holds because `gate` takes its id from a search for that kind alone.
        // `activated` then keeps one pull from counting again at every step.
        if (auto* g = static_cast<TempleGateOne*>(rt().find(gate))) g->active_levers += 1;
        activated = 1;
    }
    if (y + 128 > rt().scene_state().height) destroy();
}

void TempleLever::on_pressed(const TouchEvent&) {
    if (!input_on() || image_index != 0) return;
    image_index = 1;
    gate_up = 1;
    audio_play_pitch("sfx_turn_lever");
    play_haptic(24);
}

void TempleLever::on_draw() {
    gfx::draw_sprite_ext(sprites().get("spr_shadow_small", 16, 8, 1), 0, x, y + 16, 1.5, 1.5, 0, gfx::c_white, 1);
    draw_self();
}

// ---------------------------------------------------------------- the energy path

void TempleEnergyPath::on_create() {
    sprite_index = sprites().get("spr_temple_energy_line", 16, 4, 1);
    image_speed = 0;
    depth = line_depth;
    if (Entity* w = rt().first(kind::temple_wall)) {
        gate_y = w->y;
        has_gate = 1;
    }
    build_way();
}

// Lays out the line as a list of angles from the lever: a half step sideways toward the middle, a
// half step up, then full steps of 128. The way is built as if the gate lay above; `on_draw` turns
// the rises round when it lies below.
void TempleEnergyPath::build_way() {
    way.clear();
    double d_x;
    if (x < middle) {
        way.push_back(0);
        // `d_x` follows the x of the line's end: a lever at 320 puts it at 384, between two lanes.
        d_x = x + 64;
    } else {
        way.push_back(180);
        d_x = x - 64;
    }
    way.push_back(90);
    int count = 1;
    // The rises a view of this height needs, held to what the line can hold (8 for a view
    // whose height makes no sense).
    const double view_h = rt().view().h;
    // The cap comes before the cast, so a huge height cannot overflow the int. A view of 960 needs
    // 7.5 rises, rounded up to 8.
    const int rises = std::isfinite(view_h) && view_h > 0
                          ? static_cast<int>(std::min(std::ceil(view_h / 128), double(most_entries)))
                          : 8;
    while (count < rises && static_cast<int>(way.size()) < most_entries) {
        const double last = way.back();
        double next = 90;
        if (real_eq(last, 90)) {
            constexpr double any[] = {0, 90, 180};
            // Near the sides only a rise is allowed: with levers at the lane centres the line's
            // end stays between 128 and 640.
            next = (d_x > 576 || d_x < 192) ? 90 : any[rng().whole(0, 2)];
            count += 1;
        } else if (real_eq(last, 0)) {
            // A sideways run goes on or turns up but never back, so the line does not cover
            // itself.
            next = d_x > 576 ? 90 : (rng().whole(0, 1) == 0 ? 0 : 90);
        } else {
            next = d_x < 192 ? 90 : (rng().whole(0, 1) == 0 ? 90 : 180);
        }
        if (real_eq(next, 0)) d_x += 128;
        if (real_eq(next, 180)) d_x -= 128;
        way.push_back(next);
    }
}

void TempleEnergyPath::on_step() {
    if (Entity* w = rt().first(kind::temple_wall)) {
        gate_y = w->y;
        has_gate = 1;
    } else {
        has_gate = 0;
    }
    end_id = std::fmod(end_id + 1, 3);
}

void TempleEnergyPath::on_draw() {
    const SpriteId spark = sprites().get("spr_temple_energy_spark", 8, 8, 3);
    const bool below = has_gate == 1 && y > gate_y;
    const bool above = has_gate == 1 && !below;
    double px = x, py = y;
    for (std::size_t i = 0; i < way.size(); ++i) {
        double dir = way[i];
        if (above && real_eq(dir, 90)) dir = 270;
        const bool first_two = i < 2;
        gfx::draw_sprite_ext(sprite_index, 0, px, py, first_two ? 1 : 2, 1, dir, gfx::c_white, image_alpha);
        const double step = first_two ? 64 : 128;
        px += lengthdir_x(step, dir);
        py += lengthdir_y(step, dir);
        // Drawing stops at the first joint that nears or passes the gate: from 1000, below a gate
        // at 400, a line that only rises has joints at 936, 808, 680, 552 and 424, and 424 is the
        // first within 128. Without a gate the whole line is drawn, with no spark.
        if ((below && py - gate_y < 128) || (above && py > gate_y)) {
            gfx::draw_sprite(spark, end_id, px, py);
            return;
        }
    }
}

// ---------------------------------------------------------------- the skeleton and its bones

void EnemySkeleton::on_create() {
    foes::Enemy::on_create();
    foes::wear_look(*this, foes::foe_look(kind_number));
}

void EnemySkeleton::on_timer(int n) {
    // Its tile is only reopened, never reshaped toward its neighbours.
    if (n == tile_timer) {
        board::object_check_tile(*this, board::CheckTile::open);
        lost_energy = energy;
        return;
    }
    foes::Enemy::on_timer(n);
}

void EnemySkeleton::on_destroy() {
    // Only a skeleton out of energy leaves bones; one removed for another reason leaves none.
    if (energy <= 0) rt().create(kind::temple_bones, x, y);
    foes::Enemy::on_destroy();
}

void TempleBones::on_create() {
    loot::Unobtainable::on_create();
    const bool dark = !real_eq(worldmap_globals().newgameplus, 0);
    sprite_index = sprites().get(dark ? "spr_temple_bones_dark" : "spr_temple_bones", 32, 16, 3);
    image_speed = 0;
    image_index = 0;
    speed = 0;
    fric = rng().real_range(0.05, 0.12);
    height = 0;
    z_speed = 0;
    rattling = 0;
    set_timer(0, still_frames);
}

void TempleBones::on_timer(int n) {
    if (n != 0) return;
    // One timer serves both stages: its first run starts the rattle, its second puts a new
    // skeleton in the bones' place, whose own defeat leaves bones again.
    if (rattling == 0) {
        rattling = 1;
        image_speed = 0.2;
        set_timer(0, rattle_frames);
        return;
    }
    rt().create(kind::enemy_skeleton, x, y);
    destroy();
}

void TempleBones::on_step() {
    loot::Unobtainable::on_step();
    depth = 0;
}

void TempleBones::on_draw() {
    const double s = 1 + height * 0.005;
    gfx::draw_sprite_ext(sprite_index, image_index, x, y - height, s, s, 0, gfx::c_white, 1);
}

}  // namespace pelg::worlds
