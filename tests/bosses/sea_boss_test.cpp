// The sea boss as the player meets it: the wave rows and their dry columns, the ring of
// tentacles and what killing them costs the boss, the twelve wound taps with their two
// dives and the paralysis that always ends in a dive, the ink blobs and the four fingers
// that wipe them, the bounded search for a free tile, and scene 25 with the boss fighting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <numbers>
#include <string>
#include <vector>

#include "art/art_support.hpp"
#include "board/board_stage.hpp"
#include "board/tile_occupy.hpp"
#include "bosses/sea/sea_boss.hpp"
#include "bosses/sea/sea_boss_parts.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "game/game.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"
#include "worlds/common/world_patterns.hpp"

namespace pelg::bosses::sea::test {
namespace {

using hero::test::HeroStage;

// A closed board (the hero stays where he is put) with the boss surfaced at a tile corner.
struct SeaStage {
    HeroStage stage;
    SeaBoss* boss = nullptr;
    explicit SeaStage(double boss_x = 384, double boss_y = 448) {
        stage.lay_all("#");
        boss = stage.rt().create<SeaBoss>(boss_x, boss_y);
        progression_globals().max_energy = 1000;
        progression_globals().energy = 1000;
    }
    Runtime& rt() { return stage.rt(); }
    void step(int n = 1) { stage.step(n); }
    int count(KindNumber k) { return rt().count(k); }
    std::vector<SeaBossTentacle*> tentacles() {
        std::vector<SeaBossTentacle*> all;
        rt().each<SeaBossTentacle>([&](SeaBossTentacle& t) { all.push_back(&t); });
        return all;
    }
    // From the boss's first decision until its ring of eight has surfaced.
    void raise_ring() {
        boss->state = arriving;
        boss->set_timer(10, 1);
        ASSERT_TRUE(stage.game().step_until([&] { return count(SeaBossTentacle::kind_number) == 8; }, 120));
    }
};

// --- the wave rows ---

struct RowCase {
    double boss_x;
    std::vector<double> waves;
};

TEST(SeaBossWaveRow, LeavesOutTheTwoColumnsUnderTheBossAndWhatLiesBeyondTheLeftEdge) {
    const RowCase cases[] = {
        {384, {64, 576}}, {256, {-64, 448, 704}}, {128, {320, 576}}, {512, {-64, 192, 704}}, {640, {64, 320}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.boss_x);
        EXPECT_EQ(wave_row(c.boss_x), c.waves);
    }
}

// The hero in one of the two columns under the boss stays dry; anywhere else a wave of the
// row crosses him.
struct DryCase {
    int column;
    bool hurt;
};

class SeaBossWaves : public ::testing::TestWithParam<DryCase> {};

TEST_P(SeaBossWaves, CrossTheHeroUnlessHeStandsUnderTheBoss) {
    SeaStage s;
    hero::Hero* h = s.stage.hero_at(GetParam().column, 7);
    s.raise_ring();
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->state == waves; }, 200));
    EXPECT_EQ(s.count(SeaWave::kind_number), 2);
    EXPECT_EQ(s.count(SeaBossTentacle::kind_number), 0) << "the ring went under as the row set out";
    EXPECT_EQ(s.count(SeaBossTentacleUnderwater::kind_number), 8);
    s.rt().each<SeaWave>([](SeaWave& w) { EXPECT_DOUBLE_EQ(w.vspeed(), wave_speed); });
    // He stands where he was put (the tentacles' opened tiles would lead him away); a wave
    // crosses him when its shape meets his.
    bool crossed = false;
    ASSERT_TRUE(s.stage.game().step_until(
        [&] {
            h->x = HeroStage::cx(GetParam().column);
            h->y = HeroStage::cy(7);
            h->speed = 0;
            s.rt().each<SeaWave>([&](SeaWave& w) { crossed = crossed || Runtime::overlaps(w, *h); });
            return s.count(SeaWave::kind_number) == 0;
        },
        400));
    EXPECT_EQ(crossed, GetParam().hurt);
    s.step();
    EXPECT_EQ(s.count(SeaBossTentacle::kind_number), 8) << "the row gone, the ring rises at once";
    EXPECT_GT(s.boss->timer(10), 290) << "300 frames to the next decision";
}

