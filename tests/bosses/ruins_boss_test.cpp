// The ruins boss, Rovizavi: its tables by difficulty and its cycle (the fan of three as its
// first action, the walk, the charge that stops at the wall stubs or runs to the bottom, the
// daze), the pond drops that drain its fire during rests and weaken it after the tenth, and
// the hand-over of its hits and defeat to the boss fight frame through the seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "art/art_support.hpp"
#include "bosses/ruins/ruins_arena.hpp"
#include "bosses/ruins/ruins_boss.hpp"
#include "hero/hero.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/message_line.hpp"
#include "frame/text.hpp"
#include "hero/hero_stage.hpp"
#include "ids/bosses_kinds.hpp"
#include "ids/worlds_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/progression_globals.hpp"
#include "platform/runtime/sprites.hpp"
#include "support/scoped_tables.hpp"
#include "support/temp_dir.hpp"

namespace pelg::bosses::ruins::test {
namespace {

using hero::test::HeroStage;

// --- the tables ---

TEST(RuinsBossTables, WindUpDazeAndFlameShareGoByDifficulty) {
    struct Case {
        double difficulty;
        int wind_up, daze;
        double share;
    };
    static constexpr Case cases[] = {
        {1, 150, 360, 0.025}, {2, 90, 300, 0.05},   {3, 60, 240, 0.10},
        {4, 30, 210, 0.20},   {0, 150, 360, 0.025},  // out of range: the nearest difficulty
        {7, 30, 210, 0.20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(charge_max_for(c.difficulty), c.wind_up);
        EXPECT_EQ(daze_frames_for(c.difficulty), c.daze);
        EXPECT_DOUBLE_EQ(flame_share_for(c.difficulty), c.share);
    }
}

TEST(RuinsBossTables, TheNextStateFollowsTheCycle) {
    struct Case {
        int from;
        bool in_band;
        int roll;
        int to;
    };
    static constexpr Case cases[] = {
        {opening, false, 3, flamethrower},
        {opening, true, 0, flamethrower},
        {walk, true, 0, flamethrower},
        {walk, true, 1, charge},
        {walk, true, 2, charge},
        {walk, true, 3, charge},
        {walk, false, 0, walk},
        {walk, false, 1, walk},
        {walk, false, 2, flamethrower},
        {walk, false, 3, flamethrower},
        {flamethrower, true, 1, walk},
        {charge, false, 0, jump_back},
        {jump_back, true, 2, walk},
        {weakened, false, 0, jump_back},
        {hero_down, true, 1, hero_down},
        {42, false, 0, walk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " band " + std::to_string(c.in_band) + " roll " + std::to_string(c.roll));
        EXPECT_EQ(next_state(c.from, c.in_band, c.roll), c.to);
    }
}

TEST(RuinsBossTables, AJetNeverPointsOutOfTheArenaAndAWalkStaysInside) {
    EXPECT_EQ(jet_directions_at(128), std::vector<int>({1}));
    EXPECT_EQ(jet_directions_at(256), std::vector<int>({0, 1}));
    EXPECT_EQ(jet_directions_at(384), std::vector<int>({-1, 0, 1}));
    EXPECT_EQ(jet_directions_at(512), std::vector<int>({0, -1}));
    EXPECT_EQ(jet_directions_at(640), std::vector<int>({-1}));
    EXPECT_EQ(jet_directions_at(300), std::vector<int>({0})) << "between the columns it breathes straight down";

    EXPECT_EQ(walk_goal(384, 384), 384) << "the hero exactly level: it stays";
    EXPECT_EQ(walk_goal(384, 100), 256);
    EXPECT_EQ(walk_goal(384, 700), 512);
    EXPECT_EQ(walk_goal(128, 0), 256) << "a goal left of 64 moves 256 right";
    EXPECT_EQ(walk_goal(640, 760), 512) << "a goal right of 704 moves 256 left";
}

// --- the boss on a board ---

// Whether the message bar holds a line.
bool line_shown(const std::string& line) {
    bool found = false;
    rt().each(MessageLine::kind_number, [&](Entity& e) {
        for (const std::string& t : static_cast<MessageLine&>(e).text) found = found || t == line;
    });
    return found;
}

// The boss on a plain board 768 x 1024 with the arena's stubs and ponds, the hero far off
// its column at the bottom left.
struct RuinsStage {
    HeroStage stage;
    RuinsBoss* boss = nullptr;
    explicit RuinsStage(double difficulty = 2, bool hero = true) {
        stage.lay_all("X");
        settings_globals().difficulty = difficulty;
        if (hero) stage.hero_at(0, 8);
        const ArenaLayout a = arena_layout(stage.rt().view().h);
        for (double wx : a.wall_x) worlds::place_wall_stub(wx, a.wall_y);
        for (double px : a.pond_x) stage.rt().create<RuinsPond>(px, a.pond_y);
        boss = stage.rt().create<RuinsBoss>(a.boss_x, a.boss_y);
    }
    Runtime& rt() { return stage.rt(); }
    int count(KindNumber k) { return rt().count(k); }
    static int sounds(const std::string& name) {
        int n = 0;
        for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
        return n;
    }
    // Makes the boss rest between actions (timer 10 running) in a state.
    void rest(int state, int frames = 200) {
        boss->state = state;
        boss->set_timer(10, frames);
    }
    // Steps until the boss has started its run down; frames taken.
    int frames_to_run(int limit) {
        int n = 0;
        while (boss->goal_lerp == 0 && n < limit) {
            stage.step();
            ++n;
        }
        return n;
    }
};

TEST(RuinsBoss, ItsFirstActionFortyFramesAfterCreationIsAlwaysTheFanOfThreeJets) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        RuinsStage s;
        rng().seed_with(seed);
        s.stage.step(39);
        EXPECT_EQ(s.count(kind::ruins_boss_flamethrow), 0);
        EXPECT_EQ(s.boss->state, opening);
        s.stage.step();
        ASSERT_EQ(s.count(kind::ruins_boss_flamethrow), 3);
        EXPECT_EQ(s.boss->state, flamethrower);
        EXPECT_EQ(s.boss->start_fire, 1);
        std::set<double> dirs;
        s.rt().each(kind::ruins_boss_flamethrow,
                    [&](Entity& e) { dirs.insert(static_cast<RuinsBossFlamethrow&>(e).dir); });
        EXPECT_EQ(dirs, (std::set<double>{-1, 0, 1}));
        EXPECT_TRUE(mixer().is_playing("sfx_boss_flamethrow"));
        // Six flames a jet, 3 frames apart, then the throwers go; the sound ends with timer 2.
        s.stage.step(18);
        EXPECT_EQ(s.count(kind::ruins_boss_flame), 18);
        EXPECT_EQ(s.count(kind::ruins_boss_flamethrow), 0);
        s.stage.step(155 - 18);
        EXPECT_FALSE(mixer().is_playing("sfx_boss_flamethrow"));
        EXPECT_EQ(s.boss->timer(10), 90);
    }
}

TEST(RuinsBoss, TheFanOfThreeFlamesReachesDownAndBurnsAGroundedHeroOnceInThirtyFrames) {
    RuinsStage s(3, false);
    hero::Hero* h = s.stage.hero_at(2, 4);  // below the boss, in the straight jet
    ASSERT_NE(h, nullptr);
    h->x = 384;
    progression_globals().max_energy = 100;
    progression_globals().energy = 100;
    ASSERT_TRUE(s.stage.game().step_until([] { return progression_globals().energy < 100; }, 40 + 18 + 5));
    const double after_first = progression_globals().energy;
    EXPECT_EQ(100 - after_first, std::floor(hero::Hero::max_health() * 0.10))
        << "a tenth of his health on difficulty 3";
    s.stage.step(28);
    EXPECT_EQ(progression_globals().energy, after_first) << "the whole fire hurts once in 30 frames";
}

TEST(RuinsBoss, AWalkIsFourStepsOf32PixelsTowardTheHeroAndRefillsTheFire) {
    RuinsStage s;
    s.boss->fire_energy = 3;
    s.boss->enter(walk);
    EXPECT_EQ(s.boss->fire_energy, 10);
    EXPECT_EQ(s.boss->goal_x, 256) << "the hero stands left of it";
    s.stage.step(45);
    EXPECT_EQ(s.boss->x, 384 - 32);
    s.stage.step(30);
    EXPECT_EQ(s.boss->x, 256);
    EXPECT_EQ(s.boss->timer(10), 45);
}

struct DifficultyCase {
    double difficulty;
    int wind_up;
    int warnings;
    int warning_frame;  // frames into the wind-up, -1 none
    int daze;
};
class RuinsBossCharge : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(RuinsBossCharge, WindsUpByDifficultyWarnsFiftyFramesBeforeAndLiesDazedAtTheBottom) {
    const DifficultyCase c = GetParam();
    RuinsStage s(c.difficulty);
    s.boss->set_timer(10, -1);
    s.boss->enter(charge);
    const int before = RuinsStage::sounds("sfx_boss_charge");
    int warned_at = -1, n = 0;
    while (s.boss->goal_lerp == 0 && n < 400) {
        s.stage.step();
        ++n;
        if (warned_at < 0 && RuinsStage::sounds("sfx_boss_charge") > before) warned_at = n;
    }
    EXPECT_EQ(n, c.wind_up + 1) << "the run starts the frame after the wind-up";
    EXPECT_EQ(RuinsStage::sounds("sfx_boss_charge") - before, c.warnings);
    EXPECT_EQ(warned_at, c.warning_frame);
    // From x 384 it meets no stub and runs to the bottom row.
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->timer(10) >= 1; }, 60));
    EXPECT_EQ(s.boss->y, 896);
    EXPECT_EQ(s.boss->timer(10), c.daze);
    EXPECT_EQ(s.count(kind::ruins_walls), 4) << "no wall was near";
}

