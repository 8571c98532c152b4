// The hero's death as the player meets it on a small board: the fall under the tombstone
// and the story's game over, the Last Wish ghost's rise, drain, revival and failure, and
// where the ghost rises when the board leaves it little room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/block.hpp"
#include "caravan/caravan_globals.hpp"
#include "death/death.hpp"
#include "death/game_over_screens.hpp"
#include "death/player_ghost.hpp"
#include "endless/endless_globals.hpp"
#include "frame/frame_globals.hpp"
#include "frame/text.hpp"
#include "frame/text_button.hpp"
#include "hero/hero.hpp"
#include "hero/hero_stage.hpp"
#include "ids/board_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/sprites.hpp"
#include "progression/progression_globals.hpp"

namespace pelg::death::test {
namespace {

using hero::Hero;
using hero::test::HeroStage;

int plays_of(const std::string& name) {
    int n = 0;
    for (const audio::PlayRecord& r : mixer().log()) n += r.name == name ? 1 : 0;
    return n;
}

std::vector<TextButton*> buttons() {
    std::vector<TextButton*> out;
    rt().each<TextButton>([&](TextButton& b) { out.push_back(&b); });
    return out;
}

PlayerGhost* ghost() { return static_cast<PlayerGhost*>(rt().first(PlayerGhost::kind_number)); }

// A board of crosses with the hero low in its middle column, his stats set.
struct Fallen {
    explicit Fallen(double view_height = 1024) : stage(view_height) {
        stage.lay_all("X");
        ProgressionGlobals& g = progression_globals();
        g.max_energy = 15;
        g.armor_strength = 5;
        g.ability_slot_three = 0;
        g.ability_level_three = 1;
        h = stage.hero_at(2, 7);
        mixer().clear_log();
    }
    void with_last_wish(double purse) {
        progression_globals().ability_slot_three = last_wish_ability;
        h->tmp_jewels = purse;
    }
    // Empties his health: the next frame is his first frame down.
    void strike() { progression_globals().energy = 0; }

