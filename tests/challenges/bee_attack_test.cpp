// Bee Attack as a player meets it: the limit grows with the difficulty, a hive lands on its
// 52nd frame and lets out a swarm, a swarm stings only its target and goes, three stings end
// the challenge on the next frame as a loss, surviving pays 70 and counts the swarms avoided,
// and a swarm that never reaches the hero vanishes after 300 frames.
#include <gtest/gtest.h>

#include <string>

#include "challenges/bee_attack/bee_attack.hpp"
#include "challenges/challenge_play.hpp"
#include "frame/message_box.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/platform.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

BeeAttack* bee_attack() { return dynamic_cast<BeeAttack*>(the_challenge()); }

// Runs Bee Attack with its own hives stopped, so that a test places what it needs.
void start_quiet(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge02));
    ASSERT_TRUE(begin(g));
    the_challenge()->set_timer(Challenge::timer_spawn, -1);
    ASSERT_NE(bee_attack(), nullptr);
}

// A swarm right on the hero: it stings him in its first step.
void sting(Game& g) {
    ChallengePlayer* p = the_challenge_player();
    g.rt().create<ChallengeBeeSwarm>(p->x, p->y - 16);
    g.step(1);
}

std::string box_texts(Game& g) {
    std::string texts;
    g.rt().each(MessageBox::kind_number, [&](Entity& e) { texts += static_cast<MessageBox&>(e).text + "|"; });
    return texts;
}

TEST(BeeAttackRules, GivesMoreTimeOnHarderDifficulties) {
    const double seconds[] = {20, 25, 30, 40};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        ASSERT_TRUE(enter_challenge(g, scene::challenge02));
        EXPECT_EQ(the_challenge()->time_limit, seconds[d - 1] * 30);
        EXPECT_EQ(the_challenge()->energy, 3);
        EXPECT_EQ(g.rt().count(kind_number("cursor")), 0) << "no swaps in Bee Attack";
    }
}

TEST(BeeAttackHives, AHiveLandsOnItsFiftySecondFrameAndLetsOutASwarmOfSix) {
    Game g;
    start_quiet(g);
    auto* hive = g.rt().create<ChallengeBeeHive>(320, 704);
    const Id id = hive->id();
    int frames = 0;
    while (g.rt().find(id) && frames < 100) {
        g.step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 52);
    EXPECT_EQ(g.rt().count(ChallengeBeeSwarm::kind_number), 1);
    EXPECT_EQ(g.rt().count(ChallengeBee::kind_number), 6);
    EXPECT_EQ(bee_attack()->bees_avoided, 1);
}

TEST(BeeAttackStings, TheThirdStingEndsItOnTheNextFrameAsALoss) {
    Game g;
    start_quiet(g);
    caravan_globals().jewels = 300;
    worldmap_globals().challenge_list.clear();
    Challenge* c = the_challenge();
    sting(g);
    EXPECT_EQ(c->energy, 2);
    EXPECT_EQ(g.rt().count(ChallengeBeeSwarm::kind_number), 0) << "a swarm goes with its sting";
    EXPECT_EQ(the_challenge_player()->tint_red > 0, true);
    sting(g);
    g.step(5);
    EXPECT_EQ(c->phase, Challenge::phase_running);
    sting(g);
    EXPECT_EQ(c->energy, 0);
    const int left = c->timer(Challenge::timer_clock);
    EXPECT_GT(left, 100) << "plenty of time was left";
    g.step(2);
    EXPECT_EQ(c->phase, Challenge::phase_over);
    EXPECT_NE(box_texts(g).find("Challenge failed..."), std::string::npos);
    EXPECT_EQ(caravan_globals().jewels, 300);
    EXPECT_EQ(worldmap_globals().challenge_list.size(), 0);
}

// Twelve swarms released and two stings: 10 avoided on the result line, and 70 paid.
TEST(BeeAttackStings, SurvivingPaysSeventyAndCountsTheSwarmsAvoided) {
    Game g;
    start_quiet(g);
    caravan_globals().jewels = 300;
    worldmap_globals().challenge_list.clear();
    sting(g);
    sting(g);
    for (int i = 0; i < 10; ++i) g.rt().create<ChallengeBeeSwarm>(64, 960);
    EXPECT_EQ(bee_attack()->bees_avoided, 12);
    end_now(g);
    const std::string texts = box_texts(g);
    EXPECT_NE(texts.find("You did it!"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Bee Swarms Avoided: 10"), std::string::npos) << texts;
    EXPECT_EQ(caravan_globals().jewels, 370);
    EXPECT_EQ(worldmap_globals().challenge_list.size(), 1);
    EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(2.0)), 0);
    EXPECT_EQ(g.rt().count(ChallengeBeeSwarm::kind_number), 0) << "the end removes the swarms";
}

// A swarm kept from the hero vanishes after 300 frames without a sting; its bees fly off and
// are gone once outside the scene; the swarm's buzz stops with the last swarm.
TEST(BeeAttackSwarms, ASwarmThatNeverReachesTheHeroVanishesAfterTenSecondsAndItsBeesFlyOff) {
    Game g;
    start_quiet(g);
    ChallengePlayer* p = the_challenge_player();
    p->move_speed = 0;
    auto* swarm = g.rt().create<ChallengeBeeSwarm>(384, 600);
    const Id id = swarm->id();
    EXPECT_TRUE(mixer().is_playing("sfx_bee_hive"));
    int frames = 0;
    while (g.rt().find(id) && frames < 400) {
        // The hero keeps his distance.
        p->x = swarm->x + 300;
        p->y = swarm->y;
        g.step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 300);
    EXPECT_EQ(the_challenge()->energy, 3);
    EXPECT_FALSE(mixer().is_playing("sfx_bee_hive"));
    EXPECT_GT(g.rt().count(ChallengeBee::kind_number), 0);
    EXPECT_TRUE(g.step_until([&] { return g.rt().count(ChallengeBee::kind_number) == 0; }, 300));
}

TEST(BeeAttackHives, AHiveStillFallingWhenTheClockRunsOutIsRemovedAndReleasesNothing) {
    Game g;
    start_quiet(g);
    g.rt().create<ChallengeBeeHive>(320, 704);
    g.step(10);
    end_now(g);
    EXPECT_EQ(g.rt().count(ChallengeBeeHive::kind_number), 0);
    g.step(60);
    EXPECT_EQ(g.rt().count(ChallengeBeeSwarm::kind_number), 0);
}

}  // namespace
}  // namespace pelg::challenges::test