INSTANTIATE_TEST_SUITE_P(ByDifficulty, RuinsBossCharge,
                         ::testing::Values(DifficultyCase{1, 150, 1, 100, 360}, DifficultyCase{2, 90, 1, 40, 300},
                                           DifficultyCase{3, 60, 1, 10, 240}, DifficultyCase{4, 30, 0, -1, 210}));

TEST(RuinsBoss, AChargeBesideTheStubsStopsAboveThemAndMakesThatSidesWallsBreakable) {
    for (double column : {128.0, 256.0, 512.0, 640.0}) {
        SCOPED_TRACE(column);
        RuinsStage s(4);
        s.boss->x = column;
        s.boss->set_timer(10, -1);
        s.boss->enter(charge);
        ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->timer(10) >= 1; }, 120));
        const ArenaLayout a = arena_layout(s.rt().view().h);
        EXPECT_EQ(s.boss->y, a.wall_y - 64 - 132) << "132 above the stub's top edge";
        EXPECT_EQ(s.boss->timer(10), 90);
        EXPECT_EQ(s.count(kind::ruins_walls), 2) << "the other side's stubs stay";
        EXPECT_EQ(s.count(kind::ruins_wall_destructible_south), 2);
        s.rt().each(kind::ruins_wall_destructible_south, [&](Entity& w) {
            EXPECT_LE(std::abs(w.x - column), 192);
            EXPECT_EQ(w.timer(11), -1) << "made with its start-up timer off";
        });
        // The rest ends with the jump back to the row it charged from.
        s.stage.step(90);
        EXPECT_EQ(s.boss->state, jump_back);
        ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->timer(10) >= 1; }, 60));
        EXPECT_EQ(s.boss->y, a.boss_y);
        EXPECT_EQ(s.boss->height, 0);
    }
}

