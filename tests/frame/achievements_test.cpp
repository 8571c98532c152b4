// Achievements: judging new ones, the grid, the save file and the game service; the
// banner's stages, timing, layout and picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/achievement_banner.hpp"
#include "frame/achievements.hpp"
#include "state/input_globals.hpp"
#include "state/language_globals.hpp"
#include "state/lifetime_globals.hpp"
#include "frame/save_file.hpp"
#include "frame/text.hpp"
#include "platform/gfx/atlas.hpp"
#include "platform/gfx/display.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/scene.hpp"
#include "platform/storage/ini.hpp"
#include "support/harness.hpp"
#include "support/quiet_scene.hpp"

namespace pelg::test {
namespace {

// A scene with nothing in it, so that no scene change ends a banner early.
constexpr int kQuietScene = 1970;
// Initialising this constant is what declares the scene: it happens during static initialisation,
// so the number is known before a test of this file builds a game with it. The bool itself is not
// read again here.
const bool quiet_scene_registered = declare_quiet_scene(kQuietScene, "achievements_test");

GameHooks quiet_hooks() { return quiet_scene_hooks(kQuietScene, true); }

// Each game gets the data directory of its caller's TempDir, so a save written by one test is not
// found by the next. `os` decides which form of achievement identifier is reported.
Options options_in(const TempDir& dir, const std::string& os = "desktop") {
    Options o;
    o.data_dir = dir.path();
    o.os = os;
    return o;
}

// Keeps only the calls that begin with the report's name; `rfind` with position 0 can match only
// at the start. The log adds up over the test, so a later count includes the earlier reports.
std::vector<std::string> reports() {
    std::vector<std::string> out;
    for (const std::string& call : platform_services().log->calls_of("game_services"))
        if (call.rfind("report_achievement", 0) == 0) out.push_back(call);
    return out;
}

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string rather than an error, which is why stored_grid asks for the file's existence first.
std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The achievement grid as the save file holds it, or nothing.
std::optional<Grid> stored_grid(const std::filesystem::path& p) {
    if (!std::filesystem::exists(p)) return std::nullopt;
    const IniDocument doc = IniDocument::parse(file_text(p));
    // The default "ERROR" marks a file without the key, so that no grid at all is told apart from
    // a grid full of zeros.
    const std::string text = doc.read_string("Global", "Achievements", "ERROR");
    if (text == "ERROR") return std::nullopt;
    return Grid::read(text);
}

int banners() { return rt().count(AchievementBanner::kind_number); }

AchievementBanner* banner() { return static_cast<AchievementBanner*>(rt().first(AchievementBanner::kind_number)); }

// Members are built in the order they stand: `dir` has to come first because the game's options
// take its path, and as members are destroyed in reverse the game is gone before its directory is.
class AchievementTest : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Game> game = std::make_unique<Game>(options_in(dir), quiet_hooks());
    std::filesystem::path save_path = std::filesystem::path(dir.path()) / "Pelgarune.ini";
};

TEST_F(AchievementTest, ANewOneIsRecordedReportedAndWrittenOnce) {
    show_achievement(0);
    game->step();  // the banner judges it one frame after creation
    EXPECT_EQ(lifetime_globals().achievement_grid.get(0, 0).number(), 1);
    EXPECT_EQ(reports(), std::vector<std::string>{"report_achievement pelgarune_achievement_00 100"});
    auto grid = stored_grid(save_path);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->get(0, 0).number(), 1);
    // The neighbouring cell shows that only the cell of the earned id was set: the first index is
    // the id, the second is 0 throughout.
    EXPECT_EQ(grid->get(1, 0).number(), 0);
    EXPECT_EQ(banners(), 1);

    // Earned again, twice in one frame: both banners go one frame later, without a
    // report or a write (the removed file stays away) or a picture.
    std::filesystem::remove(save_path);
    show_achievement(0);
    show_achievement(0);
    // The banner of the first call still lives, and the two new ones are not judged before the
    // next step, hence 1 + 2 = 3.
    EXPECT_EQ(banners(), 3);
    game->step();
    EXPECT_EQ(banners(), 1);  // only the first banner lives on
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(save_path));
    // The one left is the first banner, still in its growth, so its title has not been switched on
    // yet.
    rt().each<AchievementBanner>([](AchievementBanner& b) { EXPECT_EQ(b.show_text, 0); });
}

