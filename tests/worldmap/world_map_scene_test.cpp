// The world map as a player meets it: entered after the tutorial it reveals the way to
// the meadows dot by dot, a tap walks the figure there and a second tap enters the
// meadow; after a level end the next place is revealed; in new game plus the first tap
// moves the marker and the second enters; the hidden jewels pay once per slot; a drag is
// no tap; and the save symbol shows only for a save that reached storage.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <string>

#include "caravan/caravan_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/save_symbol.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/level_end.hpp"
#include "platform/runtime/path.hpp"
#include "support/harness.hpp"
#include "support/storage_faults.hpp"
#include "worldmap/hidden_jewels.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/map_objects.hpp"
#include "worldmap/secret_island.hpp"
#include "worldmap/world_map_camera.hpp"
#include "worldmap/world_map_character.hpp"
#include "worldmap/world_map_horde.hpp"
#include "worldmap/world_map_icon.hpp"
#include "worldmap/world_map_pause_button.hpp"
#include "worldmap/world_map_progress.hpp"
#include "worldmap/worldmap_globals.hpp"

namespace pelg::worldmap::test {
namespace {

using pelg::test::Game;

// Waits for the main menu, then asks for the world map as the level end would.
void enter_map(Game& g) {
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::main_menu && frame_globals().control == 1; }, 600));
    g.script(std::to_string(g.frame()) + " goto 11\n");
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map && the_progress(); }, 400));
}

void wait_for_input(Game& g) {
    ASSERT_TRUE(g.step_until([&] { return frame_globals().control == 1; }, 200));
}

// Taps an icon where it shows on the screen.
void tap_icon(Game& g, const WorldMapIcon& icon) {
    const View& v = g.rt().view();
    g.tap_now(static_cast<int>(icon.x - v.x), static_cast<int>(icon.y - 40 - v.y));
    g.step(2);
}

int dots(Game& g) { return g.rt().count(WorldMapMarker::kind_number); }

TEST(WorldMapEntry, AfterTheTutorialTheWayToTheMeadowsShowsDotByDotAndATapWalksThereAndEnters) {
    Game g;
    frame_globals().current_room = scene::level_tutorial;
    frame_globals().new_level = 1;
    enter_map(g);
    WorldMapCharacter* c = the_character();
    ASSERT_NE(c, nullptr);
    WorldMapIcon* camp = placed_icon(0);
    WorldMapIcon* meadow = placed_icon(1);
    ASSERT_TRUE(camp && meadow);
    EXPECT_TRUE(camp->covers(c->x, c->y));
    EXPECT_EQ(camp->image_index, 1);
    EXPECT_TRUE(camp->visible);
    EXPECT_EQ(camp->active, 0);
    EXPECT_FALSE(meadow->visible);
    EXPECT_EQ(frame_globals().new_level, 0);

    // The first dot 40 frames after the entry, on the path's second point; then one every 10.
    const auto& pts = map_path_points(11);
    const int n = static_cast<int>(pts.size());
    g.step(39);
    EXPECT_EQ(dots(g), 0);
    g.step(1);
    ASSERT_EQ(dots(g), 1);
    const Entity* first = g.rt().first(WorldMapMarker::kind_number);
    EXPECT_EQ(first->x, pts[1].x);
    EXPECT_EQ(first->y, pts[1].y);
    for (int d = 2; d <= n - 2; ++d) {
        g.step(9);
        EXPECT_EQ(dots(g), d - 1) << d;
        g.step(1);
        EXPECT_EQ(dots(g), d) << d;
    }
    EXPECT_FALSE(meadow->visible);
    g.step(10);  // one step after the last dot the meadows open
    EXPECT_TRUE(meadow->visible);
    EXPECT_EQ(meadow->active, 1);
    EXPECT_EQ(dots(g), n - 2);
    g.step(40);
    EXPECT_EQ(dots(g), n - 2);  // the reveal has ended

    // A tap walks the figure along path 11 at 5 pixels a frame; a second tap enters.
    wait_for_input(g);
    tap_icon(g, *meadow);
    EXPECT_EQ(c->map_path, 11);
    EXPECT_GT(c->position, 0);
    EXPECT_EQ(c->pa_speed, 5);
    tap_icon(g, *meadow);  // while it walks: nothing
    EXPECT_EQ(g.rt().scene(), scene::world_map);
    ASSERT_TRUE(g.step_until([&] { return c->position == 1; }, 200));
    EXPECT_EQ(c->walk_dir, 270);
    EXPECT_TRUE(meadow->covers(c->x, c->y));
    tap_icon(g, *meadow);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::level_meadow; }, 200));
}

