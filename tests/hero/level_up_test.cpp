// The level-up check: levels from full hundreds, the message of the gains after the
// health cap, the full health, the class change in place of the effect, achievement 32,
// the endless run's ability levels.
#include <gtest/gtest.h>

#include <limits>

#include <string>

#include "combat/weapon.hpp"
#include "hero/level_up.hpp"
#include "progression/hero_stats.hpp"
#include "frame/achievements.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "hero/hero_stage.hpp"
#include "progression/hero_index.hpp"
#include "state/progression_globals.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::hero::test {
namespace {

using ScopedLevelUpHooks = ::pelg::test::Scoped<level_up_hooks>;

// The hook is a plain function pointer, so the count lives outside the tests and each LevelUp case
// sets it back to 0.
int class_changes = 0;
void count_class_change(hero::Hero&, bool) { ++class_changes; }

// A hero of an index at a level, with the stats of that level.
void be(double player, double level, double experience) {
    ProgressionGlobals& g = progression_globals();
    g.player = player;
    g.gender = progression::gender_of(static_cast<int>(player));
    g.level = level;
    g.player_weapon = 0;
    g.player_armor = 0;
    progression::HeroStats s;
    progression::HeroBasis b{player, level, g.gender, 0, 0};
    progression::get_player_stats(s, b);
    // The computed maximum can lie above the cap. Capping the starting value as well means that a
    // hero already at the cap shows no gain in life.
    g.max_energy = std::min(s.max_energy, progression::kMaxEnergyCap);
    g.player_attack = s.player_attack;
    g.player_agility = s.player_agility;
    g.player_luck = s.player_luck;
    g.weapon_attack = s.weapon_attack;
    g.armor_strength = s.armor_strength;
    g.experience = experience;
    // One is far below full, so a refill cannot be missed, and a check without a level-up has to
    // leave it at 1.
    g.energy = 1;
}

// Gives an empty string when the scene has no message line, which is what a case with an empty
// message expects.
std::string shown_line(Runtime& rt) {
    auto* line = static_cast<MessageLine*>(rt.first(MessageLine::kind_number));
    return line ? line->text[0] : std::string();
}

struct LevelCase {
    const char* name;
    double player;  // hero index
    double level;
    double experience;
    const char* message;  // "" for none
    double new_level;
    double experience_left;
    int class_changes;
};

class LevelUp : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelUp, TurnsHundredsIntoLevelsAndTellsTheGains) {
    const LevelCase& c = GetParam();
    hero::test::HeroStage stage;
    get_language_english();
    ScopedLevelUpHooks hooks(LevelUpHooks{.class_change = &count_class_change, .dog_new_level = nullptr});
    class_changes = 0;
    stage.lay_all("X");
    hero::Hero* h = stage.hero_at(2, 5);
    ASSERT_NE(h, nullptr);
    // This follows hero_at because making the hero fills the energy and would overwrite the 1 set
    // here.
    be(c.player, c.level, c.experience);
    check_level_up();
    const ProgressionGlobals& g = progression_globals();
    EXPECT_EQ(g.level, c.new_level);
    EXPECT_EQ(g.experience, c.experience_left);
    EXPECT_EQ(shown_line(stage.rt()), c.message);
    EXPECT_EQ(class_changes, c.class_changes);
    const bool levelled = std::string(c.message) != "";
    // A class change takes the place of the effect, so one effect is expected only after a
    // level-up that did not call the hook.
    EXPECT_EQ(stage.rt().count(LevelUpEffect::kind_number), levelled && c.class_changes == 0 ? 1 : 0);
    if (levelled) {
        EXPECT_LE(g.max_energy, 24);
        EXPECT_EQ(g.energy, g.max_energy + g.armor_strength);
    } else {
        EXPECT_EQ(g.energy, 1);
    }
}

// The second argument is 0 for the prince and 1 for the princess, the third is the rank counted
// from 0.
constexpr double prince_noble_1 = progression::hero_index(progression::ClassLine::noble, 0, 1);
constexpr double prince_noble_0 = progression::hero_index(progression::ClassLine::noble, 0, 0);
constexpr double princess_fighter_2 = progression::hero_index(progression::ClassLine::fighter, 1, 2);