TEST_F(AchievementTest, OtherRecordedAchievementsSurviveTheWrite) {
    // The grid written is the whole grid, and the rest of the file stays.
    lifetime_globals().achievement_grid.set(3, 0, 1);
    {
        // The inner block closes the stream, so the text is on disk before the banner reads and
        // rewrites the file. It holds no achievement key, so the write has to add one among
        // foreign entries.
        std::ofstream out(save_path);
        out << "[Global]\nMusicVolume=\"0.5\"\n[Save01]\ndifficulty=\"3\"\n";
    }
    show_achievement(17);
    game->step();
    auto grid = stored_grid(save_path);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->get(3, 0).number(), 1);
    EXPECT_EQ(grid->get(17, 0).number(), 1);
    const IniDocument doc = IniDocument::parse(file_text(save_path));
    // The defaults passed here, 1 and 2, differ from the stored 0.5 and 3, so an entry lost in the
    // write would show up as its default and fail.
    EXPECT_EQ(doc.read_real("Global", "MusicVolume", 1), 0.5);
    EXPECT_EQ(doc.read_real("Save01", "difficulty", 2), 3);
}

TEST_F(AchievementTest, TheEndlessUnlockIsOnlyShown) {
    show_achievement(kArcadeUnlockAchievement);
    // Asked for twice on purpose: a recorded achievement would lose its second banner when judged,
    // as the first test shows, while this one must keep both.
    show_achievement(kArcadeUnlockAchievement);
    game->step(30);
    EXPECT_EQ(banners(), 2);  // both show: it is never recorded
    rt().each<AchievementBanner>([](AchievementBanner& b) {
        EXPECT_EQ(b.text, "Endless Mode unlocked");
        EXPECT_EQ(b.show_text, 1);
    });
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(std::filesystem::exists(save_path));
    // A fresh grid of 35 by 1 is the state of a new game, so equality means that no cell was
    // touched.
    EXPECT_EQ(lifetime_globals().achievement_grid, Grid(35, 1));
}

TEST_F(AchievementTest, IdsOutsideTheTableShowNothing) {
    // -1 and 36 are the nearest ids outside the table, whose last entry is 35; -4 and 1000 lie
    // further out.
    for (int id : {-4, -1, 36, 1000}) {
        SCOPED_TRACE(id);
        show_achievement(id);
        // Even a bad id creates a banner. It is turned away only when it is judged in its first
        // step, so the count goes from 1 to 0 and the caller need not check the id.
        EXPECT_EQ(banners(), 1);
        game->step();
        EXPECT_EQ(banners(), 0);
    }
    EXPECT_TRUE(reports().empty());
    EXPECT_FALSE(std::filesystem::exists(save_path));
    EXPECT_EQ(lifetime_globals().achievement_grid, Grid(35, 1));
}

TEST_F(AchievementTest, ARecordedOneIsReportedAgainOnlyWhenTheGridForgotIt) {
    // The grid says earned: nothing, whatever the service knows.
    lifetime_globals().achievement_grid.set(5, 0, 1);
    show_achievement(5);
    game->step(2);
    EXPECT_TRUE(reports().empty());
    // The save's cell is 0 again (a new file) while the service has it: reported again.
    lifetime_globals().achievement_grid.set(5, 0, 0);
    // This call goes straight to the service and is logged like any other, so it is the first of
    // the two reports counted below; the second comes from the banner.
    platform_services().game_services->report_achievement("pelgarune_achievement_05", 100);
    show_achievement(5);
    game->step();
    EXPECT_EQ(reports().size(), 2u);
    EXPECT_EQ(lifetime_globals().achievement_grid.get(5, 0).number(), 1);
    // The banner of the first call went within the two steps above, which leaves the one that was
    // judged as new.
    EXPECT_EQ(banners(), 1);
}