TEST(WorldMapEntry, AfterTheMeadowTheForestAndTheFirstChallengeAreRevealed) {
    Game g;
    frame_globals().current_room = scene::level_tutorial;
    frame_globals().new_level = 0;
    // The meadow's level end records its completion as it goes to the map.
    EXPECT_EQ(levelflow::record_level_completion(scene::level_meadow), scene::world_map);
    EXPECT_EQ(frame_globals().new_level, 1);
    enter_map(g);
    const WorldMapCharacter* c = the_character();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(placed_icon(1)->covers(c->x, c->y));
    WorldMapIcon* forest = placed_icon(2);
    WorldMapIcon* jewel_run = placed_icon(24);
    const std::size_t longest = std::max(map_path_points(12).size(), map_path_points(13).size());
    g.step(40 + 10 * static_cast<int>(longest));
    EXPECT_TRUE(forest->visible);
    EXPECT_EQ(forest->active, 1);
    EXPECT_TRUE(jewel_run->visible);
    EXPECT_EQ(g.rt().count(WorldMapSideMarker::kind_number), static_cast<int>(map_path_points(13).size()) - 2);
}

TEST(WorldMapEntry, BackFromTheCaravanTheRoutesShowAtOnceAndAWonChallengeStaysHidden) {
    Game g;
    frame_globals().current_room = scene::level_meadow;
    frame_globals().new_level = 0;
    frame_globals().world_map_id = icon_placement(24);  // left from the challenge's icon
    worldmap_globals().challenge_list = List({Value(1.0)});
    enter_map(g);
    g.step(1);
    const WorldMapCharacter* c = the_character();
    EXPECT_TRUE(placed_icon(24)->covers(c->x, c->y));
    EXPECT_EQ(frame_globals().world_map_id, no_map_id);
    g.step(1);
    EXPECT_EQ(dots(g), static_cast<int>(map_path_points(12).size()) - 1);
    EXPECT_EQ(g.rt().count(WorldMapSideMarker::kind_number), 0);
    EXPECT_TRUE(placed_icon(2)->visible);
}

TEST(WorldMapEntry, AfterTheForestBossItsNodeReplaysTheForestAndBothForksOpen) {
    Game g;
    frame_globals().current_room = scene::level_forest_boss;
    frame_globals().new_level = 0;
    enter_map(g);
    g.step(3);
    WorldMapIcon* boss = placed_icon(3);
    EXPECT_EQ(boss->goto_scene, scene::level_forest);
    EXPECT_EQ(boss->icon_text, "Slumberous Woods");
    EXPECT_TRUE(placed_icon(4)->visible);   // the cave
    EXPECT_TRUE(placed_icon(6)->visible);   // the dark forest
    EXPECT_TRUE(placed_icon(25)->visible);  // challenge 2
    wait_for_input(g);
    tap_icon(g, *boss);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::level_forest; }, 200));
}

