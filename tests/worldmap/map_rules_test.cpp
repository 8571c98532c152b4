// The world map's rules that need no scene: the reveal table for every room, the
// new-game-plus camera's target, the figure's facing and frames, the camera's tether,
// the labels' inward push, the hidden jewels' payout, the secret code's last twelve, the
// pause menu's shard count and scroll clamp, and the map's layout against the route table.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "ids/scene_numbers.hpp"
#include "worldmap/hidden_jewels.hpp"
#include "worldmap/map_layout.hpp"
#include "worldmap/routes.hpp"
#include "worldmap/secret_island.hpp"
#include "worldmap/world_map_camera.hpp"
#include "worldmap/world_map_character.hpp"
#include "worldmap/world_map_icon.hpp"
#include "worldmap/world_map_pause_button.hpp"
#include "worldmap/world_map_progress.hpp"

namespace pelg::worldmap::test {
namespace {

TEST(RevealTable, EveryRoomRevealsItsPaths) {
    struct Case {
        double room;
        int main, second, side, challenge;
    };
    const Case cases[] = {
        {13, 11, -1, -1, 0},  {14, 11, -1, -1, 0}, {15, 12, -1, 13, 1}, {16, 15, -1, -1, 0}, {17, 16, 24, 18, 2},
        {18, 21, -1, 22, 3},  {19, 25, -1, 26, 4}, {20, 29, -1, -1, 0}, {21, 28, 31, 32, 5}, {22, 35, -1, 36, 6},
        {23, 38, -1, 40, 7},  {24, 39, -1, -1, 0}, {25, 42, 44, 45, 8}, {26, 48, -1, 49, 9}, {27, 51, -1, 52, 10},
        {28, 54, -1, 55, 11}, {31, 57, -1, -1, 0}, {32, 58, -1, -1, 0},
    };
    std::set<int> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const Reveal r = reveal_for(c.room);
        EXPECT_EQ(r.main, c.main);
        EXPECT_EQ(r.second, c.second);
        EXPECT_EQ(r.side, c.side);
        EXPECT_EQ(r.side_challenge, c.challenge);
        covered.insert(static_cast<int>(c.room));
    }
    // Every other room (the tower's end scene 36 among them, and damaged values) reveals nothing.
    for (double room : {-1.0, 0.0, 2.0, 11.0, 12.0, 29.0, 30.0, 33.0, 36.0, 39.0, 50.0, 51.0, 15.5}) {
        if (covered.count(static_cast<int>(room)) && room == std::floor(room)) continue;
        const Reveal r = reveal_for(room);
        EXPECT_EQ(r.main, -1) << room;
        EXPECT_EQ(r.second, -1) << room;
        EXPECT_EQ(r.side, -1) << room;
    }
}

TEST(RevealTable, EveryRevealedPathEndsOnTheIconItOpens) {
    for (double room = 13; room <= 32; ++room) {
        const Reveal r = reveal_for(room);
        for (int path : {r.main, r.second, r.side}) {
            if (path < 0 || path == kHordePath) continue;
            const auto& pts = map_path_points(path);
            ASSERT_GE(pts.size(), 2u) << path;
            // The revealed path begins where the figure stands: on an icon of the level just
            // finished (or the tutorial's camp), and ends on an icon that enters a scene.
            bool ends_on_entry = false;
            for (const IconPlace& p : icon_places())
                if (p.x == pts.back().x && p.y == pts.back().y && p.goto_scene >= 0) ends_on_entry = true;
            EXPECT_TRUE(ends_on_entry) << "path " << path << " after room " << room;
        }
        if (r.side > 0) {
            const auto& pts = map_path_points(r.side);
            bool on_challenge = false;
            for (const IconPlace& p : icon_places())
                if (p.side && p.x == pts.back().x && p.y == pts.back().y && p.icon_id == 50 + r.side_challenge)
                    on_challenge = true;
            EXPECT_TRUE(on_challenge) << "side path " << r.side;
        }
    }
}

TEST(MapLayout, EveryLinkedPathRunsFromTheLowerIdToTheHigher) {
    Grid grid(kWorldGridColumns, kWorldGridRows);
    fill_world_grid(grid);
    auto ids_at = [](const PathPoint& p) {
        std::set<double> ids;
        for (const IconPlace& i : icon_places())
            if (i.x == p.x && i.y == p.y) ids.insert(i.icon_id);
        return ids;
    };
    for (const WorldLink& link : kWorldLinks) {
        SCOPED_TRACE(link.path);
        const auto& pts = map_path_points(link.path);
        ASSERT_GE(pts.size(), 2u);
        const double lower = std::min(link.a, link.b), higher = std::max(link.a, link.b);
        EXPECT_TRUE(ids_at(pts.front()).count(lower));
        EXPECT_TRUE(ids_at(pts.back()).count(higher));
    }
    EXPECT_TRUE(ids_at(map_path_points(kTowerToHordePath).front()).count(icon::tower));
    EXPECT_TRUE(ids_at(map_path_points(kTowerToHordePath).back()).count(icon::horde));
    EXPECT_TRUE(ids_at(map_path_points(kHordePath).front()).count(icon::horde));
    EXPECT_TRUE(map_path_points(10).empty());
    EXPECT_TRUE(map_path_points(59).empty());
    // The Horde stands inside the square its cloud puffs in.
    EXPECT_EQ(horde_x, 576);
    EXPECT_EQ(horde_y, 5026);
    // Every icon and spot lies on the map.
    for (const IconPlace& i : icon_places()) {
        EXPECT_GT(i.x, 0);
        EXPECT_LT(i.x, map_width);
        EXPECT_GT(i.y, 0);
        EXPECT_LT(i.y, map_height);
    }
    for (const SpotPlace& s : jewel_spots()) {
        EXPECT_GT(s.x, 0);
        EXPECT_LT(s.y, map_height);
    }
}

TEST(MapLayout, TheSpotsPayTheirSums) {
    const double sums[jewel_spot_count] = {5,  15, 100, 20, 20, 15,  15,  25,  20, 20,  30, 50, 50, 45, 55, 40, 75,
                                           75, 75, 75,  75, 75, 200, 150, 120, 75, 180, 60, 30, 30, 15, 20, 10};
    for (int i = 0; i < jewel_spot_count; ++i)
        EXPECT_EQ(jewel_spots()[static_cast<std::size_t>(i)].jewels, sums[i]) << i + 1;
}

TEST(NewGamePlusCamera, TargetsAPlaceThatHasAnIcon) {
    // A tower floor (31) names the tower icon, whose own target is the floor select (30).
    EXPECT_EQ(camera_target_scene(scene::level_tower), scene::tower_select);
    EXPECT_EQ(camera_target_scene(scene::tower_select), scene::tower_select);
    std::set<int> targets;
    for (const IconPlace& p : icon_places()) targets.insert(p.goto_scene);
    for (double room = 0; room <= 51; ++room) {
        const int t = camera_target_scene(room);
        if (t >= 0) {
            EXPECT_TRUE(targets.count(t)) << "room " << room << " names " << t;
        }
    }
    for (double room : {17.0, 21.0, 25.0, 13.0, 14.0, 36.0, 50.0, 2.5})
        EXPECT_EQ(camera_target_scene(room), -1) << room;
    EXPECT_EQ(camera_target_scene(39), 39);
    EXPECT_EQ(camera_target_scene(49), 49);
}

TEST(WalkingFigure, FacesByQuarterAndShowsItsWalkFrames) {
    struct Case {
        double heading;
        double facing;
    };
    const Case cases[] = {{0, 0},     {44.9, 0},  {45, 90}, {134, 90}, {135, 180}, {224, 180}, {225, 270},
                          {240, 270}, {314, 270}, {315, 0}, {359, 0},  {-90, 270}, {450, 90}};
    for (const Case& c : cases) EXPECT_EQ(facing_for(c.heading), c.facing) << c.heading;
    EXPECT_EQ(figure_frame(0, 0), 0);
    EXPECT_EQ(figure_frame(90, 1.5), 8);
    EXPECT_EQ(figure_frame(180, 3.99), 17);
    EXPECT_EQ(figure_frame(270, 2), 23);
}

TEST(MapCamera, TheTetherHoldsTheViewNearTheFigure) {
    struct Case {
        double cx, cy, fx, fy;
        double ex, ey;
    };
    const Case cases[] = {
        {500, 500, 500, 500, 500, 500},  // on the figure
        {900, 500, 500, 500, 692, 500},  // sideways: 192
        {500, 900, 500, 500, 500, 756},  // down: 256
        {500, 100, 500, 500, 500, 244},  // up: 256
        {600, 600, 500, 500, 600, 600},  // within both
    };
    for (const Case& c : cases) {
        const CameraPoint p = tethered(c.cx, c.cy, c.fx, c.fy);
        EXPECT_NEAR(p.x, c.ex, 0.001) << c.cx << "," << c.cy;
        EXPECT_NEAR(p.y, c.ey, 0.001) << c.cx << "," << c.cy;
    }
    // Far off diagonally: the offset never passes the bounds.
    const CameraPoint far = tethered(3000, 3000, 500, 500);
    EXPECT_LE(std::fabs(far.x - 500), 192.001);
    EXPECT_LE(std::fabs(far.y - 500), 256.001);
}

TEST(IconLabel, IsPushedInwardOnlyTowardTheScreensMiddle) {
    EXPECT_EQ(label_centre(20, 100, 28), 128);   // left half: pushed right
    EXPECT_EQ(label_centre(300, 100, 28), 300);  // room enough
    EXPECT_EQ(label_centre(760, 100, 28), 640);  // right half: pushed left
    EXPECT_EQ(label_centre(500, 100, 28), 500);
    EXPECT_EQ(label_centre(20, 100, 0), 100);  // the side icon keeps only the half width
}

TEST(HiddenJewels, AFindFillsThePocketToItsCapAndBanksTheRest) {
    struct Case {
        double pocket, deposit, amount, pocket_after, deposit_after;
    };
    const Case cases[] = {
        {900, 0, 200, 999, 101}, {0, 50, 200, 200, 50}, {999, 10, 5, 999, 15},
        {799, 0, 200, 999, 0},   {998, 0, 10, 999, 9},
    };
    for (const Case& c : cases) {
        const JewelPayout p = pay_jewels(c.pocket, c.deposit, c.amount);
        EXPECT_EQ(p.pocket, c.pocket_after) << c.pocket << "+" << c.amount;
        EXPECT_EQ(p.deposit, c.deposit_after) << c.pocket << "+" << c.amount;
        EXPECT_EQ(p.pocket + p.deposit, c.pocket + c.deposit + c.amount);
    }
}

TEST(SecretCode, OnlyTheLastTwelveSymbolsCount) {
    const std::string code = "010011101001";
    EXPECT_TRUE(code_matches(code, code));
    EXPECT_TRUE(code_matches("1111" + code, code));
    EXPECT_FALSE(code_matches(code.substr(1), code));
    EXPECT_FALSE(code_matches(code + "0", code));
    // A code that is not twelve symbols long (a damaged save) never matches, not even empty.
    EXPECT_FALSE(code_matches("", ""));
    EXPECT_FALSE(code_matches("0101", "0101"));
    // Entering keeps no more than twelve, so any run of wrong symbols costs nothing.
    std::string entered;
    for (int i = 0; i < 500; ++i) entered = code_after(entered, i % 3 ? '1' : '0');
    EXPECT_EQ(entered.size(), secret_code_length);
    for (char ch : code) entered = code_after(entered, ch);
    EXPECT_TRUE(code_matches(entered, code));
}

TEST(MapPauseMenu, ShowsTheShardsAndClampsTheList) {
    EXPECT_EQ(shard_count_text(5), "05/12");
    EXPECT_EQ(shard_count_text(0), "00/12");
    EXPECT_EQ(shard_count_text(12), "12/12");
    EXPECT_EQ(dragged_scroll(0, 500, 600), 0);    // dragged down at the top: stays
    EXPECT_EQ(dragged_scroll(0, 600, 500), 100);  // finger up scrolls the list up
    EXPECT_EQ(dragged_scroll(2000, 900, 100), 2056);
    EXPECT_EQ(dragged_scroll(300, 400, 400), 300);
}

}  // namespace
}  // namespace pelg::worldmap::test