INSTANTIATE_TEST_SUITE_P(Columns, SeaBossWaves,
                         ::testing::Values(DryCase{0, true}, DryCase{1, true}, DryCase{2, false}, DryCase{3, false},
                                           DryCase{4, true}, DryCase{5, true}),
                         [](const auto& info) { return "Column" + std::to_string(info.param.column); });

// A wave alone over a hero on a closed board: it hurts him once as it crosses him, and not
// at all while input is off.
struct CrossCase {
    const char* name;
    double control;
    bool hurt;
};

class SeaWaveCrossing : public ::testing::TestWithParam<CrossCase> {};

TEST_P(SeaWaveCrossing, HurtsTheHeroOnceAsItCrossesHimWhileInputIsOn) {
    HeroStage stage;
    stage.lay_all("#");
    hero::Hero* h = stage.hero_at(0, 6);
    stage.step();
    auto* w = stage.rt().create<SeaWave>(HeroStage::cx(0), 64);
    w->set_vspeed(wave_speed);
    input_globals().control = GetParam().control;
    const double before = progression_globals().energy;
    // The wave opens the closed tiles it rolls over, which would lead him away: he is held
    // where he was put.
    ASSERT_TRUE(stage.game().step_until(
        [&] {
            h->x = HeroStage::cx(0);
            h->y = HeroStage::cy(6);
            h->speed = 0;
            return stage.rt().count(SeaWave::kind_number) == 0;
        },
        400));
    const double once =
        worlds::hazard_amount(hero::Hero::max_health(), settings_globals().difficulty, worlds::standard_shares);
    EXPECT_EQ(before - progression_globals().energy, GetParam().hurt ? once : 0);
}