TEST(WorldMapIcons, AReleaseSixteenPixelsFromThePressIsNoTap) {
    Game g;
    frame_globals().current_room = scene::level_tutorial;
    frame_globals().new_level = 0;
    enter_map(g);
    wait_for_input(g);
    g.step(2);
    WorldMapIcon* meadow = placed_icon(1);
    ASSERT_TRUE(meadow->visible);
    const View& v = g.rt().view();
    const int sx = static_cast<int>(meadow->x - v.x), sy = static_cast<int>(meadow->y - 40 - v.y);
    const long long f = g.frame();
    g.script(std::to_string(f) + " press 0 " + std::to_string(sx) + " " + std::to_string(sy) + "\n" +
             std::to_string(f + 1) + " release 0 " + std::to_string(sx + 16) + " " + std::to_string(sy) + "\n");
    g.step(3);
    EXPECT_EQ(the_character()->pa_speed, 0);
    g.script(std::to_string(g.frame()) + " press 0 " + std::to_string(sx) + " " + std::to_string(sy) + "\n" +
             std::to_string(g.frame() + 1) + " release 0 " + std::to_string(sx + 15) + " " + std::to_string(sy) + "\n");
    g.step(3);
    EXPECT_EQ(the_character()->pa_speed, 5);
}

TEST(WorldMapNewGamePlus, AfterATowerFloorTheCameraStandsOnTheTower) {
    Game g;
    worldmap_globals().newgameplus = 1;
    frame_globals().current_room = scene::level_tower;
    enter_map(g);
    g.step(2);
    EXPECT_EQ(the_character(), nullptr);
    const WorldMapCamera* cam = the_camera();
    const View& v = g.rt().view();
    // The view is centred on the tower as far as the map's edges let it.
    EXPECT_NEAR(cam->x, tower_place.x, 1);
    EXPECT_NEAR(v.y + v.h / 2, std::min(tower_place.y, map_height - v.h / 2), 1);
    EXPECT_TRUE(placed_icon(35)->visible);
    EXPECT_FALSE(placed_icon(3)->visible);  // boss icons stay closed
    EXPECT_FALSE(placed_icon(5)->visible);  // and so do standing points
}

struct HordeCase {
    int shards;
    int scene;
};
class WorldMapNewGamePlusHorde : public ::testing::TestWithParam<HordeCase> {};

TEST_P(WorldMapNewGamePlusHorde, TheFirstTapMovesTheMarkerAndTheSecondEntersByTheShards) {
    Game g;
    worldmap_globals().newgameplus = 1;
    frame_globals().current_room = scene::level_horde;
    List shards;
    for (int i = 0; i < GetParam().shards; ++i) shards.add(Value(15.0 + i));
    worldmap_globals().erinnerung = shards;
    enter_map(g);
    wait_for_input(g);
    g.step(2);
    WorldMapIcon* horde = placed_icon(36);
    ASSERT_TRUE(horde->visible);
    EXPECT_EQ(horde->image_index, 3);
    tap_icon(g, *horde);
    const WorldMapNgpMarker* m = the_ngp_marker();
    EXPECT_EQ(m->x, horde->x);
    EXPECT_EQ(m->y, horde->y);
    EXPECT_EQ(g.rt().scene(), scene::world_map);
    tap_icon(g, *horde);
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == GetParam().scene; }, 200));
}
INSTANTIATE_TEST_SUITE_P(Shards, WorldMapNewGamePlusHorde,
                         ::testing::Values(HordeCase{11, scene::story_boss_denial}, HordeCase{12, scene::level_horde}));

