// The hero's ability poses as the player meets them: the mage's spell, the knight's shout
// and charge and the monk's shield take the place of his class picture; while he shows one
// the fight stands still (the foe's blow waits for the pose to end), and when a spell ends on
// his own turn he takes up his swing again at full speed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "abilities/skill_button.hpp"
#include "foes/enemy.hpp"
#include "state/frame_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "state/progression_globals.hpp"

namespace pelg::abilities::test {
namespace {

using hero::test::HeroStage;

constexpr double button_x = 460 + 56, button_y = 8 + 56;

// Hero indices: 6 x line + 3 x gender + rank.
constexpr double knight_male = 13, knight_female = 16, paladin_female = 17, monk_female = 22, saint_male = 20,
                 mage_male = 25, wizard_female = 29;

// A hero of a class with a slot-two ability, on a column of straights facing up, and the
// skill button; with `foe`, a real enemy on the tile ahead, which he starts to fight.
struct PoseStage {
    HeroStage s;
    hero::Hero* h = nullptr;
    foes::Enemy* foe = nullptr;
    SkillButton* button = nullptr;

    PoseStage(double player, double ability, bool with_foe = false, double foe_attack = 0, double foe_agility = 0) {
        s.lay_all("S90");
        ProgressionGlobals& g = progression_globals();
        g.player = player;
        g.energy = g.max_energy = 50;
        g.armor_strength = 0;
        g.player_attack = 2;
        g.weapon_attack = 5;
        g.player_agility = 1;
        g.player_luck = -1000;  // no criticals, no dodges
        g.ability_slot_one = g.ability_slot_three = 0;
        g.ability_slot_two = ability;
        g.ability_level_two = 1;
        g.ability_cooldown = progression::ability_cooldown_frames(ability, 1);
        g.weapon_effects = {0, 0, 0, 0, 0};
        if (with_foe) {
            foe = static_cast<foes::Enemy*>(s.rt().create(kind::enemy, HeroStage::cx(2), HeroStage::cy(4)));
            foe->energy = foe->max_energy = foe->lost_energy = 1000;
            foe->attack = foe_attack;
            foe->agility = foe_agility;
            foe->sprite_index = sprites().find("spr_enemy_slime");
        }
        h = s.hero_at(2, 5);
        if (with_foe) h->move_speed = 0;
        button = static_cast<SkillButton*>(s.rt().create(SkillButton::kind_number, 460, 8));
    }
    // A tap at a scene point: pressed in the next frame, released in the one after.
    void tap(double x, double y) { s.tap(x - s.rt().view().x, y - s.rt().view().y); }
    void tap_button() { tap(s.rt().view().x + button_x, s.rt().view().y + button_y); }
    std::string shown() const { return sprites().info(h->sprite_index).name; }
};

// The frame at which the hero's energy first falls, counted from now, within `limit` frames
// (-1 if it never does).
int frames_to_foes_blow(PoseStage& p, int limit) {
    const double energy = progression_globals().energy;
    for (int i = 1; i <= limit; ++i) {
        p.s.step();
        if (progression_globals().energy != energy) return i;
    }
    return -1;
}

TEST(AbilityPoses, TheFoesBlowWaitsForTheMagesSpellToEnd) {
    // The foe strikes first; the player casts an Ice Lance at it early in its wind-up. The
    // blow then falls the pose's 30 frames later than in the same fight without the cast.
    long long blow_at[2] = {};
    for (int cast = 0; cast < 2; ++cast) {
        SCOPED_TRACE(cast);
        PoseStage p(mage_male, progression::kIceLance, true, 1, 5);
        p.s.step(3);
        ASSERT_EQ(p.h->player_combat, 1);
        ASSERT_EQ(p.h->combat_player_attack, 0) << "the quicker foe strikes first";
        p.tap_button();
        ASSERT_EQ(p.button->pressed, 1);
        if (cast == 1) {
            p.tap(p.foe->x, p.foe->y - 24);
            ASSERT_TRUE(p.button->cooling_down()) << "the lance was cast";
            EXPECT_EQ(p.shown(), "spr_mage_male_spell");
            const double wind_up = p.foe->image_index;
            ASSERT_LT(wind_up, 4);
            p.s.step(20);
            EXPECT_EQ(p.foe->image_index, wind_up) << "the wind-up stands still through the spell";
            EXPECT_EQ(p.shown(), "spr_mage_male_spell");
        }
        ASSERT_GT(frames_to_foes_blow(p, 200), 0);
        blow_at[cast] = p.s.game().frame();
        EXPECT_TRUE(p.h->shows_class_picture());
    }
    EXPECT_EQ(blow_at[1] - blow_at[0], 30);
}

TEST(AbilityPoses, ASpellOnHisOwnTurnEndsInAFreshSwingAtFullSpeed) {
    // He strikes first; the player casts a Fireball halfway through his swing. The swing
    // stands still through the spell; when it ends he takes up the swing from its start at
    // his full walking-speed factor, and his blow falls one whole swing later.
    PoseStage p(wizard_female, progression::kFireball, true, 1);
    p.s.step(3);
    ASSERT_EQ(p.h->player_combat, 1);
    ASSERT_EQ(p.h->combat_player_attack, 1);
    p.tap_button();
    p.tap(p.foe->x, p.foe->y - 24);
    ASSERT_TRUE(p.button->cooling_down());
    EXPECT_EQ(p.shown(), "spr_wizard_female_spell");
    const double energy = p.foe->energy;
    ASSERT_TRUE(p.s.game().step_until([&] { return p.h->status_slow <= 0; }, 40));
    EXPECT_TRUE(p.h->shows_class_picture());
    EXPECT_EQ(p.h->status_slowness, 1) << "the factor snaps back, it does not creep up from 0";
    EXPECT_EQ(p.h->combat_player_attack, 1) << "his turn is still his";
    EXPECT_EQ(p.foe->energy, energy);
    // His blow ends the swing and hands the turn over.
    int blow = -1;
    for (int i = 1; i <= 60 && blow < 0; ++i) {
        p.s.step();
        if (p.h->combat_player_attack == 0) blow = i;
    }
    EXPECT_EQ(blow, 20) << "a whole swing of 20 frames";
}

struct PoseCase {
    const char* name;
    double player;
    double ability;
    const char* picture;
    int frames;  // the picture's frame count
    int held;    // frames he stands still in it (0: the Charge, which runs)
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class ButtonPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(ButtonPose, ThePressShowsThePoseOfHisRankUntilItEnds) {
    const PoseCase& c = GetParam();
    PoseStage p(c.player, c.ability);
    p.s.step(5);
    ASSERT_TRUE(p.h->shows_class_picture());
    const double speed = p.h->move_speed;
    p.tap_button();
    ASSERT_TRUE(p.button->cooling_down());
    EXPECT_EQ(p.shown(), c.picture);
    const SpriteInfo& info = sprites().info(p.h->sprite_index);
    EXPECT_FALSE(info.placeholder);
    EXPECT_EQ(info.frames, c.frames);
    if (c.held > 0) {
        // The tap's two frames are the pose's first two.
        EXPECT_EQ(p.h->status_slowness, 0);
        const double y = p.h->y;
        p.s.step(c.held - 3);
        EXPECT_EQ(p.shown(), c.picture);
        EXPECT_EQ(p.h->y, y) << "he stands still in the pose";
        p.s.step();
        EXPECT_TRUE(p.h->shows_class_picture()) << "for " << c.held << " frames";
        p.s.step(30);
        EXPECT_LT(p.h->y, y) << "and walks on after it";
        return;
    }
    // The Charge: three times his speed, two frames a facing while he runs up, then his
    // speed and his class picture back when timer 4 ends.
    EXPECT_EQ(p.h->move_speed, 3 * speed);
    p.s.step(10);
    EXPECT_EQ(p.shown(), c.picture);
    EXPECT_GE(p.h->image_index, 2);
    EXPECT_LT(p.h->image_index, 4) << "the frames of the facing 90";
    ASSERT_TRUE(p.s.game().step_until([&] { return p.h->timer(4) < 1; }, 60));
    EXPECT_TRUE(p.h->shows_class_picture());
    EXPECT_EQ(p.h->move_speed, speed);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ButtonPose,
    ::testing::Values(PoseCase{"KnightShout", knight_male, progression::kShout, "spr_knight_male_shout", 28, 30},
                      PoseCase{"PaladinShout", paladin_female, progression::kShout, "spr_paladin_female_shout", 28, 30},
                      PoseCase{"KnightCharge", knight_female, progression::kCharge, "spr_knight_female_charge", 8, 0},
                      PoseCase{"PaladinCharge", paladin_female, progression::kCharge, "spr_paladin_female_charge", 8,
                               0},
                      PoseCase{"MonkShield", monk_female, progression::kHolyShield, "spr_monk_female_shield", 28, 20},
                      PoseCase{"SaintShield", saint_male, progression::kHolyShield, "spr_saint_male_shield", 28, 20}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

TEST(AbilityPoses, EveryClassThatTakesAPoseHasItsPictureInTheFrameLayoutOfThePose) {
    HeroStage s;
    const char* ranks[][2] = {{"knight", "paladin"}, {"monk", "saint"}, {"mage", "wizard"}};
    const struct {
        int line;  // into ranks
        const char* pose;
        int frames;
    } poses[] = {{0, "shout", 28}, {0, "charge", 8}, {1, "shield", 28}, {2, "spell", 28}};
    for (const auto& pose : poses)
        for (const char* rank : ranks[pose.line])
            for (const char* gender : {"male", "female"}) {
                const std::string name = std::string("spr_") + rank + "_" + gender + "_" + pose.pose;
                SCOPED_TRACE(name);
                const SpriteId id = sprites().find(name);
                ASSERT_NE(id, no_sprite);
                EXPECT_FALSE(sprites().info(id).placeholder);
                EXPECT_EQ(sprites().info(id).frames, pose.frames);
                // The feet stand where the class picture's do.
                const SpriteInfo& body = sprites().info(sprites().find(std::string("spr_") + rank + "_" + gender));
                EXPECT_EQ(sprites().info(id).origin_x, body.origin_x);
                EXPECT_EQ(sprites().info(id).origin_y, body.origin_y);
            }
}

}  // namespace
}  // namespace pelg::abilities::test
