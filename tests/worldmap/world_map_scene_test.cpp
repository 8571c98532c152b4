// The world map as a player meets it: entered after the tutorial it reveals the way to
// the meadows dot by dot, a tap walks the figure there and a second tap enters the
// meadow; after a level end the next place is revealed; in new game plus the first tap
// moves the marker and the second enters; the hidden jewels pay once per slot; a drag is
// no tap; and the save symbol shows only for a save that reached storage.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <string>

#include "frame/achievements.hpp"
#include "state/caravan_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "state/settings_globals.hpp"
#include "frame/save_symbol.hpp"
#include "frame/text.hpp"
#include "ids/menus_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "levelflow/level_end.hpp"
#include "platform/runtime/path.hpp"
#include "platform/gfx/drawn_texts.hpp"
#include "platform/runtime/scene.hpp"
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
#include "state/worldmap_globals.hpp"

namespace pelg::worldmap::test {
namespace {

using pelg::test::Game;

// Waits for the main menu, then asks for the world map as the level end would.
void enter_map(Game& g) {
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::main_menu && input_globals().control == 1; }, 600));
    g.script(std::to_string(g.frame()) + " goto 11\n");
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map && the_progress(); }, 400));
}

void wait_for_input(Game& g) {
    ASSERT_TRUE(g.step_until([&] { return input_globals().control == 1; }, 200));
}

// Taps an icon where it shows on the screen.
void tap_icon(Game& g, const WorldMapIcon& icon) {
    const View& v = g.rt().view();
    g.tap_now(static_cast<int>(icon.x - v.x), static_cast<int>(icon.y - 40 - v.y));
    g.step(2);
}

int dots(Game& g) { return g.rt().count(WorldMapMarker::kind_number); }

// A stand-in for a challenge's own part, so that the map takes the challenge as built.
struct ScopedBuiltScene {
    int number;
    explicit ScopedBuiltScene(int n) : number(n) {
        ScenePart part;
        part.owner = "test stand-in";
        part.creation_code = [] {};
        scenes().add_part(number, std::move(part));
    }
    ~ScopedBuiltScene() { scenes().remove_parts(number, "test stand-in"); }
};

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
    const ScopedBuiltScene jewel_run_built(scene::challenge01);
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

// After the graveyard the way on opens and so does the side path to In the Light: its icon
// shows, a tap walks the figure there and a second one enters the challenge's scene.
TEST(WorldMapEntry, AfterTheGraveyardInTheLightIsOfferedAndEnteredFromItsIcon) {
    Game g;
    frame_globals().current_room = scene::level_graveyard;
    frame_globals().new_level = 1;
    enter_map(g);
    const std::size_t longest = std::max(map_path_points(30).size(), map_path_points(36).size());
    g.step(40 + 10 * static_cast<int>(longest) + 10);
    EXPECT_GT(dots(g), 0) << "the way on is shown";
    WorldMapIcon* in_the_light = placed_icon(29);
    EXPECT_TRUE(in_the_light->visible);
    EXPECT_EQ(in_the_light->active, 1);
    EXPECT_GT(g.rt().count(WorldMapSideMarker::kind_number), 0);
    // A tap walks the figure there, a second one enters.
    wait_for_input(g);
    tap_icon(g, *in_the_light);
    const WorldMapCharacter* c = the_character();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->map_path, 36);
    ASSERT_TRUE(g.step_until([&] { return c->position == 1; }, 400));
    EXPECT_TRUE(in_the_light->covers(c->x, c->y));
    wait_for_input(g);
    tap_icon(g, *in_the_light);
    EXPECT_TRUE(g.step_until([&] { return g.rt().scene() == scene::challenge06; }, 200));
}

