// The abilities' effects in play: Shout's reach and loss, the fireballs' count, damage and
// retargeting, the ice lance's and spikes' agility factors, Salvation's release, the absorb
// orb that loses its goal, and the small effects that remove themselves on time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "abilities/absorb_effect.hpp"
#include "abilities/fireball.hpp"
#include "abilities/icelance.hpp"
#include "abilities/salvation_shine.hpp"
#include "abilities/shockwave.hpp"
#include "abilities/small_effects.hpp"
#include "board/tile.hpp"
#include "foes/enemy.hpp"
#include "foes/opponent.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "platform/runtime/named.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/abilities.hpp"
#include "state/progression_globals.hpp"

namespace pelg::abilities::test {
namespace {

using hero::test::HeroStage;

// An enemy with a fixed health and agility, standing still where it is put.
// The stage's board is laid first: a foe off the board leaves at once.
foes::Enemy* foe_at(HeroStage& s, double x, double y, double health = 1000, double agility = 10) {
    if (!board::tile_at(x, y)) s.lay_all("S90");
    auto* e = static_cast<foes::Enemy*>(s.rt().create(kind::enemy, x, y));
    e->max_energy = e->energy = e->lost_energy = health;
    e->agility = agility;
    e->attack = 0;
    e->sprite_index = sprites().find("spr_enemy_slime");  // its box is what blasts and spikes meet
    return e;
}

void hold_slot_two(double ability, double level) {
    progression_globals().ability_slot_two = ability;
    progression_globals().ability_level_two = level;
}

// --- Shout ---

TEST(Shout, ItsReachGrowsWithItsLevelAndItsLossIsAThirdOfTheFullHealthAtMost99) {
    struct Reach {
        double level, scale, radius;
    };
    for (const Reach& c : {Reach{1, 4, 128}, Reach{4, 8, 256}, Reach{8, 16, 512}, Reach{10, 20, 640}}) {
        SCOPED_TRACE(c.level);
        const double scale = shout_scale(progression::get_ability_effect(progression::kShout, c.level)->value1);
        EXPECT_DOUBLE_EQ(scale, c.scale);
        EXPECT_DOUBLE_EQ(32 * scale, c.radius);
    }
    struct Loss {
        double max_energy, loss;
    };
    for (const Loss& c :
         {Loss{400, 99}, Loss{300, 99}, Loss{299, 0.33 * 299}, Loss{100, 33}, Loss{10, 3.3}, Loss{0, 0}}) {
        SCOPED_TRACE(c.max_energy);
        EXPECT_NEAR(shout_loss(c.max_energy), c.loss, 1e-9);
    }
}

TEST(Shout, TheBlastHurtsTheFoesInsideItsDiscOnceAndLeavesTheOthers) {
    HeroStage s;
    hold_slot_two(progression::kShout, 1);  // scale 4: 128 pixels
    foes::Enemy* near = foe_at(s, 400, 500, 400);
    foes::Enemy* far = foe_at(s, 400 + 200, 500, 400);
    auto* blast = static_cast<Shockwave*>(s.rt().create(Shockwave::kind_number, 400 - 100, 500));
    ASSERT_DOUBLE_EQ(blast->reach(), 128);
    s.step(5);
    EXPECT_DOUBLE_EQ(near->energy, 400 - 99);  // not 132
    EXPECT_DOUBLE_EQ(far->energy, 400);
    EXPECT_GT(near->tint_red, 0.7);  // set to 1, fading by 0.05 a frame
    // Its own sparks are made round it, and it is gone after 30 frames.
    EXPECT_GT(s.rt().count(HitEffect::kind_number), 0);
    s.step(24);
    EXPECT_EQ(s.rt().count(Shockwave::kind_number), 1);
    s.step(2);
    EXPECT_EQ(s.rt().count(Shockwave::kind_number), 0);
    EXPECT_DOUBLE_EQ(near->energy, 400 - 99);
}

// The bosses the blast hurts are the game's own kinds: each loses 50 while it can be
// attacked and nothing while its blows are blocked.
TEST(Shout, TheBlastTakesFiftyFromTheRuinsAndSeaBossesOnlyWhileTheyCanBeAttacked) {
    struct Case {
        KindNumber boss;
        double attack_possible, loss;
    };
    for (const Case& c : {Case{kind::ruins_boss, 1, 50}, Case{kind::ruins_boss, 0, 0}, Case{kind::sea_boss, 1, 50},
                          Case{kind::sea_boss, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << kinds().find(c.boss)->name << " attack_possible " << c.attack_possible);
        HeroStage s;
        hold_slot_two(progression::kShout, 1);
        s.lay_all("S90");
        // The blast is made first, so that it strikes in the frame's first step, before the
        // boss's own step changes anything.
        s.rt().create(Shockwave::kind_number, 300, 500);
        auto* boss = foes::as_opponent(s.rt().create(c.boss, 360, 500));
        ASSERT_NE(boss, nullptr);
        boss->attack_possible = c.attack_possible;
        boss->energy = 500;
        s.step(1);
        EXPECT_DOUBLE_EQ(boss->energy, 500 - c.loss);
    }
}

TEST(Shout, TheBreakablesTakeTheirTapsFromTheTable) {
    EXPECT_EQ(shout_taps(85), 10);  // a bush: ten jewels' worth
    EXPECT_EQ(shout_taps(87), 3);   // a stone
    EXPECT_EQ(shout_taps(61), 3);   // the locked dark chest: a link of its chain each
    EXPECT_EQ(shout_taps(97), 1);   // a tree
    EXPECT_EQ(shout_taps(5), 0);    // not the forest boss
    EXPECT_EQ(shout_taps(4), 0);    // enemies are hurt, not tapped
}

TEST(Shout, AChestInTheBlastBurstsOpenAndCountsAsOpenedAndALockedOneLosesItsChain) {
    HeroStage s;
    hold_slot_two(progression::kShout, 1);
    s.lay_all("S90");
    ASSERT_NE(s.rt().create(kind::chest, 400, 500), nullptr);
    ASSERT_NE(s.rt().create(kind::chest_dark_locked, 300, 500), nullptr);
    const double opened = levelflow_globals().stat_treasure_opened;
    s.step(2);
    s.rt().create(Shockwave::kind_number, 350, 500);
    s.step(2);
    EXPECT_EQ(s.rt().count(kind::chest), 0) << "the chest burst";
    EXPECT_GT(s.rt().count(kind_number("chest_part")), 0) << "its pieces fly";
    EXPECT_EQ(levelflow_globals().stat_treasure_opened, opened + 1) << "only the burst chest counts";
    EXPECT_EQ(s.rt().count(kind::chest_dark_locked), 0) << "three strikes free the dark chest";
    EXPECT_EQ(s.rt().count(kind::chest_dark), 1);
}

// --- Fireball ---

TEST(Fireball, TheCountAndDamageFollowValueOne) {
    struct Case {
        double value1;
        int count;
        double damage;
    };
    for (const Case& c : {Case{5, 1, 5}, Case{11, 2, 5.5}, Case{40, 8, 5}, Case{4, 0, 0}}) {
        SCOPED_TRACE(c.value1);
        EXPECT_EQ(fireball_count(c.value1), c.count);
        EXPECT_DOUBLE_EQ(fireball_damage(c.value1), c.damage);
    }
    // And the levels that give those values.
    EXPECT_EQ(progression::get_ability_effect(progression::kFireball, 1)->value1, 5);
    EXPECT_EQ(progression::get_ability_effect(progression::kFireball, 4)->value1, 11);
    EXPECT_EQ(progression::get_ability_effect(progression::kFireball, 10)->value1, 40);
}

TEST(Fireball, ItBurstsOnItsTargetAndTheBurstTakesItsDamageTenFramesLater) {
    HeroStage s;
    foes::Enemy* foe = foe_at(s, 400, 600, 100);
    auto* f = static_cast<Fireball*>(s.rt().create(Fireball::kind_number, 400, 300));
    f->target = Ref<Entity>(foe);
    f->damage = 5.5;
    const Ref<Entity> ball(f);
    ASSERT_TRUE(s.game().step_until([&] { return !ball; }, 300));
    EXPECT_GE(foe->fireball_hit, 29);                            // 30, less one for each time it is drawn
    EXPECT_EQ(s.rt().count(FireballExplosion::kind_number), 2);  // one on the foe, one harmless
    s.step(12);
    EXPECT_DOUBLE_EQ(foe->energy, 100 - 5.5);
}

TEST(Fireball, AFireballWhoseTargetHasGoneTurnsToTheNearestEnemyAndVanishesWhenNoneIsLeft) {
    HeroStage s;
    foes::Enemy* first = foe_at(s, 100, 900, 100);
    foes::Enemy* second = foe_at(s, 700, 300, 100);
    auto* f = static_cast<Fireball*>(s.rt().create(Fireball::kind_number, 400, 600));
    f->target = Ref<Entity>(first);
    f->damage = 5;
    s.step();
    first->destroy();
    s.step();
    EXPECT_EQ(f->target.get(), second);

    // No enemy and no boss: it vanishes, and its only burst is the harmless one.
    second->destroy();
    s.step();
    EXPECT_EQ(s.rt().count(Fireball::kind_number), 0);
    EXPECT_EQ(s.rt().count(FireballExplosion::kind_number), 1);
    EXPECT_EQ(s.rt().first(FireballExplosion::kind_number)->timer(0), -1);
}

// --- Ice Lance ---

TEST(IceLance, TheTargetKeepsSixTenthsOfItsAgilityAndAnotherFoeASpikeMeetsEightTenths) {
    HeroStage s;
    hold_slot_two(progression::kIceLance, 1);  // E1 = 4
    foes::Enemy* target = foe_at(s, 300, 500, 100, 10);
    foes::Enemy* beside = foe_at(s, 560, 500, 100, 20);
    foes::Enemy* aside = foe_at(s, 300, 660, 100, 30);  // below: the spike heading 270 meets it
    auto* lance = static_cast<Icelance*>(s.rt().create(Icelance::kind_number, 300, 380));
    lance->target = Ref<Entity>(target);
    const Ref<Entity> held(lance);
    ASSERT_TRUE(s.game().step_until([&] { return !held; }, 300));
    EXPECT_GE(target->icelance_hit, 89);  // 90, less one for each time it is drawn
    EXPECT_EQ(s.rt().count(IcelanceExplosion::kind_number), 1);
    EXPECT_GE(s.rt().count(IcelanceShard::kind_number), 4);  // E1 shards
    s.step(120);
    EXPECT_DOUBLE_EQ(target->agility, 10 * 0.6);  // the spikes skip it
    EXPECT_DOUBLE_EQ(target->energy, 100 - 4);
    EXPECT_DOUBLE_EQ(beside->agility, 20 * 0.8);
    EXPECT_DOUBLE_EQ(beside->energy, 100 - 2);
    EXPECT_DOUBLE_EQ(aside->agility, 30 * 0.8);
    // Every spike breaks and every shard fades in the end.
    ASSERT_TRUE(s.game().step_until(
        [&] {
            return s.rt().count(IcelanceSpike::kind_number) == 0 && s.rt().count(IcelanceShard::kind_number) == 0 &&
                   s.rt().count(IcelanceExplosion::kind_number) == 0;
        },
        400));
}

// --- Salvation ---

TEST(Salvation, TheShineReleasesTheFoeAbout80FramesLaterAndHealsTheLivingHero) {
    HeroStage s;
    s.lay_all("S90");
    hero::Hero* h = s.hero_at(2, 8);
    progression_globals().energy = 10;
    foes::Enemy* foe = foe_at(s, 600, 300, 50);
    const Ref<Entity> held(foe);
    start_salvation(*foe, *h, 20);  // 20 percent of 50
    EXPECT_EQ(foe->salvation, 1000);
    s.step(75);
    EXPECT_TRUE(held);
    ASSERT_TRUE(s.game().step_until([&] { return !held; }, 10));
    s.step();  // the hero's next step caps his energy at his full health
    EXPECT_NEAR(progression_globals().energy, std::min(20.0, hero::Hero::max_health()), 1e-9);
    EXPECT_EQ(s.rt().count(EnemyDeath::kind_number), 1);
    EXPECT_EQ(s.rt().count(kind::experience), 0);  // no experience for a released foe
    // The shines fade out.
    ASSERT_TRUE(s.game().step_until([&] { return s.rt().count(SalvationShine::kind_number) == 0; }, 40));
}

// --- the absorb orb ---

TEST(AbsorbOrb, ItHealsItsGoalOnArrivalAndVanishesWhenTheGoalHasGone) {
    HeroStage s;
    foes::Enemy* goal = foe_at(s, 400, 300, 100);
    goal->energy = 50;
    auto* orb = static_cast<AbsorbEffect*>(s.rt().create(AbsorbEffect::kind_number, 400, 700));
    orb->goal_id = goal->id().value();
    orb->energy = 7;
    const Ref<Entity> held(orb);
    ASSERT_TRUE(s.game().step_until([&] { return !held; }, 200));
    EXPECT_DOUBLE_EQ(goal->energy, 57);
    EXPECT_GE(goal->timer(AbsorbEffect::flash_timer), 1);

    auto* lost = static_cast<AbsorbEffect*>(s.rt().create(AbsorbEffect::kind_number, 400, 700));
    lost->goal_id = goal->id().value();
    lost->energy = 7;
    s.step(3);
    goal->destroy();
    s.step(2);
    EXPECT_EQ(s.rt().count(AbsorbEffect::kind_number), 0);
}

// --- the small effects ---

TEST(SmallEffects, EachRemovesItselfOnTime) {
    struct Case {
        const char* kind;
        int alive_at;  // still there after this many frames
        int gone_by;   // gone after this many
    };
    static constexpr Case cases[] = {
        {"hit_effect", 10, 13},           {"miss_text", 38, 41},     {"status_down", 18, 21},
        {"poison_effect", 18, 21},        {"smoke_grenade", 48, 51}, {"orb_death_effect", 38, 42},
        {"purification_emitter", 28, 31}, {"enemy_death", 58, 61},   {"impossible_situation", 18, 21},
        {"prayer_effect", 20, 50},
    };
    HeroStage s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Entity* e = create_named(c.kind, 300, 500);
        ASSERT_NE(e, nullptr);
        const Ref<Entity> held(e);
        s.step(c.alive_at);
        EXPECT_TRUE(held);
        s.step(c.gone_by - c.alive_at);
        EXPECT_FALSE(held);
    }
    // Purification's sparkles end with their animation too.
    s.step(30);
    EXPECT_EQ(s.rt().count(PurificationSparkle::kind_number), 0);
}

}  // namespace
}  // namespace pelg::abilities::test