TEST(RuinsBoss, TenDropsDuringRestsCostTenEnergyAndTheNextWeakensIt) {
    RuinsStage s;
    s.stage.step();
    s.rest(flamethrower);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(s.boss->take_drop());
    EXPECT_EQ(s.boss->energy, 90);
    EXPECT_EQ(s.boss->fire_energy, 0);
    EXPECT_EQ(s.boss->state, flamethrower);
    EXPECT_TRUE(s.boss->take_drop());
    EXPECT_EQ(s.boss->state, weakened);
    EXPECT_EQ(s.boss->energy, 90) << "the weakening drop does no harm";
    EXPECT_EQ(s.boss->fire_energy, 999);
    EXPECT_EQ(s.boss->timer(10), 470);
    EXPECT_EQ(s.boss->timer(3), 480);
    EXPECT_TRUE(line_shown(text_get("LV_ruinsbossvulnerable")));
    s.stage.step();
    EXPECT_EQ(s.boss->attack_possible, 1);
    EXPECT_EQ(s.boss->image_index, 8);
    // Drops on the weakened boss neither hurt nor weaken it again.
    EXPECT_FALSE(s.boss->take_drop());
    EXPECT_EQ(s.boss->energy, 90);
    EXPECT_EQ(s.boss->timer(10), 469) << "the bar's wait before its drain is not held";
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->lose_energy_wait == 1; }, 60));
    const int held = s.boss->timer(10);
    s.stage.step(5);
    EXPECT_EQ(s.boss->timer(10), held) << "held while the bar drains after the drops";
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->lose_energy_wait == 0; }, 60));
    const int left = s.boss->timer(10);
    s.stage.step(5);
    EXPECT_EQ(s.boss->timer(10), left - 5) << "and runs out once the bar has drained";
}