// In new game plus every level stands open, and so do the challenges that are built (Jewel
// Run, Bee Attack, In the Dark, Ghost Hunt, Fire Fight, In the Light, Siren Choir, Cross the Sea,
// Worms of Mudora, Ice Skating and Temple of Traps: all of them now) and the
// tower's floor select; the
// challenges still count as not won for the achievement of them all.
TEST(WorldMapNewGamePlus, WhatIsNotBuiltIsNotOpened) {
    Game g;
    worldmap_globals().newgameplus = 1;
    frame_globals().current_room = scene::level_meadow;
    enter_map(g);
    g.step(3);
    EXPECT_TRUE(placed_icon(2)->visible);  // the forest
    for (int i = 24; i <= 28; ++i) {       // Jewel Run to Fire Fight
        SCOPED_TRACE(i);
        EXPECT_TRUE(placed_icon(i)->visible);
        EXPECT_EQ(placed_icon(i)->active, 1);
    }
    for (int i : {29, 30, 31, 32, 33, 34}) {  // In the Light to Temple of Traps
        SCOPED_TRACE(i);
        EXPECT_TRUE(placed_icon(i)->visible);
        EXPECT_EQ(placed_icon(i)->active, 1);
    }
    EXPECT_TRUE(placed_icon(35)->visible);  // the tower's floor select
    EXPECT_FALSE(achievement_earned(24));
}

// A new game that has not played the meadow: the first map visit shows the way from the camp
// to the meadows and nothing beyond, as the menus, the intro, the escape from the castle and
// the tutorial level (left by its pause menu) lead a new player there.
TEST(WorldMapEntry, ANewGamesFirstVisitOpensOnlyTheWayToTheMeadows) {
    Game g;
    g.script(
        "300 tap 384 600\n420 tap 384 411\n500 tap 660 285\n501 wait-scene 7\n30 tap 224 401\n35 tap 692 922\n"
        "100 tap 692 922\n0 wait-scene 8\n40 tap 692 922\n43 tap 692 922\n0 wait-scene 9\n30 tap 384 600\n"
        "40 tap 680 64\n0 wait-scene 13\n50 tap 600 300\n80 tap 600 300\n110 drag 192 320 448 448 10\n"
        "130 drag 576 704 320 320 10\n150 drag 192 576 448 320 10\n170 drag 576 576 448 704 10\n243 tap 448 614\n"
        "280 tap 448 520\n620 tap 600 300\n650 tap 600 300\n680 tap 600 300\n681 wait-scene 14\n30 tap 732 40\n"
        "60 tap 384 420\n");
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() == scene::world_map && the_progress(); }, 2500));
    EXPECT_EQ(frame_globals().current_room, scene::tutorial);
    const WorldMapCharacter* c = the_character();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(placed_icon(0)->covers(c->x, c->y)) << "the figure stands at the camp";
    g.step(40 + 10 * static_cast<int>(map_path_points(11).size()) + 10);
    EXPECT_TRUE(placed_icon(1)->visible);
    EXPECT_EQ(placed_icon(1)->active, 1);
    for (int i = 2; i < map_icon_count; ++i) {
        const WorldMapIcon* icon = placed_icon(i);
        if (icon && icon->goto_scene >= 0 && icon->goto_scene != scene::secret_challenge) {
            EXPECT_FALSE(icon->visible) << "icon " << i << " to scene " << icon->goto_scene;
        }
    }
    EXPECT_EQ(g.rt().count(WorldMapSideMarker::kind_number), 0);
    // A tap on the camp, the figure's own place, replays the scene the map continues from:
    // the escape, which the tutorial level left by its pause menu leaves in `current_room`.
    wait_for_input(g);
    tap_icon(g, *placed_icon(0));
    ASSERT_TRUE(g.step_until([&] { return g.rt().scene() != scene::world_map; }, 100));
    EXPECT_EQ(frame_globals().next_room, scene::tutorial);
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
    EXPECT_TRUE(placed_icon(4)->visible);  // the cave
    EXPECT_TRUE(placed_icon(6)->visible);  // the dark forest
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
    EXPECT_TRUE(placed_icon(35)->visible) << "the tower's floor select is offered again";
    EXPECT_FALSE(placed_icon(3)->visible);  // boss icons stay closed
    EXPECT_FALSE(placed_icon(5)->visible);  // and so do standing points
}