// At level 3 with 250 experience two hundreds are spent: level 5, 50 left, and one message with
// the gains of both levels added up. A stat that did not grow is left out, as luck is at level 8
// and life at level 21, where the maximum is already at its cap.
INSTANTIATE_TEST_SUITE_P(Gains, LevelUp,
                         ::testing::Values(LevelCase{"PrinceNobleNineToTen", prince_noble_1, 9, 100,
                                                     "LVL 10, LIFE+2, ATK+2, SPD+3, LCK+2", 10, 0, 0},
                                           LevelCase{"TwoLevelsInOneCallOneMessage", prince_noble_0, 3, 250,
                                                     "LVL 5, LIFE+1, ATK+1, SPD+1, LCK+1", 5, 50, 0},
                                           LevelCase{"NinetyNineDoesNothing", prince_noble_0, 3, 99, "", 3, 99, 0},
                                           LevelCase{"RankZeroAtEightStartsTheClassChange", prince_noble_0, 7, 100,
                                                     "LVL 8, ATK+1, SPD+1", 8, 0, 1},
                                           LevelCase{"PrincessFighterReachesTheHealthCap", princess_fighter_2, 19, 100,
                                                     "LVL 20, LIFE+1, ATK+2, SPD+2, LCK+1", 20, 0, 0},
                                           LevelCase{"PastTheCapNoLifeEntry", princess_fighter_2, 20, 100,
                                                     "LVL 21, ATK+1, SPD+1", 21, 0, 0}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// 200 experience takes him from 24 to 26 in one call, so the grant must not depend on the level
// being exactly 25 after the check.
TEST(LevelUpAchievement, PassingLevel25GrantsAchievement32) {
    hero::test::HeroStage stage;
    stage.lay_all("X");
    stage.hero_at(2, 5);
    be(progression::hero_index(progression::ClassLine::rogue, 0, 2), 24, 200);
    check_level_up();
    EXPECT_EQ(progression_globals().level, 26);
    stage.step(2);
    EXPECT_TRUE(achievement_earned(32));
}

// Experience beyond any play (a script, a damaged save) stops at the highest level, the
// one a save holds, instead of passing it by thousands.
TEST(LevelUp, NoLevelUpPassesTheHighestLevel) {
    hero::test::HeroStage stage;
    stage.lay_all("X");
    stage.hero_at(2, 5);
    // Taking 100 at a time from 1e300 or infinity leaves the value unchanged, so a plain
    // subtracting loop would never end on them. The finite 1e7 alone is worth 100000 levels. Each
    // starts from level 990, close to the limit.
    for (double experience : {1e7, 1e300, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(experience);
        be(progression::hero_index(progression::ClassLine::rogue, 0, 2), 990, experience);
        check_level_up();
        EXPECT_EQ(progression_globals().level, progression::kHighestLevel);
        EXPECT_LT(progression_globals().experience, 100);
    }
}

TEST(LevelUpEffectKind, BurstThenCaptionAboveTheHeroThenGone) {
    hero::test::HeroStage stage;
    stage.lay_all("X");
    hero::Hero* h = stage.hero_at(2, 5);
    be(progression::hero_index(progression::ClassLine::rogue, 0, 2), 4, 100);
    check_level_up();
    Entity* e = stage.rt().first(LevelUpEffect::kind_number);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->image_speed, 0.5);
    // The effect has to remove itself; 400 frames is the longest the test waits for that.
    EXPECT_TRUE(stage.game().step_until([&] { return stage.rt().count(LevelUpEffect::kind_number) == 0; }, 400));
    (void)h;
}

TEST(EndlessAbilityLevels, FollowTheHeroLevelWithinOneToTen) {
    struct Case {
        double level, one, two, three;
    };
    // The rows fit the level, the level less 8 and the level less 16, each held between 1 and 10.
    // Level 17 gives 17, 9 and 1, so 10, 9, 1; level 26 gives 26, 18 and 10, so 10 for all three.
    for (const Case c : {Case{10, 10, 2, 1}, Case{26, 10, 10, 10}, Case{1, 1, 1, 1}, Case{17, 10, 9, 1}}) {
        SCOPED_TRACE(c.level);
        const EndlessAbilityLevels l = endless_ability_levels(c.level);
        EXPECT_EQ(l.one, c.one);
        EXPECT_EQ(l.two, c.two);
        EXPECT_EQ(l.three, c.three);
    }
}

}  // namespace
}  // namespace pelg::hero::test
