/*
 * Fades, animates and draws the figures, the looming face, the shard ring and the floor that a
 * talk's controller places in its scene. Each actor runs alone: on_create picks its sheet and
 * starting opacity, on_step moves opacity and frame, and the face, the ring and the floor draw
 * themselves in on_draw. Control comes from outside through `fade` and `show_boss`, reached by
 * name because they are registered here, and for the king and queen also through the talk timer. A
 * faded figure, face or floor stays in the scene at opacity 0, while the ring destroys itself.
 */
#include "story/parents_cast.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/gfx/colour.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/angles.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::story {

namespace {

// Runs once before main. ParentsTalk::close_dialogue sets `fade` through these names, so renaming
// one here breaks the closing fade. Each call stands before `&& ok`, so one failed registration
// does not skip the ones after it.
const bool registered = [] {
    // The null pointer carries only the class to take the member address from; it is not
    // dereferenced.
    const auto figure = [](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        return KindOptions{.fields = {field("fade", &T::fade)}};
    };
    bool ok = register_kind<EndingKing, Entity>(figure(static_cast<EndingKing*>(nullptr)));
    ok = register_kind<EndingQueen, Entity>(figure(static_cast<EndingQueen*>(nullptr))) && ok;
    ok = register_kind<EndingHordeBoss, Entity>({.fields = {field("show_boss", &EndingHordeBoss::show_boss)}}) && ok;
    ok = register_kind<EndingCrystalShards, Entity>(
             {.fields = {field("num", &EndingCrystalShards::num), field("fade", &EndingCrystalShards::fade)}}) &&
         ok;
    ok = register_kind<EndingBackground, Entity>({.fields = {field("fade", &EndingBackground::fade)}}) && ok;
    return ok;
}();

constexpr int figure_frames = 6;
constexpr double face_scale = 2;
// The ring's angular speeds, each equally likely.
constexpr double shard_speeds[] = {-1, -0.5, -0.25, 0.25, 0.5, 1};

}  // namespace

// With y growing downward, rot 90 lies above the centre: centre (100, 100) and dist 256 give about
// (100, -156).
ShardSpot shard_spot(double cx, double cy, double rot, double dist) {
    return {cx + lengthdir_x(dist, rot), cy + lengthdir_y(dist, rot)};
}

// --- the king and the queen ---

void ParentFigure::on_create() {
    sprite_index = sprites().get(picture_name(), 32, 32, figure_frames);
    image_index = rest_frame;
    image_speed = 0;
    image_alpha = 0;
    fade = 0;
    // Smaller depths are drawn in front, so a figure lower on the screen covers one higher up.
    depth = -y;
}

void ParentFigure::on_step() {
    // Anything but 1 fades in, so a new figure appears by itself: 40 frames at 0.025 to full, and
    // 100 frames at 0.01 to vanish.
    if (fade != 1) image_alpha = std::min(1.0, image_alpha + fade_in);
    else image_alpha = std::max(0.0, image_alpha - fade_out);
    // Timer 0 has no handler in this class; it serves as a countdown that talking() reads. Speech
    // starts from rest frame 3, and from then on the frame runs 2 to just under 6 and starts over,
    // about 20 steps a round.
    if (talking()) {
        const double last = sprites().info(sprite_index).frames;
        image_index += talk_speed;
        if (image_index >= last) image_index = first_talk_frame;
    } else {
        image_index = rest_frame;
    }
}

// --- the Horde's face ---

void EndingHordeBoss::on_create() {
    sprite_index = sprites().get("spr_horde_face", 32, 32, 4);
    image_index = 0;
    image_speed = 0;
    image_alpha = 0;
    image_xscale = image_yscale = face_scale;
    show_boss = 1;
    depth = 5000;  // behind the parents, over the floor
    shader_color_setup(ramp, gfx::make_colour_rgb(135, 95, 191), gfx::c_black);
    // A timer fires once, so on_timer has to set it again; frames 0 and 1 then alternate, one full
    // blink every 60 frames.
    set_timer(blink_timer, blink_frames);
}

void EndingHordeBoss::on_timer(int n) {
    if (n != blink_timer) return;
    image_index = image_index < 1 ? 1 : 0;
    set_timer(blink_timer, blink_frames);
}

