// The chests: the spill by difficulty and by kind, opening by contact at the heights that
// open each kind, Lockpick from afar, the dark chest's chains, where chests never turn
// dark and what they become at sea, the endless scene's equipment chances, hazards that
// burst a chest, and the debris coming to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foes/enemy.hpp"
#include "ids/board_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/levelflow_globals.hpp"
#include "loot/chest.hpp"
#include "loot/loot_stage.hpp"
#include "plans/plan_add.hpp"
#include "plans/plan_globals.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::loot::test {
namespace {

// The meadow's chest list of the first game: jewel, jewel, jewel, heart.
void meadow_list() {
    // The list is global, so it is cleared before it is filled. The order counts too: a
    // difficulty's extras repeat the list from its front, so with three jewels ahead of the heart
    // up to three extras are jewels and the heart stays single.
    List& l = plan_globals().plan_chest;
    l.clear();
    for (double k : {64.0, 64.0, 64.0, 67.0}) l.add(Value(k));
}

// A light chest: creation turns one in twenty dark, so a test that needs a light one
// makes chests until it has one (bounded; twenty misses in a row are all but impossible).
Chest* light_chest(LootStage& s, double x, double y) {
    // A chest that turns dark is no longer alive when create returns, and a locked dark chest
    // stands in its place. That one is destroyed before the next try, so it is not left beside the
    // light chest or in later counts. Callers must check for null, the result after twenty dark
    // rolls.
    for (int i = 0; i < 20; ++i) {
        Chest* c = s.rt().create<Chest>(x, y);
        if (c && c->alive()) return c;
        s.rt().each(kind::chest_dark_locked, [](Entity& e) { e.destroy(); });
    }
    return nullptr;
}

// The skill button, armed (the game's own comes with the skill button; the tests name a
// stand-in by its name).
Entity* armed_skill_button(LootStage& s) {
    // The lookup gives no_kind when nothing is registered under the name, and callers assert on
    // the null that follows. A "pressed" of 1 is what arms the button; its timer 0 holds the
    // cooldown, which the Lockpick tests read and set.
    const KindNumber k = kind_number("hud_skill_button");
    if (k == no_kind) return nullptr;
    Entity* b = s.rt().create(k, 460, 8);
    if (b) b->set_field("pressed", Value(1));
    return b;
}

struct Spilled {
    int jewels = 0, hearts = 0;
};
// Counts what lies in the whole scene, not what one chest threw, so it is a chest's spill only
// while nothing else has made jewels or hearts.
Spilled count_spill(LootStage& s) { return {s.rt().count(kind::jewel), s.rt().count(kind::heart)}; }

// --- the spill ---

struct SpillCase {
    // The counts belong to the meadow list of four. Easy adds three jewels (3 + 3 = 6), normal two
    // (3 + 2 = 5), hard and harder none. A dark chest gives one jewel more than a light one at the
    // same difficulty: 7, 6 and 4.
    const char* name;
    double difficulty;
    bool dark;
    int jewels, hearts;
};

class ChestSpill : public ::testing::TestWithParam<SpillCase> {};

TEST_P(ChestSpill, SpillsTheListWithItsDifficultysExtrasAndGoes) {
    const SpillCase& c = GetParam();
    LootStage s;
    meadow_list();
    frame_globals().difficulty = c.difficulty;
    // The casts give both arms of the conditional the same type, ChestBase*, so that one variable
    // can hold either chest.
    ChestBase* chest = c.dark ? static_cast<ChestBase*>(s.rt().create<ChestDark>(384, 900))
                              : static_cast<ChestBase*>(light_chest(s, 384, 900));
    ASSERT_NE(chest, nullptr);
    // The Ref turns false once the chest is gone, where the plain pointer could not be asked any
    // more after the step.
    const Ref<Entity> held(chest);
    // Calling the animation's end by hand skips contact and the opening frames, so the case rests
    // on the spill alone. The pickups exist as soon as the call returns and are counted before the
    // step, so none has moved or been taken yet.
    chest->on_animation_end();
    const Spilled got = count_spill(s);
    EXPECT_EQ(got.jewels, c.jewels);
    EXPECT_EQ(got.hearts, c.hearts);
    s.step();
    EXPECT_FALSE(held) << "the chest goes with its spill";
}

INSTANTIATE_TEST_SUITE_P(Loot, ChestSpill,
                         ::testing::Values(SpillCase{"easy", 1, false, 6, 1}, SpillCase{"normal", 2, false, 5, 1},
                                           SpillCase{"hard", 3, false, 3, 1}, SpillCase{"harder", 4, false, 3, 1},
                                           SpillCase{"dark_hard", 3, true, 4, 1}, SpillCase{"dark_easy", 1, true, 7, 1},
                                           SpillCase{"dark_normal", 2, true, 6, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list holds values as the plans may carry them: a chest's own number (58), a negative, a huge
// number and a string. The string names a pickup, yet it is passed over because entries count by
// number. An empty list stays empty even for a dark chest at easy, the case with the most extras.
TEST(ChestSpillList, TakesOnlyPickupsFromTheListAndKeepsItsOrderForTheExtras) {
    List l;
    for (double k : {67.0, 58.0, 64.0, -3.0, 1e12, 65.0}) l.add(Value(k));
    l.add(Value(std::string("jewel")));
    // A chest or a number no kind has is never spilled: the pickups are heart, jewel,
    // middle jewel; easy repeats the first ceil(2.25) = 3 of them.
    const std::vector<KindNumber> want = {67, 64, 65, 67, 64, 65};
    EXPECT_EQ(spill_kinds(l, 1, false), want);
    EXPECT_TRUE(spill_kinds(List{}, 1, true).empty());
}

// The first smash returns true and does the work; the second finds the chest already burst and
// returns false. Even the animation's end, called afterwards, adds nothing: at difficulty 3 the
// list has no extras, so a repeated spill would show 6 jewels instead of 3, and repeated debris 10
// parts instead of 5.
TEST(ChestSpillList, TwoHazardsInOneFrameBurstAChestOnce) {
    LootStage s;
    meadow_list();
    frame_globals().difficulty = 3;
    Chest* chest = light_chest(s, 384, 900);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(smash_chest(*chest));
    EXPECT_FALSE(smash_chest(*chest));
    chest->on_animation_end();
    EXPECT_EQ(count_spill(s).jewels, 3);
    EXPECT_EQ(s.rt().count(kind::chest_part), 5);
    EXPECT_EQ(levelflow_globals().stat_treasure_opened, 0) << "a burst chest is not counted as opened";
}

// --- opening by contact ---

struct ContactCase {
    // The heights sit on both sides of each limit. A light chest opens for a hero up to 48 high
    // and stays shut at 49; a dark chest needs him on the ground, so a height of 1 is already too
    // much.
    const char* name;
    bool dark;
    double height;
    bool opens;
};

class ChestContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ChestContact, OpensForAHeroLowEnoughCountsPlaysAndSpillsAtTheAnimationsEnd) {
    const ContactCase& c = GetParam();
    LootStage s;
    meadow_list();
    frame_globals().difficulty = 3;
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    // This step runs before the chest exists. The counter and the logs are reset after it, so that
    // the numbers checked below come from the opening frame alone.
    s.step();
    levelflow_globals().stat_treasure_opened = 0;
    s.clear_logs();
    ChestBase* chest = c.dark ? static_cast<ChestBase*>(s.rt().create<ChestDark>(h->x, h->y - 24))
                              : static_cast<ChestBase*>(light_chest(s, h->x, h->y - 24));
    ASSERT_NE(chest, nullptr);
    const Ref<Entity> held(chest);
    h->player_height = c.height;
    s.step();
    EXPECT_EQ(chest->active, c.opens ? 1 : 0);
    EXPECT_EQ(levelflow_globals().stat_treasure_opened, c.opens ? 1 : 0);
    EXPECT_EQ(s.sounds("sfx_open_chest"), c.opens ? 1 : 0);
    EXPECT_EQ(s.haptics(), c.opens ? std::vector<int>{37} : std::vector<int>{});
    // A chest that stays shut has nothing more to show; what follows times the opening animation.
    if (!c.opens) return;
    EXPECT_DOUBLE_EQ(chest->image_speed, 0.2);
    // At 0.2 a frame through the six frames (the dark chest from its second): the spill
    // comes 30 (25) frames on, give or take the sum's rounding.
    s.step(c.dark ? 23 : 28);
    // The opening step counts as well. A light chest has had 1 + 28 = 29 steps, one short of its
    // 30, and three more make 32. A dark one has had 1 + 23 = 24 of its 25, then 27. The margins
    // on both sides absorb the rounding of adding 0.2 again and again.
    EXPECT_TRUE(held);
    s.step(3);
    EXPECT_FALSE(held);
    EXPECT_EQ(levelflow_globals().stat_treasure_opened, 1) << "opened once, however long he stands there";
    // Difficulty 3 has no extras, so the light chest gives the list's four pickups and the dark
    // one its additional jewel, five in all.
    EXPECT_EQ(s.rt().count(kind::jewel) + s.rt().count(kind::heart), c.dark ? 5 : 4);
}

INSTANTIATE_TEST_SUITE_P(Loot, ChestContact,
                         ::testing::Values(ContactCase{"chest_on_the_ground", false, 0, true},
                                           ContactCase{"chest_low_jump", false, 48, true},
                                           ContactCase{"chest_high_jump", false, 49, false},
                                           ContactCase{"dark_on_the_ground", true, 0, true},
                                           ContactCase{"dark_in_the_air", true, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Lockpick ---

struct LockpickCase {
    // Ability 8 in slot two is the one that opens chests here; 7 stands for some other ability.
    // Three of the four cases each break a single condition (not armed, cooling down, wrong
    // ability), so a failure points at the condition that was ignored.
    const char* name;
    double slot_two;
    bool armed, cooling;
    bool opens;
};

class Lockpick : public ::testing::TestWithParam<LockpickCase> {};

TEST_P(Lockpick, OpensAChestFromAfarOnlyWhenArmedAndReadyAndAddsItsJewels) {
    const LockpickCase& c = GetParam();
    LootStage s;
    meadow_list();
    frame_globals().difficulty = 3;
    ProgressionGlobals& g = progression_globals();
    g.ability_slot_two = c.slot_two;
    g.ability_level_two = 1;
    g.ability_cooldown = 450;
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    Entity* button = armed_skill_button(s);
    ASSERT_NE(button, nullptr);
    if (!c.armed) button->set_field("pressed", Value(0));
    // Timer 0 above zero means the ability is still cooling down. The button stays pressed in this
    // case, so being armed is not enough by itself.
    if (c.cooling) button->set_timer(0, 100);
    // Far from the hero, and inside the status band: chests take the tap there too.
    Chest* chest = light_chest(s, 640, 96);
    ASSERT_NE(chest, nullptr);
    const Ref<Chest> held(chest);
    s.step();
    levelflow_globals().stat_treasure_opened = 0;
    s.clear_logs();
    s.stage().press(640, 96);
    // No step lies between the press and these checks: the chest must open within the press
    // itself, not in its next step.
    EXPECT_EQ(chest->active, c.opens ? 1 : 0);
    EXPECT_EQ(chest->lockpick, c.opens ? 1 : 0);
    EXPECT_EQ(levelflow_globals().stat_treasure_opened, c.opens ? 1 : 0);
    if (!c.opens) {
        // A refused tap must not touch the cooldown. In the cooling case the timer is still
        // running down from 100; in the other two it was never set and must stay below 1, or a
        // useless tap would cost the player the ability.
        EXPECT_EQ(button->timer(0) >= 1, c.cooling);
        return;
    }
    // The timer is loaded from ability_cooldown, 450 here. The bound of 440 leaves a little slack
    // for frames run off, while still far above the 100 that another case sets.
    EXPECT_GE(button->timer(0), 440) << "the cooldown starts";
    EXPECT_EQ(s.sounds("sfx_open_chest"), 1);
    EXPECT_TRUE(s.haptics().empty()) << "only the dark chest plays its haptic effect for Lockpick";
    s.stage().release(640, 96);
    // Forty frames outlast the 30 of the opening animation, so the spill has happened by now.
    s.step(40);
    EXPECT_FALSE(held);
    // The list (3 jewels, 1 heart) and value 1 of Lockpick at level 1: 5 jewels more.
    EXPECT_EQ(s.rt().count(kind::jewel), 3 + 5);
}

INSTANTIATE_TEST_SUITE_P(Loot, Lockpick,
                         ::testing::Values(LockpickCase{"armed_and_ready", 8, true, false, true},
                                           LockpickCase{"not_armed", 8, false, false, false},
                                           LockpickCase{"cooling_down", 8, true, true, false},
                                           LockpickCase{"another_ability", 7, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Holding the ability is not enough for its bonus: the extra jewels depend on the chest's lockpick
// flag, which a tap from afar sets and contact does not. With the same ability and level as the
// Lockpick cases, the spill stays at the list's 3 jewels instead of 8.
TEST(LockpickHeld, AChestOpenedByContactGetsNoLockpickJewels) {
    LootStage s;
    meadow_list();
    frame_globals().difficulty = 3;
    progression_globals().ability_slot_two = 8;
    progression_globals().ability_level_two = 1;
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(light_chest(s, h->x, h->y - 24), nullptr);
    s.step(40);
    EXPECT_EQ(s.rt().count(kind::chest), 0);
    EXPECT_EQ(s.rt().count(kind::jewel), 3);
}

// --- the dark chest in chains ---

TEST(DarkChestChains, TheThirdTapFreesTheDarkChestEvenWithLockpickArmed) {
    // Slot two, the cooldown and the armed button are set up as in the Lockpick case that
    // succeeds. A tap on the chained chest could therefore be taken for Lockpick, and the test
    // shows that it counts as a strike instead.
    LootStage s;
    progression_globals().ability_slot_two = 8;
    progression_globals().ability_level_two = 1;
    progression_globals().ability_cooldown = 450;
    ASSERT_NE(s.hero(), nullptr);
    Entity* button = armed_skill_button(s);
    ASSERT_NE(button, nullptr);
    auto* locked = s.rt().create<ChestDarkLocked>(hero::test::HeroStage::cx(4), hero::test::HeroStage::cy(3));
    ASSERT_NE(locked, nullptr);
    const Ref<ChestDarkLocked> held(locked);
    // Strength 2 takes three taps: the first leaves 1, the second 0, and the third finds no chain
    // left and frees the chest.
    EXPECT_EQ(locked->chain_strength, 2);
    s.step(3);
    // The parts and sounds are running totals over the taps, while the haptics are those of one
    // tap alone. The chains left are compared only while the locked chest exists, so the 0 in the
    // third row is not read.
    struct Strike {
        double chains_left;
        int parts, touch, broken;
        std::vector<int> haptics;
    };
    // The first two strikes each drop one part and play the touch sound. The freeing strike drops
    // five parts (2 + 5 = 7), plays the break sound instead of the touch sound and has its own
    // haptic effect, 3 rather than 4.
    const Strike strikes[] = {{1, 1, 1, 0, {4}}, {0, 2, 2, 0, {4}}, {0, 7, 2, 1, {3}}};
    s.clear_logs();
    int tap = 0;
    for (const Strike& want : strikes) {
        SCOPED_TRACE("tap " + std::to_string(++tap));
        // The log is not cleared between taps, because the sound counts must add up. The length
        // before the tap marks where this tap's haptics begin.
        const std::size_t before = s.haptics().size();
        s.stage().tap(locked->x, locked->y);
        s.step(2);
        if (held) {
            EXPECT_EQ(held->chain_strength, want.chains_left);
        }
        EXPECT_EQ(s.rt().count(kind::chain_part), want.parts);
        EXPECT_EQ(s.sounds("sfx_touch_chain"), want.touch);
        EXPECT_EQ(s.sounds("sfx_break_chain"), want.broken);
        // One local vector supplies both iterators below; a begin and an end taken from two
        // separate vectors would not form a valid range.
        const std::vector<int> all = s.haptics();
        EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(before), all.end()), want.haptics);
        EXPECT_LT(button->timer(0), 1) << "a strike does not use Lockpick";
    }
    EXPECT_FALSE(held);
    // An ASSERT, because the chest found by first() is dereferenced right after it.
    ASSERT_EQ(s.rt().count(kind::chest_dark), 1);
    const Entity* freed = s.rt().first(kind::chest_dark);
    EXPECT_EQ(freed->image_index, 1) << "the freed chest rests on its second frame";
}

TEST(DarkChestChains, StrikesPastTheLastInOneFrameFreeOneChestOnly) {
    LootStage s;
    auto* locked = s.rt().create<ChestDarkLocked>(hero::test::HeroStage::cx(4), hero::test::HeroStage::cy(3));
    ASSERT_NE(locked, nullptr);
    // The third strike frees the chest; the fourth to sixth reach the same object before any step
    // has run. They must do nothing, as must burn_free after them, or each would put another dark
    // chest on the tile.
    for (int i = 0; i < 6; ++i) locked->strike();
    EXPECT_EQ(s.rt().count(kind::chest_dark), 1);
    locked->burn_free();
    EXPECT_EQ(s.rt().count(kind::chest_dark), 1);
}

TEST(DarkChestChains, TheFireFreesItAtOnceWithoutTheHapticEffect) {
    LootStage s;
    auto* locked = s.rt().create<ChestDarkLocked>(hero::test::HeroStage::cx(4), hero::test::HeroStage::cy(3));
    ASSERT_NE(locked, nullptr);
    s.clear_logs();
    // Burning skips the strikes, although the strength is still 2, and ends as the third tap does:
    // a dark chest, five parts and one break sound. The missing haptic effect is the difference
    // from a freeing tap.
    locked->burn_free();
    EXPECT_EQ(s.rt().count(kind::chest_dark), 1);
    EXPECT_EQ(s.rt().count(kind::chain_part), 5);
    EXPECT_EQ(s.sounds("sfx_break_chain"), 1);
    EXPECT_TRUE(s.haptics().empty());
}

// --- turning dark, the sea, the snow ---

struct DarkRollCase {
    const char* name;
    // The scene and the room are set separately because the endless scene keeps its own number
    // wherever it plays: in the endless_sea case only room 24 marks the place as sea.
    int scene;
    double room;
    bool on_enemy;
    bool may_turn_dark;
    KindNumber stays;  // what stands there when it does not turn dark
};

class ChestDarkRoll : public ::testing::TestWithParam<DarkRollCase> {};

TEST_P(ChestDarkRoll, TurnsDarkOnlyWhereItMay) {
    const DarkRollCase& c = GetParam();
    LootStage s(c.scene);
    frame_globals().current_room = c.room;
    if (c.on_enemy) {
        // The enemy stands on the very spot where the chests are made and stays there for the
        // whole run, so it bears on all 400 creations.
        ASSERT_NE(s.rt().create(kind_number("enemy_slime"), 384, 700), nullptr);
    }
    int dark = 0, kept = 0;
    for (int i = 0; i < 400; ++i) {
        s.rt().create<Chest>(384, 700);
        dark += s.rt().count(kind::chest_dark_locked);
        kept += s.rt().count(c.stays) > 0 ? 1 : 0;
        // Both sorts are removed before the next round. Otherwise the count added to dark would
        // include chests from earlier rounds, and a leftover chest could make a round look kept.
        s.rt().each(kind::chest_dark_locked, [](Entity& e) { e.destroy(); });
        s.rt().each(kind::chest, [](Entity& e) { e.destroy(); });
    }
    if (c.may_turn_dark) {
        // One in twenty: 20 of 400 on average; none at all would be a one in a billion.
        EXPECT_GT(dark, 0);
        // With a chance of one in twenty the standard deviation over 400 tries is about 4.4, so
        // 60, three times the average, is out of reach by chance and would mean a higher rate.
        EXPECT_LT(dark, 60);
    } else {
        EXPECT_EQ(dark, 0);
        // Never dark is not enough: each of the 400 creations must also leave the expected kind
        // standing, so a chest that simply vanished would fail here.
        EXPECT_EQ(kept, 400);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loot, ChestDarkRoll,
    ::testing::Values(DarkRollCase{"meadow", scene::level_meadow, 15, false, true, kind::chest},
                      DarkRollCase{"tutorial", scene::level_tutorial, 15, false, false, kind::chest},
                      DarkRollCase{"on_an_enemy", scene::level_meadow, 15, true, false, kind::chest},
                      DarkRollCase{"sea", scene::level_sea, 24, false, false, kind::sea_chest},
                      DarkRollCase{"sea_boss", scene::level_sea_boss, 25, false, false, kind::sea_chest},
                      DarkRollCase{"endless_sea", scene::level_arcade, 24, false, false, kind::sea_chest}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeaChest, ReplacesTheChestAndBobsBetweenItsFirstTwoFramesWhileShut) {
    LootStage s(scene::level_sea);
    s.rt().create<Chest>(384, 700);
    ASSERT_EQ(s.rt().count(kind::sea_chest), 1);
    EXPECT_EQ(s.rt().count(kind::chest), 1) << "only the sea chest, a chest itself, is left";
    // The sea chest is looked up by its kind, because create was asked for a plain Chest and the
    // sea put another entity in its place.
    auto* sea = static_cast<SeaChest*>(s.rt().first(kind::sea_chest));
    // The checks fall just before and after the change: frame 0 after 19 steps, frame 1 after 21,
    // and frame 0 again after 41, so each picture lasts about 20 frames.
    s.step(19);
    EXPECT_EQ(sea->image_index, 0);
    s.step(2);
    EXPECT_EQ(sea->image_index, 1);
    s.step(20);
    EXPECT_EQ(sea->image_index, 0);
}

// --- the endless scene's equipment ---

TEST(EquipmentChances, FollowTheHerosLevelAgainstHisGear) {
    // Level 9 with weapon 1: (3 - 1) x 30 = 60; armor 0: 6 x 30 = 180, kept at 100.
    EquipmentChances c = equipment_chances(9, 1, 0, 0);
    EXPECT_EQ(c.value[0], 60);
    EXPECT_EQ(c.value[1], 100);
    EXPECT_EQ(c.value[2], 20);
    EXPECT_EQ(c.value[3], 20);
    // At level 9 the matching gear is weapon 3 and armor 6, where the difference and so the chance
    // is 0. Armor 9 is three ahead: (6 - 9) x 30 = -90, which is raised to 0.
    EXPECT_EQ(equipment_chances(9, 3, 6, 0).value[0], 0);
    EXPECT_EQ(equipment_chances(9, 7, 9, 0).value[1], 0) << "a lead in gear is kept at 0";
    // Slot-three ability 2 adds after the limits.
    c = equipment_chances(9, 3, 0, 5);
    // The bonus of 5 comes on top of the limited value. Armor goes from 180 to 100 and then to
    // 105; limiting last would have left it at 100.
    EXPECT_EQ(c.value[0], 5);
    EXPECT_EQ(c.value[1], 105);
    EXPECT_EQ(c.value[2], 25);

    ProgressionGlobals& g = progression_globals();
    g.level = 9;
    g.player_weapon = 1;
    g.player_armor = 0;
    g.ability_slot_three = 2;
    g.ability_level_three = 1;
    // Without arguments the chances are read from the progression globals. Ability 2 in slot three
    // at level 1 is worth 5, so 60 becomes 65. Emptying the slot takes the bonus away even though
    // the level is still 1.
    EXPECT_EQ(equipment_chances().value[0], 65);
    g.ability_slot_three = 0;
    EXPECT_EQ(equipment_chances().value[0], 60);
}

TEST(EquipmentChances, AWeaponComesSixtyTimesInAHundredAndFiftyOneAtLevelNineWithWeaponOne) {
    const EquipmentChances c = equipment_chances(9, 1, 0, 0);
    // Each roll draws its own number: give every roll each number of its range once.
    std::array<int, 4> came{};
    std::array<int, 4> tops{};
    for (int drawn = 0; drawn <= 150; ++drawn) {
        int roll = 0;
        // The callback stands in for the random source: it notes the top each roll asks for, in
        // order, and hands back the same number for all of them. For the last two rolls, numbers
        // above 100 are cut to 100, which must miss at a chance of 20 and so adds nothing to their
        // counts.
        const auto got = equipment_rolls(c, [&](int top) {
            tops[static_cast<std::size_t>(roll++)] = top;
            return std::min(drawn, top);
        });
        for (std::size_t i = 0; i < got.size(); ++i) came[i] += got[i] ? 1 : 0;
    }
    EXPECT_EQ(tops, (std::array<int, 4>{150, 150, 100, 100}));
    EXPECT_EQ(came[0], 60);   // 60 of the 151 numbers 0 to 150
    EXPECT_EQ(came[1], 100);  // armor at 100: 100 of 151
    EXPECT_EQ(came[2], 20);   // 20 of the 101 numbers 0 to 100 (the rest drew 100)
    EXPECT_EQ(came[3], 20);
    // Zero is the lowest number a roll can draw. At a chance of 0 it must still miss; a comparison
    // that let the drawn number equal the chance would hand out gear here, and would also make 61
    // hits of the 60 above.
    const auto never = equipment_rolls(equipment_chances(9, 3, 6, 0), [](int) { return 0; });
    EXPECT_FALSE(never[0]);
    EXPECT_FALSE(never[1]);
}

// --- the debris ---

TEST(ChestDebrisPieces, FlyBounceComeToRestFadeAndGo) {
    LootStage s;
    for (KindNumber k : {kind::chest_part, kind::chain_part}) {
        SCOPED_TRACE(k);
        auto* piece = static_cast<ChestDebris*>(s.rt().create(k, 384, 700));
        ASSERT_NE(piece, nullptr);
        // The throw is random, so ranges are checked rather than values. The upward speed starts
        // equal to the speed along the ground.
        EXPECT_GE(piece->speed, 3);
        EXPECT_LT(piece->speed, 7);
        EXPECT_EQ(piece->z_speed, piece->speed);
        EXPECT_GE(piece->rot, -2);
        EXPECT_LE(piece->rot, 2);
        if (k == kind::chest_part) {
            EXPECT_GE(piece->size, 0.5);
            EXPECT_LE(piece->size, 1.2);
        }
        const Ref<ChestDebris> held(piece);
        bool landed = false;
        int frames = 0;
        // The frame limit ends the loop if a piece never goes away; the check on held afterwards
        // then reports it.
        for (; frames < 400 && held; ++frames) {
            s.step();
            if (held && held->height == 0) landed = true;
            if (held) {
                // A piece can be thrown at almost 7, yet after any step its upward speed may be no
                // more than 5. The 1e-9 only allows for rounding.
                EXPECT_LE(held->z_speed, 5 + 1e-9);
            }
        }
        EXPECT_TRUE(landed);
        EXPECT_FALSE(held) << "still there after " << frames << " frames";
    }
}

// --- the plans' numbers ---

TEST(ChestKinds, TheNumbersThePlansAndPersuasionNameAreTheChests) {
    // Plan cell 58 everywhere, the tutorial's locked chest 61, the freed chest 63 and the
    // sea's chest 210.
    struct Number {
        KindNumber number;
        const char* name;
    };
    // Three of the numbers are written out instead of taken from the kind constants, so
    // renumbering a kind fails here rather than silently changing what a plan cell creates.
    for (const Number& n : {Number{plans::shape::chest, "chest"}, Number{61, "chest_dark_locked"},
                            Number{63, "chest_dark"}, Number{210, "sea_chest"}}) {
        const KindInfo* k = kinds().find(n.number);
        ASSERT_NE(k, nullptr) << n.name;
        EXPECT_EQ(k->name, n.name);
    }
    kinds().finalize();
    // This kinship is why counting chests at sea also finds the sea chest.
    EXPECT_TRUE(kinds().is_a(kind::sea_chest, kind::chest));
    EXPECT_TRUE(kinds().is_a(kind::chest_dark_locked, kind::block)) << "walkers treat its tile as closed";
}

}  // namespace
}  // namespace pelg::loot::test