INSTANTIATE_TEST_SUITE_P(Input, SeaWaveCrossing,
                         ::testing::Values(CrossCase{"On", 1, true}, CrossCase{"Off", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- tentacles, the wound and the budget ---

TEST(SeaBossTentacles, AKilledOneCostsTheBossTwentyAndOnesSentUnderCostNothing) {
    SeaStage s;
    s.raise_ring();
    s.tentacles().front()->energy = 0;
    s.step(2);
    EXPECT_EQ(s.count(SeaBossTentacle::kind_number), 7);
    EXPECT_EQ(s.boss->energy, sea_energy - 20);
    s.boss->tentacles_go_under();
    s.step();
    EXPECT_EQ(s.count(SeaBossTentacle::kind_number), 0);
    EXPECT_EQ(s.count(SeaBossTentacleUnderwater::kind_number), 7);
    EXPECT_EQ(s.boss->energy, sea_energy - 20);
}

TEST(SeaBossWound, AClosedWoundAnswersATapWithTheDullSoundOnly) {
    SeaStage s;
    s.step();
    SeaBossWound* w = the_wound();
    ASSERT_NE(w, nullptr);
    w->tap();
    EXPECT_EQ(s.boss->energy, sea_energy);
    EXPECT_EQ(w->touch_num, SeaBossWound::taps);
}

// The whole first round as a player plays it: the ring killed, the wound opened, twelve
// taps with a dive after the fourth and the eighth, and the paralysis that leaves 80.
TEST(SeaBossWound, TwelveTapsBringTwoDivesAndTheParalysisAtEightyEnergy) {
    SeaStage s;
    s.raise_ring();
    for (SeaBossTentacle* t : s.tentacles()) t->energy = 0;
    s.step(2);
    EXPECT_EQ(s.boss->energy, 300 - 8 * 20);
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->state == wound_open; }, 200));
    SeaBossWound* w = the_wound();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->open_wound, 1);
    EXPECT_EQ(s.boss->timer(10), -1);
    s.step(60);  // the shields rise around it
    EXPECT_EQ(s.count(SeaBossTentacle::kind_number), 8);
    for (SeaBossTentacle* t : s.tentacles()) EXPECT_EQ(t->attack_possible, 0) << "a shield is never attackable";

    int risen = 0;
    for (int tap = 1; tap <= 12; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->x > 0; }, 200)) << "surfaced again";
        s.step(2);
        risen = s.count(SeaBossTentacle::kind_number);
        s.stage.tap(w->x, w->y);
        s.step(2);
        EXPECT_EQ(s.boss->energy, 140 - 5 * tap);
        const bool dived = s.boss->x == parked;
        EXPECT_EQ(dived, tap == 4 || tap == 8);
        if (dived) {
            EXPECT_EQ(s.count(SeaBossUnderwater::kind_number), 1);
            EXPECT_EQ(s.count(board::TileOccupy::kind_number), 4);
            EXPECT_EQ(s.count(SeaBossTentacle::kind_number), 0);
            EXPECT_EQ(s.count(SeaBossTentacleUnderwater::kind_number), 8) << "a new ring of shields travels along";
            EXPECT_EQ(s.boss->state, wound_open);
        }
    }
    EXPECT_EQ(s.boss->energy, 80) << "300 - 8 x 20 - 12 x 5";
    EXPECT_EQ(s.boss->state, paralysed);
    EXPECT_EQ(s.boss->attack_possible, 1);
    EXPECT_EQ(w->open_wound, 0);
    EXPECT_EQ(w->touch_num, SeaBossWound::taps);
    EXPECT_EQ(s.count(SeaBossTentacle::kind_number), 0) << "the shields went under at the twelfth tap";
    EXPECT_EQ(s.count(SeaBossTentacleUnderwater::kind_number), risen);
    EXPECT_GE(risen, 6) << "only the places beyond the board's edge lose their shield";
}

// The paralysis: 750 frames, then always a dive, its tentacles rising spiked on free tiles.
TEST(SeaBossParalysis, LastsSevenHundredFiftyFramesAndEndsInADiveWithSpikedTentacles) {
    SeaStage s;
    s.raise_ring();
    for (SeaBossTentacle* t : s.tentacles()) t->energy = 0;
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->state == wound_open; }, 200));
    s.step(60);
    SeaBossWound* w = the_wound();
    w->touch_num = 1;  // the twelfth tap comes next
    w->tap();
    ASSERT_EQ(s.boss->state, paralysed);
    ASSERT_EQ(s.boss->timer(3), paralysis_frames);
    s.step(paralysis_frames - 1);
    EXPECT_EQ(s.boss->state, paralysed);
    EXPECT_EQ(s.boss->timer(10), -1) << "no decision falls due while it is paralysed";
    s.step(2);
    EXPECT_EQ(s.boss->state, dive);
    EXPECT_EQ(s.boss->x, parked);
    EXPECT_GT(s.boss->block, 0.8) << "the stun's end flash has begun and is fading";
    EXPECT_EQ(s.boss->attack_possible, 0);
    // Each tentacle makes for a free tile on the screen and reserves it.
    EXPECT_EQ(s.count(board::TileOccupy::kind_number), 4 + 8);
    s.rt().each<SeaBossTentacleUnderwater>([](SeaBossTentacleUnderwater& t) {
        EXPECT_EQ(t.spike, 1);
        EXPECT_GE(t.goal_x, 0);
        EXPECT_LT(t.goal_x, 768);
        EXPECT_GE(t.goal_y, 128);
        EXPECT_EQ(std::fmod(t.goal_x - 64, 128), 0) << "a tile's centre";
    });
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.count(SeaBossTentacle::kind_number) == 8; }, 80));
    for (SeaBossTentacle* t : s.tentacles()) EXPECT_EQ(t->attack_possible, 0);
    s.step(61);
    for (SeaBossTentacle* t : s.tentacles()) EXPECT_EQ(t->attack_possible, 1) << "attackable 60 frames after it rose";
}

