#pragma once
// The weapon in the hero's hand: the pose table of his swing (`get_weapon_ani`), the pose
// of a drawn frame blended between its keyframes, and the weapon picture set and hit
// picture that his class line and weapon give him (`get_weapon_sprite`).
//
// A picture set holds one frame per weapon number (0 to 10); each class line has one set
// for the levels and one for the caravan.
#include <string_view>

#include "hero/hero_hooks.hpp"
#include "platform/runtime/sprites.hpp"

namespace pelg::combat {

// The hit pictures by their numbers; the hero's weapons use the blade, the blunt, the orb
// and the legendary picture, enemies also 530 and 531.
inline constexpr double hit_blade = 528, hit_blunt = 529, hit_claw = 530, hit_bite = 531, hit_orb = 532,
                        hit_legendary = 534;
// The picture of a hit picture number (the blunt one for a number without its own).
SpriteId hit_picture(double number);
std::string_view hit_picture_name(double number);

// The hit picture of a class line's weapon.
double weapon_hit_picture(int class_line, double weapon);
// The weapon picture set of a class line (0 noble to 4 trickster), in the caravan or not.
std::string_view weapon_set_name(int class_line, bool caravan);
inline constexpr int weapon_frames = 11;
inline constexpr int weapon_frame_size = 16;

// Fills `weapon_ani` with the keyframes of facing 0, 90, 180 or 270; any other heading
// leaves it as it was.
void get_weapon_ani(hero::Hero& h, double direction);
// Sets `weapon_sprite` and `weapon_effect` from the hero index, his weapon and the scene.
void get_weapon_sprite(hero::Hero& h);

// The weapon's offset and angle at a hero frame within the swing of a facing.
struct WeaponPose {
    double x = 0, y = 0, angle = 0;
};
WeaponPose weapon_pose_at(const double (&ani)[3][4], double frame, double block);
// The pose of this frame into `weapon_x_lerp`, `weapon_y_lerp`, `weapon_a_lerp`.
void weapon_pose(hero::Hero& h);

}  // namespace pelg::combat