struct HordeCase {
    int shards;
    bool denial_built;  // a stand-in for the scene that turns the hero back (else the game's own)
    int scene;          // what the second tap enters; -1: the icon is not offered
};
class WorldMapNewGamePlusHorde : public ::testing::TestWithParam<HordeCase> {};

TEST_P(WorldMapNewGamePlusHorde, TheFirstTapMovesTheMarkerAndTheSecondEntersByTheShards) {
    std::unique_ptr<ScopedBuiltScene> denial;
    if (GetParam().denial_built) denial = std::make_unique<ScopedBuiltScene>(scene::story_boss_denial);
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
    if (GetParam().scene < 0) {
        EXPECT_FALSE(horde->visible) << "it would lead into a scene not built";
        return;
    }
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
                         ::testing::Values(HordeCase{11, true, scene::story_boss_denial},
                                           HordeCase{12, false, scene::level_horde},
                                           HordeCase{11, false, scene::story_boss_denial}));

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
    const double before = lifetime_globals().overall_jewels_collected;
    TouchEvent t;
    spot->on_pressed(t);
    spot->on_pressed(t);  // a second tap during the payout pays nothing more
    EXPECT_EQ(caravan_globals().jewels, 999);
    EXPECT_EQ(caravan_globals().deposit, 111);
    EXPECT_EQ(lifetime_globals().overall_jewels_collected, before + 200);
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
    EXPECT_EQ(input_globals().control, 0);
    EXPECT_EQ(g.rt().count(SaveSymbol::kind_number), 0);  // no save until the Horde is there
    ASSERT_EQ(g.rt().count(WorldMapHorde::kind_number), 1);
    EXPECT_FALSE(the_caravan_button()->visible);
    ASSERT_TRUE(g.step_until([&] { return frame_globals().current_room == scene::level_horde; }, 400));
    EXPECT_EQ(input_globals().control, 1);
    EXPECT_EQ(g.rt().count(SaveSymbol::kind_number), 1);
    EXPECT_TRUE(placed_icon(36)->visible);
    EXPECT_EQ(placed_icon(36)->active, 1);
    EXPECT_TRUE(placed_icon(36)->covers(the_character()->x, the_character()->y));
    EXPECT_TRUE(the_caravan_button()->visible);
    ASSERT_TRUE(g.step_until([&] { return g.rt().count(WorldMapHorde::kind_number) == 0; }, 100));
}

TEST(WorldMapSecretIsland, TheLastTwelveSymbolsRaiseTheIslandInNewGamePlusOnly) {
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
    EXPECT_EQ(input_globals().control, 0);
    EXPECT_EQ(g.rt().count(WorldMapIslandButtonLeft::kind_number), 0);
    g.step(299);
    EXPECT_EQ(island->rise_island, 1) << "at least 300 frames";
    ASSERT_TRUE(g.step_until([&] { return island->rise_island == 0; }, 1000));
    EXPECT_EQ(input_globals().control, 1);
    int boss_icons = 0;
    g.rt().each<WorldMapIcon>([&](WorldMapIcon& i) { boss_icons += i.goto_scene == scene::level_secret_boss; });
    EXPECT_EQ(boss_icons, 1);
}

