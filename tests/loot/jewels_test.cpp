// What the hero gathers: each jewel's worth into the purse and the counters (points in
// the endless scene), the purse's cap, the boss jewel's show, the heart's heal and its
// cap, the crystal shard's flag and glow, and the item emitter's stream.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "frame/floating_numbers.hpp"
#include "state/frame_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "state/levelflow_globals.hpp"
#include "ids/frame_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "loot/loot_stage.hpp"
#include "state/progression_globals.hpp"
#include "state/worldmap_globals.hpp"

namespace pelg::loot::test {
namespace {

// --- jewels ---

struct JewelCase {
    // In the endless scene a jewel is worth ten points for each unit of its worth: 1 gives 10, 5
    // gives 50 and 20 gives 200.
    const char* name;
    KindNumber kind;
    double worth;
    int haptic;
    double endless_points;
};

class JewelPickup : public ::testing::TestWithParam<JewelCase> {};

TEST_P(JewelPickup, AStoryLevelAddsItsWorthToThePurseAndTheCounters) {
    const JewelCase& c = GetParam();
    LootStage s;
    hero::Hero* h = s.hero();
    // The purse and the two counters start at different values other than zero, so adding the
    // worth can be told from overwriting, and one counter from another.
    h->tmp_jewels = 10;
    levelflow_globals().stat_jewel_count = 3;
    lifetime_globals().overall_jewels_collected = 100;
    auto j = ref_of(s.rt().create(c.kind, h->x - 4, h->y - 24));
    j->speed = 0.5;  // almost still, on the hero
    // Cleared after the jewel is made, so the one sound and the one haptic effect below belong to
    // the pickup.
    s.clear_logs();
    s.step();
    EXPECT_FALSE(alive(j));
    EXPECT_EQ(h->tmp_jewels, 10 + c.worth);
    EXPECT_EQ(levelflow_globals().stat_jewel_count, 3 + c.worth);
    EXPECT_EQ(lifetime_globals().overall_jewels_collected, 100 + c.worth);
    EXPECT_EQ(s.sounds("sfx_collect_jewel"), 1);
    EXPECT_EQ(s.haptics(), std::vector<int>{c.haptic});
}

TEST_P(JewelPickup, TheEndlessSceneGivesPointsInsteadOfJewels) {
    const JewelCase& c = GetParam();
    LootStage s(3);
    frame_globals().current_room = 15;
    hero::Hero* h = s.hero();
    h->tmp_jewels = 10;
    levelflow_globals().stat_jewel_count = 0;
    auto j = ref_of(s.rt().create(c.kind, h->x - 4, h->y - 24));
    j->speed = 0;
    s.step();
    EXPECT_FALSE(alive(j));
    EXPECT_EQ(h->tmp_jewels, 10);
    // The level's jewel counter still rises by the full worth here; it is the purse alone that
    // stays at 10.
    EXPECT_EQ(levelflow_globals().stat_jewel_count, c.worth);
    // The score number belongs to the endless mode; where a kind of that name is built,
    // the jewel hands it its points.
    if (const KindInfo* points = kinds().find("arcade_points")) {
        Entity* n = s.rt().first(points->number);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->get_field("points")->number(), arcade_points_value(c.endless_points));
    }
}

INSTANTIATE_TEST_SUITE_P(Loot, JewelPickup,
                         ::testing::Values(JewelCase{"jewel", kind::jewel, 1, 26, 10},
                                           JewelCase{"middle_jewel", kind::middle_jewel, 5, 25, 50},
                                           JewelCase{"big_jewel", kind::big_jewel, 20, 24, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LootPurse, APurseOf990ThatTakesABigJewelShows999AfterTheHerosNextStep) {
    LootStage s;
    hero::Hero* h = s.hero();
    // 990 + 20 = 1010 passes the cap for one frame, because the hero's step, which applies the
    // cap, has already run when the jewel is taken. His next step brings it down to 999. Code that
    // reads the purse between the two can meet a value above the cap.
    h->tmp_jewels = 990;
    s.on_hero<BigJewel>(*h);
    s.step();
    EXPECT_EQ(h->tmp_jewels, 1010);  // taken after his step in this frame
    s.step();
    EXPECT_EQ(h->tmp_jewels, 999);
}

TEST(LootJewels, EachJewelHoldsOneRandomColourAndSparklesNowAndThen) {
    LootStage s;
    // The colour is the picture a jewel draws at creation, and an image_speed of 0 keeps it there.
    // More than four different pictures among sixty jewels show that the choice is really random.
    std::set<double> colours;
    for (int i = 0; i < 60; ++i) {
        auto j = ref_of(s.rt().create<Jewel>(384, 600));
        colours.insert(j->image_index);
        EXPECT_EQ(j->image_speed, 0);
        EXPECT_EQ(j->sparkle_img, SparklingJewel::sparkle_rest);
        j->destroy();
    }
    EXPECT_GT(colours.size(), 4u);

    auto j = ref_of(s.at_rest<Jewel>(384, 600));
    // Count the frames it shows a sparkle and the gaps between sparkles.
    int shown = 0, sparkles = 0;
    bool was_shown = false;
    for (int i = 0; i < 1500; ++i) {
        s.step();
        // sparkle_rest is the value of a jewel that shows no sparkle; values below it are the
        // pictures of one in progress.
        const bool now = j->sparkle_img < SparklingJewel::sparkle_rest;
        if (now) {
            ++shown;
            EXPECT_GE(j->sparkle_x, -16);
            EXPECT_LE(j->sparkle_x, 16);
            EXPECT_EQ(j->sparkle_y, std::floor(j->sparkle_y));
        }
        // Counts the change from hidden to shown, so a sparkle that lasts five frames adds one and
        // not five.
        if (now && !was_shown) ++sparkles;
        was_shown = now;
    }
    // One every 60 to 240 frames (plus its own five), five frames each.
    EXPECT_GE(sparkles, 1500 / 246);
    // These are whole-number divisions: 1500 / 65 is 23, so at most 24 sparkles, and 1500 / 246 is
    // 6, the least allowed. The 1 added here covers a sparkle begun in the part of a gap left at
    // the end.
    EXPECT_LE(sparkles, 1500 / 65 + 1);
    EXPECT_EQ(shown, sparkles * 5);
}

// --- the boss jewel ---

struct BossJewelCase {
    // The lift is the height above the ground. A boss jewel that is not being pulled (magnetic 0)
    // is not taken even at height 10, where a pulled one is; and the pull does not help at height
    // 40.
    const char* name;
    double speed, lift, magnetic;
    bool taken;
};

class BossJewelTouch : public ::testing::TestWithParam<BossJewelCase> {};

TEST_P(BossJewelTouch, IsTakenOnlyPulledAndLowAndAddsNothingToThePurse) {
    const BossJewelCase& c = GetParam();
    LootStage s;
    hero::Hero* h = s.hero();
    h->tmp_jewels = 100;
    levelflow_globals().stat_jewel_count = 0;
    lifetime_globals().overall_jewels_collected = 0;
    auto j = ref_of(s.on_hero<BossJewel>(*h, c.lift));
    j->speed = c.speed;
    // Without friction the speed given by the case still holds when the touch is decided.
    j->fric = 0;
    j->z_speed = 0.4;  // hovers where it is for this frame
    j->magnetic = c.magnetic;
    s.step();
    EXPECT_EQ(!alive(j), c.taken);
    // A boss jewel counts as one in the lifetime total, while the purse and the level's counter
    // stay as they were.
    EXPECT_EQ(lifetime_globals().overall_jewels_collected, c.taken ? 1 : 0);
    EXPECT_EQ(h->tmp_jewels, 100);
    EXPECT_EQ(levelflow_globals().stat_jewel_count, 0);
}

INSTANTIATE_TEST_SUITE_P(Loot, BossJewelTouch,
                         ::testing::Values(BossJewelCase{"still_in_the_air", 0, 10, 0, false},
                                           BossJewelCase{"pulled_low", 3, 10, 1, true},
                                           BossJewelCase{"pulled_high", 3, 40, 1, false},
                                           BossJewelCase{"pulled_on_the_ground", 0, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LootBossJewel, ABossJewelResting_FarAwayLiesThereUntilTheHeroComesNear) {
    LootStage s;
    hero::Hero* h = s.hero();
    // At a distance of 300 the jewel must not start to pull itself in. Moving the hero 250 nearer
    // leaves 50, which is close enough: the jewel is then drawn to him and taken within the 120
    // frames allowed.
    auto j = ref_of(s.at_rest<BossJewel>(h->x + 300, h->y));
    s.step(60);
    EXPECT_TRUE(alive(j));
    EXPECT_EQ(j->magnetic, 0);
    h->x += 250;
    for (int i = 0; i < 120 && alive(j); ++i) s.step();
    EXPECT_FALSE(alive(j));
}

// --- the heart ---

struct HeartCase {
    // Frame 0 is a whole heart and heals 2, frame 1 a half and heals 1. Full health is max_energy
    // plus armor, here 10 + 2 = 12: from 11 a whole heart reaches 12 and not 13. Without armor the
    // limit is 10, so 9 + 2 stops at 10.
    const char* name;
    double frame, energy, max_energy, armor;
    double healed_to;
};

class HeartPickup : public ::testing::TestWithParam<HeartCase> {};

TEST_P(HeartPickup, HealsByItsFrameUpToTheFullHealth) {
    ProgressionGlobals& g = progression_globals();
    const HeartCase& c = GetParam();
    LootStage s;
    g.max_energy = c.max_energy;
    g.armor_strength = c.armor;
    hero::Hero* h = s.hero();
    // The energy is set after the hero is made, so the case's value stands whatever his creation
    // does to it.
    g.energy = c.energy;
    auto heart = ref_of(s.on_hero<Heart>(*h));
    // Replaces the random choice between whole and half that the heart made at its creation.
    heart->image_index = c.frame;
    s.clear_logs();
    s.step();
    EXPECT_FALSE(alive(heart));
    EXPECT_EQ(g.energy, c.healed_to);
    EXPECT_EQ(s.sounds("sfx_collect_heart"), 1);
    EXPECT_EQ(s.haptics(), std::vector<int>{25});
    EXPECT_EQ(s.rt().count(kind::damage), 0);  // a heart shows no number
}

INSTANTIATE_TEST_SUITE_P(Loot, HeartPickup,
                         ::testing::Values(HeartCase{"whole", 0, 5, 10, 2, 7}, HeartCase{"half", 1, 5, 10, 2, 6},
                                           HeartCase{"whole_near_full", 0, 11, 10, 2, 12},
                                           HeartCase{"half_at_full", 1, 12, 10, 2, 12},
                                           HeartCase{"whole_without_armor", 0, 9, 10, 0, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LootHeart, EveryHeartIsWholeOrHalfAndStill) {
    LootStage s;
    int halves = 0;
    for (int i = 0; i < 100; ++i) {
        auto heart = ref_of(s.rt().create<Heart>(384, 600));
        EXPECT_TRUE(heart->image_index == 0 || heart->image_index == 1);
        EXPECT_EQ(heart->image_speed, 0);
        EXPECT_EQ(heart->heals(), heart->image_index == 0 ? 2 : 1);
        halves += heart->image_index == 1 ? 1 : 0;
        heart->destroy();
    }
    // With an even choice about 50 of 100 are halves and the standard deviation is 5, so these
    // limits lie six deviations away: wide enough not to fail by chance, narrow enough to catch a
    // lopsided choice.
    EXPECT_GT(halves, 20);
    EXPECT_LT(halves, 80);
}

TEST(LootHeart, AHeartThatRollsAgainstTheFallenHeroVanishesAndHealsNothing) {
    LootStage s;
    hero::Hero* h = s.hero();
    // Zero energy is what makes him fallen. The heart must still disappear, but without adding
    // energy and without its pickup sound, so it cannot bring him back.
    progression_globals().energy = 0;
    auto heart = ref_of(s.on_hero<Heart>(*h, 20));
    heart->speed = 4;  // still rolling, in the air: by the shared rule he could not take it
    s.clear_logs();
    s.step();
    EXPECT_FALSE(alive(heart));
    EXPECT_EQ(progression_globals().energy, 0);
    EXPECT_EQ(s.sounds("sfx_collect_heart"), 0);
}

// --- the crystal shard ---

TEST(LootShard, TakingTheShardSetsTheFlagTheLookAndTheGlow) {
    LootStage s;
    // Emptied first, because a shard whose level is already in this list vanishes as soon as it is
    // created.
    worldmap_globals().erinnerung.clear();
    hero::Hero* h = s.hero();
    auto shard = ref_of(s.on_hero<ErinnerungShard>(*h));
    // A picture other than 0, so that crystal_id is seen to take over the shard's look and not
    // merely to keep a default.
    shard->image_index = 7;
    s.clear_logs();
    s.step();
    EXPECT_FALSE(alive(shard));
    EXPECT_EQ(h->tmp_crystal, 1);
    EXPECT_EQ(h->crystal_id, 7);
    // Timer 9 on the hero runs the glow, 60 frames from the pickup.
    EXPECT_EQ(h->timer(9), 60);
    EXPECT_EQ(s.sounds("sfx_quest_complete"), 1);
    EXPECT_EQ(s.haptics(), std::vector<int>{34});
    EXPECT_TRUE(worldmap_globals().erinnerung.empty());  // banked only at the level's end
}

TEST(LootShard, ANewShardRestsUntilItsCarrierThrowsItAndLooksLikeOneWorld) {
    LootStage s;
    worldmap_globals().erinnerung.clear();
    std::set<double> looks;
    for (int i = 0; i < 80; ++i) {
        s.clear_logs();
        // The plain pointer is enough here, since no step runs inside the loop. The logs are
        // cleared in each round so that the count of 1 is for this shard's own appear sound.
        auto* shard = s.rt().create<ErinnerungShard>(384, 600);  // read within the frame it is removed in
        EXPECT_EQ(shard->speed, 0);
        EXPECT_EQ(shard->height, 0);
        EXPECT_EQ(shard->z_speed, 0);
        EXPECT_EQ(shard->old_height, 10);
        EXPECT_TRUE(shard->sparkle.exists());
        EXPECT_EQ(s.sounds("sfx_arcanyme_appear"), 1);
        looks.insert(shard->image_index);
        // The looks are the pictures 0 to 10. Eighty shards must show at least seven of them,
        // which a fixed picture could not.
        EXPECT_LT(shard->image_index, 11);
        shard->destroy();
        // The sparkle is an entity of its own that the shard made. It must go when the shard does,
        // or it would be left glowing over nothing.
        EXPECT_FALSE(shard->sparkle.exists());
    }
    EXPECT_GT(looks.size(), 6u);
}

TEST(LootShard, AShardOfALevelWhoseShardWasFoundVanishesAfterItsAppearSound) {
    LootStage s;
    worldmap_globals().erinnerung.clear();
    // The list holds scene numbers as doubles, so the scene is converted before it is added. With
    // this scene in it, the shard removes itself during creation: it is gone before any step, yet
    // its sound has already been played.
    worldmap_globals().erinnerung.add(Value(static_cast<double>(s.rt().scene())));
    s.clear_logs();
    auto shard = ref_of(s.rt().create<ErinnerungShard>(384, 600));
    EXPECT_FALSE(alive(shard));
    EXPECT_EQ(s.sounds("sfx_arcanyme_appear"), 1);
    EXPECT_EQ(s.rt().count(kind::erinnerung_shard), 0);
}

TEST(LootShard, AThrownShardSoundsItsImpactAtEachLandingUntilItIsPulled) {
    LootStage s;
    worldmap_globals().erinnerung.clear();
    auto shard = ref_of(s.rt().create<ErinnerungShard>(384, 800));
    // The upward speed comes from the throw speed: 6 x 1.3 = 7.8, the figure used below.
    shard->throw_up(6, 90, 0.06);
    s.clear_logs();
    int first_landing = 0, landings = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        // Read before the step, because a landing shows only as a change: above the ground before
        // it and at 0 after it. Comparing the sound count in that same frame shows that the impact
        // is played neither late nor twice.
        const bool airborne = shard->height > 0;
        s.step();
        if (!(airborne && shard->height == 0)) continue;
        ++landings;
        if (first_landing == 0) first_landing = frame;
        EXPECT_EQ(s.sounds("sfx_arcanyme_impact"), landings);
    }
    // 7.8 up from 0.1 under gravity 0.4: down on the 41st frame.
    EXPECT_EQ(first_landing, 41);
    // At least one bounce must follow the first landing, so that the sound is checked on a repeat
    // too.
    EXPECT_GE(landings, 2);
}

TEST(LootShard, APulledShardLandsSilently) {
    LootStage s;
    worldmap_globals().erinnerung.clear();
    auto shard = ref_of(s.rt().create<ErinnerungShard>(384, 800));
    shard->throw_up(6, 90, 0.06);
    // The throw is the same as in the test above, so without the pull the first landing would come
    // on frame 41, well within the 60 frames run here.
    shard->magnetic = 1;
    s.clear_logs();
    s.step(60);
    EXPECT_EQ(s.sounds("sfx_arcanyme_impact"), 0);
}

TEST(LootShard, TheTrailFollowsAFlightAndRestartsAfterAJump) {
    LootStage s;
    worldmap_globals().erinnerung.clear();
    auto shard = ref_of(s.at_rest<ErinnerungShard>(384, 800));
    // High enough that it stays in the air throughout: under gravity 0.4 it can lose at most 0.4 x
    // 21 x 22 / 2 = 92.4 in the 21 frames run here.
    shard->height = 100;
    shard->z_speed = 0.4;
    shard->speed = 4;
    shard->direction = 90;
    shard->fric = 0;
    s.step(20);
    // Point 0 is the newest. Direction 90 leads towards smaller y, so older points have a y at
    // least as large as the newer ones.
    for (int i = 1; i < ErinnerungShard::trail_points; ++i) EXPECT_GE(shard->prev_y[i], shard->prev_y[i - 1]) << i;
    EXPECT_GT(shard->prev_y[15], shard->prev_y[0]);
    // The flight covers 4 a frame, so 200 at once cannot be part of it. The trail must then gather
    // in one point instead of stretching across the gap.
    shard->y -= 200;  // a jump
    s.step();
    for (int i = 1; i < ErinnerungShard::trail_points; ++i) EXPECT_EQ(shard->prev_y[i], shard->prev_y[0]) << i;
}

// --- the item emitter ---

struct EmitterCase {
    // Item n leaves on frame 1 + (n - 1) x interval, and the emitter goes one interval after its
    // last: four items every two frames leave on 1, 3, 5 and 7, and it is gone on 9. An interval
    // of 0 behaves like 1.
    const char* name;
    double number, interval;
    std::vector<int> release_frames;
    int gone_on;
};

class EmitterStream : public ::testing::TestWithParam<EmitterCase> {};

TEST_P(EmitterStream, ReleasesItsNumberOneEveryIntervalTheFirstAtOnce) {
    const EmitterCase& c = GetParam();
    LootStage s;
    auto em = ref_of(emit_items(384, 600, kind::big_jewel, c.number, 4, c.interval));
    ASSERT_TRUE(em.get() != nullptr);
    std::vector<int> released;
    int gone = 0;
    int seen = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        s.step();
        // The count rises when an item has left, and a rise of more than one in a frame would mean
        // that two left together. Forty frames reach well past the longest case, which ends on
        // frame 10.
        const int now = s.rt().count(kind::big_jewel);
        if (now > seen) released.push_back(frame);
        EXPECT_LE(now - seen, 1);
        seen = now;
        if (!alive(em) && gone == 0) gone = frame;
    }
    EXPECT_EQ(released, c.release_frames);
    EXPECT_EQ(gone, c.gone_on);
}

INSTANTIATE_TEST_SUITE_P(Loot, EmitterStream,
                         ::testing::Values(EmitterCase{"four_every_two", 4, 2, {1, 3, 5, 7}, 9},
                                           EmitterCase{"three_every_three", 3, 3, {1, 4, 7}, 10},
                                           EmitterCase{"five_every_frame", 5, 1, {1, 2, 3, 4, 5}, 6},
                                           EmitterCase{"one", 1, 1, {1}, 2},
                                           // Never set: it ends at once and releases nothing.
                                           EmitterCase{"none", -1, 1, {}, 1},
                                           EmitterCase{"no_interval", 2, 0, {1, 2}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LootEmitter, ThrowsEachItemUpAtItsSpeedWithTheCreationSoundAndHaptic) {
    LootStage s;
    // Thirty items, one a frame, leave on frames 1 to 30 and the emitter ends on frame 31, hence
    // the 31 steps below.
    auto em = ref_of(emit_items(384, 600, kind::jewel, 30, 8, 1));
    std::set<Id> thrown;
    std::set<double> speeds;
    s.clear_logs();
    for (int frame = 0; frame < 31; ++frame) {
        s.step();
        s.rt().each<Jewel>([&](Jewel& j) {
            // insert reports false for a jewel already met. Each one is thus measured only in the
            // frame it appears, before friction and gravity have changed its throw.
            if (!thrown.insert(j.id()).second) return;
            // Seen in the frame it was made, before its own first step.
            EXPECT_EQ(j.x, 384 + j.hspeed());
            EXPECT_EQ(j.speed, std::floor(j.speed));
            // The emitter was given speed 8; each throw adds a whole number from 0 to 3.
            EXPECT_GE(j.speed, 8);
            EXPECT_LE(j.speed, 11);
            EXPECT_EQ(j.direction, std::floor(j.direction));
            EXPECT_GE(j.fric, 0.05);
            EXPECT_LT(j.fric, 0.1);
            EXPECT_DOUBLE_EQ(j.height, 0.1);
            EXPECT_DOUBLE_EQ(j.z_speed, j.speed * 1.3);
            speeds.insert(j.speed);
        });
    }
    EXPECT_FALSE(alive(em));
    EXPECT_EQ(thrown.size(), 30u);
    EXPECT_GT(speeds.size(), 2u);
    EXPECT_EQ(s.sounds("sfx_create_jewel"), 30);
    EXPECT_EQ(s.haptics(), std::vector<int>(30, 26));
}

TEST(LootEmitter, AKindThisBuildDoesNotHaveReleasesNothingAndTheStreamStillEnds) {
    LootStage s;
    // A number of the tests' block that no kind takes.
    constexpr double missing_kind = 9150;
    ASSERT_EQ(kinds().find(static_cast<KindNumber>(missing_kind)), nullptr);
    auto em = ref_of(emit_items(384, 600, missing_kind, 5, 5, 2));
    s.clear_logs();
    const std::size_t before = s.rt().entity_count();
    // Five items every two frames would leave on 1, 3, 5, 7 and 9 and the emitter would go on 11,
    // so 12 steps cover the whole stream. It must keep counting items it cannot make, or it would
    // never end.
    s.step(12);
    EXPECT_FALSE(alive(em));
    EXPECT_LE(s.rt().entity_count(), before);
    EXPECT_EQ(s.sounds("sfx_create_jewel"), 0);
}

TEST(LootEmitter, ADefaultEmitterIsUnset) {
    LootStage s;
    auto em = ref_of(s.rt().create<ItemEmitter>(0, 0));
    // The -1 values mean not set. An emitter with number -1 releases nothing and goes in its first
    // step, as the "none" case of the stream shows, so one that is created but never filled in
    // does not linger.
    EXPECT_EQ(em->item_id, -1);
    EXPECT_EQ(em->item_number, -1);
    EXPECT_EQ(em->item_speed, -1);
    EXPECT_EQ(em->item_interval, 1);
}

}  // namespace
}  // namespace pelg::loot::test