TEST(SeaBossDecisions, WaitWhileTheHeroFights) {
    SeaStage s;
    hero::Hero* h = s.stage.hero_at(0, 9);
    s.raise_ring();
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.boss->timer(10) == 1; }, 200));
    h->player_combat = 1;
    s.step();
    EXPECT_EQ(s.boss->state, tentacles_rise);
    EXPECT_EQ(s.boss->timer(10), 10);
    h->player_combat = 0;
    s.step(11);
    EXPECT_EQ(s.boss->state, waves);
}

// --- ink ---

TEST(SeaBossInk, ThreeBlobsLandOneHundredTwentyDegreesApartAndTheInkFadesBeforeTheNextDecision) {
    SeaStage s;
    s.rt().create<SeaBossTentacleUnderwater>(64, 960);  // a tentacle left keeps the wound shut
    s.step();
    s.boss->enter(inking);
    std::vector<SeaBossOil*> blobs;
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.count(SeaBossOil::kind_number) == 3; }, 200));
    s.rt().each<SeaBossOil>([&](SeaBossOil& o) { blobs.push_back(&o); });
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        SCOPED_TRACE(i);
        const double a = (s.boss->oil_angle + 120.0 * static_cast<double>(i + 1)) * std::numbers::pi / 180;
        const double dx = blobs[i]->goal_x - 384, dy = -(blobs[i]->goal_y - 512);
        if (std::abs(std::cos(a)) > 0.2) {
            EXPECT_GE(dx / std::cos(a), 192 - 1e-6);
            EXPECT_LE(dx / std::cos(a), 256 + 1e-6);
        }
        if (std::abs(std::sin(a)) > 0.2) {
            EXPECT_GE(dy / std::sin(a), 192 - 1e-6);
            EXPECT_LE(dy / std::sin(a), 256 + 1e-6);
        }
    }
    ASSERT_TRUE(s.stage.game().step_until([&] { return s.count(SeaBossOil::kind_number) == 0; }, 60));
    EXPECT_EQ(s.boss->timer(10), 240);
    s.step(120);
    EXPECT_DOUBLE_EQ(s.boss->ink_alpha, 1) << "the ink stays until the wait's last 119 frames";
    s.step(100);
    EXPECT_NEAR(s.boss->ink_alpha, 0, 1e-9) << "100 frames at 0.01";
    EXPECT_EQ(s.boss->state, inking);
}

// Drawn through the offscreen GL path: the ink layer is read back to see each finger's wipe.
class InkedScreen : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks hooks = game_hooks();
        hooks.first_scene = board::test::stage_scene;
        try {
            game_ = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn(), std::move(hooks));
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << "no GL here: " << e.what();
        }
        game_->rt().deactivate_all();
        input_globals().control = 1;
        boss_ = game_->rt().create<SeaBoss>(384, 448);
        game_->rt().create<SeaBossTentacleUnderwater>(64, 960);
        game_->step();
    }
    void ink_all() {
        ASSERT_TRUE(gfx::surface_exists(boss_->ink));
        ASSERT_TRUE(gfx::surface_set_target(boss_->ink));
        gfx::draw_clear_alpha(gfx::c_black, 1);
        gfx::surface_reset_target();
    }
    art_test::Picture layer() {
        const std::string file = dir_.file("ink.png");
        art_test::Picture p;
        EXPECT_TRUE(gfx::surface_save(boss_->ink, file));
        EXPECT_TRUE(art_test::read_png(file, p));
        return p;
    }
    std::unique_ptr<pelg::test::Game> game_;
    SeaBoss* boss_ = nullptr;
    pelg::test::TempDir dir_;
};

