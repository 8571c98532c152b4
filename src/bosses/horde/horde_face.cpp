/*
 * Holds the moves, looks and drawing that a form of the face calls from its own events; the form
 * decides when. A glide lives in goal_lerp, old_x and goal_x: plan_glide sets timer 1, begin_glide
 * sets the ends, and glide_step moves the face. A wall row runs from find_wall_row to
 * mark_wall_lanes or no_wall_row, and then sweep_lightning has to be called each frame, raising
 * user event 2 for place_walls whenever a lane is reached. Timer 10 hands control back to the
 * form's next decision. The looks set image_id and image_add, which animate turns into a frame and
 * the eyes' place.
 */
#include "bosses/horde/horde_face.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "board/tile.hpp"
#include "board/walker.hpp"
#include "bosses/horde/horde_pulsar_and_poison.hpp"
#include "frame/draw_utils.hpp"
#include "frame/sound.hpp"
#include "hero/hero.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/particles.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::bosses::horde {

namespace {

SpriteId pupil_picture() { return sprites().get("spr_horde_boss_pupil", 8, 8, 1); }

// The eye offsets of the four frames.
constexpr double eye_offsets[4][2] = {{50, -12}, {50, -8}, {52, 12}, {48, -16}};

}  // namespace

std::vector<FieldAccess> horde_face_fields() {
    std::vector<FieldAccess> f = framed_boss_fields();
    f.push_back(field("old_energy", &HordeFace::old_energy));
    f.push_back(field("goal_lerp", &HordeFace::goal_lerp));
    f.push_back(field("old_x", &HordeFace::old_x));
    f.push_back(field("goal_x", &HordeFace::goal_x));
    f.push_back(field("move_active", &HordeFace::move_active));
    f.push_back(field("wall_counter", &HordeFace::wall_counter));
    f.push_back(field("wall_tile", &HordeFace::wall_tile));
    f.push_back(field("show_lightning", &HordeFace::show_lightning));
    f.push_back(field("image_id", &HordeFace::image_id));
    f.push_back(field("image_add", &HordeFace::image_add));
    f.push_back(field("image_spd", &HordeFace::image_spd));
    f.push_back(field("eye_follow", &HordeFace::eye_follow));
    f.push_back(field("alt_height", &HordeFace::alt_height));
    f.push_back(field("wave", &HordeFace::wave));
    return f;
}

// The four frames are calm 0 and 1, fierce 2 and 3: the breath look gives 1, the fierce look 2 and
// the hurt look 3.
int HordeFace::shown_frame() const { return whole_as<int>(2 * image_id + std::floor(image_add)); }

void HordeFace::start_face(double start_energy) {
    energy = max_energy = start_energy;
    // Equal to the energy, so the first react_to_blows does not take the starting value for a
    // blow.
    old_energy = start_energy;
    attack = agility = experience = 0;
    height = 10;
    boss_hurt = "sfx_boss_kraken_hurt";
    state = -1;
    phase = 0;
    goal_lerp = 1;
    old_x = goal_x = x;
    move_active = 1;
    put_wall.fill(0);
    wall_counter = 0;
    wall_tile = 0;
    show_lightning = 0;
    image_id = image_add = 0;
    image_spd = 0.05;
    image_speed = 0;
    eye_follow = 1;
    eye_x = 50;
    eye_y = -12;
    wave = 0;
    set_timer(10, 90);
    smoke = particle_horde(*this);
    smoke.set_depth(-2000);
    // Thinner than the edge's smoke, so that the face stays readable through it.
    if (const gfx::ParticleKind* k = gfx::particles().kind(smoke.kind)) {
        // Changes a copy of the smoke's particle kind and sets it back under the same number,
        // which leaves its other settings as they were.
        gfx::ParticleKind thin = *k;
        thin.set_alpha(0, 0.6, 0);
        gfx::particles().set_kind(smoke.kind, thin);
    }
    // The region is set before the stream starts, so that the smoke comes from around the face
    // from the outset.
    follow_smoke();
    smoke.stream(-10);
}

void HordeFace::follow_smoke() {
    smoke.set_region(x - 128, x + 128, y - 128, y + 128, gfx::EmitterShape::ellipse, gfx::EmitterDistribution::edge);
}

// `height` stays fixed for the fight while alt_height moves the drawing alone, between 7 and 39.
// `wave` counts in half turns, so one swing up and down takes 2 / 0.05 = 40 steps.
void HordeFace::hover() {
    height = face_height;
    alt_height = 23 + 16 * std::sin(wave * std::numbers::pi);
    wave = std::fmod(wave + 0.05, 2.0);
}

