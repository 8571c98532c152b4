// The Horde's catch at the view's edge and at the desert's top band at two view heights,
// and the walking blocks of the snow world (ice sheet and ice block), the paralysis stun
// and confusion's pick.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "state/board_globals.hpp"
#include "board/board_peers.hpp"
#include "board/board_stage.hpp"
#include "board/horde.hpp"
#include "board/scene_facts.hpp"
#include "board/walker.hpp"
#include "state/input_globals.hpp"
#include "state/settings_globals.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/scene_numbers.hpp"
#include "state/levelflow_globals.hpp"
#include "state/progression_globals.hpp"
#include "support/scoped_tables.hpp"

namespace pelg::hero::test {
namespace {

constexpr double tall_view = 768.0 * 16 / 9;  // 1365.33, a 9:16 phone

// --- the Horde's catch at the edge and in the band ---

struct EdgeCase {
    const char* name;
    int scene;  // -1: the bare stage
    double view_height;
    double world_direction;
    const char* piece;
    double x, y;  // where he stands (his feet)
    double control;
    bool caught;
    double land_x, land_y;
    double loss;  // energy lost once he has landed (17 health, normal difficulty)
};

class HordeEdgeCatch : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(HordeEdgeCatch, CountsThrowsHalfAScreenBackAndHurts) {
    const EdgeCase& c = GetParam();
    HeroStage stage(c.view_height, c.scene);
    stage.lay_all(c.piece);
    board_globals().world_direction = c.world_direction;
    settings_globals().difficulty = 2;
    progression_globals().max_energy = 17;
    progression_globals().armor_strength = 0;
    levelflow_globals().stat_caught_horde = 0;
    Hero* h = stage.rt().create<Hero>(c.x, c.y);
    ASSERT_NE(h, nullptr);
    input_globals().control = c.control;
    stage.step();
    EXPECT_EQ(levelflow_globals().stat_caught_horde, c.caught ? 1 : 0);
    EXPECT_EQ(h->player_kick, c.caught ? 1 : 0);
    if (!c.caught) return;
    EXPECT_EQ(h->player_land_x, c.land_x);
    EXPECT_EQ(h->player_land_y, c.land_y);
    stage.step(51);
    EXPECT_EQ(h->player_kick, 0);
    EXPECT_EQ(17 - progression_globals().energy, c.loss);
    // One catch, one count: the flight back does not count again.
    EXPECT_EQ(levelflow_globals().stat_caught_horde, 1);
}

// Bottom edge: half the view's height back up, the first candidate 128 beyond that.
INSTANTIATE_TEST_SUITE_P(
    Edges, HordeEdgeCatch,
    ::testing::Values(
        EdgeCase{"BottomEdgeAt1024", -1, 1024, 270, "S90", 320, 1034, 1, true, 320, 448, 2},
        EdgeCase{"BottomEdgeAtNineBySixteen", -1, tall_view, 270, "S90", 320, tall_view + 10, 1, true, 320, 576, 2},
        EdgeCase{"BottomEdgeWithInputOffThrowsWithoutHurt", -1, 1024, 270, "S90", 320, 1034, 0, true, 320, 448, 0},
        EdgeCase{"RightEdgeHalfTheSceneWide", -1, 1024, 0, "S0", 758, 576, 1, true, 192, 576, 2},
        EdgeCase{"InsideTheViewNoCatch", -1, 1024, 270, "S90", 320, 960, 1, false, 0, 0, 0},
        EdgeCase{"TutorialEdgeCostsNothing", scene::level_tutorial, 1024, 270, "S90", 320, 1034, 1, true, 320, 448, 0},
        EdgeCase{"DesertBandAt1024", scene::level_desert, 1024, 90, "S90", 320, 170, 1, true, 320, 832, 2},
        EdgeCase{"DesertBandAtNineBySixteen", scene::level_desert, tall_view, 90, "S90", 320, 170, 1, true, 320, 960,
                 2},
        EdgeCase{"DesertBandWithInputOff", scene::level_desert, 1024, 90, "S90", 320, 170, 0, true, 320, 832, 0},
        EdgeCase{"DesertJustBelowTheBand", scene::level_desert, 1024, 90, "S90", 320, 176, 1, false, 0, 0, 0},
        EdgeCase{"NoBandOutsideTheDesert", -1, 1024, 90, "S90", 320, 170, 1, false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST(HordeEdgeCatchWhenFallen, TheEdgeCatchesHimWhateverHisEnergy) {
    HeroStage stage(1024);
    stage.lay_all("S90");
    settings_globals().difficulty = 2;
    levelflow_globals().stat_caught_horde = 0;
    Hero* h = stage.rt().create<Hero>(320, 1034);
    progression_globals().energy = 0;
    stage.step();
    EXPECT_EQ(levelflow_globals().stat_caught_horde, 1);
    EXPECT_EQ(h->player_kick, 1);
}

// --- a Horde hand's catch ---

TEST(HordeHandCatch, AHandCatchesInEveryFrameOfContactNotOnceInItsLife) {
    HeroStage stage(1024);
    stage.lay_all("S90");
    settings_globals().difficulty = 2;
    levelflow_globals().stat_caught_horde = 0;
    Hero* h = stage.hero_at(2, 6);
    auto* hand = stage.rt().create<board::HordlingHand>(h->x, h->y);
    ASSERT_NE(hand, nullptr);
    hand->speed = 0;  // it stays where it reached
    // Its reaching fingers over his body.
    auto hand_on_him = [&] {
        hand->x = h->x;
        hand->y = h->y;
        const Bounds b = hand->bounds();
        hand->y += h->y - 24 - (b.top + b.bottom) / 2;
    };
    hand_on_him();
    stage.step();
    EXPECT_EQ(levelflow_globals().stat_caught_horde, 1);
    ASSERT_EQ(h->player_kick, 1);
    // While he flies from that throw, a touch neither counts nor throws again.
    hand_on_him();
    stage.step();
    EXPECT_EQ(levelflow_globals().stat_caught_horde, 1);
    ASSERT_TRUE(stage.game().step_until([&] { return h->player_kick == 0; }, 60));
    // Landed, and the same hand touches him again: a second catch.
    hand_on_him();
    stage.step();
    EXPECT_EQ(levelflow_globals().stat_caught_horde, 2);
    EXPECT_EQ(h->player_kick, 1);
    ASSERT_TRUE(stage.game().step_until([&] { return h->player_kick == 0; }, 60));
    // Hopping in place, he cannot be thrown: every frame of the touch counts.
    h->old_x = h->x;
    h->old_y = h->y;
    board::bump_back(*h);
    for (int frame = 1; frame <= 5; ++frame) {
        hand_on_him();
        stage.step();
        EXPECT_EQ(levelflow_globals().stat_caught_horde, 2 + frame) << "frame " << frame;
        EXPECT_EQ(h->player_kick, 0);
    }
}

// --- the snow world's walking blocks ---

// Straights up every column, with a cross of ice in place of the straight on one cell
// and straights across beside it: a junction, but for the ice.
void lay_with_ice_cross(HeroStage& stage, int column, int row) {
    std::vector<std::string> rows;
    for (int r = 1; r <= 11; ++r) {
        std::string line;
        for (int c = 0; c < 6; ++c) {
            if (r == row && c == column) line += ". ";
            else if (r == row && (c == column - 1 || c == column + 1)) line += "S0 ";
            else line += "S90 ";
        }
        rows.push_back(line);
    }
    stage.lay(rows);
    if (column >= 0)
        stage.rt()
            .create<board::test::TestIceSheet>(HeroStage::cx(column), HeroStage::cy(row))
            ->set_piece(board::cross, 0);
}

board::BoardPeers snow_peers() {
    board::BoardPeers p = board::board_peers();
    p.ice_sheet = board::test::TestIceSheet::kind_number;
    p.ice_block = board::test::TestIceBlock::kind_number;
    return p;
}

int on_sheet_checks = 0;

class SnowWorld : public ::testing::Test {
protected:
    board::ScopedBoardPeers peers{snow_peers()};
    HeroStage stage{1024, scene::level_snowfield};
    void SetUp() override { board_globals().world_direction = 270; }
};

TEST_F(SnowWorld, OnAnIceSheetHeSlidesStraightOverAJunctionWithoutAStepChoice) {
    lay_with_ice_cross(stage, 2, 5);
    on_sheet_checks = 0;
    HeroHooks hooks;
    hooks.check_for_events = [](Hero& h) {
        const board::Tile* t = board::tile_at(h.x, h.y);
        if (t && t->kind() == board::test::TestIceSheet::kind_number) ++on_sheet_checks;
    };
    ScopedHeroHooks scoped(hooks);
    Hero* h = stage.hero_at(2, 8);
    h->status_slowness = 1;
    bool slid = false;
    double image_on_ice = -1;
    for (int i = 0; i < 600 && h->y > HeroStage::cy(3); ++i) {
        stage.step();
        ASSERT_EQ(h->player_wait, 0) << "frame " << i << " at " << h->y;
        if (h->player_ice == 1) {
            // The walk cycle stands still while he slides.
            if (image_on_ice >= 0) {
                EXPECT_EQ(h->image_index, image_on_ice);
            }
            image_on_ice = h->image_index;
            slid = true;
        }
    }
    EXPECT_TRUE(slid);
    EXPECT_LE(h->y, HeroStage::cy(3));
    EXPECT_EQ(h->player_ice, 0);
    EXPECT_EQ(on_sheet_checks, 0);
}

TEST_F(SnowWorld, AWaitingHeroOnASheetIsSetSliding) {
    lay_with_ice_cross(stage, 2, 5);
    Hero* h = stage.hero_at(2, 5);
    ASSERT_EQ(h->player_wait, 1);  // a cross
    stage.step();
    EXPECT_EQ(h->player_wait, 0);
    EXPECT_EQ(h->player_walk, 1);
    EXPECT_EQ(h->player_ice, 1);
    stage.step(5);
    EXPECT_LT(h->y, HeroStage::cy(5));
    EXPECT_EQ(h->goal_y, HeroStage::cy(4));
}

TEST_F(SnowWorld, InAnIceBlockHeIsStoppedAndFrozenEveryFrameAndIgnoresPresses) {
    lay_with_ice_cross(stage, -1, -1);
    Hero* h = stage.hero_at(2, 8);
    stage.step(3);
    Entity* block = stage.rt().create<board::test::TestIceBlock>(h->x, h->y);
    const Ref<Entity> held(block);
    for (int i = 0; i < 10; ++i) {
        stage.step();
        EXPECT_EQ(h->player_walk, 0);
        EXPECT_EQ(h->status_slowness, 0);
        EXPECT_EQ(h->status_slow, 5);
    }
    const double y = h->y;
    stage.tap(h->x, h->y - Hero::body_lift);
    EXPECT_EQ(h->player_pressed, 0);
    EXPECT_EQ(h->player_walk, 0);
    EXPECT_EQ(h->y, y);
    ASSERT_TRUE(held);
    // A hero in the air breaks it.
    h->player_height = 4;
    stage.step();
    EXPECT_FALSE(held);
}

TEST(IceOutsideTheSnow, ASheetElsewhereDoesNotMakeHimSlide) {
    board::ScopedBoardPeers peers{snow_peers()};
    HeroStage stage;
    lay_with_ice_cross(stage, 2, 5);
    Hero* h = stage.hero_at(2, 5);
    stage.step(3);
    EXPECT_EQ(h->player_ice, 0);
    EXPECT_EQ(h->player_wait, 1);
}

// --- paralysis and confusion ---

TEST(Paralysis, AtACentreFourInTenChoicesBecomeAThirtyFrameStun) {
    HeroStage stage;
    stage.lay_all("S90");
    Hero* h = stage.hero_at(2, 8);
    h->status_paralysis = 1;
    int stuns = 0;
    const int tries = 1000;
    for (int i = 0; i < tries; ++i) {
        h->set_timer(6, -1);
        h->move_lerp = 1;
        h->choice_at_centre();
        if (h->timer(6) == 30) {
            ++stuns;
            EXPECT_EQ(h->move_lerp, 1);  // no step chosen
        } else {
            EXPECT_EQ(h->move_lerp, 0);
        }
    }
    EXPECT_GT(stuns, 330);
    EXPECT_LT(stuns, 470);
    // While stunned no choice is made at all.
    h->set_timer(6, 30);
    h->move_lerp = 1;
    h->status_paralysis = 0;
    h->choice_at_centre();
    EXPECT_EQ(h->move_lerp, 1);
}

TEST(Confusion, AConfusedWaitingHeroLeavesAJunctionByEachExitAlike) {
    HeroStage stage;
    stage.lay({".", ". S90", "S0 T0 S0", ". S90"});
    Hero* h = stage.hero_at(1, 3);
    ASSERT_EQ(h->player_movement, (std::vector<double>{0, 90, 270}));
    h->status_confusion = 1;
    std::map<double, int> picks;
    for (int i = 0; i < 300; ++i) {
        h->player_wait = 1;
        h->waiting();
        EXPECT_EQ(h->player_wait, 0);
        ++picks[h->new_direction];
    }
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [heading, n] : picks) {
        EXPECT_GT(n, 70) << heading;
        EXPECT_LT(n, 130) << heading;
    }
}

TEST(Confusion, WithoutExitsHeJustWaits) {
    HeroStage stage;
    stage.lay({".", ". #", "# S90 #", ". #"});
    input_globals().control = 0;  // no walled-in throw
    Hero* h = stage.hero_at(1, 3);
    ASSERT_TRUE(h->player_movement.empty());
    h->status_confusion = 1;
    stage.step(3);
    EXPECT_EQ(h->player_wait, 1);
}

}  // namespace
}  // namespace pelg::hero::test