TEST(WorldMapHiddenJewels, AFindPaysOnceSpillsIntoTheBankAndIsGoneOnTheNextVisit) {
    Game g;
    frame_globals().current_room = scene::level_meadow;
    frame_globals().new_level = 0;
    enter_map(g);
    wait_for_input(g);
    caravan_globals().jewels = 900;
    caravan_globals().deposit = 10;
    WorldMapSparkle* spot = nullptr;
    g.rt().each<WorldMapSparkle>([&](WorldMapSparkle& s) {
        if (s.spot == 23) spot = &s;
    });
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->jewels, 200);
    // The camera goes to the spot, as a drag would take it (the story's tether aside).
    the_camera()->ride_path = -1;
    g.rt().view().x = spot->x - 384;
    g.rt().view().y = spot->y - 512;
    const double before = frame_globals().overall_jewels_collected;
    TouchEvent t;
    spot->on_pressed(t);
    spot->on_pressed(t);  // a second tap during the payout pays nothing more
    EXPECT_EQ(caravan_globals().jewels, 999);
    EXPECT_EQ(caravan_globals().deposit, 111);
    EXPECT_EQ(frame_globals().overall_jewels_collected, before + 200);
    EXPECT_GE(worldmap_globals().secret_jewel_list.find_index(Value(23.0)), 0);
    const auto* banner =
        static_cast<const WorldMapSecretJewelFound*>(g.rt().first(WorldMapSecretJewelFound::kind_number));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->jewels, 200);
    g.step(1);
    EXPECT_GT(g.rt().count(WorldMapJewel::kind_number), 0);

    // The next visit of the slot has the spot no more.
    g.script(std::to_string(g.frame()) + " goto 11\n");
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() != scene::world_map; }, 200));
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map && the_progress(); }, 400));
    int found = 0;
    g.rt().each<WorldMapSparkle>([&](WorldMapSparkle& s) { found += s.spot == 23; });
    EXPECT_EQ(found, 0);
    EXPECT_EQ(g.rt().count(WorldMapSparkle::kind_number), jewel_spot_count - 2);  // spot 25 waits for the tower
}

TEST(WorldMapSave, TheSaveSymbolShowsOnlyWhenTheWriteSucceeded) {
    Game g;
    frame_globals().current_room = scene::level_meadow;
    {
        pelg::test::StorageReports quiet;
        pelg::test::FailingWrites failing(ENOSPC, "write");
        enter_map(g);
        EXPECT_EQ(g.rt().count(SaveSymbol::kind_number), 0);
    }
    EXPECT_TRUE(save_with_symbol());
    EXPECT_EQ(g.rt().count(SaveSymbol::kind_number), 1);
}

TEST(WorldMapTowerEnd, TheHordeTravelsToItsPlaceWithInputOffAndItsArrivalSaves) {
    Game g;
    frame_globals().current_room = scene::story_tower_end;
    enter_map(g);
    EXPECT_EQ(frame_globals().control, 0);
    EXPECT_EQ(g.rt().count(SaveSymbol::kind_number), 0);  // no save until the Horde is there
    ASSERT_EQ(g.rt().count(WorldMapHorde::kind_number), 1);
    EXPECT_FALSE(the_caravan_button()->visible);
    ASSERT_TRUE(g.step_until([&] { return frame_globals().current_room == scene::level_horde; }, 400));
    EXPECT_EQ(frame_globals().control, 1);
    EXPECT_EQ(g.rt().count(SaveSymbol::kind_number), 1);
    EXPECT_TRUE(placed_icon(36)->visible);
    EXPECT_EQ(placed_icon(36)->active, 1);
    EXPECT_TRUE(placed_icon(36)->covers(the_character()->x, the_character()->y));
    EXPECT_TRUE(the_caravan_button()->visible);
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(WorldMapHorde::kind_number) == 0; }, 100));
}

TEST(WorldMapSecretIsland, TheLastTwelveSymbolsRaiseTheIslandOverThreeHundredFramesInNewGamePlusOnly) {
    Game g;
    worldmap_globals().newgameplus = 0;
    worldmap_globals().secret_code = "011010011100";
    frame_globals().current_room = scene::level_meadow;
    enter_map(g);
    wait_for_input(g);
    WorldMapSecretIsland* island = the_secret_island();
    ASSERT_NE(island, nullptr);
    auto* left = static_cast<WorldMapIslandButton*>(g.rt().first(WorldMapIslandButtonLeft::kind_number));
    auto* right = static_cast<WorldMapIslandButton*>(g.rt().first(WorldMapIslandButtonRight::kind_number));
    ASSERT_TRUE(left && right);
    TouchEvent t;
    auto enter = [&](const std::string& symbols) {
        for (char c : symbols) (c == '0' ? left : right)->on_pressed(t);
    };
    enter("011010011100");  // in the story the stones only answer
    EXPECT_EQ(island->code, "");
    EXPECT_EQ(worldmap_globals().secret_boss, 0);

    worldmap_globals().newgameplus = 1;
    enter("1111011010011");
    EXPECT_EQ(worldmap_globals().secret_boss, 0);
    enter("100");  // the twelfth right symbol after wrong ones
    EXPECT_EQ(worldmap_globals().secret_boss, 1);
    EXPECT_EQ(island->rise_island, 1);
    EXPECT_EQ(frame_globals().control, 0);
    EXPECT_EQ(g.rt().count(WorldMapIslandButtonLeft::kind_number), 0);
    g.step(299);
    EXPECT_EQ(island->rise_island, 1);
    g.step(1);
    EXPECT_EQ(island->rise_island, 0);
    EXPECT_EQ(frame_globals().control, 1);
    int boss_icons = 0;
    g.rt().each<WorldMapIcon>([&](WorldMapIcon& i) { boss_icons += i.goto_scene == scene::level_secret_boss; });
    EXPECT_EQ(boss_icons, 1);
}

