// The endless scene's chest drops: the weights of the four rolls by hero level and gear,
// a chest that opens there dropping what its rolls give, what each drop shows and what
// taking it changes, the rule for taking it, and the effect drops' shine.
#include "loot/arcade_drops.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "frame/floating_numbers.hpp"
#include "hero/level_up.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "loot/chest.hpp"
#include "loot/loot_stage.hpp"
#include "platform/runtime/kind.hpp"
#include "progression/equipment.hpp"
#include "state/frame_globals.hpp"
#include "state/plan_globals.hpp"
#include "state/progression_globals.hpp"

namespace pelg::loot::test {
namespace {

// The hero at a level of the endless run, with his slot-three ability levelled as the
// run levels it.
void endless_hero(double level, double weapon, double armor, double slot_three) {
    // Every value lands in the shared progression globals, so a call replaces whatever an earlier
    // case left there. The slot-three level is never passed in: it follows from the hero level,
    // whichever ability the slot holds.
    ProgressionGlobals& g = progression_globals();
    g.level = level;
    g.player_weapon = weapon;
    g.player_armor = armor;
    g.ability_slot_three = slot_three;
    g.ability_level_three = hero::endless_ability_levels(level).three;
}

// One row is a hero state and the four weights it must give. The weights stand in the same order
// as `EquipmentChances::value`, because the test compares the two index by index.
struct WeightCase {
    double level, weapon, armor, slot_three;
    std::array<double, 4> weights;  // weapon, armor, weapon effect, armor effect
};

TEST(EndlessDropWeights, FollowTheHeroLevelAgainstHisGearAndTheRoyalTreasury) {
    const WeightCase cases[] = {
        {1, 0, 0, 0, {0, 0, 20, 20}},       // a new hero: no gear drops
        {2, 0, 0, 0, {0, 30, 20, 20}},      // the armor tier is 1 at level 2
        {3, 0, 0, 0, {30, 60, 20, 20}},     // one weapon tier behind
        {9, 1, 0, 0, {60, 100, 20, 20}},    // armor kept at 100
        {12, 0, 8, 0, {100, 0, 20, 20}},    // four tiers behind: 100; armor at its tier
        {15, 5, 11, 0, {0, 0, 20, 20}},     // a lead is kept at 0
        {30, 10, 20, 0, {0, 0, 20, 20}},    // the last rows at level 30
        {33, 10, 20, 0, {30, 60, 20, 20}},  // past them the tiers go on
        {17, 5, 11, 2, {5, 5, 25, 25}},     // Royal Treasury at level 1 (17 - 16): +5, after the clamp
        {21, 0, 0, 2, {110, 110, 30, 30}},  // at level 5: +10 on the clamped 100
        {40, 13, 26, 2, {25, 25, 45, 45}},  // at level 10 (held there): +25
        {17, 5, 11, 4, {0, 0, 20, 20}},     // another slot-three ability gives nothing
    };
    for (const WeightCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " slot three " + std::to_string(c.slot_three));
        // `equipment_chances` takes no arguments and reads the globals, so the hero has to be set
        // up before it is called.
        endless_hero(c.level, c.weapon, c.armor, c.slot_three);
        const EquipmentChances got = equipment_chances();
        for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(got.value[i], c.weights[i]) << "roll " << i;
    }
}

// --- what a chest drops

struct DropCount {
    // Totals over a whole run of chests, not the drops of a single one.
    int weapon = 0, armor = 0, weapon_effect = 0, armor_effect = 0;
};

// Makes chests one at a time and adds up the gear each one spills. `chests` is the number made:
// one that is not alive after `create` is not spilled, yet still uses up a turn.
DropCount open_chests(LootStage& s, int chests) {
    plan_globals().plan_chest.clear();
    DropCount n;
    for (int i = 0; i < chests; ++i) {
        Chest* c = s.rt().create<Chest>(384, 700);
        if (c && c->alive()) c->spill();
        // Counted right after the spill with no frame in between, so the drops have had no step in
        // which to move or be taken.
        n.weapon += s.rt().count(kind::arcade_weapon);
        n.armor += s.rt().count(kind::arcade_armor);
        n.weapon_effect += s.rt().count(kind::arcade_weapon_effect);
        n.armor_effect += s.rt().count(kind::arcade_armor_effect);
        // The counts above cover everything on the stage, so each chest's drops must go before the
        // next chest is made. Otherwise three chests with one weapon each would count 1 + 2 + 3 =
        // 6 instead of 3. A locked dark chest is cleared as well, so none piles up over the run.
        for (KindNumber k : {kind::arcade_weapon, kind::arcade_armor, kind::arcade_weapon_effect,
                             kind::arcade_armor_effect, kind::chest_dark_locked})
            s.rt().each(k, [](Entity& e) { e.destroy(); });
        s.step();
    }
    return n;
}

TEST(EndlessChestDrops, AnOpenedChestDropsEachPickupAsOftenAsItsWeightSays) {
    LootStage s(scene::level_arcade);
    // The room is the meadow in both chest tests. What sets them apart is the scene given to
    // `LootStage`, so that is what switches the gear rolls on or off.
    frame_globals().current_room = scene::level_meadow;
    s.hero();
    // Weapon 100 of 151, armor 0, each effect 20 of 101: over 300 chests about 199, 0, 59, 59.
    endless_hero(12, 0, 8, 0);
    const DropCount n = open_chests(s, 300);
    // The rolls are random, so the bounds are wide. With 300 independent chests the weapon count
    // spreads by about 8 around 199 and each effect count by about 7 around 59, which puts every
    // limit more than four spreads away from its mean.
    EXPECT_GT(n.weapon, 160);
    EXPECT_LT(n.weapon, 235);
    // A weight of 0 must mean no drop at all, so this one is exact and has no tolerance.
    EXPECT_EQ(n.armor, 0);
    EXPECT_GT(n.weapon_effect, 30);
    EXPECT_LT(n.weapon_effect, 95);
    EXPECT_GT(n.armor_effect, 30);
    EXPECT_LT(n.armor_effect, 95);
}

TEST(EndlessChestDrops, AStoryChestDropsNoGear) {
    LootStage s(scene::level_meadow);
    frame_globals().current_room = scene::level_meadow;
    s.hero();
    // A hero far behind on both kinds of gear: at level 12 the armor tier is 8, so weapon and
    // armor would both weigh 100 in the endless scene. The zero below therefore comes from the
    // scene and not from low weights.
    endless_hero(12, 0, 0, 0);
    const DropCount n = open_chests(s, 50);
    EXPECT_EQ(n.weapon + n.armor + n.weapon_effect + n.armor_effect, 0);
}

// --- what a drop shows and gives

struct ShownCase {
    // `worn` is the tier the hero has on when the drop is made, `shown` the picture frame the drop
    // must then hold.
    KindNumber kind;
    double worn;
    double shown;
};

TEST(EndlessDropShows, TheNextTierHeldWithinTheTable) {
    LootStage s(scene::level_arcade);
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    // The frame is the worn tier plus one, held to 1..10 for weapons and 1..20 for armor. Worn 9
    // shows 10, worn 10 stays at 10, and a worn value of -3 would give -2 and is brought up to 1.
    const ShownCase cases[] = {{kind::arcade_weapon, 0, 1},   {kind::arcade_weapon, 2, 3}, {kind::arcade_weapon, 9, 10},
                               {kind::arcade_weapon, 10, 10}, {kind::arcade_armor, 0, 1},  {kind::arcade_armor, 19, 20},
                               {kind::arcade_armor, 20, 20},  {kind::arcade_armor, -3, 1}};
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " worn " + std::to_string(c.worn));
        ProgressionGlobals& g = progression_globals();
        (c.kind == kind::arcade_weapon ? g.player_weapon : g.player_armor) = c.worn;
        // The drop picks its frame while it is being created, so the worn tier has to be in place
        // before this call.
        Entity* d = s.rt().create(c.kind, 100, 900);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->image_index, c.shown);
        // The frame stands for a tier here, so the picture must not animate: a running animation
        // would turn the drop into another tier.
        EXPECT_EQ(d->image_speed, 0);
        if (c.kind == kind::arcade_weapon) {
            EXPECT_EQ(d->sprite_index, h->weapon_sprite) << "the weapon pictures of the hero's class line";
            // Without this the check above would also pass if the hero and the drop both had no
            // sprite.
            EXPECT_NE(d->sprite_index, no_sprite);
        }
        // A change of the worn gear later does not change what it shows.
        (c.kind == kind::arcade_weapon ? g.player_weapon : g.player_armor) = 0;
        // With the worn tier now 0, a drop that worked out its frame again would show 1. The cases
        // that expect more than 1 would catch that.
        s.step();
        EXPECT_EQ(d->image_index, c.shown);
        d->destroy();
    }
}

