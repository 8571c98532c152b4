// Siren Choir as a player meets it: more time on harder difficulties, four sirens on the
// river, the song orders ever more often, a plain order giving one note and a chorus four,
// the notes weaving down, a touch costing a heart, three touches losing at once, and a
// survived run paying 120 with the notes dodged on the result line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/tile.hpp"
#include "challenges/challenge_play.hpp"
#include "challenges/siren_choir/siren_choir.hpp"
#include "frame/message_box.hpp"
#include "ids/scene_numbers.hpp"
#include "state/caravan_globals.hpp"
#include "state/settings_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "support/harness.hpp"

namespace pelg::challenges::test {
namespace {

using pelg::test::Game;

SirenChoir* choir() { return dynamic_cast<SirenChoir*>(the_challenge()); }

// Runs Siren Choir with its orders stopped, the hero standing still far from the sirens, so
// that a test gives the orders it needs.
void start_quiet(Game& g) {
    ASSERT_TRUE(enter_challenge(g, scene::challenge07));
    ASSERT_TRUE(begin(g));
    the_challenge()->set_timer(Challenge::timer_spawn, -1);
    the_challenge_player()->move_speed = 0;
    ASSERT_NE(choir(), nullptr);
}

std::vector<ChallengeSiren*> sirens(Game& g) {
    std::vector<ChallengeSiren*> s;
    g.rt().each(ChallengeSiren::kind_number, [&](Entity& e) { s.push_back(static_cast<ChallengeSiren*>(&e)); });
    std::sort(s.begin(), s.end(), [](const ChallengeSiren* a, const ChallengeSiren* b) { return a->x < b->x; });
    return s;
}

// A note right on the hero: it touches him in its first step.
void touch(Game& g, int notes = 1) {
    ChallengePlayer* p = the_challenge_player();
    for (int i = 0; i < notes; ++i) g.rt().create<ChallengeNote>(p->x, p->y - 16);
    g.step(1);
}

std::string box_texts(Game& g) {
    std::string texts;
    g.rt().each(MessageBox::kind_number, [&](Entity& e) { texts += static_cast<MessageBox&>(e).text + "|"; });
    return texts;
}

// The frames (counted from now) at which new notes appear, over `frames`.
std::vector<int> song_frames(Game& g, int frames) {
    std::vector<int> at;
    for (int f = 1; f <= frames; ++f) {
        const int before = g.rt().count(ChallengeNote::kind_number);
        g.step(1);
        if (g.rt().count(ChallengeNote::kind_number) > before) at.push_back(f);
    }
    return at;
}

TEST(SirenChoirRules, GivesMoreTimeOnHarderDifficultiesAndThreeHearts) {
    const double seconds[] = {30, 35, 40, 50};
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        Game g;
        settings_globals().difficulty = d;
        ASSERT_TRUE(enter_challenge(g, scene::challenge07));
        EXPECT_EQ(the_challenge()->time_limit, seconds[d - 1] * 30);
        EXPECT_EQ(the_challenge()->energy, 3);
        EXPECT_EQ(the_challenge()->max_energy, 3);
        EXPECT_EQ(g.rt().count(ChallengeNote::kind_number), 0) << "no note in the intro";
    }
}

// The river's six pieces under the banner: five straights open to both sides and a closed
// one at the right edge; the four middle ones each with a siren who holds it against a swap.
TEST(SirenChoirBoard, TheRiverHoldsFiveStraightsAndAClosedPieceAndTheChoirSitsOnItsMiddle) {
    Game g;
    ASSERT_TRUE(enter_challenge(g, scene::challenge07));
    std::vector<board::Tile*> river;
    g.rt().each(ChallengeRiver::kind_number, [&](Entity& e) { river.push_back(static_cast<board::Tile*>(&e)); });
    ASSERT_EQ(river.size(), 6u);
    std::sort(river.begin(), river.end(), [](const board::Tile* a, const board::Tile* b) { return a->x < b->x; });
    for (std::size_t i = 0; i < river.size(); ++i) {
        SCOPED_TRACE(i);
        const bool last = i == 5;
        EXPECT_EQ(river[i]->openings(), (board::Openings{!last, false, !last, false}));
        EXPECT_EQ(river[i]->piece_kind, last ? board::closed : board::straight);
    }
    const auto s = sirens(g);
    ASSERT_EQ(s.size(), 4u);
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i]->x, river[i + 1]->x);
    ASSERT_TRUE(begin(g));
    EXPECT_EQ(the_challenge_player()->move_speed, 4);
    ASSERT_EQ(g.rt().count(kind_number("cursor")), 1);
    // A drag from a river piece down onto the tile below it swaps nothing.
    board::Tile* below = board::tile_at(river[2]->x, river[2]->y + 128);
    ASSERT_NE(below, nullptr);
    const double below_y = below->y;
    g.script(std::to_string(g.frame() + 1) + " drag 320 192 320 320 6\n");
    g.step(30);
    EXPECT_EQ(river[2]->y, 192);
    EXPECT_EQ(below->y, below_y);
}