TEST_F(InkedScreen, FourFingersHeldAtOnceEachWipeTheirOwnSpot) {
    ink_all();
    struct Spot {
        double x, y;
    };
    const Spot fingers[] = {{96, 300}, {640, 320}, {160, 860}, {600, 900}};
    std::string lines;
    for (int f = 0; f < 4; ++f)
        lines += std::to_string(game_->frame()) + " press " + std::to_string(f) + " " + std::to_string(fingers[f].x) +
                 " " + std::to_string(fingers[f].y) + "\n";
    game_->script(lines);
    game_->step(2);
    const art_test::Picture p = layer();
    ASSERT_EQ(p.width, ink_w);
    ASSERT_EQ(p.height, ink_h);
    for (const Spot& s : fingers) {
        SCOPED_TRACE(std::to_string(s.x) + " " + std::to_string(s.y));
        EXPECT_EQ(p.at(int(s.x / 4), int(s.y / 4)).a, 0) << "wiped under the finger";
    }
    EXPECT_EQ(p.at(384 / 4, 620 / 4).a, 255) << "no finger there: the ink stays";
}

TEST_F(InkedScreen, ALostLayerIsMadeAgainCleanAndTheFightGoesOn) {
    ink_all();
    gfx::lose_all_surfaces();
    game_->step(2);
    ASSERT_TRUE(gfx::surface_exists(boss_->ink));
    const art_test::Picture p = layer();
    EXPECT_EQ(p.at(ink_w / 2, ink_h / 2).a, 0);
    EXPECT_TRUE(boss_->alive());
}

// --- the bounded search for a free tile ---

TEST(SeaBossFreeTile, FindsTheLastFreeTileAndGivesUpOnAFullBoard) {
    HeroStage stage;
    stage.lay_all("#", 8);
    // Markers on every tile of the screen but one, then on that one too.
    for (int c = 0; c < 6; ++c)
        for (int r = 2; r <= 8; ++r)
            if (c != 4 || r != 6) stage.rt().create<board::TileOccupy>(HeroStage::cx(c), HeroStage::cy(r));
    stage.rt().create<board::TileOccupy>(HeroStage::cx(0), HeroStage::cy(1));  // in the band, not on the screen
    double x = 0, y = 0;
    ASSERT_TRUE(free_tile_centre(x, y));
    EXPECT_EQ(x, HeroStage::cx(4));
    EXPECT_EQ(y, HeroStage::cy(6));
    stage.rt().create<board::TileOccupy>(HeroStage::cx(4), HeroStage::cy(6));
    EXPECT_FALSE(free_tile_centre(x, y)) << "a full board ends the search";
}

TEST(SeaBossFreeTile, ADiveOnAFullBoardLeavesTheTentaclesWhereTheyStand) {
    SeaStage s;
    for (int c = 0; c < 6; ++c)
        for (int r = 2; r <= 8; ++r) s.rt().create<board::TileOccupy>(HeroStage::cx(c), HeroStage::cy(r));
    auto* t = s.rt().create<SeaBossTentacleUnderwater>(HeroStage::cx(0), HeroStage::cy(8));
    s.step();
    s.boss->enter(dive);
    EXPECT_EQ(t->goal_x, HeroStage::cx(0));
    EXPECT_EQ(t->goal_y, HeroStage::cy(8));
    EXPECT_EQ(s.boss->state, dive);
}

// --- the developer key ---

// No key of the keyboard sweeps the tentacles away, on any build.
TEST(SeaBossKeys, SpaceLeavesTheTentaclesOnEveryBuild) {
    for (const char* os : {"desktop", "android", "ios"}) {
        SCOPED_TRACE(os);
        GameHooks hooks = game_hooks();
        hooks.first_scene = board::test::stage_scene;
        Options options;
        options.os = os;
        pelg::test::Game game(options, std::move(hooks));
        game.rt().deactivate_all();
        input_globals().control = 1;
        game.rt().create<SeaBoss>(384, 448);
        game.rt().create<SeaBossTentacleUnderwater>(64, 960);
        game.step();
        game.script(std::to_string(game.frame()) + " key Space\n");
        game.step(2);
        EXPECT_EQ(game.rt().count(SeaBossTentacleUnderwater::kind_number), 1);
    }
}