// The weakened state lasts its 470 frames plus the frames the life bar drains, not the
// bar's wait before the drain: weakened by the eleventh drop with the ten before it still
// to drain, it jumps back 479 frames later.
TEST(RuinsBoss, TheWeakenedStateIsHeldOnlyWhileTheBarDrains) {
    RuinsStage s;
    s.stage.step();
    s.rest(flamethrower);
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(s.boss->take_drop());
    ASSERT_EQ(s.boss->state, weakened);
    int frames = 0;
    while (s.boss->state == weakened && frames < 600) {
        s.stage.step();
        ++frames;
    }
    EXPECT_EQ(s.boss->state, jump_back);
    EXPECT_EQ(frames, 479);
}

TEST(RuinsBoss, ADropMeetsTheBossOnlyWhileItRestsAndAWalkRefillsTheFire) {
    RuinsStage s;
    s.stage.step();
    // Acting (timer 10 idle): the drop flies on.
    s.boss->set_timer(10, -1);
    s.boss->state = charge;
    EXPECT_FALSE(s.boss->take_drop());
    EXPECT_EQ(s.boss->energy, 100);
    // A real drop, low over the resting boss, is used up.
    s.rest(walk);
    auto* d = s.rt().create<RuinsWaterSplash>(s.boss->x, s.boss->y - 8);
    d->height = 10;
    d->z_speed = 0.5;
    const Id drop = d->id();  // the drop is freed once used up: ask for it by its id
    s.stage.step();
    EXPECT_EQ(s.rt().find(drop), nullptr);
    EXPECT_EQ(s.boss->fire_energy, 9);
    EXPECT_EQ(s.boss->energy, 99);
    // One flying high over it is not.
    auto* high = s.rt().create<RuinsWaterSplash>(s.boss->x, s.boss->y - 8);
    high->height = 60;
    high->z_speed = 3;
    s.stage.step();
    EXPECT_TRUE(high->alive());
    EXPECT_EQ(s.boss->fire_energy, 9);
    s.boss->enter(walk);
    EXPECT_EQ(s.boss->fire_energy, 10);
}

TEST(RuinsBoss, APondTapThrowsFiveDropsOnlyWhileInputIsOn) {
    RuinsStage s;
    s.stage.step(2);
    Entity* pond = s.rt().first(kind::ruins_pond);
    ASSERT_NE(pond, nullptr);
    input_globals().control = 0;
    s.stage.tap(pond->x, pond->y);
    s.stage.step(3);
    EXPECT_EQ(s.count(kind::ruins_water_splash), 0);
    input_globals().control = 1;
    s.stage.tap(pond->x, pond->y);
    s.stage.step(3);
    EXPECT_EQ(s.count(kind::ruins_water_splash), 5);
}

TEST(RuinsBoss, ABreakableWallTakesThreeTapsAndTheBossBreaksItByTouch) {
    RuinsStage s;
    auto* w = s.rt().create<RuinsWallDestructibleSouth>(HeroStage::cx(4), HeroStage::cy(4));
    const Id wall = w->id();  // a broken wall is freed: ask for it by its id
    s.stage.step(3);
    for (int i = 0; i < 2; ++i) {
        s.stage.tap(w->x, w->y);
        s.stage.step(3);
    }
    ASSERT_TRUE(w->alive());
    EXPECT_EQ(w->image_index, 2);
    s.stage.tap(w->x, w->y);
    s.stage.step(3);
    EXPECT_EQ(s.rt().find(wall), nullptr);
    const Id run_into = s.rt().create<RuinsWallDestructibleSouth>(s.boss->x, s.boss->y)->id();
    s.stage.step(2);
    EXPECT_EQ(s.rt().find(run_into), nullptr);
    EXPECT_GT(s.count(kind::wall_part), 0);
}