TEST(EndlessDropShows, AnEffectDropPicksEachOfTheFiveEffects) {
    LootStage s(scene::level_arcade);
    for (KindNumber k : {kind::arcade_weapon_effect, kind::arcade_armor_effect}) {
        std::array<int, 5> seen{};
        // An even pick gives each effect about 40 of the 200 drops with a spread near 6, so a
        // floor of 10 fails only if an effect is missing or badly short.
        for (int i = 0; i < 200; ++i) {
            Entity* d = s.rt().create(k, 100, 900);
            ASSERT_NE(d, nullptr);
            // These two checks must come before the frame is used as an index. They leave the test
            // on a bad frame, which would otherwise write outside `seen`.
            ASSERT_GE(d->image_index, 0);
            ASSERT_LE(d->image_index, 4);
            ++seen[static_cast<std::size_t>(d->image_index)];
            d->destroy();
        }
        for (int n : seen) EXPECT_GT(n, 10) << "kind " << k;
    }
}

// The first part of a case is the state before the drop is taken, the `want_` fields are the whole
// gear state afterwards. Fields a drop should leave alone are listed too, so a pickup that changes
// the wrong gear fails.
struct TakeCase {
    const char* name;
    KindNumber kind;
    double frame;  // the effect drops' effect; -1 for the frame the gear drops choose
    double weapon, armor;
    std::array<double, 5> weapon_effects, armor_effects;
    // After taking it.
    double want_weapon, want_attack, want_armor, want_strength;
    std::array<double, 5> want_weapon_effects, want_armor_effects;
    const char* sound;
    int haptic;
};