// The code stones lie far up the map from the island: the camera glides down to it, and the
// island shows itself only once it stands in the view, so the player sees it rise and its
// icon come.
TEST(WorldMapSecretIsland, TheIslandRisesInTheViewWhereverTheCodeWasEntered) {
    Game g;
    worldmap_globals().newgameplus = 1;
    worldmap_globals().secret_code = "011010011100";
    frame_globals().current_room = scene::level_meadow;
    enter_map(g);
    wait_for_input(g);
    WorldMapSecretIsland* island = the_secret_island();
    WorldMapCamera* camera = the_camera();
    ASSERT_TRUE(island && camera);
    camera->x = code_button_left_place.x;  // the player has dragged the map up to the stones
    camera->y = code_button_left_place.y;
    g.step();
    auto* left = static_cast<WorldMapIslandButton*>(g.rt().first(WorldMapIslandButtonLeft::kind_number));
    auto* right = static_cast<WorldMapIslandButton*>(g.rt().first(WorldMapIslandButtonRight::kind_number));
    ASSERT_TRUE(left && right);
    TouchEvent t;
    for (char c : std::string("011010011100")) (c == '0' ? left : right)->on_pressed(t);
    ASSERT_EQ(island->rise_island, 1);
    auto in_view = [&](double x, double y) {
        const View& v = g.rt().view();
        return x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
    };
    int shown = 0, frames = 0;
    while (island->rise_island == 1 && frames < 2000) {
        g.step();
        ++frames;
        if (island->image_alpha > 0) {
            ++shown;
            EXPECT_TRUE(in_view(island->x, island->y)) << "frame " << frames << " of the rise";
        }
    }
    EXPECT_EQ(island->rise_island, 0);
    EXPECT_EQ(shown, 100);
    const WorldMapIcon* icon = nullptr;
    g.rt().each<WorldMapIcon>([&](WorldMapIcon& i) {
        if (i.goto_scene == scene::level_secret_boss) icon = &i;
    });
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(in_view(icon->x, icon->y));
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
    EXPECT_EQ(input_globals().control, 0);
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
    settings_globals().music_gain = 1;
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
    EXPECT_DOUBLE_EQ(settings_globals().music_gain, 0.8);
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
namespace pelg::worldmap::test {
namespace {

// The label over the icon the figure stands on, as the player reads it: its outline copies
// lie evenly round the front text, none further one way than the opposite way.
TEST(WorldMapLabel, TheOutlineSurroundsTheLetterEvenlyWithoutASmearBelow) {
    pelg::test::Game game;
    game.set_global("current_room", Value(15.0));
    ASSERT_TRUE(game.goto_from_menu(scene::world_map));
    gfx::drawn_texts().set_recording(true);
    game.step(60);  // the label has risen
    gfx::drawn_texts().clear();
    game.step();
    const std::vector<gfx::DrawnText> texts = gfx::drawn_texts().texts();
    gfx::drawn_texts().set_recording(false);
    std::vector<const gfx::DrawnText*> copies;
    for (const gfx::DrawnText& t : texts)
        if (t.text == "Lumina Meadows") copies.push_back(&t);
    ASSERT_GE(copies.size(), 5u) << "the label and its outline";
    const gfx::DrawnText& front = *copies.back();  // drawn last, over its outline
    double up = 0, down = 0, left = 0, right = 0;
    for (std::size_t i = 0; i + 1 < copies.size(); ++i) {
        const double dx = copies[i]->x - front.x, dy = copies[i]->y - front.y;
        up = std::max(up, -dy);
        down = std::max(down, dy);
        left = std::max(left, -dx);
        right = std::max(right, dx);
    }
    EXPECT_EQ(up, down);
    EXPECT_EQ(left, right);
    EXPECT_LE(down, 4);
}

}  // namespace
}  // namespace pelg::worldmap::test

namespace pelg::worldmap::test {
namespace {

// The pause's achievement list as the player reads it: every row's title on the middle of
// the view, as its bar is.
TEST(WorldMapAchievementList, EveryRowIsCentredAcrossTheView) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::world_map));
    game.step(5);
    const std::string f = std::to_string(game.frame());
    game.script(f + " tap 732 40\n" + std::to_string(game.frame() + 20) + " tap 384 420\n");
    game.step(40);
    gfx::drawn_texts().set_recording(true);
    gfx::drawn_texts().clear();
    game.step();
    const std::vector<gfx::DrawnText> texts = gfx::drawn_texts().texts();
    gfx::drawn_texts().set_recording(false);
    int rows = 0;
    for (const gfx::DrawnText& t : texts) {
        if (!t.overlay || t.text != text_get("AC_locked")) continue;  // a row not yet earned
        ++rows;
        EXPECT_NEAR(t.x, game.rt().view().w / 2, 1) << t.text;  // drawn centred on its anchor
    }
    EXPECT_GE(rows, 8);
}

}  // namespace
}  // namespace pelg::worldmap::test
