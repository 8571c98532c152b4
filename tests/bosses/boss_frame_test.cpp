// The boss fight frame as a boss kind meets it: the defeat's timeline (explosions, the
// flash, the removal, the level end), what it pays and grants, the refused blow and its
// white flash, the knock-back's damage by rule and difficulty and its cooldown, the heart
// gifts, the hero down and revived, the first scream, and the developer key's platform.
#include "bosses/boss_frame.hpp"
#include "bosses/boss_frame_arena.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/hero_kinds.hpp"
#include "ids/loot_kinds.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "frame/achievements.hpp"
#include "frame/frame_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/level_end.hpp"
#include "loot/jewels.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "progression/progression_globals.hpp"
#include "support/harness.hpp"

namespace pelg::bosses::test {
namespace {

using hero::test::HeroStage;

// A boss made the way the story's bosses are: the frame's rules called from its handlers.
class FramedStandIn : public FramedBoss {
public:
    static constexpr KindNumber kind_number = 9149;
    static constexpr const char* kind_name = "test_framed_boss";
    // Read at the moment the defeat begins, so a test that wants other terms must set it before
    // the frame in which the energy is found at zero or below.
    DefeatPay pay = forest_defeat;
    FramedStandIn() {
        mask.shape = Mask::Shape::rectangle;
        mask.left = mask.top = -40;
        mask.right = mask.bottom = 40;
    }
    // The base runs first and these values are written over whatever it set. The tests below count
    // on the 50: the heart gifts measure their thirds against it, and the refused blow expects to
    // find it unchanged.
    void on_create() override {
        Boss::on_create();
        energy = max_energy = 50;
        attack = agility = 0;
        attack_possible = 0;
    }
    void on_timer(int n) override {
        Boss::on_timer(n);
        defeat_timer(n);
    }
    // The base step may leave the boss no longer alive, so that is asked before the fading block
    // and the defeat are stepped on it.
    void on_step() override {
        Boss::on_step();
        if (!alive()) return;
        fade_block();
        defeat_step();
    }
    // The defeat starts from user event 1; other numbers do nothing here.
    void on_user(int n) override {
        if (n == 1) begin_defeat(pay);
    }
    void on_destroy() override { end_boss_fight(); }
    // Called for the player alone, the one kind named in the registration's collides list. It
    // follows the share-of-health rule, whose numbers stand in the contact damage table further
    // down.
    void on_collision(Entity& other) override {
        knock_back_on_contact(other, ContactDamage::share_of_max_health, true);
    }
};
// Initialising this constant is what registers the kind, before a test can create one. FrameStage
// checks the result, so a failed registration shows up in each test that uses the boss.
const bool registered =
    register_kind<FramedStandIn, Boss>({.collides = {kind::player}, .fields = framed_boss_fields()});

struct FrameStage {
    HeroStage stage;
    // Owned by the runtime, which removes the boss when its defeat ends. A test that runs past
    // that point has to keep the id and look it up, since this pointer is then stale.
    FramedStandIn* boss = nullptr;
    FrameStage() {
        EXPECT_TRUE(registered);
        stage.lay_all("S90");  // straights up and down: the hero walks on without waiting
        boss = stage.rt().create<FramedStandIn>(HeroStage::cx(2), HeroStage::cy(3));
        // One frame passes before a test touches the boss, so the frames counted in the tests
        // start after this one.
        stage.step();
    }
    int count(KindNumber k) { return stage.rt().count(k); }
};

TEST(BossDefeat, ElevenTimedExplosionsTheFlashAt152AndTheEndAt182WithFiveMore) {
    FrameStage s;
    frame_globals().control = 1;
    s.boss->energy = 0;
    s.stage.step();  // the defeat is handed over in this frame
    ASSERT_EQ(s.boss->killed, 1);
    EXPECT_EQ(frame_globals().control, 0) << "input is off from the defeat on";
    // Taken while the boss still exists; the loop runs to frame 200, past the removal, where
    // reading through the pointer would be invalid.
    const Id boss = s.boss->id();
    // An explosion stays for several frames, so its id is remembered and only its first sighting
    // is written down. Several explosions born in one frame each add that frame's number again.
    std::set<double> seen;
    std::vector<int> blast_frames;
    int flash_at = -1, removed_at = -1;
    // Frame 1 is the one after the handover, so every number below counts from the defeat and not
    // from the start of the test.
    for (int after = 1; after <= 200; ++after) {
        s.stage.step();
        s.stage.rt().each(kind::forest_boss_explosion, [&](Entity& e) {
            if (seen.insert(e.id().value()).second) blast_frames.push_back(after);
        });
        if (flash_at < 0 && s.count(kind::boss_flash) > 0) flash_at = after;
        if (removed_at < 0 && !s.stage.rt().find(boss)) removed_at = after;
        // Input is checked only while the boss is still there; from the removal on, the level end
        // is in charge.
        if (removed_at < 0) {
            EXPECT_EQ(frame_globals().control, 0) << "frame " << after;
        }
    }
    // From 30 to 180 in steps of 15 gives eleven frames (30, 45, ... 180), then 182 five times:
    // sixteen entries. Comparing whole lists also catches an extra, missing or late explosion.
    std::vector<int> expected;
    for (int f = 30; f <= 180; f += 15) expected.push_back(f);
    for (int i = 0; i < 5; ++i) expected.push_back(182);
    EXPECT_EQ(blast_frames, expected);
    EXPECT_EQ(flash_at, 152);
    EXPECT_EQ(removed_at, 182);
    EXPECT_NE(levelflow::the_level_end(), nullptr) << "the level end takes over";
    EXPECT_EQ(s.count(kind::boss_flash), 0) << "the flash has faded out by then";
}

TEST(BossDefeat, PaysItsJewelsIntoThePurseUpTo999AndGrantsItsAchievement) {
    struct Case {
        DefeatPay pay;
        double purse_before, purse_after;
    };
    // The purse stops at 999: 950 plus 100 would be 1050 and ends at 999, while 10 plus 150 fits
    // and gives 160. A full purse stays as it is.
    const Case cases[] = {{forest_defeat, 0, 100},
                          {forest_defeat, 950, 999},
                          {ruins_defeat, 10, 160},
                          {sea_defeat, 0, 180},
                          {sea_defeat, 999, 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE("achievement " + std::to_string(c.pay.achievement) + " purse " + std::to_string(c.purse_before));
        FrameStage s;
        // Far from the boss at column 2, row 3, so that no contact or fight disturbs the purse.
        hero::Hero* h = s.stage.hero_at(0, 8);
        ASSERT_NE(h, nullptr);
        h->tmp_jewels = c.purse_before;
        s.boss->pay = c.pay;
        EXPECT_FALSE(achievement_earned(c.pay.achievement));
        // Below zero rather than exactly zero: a blow that overshoots must start the defeat too.
        s.boss->energy = -3;
        s.stage.step();
        EXPECT_EQ(h->tmp_jewels, c.purse_after);
        // The boss jewels are only shown: thrown one a frame, as many as it pays.
        Entity* emitter = s.stage.rt().first(loot::ItemEmitter::kind_number);
        ASSERT_NE(emitter, nullptr);
        auto* e = static_cast<loot::ItemEmitter*>(emitter);
        EXPECT_EQ(e->item_id, kind::boss_jewel);
        // The shower shows the full pay even where the purse could take only part of it, as with
        // 950, or nothing, as with 999.
        EXPECT_EQ(e->item_number, c.pay.jewels);
        EXPECT_EQ(e->item_speed, 8);
        EXPECT_EQ(e->item_interval, 1);
        s.stage.step(3);
        EXPECT_TRUE(achievement_earned(c.pay.achievement));
    }
}

TEST(BossDefeat, ABossWhoseEnergyFallsOnDuringTheSequenceIsDefeatedOnce) {
    FrameStage s;
    s.boss->energy = 0;
    s.stage.step();
    // A second defeat would set this timer anew. Ten frames later it must be exactly ten lower,
    // which shows that the energy of -20 left the running sequence alone.
    const int first_end = s.boss->timer(6);
    s.boss->energy = -20;
    s.stage.step(10);
    EXPECT_EQ(s.boss->timer(6), first_end - 10);
}

TEST(RefusedBlow, AnUntouchableBossFlashesWhiteForFiftySixFramesWithTheBlockSound) {
    FrameStage s;
    s.boss->block = 1;  // what the hero's refused blow sets
    mixer().clear_log();
    int frames = 0;
    // The cap of 100 ends the loop if the block never fades; the count then fails against 56
    // instead of hanging the run.
    while (s.boss->block > 0 && frames < 100) {
        s.stage.step();
        ++frames;
    }
    EXPECT_EQ(frames, 56);
    int sounds = 0;
    for (const audio::PlayRecord& r : mixer().log()) sounds += r.name == "sfx_block_attack";
    EXPECT_EQ(sounds, 1);
}

TEST(RefusedBlow, TheHerosBlowOnAnUntouchableBossDealsNothingShowsTheLineAndEndsTheFight) {
    FrameStage s;
    frame_globals().control = 1;
    hero::Hero* h = s.stage.hero_at(2, 4);  // right below the boss, facing up at it
    ASSERT_NE(h, nullptr);
    progression_globals().energy = 10;
    int frames = 0;
    bool fought = false;
    while (frames < 400 && s.boss->block == 0) {
        // Remembered from before each step, because the blow that sets the block also ends the
        // fight: after the loop player_combat is 0 again and could not tell that there had been
        // one.
        fought = fought || h->player_combat == 1;
        s.stage.step();
        ++frames;
    }
    ASSERT_TRUE(fought) << "the hero takes up the fight with the boss in front of him";
    EXPECT_EQ(s.boss->block, 1);
    EXPECT_EQ(s.boss->energy, 50);
    EXPECT_EQ(h->player_combat, 0);
    bool shown = false;
    s.stage.rt().each(kind::message_line, [&](Entity& e) {
        for (const std::string& t : static_cast<MessageLine&>(e).text) shown = shown || t == text_get("BO_block");
    });
    EXPECT_TRUE(shown);
}

TEST(ContactKnockBack, TheDamageFollowsTheBossesRulesAndTheDifficulty) {
    struct Case {
        ContactDamage rule;
        double max_health, energy, difficulty, damage;
    };
    // The share of 40 is a twentieth, a tenth, a fifth and three tenths for difficulties 1 to 4.
    // It is cut to whole numbers (13 at difficulty 3 gives 2.6, so 2) and is at least 1 (6 at
    // difficulty 1 gives 0.3). The fifth of the energy ignores difficulty and keeps its fraction,
    // 23 giving 4.6, but is also at least 1.
    const Case cases[] = {
        {ContactDamage::share_of_max_health, 40, 40, 1, 2}, {ContactDamage::share_of_max_health, 40, 40, 2, 4},
        {ContactDamage::share_of_max_health, 40, 40, 3, 8}, {ContactDamage::share_of_max_health, 40, 40, 4, 12},
        {ContactDamage::share_of_max_health, 6, 6, 1, 1},   {ContactDamage::share_of_max_health, 13, 1, 3, 2},
        {ContactDamage::fifth_of_energy, 40, 23, 1, 4.6},   {ContactDamage::fifth_of_energy, 40, 23, 4, 4.6},
        {ContactDamage::fifth_of_energy, 40, 3, 2, 1},      {ContactDamage::fifth_of_energy, 40, 7.5, 3, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.max_health) + " energy " + std::to_string(c.energy) + " difficulty " +
                     std::to_string(c.difficulty));
        EXPECT_DOUBLE_EQ(contact_damage(c.rule, c.max_health, c.energy, c.difficulty), c.damage);
    }
}

TEST(ContactKnockBack, ASecondTouchWithinThirtyFramesDoesNothingAndAnAirborneBossNone) {
    FrameStage s;
    frame_globals().control = 1;
    frame_globals().difficulty = 3;
    hero::Hero* h = s.stage.hero_at(2, 3);  // right on the boss
    ASSERT_NE(h, nullptr);
    // Set before the first step with the hero in place; on the ground the contact would already
    // have started the cooldown. Timer 4 reading -1 means that it is not running.
    s.boss->height = 20;
    s.stage.step();
    EXPECT_EQ(s.boss->timer(4), -1) << "an airborne forest-type boss throws nobody";
    s.boss->height = 0;
    s.stage.step();
    EXPECT_EQ(s.boss->timer(4), contact_cooldown);
    EXPECT_NE(h->player_kick, 0) << "the hero is thrown back";
    // Put him back on the boss at once: the cooldown holds.
    h->x = s.boss->x;
    h->y = s.boss->y;
    // Stays short of the thirty frames. A second throw would set the timer back up, so a steady
    // fall by one per frame proves that none happened.
    for (int i = 0; i < 28; ++i) {
        const int before = s.boss->timer(4);
        s.stage.step();
        EXPECT_EQ(s.boss->timer(4), before - 1) << "frame " << i;
    }
}

TEST(HeartGifts, FourHeartsBelowTwoThirdsAndBelowOneThirdOnce) {
    struct Case {
        double phase, energy;
        bool gift;
    };
    // With 50 as the maximum the limits are about 33.3 and 16.7. Phase counts the gifts already
    // made, so 32.9 gives hearts at phase 0 but not at phase 1. A drop straight to 10 at phase 0
    // passes both limits and still brings one gift in that call.
    const Case cases[] = {{0, 33.5, false}, {0, 32.9, true}, {1, 32.9, false},
                          {1, 16.4, true},  {2, 1, false},   {0, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + " energy " + std::to_string(c.energy));
        FrameStage s;
        s.boss->phase = c.phase;
        s.boss->energy = c.energy;
        EXPECT_EQ(s.boss->give_hearts(), c.gift);
        EXPECT_EQ(s.boss->phase, c.phase + (c.gift ? 1 : 0));
        // The hearts are counted some frames later, so that all four have had time to appear.
        s.stage.step(12);
        EXPECT_EQ(s.count(kind::heart), c.gift ? 4 : 0);
    }
}

TEST(HeroDown, AFallenHeroFreezesAGroundedBossOnlyAndARevivedOneRestartsIt) {
    FrameStage s;
    hero::Hero* h = s.stage.hero_at(0, 8);
    ASSERT_NE(h, nullptr);
    board::Controller* c = board::controller();
    progression_globals().energy = 0;
    h->sprite_index = sprites().get("spr_tombstone", 16, 28, 1);
    if (!h->lies_down()) GTEST_SKIP() << "this build's tombstone is not that picture";
    // Neither 0 nor the hero-down state, so that both changes below can be told apart from a state
    // left alone.
    s.boss->state = 1;
    EXPECT_FALSE(s.boss->hero_down_and_revived(false)) << "airborne: the fight goes on until it lands";
    EXPECT_TRUE(s.boss->hero_down_and_revived(true));
    EXPECT_EQ(s.boss->state, state_hero_down);
    if (c) {
        EXPECT_EQ(c->world_speed, 0);
    }
    progression_globals().energy = 3;
    EXPECT_FALSE(s.boss->hero_down_and_revived(true));
    EXPECT_EQ(s.boss->state, 0);
    // No frame is stepped after the call, so the timer still holds its full starting value.
    EXPECT_EQ(s.boss->timer(10), 30);
    if (c) {
        EXPECT_EQ(c->world_speed, 0.5);
    }
}

TEST(FirstScream, PlaysOnceTheFirstFrameTheBossHasArrived) {
    FrameStage s;
    mixer().clear_log();
    // Not yet arrived: this call must neither play the sound nor use up the single scream. The
    // next one plays it, and the third finds initial_scream set.
    s.boss->scream_once(false, "sfx_bug_scream");
    s.boss->scream_once(true, "sfx_bug_scream");
    s.boss->scream_once(true, "sfx_bug_scream");
    int screams = 0;
    for (const audio::PlayRecord& r : mixer().log()) screams += r.name == "sfx_bug_scream";
    EXPECT_EQ(screams, 1);
    EXPECT_EQ(s.boss->initial_scream, 1);
}

TEST(BossArena, TheHeroStandsOnTheRowOfHisArenasShareOfTheView) {
    struct Case {
        int scene;
        double view_height, x, y;
    };
    // The spot keeps its distance from the bottom of the view: 320 pixels in the forest and the
    // ruins (1024 to 704, 1280 to 960) and 192 at sea (1024 to 832, 1280 to 1088). The column
    // stays at 448.
    const Case cases[] = {{scene::level_forest_boss, 1024, 448, 704},
                          {scene::level_ruins_boss, 1024, 448, 704},
                          {scene::level_sea_boss, 1024, 448, 832},
                          {scene::level_forest_boss, 1280, 448, 960},
                          {scene::level_sea_boss, 1280, 448, 1088}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + " view " + std::to_string(c.view_height));
        const ArenaRow* row = arena_row(c.scene);
        ASSERT_NE(row, nullptr);
        const ArenaSpot spot = arena_hero_spot(c.view_height, row->hero_row_factor);
        EXPECT_EQ(spot.x, c.x);
        EXPECT_EQ(spot.y, c.y);
    }
    EXPECT_EQ(arena_row(scene::level_meadow), nullptr) << "no hero move and no boss elsewhere";
    // The row can be read without a check because the loop above has already asserted that the
    // forest arena has one.
    EXPECT_EQ(arena_row(scene::level_forest_boss)->bosses.front().kind, "forest_boss");
}

TEST(DeveloperKeys, ActOnTheDesktopBuildOnly) {
    for (const char* os : {"desktop", "android", "ios"}) {
        SCOPED_TRACE(os);
        pelg::Options o;
        o.os = os;
        // A new game for each system, since the system is given through the options it is built
        // with.
        pelg::test::Game game(o);
        const bool desktop = std::string(os) == "desktop";
        EXPECT_EQ(developer_key(KeyEvent{"Space", true}, "Space"), desktop);
        // A release and a press of some other key are refused on every system, the desktop
        // included.
        EXPECT_FALSE(developer_key(KeyEvent{"Space", false}, "Space"));
        EXPECT_FALSE(developer_key(KeyEvent{"F3", true}, "F2"));
    }
}

}  // namespace
}  // namespace pelg::bosses::test
