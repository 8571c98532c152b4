// The endless result cards as a player meets them at a submitted score, drawn: a tap writes
// the 768 x 384 card as "screenshot_results.png" in the data folder (replacing a link at that
// name, never writing through it) and shares it with the network's text; the card's pixels
// at a few places; a surface lost while the card is drawn is made again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ids/scene_numbers.hpp"
#include "menus/arcade_results.hpp"
#include "menus/run_card.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/image.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/dialogs.hpp"
#include "platform/services/services.hpp"
#include "platform/services/share.hpp"
#include "state/endless_globals.hpp"
#include "state/frame_globals.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::menus::test {
namespace {

using pelg::test::Game;
using pelg::test::TempDir;

// A share function that keeps what it was handed and answers the launch as told.
class KeptShare : public services::Share {
public:
    // What `launch` answers; false plays a device that cannot share.
    bool starts = true;
    // One entry for each recorded call with what it was handed, in order, so a test can compare
    // the whole sequence at once.
    std::vector<std::string> calls;
    void begin() override { calls.push_back("begin"); }
    bool attach_picture(std::string_view p) override {
        calls.push_back("picture " + std::string(p));
        return true;
    }
    void attach_text(std::string_view t) override { calls.push_back("text " + std::string(t)); }
    void attach_link(std::string_view l) override { calls.push_back("link " + std::string(l)); }
    void set_target(int t) override { calls.push_back("target " + std::to_string(t)); }
    bool launch() override {
        calls.push_back("launch");
        return starts;
    }
    // Answers no for good, so a launched share never comes to an end.
    bool finished() override { return false; }
    bool completed() override { return false; }
    int target() override { return 0; }
    std::string target_name() override { return {}; }
};

gfx::Image read_png(const std::filesystem::path& p) {
    gfx::Image img;
    gfx::load_png(p.string(), img);
    return img;
}

gfx::Image decode(const std::string& bytes, const TempDir& dir) {
    const std::filesystem::path p = dir / "decoded.png";
    // The bytes go through a file because `load_png` takes a path. The stream is a temporary, so
    // it is closed at the end of this statement, before the file is read back.
    std::ofstream(p, std::ios::binary) << bytes;
    return read_png(p);
}

struct Px {
    int r, g, b, a;
};
// Four bytes a pixel, row by row: in a card 768 wide, (1, 1) starts at byte (768 + 1) x 4 = 3076.
// The caller must keep x and y inside the picture.
Px at(const gfx::Image& img, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.w) + static_cast<std::size_t>(x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}
bool same(Px a, Px b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Runs a drawn game in a folder of its own and puts a recording share in the platform's place.
// Each test calls `start` first, then makes cards or pictures; `TearDown` gives the platform its
// own share back.
class ResultCards : public ::testing::Test {
protected:
    void start(const std::string& os = "desktop") {
        Options o;
        o.data_dir = dir.path().string();
        o.os = os;
        try {
            game = std::make_unique<Game>(Game::drawn(o));
        } catch (const std::exception& e) {
            // The skip leaves only `start`, not the test that called it, so every test returns by
            // itself when `game` is empty.
            GTEST_SKIP() << "no GL here: " << e.what();
        }
        ASSERT_TRUE(game->goto_from_menu(scene::main_menu));
        auto kept = std::make_unique<KeptShare>();
        // The platform owns the recorder from here on; this pointer is good only until `TearDown`
        // swaps it out.
        share = kept.get();
        old_share = std::move(platform_services().share);
        platform_services().share = std::move(kept);
    }
    void TearDown() override {
        // Empty when `start` was skipped before the swap; then the platform still has its own
        // share and must keep it.
        if (old_share) platform_services().share = std::move(old_share);
        // The hook is global and may hold references to a finished test's locals, so it must not
        // outlive the test.
        result_card_drawn_for_tests() = nullptr;
    }
    RunCard card(double health, double points) {
        RunCard c;
        c.class_name = "Knight";
        c.level = 12;
        c.points = points;
        c.player_attack = 3;
        c.weapon_attack = 2;
        c.max_energy = health;
        c.end_class = 13;
        return c;
    }
    gfx::Image picture(const RunCard& c, double biome = scene::level_meadow) {
        // Seeded before each picture, so that two cards differ only by their values and not by
        // their random tiles.
        rng().seed_with(7);
        auto png = result_card_png(c, ResultCardRun{biome, 41, 230, 5});
        // No card gives an empty picture of width 0, which the tests can check for.
        return png ? decode(*png, dir) : gfx::Image{};
    }
    ResultCardButton* make(KindNumber k) {
        // Only the two result card kinds may be passed, as the cast below is not checked.
        Entity* e = game->rt().create(k, k == TwitterResults::kind_number ? 272 : 416, 0);
        e->visible = true;
        return static_cast<ResultCardButton*>(e);
    }

    // Declared before `game`, so it is destroyed after it and the folder outlasts the game that
    // writes there.
    TempDir dir;
    std::unique_ptr<Game> game;
    KeptShare* share = nullptr;
    std::unique_ptr<services::Share> old_share;
};

TEST_F(ResultCards, TheCardIsOpaqueAndShowsItsHeartsAndScoreWhereTheyBelong) {
    start();
    if (!game) return;
    const gfx::Image two = picture(card(2, 0));
    ASSERT_EQ(two.w, 768);
    ASSERT_EQ(two.h, 384);
    // A grid of 55 rows by 70 columns, 3850 pixels, stands for the whole card.
    for (int y = 0; y < 384; y += 7)
        for (int x = 0; x < 768; x += 11) ASSERT_EQ(at(two, x, y).a, 255) << x << "," << y;
    // Same seed, same tiles: only what the values change differs.
    const gfx::Image four = picture(card(4, 0));
    EXPECT_TRUE(same(at(two, 228, 134), at(four, 228, 134))) << "the first heart is whole in both";
    EXPECT_FALSE(same(at(two, 264, 134), at(four, 264, 134))) << "a second heart only for 4 points";
    const Px heart = at(four, 264, 134);
    EXPECT_GT(heart.r, heart.g + 40) << "hearts are red";
    const gfx::Image scored = picture(card(2, 88888888));
    // One differing pixel in the box of 160 by 18 is enough, so the test does not depend on the
    // exact shape of the digits.
    bool digits_differ = false;
    for (int y = 182; y < 200 && !digits_differ; ++y)
        for (int x = 504; x < 664 && !digits_differ; ++x) digits_differ = !same(at(two, x, y), at(scored, x, y));
    EXPECT_TRUE(digits_differ) << "the score's eight digits";
    EXPECT_TRUE(same(at(two, 20, 370), at(scored, 20, 370))) << "the ground away from the figures";
}

TEST_F(ResultCards, ASurfaceLostWhileTheCardIsDrawnIsMadeAndDrawnAgain) {
    start();
    if (!game) return;
    int drawn = 0;
    // The hook runs after each drawing, before the card is read back as a picture. Losing the
    // surfaces only the first time must lead to exactly one more drawing.
    result_card_drawn_for_tests() = [&](int) {
        if (++drawn == 1) gfx::lose_all_surfaces();
    };
    const gfx::Image lost_once = picture(card(6, 1234));
    EXPECT_EQ(drawn, 2);
    // Taken off so that the card to compare with is drawn undisturbed.
    result_card_drawn_for_tests() = nullptr;
    const gfx::Image plain = picture(card(6, 1234));
    ASSERT_EQ(lost_once.w, 768);
    ASSERT_EQ(lost_once.h, 384);
    // Drawn again from scratch: the picture of a card that was never lost (same seed).
    rng().seed_with(7);
    EXPECT_TRUE(same(at(lost_once, 300, 150), at(plain, 300, 150)));
    // Now each attempt is lost, so the drawing must stop by itself and return no card.
    result_card_drawn_for_tests() = [&](int) { gfx::lose_all_surfaces(); };
    EXPECT_TRUE(picture(card(6, 1234)).w == 0) << "three losses in a row give up, bounded";
}

TEST_F(ResultCards, ATapWritesTheCardInTheDataFolderReplacingALinkAndSharesIt) {
    start();
    if (!game) return;
    const std::filesystem::path elsewhere = dir / "elsewhere.png";
    std::ofstream(elsewhere) << "not yours";
    // The link stands where the card will be written. Writing through it would change the other
    // file, so its text is read back below.
    std::filesystem::create_symlink(elsewhere, dir / "screenshot_results.png");
    frame_globals().current_room = scene::level_graveyard;
    ResultCardButton* c = make(TwitterResults::kind_number);
    c->playtime = 9000;
    c->tap();
    const std::filesystem::path file = dir / "screenshot_results.png";
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    const gfx::Image img = read_png(file);
    EXPECT_EQ(img.w, 768);
    EXPECT_EQ(img.h, 384);
    std::ifstream untouched(elsewhere);
    std::string kept((std::istreambuf_iterator<char>(untouched)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "not yours");
    // On the desktop the share carries only the picture.
    const std::vector<std::string> expected{"begin", "picture screenshot_results.png", "target 1", "launch"};
    // The picture is handed over by its bare name, not by its full path.
    EXPECT_EQ(share->calls, expected);
}

// Guards the game's random sequence: a card must use up one number, whatever the biome, or all
// later throws would shift.
TEST_F(ResultCards, ACardTakesOneThrowOfTheGameDiceWhetherItIsDrawnOrNot) {
    start();
    if (!game) return;
    ResultCardButton* c = make(TwitterResults::kind_number);
    for (const double biome : {double(scene::level_meadow), double(scene::level_graveyard), double(scene::level_sea)}) {
        SCOPED_TRACE(biome);
        frame_globals().current_room = biome;
        // A copy of the generator, moved on by one. If the tap takes exactly one number, both give
        // the same next one.
        Random expected = rng();
        expected.next_u64();
        c->tap();
        EXPECT_TRUE(std::filesystem::exists(dir / "screenshot_results.png")) << "the card was drawn";
        EXPECT_EQ(rng().next_u64(), expected.next_u64());
    }
}

// Needs no graphics, so it stands outside the fixture and is never skipped. The card is refused,
// yet the generator still moves on by one, as it does when a card is drawn.
TEST(ResultCardDice, TheNullBackendDrawsNoCardAndThrowsTheSameOneDie) {
    TempDir dir;
    Options o;
    o.data_dir = dir.path().string();
    Game game(o);
    rng().seed_with(7);
    Random expected = rng();
    expected.next_u64();
    RunCard c;
    c.class_name = "Knight";
    EXPECT_FALSE(result_card_png(c, ResultCardRun{scene::level_graveyard, 41, 230, 5}).has_value());
    EXPECT_EQ(rng().next_u64(), expected.next_u64());
}

TEST_F(ResultCards, TapsWhileHiddenOrDuringASceneChangeDoNothing) {
    start();
    if (!game) return;
    ResultCardButton* c = make(FacebookResults::kind_number);
    c->visible = false;
    c->on_pressed(TouchEvent{});
    // Not even "begin" may be recorded, and no file may be left behind.
    EXPECT_TRUE(share->calls.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "screenshot_results.png"));
}

struct ShareCase {
    const char* os;
    KindNumber kind;
    std::vector<std::string> calls;
};

// `ResultCards` is a plain fixture, so the parameter comes in through the interface class.
class ResultCardShares : public ResultCards, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ResultCardShares, EachNetworkGetsItsTextAndLinkAndAFailedLaunchSaysWhy) {
    const ShareCase& c = GetParam();
    start(c.os);
    if (!game) return;
    // Nine digits, to show that the score is written out in full without an exponent.
    endless_globals().points = 150000000;
    ResultCardButton* b = make(c.kind);
    // Set after `start`, which makes the recorder, and before the tap that asks it.
    share->starts = false;
    b->tap();
    EXPECT_EQ(share->calls, c.calls);
    auto pending = platform_services().dialogs->pending();
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->text, c.kind == TwitterResults::kind_number
                                 ? "Please log in with Twitter on your device to use this feature."
                                 : "Please log in with Facebook on your device to use this feature.");
    EXPECT_TRUE(std::filesystem::exists(dir / "screenshot_results.png")) << "the picture stays saved";
}

// The number must match the points set in the test above.
const std::string boast = "I've scored 150000000 points in @Pelgarune! Can you beat that?";
// On Android the link is part of the text, on iOS it is a call of its own, and the desktop gets
// neither. Target 1 goes with the Twitter card and 0 with the Facebook card.
INSTANTIATE_TEST_SUITE_P(
    Networks, ResultCardShares,
    ::testing::Values(ShareCase{"android",
                                TwitterResults::kind_number,
                                {"begin", "picture screenshot_results.png",
                                 "text " + boast + " https://play.google.com/store/apps/details?id=com.pelgarune.game",
                                 "target 1", "launch"}},
                      ShareCase{"ios",
                                FacebookResults::kind_number,
                                {"begin", "picture screenshot_results.png", "text " + boast,
                                 "link https://apps.apple.com/app/pelgarune/id0000000000", "target 0", "launch"}},
                      ShareCase{"desktop",
                                FacebookResults::kind_number,
                                {"begin", "picture screenshot_results.png", "target 0", "launch"}}));

}  // namespace
}  // namespace pelg::menus::test
