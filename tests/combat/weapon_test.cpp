// The weapon's pose through its swing and the pictures of its hit.
#include <gtest/gtest.h>

#include "combat/weapon.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "progression/hero_index.hpp"

namespace pelg::combat::test {
namespace {

// Pins the pose blend for heading 270 and the choice of hit picture. The fill call writes the
// hero's keyframe table first, and the pose is then read back from it at a frame counted from the
// start of the heading's block.
TEST(WeaponPose, BlendsKeyframesAndHoldsTheLastOnTheSwingsEnd) {
    hero::test::HeroStage stage;
    hero::Hero* h = stage.hero_at(2, 5);
    get_weapon_ani(*h, 270);
    const double block = hero::Hero::facing_block(270);
    // Halfway from keyframe 0 to 1: the angle passes -90, not 90.
    WeaponPose p = weapon_pose_at(h->weapon_ani, block + 3.5, block);
    EXPECT_DOUBLE_EQ(p.angle, -90);
    EXPECT_DOUBLE_EQ(p.x, 12);
    // This late in the block the last keyframe is held rather than blended onward, so exact values
    // can be expected at a fractional frame.
    p = weapon_pose_at(h->weapon_ani, block + 6.9999, block);
    EXPECT_DOUBLE_EQ(p.x, 24);
    EXPECT_DOUBLE_EQ(p.y, -12);
    EXPECT_DOUBLE_EQ(p.angle, -45);
    // Any other heading leaves the table as it was.
    get_weapon_ani(*h, 45);
    EXPECT_EQ(h->weapon_ani[2][1], -180);
}

TEST(WeaponPictures, TheHitPictureFollowsClassLineAndWeapon) {
    struct Case {
        progression::ClassLine line;
        double weapon, picture;
    };
    using progression::ClassLine;
    // Weapon 7 stands under noble and acolyte with different pictures, so the number alone can't
    // decide.
    for (const Case c : {Case{ClassLine::noble, 7, hit_blade}, Case{ClassLine::noble, 3, hit_blunt},
                         Case{ClassLine::rogue, 5, hit_blunt}, Case{ClassLine::rogue, 2, hit_blade},
                         Case{ClassLine::fighter, 10, hit_legendary}, Case{ClassLine::acolyte, 7, hit_blunt},
                         Case{ClassLine::trickster, 6, hit_blade}, Case{ClassLine::trickster, 8, hit_orb},
                         Case{ClassLine::trickster, 1, hit_blunt}}) {
        SCOPED_TRACE(c.weapon);
        EXPECT_EQ(weapon_hit_picture(static_cast<int>(c.line), c.weapon), c.picture);
    }
    // Same number twice, so the flag alone must change the name.
    EXPECT_NE(weapon_set_name(4, true), weapon_set_name(4, false));
}

}  // namespace
}  // namespace pelg::combat::test