    HeroStage stage;
    Hero* h = nullptr;
};

TEST(DeathAndGameOver, TheDeathSoundPlaysOnTheFirstFrameDownAndTheGameOverComesOnTheThirtyFirst) {
    Fallen f;
    caravan_globals().jewels = 240;
    caravan_globals().deposit = 75;
    f.strike();
    f.stage.step();  // the first frame down
    EXPECT_EQ(plays_of("sfx_death"), 1);
    EXPECT_TRUE(f.h->lies_down());
    EXPECT_EQ(frame_globals().control, 0);
    EXPECT_EQ(ghost(), nullptr);
    f.stage.step(29);
    EXPECT_TRUE(buttons().empty()) << "no game over before the 31st frame";
    f.stage.step();  // the 31st
    const std::vector<TextButton*> b = buttons();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->text, text_get("GO_restartlevel"));
    EXPECT_EQ(b[0]->action, 0);
    EXPECT_EQ(b[1]->text, text_get("GO_worldmap"));
    EXPECT_EQ(b[1]->action, 1);
    EXPECT_EQ(b[1]->action_param, scene::world_map);
    for (const TextButton* t : b) {
        EXPECT_EQ(t->top_layer, 1) << "the buttons work while input is locked";
        EXPECT_EQ(t->width, 3);
        EXPECT_DOUBLE_EQ(t->x + 48 * t->width, 384) << "centred";
    }
    EXPECT_GT(b[1]->y, b[0]->y);
    EXPECT_EQ(rt().count(StoryGameOver::kind_number), 1);
    // The pocket is lost, the bank kept.
    EXPECT_EQ(caravan_globals().jewels, 0);
    EXPECT_EQ(caravan_globals().deposit, 75);
    // He stays down: no second sound, no second game over.
    f.stage.step(60);
    EXPECT_EQ(plays_of("sfx_death"), 1);
    EXPECT_EQ(buttons().size(), 2u);
    EXPECT_TRUE(f.h->lies_down());
}

TEST(DeathAndGameOver, LastWishWithAnEmptyPurseFallsLikeAnyOtherHero) {
    Fallen f;
    f.with_last_wish(0);
    f.strike();
    f.stage.step();
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(plays_of("sfx_death"), 1);
    f.stage.step(30);
    EXPECT_EQ(buttons().size(), 2u);
}

TEST(LastWishGhost, TheDrainOfAPeriodFollowsItsTimer) {
    // Level 1 drains 50 jewels a period; from a purse of 10 the frames of a period show:
    struct Case {
        int timer;
        double purse;
    };
    const Case cases[] = {{30, 10}, {29, 8}, {28, 7}, {27, 5}, {26, 3}, {25, 2}, {24, 0}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        EXPECT_EQ(drained_value(10, 10 - 50, c.timer), c.purse);
    }
    // The first period runs from the purse to itself and costs nothing.
    EXPECT_EQ(drained_value(10, 10, 12), 10);
    // A bigger purse at level 10 (20 a period): 100 less 20 x 15 / 30.
    EXPECT_EQ(drained_value(100, 80, 15), 90);
}

TEST(LastWishGhost, ItDrainsNothingForThirtyFramesThenEightSevenFiveThreeTwoZeroAndTheGameOverFollows) {
    Fallen f;
    f.with_last_wish(10);
    f.strike();
    f.stage.step();  // the first frame down: the ghost rises
    ASSERT_NE(ghost(), nullptr);
    EXPECT_EQ(frame_globals().control, 0);
    EXPECT_EQ(plays_of("sfx_death"), 0) << "no fall while the ghost walks";
    for (int i = 0; i < 30; ++i) {
        f.stage.step();
        ASSERT_EQ(f.h->tmp_jewels, 10) << "frame " << i + 1 << " of the free period";
    }
    std::vector<double> shown;
    for (int i = 0; i < 6; ++i) {
        f.stage.step();
        shown.push_back(f.h->tmp_jewels);
    }
    EXPECT_EQ(shown, (std::vector<double>{8, 7, 5, 3, 2, 0}));
    ASSERT_NE(ghost(), nullptr);
    EXPECT_TRUE(buttons().empty());
    f.stage.step();  // the seventh: the game over at once
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(buttons().size(), 2u);
    EXPECT_TRUE(f.h->lies_down());
    // After the failed walk he stays down: no death sound, no fall, no second game over.
    f.stage.step(60);
    EXPECT_EQ(plays_of("sfx_death"), 0);
    EXPECT_EQ(buttons().size(), 2u);
}

TEST(LastWishGhost, ItPausesTheWorldButTheBoardAndReachingTheBodyRevivesWithHalfTheBaseEnergy) {
    Fallen f;
    f.with_last_wish(400);
    auto* bystander = rt().create<TextButton>(0, 900);  // stands for everything the ghost pauses
    const int tiles = rt().count(kind::tile);
    f.strike();
    f.stage.step();
    PlayerGhost* g = ghost();
    ASSERT_NE(g, nullptr);
    EXPECT_GT(std::hypot(g->x - f.h->x, g->y - f.h->y), 256);
    EXPECT_EQ(rt().count(TextButton::kind_number), 0) << "paused";
    EXPECT_EQ(rt().count(kind::tile), tiles) << "the board stays";
    EXPECT_GT(rt().count(kind::marker), 0);
    EXPECT_EQ(g->move_speed, 1.5);

    // The body reached: ceil(15 / 2) whatever the armor.
    g->x = g->old_x = g->goal_x = f.h->x;
    g->y = g->old_y = g->goal_y = f.h->y;
    f.stage.step();
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(progression_globals().energy, 8);
    EXPECT_EQ(frame_globals().control, 1);
    EXPECT_TRUE(f.h->shows_class_picture());
    EXPECT_EQ(rt().count(TextButton::kind_number), 1) << "woken";
    EXPECT_EQ(bystander->alive(), true);
    EXPECT_EQ(f.h->death_alarm, 30) << "a later fall lasts the full 30 frames";
    f.stage.step(40);
    EXPECT_TRUE(buttons().size() == 1) << "no game over after a revival";

    // Struck down again with jewels left: a new ghost.
    f.strike();
    f.stage.step();
    EXPECT_NE(ghost(), nullptr);
}

TEST(LastWishGhost, ARevivedHeroStruckDownWithAnEmptyPurseFalls) {
    Fallen f;
    f.with_last_wish(5);
    f.strike();
    f.stage.step();
    PlayerGhost* g = ghost();
    ASSERT_NE(g, nullptr);
    g->x = g->old_x = g->goal_x = f.h->x;
    g->y = g->old_y = g->goal_y = f.h->y;
    f.stage.step();
    ASSERT_EQ(ghost(), nullptr);
    f.h->tmp_jewels = 0;
    f.strike();
    f.stage.step();
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(plays_of("sfx_death"), 1);
    f.stage.step(30);
    EXPECT_EQ(buttons().size(), 2u);
}

TEST(LastWishGhost, OnAShortViewItRisesOnTheFreeTileFarthestFromTheBody) {
    // 300 pixels high: no tile centre lies between 192 and the view's height - 64.
    Fallen f(300);
    f.h->x = f.h->old_x = f.h->goal_x = HeroStage::cx(0);
    f.h->y = f.h->old_y = f.h->goal_y = HeroStage::cy(1);
    f.with_last_wish(10);
    f.strike();
    f.stage.step();
    PlayerGhost* g = ghost();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, HeroStage::cx(5));
    EXPECT_EQ(g->y, HeroStage::cy(2));
}