TEST(RuinsBoss, ItsContactHeartGiftsAndDefeatAreTheFramesRules) {
    RuinsStage s(2, false);
    hero::Hero* h = s.stage.hero_at(2, 2);
    ASSERT_NE(h, nullptr);
    progression_globals().max_energy = 100;
    progression_globals().energy = 20;
    h->x = s.boss->x;
    h->y = s.boss->y;
    s.stage.step();
    EXPECT_GE(s.boss->timer(4), 1) << "the contact threw him back (the frame's rule) and its cooldown runs";
    h->x = 64;
    h->y = 960;

    // Weakened below two thirds of its health, the frame gives its hearts and the weakened
    // state ends at once.
    s.stage.step();
    s.rest(walk);
    s.boss->fire_energy = 0;
    s.boss->energy = 0.6 * s.boss->max_energy;
    ASSERT_TRUE(s.boss->take_drop());
    s.stage.step(3);
    EXPECT_EQ(s.boss->phase, 1) << "the first gift";
    EXPECT_EQ(s.boss->state, jump_back);
    EXPECT_EQ(s.boss->attack_possible, 0) << "not vulnerable during the jump back";

    const double purse = h->tmp_jewels;
    s.boss->energy = 0;
    s.stage.step();
    EXPECT_TRUE(s.boss->defeated());
    EXPECT_EQ(h->tmp_jewels, std::min(999.0, purse + 150));
    EXPECT_EQ(s.boss->timer(10), -1) << "its cycle stops";
}

TEST(RuinsBoss, OnlyABeatenBossHandsTheLevelOverWhenItGoes) {
    const KindNumber level_end = kind_number("level_end");
    ASSERT_NE(level_end, no_kind);
    RuinsStage s;
    s.stage.step();
    s.boss->destroy();
    s.stage.step();
    EXPECT_EQ(s.count(level_end), 0) << "removed without a defeat";
    auto* beaten = s.rt().create<RuinsBoss>(384, 256);
    beaten->energy = 0;
    s.stage.step();
    EXPECT_EQ(beaten->killed, 1);
    beaten->destroy();
    s.stage.step();
    EXPECT_EQ(s.count(level_end), 1);
}

TEST(RuinsBoss, AFallenHeroFreezesTheFightUntilHeIsRevived) {
    RuinsStage s;
    s.stage.step();
    s.rest(flamethrower, 5);
    progression_globals().energy = 0;
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->state == hero_down; }, 200));
    s.stage.step(100);
    EXPECT_EQ(s.boss->state, hero_down) << "no decisions while he is down";
    progression_globals().energy = 5;
    s.stage.step();
    EXPECT_EQ(s.boss->state, walk);
    EXPECT_EQ(s.boss->timer(10), 30);
}

// --- the developer key and the arena, as the player meets them ---

TEST(RuinsBossScene, SpaceEmptiesTheBossOnlyOnTheDesktopBuild) {
    for (const char* os : {"desktop", "android", "ios"}) {
        SCOPED_TRACE(os);
        Options o;
        o.os = os;
        pelg::test::Game game(o);
        ASSERT_TRUE(game.goto_from_menu(scene::level_ruins_boss));
        RuinsBoss* boss = the_ruins_boss();
        ASSERT_NE(boss, nullptr);
        game.script(std::to_string(game.frame()) + " key Space\n");
        game.step(2);
        const bool desktop = std::string(os) == "desktop";
        EXPECT_EQ(boss->energy <= 0, desktop);
    }
}

TEST(RuinsBossScene, TheArenaHoldsTheBossTwoPondsAndFourStubsAndTheBossFights) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_ruins_boss));
    Runtime& rt = game.rt();
    RuinsBoss* boss = the_ruins_boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(rt.count(kind::ruins_pond), 2);
    EXPECT_EQ(rt.count(kind::ruins_walls), 4);
    rt.each(kind::ruins_walls, [](Entity& w) { EXPECT_EQ(w.image_index, 6); });
    EXPECT_EQ(boss->x, 384);
    // The fight runs: the fan, then the cycle goes on through its states.
    ASSERT_TRUE(game.step_until([&] { return rt.count(kind::ruins_boss_flamethrow) == 3; }, 60));
    std::set<int> states;
    for (int i = 0; i < 3000 && boss->alive(); ++i) {
        game.step();
        states.insert(static_cast<int>(boss->state));
    }
    EXPECT_TRUE(states.count(walk));
    EXPECT_GE(states.size(), 2u);
}