TEST(WorldMapPause, OpensOverTheMapAndItsListStartsAtTheTop) {
    Game g;
    frame_globals().current_room = scene::level_meadow;
    worldmap_globals().erinnerung = List({Value(15.0), Value(16.0), Value(18.0), Value(19.0), Value(20.0)});
    enter_map(g);
    wait_for_input(g);
    auto* p = static_cast<WorldMapPauseButton*>(g.rt().first(WorldMapPauseButton::kind_number));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->crystal_num, 5);
    const double h = g.rt().view().h;
    g.tap_now(732, 40);
    g.step(2);
    EXPECT_EQ(p->pause, 1);
    EXPECT_EQ(frame_globals().control, 0);
    // Achievements, a drag past the end, back, and in again: at the top.
    g.tap_now(384, static_cast<int>(0.41 * h));
    g.step(2);
    EXPECT_EQ(p->phase, 2);
    g.script(std::to_string(g.frame()) + " drag 384 900 384 100 10\n");
    g.step(14);
    EXPECT_EQ(p->scroll_height, 800);
    EXPECT_EQ(p->rows[0], "---Locked---");
    g.tap_now(712, 56);
    g.step(2);
    EXPECT_EQ(p->phase, 0);
    EXPECT_EQ(p->pause, 1);
    g.tap_now(384, static_cast<int>(0.41 * h));
    g.step(2);
    EXPECT_EQ(p->scroll_height, 0);
    g.tap_now(712, 56);
    g.step(2);
    // The main menu, without a save.
    g.tap_now(384, static_cast<int>(0.63 * h));
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::main_menu; }, 200));
}

TEST(WorldMapPause, ItsOptionsPageStepsTheSettingsWithTheSharedArrows) {
    Game g;
    frame_globals().current_room = scene::level_meadow;
    frame_globals().music_gain = 1;
    enter_map(g);
    wait_for_input(g);
    auto* p = static_cast<WorldMapPauseButton*>(g.rt().first(WorldMapPauseButton::kind_number));
    ASSERT_NE(p, nullptr);
    const double h = g.rt().view().h;
    const auto tap = [&](double x, double y) {
        g.tap_now(static_cast<int>(x), static_cast<int>(y));
        g.step(2);
    };
    tap(732, 40);
    tap(384, 0.52 * h);  // options
    ASSERT_EQ(p->phase, 3);
    EXPECT_EQ(g.rt().count(pelg::kind::options_buttons), 8) << "an arrow pair on each of the four rows";
    tap(96, 0.325 * h + 132);  // the music row's left arrow
    EXPECT_DOUBLE_EQ(frame_globals().music_gain, 0.8);
    EXPECT_DOUBLE_EQ(p->music_vol, 0.8);
    tap(712, 56);
    EXPECT_EQ(p->phase, 0);
    EXPECT_EQ(g.rt().count(pelg::kind::options_buttons), 0) << "the page's controls go with it";
    tap(384, 0.30 * h);  // the character sheet
    EXPECT_EQ(p->phase, 1);
    g.step(40);  // the sheet ticks and draws
}

}  // namespace
}  // namespace pelg::worldmap::test