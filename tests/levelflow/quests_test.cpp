// The quests of a level: the live judging of every kind of quest against its counter,
// what a decision shows and plays, the level-end rule, the level clock, the story and
// new-game-plus tables and the quest texts after a language change.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/controller.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/language_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "levelflow/quest_evaluation_text.hpp"
#include "levelflow/quest_tables.hpp"
#include "levelflow/quests.hpp"
#include "loot/loot_stage.hpp"
#include "platform/runtime/random.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::levelflow::test {
namespace {

using G = LevelFlowGlobals;

// A level in play: the hero standing still, a controller whose only hook is the judging,
// and three quests of the test's choosing.
class QuestLevel {
public:
    // Members are built in the order they are declared, so the stage stands and the judging hook
    // is installed before the controller is created here. The text table is loaded for English
    // before any test asks for a quest text.
    QuestLevel() : hooks_(judging_only()) {
        hero_ = stage_.hero();
        c_ = stage_.rt().create<board::Controller>(0, 0);
        input_globals().control = 1;
        language_globals().language = "en";
        get_language();
        // Counters are globals, so they are zeroed here and a test only writes those it needs. It
        // also keeps quest 1 undecided until a test raises the jewels to 1000.
        set_back_stats();
        LevelFlowGlobals& g = levelflow_globals();
        g.quest_list.clear();
        // Each call appends a text and then its reward, so quest i has its text at index 2i and
        // its reward at 2i+1. The rewards are 10, 20 and 30, which the settlement test counts on.
        for (int i = 0; i < 3; ++i) list_add_quest("quest " + std::to_string(i + 1), 10.0 * (i + 1));
        // Quest 2 the full-health quest and quest 3 one no world has: nothing to judge.
        set(0, quest_jewels, 1000, quest_at_least);
        set(1, quest_full_health, -1, quest_once);
        set(2, 9, 0, quest_never);
        // Entries left by the set-up are dropped, so the haptic and sound checks see only what the
        // test itself causes.
        stage_.clear_logs();
    }
    // Static because the constructor needs it for hooks_ before the fixture is complete, and
    // because a test can install the same hooks a second time. All other hooks keep their
    // defaults.
    static board::LevelHooks judging_only() {
        board::LevelHooks h;
        h.judge_quests = &judge_quests;
        return h;
    }
    // Writes the three parallel arrays the judging reads, and nothing else: the text and reward in
    // quest_list stay, and so does a decision already stored in the controller. A test that
    // changes a decided slot must reset that state itself.
    void set(int slot, double id, double no, double type) {
        G& g = levelflow_globals();
        g.quest_id[static_cast<std::size_t>(slot)] = id;
        g.quest_no[static_cast<std::size_t>(slot)] = no;
        g.quest_type[static_cast<std::size_t>(slot)] = type;
    }
    board::Controller& c() { return *c_.get(); }
    // 1 is solved, -1 failed and 0 undecided. Any slot other than 0 or 1 reads quest 3, so a wrong
    // index is not noticed here.
    double state(int slot) const {
        return slot == 0 ? c_->quest1_solved : slot == 1 ? c_->quest2_solved : c_->quest3_solved;
    }
    // A copy in slot order, the form settle_quests takes. Settling the same level twice therefore
    // starts from the same states.
    std::array<double, 3> states() const { return {state(0), state(1), state(2)}; }
    int banners() { return stage_.rt().count(QuestEvaluationText::kind_number); }
    const MessageLine* line() { return static_cast<const MessageLine*>(stage_.rt().first(MessageLine::kind_number)); }

    // The order of these members matters: the hooks and the controller reference depend on the
    // stage, so it is declared first and destroyed last.
    loot::test::LootStage stage_;
    board::ScopedLevelHooks hooks_;
    hero::Hero* hero_ = nullptr;
    // A Ref rather than a plain pointer, because a Ref reads as empty once its instance is gone.
    // c() and state() do not check for that, so they need the controller alive.
    Ref<board::Controller> c_;
};

// --- live judging ---

struct JudgeCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    int world;  // a story scene, or an endless stage's biome
    int slot;
    double id, no, type;
    // A pointer to a member of LevelFlowGlobals, so one test body can drive whichever counter a
    // case names.
    Counter counter;
    std::vector<std::pair<double, double>> steps;  // counter value, then the state it leaves
};
// GoogleTest prints a failing parameter through this operator; the name is enough to find the case
// in the table.
std::ostream& operator<<(std::ostream& o, const JudgeCase& c) { return o << c.name; }

