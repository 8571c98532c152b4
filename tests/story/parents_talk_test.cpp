// The parents' two talks as the player meets them: the fake ending's nine lines with the
// shard judgement, its ring of shards, new game plus set only in its last phase, and the
// refusal before the Horde with its four lines and its way back to the world map.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/message_box.hpp"
#include "frame/scene_change.hpp"
#include "frame/text.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/story_kinds.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/frame_globals.hpp"
#include "state/input_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "story/boss_refusal.hpp"
#include "story/fake_ending.hpp"
#include "story/parents_cast.hpp"
#include "support/harness.hpp"

namespace pelg::story::test {
namespace {

using pelg::test::Game;

// The text is empty both when no box is open and when an open box holds no text, so a test that
// needs the box gone counts the boxes instead.
std::string box_text(Game& g) {
    Entity* b = g.rt().first(MessageBox::kind_number);
    return b ? static_cast<MessageBox*>(b)->text : std::string();
}

// Replaces the list of found shards with n ids counting up from 15, so 3 gives 15, 16 and 17.
// Clearing first lets one test call it again with another number, and 0 leaves the list empty.
void find_shards(double n) {
    List& l = worldmap_globals().erinnerung;
    l.clear();
    for (int i = 0; i < static_cast<int>(n); ++i) l.add(Value(15.0 + i));
}

// Waits for the menu with input open, then sets the hero's gender, the shards and a cleared
// newgameplus before it scripts the change, so that the scene is built from these values. True
// means the scene runs and its fade is over; false means one of the two waits ran out.
bool enter(Game& g, int scene, double gender, double shards) {
    if (!g.step_until([&] { return g.rt().scene() == scene::main_menu && input_globals().control == 1; }, 400))
        return false;
    g.set_global("gender", Value(gender));
    find_shards(shards);
    worldmap_globals().newgameplus = 0;
    g.script(std::to_string(g.frame()) + " goto " + std::to_string(scene) + "\n");
    return g.step_until([&] { return g.rt().scene() == scene && !fade_exists(); }, 400);
}

// The cast is unchecked: T has to be the type created under its own kind_number. With no such
// entity the result is null, which callers test before use.
template <class T>
T* talk(Game& g) {
    return static_cast<T*>(g.rt().first(T::kind_number));
}

TEST(FakeEnding, LinesFourAndFiveJudgeTheShardsFound) {
    struct Case {
        double shards;
        const char* judgement;
    };
    const Case cases[] = {{0, "bad"},    {3, "bad"},  {4, "normal"}, {5, "normal"},
                          {6, "normal"}, {7, "good"}, {12, "good"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shards) + " shards");
        EXPECT_EQ(shard_judgement(c.shards), c.judgement);
        EXPECT_EQ(fake_ending_line(4, false, c.shards), std::string("EN_fakeending04") + c.judgement);
        EXPECT_EQ(fake_ending_line(5, true, c.shards), std::string("EN_fakeending05") + c.judgement);
    }
    EXPECT_EQ(fake_ending_line(1, true, 0), "EN_fakeending01f");
    EXPECT_EQ(fake_ending_line(8, false, 0), "EN_fakeending08m");
    // A number outside the talk gives an empty key: 10 lies past the nine lines here, and 0 lies
    // before the first line of the refusal.
    EXPECT_EQ(fake_ending_line(10, false, 0), "");
    EXPECT_EQ(boss_refusal_line(4, true), "EN_bossdeny04f");
    EXPECT_EQ(boss_refusal_line(0, true), "");
}

// Three scenes, shards 3, 5 and 7: the dialogue tapped through line by line.
class FakeEndingRun : public ::testing::TestWithParam<double> {};

// Gender 1 is why the first and eighth keys end in f.
TEST_P(FakeEndingRun, TheNineLinesComeOnePerPressAndNewGamePlusIsSetOnlyInTheLastPhase) {
    const double shards = GetParam();
    Game game;
    ASSERT_TRUE(enter(game, scene::story_fake_ending, 1, shards));
    EndingPlayer* p = talk<EndingPlayer>(game);
    ASSERT_NE(p, nullptr);
    // While this scene runs, current_room holds the Horde's level and not the scene's own number.
    EXPECT_EQ(frame_globals().current_room, scene::level_horde);
    auto* ring = static_cast<EndingCrystalShards*>(game.rt().first(kind::ending_crystal_shards));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->num, shards);
    EXPECT_EQ(ring->shard_id.size(), static_cast<std::size_t>(shards));
    // Taps before the first line do nothing.
    game.tap_now(384, 500);
    game.step(2);
    EXPECT_EQ(p->phase, 0);
    ASSERT_TRUE(game.step_until([&] { return p->phase == 8; }, 600));
    const std::string judgement = shard_judgement(shards);
    const std::string keys[] = {"EN_fakeending01f",
                                "EN_fakeending02",
                                "EN_fakeending03",
                                "EN_fakeending04" + judgement,
                                "EN_fakeending05" + judgement,
                                "EN_fakeending06",
                                "EN_fakeending07",
                                "EN_fakeending08f",
                                "EN_fakeending09"};
    // Each press moves the phase on by two: the first line stands at 8, the ninth at 24, and the
    // ninth press leaves 26 with no box.
    for (int line = 0; line < 9; ++line) {
        SCOPED_TRACE("line " + std::to_string(line + 1));
        EXPECT_EQ(p->phase, 8 + 2 * line);
        EXPECT_EQ(box_text(game), convert_string(text_get(keys[line])));
        EXPECT_EQ(worldmap_globals().newgameplus, 0);
        // The index counts from 0, so the shaking begins with the eighth line, at phase 22.
        EXPECT_EQ(p->shake, line >= 7 ? 1 : 0);
        game.step(5);
        game.tap_now(384, 500);
        game.step(2);
    }
    EXPECT_EQ(p->phase, 26);
    EXPECT_EQ(game.rt().count(MessageBox::kind_number), 0);
    // A tap during the walk does nothing; the shaking stops at phase 27.
    game.tap_now(384, 500);
    ASSERT_TRUE(game.step_until([&] { return p->phase == 28; }, 200));
    EXPECT_EQ(p->shake, 0);
    EXPECT_EQ(worldmap_globals().newgameplus, 0);
    // The wait ends on whichever comes first, and both are checked after it. Were newgameplus set
    // as early as phase 29, the wait would stop there and the phase check would fail.
    ASSERT_TRUE(game.step_until([&] { return p->phase == 30 || worldmap_globals().newgameplus == 1; }, 80));
    EXPECT_EQ(p->phase, 30);
    EXPECT_EQ(worldmap_globals().newgameplus, 1);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::world_map; }, 200));
}

