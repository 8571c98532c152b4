// The boss parent as a child kind meets it: the trail of its bar, immunity, the hurt
// sound after a normal and a critical hit, the single defeat hand-over, and the hero's
// Fireball and Ice Lance taps, which count only while it can be attacked.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/abilities.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::bosses::test {
namespace {

using hero::test::HeroStage;

// A boss as the game's bosses are made: the parent's create, then its own values.
class StandInBoss : public Boss {
public:
    static constexpr KindNumber kind_number = 9010;
    static constexpr const char* kind_name = "test_stand_in_boss";
    int defeats = 0;
    // The box reaches 48 pixels each way from the boss's position, so a press aimed at its own x
    // and y, as in the spell tests, lands on it.
    StandInBoss() {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -48;
        mask.right = mask.bottom = 48;
    }
    // The parent's create has to run first, so that the values set here stand over whatever it
    // sets. Energy starts equal to max_energy at 50, the number the trail test expects lost_energy
    // to take over.
    void on_create() override {
        Boss::on_create();
        energy = max_energy = 50;
        attack = agility = 0;
        experience = 75;
        boss_hurt = "sfx_bug_hurt";
    }
    // The parent reports a defeat through user event 1. It is counted rather than flagged, so a
    // second hand-over would show as 2.
    void on_user(int n) override {
        if (n == 1) ++defeats;
    }
};
// Registration runs while the program's statics are set up, before a test starts; keeping the
// result lets BossStage check it before it creates the kind.
const bool registered = register_kind<StandInBoss, Boss>();

struct BossStage {
    HeroStage stage;
    StandInBoss* boss = nullptr;
    // The board is laid before the boss is created, because the parent's create acts on the tile
    // beneath it.
    BossStage() {
        EXPECT_TRUE(registered);
        stage.lay_all("S90");
        boss = stage.rt().create<StandInBoss>(HeroStage::cx(2), HeroStage::cy(4));
    }
    // Counts the plays with exactly this name since the log was last cleared; a test that wants
    // only its own plays calls clear_log first.
    int sounds(const std::string& name) const {
        int n = 0;
        for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
        return n;
    }
};

TEST(BossParent, TheTrailStartsAtTheEnergyThenWaitsTwentyFramesAndDrainsOneAFrame) {
    BossStage s;
    EXPECT_EQ(s.boss->lost_energy, 1000);
    s.stage.step();
    EXPECT_EQ(s.boss->lost_energy, 50) << "timer 11 copies the energy one frame after creation";
    s.boss->energy = 40;
    s.stage.step();
    EXPECT_EQ(s.boss->timer(0), 20);
    // Starts at 1 because the step that armed timer 0 counts as well: that one plus the twenty of
    // the timer make the 21 expected below. The cap of 40 ends the loop if the wait flag never
    // rises.
    int waited = 1;
    while (s.boss->lose_energy_wait == 0 && waited < 40) {
        s.stage.step();
        ++waited;
    }
    EXPECT_EQ(waited, 21);
    EXPECT_EQ(s.boss->lost_energy, 49);
    // The trail already lost its first point on the step that raised the flag, 50 to 49, so nine
    // more bring it to 40. There it meets the energy and the flag drops back to 0.
    s.stage.step(9);
    EXPECT_EQ(s.boss->lost_energy, 40);
    EXPECT_EQ(s.boss->lose_energy_wait, 0);
}

TEST(BossParent, NoStatusHoldsIt) {
    BossStage s;
    // Each status is set far above 1, so a plain countdown of one a frame would still leave 89; a
    // 0 after one step shows that it is wiped outright.
    s.boss->status_poison = s.boss->status_paralysis = s.boss->status_confusion = s.boss->status_blindness = 90;
    s.stage.step();
    EXPECT_EQ(s.boss->status_poison, 0);
    EXPECT_EQ(s.boss->status_paralysis, 0);
    EXPECT_EQ(s.boss->status_confusion, 0);
    EXPECT_EQ(s.boss->status_blindness, 0);
}

// A blow squashes the boss; its hurt sound plays once, when the squash passes 0.8.
struct HurtCase {
    const char* name;
    // The image_yscale given at the blow. The deeper squash takes longer to come back to 0.8, so
    // 0.6 sounds on step 5 where 0.8 sounds on step 1.
    double squash;
    int sounding_step;  // counted from the first step after the blow
};

class BossHurtSound : public ::testing::TestWithParam<HurtCase> {};

TEST_P(BossHurtSound, PlaysOnceOnItsStep) {
    const HurtCase& c = GetParam();
    BossStage s;
    // Lets the work left over from creation, such as timer 11, finish before the blow.
    s.stage.step(2);
    // The blow is written straight into the fields, with no hero striking, so a sound in the log
    // comes from the boss's own steps. The log is cleared last to leave out what played earlier.
    s.boss->energy -= 3;
    s.boss->image_yscale = c.squash;
    s.boss->tint_red = 1;
    mixer().clear_log();
    // Stays 0 until the sound is heard and then keeps the first step. The count after the loop
    // rules out a second play within the ten steps.
    int heard_at = 0;
    for (int step = 1; step <= 10; ++step) {
        s.stage.step();
        if (heard_at == 0 && s.sounds("sfx_bug_hurt") > 0) heard_at = step;
    }
    EXPECT_EQ(heard_at, c.sounding_step);
    EXPECT_EQ(s.sounds("sfx_bug_hurt"), 1);
    EXPECT_EQ(s.sounds("sfx_break_stone"), 0) << "the child's sound, not the parent's";
    EXPECT_EQ(s.boss->image_yscale, 1);
}

INSTANTIATE_TEST_SUITE_P(Hits, BossHurtSound,
                         ::testing::Values(HurtCase{"Normal", 0.8, 1}, HurtCase{"Critical", 0.6, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BossParent, TheDefeatIsHandedToTheChildOnceAndEndsTheHerosFight) {
    BossStage s;
    hero::Hero* h = s.stage.hero_at(2, 6);
    s.stage.step(2);
    // Set by hand so that its return to 0 can be seen. The energy goes below 0, not just to it, as
    // a blow stronger than the remaining health would leave it.
    h->player_combat = 1;
    s.boss->energy = -4;
    s.stage.step();
    EXPECT_EQ(s.boss->defeats, 1);
    EXPECT_EQ(s.boss->killed, 1);
    EXPECT_EQ(h->player_combat, 0);
    s.stage.step(30);
    EXPECT_EQ(s.boss->defeats, 1) << "its energy stays at or below 0, the hand-over does not repeat";
    EXPECT_TRUE(s.boss->alive()) << "the child removes it";
}

// The closed board must lie there before the boss is created. The neighbour in column 3 is checked
// too, which shows that the opening is not spread over the whole board.
TEST(BossParent, ItsCreateOpensAClosedTileUnderIt) {
    HeroStage stage;
    stage.lay_all("#");
    stage.rt().create<StandInBoss>(HeroStage::cx(2), HeroStage::cy(4));
    stage.step();
    EXPECT_FALSE(stage.tile(2, 4)->is_closed());
    EXPECT_TRUE(stage.tile(3, 4)->is_closed());
}

// The skill button (the game's own comes with the skill button; tests name a stand-in by
// its name).
Entity* armed_skill_button(HeroStage& stage) {
    // Looked up by name, so this test needs no header for the button. An unregistered kind gives a
    // null pointer, which the caller must check.
    const KindNumber k = kind_number("hud_skill_button");
    if (k == no_kind) return nullptr;
    Entity* b = stage.rt().create(k, 460, 8);
    if (b) b->set_field("pressed", Value(1));
    return b;
}

// The hook lambdas capture nothing and report through these statics, which outlive a single case.
// The counters and the target are reset before each case; the fireball's count and damage are read
// only after a fireball has written them.
struct SpellLog {
    static inline int lances = 0, fireball_calls = 0, fireball_count = 0;
    static inline double fireball_damage = 0;
    static inline foes::Opponent* target = nullptr;
};

struct SpellCase {
    const char* name;
    int ability;
    double attack_possible;
    // Used both as the boss's y and as the height of the press.
    double press_y;
    bool cast;
};

class BossSpellTap : public ::testing::TestWithParam<SpellCase> {};

TEST_P(BossSpellTap, CastsOnlyWhileItCanBeAttacked) {
    const SpellCase& c = GetParam();
    SpellHooks hooks;
    hooks.ice_lance = [](hero::Hero&, foes::Opponent& t) {
        ++SpellLog::lances;
        SpellLog::target = &t;
    };
    hooks.fireballs = [](hero::Hero&, foes::Opponent& t, int count, double damage) {
        ++SpellLog::fireball_calls;
        SpellLog::fireball_count = count;
        SpellLog::fireball_damage = damage;
        SpellLog::target = &t;
    };
    SpellLog::lances = SpellLog::fireball_calls = 0;
    SpellLog::target = nullptr;

    BossStage s;
    // The stand-ins go in once the game has filled the hooks at its boot.
    const SpellHooks saved = spell_hooks();
    spell_hooks() = hooks;
    // Slot two is filled at level 1 with a cooldown of 300, the number the button's timer 0 is
    // measured against after a cast.
    progression_globals().ability_slot_two = c.ability;
    progression_globals().ability_level_two = 1;
    progression_globals().ability_cooldown = 300;
    hero::Hero* h = s.stage.hero_at(2, 8);
    Entity* button = armed_skill_button(s.stage);
    ASSERT_NE(button, nullptr);
    s.stage.step(2);
    s.boss->attack_possible = c.attack_possible;
    // The boss is moved to the height of the press, so the tap is over it in each case. At 100 the
    // cast therefore fails because of the band, not because the press missed.
    s.boss->y = c.press_y;
    mixer().clear_log();
    s.stage.press(s.boss->x, c.press_y);
    spell_hooks() = saved;

    EXPECT_EQ(button->timer(0) >= 1, c.cast);
    EXPECT_EQ(button->get_field("pressed")->number(), 1) << "the button stays armed";
    // A cast sets the hero's status_slowness to 0 while status_slow runs for about thirty frames;
    // without a cast it keeps a value other than 0.
    EXPECT_EQ(h->status_slowness == 0, c.cast);
    const int casts = SpellLog::lances + SpellLog::fireball_calls;
    EXPECT_EQ(casts, c.cast ? 1 : 0);
    if (!c.cast) return;
    // One frame of the 300 may already have been counted down by the press, so 299 passes as well.
    EXPECT_GE(button->timer(0), 299);
    EXPECT_GE(h->status_slow, 29);
    EXPECT_EQ(SpellLog::target, s.boss);
    if (c.ability == fireball_ability) {
        EXPECT_EQ(s.sounds("sfx_fireball_cast"), 1);
        EXPECT_GT(SpellLog::fireball_count, 0);
        // The ability's damage is shared out among the fireballs: the damage of one times their
        // count must give the whole again, up to rounding.
        EXPECT_NEAR(SpellLog::fireball_damage * SpellLog::fireball_count, progression::ability_e1(fireball_ability),
                    1e-9);
    } else {
        EXPECT_EQ(s.sounds("sfx_icelance_cast"), 1);
    }
}

// Each refused case differs from a casting one in a single value: attack_possible 0, a press at
// 100, or an ability that has no effect on a boss.
INSTANTIATE_TEST_SUITE_P(Taps, BossSpellTap,
                         ::testing::Values(SpellCase{"IceLanceOnAnAttackableBoss", ice_lance_ability, 1, 512, true},
                                           SpellCase{"FireballOnAnAttackableBoss", fireball_ability, 1, 512, true},
                                           SpellCase{"IceLanceWhileUntouchable", ice_lance_ability, 0, 512, false},
                                           SpellCase{"FireballWhileUntouchable", fireball_ability, 0, 512, false},
                                           SpellCase{"InsideTheStatusBand", ice_lance_ability, 1, 100, false},
                                           SpellCase{"PersuasionDoesNothingToABoss", 5, 1, 512, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelg::bosses::test