// Counts the pixels of a colour in a box of the screen around a point of the scene.
int colour_near(const art_test::Picture& shot, const View& view, double x, double y, double half, unsigned rgb) {
    int n = 0;
    const int vx = static_cast<int>(x - view.x), vy = static_cast<int>(y - view.y), h = static_cast<int>(half);
    for (int py = vy - h; py < vy + h; ++py)
        for (int px = vx - h; px < vx + h; ++px) {
            if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
            const auto p = shot.at(px, py);
            n += (p.r == ((rgb >> 16) & 255) && p.g == ((rgb >> 8) & 255) && p.b == (rgb & 255)) ? 1 : 0;
        }
    return n;
}

// Saves the frame as drawn (kept where PELG_RUINS_SHOTS names a folder) and reads it back.
bool shoot(const std::string& name, art_test::Picture& shot) {
    pelg::test::TempDir dir;
    const std::string file = dir.file(name);
    if (!gfx::screen_save(file)) return false;
    if (const char* keep = std::getenv("PELG_RUINS_SHOTS"); keep && *keep)
        std::filesystem::copy_file(file, std::string(keep) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    return art_test::read_png(file, shot);
}

TEST(RuinsBossScene, ItsJetsChargeAndDazeAreDrawnInItsOwnArt) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(scene::level_ruins_boss));
    RuinsBoss* boss = the_ruins_boss();
    ASSERT_NE(boss, nullptr);
    for (const char* picture : {"spr_ruins_boss", "spr_ruins_boss_flame", "spr_ruins_pond", "spr_ruins_walls",
                                "spr_ruins_wall_destructible_south", "spr_ruins_water_splash", "spr_ruins_boss_stars",
                                "spr_ruins_boss_trail", "spr_ruins_boss_ember"}) {
        SCOPED_TRACE(picture);
        EXPECT_FALSE(sprites().info(sprites().find(picture)).placeholder);
    }
    progression_globals().max_energy = 1000;  // the hero outlives the fight's first minute
    progression_globals().energy = 1000;

    // The fan of three: the hound's dark red hide and the jets' gold below it.
    ASSERT_TRUE(game->step_until([&] { return game->rt().count(kind::ruins_boss_flame) >= 15; }, 80));
    art_test::Picture shot;
    ASSERT_TRUE(shoot("ruins_boss_fan.png", shot));
    const View& view = game->rt().view();
    EXPECT_GT(colour_near(shot, view, boss->x, boss->y - 60, 90, 0x8c1f2a), 300) << "its hide";
    EXPECT_GT(colour_near(shot, view, boss->x, boss->y + 200, 200, 0xf2c230), 60) << "the flames";

    // A charge from the middle to the bottom row, its trail, and the daze with its stars.
    game->step_until([&] { return boss->timer(10) >= 1 && boss->state == flamethrower; }, 300);
    boss->set_timer(10, -1);
    boss->enter(charge);
    ASSERT_TRUE(game->step_until([&] { return boss->goal_lerp > 0.3; }, 200));
    ASSERT_TRUE(shoot("ruins_boss_charge.png", shot));
    EXPECT_GT(game->rt().count(kind::ruins_boss_flame_effect), 0);
    ASSERT_TRUE(game->step_until([&] { return boss->timer(10) >= 1; }, 60));
    game->step(10);
    ASSERT_TRUE(shoot("ruins_boss_dazed.png", shot));
    EXPECT_GT(colour_near(shot, view, boss->x, boss->y - 150, 60, 0xfff08a), 4) << "the stars";

    // Weakened by the ponds' water: the ash-grey hound.
    boss->fire_energy = 0;
    ASSERT_TRUE(boss->take_drop());
    game->step(3);
    ASSERT_TRUE(shoot("ruins_boss_weakened.png", shot));
    EXPECT_GT(colour_near(shot, view, boss->x, boss->y - 60, 90, 0x4a4452), 300) << "the fire gone out";
}

}  // namespace
}  // namespace pelg::bosses::ruins::test