class EndlessDropTaken : public ::testing::TestWithParam<TakeCase> {};

// Puts one drop on the hero, runs a single frame, and checks the gear, the sound, the haptic and
// the points entity that frame leaves behind.
TEST_P(EndlessDropTaken, ChangesTheGearPlaysAndScoresFifty) {
    const TakeCase& c = GetParam();
    LootStage s(scene::level_arcade);
    frame_globals().current_room = scene::level_meadow;
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    ProgressionGlobals& g = progression_globals();
    g.player = 12;  // a fighter
    g.player_weapon = c.weapon;
    // Attack and strength are set to match the worn tiers, so a case that should not touch one of
    // them can expect the tier's own value back.
    g.weapon_attack = progression::weapon_attack_of(g.player, c.weapon);
    g.player_armor = c.armor;
    g.armor_strength = progression::armor_strength_of(c.armor);
    g.weapon_effects = c.weapon_effects;
    g.armor_effects = c.armor_effects;
    Entity* made = s.rt().create(c.kind, h->x - 4, h->y - 24);
    ASSERT_NE(made, nullptr);
    auto* d = static_cast<Item*>(made);
    // A drop that is neither rolling nor in the air can be taken in the very next step.
    d->speed = 0;
    d->height = 0;
    // An effect drop picks its effect at random when created, so the case overrides the frame to
    // know which of the five will change. Gear drops pass -1 and keep the tier they chose from the
    // worn gear.
    if (c.frame >= 0) d->image_index = c.frame;
    // Taking the drop destroys it, so the result is read through this reference and `d` is not
    // used after the step.
    auto held = ref_of(d);
    // Cleared after the setup, so that the sound and haptic counts below cover only the step that
    // takes the drop.
    s.clear_logs();
    s.step();
    ASSERT_FALSE(alive(held));
    EXPECT_EQ(g.player_weapon, c.want_weapon);
    EXPECT_EQ(g.weapon_attack, c.want_attack);
    EXPECT_EQ(g.player_armor, c.want_armor);
    EXPECT_EQ(g.armor_strength, c.want_strength);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(g.weapon_effects[i], c.want_weapon_effects[i]) << "weapon effect " << i;
        EXPECT_DOUBLE_EQ(g.armor_effects[i], c.want_armor_effects[i]) << "armor effect " << i;
    }
    EXPECT_EQ(s.sounds(c.sound), 1);
    // Compares the whole list, so a second haptic fails just as a wrong one does.
    EXPECT_EQ(s.haptics(), std::vector<int>{c.haptic});
    const KindInfo* points = kinds().find("arcade_points");
    ASSERT_NE(points, nullptr);
    Entity* n = s.rt().first(points->number);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->get_field("points")->number(), arcade_points_value(50));
}

const std::array<double, 5> none{0, 0, 0, 0, 0};
// The fighter's weapon 3 and its effects, and the shiny armor's.
const double fighter3 = progression::weapon_attack_of(12, 3);
// Falls back to all zeros when the table has no such row, so the lookup result is never
// dereferenced as null.
const std::array<double, 5> fighter3_effects = [] {
    const progression::EquipmentRow* r = progression::weapon_row(progression::ClassLine::fighter, 3);
    return r ? r->effects : std::array<double, 5>{};
}();
const std::array<double, 5> ones{1, 1, 1, 1, 1};
// Meant to stand above the effects of the weapon rows used: the cases that start from it expect it
// back unchanged, which holds only while no such effect exceeds 0.9.
const std::array<double, 5> strong{0.9, 0.9, 0.9, 0.9, 0.9};