TEST(SirenChoirOrders, ComeEveryTwiceTheSecondsLeftAndAtLeastEverySecond) {
    struct Case {
        double seconds_left, gap;
    };
    const Case cases[] = {{50, 100}, {40, 80}, {29, 58}, {16, 32}, {15, 30}, {10, 30}, {1, 30}, {0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds_left);
        EXPECT_EQ(SirenChoir::order_gap(c.seconds_left * 30), c.gap);
    }
}

TEST(SirenChoirOrders, AChorusComesWithTheChanceOfTheDifficulty) {
    struct Case {
        double difficulty, chance;
    };
    const Case cases[] = {{1, 0.1}, {2, 0.15}, {3, 0.2}, {4, 0.35}, {0, 0.15}, {9, 0.15}, {NAN, 0.15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(SirenChoir::chorus_chance(c.difficulty), c.chance);
        EXPECT_EQ(SirenChoir::order_notes(c.difficulty, c.chance), 4) << "at the chance itself: a chorus";
        EXPECT_EQ(SirenChoir::order_notes(c.difficulty, c.chance - 0.01), 4);
        EXPECT_EQ(SirenChoir::order_notes(c.difficulty, c.chance + 0.01), 1);
    }
}

// In play: the first order 30 frames after the begin; on harder difficulty about a third of
// the orders are choruses, on easy about one in ten.
TEST(SirenChoirOrders, TheFirstComesThirtyFramesAfterTheBeginAndChorusesComeAsOftenAsTheDifficultySays) {
    Game g;
    settings_globals().difficulty = 4;
    ASSERT_TRUE(enter_challenge(g, scene::challenge07));
    ASSERT_TRUE(begin(g));
    Challenge* c = the_challenge();
    const int first = c->timer(Challenge::timer_spawn);
    EXPECT_GE(first, 28);
    EXPECT_LE(first, 30);
    auto singing = [&] {
        int n = 0;
        for (ChallengeSiren* s : sirens(g)) n += s->sing > 0;
        return n;
    };
    g.step(first - 1);
    EXPECT_EQ(singing(), 0);
    g.step(1);
    EXPECT_EQ(singing(), 1);
    // Many orders given straight after each other, each to a rested choir.
    for (int d : {1, 4}) {
        settings_globals().difficulty = d;
        int choruses = 0;
        const int orders = 400;
        for (int i = 0; i < orders; ++i) {
            for (ChallengeSiren* s : sirens(g)) s->sing = 0;
            c->set_timer(Challenge::timer_spawn, 1);
            c->set_timer(Challenge::timer_clock, 1500);
            g.step(1);
            for (ChallengeSiren* s : sirens(g)) choruses += s->sing >= 3;
        }
        SCOPED_TRACE(d);
        const double share = static_cast<double>(choruses) / orders;
        EXPECT_NEAR(share, d == 4 ? 0.35 : 0.1, 0.06);
    }
}

TEST(SirenChoirSirens, APlainOrderGivesOneNoteWithinFortyFramesAtTheSecondIdleFrame) {
    Game g;
    start_quiet(g);
    ChallengeSiren& s = *sirens(g)[1];
    s.loop = 0;
    s.sing = 1;
    const std::vector<int> at = song_frames(g, 120);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_LE(at[0], 40);
    EXPECT_GE(at[0], 20);
    EXPECT_EQ(s.sing, 0);
    EXPECT_LT(s.loop, 2) << "she keeps to the idle loop";
}

// A chorus: three notes 20 frames apart in the singing loop, the fourth back in the idle
// loop once it has started over; the notes appear 24 pixels above her.
TEST(SirenChoirSirens, AChorusGivesFourNotesThreeOfThemTwentyFramesApart) {
    Game g;
    start_quiet(g);
    ChallengeSiren& s = *sirens(g)[2];
    s.loop = 0.5;
    s.sing = 4;
    g.step(1);
    EXPECT_EQ(s.loop, 2) << "the singing loop starts at frame 2";
    const std::vector<int> at = song_frames(g, 160);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at[1] - at[0], 20);
    EXPECT_EQ(at[2] - at[1], 20);
    EXPECT_GT(at[3] - at[2], 20);
    EXPECT_LE(at[3] - at[2], 60);
    bool above = false;
    g.rt().each(ChallengeNote::kind_number, [&](Entity& e) { above = above || std::abs(e.x - s.x) < 48; });
    EXPECT_TRUE(above);
}

TEST(SirenChoirSirens, AnOrderInTheMiddleOfAChorusResetsHerCount) {
    Game g;
    start_quiet(g);
    auto all = sirens(g);
    for (std::size_t i = 1; i < all.size(); ++i) all[i]->destroy();
    g.step(1);
    ChallengeSiren& s = *all[0];
    s.loop = 0;
    s.sing = 4;
    std::vector<int> at = song_frames(g, 15);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(s.sing, 3);
    the_challenge()->set_timer(Challenge::timer_spawn, 1);
    g.step(1);
    EXPECT_TRUE(s.sing == 1 || s.sing == 4) << s.sing;
}

