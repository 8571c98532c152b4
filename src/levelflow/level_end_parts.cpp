/*
 * Moves the letters and jewels that other entities create, each of them drawing itself in the
 * overlay. Letters walk a curve kept in one table that is built on first use, so they share the
 * same path and differ by start point and picture. Jewels steer by the level end's layout and, on
 * arrival, write into its shown purse, which links this code back to that entity.
 */
#include "levelflow/level_end_parts.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/board_geometry.hpp"
#include "frame/sound.hpp"
#include "levelflow/level_end.hpp"
#include "levelflow/quest_rows.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"

namespace pelg::levelflow {

namespace {

const bool registered = register_kind<FlyInLetter, Entity>({.fields = {field("travelled", &FlyInLetter::travelled)}}) &&
                        register_kind<QuestLetter, FlyInLetter>() &&
                        register_kind<RewardJewel, Entity>({.fields = {field("add", &RewardJewel::add)}});

// The arc: a quadratic curve from the start to (path_dx, path_dy) that first rises a
// little, sampled finely enough that walking it by length is smooth.
constexpr int path_samples = 64;

// The control point lies at half the width and half the drop upwards, so x grows evenly while y
// first rises 18 pixels, at a quarter of the way. length holds the running sum of the chords,
// about 439 pixels in all, and lets a letter move at constant speed although the curve's parameter
// does not.
struct PathTable {
    std::array<double, path_samples + 1> x{}, y{}, length{};
    PathTable() {
        const double cx = FlyInLetter::path_dx * 0.5, cy = -FlyInLetter::path_dy * 0.5;
        for (int i = 0; i <= path_samples; ++i) {
            const double t = static_cast<double>(i) / path_samples;
            x[i] = 2 * (1 - t) * t * cx + t * t * FlyInLetter::path_dx;
            y[i] = 2 * (1 - t) * t * cy + t * t * FlyInLetter::path_dy;
            length[i] = i == 0 ? 0 : length[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
        }
    }
};

const PathTable& path_table() {
    static const PathTable t;
    return t;
}

}  // namespace

double FlyInLetter::path_length() { return path_table().length[path_samples]; }

// Finds the first sample at or beyond the distance and interpolates from the one before it.
// Starting at 1 keeps i - 1 valid, and distances outside the path are clamped to its ends.
void FlyInLetter::path_point(double distance, double& dx, double& dy) {
    const PathTable& t = path_table();
    distance = std::clamp(distance, 0.0, path_length());
    int i = 1;
    while (i < path_samples && t.length[i] < distance) ++i;
    const double span = t.length[i] - t.length[i - 1];
    const double f = span > 0 ? (distance - t.length[i - 1]) / span : 0;
    dx = t.x[i - 1] + (t.x[i] - t.x[i - 1]) * f;
    dy = t.y[i - 1] + (t.y[i] - t.y[i - 1]) * f;
}

SpriteId congratulation_letters() { return sprites().get("spr_congrats_letters", 12, 16, 11); }
SpriteId quest_letters() { return sprites().get("spr_quest_letters", 12, 16, 5); }

SpriteId FlyInLetter::letters() const { return congratulation_letters(); }
SpriteId QuestLetter::letters() const { return quest_letters(); }

// The picture does not animate, because image_index is the letter its creator sets right after
// creation.
void FlyInLetter::on_create() {
    sprite_index = letters();
    depth = letter_depth;
    image_speed = 0;
    image_alpha = 0;
}

// The cap puts the last step exactly on the end point, and landed keeps the haptic from repeating.
void FlyInLetter::on_step() {
    if (landed) return;
    travelled = std::min(travelled + path_speed, path_length());
    double dx = 0, dy = 0;
    path_point(travelled, dx, dy);
    x = xstart + dx;
    y = ystart + dy;
    if (travelled >= path_length()) {
        landed = true;
        play_haptic(landing_haptic);
    }
}

// Hidden rows are rounded up so that no part of a row touches the band: at scale 4 with the top 30
// pixels above its edge, 8 rows go and drawing starts 2 pixels below it. Alpha rises after
// drawing, so the first draw is invisible and the sixth opaque.
void FlyInLetter::on_draw_overlay() {
    const SpriteInfo& info = sprites().info(sprite_index);
    const double scale = info.art_scale;
    const double left = x - info.origin_x * scale, top = y - info.origin_y * scale;
    // Whole art rows over the band are left out.
    const double hidden = std::clamp(std::ceil((board::status_band - top) / scale), 0.0, double(info.height));
    if (hidden <= 0) gfx::draw_sprite_ext(sprite_index, image_index, x, y, 1, 1, 0, gfx::c_white, image_alpha);
    else
        gfx::draw_sprite_part_ext(sprite_index, image_index, 0, hidden, info.width, info.height - hidden, left,
                                  top + hidden * scale, 1, 1, gfx::c_white, image_alpha);
    image_alpha = std::min(image_alpha + 0.2, 1.0);
}

void RewardJewel::on_create() {
    sprite_index = sprites().get("spr_jewel", 16, 16, 8);
    depth = jewel_depth;
    image_index = static_cast<double>(rng().whole(0, 7));
    image_speed = 0;
    speed = 6;
    direction = static_cast<double>(rng().whole(0, 235));
    add = 0.01;
}

// The heading is measured with y up, hence the minus signs on the vertical parts. The growing add
// lets the pull overcome the random start: after 30 frames it is about 3.9 instead of 1.5.
void RewardJewel::on_step() {
    const double purse_y = level_end_layout(view_height()).figures;
    const double heading = std::atan2(-(purse_y - y), 512 - x);  // counterclockwise, y down
    const double pull = 1.5 + add;
    set_motion(hspeed() + pull * std::cos(heading), vspeed() - pull * std::sin(heading));
    add *= 1.2;
    // Only the height is tested, so a jewel counts wherever it crosses the line. Without a level
    // end it still sounds and goes.
    if (y < purse_y) {
        // A purse at its cap (or beyond it) stays there; below, it counts up to the cap at most.
        if (LevelEnd* end = the_level_end(); end && !(end->tmp_jewels >= LevelEnd::purse_cap))
            end->tmp_jewels = std::min(end->tmp_jewels + 1, LevelEnd::purse_cap);
        audio_play_pitch("sfx_collect_jewel");
        destroy();
    }
}

void RewardJewel::on_draw_overlay() { gfx::draw_sprite(sprite_index, image_index, x, y); }

}  // namespace pelg::levelflow