TEST(LastWishGhost, OnAPinnedBoardNoGhostRisesAndTheHeroFalls) {
    Fallen f;
    rt().each(kind::tile, [](Entity& t) {
        if (rt().at_point(t.x, t.y, kind::rigid)) return;
        auto* b = rt().create<board::Block>(t.x, t.y);
        b->mask.shape = Mask::Shape::rectangle;  // a block's square, without its picture
        b->mask.left = b->mask.top = -60;
        b->mask.right = b->mask.bottom = 60;
    });
    f.with_last_wish(10);
    f.strike();
    f.stage.step();
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(plays_of("sfx_death"), 1);
    f.stage.step(30);
    EXPECT_EQ(buttons().size(), 2u);
}

TEST(LastWishGhost, InTheEndlessSceneTheScoreDecidesWhetherItCanTakeOver) {
    HeroStage stage(1024, scene::level_arcade);
    stage.lay_all("X");
    progression_globals().ability_slot_three = last_wish_ability;
    Hero* h = stage.hero_at(2, 7);
    struct Case {
        double purse, points;
        bool takes_over;
    };
    const Case cases[] = {{10, 0, false}, {0, 500, true}, {10, 500, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "purse " << c.purse << ", score " << c.points);
        h->tmp_jewels = c.purse;
        endless_globals().points = c.points;
        EXPECT_EQ(last_wish_can_take_over(*h), c.takes_over);
    }
}

TEST(LastWishGhost, InTheEndlessSceneItDrainsFiftyTimesAsManyPoints) {
    HeroStage stage(1024, scene::level_arcade);
    stage.lay_all("X");
    progression_globals().ability_slot_three = last_wish_ability;
    progression_globals().ability_level_three = 1;
    Hero* h = stage.hero_at(2, 7);
    h->tmp_jewels = 0;
    endless_globals().points = 5000;
    progression_globals().energy = 0;
    stage.step();
    ASSERT_NE(ghost(), nullptr);
    stage.step(30);
    EXPECT_EQ(endless_globals().points, 5000) << "the first period is free";
    stage.step();
    EXPECT_EQ(endless_globals().points, 4917);  // 5000 less 2500 / 30, to the nearest
    EXPECT_EQ(h->tmp_jewels, 0) << "the purse is not drained there";
}

TEST(LastWishGhost, TheLeaderboardCaptionFollowsTheSystem) {
    EXPECT_EQ(leaderboard_caption_key(services::Os::ios), "GO_gamecenter");
    EXPECT_EQ(leaderboard_caption_key(services::Os::android), "GO_gamecircle");
    EXPECT_EQ(leaderboard_caption_key(services::Os::desktop), "GO_gamecircle");
}

}  // namespace
}  // namespace pelg::death::test
