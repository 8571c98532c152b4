// The tower's closing scene as the player sees it: the flight rising step by step, the
// sword pulled out and hovering, the cracks ring by ring, the hands carrying off the sword
// and the hero, the change to the world map, and the same showing a second time.
#include "story/tower_end.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "frame/scene_change.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/runtime/real.hpp"
#include "state/frame_globals.hpp"
#include "support/harness.hpp"

namespace pelg::story::test {
namespace {

using Track = std::vector<std::pair<double, double>>;

struct Showing {
    std::map<double, Track> hands;  // by side, every frame while the hand lives
    std::set<long long> ring_frames;
    std::vector<int> shown_per_ring;
    int changes_to_map = 0;
    bool sword_gone = false, hero_hidden = false;
    bool mask_moved_after_last_crack = false;
    int frames = 0;
};

// Watches the scene from its first frame until the world map has taken over.
Showing watch(pelg::test::Game& game) {
    Showing s;
    int shown_before = 0;
    bool all_shown_at = false;
    double mask_y = -1;
    while (game.rt().scene() == scene::story_tower_end && s.frames < 3000) {
        const bool fading = fade_exists();
        game.step();
        ++s.frames;
        if (game.rt().scene() != scene::story_tower_end) break;
        if (!fading && fade_exists() && frame_globals().next_room == scene::world_map) ++s.changes_to_map;
        int shown = 0, cracks = 0;
        game.rt().each(TowerCrackCutscene::kind_number, [&](Entity& e) {
            ++cracks;
            shown += e.visible ? 1 : 0;
        });
        if (shown != shown_before) {
            s.ring_frames.insert(game.frame());
            s.shown_per_ring.push_back(shown - shown_before);
            shown_before = shown;
            if (shown == cracks) all_shown_at = true;
        }
        Entity* mask = game.rt().first(TowerLastBoss::kind_number);
        if (mask && mask_y < 0) mask_y = mask->y;
        if (mask && mask->y != mask_y && all_shown_at) s.mask_moved_after_last_crack = true;
        if (mask && mask->y != mask_y && !all_shown_at) s.mask_moved_after_last_crack = false;
        game.rt().each(TowerHordeHand::kind_number, [&](Entity& e) {
            s.hands[static_cast<TowerHordeHand&>(e).side].push_back({e.x, e.y});
        });
        if (!s.hands.empty() && game.rt().count(TowerSword::kind_number) == 0) s.sword_gone = true;
        if (Entity* hero = game.rt().first(TowerPlayerCutscene::kind_number); hero && !hero->visible)
            s.hero_hidden = true;
    }
    return s;
}

TEST(TowerEnd, TheStepsRiseOneAfterAnotherAndTheLowestNeverMoves) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::story_tower_end));
    // The scene's frames counted from its first; the harness arrives a little after it.
    std::map<double, TowerStair*> by_height;
    game.rt().each(TowerStair::kind_number, [&](Entity& e) {
        auto& s = static_cast<TowerStair&>(e);
        by_height[s.height] = &s;
    });
    ASSERT_EQ(by_height.size(), 8u);
    const double lag = by_height[16]->height_val;  // frames since the step of height 16 started
    game.step(static_cast<int>(224 - 16 - lag));
    for (const auto& [h, s] : by_height) {
        SCOPED_TRACE(h);
        EXPECT_EQ(s->height_val, h);
    }
    EXPECT_EQ(by_height[0]->active, 0);
}

TEST(TowerEnd, TheHandsComeAfterTheLastCrackTakeTheSwordAndTheHeroAndTheMapFollowsOnceTheSameEachShowing) {
    pelg::test::Game game;
    ASSERT_TRUE(game.goto_from_menu(scene::story_tower_end));
    EXPECT_EQ(frame_globals().current_room, scene::story_tower_end);
    const Showing first = watch(game);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::world_map; }, 200));
    EXPECT_EQ(first.changes_to_map, 1);
    EXPECT_TRUE(first.sword_gone);
    EXPECT_TRUE(first.hero_hidden);
    // The cracks open in three rings from the border inward, 15 frames apart.
    EXPECT_EQ(first.shown_per_ring, (std::vector<int>{20, 12, 4}));
    ASSERT_EQ(first.ring_frames.size(), 3u);
    EXPECT_EQ(*first.ring_frames.rbegin() - *first.ring_frames.begin(), 30);
    EXPECT_TRUE(first.mask_moved_after_last_crack);
    ASSERT_EQ(first.hands.size(), 2u);

    // Shown again in the same run, the hands take the same ways in the same directions.
    ASSERT_TRUE(game.step_until([&] { return !fade_exists(); }, 300));
    game.script(std::to_string(game.frame()) + " goto 36");
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::story_tower_end && !fade_exists(); }, 300));
    const Showing second = watch(game);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::world_map; }, 200));
    EXPECT_EQ(second.changes_to_map, 1);
    for (double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        const Track& a = first.hands.at(side);
        const Track& b = second.hands.at(side);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a.front(), b.front());
        EXPECT_EQ(a.back(), b.back());
        EXPECT_EQ(a.size(), b.size());
    }
}

}  // namespace
}  // namespace pelg::story::test