void HordeFace::react_to_blows() {
    if (energy < old_energy) {
        if (hero::Hero* h = hero::the_hero()) {
            // Read before cancel_fight, which may end the very state it asks about. The throw is
            // for a hero who was fighting, stands on the ground and is not already being thrown.
            const bool fighting = h->player_combat != 0;
            h->cancel_fight();
            if (h->player_height == 0 && h->player_kick == 0 && fighting)
                board::kick_back(*h, 128, direction_360(x, y, h->x, h->y), 0, 5);
        }
        audio_play("sfx_last_boss_hurt");
    }
    old_energy = energy;
}

void HordeFace::plan_glide(int lo, int hi) {
    // Waits until no pause is running and no glide is under way, so it can be called every step
    // without restarting the timer. The draw is in seconds of 30 frames: a 2 sets 60.
    if (timer(1) < 1 && goal_lerp >= 1) set_timer(1, 30 * static_cast<double>(rng().whole(lo, hi)));
}

void HordeFace::glide_step(bool fiftieths) {
    if (goal_lerp >= 1 || move_active != 1) return;
    // The place is taken before goal_lerp advances, and a finished glide returns above. Counted in
    // fiftieths, a glide from 256 to 512 therefore rests at 506.88, and begin_glide starts the
    // next one from that x, without a jump.
    x = old_x + (goal_x - old_x) * goal_lerp;
    constexpr double step = 0.02;
    // Counted in fiftieths, the fiftieth step lands on 1 exactly and the last drawn place
    // is 49 / 50 of the way.
    const double next = fiftieths ? std::round((goal_lerp + step) / step) * step : goal_lerp + step;
    goal_lerp = std::min(1.0, next);
}

void HordeFace::begin_glide() {
    goal_lerp = 0;
    old_x = x;
    goal_x = rng().choose({256.0, 384.0, 512.0});
}

HordeFace::WallRow HordeFace::find_wall_row(KindNumber wall_kind) const {
    const hero::Hero* h = hero::the_hero();
    // With no hero the limit lies far below the board, so the search is bounded by the board's end
    // and the guard.
    const double hero_y = h ? h->y : 1e9;
    double probe_y = 448;
    WallRow row;
    row.tile = board::tile_at(64, probe_y);
    // The row moves down while a wall stands in the band around it. The walk ends at the
    // hero's row or the board's end; the guard bounds it besides (the view holds far
    // fewer rows).
    int guard = 0;
    for (; row.tile && guard < 64; ++guard) {
        const double cy = row.tile->y;
        // The band reaches 144 pixels up and down, more than the 128 between rows, so a wall in a
        // neighbouring row also rules a row out.
        if (rt().all_in_rectangle(0, cy - 144, 768, cy + 144, wall_kind).empty()) break;
        probe_y += 128;
        row.tile = board::tile_at(64, probe_y);
        if (row.tile && row.tile->y > hero_y) row.tile = nullptr;
    }
    row.walk_ran_out = row.tile && guard >= 64;
    return row;
}

void HordeFace::mark_wall_lanes(const board::Tile& row) {
    // Shuffling a fixed set guarantees three or four walls, and so at least two open lanes for the
    // hero. The set has to hold exactly `lanes` values to fit put_wall.
    std::vector<double> marks{1, 1, 1, static_cast<double>(rng().whole(0, 1)), 0, 0};
    rng().shuffle(marks);
    std::copy(marks.begin(), marks.end(), put_wall.begin());
    wall_counter = 0;
    wall_tile = row.id().value();
    wall_y = row.y;
}

void HordeFace::no_wall_row() {
    put_wall.fill(0);
    set_timer(10, 10);
}

void HordeFace::place_walls(const char* cloud_name, const char* crystal_name) {
    if (wall_counter >= 768) {
        set_timer(10, 30);
        return;
    }
    if (const Entity* t = rt().find(Id::from_value(wall_tile)); t && t->alive()) wall_y = t->y;
    const int first = whole_as<int>(std::floor(wall_counter / 128));
    const bool cloud = rng().whole(0, 1) == 0;
    // Raises a whole run of marked lanes at once, all of the same sort, and clears their marks so
    // the next lanes' events do not raise them again. With marks 1 1 0 1 1 0, lanes 0 and 1 rise
    // at counter 0, nothing at 128, and lanes 3 and 4 at 384. Each wall adds 32 frames of
    // lightning, the time the sweep needs for 128 pixels at 4 a frame.
    for (int lane = first; lane < lanes && put_wall[static_cast<std::size_t>(lane)] == 1; ++lane) {
        put_wall[static_cast<std::size_t>(lane)] = 0;
        show_lightning += 32;
        create_named(cloud ? cloud_name : crystal_name, 64 + 128.0 * lane, wall_y);
    }
}