TEST(AchievementServiceTest, EachSystemReportsUnderItsOwnIdentifier) {
    struct Case {
        const char* os;
        int id;
        const char* reported;
    };
    const Case cases[] = {
        {"ios", 0, "ACH_FOREST_BOSS"},
        {"ios", 34, "ACH_FIND_SECRET_BOSS"},
        {"ios", 23, "ACH_RATE_GAME"},
        {"android", 0, "pelgarune_achievement_00"},
        {"android", 33, "pelgarune_achievement_33"},
        {"desktop", 22, "pelgarune_achievement_22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " " + std::to_string(c.id));
        TempDir dir;
        // A new game for each case, because `os` is fixed by its options. The exact one-entry list
        // below also needs the call log to start empty with each game.
        Game game(options_in(dir, c.os), quiet_hooks());
        show_achievement(c.id);
        game.step();
        EXPECT_EQ(reports(), std::vector<std::string>{std::string("report_achievement ") + c.reported + " 100"});
    }
    // The Android identifiers are configuration: a build may give its own.
    const std::string kept = android_achievement_ids()[4];
    // The identifier table is shared by the whole process, so the old text is kept and put back.
    // The check between is an EXPECT, which carries on after a failure, so the restoring line is
    // still reached.
    android_achievement_ids()[4] = "CgkIstore_secret_boss";
    EXPECT_EQ(achievement_service_id(4, services::Os::android), "CgkIstore_secret_boss");
    android_achievement_ids()[4] = kept;
    // Id 35 has a place in the table but no service identifier, and -1 has no place at all; both
    // give an empty string instead of reading outside the table.
    EXPECT_EQ(achievement_service_id(35, services::Os::ios), "");
    EXPECT_EQ(achievement_service_id(-1, services::Os::android), "");
}

TEST(AchievementTableTest, TitlesOfTheEnglishTable) {
    // Every id has a title in the English table, and the identifiers follow the pattern.
    TempDir dir;
    Game game(options_in(dir), quiet_hooks());
    for (int id = 0; id < kAchievementCount; ++id) {
        SCOPED_TRACE(id);
        const AchievementInfo& a = achievement_table()[static_cast<std::size_t>(id)];
        EXPECT_NE(text_get(a.text_key), kUndefinedText);
        // Only recorded achievements need a service identifier. `substr(0, 4)` does not throw on a
        // shorter text, so a bad entry fails the comparison and the loop goes on.
        if (id < kRecordedAchievements) {
            EXPECT_EQ(a.identifier.substr(0, 4), "ACH_");
        }
    }
    EXPECT_EQ(text_get(achievement_table()[18].text_key), "999 Jewels in 1 Level");
    EXPECT_EQ(achievement_table()[35].identifier, "");
}

// ---------------------------------------------------------------- the banner's life

TEST_F(AchievementTest, BannerStagesFallOnTheirSteps) {
    show_achievement(13);  // "Got 1.000 Jewels"
    // A Ref turns false when its banner is gone, which the loop below relies on to notice the last
    // step; a plain pointer would be left dangling.
    Ref<AchievementBanner> b(banner());
    ASSERT_TRUE(b);
    struct Seen {
        // Each number is the first step at which a state was seen, and 0 means not yet, so the
        // `!seen.x` tests below keep the first sighting.
        int grown = 0, shine_done = 0, yellow = 0, red = 0, dark = 0, fade = 0, gone = 0;
    } seen;
    std::vector<std::string> revealed;
    // The bound of 220 ends the loop even if the banner never goes; `gone` then stays 0 and its
    // check fails.
    for (int step = 1; step <= 220 && !seen.gone; ++step) {
        game->step();
        if (!b) {
            seen.gone = step;
            break;
        }
        if (!seen.grown && b->width_lerp == 1 && b->show_text == 1) seen.grown = step;
        // A text is added only when it differs from the last one, so the list holds the successive
        // beginnings of the title and not one entry per step.
        if (seen.grown && (revealed.empty() || revealed.back() != b->tmp_text)) revealed.push_back(b->tmp_text);
        if (!seen.shine_done && b->text_shine == 1) seen.shine_done = step;
        if (!seen.yellow && b->text_blend == AchievementBanner::kTitleFlare) seen.yellow = step;
        if (!seen.red && b->text_blend == AchievementBanner::kTitleGlow) seen.red = step;
        if (!seen.dark && b->text_blend == AchievementBanner::kTitleSettled) seen.dark = step;
        if (!seen.fade && b->fade == 1) seen.fade = step;
    }
    EXPECT_EQ(seen.grown, AchievementBanner::kGrownStep);
    EXPECT_EQ(seen.shine_done, AchievementBanner::kShineEndStep);
    // Each colour stage takes over in the step the one before it ends.
    EXPECT_EQ(seen.yellow, 59);
    // Worked out from the first step each colour is seen: flare to glow takes 98 - 59 = 39 steps,
    // glow to settled 147 - 98 = 49. A change to one stage's length moves all the later numbers.
    EXPECT_EQ(seen.red, 98);
    EXPECT_EQ(seen.dark, 147);
    EXPECT_EQ(seen.fade, AchievementBanner::kFadeStep);
    EXPECT_EQ(seen.gone, AchievementBanner::kLastStep);
    // The title is revealed a beginning at a time, ending with the whole of it.
    ASSERT_GE(revealed.size(), 5u);
    EXPECT_EQ(revealed.back(), "Got 1.000 Jewels");
    for (std::size_t i = 1; i < revealed.size(); ++i) {
        EXPECT_GT(revealed[i].size(), revealed[i - 1].size());
        // Finding the previous text at position 0 means the new one begins with it, so letters are
        // only added at the end.
        EXPECT_EQ(revealed[i].rfind(revealed[i - 1], 0), 0u) << revealed[i];
    }
}

// The relative luminance of a colour, as the contrast of two colours is reckoned.
double luminance(gfx::Colour c) {
    // Undoes the sRGB curve for one channel of 0 to 255, with its straight piece near black. For
    // example 67 / 255 = 0.263 becomes about 0.056. The weights below sum to 1, so white gives 1
    // and black 0.
    auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(gfx::colour_get_red(c)) + 0.7152 * lin(gfx::colour_get_green(c)) +
           0.0722 * lin(gfx::colour_get_blue(c));
}

TEST_F(AchievementTest, TheTitleReadsOnTheBannersBlueAtEveryStageAfterTheFlare) {
    show_achievement(kArcadeUnlockAchievement);  // "Endless Mode unlocked"
    Ref<AchievementBanner> b(banner());
    ASSERT_TRUE(b);
    const gfx::Colour body = gfx::make_colour_rgb(0x24, 0x43, 0x8c);  // the banner's middle
    // Starts above any possible result: the ratio of white to black is 1.05 / 0.05 = 21.
    double worst = 100;
    for (int step = 1; step <= AchievementBanner::kFadeStep - 1 && b; ++step) {
        game->step();
        if (!b || b->show_text != 1) continue;
        const double a = luminance(b->text_blend) + 0.05, c = luminance(body) + 0.05;
        worst = std::min(worst, std::max(a, c) / std::min(a, c));
    }
    // The blue has a luminance of about 0.063, so with 0.05 added to both sides a ratio of 3 needs
    // a title of about 0.29 or brighter. No darker title can pass, since even black gives only
    // 0.113 / 0.05, about 2.3.
    EXPECT_GE(worst, 3.0) << "the title sinks into the blue";
}

TEST(AchievementBannerLayoutTest, GrownWidthIsOddAndAtLeastFive) {
    struct Case {
        double w, pieces;
    };
    // An odd count puts one piece on the centre with equally many on each side. Pieces are 64
    // apart, so a title 385 wide gets 9 of them, a span of 576. The neighbours 192 and 193, and
    // 320 and 321, hold the steps of the count in place.
    for (Case c : {Case{0, 5}, Case{64, 5}, Case{190, 5}, Case{192, 5}, Case{193, 5}, Case{257, 7}, Case{320, 7},
                   Case{321, 7}, Case{385, 9}, Case{1000, 17}}) {
        SCOPED_TRACE(c.w);
        EXPECT_EQ(AchievementBanner::grown_width(c.w), c.pieces);
    }
}

TEST_F(AchievementTest, GrownBannerIsARowOfPiecesAroundTheCentre) {
    show_achievement(20);  // "Reached 3rd Class Form"
    Ref<AchievementBanner> b(banner());
    game->step(AchievementBanner::kGrownStep);
    ASSERT_TRUE(b);
    const double w = b->title_width();
    ASSERT_GT(w, 100);
    EXPECT_EQ(b->width_max, AchievementBanner::grown_width(w));
    EXPECT_DOUBLE_EQ(b->text_min, 384 - w / 2);
    EXPECT_DOUBLE_EQ(b->text_max, 384 + w / 2);
    std::vector<double> xs;
    int ends = 0;
    for (const auto& p : b->pieces()) {
        xs.push_back(p.x);
        // Frame 1 is the middle piece, so this counts the others, and a row must have exactly two.
        ends += p.frame != 1;
    }
    std::sort(xs.begin(), xs.end());
    // Pieces that share a column are merged first, so the number of columns can be compared with
    // width_max.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    const int n = static_cast<int>(b->width_max);
    ASSERT_EQ(static_cast<int>(xs.size()), n);
    // With 7 pieces `half` is 3 x 64 = 192, and the columns run from 192 to 576 around 384.
    const double half = std::floor(b->width_max / 2) * 64;
    for (int i = 0; i < n; ++i) EXPECT_DOUBLE_EQ(xs[static_cast<std::size_t>(i)], 384 - half + 64 * i);
    EXPECT_EQ(ends, 2);
    // It has slid up from 1.1 to 0.9 view heights in the first half of its growth.
    EXPECT_DOUBLE_EQ(b->banner_y(1024), 0.9 * 1024);
}

TEST_F(AchievementTest, AnEmptyTitleGivesFivePiecesAndRevealsNothing) {
    language_globals().textfile.set(Value("AC_midboss"), Value(""));
    show_achievement(17);
    Ref<AchievementBanner> b(banner());
    game->step(AchievementBanner::kShineEndStep + 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width_max, 5);
    EXPECT_EQ(b->tmp_text, "");
    EXPECT_EQ(lifetime_globals().achievement_grid.get(17, 0).number(), 1);
}

TEST_F(AchievementTest, ASceneChangeRightAfterTheJudgeLosesNothing) {
    show_achievement(22);
    game->step();
    // The banner was judged in the step before, so the grid, the report and the file are done by
    // now. Removing the banner with its scene must therefore cost only the rest of the show.
    rt().goto_scene(kQuietScene);
    game->step();
    EXPECT_EQ(banners(), 0);
    EXPECT_EQ(lifetime_globals().achievement_grid.get(22, 0).number(), 1);
    EXPECT_EQ(reports().size(), 1u);
    ASSERT_TRUE(stored_grid(save_path));
    EXPECT_EQ(stored_grid(save_path)->get(22, 0).number(), 1);
}

TEST(AchievementGameTest, ALifetimeCounterRaisesItsBannerInTheGame) {
    // The way a player meets it: the enemies counter reaches 50 on the main menu.
    TempDir dir;
    Game game(options_in(dir));
    ASSERT_TRUE(game.step_until([&] { return game.rt().scene() == 2 && input_globals().control == 1; }, 300));
    // Nothing here calls show_achievement: the running game has to notice the counter by itself,
    // and gets 10 frames for it.
    lifetime_globals().overall_enemies_killed = 50;
    ASSERT_TRUE(game.step_until([&] { return lifetime_globals().achievement_grid.get(5, 0).number() == 1; }, 10));
    EXPECT_EQ(reports(), std::vector<std::string>{"report_achievement pelgarune_achievement_05 100"});
    ASSERT_EQ(banners(), 1);
    EXPECT_EQ(banner()->text, "Killed 50 Enemies");
}

// ---------------------------------------------------------------- the banner's picture

// The banner drawn by the GL renderer with the game's own art.
TEST(AchievementBannerPictureTest, GrownBannerWithItsTitleAtTheBottom) {
    gfx::WindowOptions wo;
    wo.headless = true;
    std::string error;
    auto window = gfx::Window::open(wo, &error);
    // A machine without a GL ES context skips the test; once a window exists, a failure of the
    // renderer or of the atlas is a real failure.
    if (!window) GTEST_SKIP() << "no GL ES context here: " << error;
    auto gl = gfx::GlRenderer::create(*window, &error, {});
    ASSERT_TRUE(gl) << error;
    ASSERT_TRUE(gfx::load_atlas(std::string(PELG_BINARY_DIR) + "/assets/atlas", &error)) << error;
    gfx::set_renderer(gl.get());
    gfx::draw_reset();
    {
        TempDir dir;
        Game game(options_in(dir), quiet_hooks());
        // A known background colour lets the pixel checks below tell the banner from the empty
        // scene.
        game.rt().scene_state().colour = gfx::make_colour_rgb(0x2a, 0x24, 0x33);
        show_achievement(13);
        game.step(70);  // grown, revealed, the colour ramp under way
        const std::string png = dir.file("banner.png");
        ASSERT_TRUE(gfx::screen_save(png));
        std::error_code ec;
        // With `ec` passed in, a failed copy throws nothing and is ignored: the copy is only there
        // to be looked at.
        std::filesystem::copy_file(png, "/tmp/banner.png", std::filesystem::copy_options::overwrite_existing, ec);

        auto at = [&](int x, int y) { return gl->read_screen_pixel(x, y); };
        const auto bg = at(384, 400);
        EXPECT_EQ(bg.r, 0x2a);
        EXPECT_EQ(bg.b, 0x33);
        // The banner's row at 0.9 view heights holds its pieces from end to end.
        const int row = static_cast<int>(0.9 * 1024);
        for (int x : {260, 384, 500}) {
            const auto p = at(x, row - 20);
            EXPECT_FALSE(p.r == bg.r && p.g == bg.g && p.b == bg.b) << "x " << x;
        }
        EXPECT_TRUE([&] {
            const auto p = at(100, row);
            return p.r == bg.r && p.g == bg.g && p.b == bg.b;
        }()) << "nothing beyond the banner's left end";
    }
    // The renderer must be taken out before `gl` is destroyed at the end of the test, or the
    // drawing code would keep a pointer to a dead object. The game has already ended with the
    // inner block.
    gfx::set_renderer(nullptr);
    gfx::draw_reset();
}

}  // namespace
}  // namespace pelg::test