// One number for each judgement: 3 is bad, 5 normal and 7 good.
INSTANTIATE_TEST_SUITE_P(Shards, FakeEndingRun, ::testing::Values(3.0, 5.0, 7.0));

// The ring is created by hand in the menu, and is read without a step in between, so the shards
// must be in the list before create. A set drops duplicates, so twelve entries left in it mean
// twelve different pictures.
TEST(ShardRing, TwelveShardsShowEveryPictureOnceAndNoneShowNothing) {
    Game game;
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::main_menu; }, 400));
    find_shards(12);
    auto* ring = static_cast<EndingCrystalShards*>(game.rt().create(kind::ending_crystal_shards, 384, 400));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(std::set<double>(ring->shard_id.begin(), ring->shard_id.end()).size(), 12u);
    for (std::size_t i = 0; i < ring->shard_dist.size(); ++i) {
        EXPECT_GE(ring->shard_dist[i], 256);
        EXPECT_LE(ring->shard_dist[i], 352);
    }
    find_shards(0);
    // The first ring still exists, so the new one is reached through the pointer that create
    // returns and not through a search by kind.
    auto* none = static_cast<EndingCrystalShards*>(game.rt().create(kind::ending_crystal_shards, 384, 400));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->shard_id.empty());
}

// Gender 0 picks the m ending, which only the fourth key carries here.
TEST(BossRefusal, FourLinesThenTheHeroWalksBackToTheWorldMapWithoutNewGamePlus) {
    Game game;
    ASSERT_TRUE(enter(game, scene::story_boss_denial, 0, 5));
    BossDenyPlayer* p = talk<BossDenyPlayer>(game);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->image_alpha, 1);
    ASSERT_TRUE(game.step_until([&] { return p->phase == 4; }, 300));
    const char* keys[] = {"EN_bossdeny01", "EN_bossdeny02", "EN_bossdeny03", "EN_bossdeny04m"};
    // The queen speaks the first and third lines, the king the second and fourth. Four presses
    // take the phase from 4 to 12.
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(keys[line]);
        EXPECT_EQ(box_text(game), convert_string(text_get(keys[line])));
        // The speaker talks; a press stops the talk and shows the next line at once.
        Entity* speaker = game.rt().first(line % 2 == 0 ? kind::ending_queen : kind::ending_king);
        ASSERT_NE(speaker, nullptr);
        EXPECT_GT(speaker->timer(0), 0);
        game.tap_now(384, 500);
        game.step(2);
        // The pointer was taken before the press, so this looks at the one who has just been cut
        // off and not at the next speaker.
        EXPECT_LE(speaker->timer(0), 0);
    }
    EXPECT_EQ(p->phase, 12);
    EXPECT_EQ(game.rt().count(MessageBox::kind_number), 0);
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == scene::world_map; }, 500));
    // It was cleared on entering, so a 0 here shows that nothing on the way through the refusal
    // has set it.
    EXPECT_EQ(worldmap_globals().newgameplus, 0);
}

}  // namespace
}  // namespace pelg::story::test