// Takes the larger value for each effect separately: {0.2, 0, ...} with {0.1, 0.3, ...} gives
// {0.2, 0.3, ...}. This is the rule a new weapon follows, so it may raise an effect but never
// lowers one. `a` is a copy, so the shared constants stay as they are.
std::array<double, 5> at_least(std::array<double, 5> a, const std::array<double, 5>& b) {
    for (std::size_t i = 0; i < 5; ++i) a[i] = std::max(a[i], b[i]);
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Loot, EndlessDropTaken,
    ::testing::Values(TakeCase{"WeaponThreeOverTwo", kind::arcade_weapon, -1, 2, 0, none, none, 3, fighter3, 0,
                               progression::armor_strength_of(0), at_least(none, fighter3_effects), none,
                               "sfx_equip_sword", 26},
                      TakeCase{"WeaponKeepsStrongerEffects", kind::arcade_weapon, -1, 2, 0, strong, none, 3, fighter3,
                               0, progression::armor_strength_of(0), strong, none, "sfx_equip_sword", 26},
                      TakeCase{"LegendaryOverLegendaryChangesNothing", kind::arcade_weapon, -1, 10, 0, strong, none, 10,
                               progression::weapon_attack_of(12, 10), 0, progression::armor_strength_of(0), strong,
                               none, "sfx_equip_sword", 26},
                      TakeCase{"ShinyArmor", kind::arcade_armor, -1, 1, 19, none, none, 1,
                               progression::weapon_attack_of(12, 1), 20, 8, none, ones, "sfx_equip_armor", 26},
                      TakeCase{"WeaponEffectRisesAHundredth",
                               kind::arcade_weapon_effect,
                               2,
                               1,
                               0,
                               {0, 0, 0.2, 0, 0},
                               none,
                               1,
                               progression::weapon_attack_of(12, 1),
                               0,
                               progression::armor_strength_of(0),
                               {0, 0, 0.21, 0, 0},
                               none,
                               "sfx_pay_npc",
                               24},
                      TakeCase{"WeaponEffectStopsAtOne",
                               kind::arcade_weapon_effect,
                               4,
                               1,
                               0,
                               {0, 0, 0, 0, 0.995},
                               none,
                               1,
                               progression::weapon_attack_of(12, 1),
                               0,
                               progression::armor_strength_of(0),
                               {0, 0, 0, 0, 1},
                               none,
                               "sfx_pay_npc",
                               24},
                      TakeCase{"ArmorEffectAtOneStaysAndStillScores",
                               kind::arcade_armor_effect,
                               0,
                               1,
                               0,
                               none,
                               {1, 0, 0, 0, 0},
                               1,
                               progression::weapon_attack_of(12, 1),
                               0,
                               progression::armor_strength_of(0),
                               none,
                               {1, 0, 0, 0, 0},
                               "sfx_pay_npc",
                               24},
                      TakeCase{"ArmorEffectBlindness",
                               kind::arcade_armor_effect,
                               3,
                               1,
                               0,
                               none,
                               none,
                               1,
                               progression::weapon_attack_of(12, 1),
                               0,
                               progression::armor_strength_of(0),
                               none,
                               {0, 0, 0, 0.01, 0},
                               "sfx_pay_npc",
                               24}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndlessDropTaking, TheTierShownIsTheOneWornEvenBelowTheWornOne) {
    LootStage s(scene::level_arcade);
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    ProgressionGlobals& g = progression_globals();
    g.player = 12;
    // The worn tier changes between the creations to get different drops: two made at tier 2 show
    // 3, and the one made at tier 3 shows 4.
    g.player_weapon = 2;
    auto three = ref_of(static_cast<Item*>(s.rt().create(kind::arcade_weapon, 100, 900)));
    auto three_too = ref_of(static_cast<Item*>(s.rt().create(kind::arcade_weapon, 100, 900)));
    g.player_weapon = 3;
    auto four = ref_of(static_cast<Item*>(s.rt().create(kind::arcade_weapon, 100, 900)));
    ASSERT_TRUE(alive(three) && alive(three_too) && alive(four));
    // The highest goes first, so the worn tier runs 4, 3, 3. If a drop only ever raised the tier,
    // it would end at 4; if it added one to the worn tier when taken, it would end at 6.
    for (Ref<Item>* r : {&four, &three, &three_too}) {
        Item* d = r->get();
        // The drops still waiting must have lived through the steps that took the earlier ones.
        ASSERT_NE(d, nullptr);
        d->x = h->x - 4;
        d->y = h->y - 24;
        d->speed = 0;
        d->height = 0;
        s.step();
        EXPECT_FALSE(alive(*r));
    }
    EXPECT_FALSE(alive(four));
    EXPECT_FALSE(alive(three));
    EXPECT_FALSE(alive(three_too));
    EXPECT_EQ(g.player_weapon, 3) << "four, then three and three";
    EXPECT_EQ(g.weapon_attack, progression::weapon_attack_of(12, 3));
}

// Both halves put the drop at the same spot by the hero. First it is in the air, moving and not
// pulled, and must survive the step; then it is pulled while the heights still differ, and must be
// taken.
TEST(EndlessDropTaking, ARollingDropInTheAirWaitsAndAPulledOneIsTakenAtAnyHeight) {
    LootStage s(scene::level_arcade);
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    progression_globals().player_armor = 0;
    auto d = ref_of(static_cast<Item*>(s.rt().create(kind::arcade_armor, h->x - 4, h->y - 24)));
    ASSERT_TRUE(alive(d));
    d->height = 30;  // still bouncing over the hero, not pulled
    d->z_speed = 0;
    d->fric = 0;
    d->direction = 0;
    d->speed = 1;
    s.step();
    ASSERT_TRUE(alive(d));
    // Shows that the step did not start pulling the drop, so it was the rule for unpulled drops
    // that kept it alive.
    EXPECT_EQ(d->magnetic, 0);
    // The roll has moved the drop along x, so it is put back before the second half.
    d->x = h->x - 4;
    d->height = 0;
    d->speed = 0;
    d->magnetic = 1;
    // The drop lies at height 0, so a gap of 20 remains and only the pull can account for the
    // pickup.
    h->player_height = 20;  // the hero in the air
    s.step();
    EXPECT_FALSE(alive(d));
    EXPECT_EQ(progression_globals().player_armor, 1);
}

TEST(EndlessDropShine, ComesTwentyToAHundredAndTwentyFramesAfterCreationThenEveryTwoToFourSeconds) {
    LootStage s(scene::level_arcade);
    auto d = ref_of(static_cast<ArcadeEffectDrop*>(s.rt().create(kind::arcade_weapon_effect, 200, 900)));
    ASSERT_TRUE(alive(d));
    EXPECT_EQ(d->shine_img, ArcadeEffectDrop::shine_rest);
    // The delay is random, so the test reads it from the timer and later steps exactly that many
    // frames to land on the start of the shine.
    const int first = d->timer(ArcadeEffectDrop::shine_timer);
    EXPECT_GE(first, 20);
    EXPECT_LE(first, 120);
    d->speed = 0;
    d->height = 0;
    d->z_speed = 0;
    s.step(first);
    EXPECT_LT(d->shine_img, ArcadeEffectDrop::shine_rest) << "the shine runs";
    const int next = d->timer(ArcadeEffectDrop::shine_timer);
    // Two to four seconds are 120 to 240 frames at 60 a second. The lower bound is 119 because the
    // timer may already have counted down once by the time it is read.
    EXPECT_GE(next, 119);
    EXPECT_LE(next, 240);
    // Ten frames outlast the seven of the shine and stay far below the 119 before the next one, so
    // the rest value seen here cannot belong to a second shine.
    s.step(10);
    EXPECT_EQ(d->shine_img, ArcadeEffectDrop::shine_rest) << "seven frames, then it rests";
}

TEST(EndlessDropNumbers, HoldWithinTheTablesAndAHundredthUpToOne) {
    // A NaN compares false with every bound, so an ordinary clamp could let it through; the lowest
    // tier is expected instead.
    EXPECT_EQ(next_weapon_shown(std::nan("")), 1);
    EXPECT_EQ(next_weapon_shown(1e9), 10);
    EXPECT_EQ(next_armor_shown(-1e9), 1);
    // 0.995 plus a hundredth would be 1.005, so the result is cut to 1.
    EXPECT_DOUBLE_EQ(raised_effect(0.995), 1);
    EXPECT_DOUBLE_EQ(raised_effect(1), 1);
    EXPECT_DOUBLE_EQ(raised_effect(0.5), 0.51);
}

}  // namespace
}  // namespace pelg::loot::test