void EndingHordeBoss::on_step() {
    // Rising from 0 to the top opacity of 0.5 takes 100 frames, as does fading away from it.
    if (show_boss == 1) image_alpha = std::min(top_alpha, image_alpha + alpha_step);
    else image_alpha = std::max(0.0, image_alpha - alpha_step);
}

void EndingHordeBoss::on_draw() {
    if (settings_globals().shader_enabled == 1) {
        shader_ramp_select(ramp, image_alpha, image_alpha, phase_divisor);
        gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, gfx::c_white, image_alpha);
        // Without the reset, whatever is drawn next would go through this ramp too.
        gfx::shader_reset();
    } else {
        gfx::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, gfx::c_white, image_alpha);
    }
}

// --- the ring of shards ---

void EndingCrystalShards::on_create() {
    // The clamp keeps the picture index below in range: 14 shards found still give a ring of 12.
    num =
        std::clamp(static_cast<double>(worldmap_globals().erinnerung.size()), 0.0, static_cast<double>(shard_pictures));
    std::vector<double> pictures;
    for (int i = 0; i < shard_pictures; ++i) pictures.push_back(i);
    // Taking the first n of a shuffled list gives every shard a different picture.
    rng().shuffle(pictures);
    const int n = static_cast<int>(num);
    // The five lists grow together and share one index. on_draw goes by their length and not by
    // `num`, so changing `num` later does not change the ring.
    for (int i = 0; i < n; ++i) {
        shard_id.push_back(pictures[static_cast<std::size_t>(i)]);
        shard_rot.push_back(static_cast<double>(rng().whole(0, 359)));
        shard_dist.push_back(static_cast<double>(rng().whole(256, 352)));
        shard_dir.push_back(shard_speeds[rng().whole(0, 5)]);
        shard_rot_plus.push_back(static_cast<double>(rng().whole(0, 359)));
    }
    sprite_index = sprites().get("spr_ending_shards", 16, 16, shard_pictures);
    image_speed = 0;
    image_alpha = 1;
    fade = 0;
    depth = 4000;
}

void EndingCrystalShards::on_step() {
    if (fade != 1) return;
    image_alpha -= fade_out;
    if (image_alpha <= 0) destroy();
}

void EndingCrystalShards::on_draw() {
    for (std::size_t i = 0; i < shard_id.size(); ++i) {
        const ShardSpot s = shard_spot(x, y, shard_rot[i], shard_dist[i]);
        // The orbit angle gains shard_dir a frame and the offset gains twice that, so the picture
        // turns against its orbit at the same rate: with 0.5, the shard moves on by 0.5 degrees
        // and its picture turns by -0.5.
        gfx::draw_sprite_ext(sprite_index, shard_id[i], s.x, s.y, 1, 1, shard_rot[i] - shard_rot_plus[i], gfx::c_white,
                             image_alpha);
        shard_rot[i] += shard_dir[i];
        shard_rot_plus[i] += 2 * shard_dir[i];
    }
}

// --- the floor ---

void EndingBackground::on_create() {
    sprite_index = sprites().get("spr_ending_floor", 32, 32, 4);
    image_speed = 0;
    image_alpha = 1;
    frame_pos = 0;
    fade = 0;
    depth = drawing_depth;
}

void EndingBackground::on_step() {
    if (fade == 1) {
        image_alpha = std::max(0.0, image_alpha - fade_out);
        // A fading floor holds its current blend, because frame_pos no longer moves.
        return;
    }
    const double frames = sprites().info(sprite_index).frames;
    frame_pos = std::fmod(frame_pos + frame_speed, frames);
}

void EndingBackground::on_draw() {
    const double frames = sprites().info(sprite_index).frames;
    // The current frame is drawn at the floor's full opacity and the next one over it by the
    // fraction. At frame_pos 3.25 of 4 frames, frame 3 lies below and frame 0, wrapped round,
    // covers it at 0.25. A full round takes 80 steps.
    const double now = std::floor(frame_pos);
    const double next = std::fmod(now + 1, frames);
    const double blend = frame_pos - now;
    gfx::draw_sprite_tiled_ext(sprite_index, now, 0, 0, 1, 1, gfx::c_white, image_alpha);
    gfx::draw_sprite_tiled_ext(sprite_index, next, 0, 0, 1, 1, gfx::c_white, image_alpha * blend);
}

}  // namespace pelg::story