// With no tentacle left the wound opens behind a ring of shields, but only where the boss
// stands on the surface: parked under water (its travel under way) it makes none, and no
// ring is made off the board again and again while the hero lies down.
TEST(SeaBossWound, NoShieldRingIsMadeWhileTheBossIsUnderWater) {
    struct Case {
        double x, y;
        bool opens;
    };
    for (const Case c : {Case{parked, parked, false}, Case{384, 448, true}}) {
        SCOPED_TRACE(c.x);
        SeaStage s(c.x, c.y);
        progression_globals().energy = 0;  // the hero lies down
        s.boss->state = hero_down;
        s.step(60);
        EXPECT_EQ(s.count(SeaBossTentacleUnderwater::kind_number) + s.count(SeaBossTentacle::kind_number) > 0, c.opens);
        EXPECT_EQ(s.boss->state, c.opens ? wound_open : hero_down);
    }
}

// --- scene 25 ---

TEST(SeaBossScene, TheKrakenComesInSurfacesWithItsScreamAndRaisesItsRing) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::level_sea_boss));
    auto plays = [](const std::string& name) {
        int n = 0;
        for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
        return n;
    };
    const int roars = plays("sfx_boss_roar"), screams = plays("sfx_boss_kraken_scream");
    ASSERT_TRUE(game.step_until([] { return the_sea_boss() && the_sea_boss()->x > 0; }, 200));
    game.step();
    EXPECT_EQ(plays("sfx_boss_kraken_scream") - screams, 1) << "its own scream at the first surfacing";
    EXPECT_EQ(plays("sfx_boss_roar") - roars, 0);
    SeaBoss* b = the_sea_boss();
    EXPECT_EQ(b->x, 384);
    EXPECT_NEAR(b->y, 448, 4) << "the board still drifts until the frame stops it";
    EXPECT_FALSE(sprites().info(b->sprite_index).placeholder);
    ASSERT_TRUE(game.step_until([&] { return game.rt().count(SeaBossTentacle::kind_number) == 8; }, 200));
    EXPECT_EQ(b->state, tentacles_rise);
    ASSERT_TRUE(game.step_until([&] { return b->state == waves; }, 200));
    EXPECT_EQ(game.rt().count(SeaWave::kind_number), 2);
}

TEST(SeaBossScene, IsDrawnInItsOwnArt) {
    std::unique_ptr<pelg::test::Game> game;
    try {
        game = std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ASSERT_TRUE(game->goto_from_menu(scene::level_sea_boss));
    ASSERT_TRUE(game->step_until([&] { return game->rt().count(SeaBossTentacle::kind_number) == 8; }, 400));
    game->step(4);
    pelg::test::TempDir dir;
    const std::string file = dir.file("sea.png");
    ASSERT_TRUE(gfx::screen_save(file));
    if (const char* keep = std::getenv("PELG_SEA_BOSS_SHOT"); keep && *keep)
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    art_test::Picture shot;
    ASSERT_TRUE(art_test::read_png(file, shot));
    // The kraken's gold eyes and its deep violet outline stand around (384, 448).
    int gold = 0, outline = 0;
    for (int y = 448 - 160; y < 448 + 40; ++y)
        for (int x = 384 - 112; x < 384 + 112; ++x) {
            const auto p = shot.at(x, y);
            gold += (p.r == 0xf2 && p.g == 0xc2 && p.b == 0x30) ? 1 : 0;
            outline += (p.r == 0x2b && p.g == 0x16 && p.b == 0x40) ? 1 : 0;
        }
    EXPECT_GT(gold, 100);
    EXPECT_GT(outline, 300);
}

}  // namespace
}  // namespace pelg::bosses::sea::test