void HordeFace::sweep_lightning() {
    // Fires before the counter moves, so lane 0 gets its event at 0. At 768 the event ends the row
    // through timer 10; the next step is capped at 770, which is no multiple of 128, so the event
    // does not fire again and keep resetting that timer.
    if (std::fmod(wall_counter, 128) == 0) event_user(2);
    wall_counter = std::min(wall_counter + wall_sweep_step, wall_sweep_end);
    if (show_lightning > 0) {
        show_lightning -= 1;
        if (!mixer().is_playing("sfx_last_boss_bolt")) mixer().play("sfx_last_boss_bolt", 0.5, true);
    }
    if (show_lightning <= 0) stop_bolt_sound();
}

void HordeFace::breathe_poison() {
    const int left = timer(10);
    // Timer 10 also brings the next decision, so its last 60 frames stay free of new clouds.
    // Counting down from 120 gives at most 20 clouds.
    if (left > 60 && left % 3 == 0) rt().create<HordePoisonCloud>(x, y + 50);
}

void HordeFace::stop_bolt_sound() {
    if (mixer().is_playing("sfx_last_boss_bolt")) mixer().stop("sfx_last_boss_bolt");
}

void HordeFace::fierce_look() {
    image_id = 1;
    image_add = 0;
    image_spd = 0;
}

void HordeFace::breath_look() {
    image_id = 0;
    image_add = 1;
    image_spd = 0;
}

// Also stops the eyes from following, so the pupils are drawn in the middle of their holes. When
// there is no tint, it changes nothing and the form can choose another look.
bool HordeFace::hurt_look() {
    if (tint_red <= 0) return false;
    image_id = 1;
    image_add = 1;
    image_spd = 0;
    eye_follow = 0;
    return true;
}

void HordeFace::animate() {
    // At 0.05 a step each of the two frames shows for 20 steps. A look that sets image_spd to 0
    // keeps its image_add and stays still.
    if (image_spd > 0) image_add = std::fmod(image_add + image_spd, 2.0);
    image_index = shown_frame();
    // shown_frame is virtual and may give a form's own numbering; the clamp keeps the eye table's
    // index within its four rows.
    const int f = std::clamp(shown_frame(), 0, 3);
    eye_x = eye_offsets[f][0];
    eye_y = eye_offsets[f][1];
}

void HordeFace::draw_hover_shadow(SpriteId shadow, double scale, double alpha) const {
    gfx::draw_sprite_ext(shadow, 0, x, y + 32, scale, scale, 0, gfx::c_white, alpha);
}

void HordeFace::draw_eye_glow(gfx::Colour colour, double alpha, double scale) const {
    const double fy = y - alt_height;
    const gfx::Colour c = gfx::draw_get_colour();
    const double a = gfx::draw_get_alpha();
    gfx::draw_set_colour(colour);
    gfx::draw_set_alpha(alpha);
    gfx::draw_rectangle(x - 80 * scale, fy - 48 * scale, x + 80 * scale, fy + 48 * scale, false);
    gfx::draw_set_colour(c);
    gfx::draw_set_alpha(a);
}

void HordeFace::draw_pupils(double scale, double alpha) const {
    double px = 0, py = 0;
    if (eye_follow == 1) {
        if (const hero::Hero* h = hero::the_hero()) {
            const double d = direction_360(x, y, h->x, h->y) * std::numbers::pi / 180;
            // The pupils move on a flat ellipse, 8 pixels sideways and 2 up or down. A hero
            // straight below is at 270 degrees, which gives py = 2, downward on the screen.
            px = 8 * std::cos(d);
            py = -2 * std::sin(d);
        }
    }
    const SpriteId pupil = pupil_picture();
    for (double side : {-1.0, 1.0})
        gfx::draw_sprite_ext(pupil, 0, x + side * eye_x * scale + px, y + eye_y * scale - alt_height + py, scale, scale,
                             0, gfx::c_white, alpha);
}

void HordeFace::draw_lightning(double scale) {
    if (show_lightning <= 0) return;
    // The row's tile may move with the board, so its y is read again for each drawing; once the
    // tile is gone, the last y seen serves. The bolt ends at x wall_counter, so its tip travels
    // with the sweep.
    if (const Entity* t = rt().find(Id::from_value(wall_tile)); t && t->alive()) wall_y = t->y;
    for (double side : {-1.0, 1.0})
        lightning_bolt(bolt_looks_, x + side * eye_x * scale, y + eye_y * scale - alt_height, wall_counter, wall_y, 30,
                       24);
}

void HordeFace::free_face_parts() {
    smoke.free();
    put_wall.fill(0);
}

}  // namespace pelg::bosses::horde