// A note falls 4 pixels a frame at most, weaves up to 40 degrees either side and is back
// over its start after each full sway of 40 frames.
TEST(SirenChoirNotes, ANoteWeavesDownAndIsBackOverItsStartAfterFortyFrames) {
    Game g;
    start_quiet(g);
    the_challenge_player()->x = -500;
    auto* n = g.rt().create<ChallengeNote>(384, 300);
    const Id id = n->id();
    EXPECT_EQ(n->direction, 270);
    EXPECT_EQ(n->speed, 4);
    double y = n->y, widest = 0;
    for (int f = 0; f < 40; ++f) {
        g.step(1);
        ASSERT_NE(g.rt().find(id), nullptr);
        EXPECT_GT(n->y, y);
        EXPECT_LE(n->y - y, 4.0001);
        y = n->y;
        widest = std::max(widest, std::abs(n->x - 384));
        const double off = std::abs(n->direction - 270);
        EXPECT_LE(off, 40.0001);
    }
    EXPECT_GT(widest, 15);
    EXPECT_NEAR(n->x, 384, 1.5);
}

TEST(SirenChoirNotes, TwoNotesTouchingInOneFrameCostTwoHeartsAndANoteLeavingTheViewIsDodged) {
    Game g;
    start_quiet(g);
    touch(g, 2);
    EXPECT_EQ(the_challenge()->energy, 1);
    EXPECT_EQ(g.rt().count(ChallengeNote::kind_number), 0) << "a note goes with its touch";
    EXPECT_EQ(choir()->notes_dodged, 0);
    g.rt().create<ChallengeNote>(64, 1000);
    EXPECT_TRUE(g.step_until([&] { return g.rt().count(ChallengeNote::kind_number) == 0; }, 30));
    EXPECT_EQ(choir()->notes_dodged, 1);
    EXPECT_EQ(the_challenge()->energy, 1);
}

TEST(SirenChoirEnd, TheThirdTouchLosesAtOnceWhateverTimeIsLeft) {
    Game g;
    start_quiet(g);
    caravan_globals().jewels = 300;
    worldmap_globals().challenge_list.clear();
    Challenge* c = the_challenge();
    touch(g);
    touch(g);
    g.step(5);
    EXPECT_EQ(c->phase, Challenge::phase_running);
    touch(g, 2);  // a fourth in the same frame: the hearts go below 0, the row shows none
    EXPECT_EQ(c->energy, -1);
    EXPECT_GT(c->timer(Challenge::timer_clock), 100);
    g.step(2);
    EXPECT_EQ(c->phase, Challenge::phase_over);
    EXPECT_NE(box_texts(g).find("Challenge failed..."), std::string::npos);
    EXPECT_EQ(caravan_globals().jewels, 300);
    EXPECT_EQ(worldmap_globals().challenge_list.size(), 0);
}

// Two touches and the clock run out: a win of 120, the result line counting the notes that
// left the view but not those the end removed; the pocket stops at 999, the rest is banked.
TEST(SirenChoirEnd, TwoTouchesStillWinAndTheResultLineCountsTheNotesDodged) {
    Game g;
    start_quiet(g);
    caravan_globals().jewels = 950;
    caravan_globals().deposit = 0;
    worldmap_globals().challenge_list.clear();
    touch(g);
    touch(g);
    for (int i = 0; i < 3; ++i) g.rt().create<ChallengeNote>(64 + 128 * i, 1010);
    g.step(10);
    EXPECT_EQ(choir()->notes_dodged, 3);
    g.rt().create<ChallengeNote>(700, 400);  // still falling at the end
    end_now(g);
    const std::string texts = box_texts(g);
    EXPECT_NE(texts.find("You did it!"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Notes Dodged: 3"), std::string::npos) << texts;
    EXPECT_EQ(g.rt().count(ChallengeNote::kind_number), 0) << "the end removes the notes";
    EXPECT_EQ(g.rt().count(kind_number("cursor")), 0);
    EXPECT_EQ(choir()->notes_dodged, 3);
    EXPECT_EQ(caravan_globals().jewels, 999);
    EXPECT_EQ(caravan_globals().deposit, 71);
    EXPECT_EQ(worldmap_globals().challenge_list.find_index(Value(7.0)), 0);
}

// After the end no more orders come; a siren still finishes the notes she was ordered.
TEST(SirenChoirEnd, NoOrderAfterTheEndButASirenFinishesHerSong) {
    Game g;
    start_quiet(g);
    ChallengeSiren& s = *sirens(g)[0];
    end_now(g);
    s.loop = 0;
    s.sing = 1;
    const std::vector<int> at = song_frames(g, 45);
    EXPECT_EQ(at.size(), 1u);
    g.step(120);
    int singing = 0;
    for (ChallengeSiren* x : sirens(g)) singing += x->sing > 0;
    EXPECT_EQ(singing, 0);
}

}  // namespace
}  // namespace pelg::challenges::test
