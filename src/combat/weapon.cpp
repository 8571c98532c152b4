/*
 * Turns the hero's facing, class line and weapon number into what is drawn of his weapon. The
 * lookups by class line and weapon yield a picture set and a hit picture, which
 * `get_weapon_sprite` stores on the hero. `get_weapon_ani` copies one facing's keyframes into
 * `weapon_ani`, and `weapon_pose` blends them by the hero's current frame into the three lerp
 * fields. The keyframes must be loaded for a new facing before the pose is taken, or the swing is
 * blended from the previous facing's numbers.
 */
#include "combat/weapon.hpp"

#include <algorithm>
#include <cmath>

#include "board/walker.hpp"
#include "hero/hero.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/hero_index.hpp"
#include "state/progression_globals.hpp"

namespace pelg::combat {

namespace {

// The keyframes of one facing: x, y and angle of keyframes 0 to 3.
struct Keyframe {
    double x, y, angle;
};
// Rows follow the facing index computed in `get_weapon_ani`, columns the keyframe. Angles are
// blended as plain numbers, so their sign chooses the way round: facing 270 goes from 0 to -180
// through -90, where a 180 would turn the other way.
constexpr Keyframe pose_table[4][4] = {
    {{0, -8, 0}, {-8, -24, 90}, {8, -8, 0}, {4, -4, -45}},        // facing 0
    {{20, -12, 0}, {20, -24, 45}, {24, -16, 0}, {20, -8, -90}},   // facing 90
    {{0, -8, 90}, {8, -24, 0}, {-8, -8, 135}, {-4, -4, 180}},     // facing 180
    {{16, -8, 0}, {8, -8, -180}, {16, -8, -90}, {24, -12, -45}},  // facing 270
};

constexpr std::string_view level_sets[5] = {"spr_weapon_noble", "spr_weapon_rogue", "spr_weapon_fighter",
                                            "spr_weapon_acolyte", "spr_weapon_trickster"};
constexpr std::string_view caravan_sets[5] = {"spr_weapon_noble_caravan", "spr_weapon_rogue_caravan",
                                              "spr_weapon_fighter_caravan", "spr_weapon_acolyte_caravan",
                                              "spr_weapon_trickster_caravan"};

}  // namespace

std::string_view hit_picture_name(double number) {
    if (number == hit_blade) return "spr_hit_blade";
    if (number == hit_claw) return "spr_hit_claw";
    if (number == hit_bite) return "spr_hit_bite";
    if (number == hit_orb) return "spr_hit_orb";
    if (number == hit_legendary) return "spr_hit_legendary";
    return "spr_hit_blunt";
}

SpriteId hit_picture(double number) { return sprites().get(hit_picture_name(number), 16, 16, 6); }

double weapon_hit_picture(int class_line, double weapon) {
    // Tested ahead of the class line because weapon 10 has the same hit picture in every line.
    if (weapon == 10) return hit_legendary;
    switch (static_cast<progression::ClassLine>(class_line)) {
    case progression::ClassLine::noble:
        return weapon == 7 ? hit_blade : hit_blunt;
    case progression::ClassLine::rogue:
    case progression::ClassLine::fighter:
        return weapon == 5 ? hit_blunt : hit_blade;
    case progression::ClassLine::acolyte:
        return hit_blunt;
    case progression::ClassLine::trickster:
        if (weapon == 6) return hit_blade;
        if (weapon == 8) return hit_orb;
        return hit_blunt;
    }
    return hit_blunt;
}

std::string_view weapon_set_name(int class_line, bool caravan) {
    // Clamped because the value indexes five-entry tables: a line of 7 reads entry 4, one of -1
    // entry 0.
    const int line = std::clamp(class_line, 0, 4);
    return caravan ? caravan_sets[line] : level_sets[line];
}

void get_weapon_ani(hero::Hero& h, double direction) {
    int facing = -1;
    if (direction == 0) facing = 0;
    else if (direction == 90) facing = 1;
    else if (direction == 180) facing = 2;
    else if (direction == 270) facing = 3;
    if (facing < 0) return;
    for (int k = 0; k < 4; ++k) {
        h.weapon_ani[0][k] = pose_table[facing][k].x;
        h.weapon_ani[1][k] = pose_table[facing][k].y;
        h.weapon_ani[2][k] = pose_table[facing][k].angle;
    }
}

void get_weapon_sprite(hero::Hero& h) {
    const ProgressionGlobals& g = progression_globals();
    const int index = std::clamp(static_cast<int>(g.player), 0, 29);
    const int line = static_cast<int>(progression::class_line_of(index));
    const bool caravan = has_runtime() && rt().scene() == scene::caravan;
    h.weapon_sprite =
        sprites().get(weapon_set_name(line, caravan), weapon_frame_size, weapon_frame_size, weapon_frames);
    h.weapon_effect = hit_picture(weapon_hit_picture(line, g.player_weapon));
}

WeaponPose weapon_pose_at(const double (&ani)[3][4], double frame, double block) {
    // With block 0 and frame 4.25, r is 1.25, so keyframes 1 and 2 are mixed with t 0.25; for
    // facing 0 x becomes -8 + 16 x 0.25 = -4 and the angle 67.5. Once r reaches 3 both indices are
    // 3 and the last keyframe is held.
    const double r = std::clamp(frame - (block + 3), 0.0, 3.0);
    const int a = static_cast<int>(std::floor(r));
    const int b = static_cast<int>(std::floor(std::min(r + 1, 3.0)));
    const double t = frame - std::floor(frame);
    auto blend = [&](int row) { return ani[row][a] + (ani[row][b] - ani[row][a]) * t; };
    return {blend(0), blend(1), blend(2)};
}

void weapon_pose(hero::Hero& h) {
    // Outside combat, or with no energy left, the lerp fields keep their last values.
    if (h.player_combat != 1 || progression_globals().energy <= 0) return;
    const WeaponPose p = weapon_pose_at(h.weapon_ani, h.image_index, hero::Hero::facing_block(h.new_direction));
    h.weapon_x_lerp = p.x;
    h.weapon_y_lerp = p.y;
    h.weapon_a_lerp = p.angle;
}

}  // namespace pelg::combat