class LiveJudging : public ::testing::TestWithParam<JudgeCase> {};

// All steps of a case run on one level, so a decision carries over to the next step and their
// order matters. With the jewel quest the counter goes 19, 20, 25, 0 and the state 0, 1, 1, 1:
// falling back to 0 does not reopen it. No frame is stepped, so the level clock cannot overwrite a
// time the case has written.
TEST_P(LiveJudging, DecidesOnceAtTheQuestsOwnThreshold) {
    const JudgeCase& k = GetParam();
    QuestLevel level;
    level.set(k.slot, k.id, k.no, k.type);
    for (const auto& [value, expected] : k.steps) {
        SCOPED_TRACE("counter " + std::to_string(value));
        levelflow_globals().*k.counter = value;
        judge_quests(level.c(), k.world);
        EXPECT_EQ(level.state(k.slot), expected);
    }
    // The other two quests were never touched.
    for (int s = 0; s < 3; ++s) {
        // The other slots must still be 0: quest 1 would need 1000 jewels, full health is not
        // judged in play, and no world has a quest 3 with id 9. A change here means one slot's
        // counter has leaked into another.
        if (s != k.slot) {
            EXPECT_EQ(level.state(s), 0);
        }
    }
}

// The sign of the type sets the outcome: positive types end at 1, negative ones at -1. What the
// stored number means depends on the quest. Horde 5, pearls 4 and temple traps 4 fail on reaching
// it, while time 7200, rockets 3 and zombies 5 fail only above it. The bush case repeats 6 to show
// that the counter is compared and not added up, since 6 and 6 would pass 10.
INSTANTIATE_TEST_SUITE_P(
    Quests, LiveJudging,
    ::testing::Values(
        JudgeCase{"JewelsSolvedAtTwentyAndMoreChangesNothing",
                  scene::level_meadow,
                  0,
                  quest_jewels,
                  20,
                  1,
                  &G::stat_jewel_count,
                  {{19, 0}, {20, 1}, {25, 1}, {0, 1}}},
        JudgeCase{"HordeAllowingFourFailsOnTheFifthCatch",
                  scene::level_meadow,
                  0,
                  quest_horde,
                  5,
                  -1,
                  &G::stat_caught_horde,
                  {{4, 0}, {5, -1}}},
        JudgeCase{"MidbossSolvedWhenItsDefeatIsCounted",
                  scene::level_cave,
                  1,
                  quest_midboss,
                  -1,
                  0.5,
                  &G::stat_midboss_defeated,
                  {{0, 0}, {1, 1}}},
        JudgeCase{"TimeFailsOnlyStrictlyAboveTheLimit",
                  scene::level_meadow,
                  1,
                  quest_time,
                  7200,
                  -1,
                  &G::stat_level_time,
                  {{7199, 0}, {7200, 0}, {7201, -1}}},
        JudgeCase{"FullHealthIsNeverJudgedDuringPlay",
                  scene::level_meadow,
                  1,
                  quest_full_health,
                  -1,
                  0.5,
                  &G::stat_level_time,
                  {{100000, 0}}},
        JudgeCase{"BestBushOfSixLeavesTheTenJewelQuestOpen",
                  scene::level_meadow,
                  2,
                  0,
                  10,
                  0.5,
                  &G::stat_bush_pushed,
                  {{6, 0}, {6, 0}, {10, 1}}},
        JudgeCase{
            "PearlsStoredAsFourFailOnTheFourth", scene::level_sea, 2, 1, 4, -1, &G::stat_pearl_hit, {{3, 0}, {4, -1}}},
        JudgeCase{"TempleTrapsStoredAsFourFailOnTheFourth",
                  scene::level_temple,
                  2,
                  0,
                  4,
                  -1,
                  &G::stat_temple_trap_hit,
                  {{3, 0}, {4, -1}}},
        JudgeCase{"RocketsStoredAsThreeFailOnTheFourth",
                  scene::level_snowfield,
                  2,
                  0,
                  3,
                  -1,
                  &G::stat_icerocket_hit,
                  {{3, 0}, {4, -1}}},
        JudgeCase{"ZombiesStoredAsFiveFailOnTheSixth",
                  scene::level_graveyard,
                  2,
                  0,
                  5,
                  -1,
                  &G::stat_zombies_freed,
                  {{5, 0}, {6, -1}}},
        JudgeCase{"NeverQuestFailsAtTheFirstTrap",
                  scene::level_forest,
                  2,
                  1,
                  0,
                  -0.5,
                  &G::stat_trap_activated,
                  {{0, 0}, {1, -1}, {0, -1}}},
        JudgeCase{"TheSameVariantMeansAnotherQuestInAnotherWorld",
                  scene::level_cave,
                  2,
                  1,
                  0,
                  -0.5,
                  &G::stat_dwarves_killed,
                  {{1, -1}}},
        JudgeCase{"TheHordeStagesCrystalWalls",
                  scene::level_horde,
                  2,
                  0,
                  10,
                  1,
                  &G::stat_crystal_wall_destroyed,
                  {{9, 0}, {10, 1}}},
        JudgeCase{"AWorldWithoutQuestsJudgesNoQuestThree",
                  scene::level_tutorial,
                  2,
                  0,
                  0,
                  -0.5,
                  &G::stat_bush_pushed,
                  {{50, 0}}},
        JudgeCase{
            "AVariantTheWorldLacksIsNotJudged", scene::level_meadow, 2, 2, 0, -0.5, &G::stat_bush_pushed, {{50, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The judging is reached in two ways: through the hook during a frame, and by a direct call with
// the world that quest_world returns. The stalagmite count of 1 is already set during the frame
// but fails quest 3 only when the cave is passed in.
TEST(LiveJudgingInPlay, TheControllersEndStepJudgesTheEndlessStageByItsBiome) {
    QuestLevel level;
    board::ScopedLevelHooks installed(QuestLevel::judging_only());
    level.set(2, 0, 0, quest_never);  // the cave's stones
    frame_globals().current_room = scene::level_cave;
    // current_room counts only for the arcade scene, which takes its world from there. The sea
    // still maps to itself although the cave is set.
    EXPECT_EQ(quest_world(scene::level_arcade), scene::level_cave);
    EXPECT_EQ(quest_world(scene::level_sea), scene::level_sea);
    levelflow_globals().stat_jewel_count = 1000;
    levelflow_globals().stat_stalacmite_destroyed = 1;
    level.stage_.step();
    // The running scene is the tests' own, so only quest 1 has a rule there.
    EXPECT_EQ(level.states(), (std::array<double, 3>{1, 0, 0}));
    judge_quests(level.c(), quest_world(scene::level_arcade));
    EXPECT_EQ(level.state(2), -1);
}

// The arrays still hold the fixture's quests and 5000 jewels is well over the target of 1000, so
// only the empty list can be what stops the judging. Both the frame hook and the direct call are
// tried.
TEST(LiveJudgingInPlay, AnEmptyQuestListJudgesNothingWhateverTheCounters) {
    QuestLevel level;
    levelflow_globals().quest_list.clear();
    levelflow_globals().stat_jewel_count = 5000;
    level.stage_.step(3);
    judge_quests(level.c(), scene::level_meadow);
    EXPECT_EQ(level.states(), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(level.banners(), 0);
    EXPECT_TRUE(level.stage_.haptics().empty());
}

TEST(QuestDecision, ShowsABannerAboveTheHeroTheTextInItsColourAndPlaysItsSoundTwoFramesLater) {
    QuestLevel level;
    level.set(2, 1, 0, quest_never);  // the forest's traps
    levelflow_globals().stat_jewel_count = 1000;
    levelflow_globals().stat_trap_activated = 1;
    judge_quests(level.c(), scene::level_forest);

    EXPECT_EQ(level.states(), (std::array<double, 3>{1, 0, -1}));
    // One haptic for each decision, in slot order: quest 1 solved first, then quest 3 failed. The
    // undecided quest 2 adds none.
    EXPECT_EQ(level.stage_.haptics(), (std::vector<int>{22, 17}));
    const MessageLine* line = level.line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text[0], "quest 1");
    // 65280 is 0x00FF00, the middle byte alone, which is green whether red or blue comes first.
    // The failed quest's 255 fills only the lowest byte.
    EXPECT_EQ(line->color[0], 65280u);
    EXPECT_EQ(line->text[1], "quest 3");
    EXPECT_EQ(line->color[1], 255u);

    std::vector<QuestEvaluationText*> banners;
    // The checks below take banners[0] as quest 1 and banners[1] as quest 3, so they rely on the
    // instances being visited in the order they were created.
    level.stage_.rt().each(QuestEvaluationText::kind_number,
                           [&](Entity& e) { banners.push_back(static_cast<QuestEvaluationText*>(&e)); });
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_FALSE(banners[0]->failed());
    EXPECT_TRUE(banners[1]->failed());
    for (QuestEvaluationText* b : banners) {
        EXPECT_EQ(b->x, level.hero_->x);
        EXPECT_EQ(b->y, level.hero_->y - 96);
    }

    // The sounds are checked on both sides of their delay: silence after one frame, both sounds
    // after the second. The hook judges in these frames too, so the single play of each also shows
    // that a decided quest is not announced again.
    level.stage_.step();
    EXPECT_EQ(level.stage_.sounds("sfx_quest_complete"), 0);
    level.stage_.step();
    EXPECT_EQ(level.stage_.sounds("sfx_quest_complete"), 1);
    EXPECT_EQ(level.stage_.sounds("sfx_quest_failed"), 1);
    // Judged again, nothing new is shown.
    judge_quests(level.c(), scene::level_forest);
    // The banners from the first judging are still on screen two frames later, so a count of 2
    // means that none was added.
    EXPECT_EQ(level.banners(), 2);
    EXPECT_EQ(level.stage_.haptics().size(), 2u);
}

TEST(QuestDecision, TheBannerFollowsTheHeroHoldsItsLastFrameAndLeavesSixtyFramesLater) {
    QuestLevel level;
    levelflow_globals().stat_jewel_count = 1000;
    judge_quests(level.c(), scene::level_meadow);
    // Held by a Ref because the banner is expected to remove itself while the test runs; a plain
    // pointer would dangle at the last check.
    Ref<QuestEvaluationText> banner(
        static_cast<QuestEvaluationText*>(level.stage_.rt().first(QuestEvaluationText::kind_number)));
    ASSERT_TRUE(banner.get());
    // The hero is moved after the banner was created, and one step must be enough for the banner
    // to catch up, so it reads the hero's place each frame and not just at its creation.
    level.hero_->x += 40;
    level.stage_.step();
    EXPECT_EQ(banner->x, level.hero_->x);
    // At half speed the animation needs about two steps for each picture. The limit of 4 * frames
    // + 4 is twice that and a little more: with 10 pictures, about 20 steps are needed and 44
    // allowed. A banner that never stops fails the test instead of hanging it.
    const int frames = sprites().info(banner->sprite_index).frames;
    // Half speed: the last frame is reached after twice the frames, then held 60 frames.
    ASSERT_TRUE(level.stage_.stage().game().step_until([&] { return banner->image_speed == 0; }, 4 * frames + 4));
    EXPECT_EQ(banner->image_index, frames - 1);
    // The hold is tested from both sides: still there 59 steps after the animation stopped, gone
    // by step 61. That leaves one frame of room for where the removal falls within a step.
    level.stage_.step(59);
    EXPECT_TRUE(banner.get());
    level.stage_.step(2);
    EXPECT_FALSE(banner.get());
}

// --- the level end ---

TEST(LevelEndRule, UndecidedNegativeQuestsCountAsSolvedUndecidedPositiveOnesDoNot) {
    struct Case {
        double type, state;
        bool solved;
    };
    // Only state 0 depends on the type. A negative quest that was never failed has been kept, so
    // it counts; a positive one that was never reached does not. Pairs such as a positive type
    // with -1 are left out.
    for (const Case& k : {Case{1, 1, true}, Case{1, 0, false}, Case{0.5, 1, true}, Case{0.5, 0, false},
                          Case{-1, 0, true}, Case{-1, -1, false}, Case{-0.5, 0, true}, Case{-0.5, -1, false}}) {
        SCOPED_TRACE(std::to_string(k.type) + " " + std::to_string(k.state));
        EXPECT_EQ(quest_counts_as_solved(k.type, k.state), k.solved);
    }
}

TEST(LevelEndRule, FourHordeCatchesOfFourAllowedAndFullHealthPayTheirRewards) {
    QuestLevel level;
    level.set(0, quest_horde, 5, quest_stay_below);
    level.set(1, quest_full_health, -1, quest_once);
    level.set(2, 0, 1, quest_once);  // the meadows' pond, never found
    // Four catches against a stored 5 leave quest 1 undecided at 0. It is the settlement that
    // turns this into solved, because its type is negative, and pays its 10.
    levelflow_globals().stat_caught_horde = 4;
    judge_quests(level.c(), scene::level_meadow);

    // Full health is decided only here, from the two health values: 50 of 50 sets state 1 and pays
    // 20. The pond quest stays at 0, so its 30 is not paid.
    const QuestSettlement full = settle_quests(level.states(), 50, 50);
    EXPECT_EQ(full.solved, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(full.reward, (std::array<double, 3>{10, 20, 0}));
    EXPECT_EQ(full.state[1], 1);

    // A single missing point is enough to lose the full-health quest, while the Horde quest is not
    // affected by health.
    const QuestSettlement hurt = settle_quests(level.states(), 49, 50);
    EXPECT_EQ(hurt.solved, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(hurt.state[1], 0);

    // With no quests in the list even quest 1, which counted as solved a moment ago, is reported
    // unsolved.
    levelflow_globals().quest_list.clear();
    EXPECT_EQ(settle_quests(level.states(), 50, 50).solved, (std::array<bool, 3>{false, false, false}));
}

// --- counters ---

TEST(LevelClock, CountsOnlyTheFramesWithInputOn) {
    QuestLevel level;
    level.stage_.step(3);
    EXPECT_EQ(levelflow_globals().stat_level_time, 3);
    input_globals().control = 0;
    level.stage_.step(5);
    EXPECT_EQ(levelflow_globals().stat_level_time, 3);
    input_globals().control = 1;
    level.stage_.step();
    EXPECT_EQ(levelflow_globals().stat_level_time, 4);
}

TEST(Counters, SetBackStatsClearsAllFortyTwoAndNothingElse) {
    QuestLevel level;
    pelg::test::Game& game = level.stage_.stage().game();
    // The counters are written and read by their global names, so this list has to be extended by
    // hand when a counter is added.
    const std::vector<std::string> names = {"stat_level_time",
                                            "stat_enemy_count",
                                            "stat_jewel_count",
                                            "stat_tiles_swapped",
                                            "stat_treasure_opened",
                                            "stat_midboss_defeated",
                                            "stat_caught_horde",
                                            "stat_bush_pushed",
                                            "stat_magic_pond",
                                            "stat_bees_enemy",
                                            "stat_trap_activated",
                                            "stat_hidden_treasure",
                                            "stat_stalacmite_destroyed",
                                            "stat_dwarves_killed",
                                            "stat_crystals_destroyed",
                                            "stat_eyes_touched",
                                            "stat_vines_destroyed",
                                            "stat_shadows_defeated",
                                            "stat_fires_extinguished",
                                            "stat_water_defeat",
                                            "stat_furniture_destroyed",
                                            "stat_zombies_freed",
                                            "stat_vampire_light",
                                            "stat_raven_attacked",
                                            "stat_siren_charmed",
                                            "stat_mudmonster_defeated",
                                            "stat_wave_hit",
                                            "stat_pearl_hit",
                                            "stat_squid_defeated",
                                            "stat_sandstorm_hit",
                                            "stat_dehydrated",
                                            "stat_vulture_hit",
                                            "stat_icerocket_hit",
                                            "stat_yeti_defeated",
                                            "stat_icewater_hit",
                                            "stat_temple_trap_hit",
                                            "stat_monkey_destroyed",
                                            "stat_temple_gate_opened",
                                            "stat_electro_ball_hit",
                                            "stat_mirrored_self_touched",
                                            "stat_crawling_bolt_hit",
                                            "stat_crystal_wall_destroyed"};
    // A name entered twice would hide one that is missing, so the distinct names are counted
    // before anything is tested.
    ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 42u);
    // Every counter gets a value other than 0, so one that the reset leaves out shows up as 7
    // under its own name. quest_no[0] is set to 20 as a neighbour that must survive.
    for (const std::string& n : names) game.set_global(n, Value(7.0));
    game.set_global("quest_no[0]", Value(20.0));
    set_back_stats();
    for (const std::string& n : names) EXPECT_EQ(game.global(n).number(), 0) << n;
    EXPECT_EQ(game.global("quest_no[0]").number(), 20);
}

TEST(QuestProgress, IsTheCounterCappedAtTheTargetAndMinusOneForQuestsWithoutDigits) {
    QuestLevel level;
    level.set(0, quest_jewels, 20, quest_at_least);
    level.set(1, quest_time, 7200, quest_stay_below);
    level.set(2, 1, 0, quest_never);
    levelflow_globals().stat_jewel_count = 35;
    levelflow_globals().stat_level_time = 900;
    levelflow_globals().stat_trap_activated = 2;
    level.c().quest3_solved = -1;
    QuestStatus s = get_quest_status(scene::level_forest);
    EXPECT_TRUE(s.has_hero);
    EXPECT_TRUE(s.has_controller);
    // Each value is the smaller of counter and target: 35 jewels against 20 give 20, 900 frames
    // against 7200 give 900, and 2 traps against the target of 0 give 0. The failure of quest 3 is
    // therefore visible only in its solved state.
    EXPECT_EQ(s.prog, (std::array<double, 3>{20, 900, 0}));
    EXPECT_EQ(s.solved[2], -1);
    EXPECT_EQ(s.no[1], 7200);
    level.set(1, quest_midboss, -1, quest_once);
    // The midboss quest stores -1 as its number and has no count to show, so its progress is -1
    // and not 0, which would be a real count.
    EXPECT_EQ(get_quest_status(scene::level_forest).prog[1], -1);
    // A scene without world quests shows no progress for quest 3.
    EXPECT_EQ(get_quest_status(scene::level_tutorial).prog[2], 0);
}

// --- the tables ---

struct TableCase {
    const char* name;
    int scene;
    bool ngp;
    // In slot order. They are compared with indexes 1, 3 and 5 of the list, after the text of each
    // quest.
    std::array<double, 3> rewards;
    std::string horde_text;  // "" where the world has no Horde quest
    std::string time_text;
};
std::ostream& operator<<(std::ostream& o, const TableCase& c) { return o << c.name; }

class QuestTable : public ::testing::TestWithParam<TableCase> {};

// Draws many levels of one world and checks every draw against the world's row.
TEST_P(QuestTable, EveryDrawHasTheWorldsNumbersAndRewardsWhateverTheVariant) {
    const TableCase& k = GetParam();
    QuestLevel level;
    // A fixed seed makes the 200 draws the same in every run. The checks on firsts and thirds need
    // each variant to turn up at least once, which must not depend on luck.
    rng().seed_with(1234);
    const QuestRow* row = quest_row(k.scene);
    ASSERT_NE(row, nullptr);
    std::set<int> firsts, thirds;
    const G& g = levelflow_globals();
    for (int draw = 0; draw < 200; ++draw) {
        fill_quest_list(k.scene, k.ngp);
        // The size is still 6 after 200 draws, so each fill replaces the old list and does not
        // append to it. The test stops here if it fails, because the lookups below need all six
        // entries.
        ASSERT_EQ(g.quest_list.size(), 6);
        EXPECT_EQ(g.quest_list.find_value(1).number(), k.rewards[0]);
        EXPECT_EQ(g.quest_list.find_value(3).number(), k.rewards[1]);
        EXPECT_EQ(g.quest_list.find_value(5).number(), k.rewards[2]);
        const int v1 = static_cast<int>(g.quest_id[0]);
        firsts.insert(v1);
        thirds.insert(static_cast<int>(g.quest_id[2]));
        const std::string t1 = g.quest_list.find_value(0).text();
        if (v1 == quest_horde) {
            EXPECT_EQ(t1, "Don't get caught more than " + k.horde_text + " times");
            EXPECT_EQ(g.quest_no[0], row->horde);
            EXPECT_EQ(g.quest_type[0], quest_stay_below);
        } else {
            EXPECT_EQ(g.quest_type[0], quest_at_least);
        }
        if (g.quest_id[1] == quest_time) {
            EXPECT_EQ(g.quest_list.find_value(2).text(), "Finish the Level in under " + k.time_text + "min");
            // The row holds seconds and the quest holds frames, at 30 frames a second. The
            // meadows' 4:00 is 240 seconds, which gives the 7200 frames used in the judging cases.
            EXPECT_EQ(g.quest_no[1], row->time_limit * 30);
            EXPECT_EQ(g.quest_type[1], quest_stay_below);
        } else {
            EXPECT_EQ(g.quest_no[1], -1);
            EXPECT_EQ(g.quest_type[1], quest_once);
        }
        // The third id doubles as the index into the row's columns of targets and types, so the
        // order of the variants in a row must match the ids the judging rules use.
        const std::size_t v3 = static_cast<std::size_t>(g.quest_id[2]);
        EXPECT_EQ(g.quest_no[2], row->world_target[v3]);
        EXPECT_EQ(g.quest_type[2], row->world_type[v3]);
        // The expected text comes from the key of the rule for the same id and scene, so a quest
        // that reads as one thing and is judged as another fails here.
        EXPECT_EQ(g.quest_list.find_value(4).text(), text_get(quest_rule(2, g.quest_id[2], k.scene)->key));
    }
    // New game plus no longer draws variant 0 as the first quest, and a world without a Horde text
    // drops that variant too. For the tower in new game plus this leaves two of the four.
    std::set<int> expected_firsts = k.ngp ? std::set<int>{1, 2, 3} : std::set<int>{0, 1, 2, 3};
    if (k.horde_text.empty()) expected_firsts.erase(quest_horde);
    EXPECT_EQ(firsts, expected_firsts);
    EXPECT_EQ(static_cast<int>(thirds.size()), row->world_quests);
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, QuestTable,
    ::testing::Values(TableCase{"Meadows", scene::level_meadow, false, {10, 15, 20}, "4", "4:00"},
                      TableCase{"MeadowsNewGamePlus", scene::level_meadow, true, {50, 75, 50}, "4", "4:00"},
                      TableCase{"Forest", scene::level_forest, false, {15, 20, 30}, "3", "5:30"},
                      TableCase{"Swamp", scene::level_swamp, false, {55, 60, 70}, "2", "8:00"},
                      TableCase{"Sea", scene::level_sea, false, {60, 70, 80}, "1", "9:00"},
                      TableCase{"Temple", scene::level_temple, false, {80, 80, 80}, "1", "11:00"},
                      TableCase{"Tower", scene::level_tower, false, {100, 100, 100}, "", "20:00"},
                      TableCase{"TowerNewGamePlus", scene::level_tower, true, {250, 250, 250}, "", "20:00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuestTableDraw, AMeadowsLevelNamesItsTargetsAndASceneWithoutARowChangesNothing) {
    QuestLevel level;
    const G& g = levelflow_globals();
    rng().seed_with(99);
    std::set<std::string> texts;
    for (int draw = 0; draw < 100; ++draw) {
        fill_quest_list(scene::level_meadow, false);
        texts.insert(g.quest_list.find_value(0).text());
    }
    // Comparing whole sets checks two things: all four variants appear within the 100 draws, and
    // no other wording or number ever does.
    EXPECT_EQ(texts, (std::set<std::string>{"Collect 20 Jewels", "Defeat 5 Enemies", "Open 4 Treasure Chests",
                                            "Don't get caught more than 4 times"}));
    const List before = g.quest_list;
    const auto ids = g.quest_id;
    // This scene has no row. The quests of the last meadows draw, both texts and ids, must come
    // through untouched and not be emptied.
    fill_quest_list(scene::level_forest_boss, false);
    EXPECT_EQ(g.quest_list, before);
    EXPECT_EQ(g.quest_id, ids);
}

// --- a language change ---

TEST(QuestLanguage, TheTextsAreRebuiltInTheNewLanguageWithTheDrawnNumbers) {
    QuestLevel level;
    G& g = levelflow_globals();
    g.quest_list.clear();
    list_add_quest("Don't get caught more than 2 times", 40);
    list_add_quest("Finish the Level in under 7:30min", 40);
    list_add_quest("Don't destroy any Furniture", 50);
    // The text names the catches allowed and the quest stores the first one that fails, so a
    // stored 3 has to read as 2.
    level.set(0, quest_horde, 3, quest_stay_below);
    // 450 seconds are 13500 frames. The rebuilt text has to turn them back into 7:30.
    level.set(1, quest_time, 450 * 30, quest_stay_below);
    level.set(2, 2, 0, quest_never);
    level.c().quest3_solved = -1;
    Map& table = language_globals().textfile;
    table.set(Value("QU_horde"), Value("Nicht mehr als <NUM> Mal fangen lassen"));
    table.set(Value("QU_time"), Value("In unter <NUM>min"));
    table.set(Value("QU_ruins3"), Value("Keine Moebel zerstoeren"));

    // Only the texts at indexes 0, 2 and 4 may change. The rewards, the stored numbers and the
    // failed state of quest 3 are checked afterwards, since a language change must not reopen or
    // redraw a quest.
    update_quest_language(scene::level_ruins);
    EXPECT_EQ(g.quest_list.find_value(0).text(), "Nicht mehr als 2 Mal fangen lassen");
    EXPECT_EQ(g.quest_list.find_value(2).text(), "In unter 7:30min");
    EXPECT_EQ(g.quest_list.find_value(4).text(), "Keine Moebel zerstoeren");
    EXPECT_EQ(g.quest_list.find_value(1).number(), 40);
    EXPECT_EQ(g.quest_list.find_value(5).number(), 50);
    EXPECT_EQ(g.quest_no[0], 3);
    EXPECT_EQ(level.c().quest3_solved, -1);
}

TEST(QuestLanguage, AnEndlessStageKeepsTheNumbersItWasDrawnWithAfterALevelUp) {
    QuestLevel level;
    G& g = levelflow_globals();
    g.quest_list.clear();
    list_add_quest("Defeat 14 Enemies", 0);
    list_add_quest("Finish the Level in under 3:15min", 0);
    list_add_quest("Destroy 10 crystal walls", 0);
    level.set(0, quest_enemies, 14, quest_at_least);
    level.set(1, quest_time, 195 * 30, quest_stay_below);
    level.set(2, 0, 10, quest_at_least);
    // The arcade scene takes its quest texts from the world in current_room, so this has to be set
    // before the update.
    frame_globals().current_room = scene::level_horde;
    // The new text must still say 14, the number in quest_no. Working it out again from the
    // present level could give another target than the one the quest is judged by.
    level.stage_.stage().game().set_global("level", Value(40.0));  // a tier above the one the stage drew
    Map& table = language_globals().textfile;
    table.set(Value("QU_enemy"), Value("Besiege <NUM> Gegner"));
    table.set(Value("QU_horde1"), Value("Zerstoere 10 Kristallwaende"));

    update_quest_language(scene::level_arcade);
    EXPECT_EQ(g.quest_list.find_value(0).text(), "Besiege 14 Gegner");
    // No new QU_time entry was put in the table, so the English wording stays. The number is still
    // rebuilt: 195 seconds give 3:15.
    EXPECT_EQ(g.quest_list.find_value(2).text(), "Finish the Level in under 3:15min");
    EXPECT_EQ(g.quest_list.find_value(4).text(), "Zerstoere 10 Kristallwaende");
}

TEST(QuestLanguage, ScenesWithoutQuestsAndShortListsStayAsTheyAre) {
    QuestLevel level;
    G& g = levelflow_globals();
    g.quest_list.clear();
    update_quest_language(scene::level_forest_boss);
    EXPECT_TRUE(g.quest_list.empty());
    // The meadows do have a row, but an update rewrites existing entries only and must not fill an
    // empty list.
    update_quest_language(scene::level_meadow);
    EXPECT_TRUE(g.quest_list.empty());
    // One quest makes a list of two entries. Its text is rewritten from the stored target of 20,
    // and nothing is added for the two quests that are absent.
    list_add_quest("old", 10);
    level.set(0, quest_jewels, 20, quest_at_least);
    update_quest_language(scene::level_meadow);
    ASSERT_EQ(g.quest_list.size(), 2);
    EXPECT_EQ(g.quest_list.find_value(0).text(), "Collect 20 Jewels");
    // A scene without a row keeps even a filled list.
    g.quest_list.set(0, Value("kept"));
    // The Horde scene is passed directly here and has no row of its own. The endless stage above
    // gets its Horde texts by passing the arcade scene with current_room set.
    update_quest_language(scene::level_horde);
    EXPECT_EQ(g.quest_list.find_value(0).text(), "kept");
}

TEST(QuestTexts, TimeLimitsAreMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(time_limit_text(240), "4:00");
    EXPECT_EQ(time_limit_text(330), "5:30");
    EXPECT_EQ(time_limit_text(1200), "20:00");
    // 65 seconds are 1 minute and 5, and the seconds are padded to two digits; the minutes are
    // not. A negative limit gives 0:00.
    EXPECT_EQ(time_limit_text(65), "1:05");
    EXPECT_EQ(time_limit_text(-3), "0:00");
}

}  // namespace
}  // namespace pelg::levelflow::test
