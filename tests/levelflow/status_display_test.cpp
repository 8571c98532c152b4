// The status display: the hearts and the figures by their rules, the progress marker's
// creep and fade, and the band drawn at two view heights, read back from the pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "art/art_support.hpp"
#include "state/board_globals.hpp"
#include "board/board_stage.hpp"
#include "state/input_globals.hpp"
#include "game/game.hpp"
#include "hero/hero.hpp"
#include "levelflow/flow_stage.hpp"
#include "levelflow/level_start.hpp"
#include "levelflow/status_display.hpp"
#include "plans/plan_add.hpp"
#include "platform/gfx/draw.hpp"
#include "state/progression_globals.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace pelg::levelflow::test {
namespace {

std::string hearts_of(double c, double m) {
    std::string out;
    for (int s = 0; s < heart_count(m); ++s) out += static_cast<char>('0' + heart_state(c, m, s));
    return out;
}

TEST(StatusHearts, OneHeartPerTwoPointsWithAHalfHeartForAnOddPoint) {
    struct Case {
        double energy, max;
        const char* hearts;  // 2 full, 1 half, 0 an empty slot
    };
    const Case cases[] = {
        {7, 12, "222100"},     {17, 17, "222222221"},  // the ninth heart is the second row's first
        {12, 17, "222222000"}, {0, 6, "000"},
        {1, 2, "1"},           {40, 40, "2222"},  // above 32 both are brought down by 32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " of " << c.max);
        EXPECT_EQ(hearts_of(c.energy, c.max), c.hearts);
    }
}

TEST(StatusFigures, AFigureShowsTwoPlacesEvenWhenItHasMore) {
    EXPECT_EQ(two_digits(105), "10");
    EXPECT_EQ(two_digits(7), "07");
    EXPECT_EQ(two_digits(10), "10");
    EXPECT_EQ(two_digits(0), "00");
    EXPECT_EQ(padded(42, 8), "00000042");
    EXPECT_EQ(padded(123456789, 8).substr(0, 8), "12345678");
}

TEST(StatusMarker, ItCreepsTowardTheRealProgressOnlyWhileShownAndNeverGoesBack) {
    FlowStage s;
    hero::Hero* h = s.hero();
    ASSERT_NE(h, nullptr);
    board_globals().progress = plans::plan_width() / 2.0;
    s.step(10);
    EXPECT_NEAR(h->progress, 0.005, 1e-9);

    input_globals().control = 0;  // an input lock hides it, and it waits
    s.step(10);
    EXPECT_NEAR(h->progress, 0.005, 1e-9);
    input_globals().control = 1;
    LevelStart* start = s.rt().create<LevelStart>(0, 0);
    s.step(5);
    EXPECT_NEAR(h->progress, 0.005, 1e-9);
    start->destroy();
    input_globals().control = 1;

    board_globals().progress = 0;  // it never moves backward
    s.step(5);
    EXPECT_NEAR(h->progress, 0.005, 1e-9);
}

TEST(StatusMarker, AFingerHeldInTheMarkersStripFadesItEvenWhileTheHeroIsElsewhere) {
    FlowStage s;  // the world flows down, so the marker stands at the right-hand edge
    hero::Hero* h = s.hero();
    ASSERT_LT(h->x, 640);
    s.stage().press(700, 500);
    s.step(20);
    EXPECT_NEAR(h->progress_alpha, 0.2, 1e-9);
    s.stage().release(700, 500);  // the frame of the release already brings it back
    s.step(2);
    EXPECT_NEAR(h->progress_alpha, 0.5, 1e-9);
    s.step(10);
    EXPECT_EQ(h->progress_alpha, 1);
}

// The band of a drawn game whose view is `height` pixels high.
class DrawnBand {
public:
    explicit DrawnBand(int height) {
        Options o = pelg::test::Game::drawn();
        o.os = "android";
        o.display_w = 768;
        o.display_h = height;
        o.display_given = true;
        GameHooks hooks = game_hooks();
        hooks.first_scene = board::test::stage_scene;
        game_ = std::make_unique<pelg::test::Game>(o, std::move(hooks));
        game_->rt().deactivate_all();
        input_globals().control = 1;
        board_globals().world_direction = 270;
        game_->rt().view().h = height;
        hero_ = game_->rt().create<hero::Hero>(320, 576);
        hero_->move_speed = 0;
    }
    hero::Hero& hero() { return *hero_; }

    art_test::Picture shot() {
        game_->step();
        pelg::test::TempDir dir;
        art_test::Picture p;
        const std::string file = dir.file("band.png");
        EXPECT_TRUE(gfx::screen_save(file));
        if (const char* keep = std::getenv("PELG_BAND_SHOT"); keep && *keep)
            std::filesystem::copy_file(file, std::string(keep) + std::to_string(++shots_) + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(art_test::read_png(file, p));
        return p;
    }

private:
    std::unique_ptr<pelg::test::Game> game_;
    hero::Hero* hero_ = nullptr;
    int shots_ = 0;
};

// Where a view point lands in the window: the view is fitted in whole, centred.
struct Fit {
    double scale = 1, left = 0, top = 0;
    Fit(const art_test::Picture& p, double view_h)
        : scale(std::min(p.width / 768.0, p.height / view_h)),
          left((p.width - 768 * scale) / 2),
          top((p.height - view_h * scale) / 2) {}
    int x(double vx) const { return static_cast<int>(std::lround(left + vx * scale)); }
    int y(double vy) const { return static_cast<int>(std::lround(top + vy * scale)); }
    int size(double v) const { return static_cast<int>(std::lround(v * scale)); }
};

// Whether the pixels of two boxes of the view, each centred on its point, are the same.
bool same_box(const art_test::Picture& a, double ax, double ay, const art_test::Picture& b, double bx, double by,
              double half_w, double half_h, const Fit& f) {
    const int hw = f.size(half_w), hh = f.size(half_h);
    for (int dy = -hh; dy < hh; ++dy)
        for (int dx = -hw; dx < hw; ++dx) {
            const auto& p = a.at(f.x(ax) + dx, f.y(ay) + dy);
            const auto& q = b.at(f.x(bx) + dx, f.y(by) + dy);
            if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
        }
    return true;
}

class StatusBandPixels : public testing::TestWithParam<int> {};

TEST_P(StatusBandPixels, HeartsAndFiguresStandInTheBandWhateverTheViewHeight) {
    const int height = GetParam();
    std::unique_ptr<DrawnBand> band;
    try {
        band = std::make_unique<DrawnBand>(height);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL here: " << e.what();
    }
    ProgressionGlobals& g = progression_globals();
    g.max_energy = 11;
    g.armor_strength = 1;
    g.player_attack = 5;
    g.weapon_attack = 2;  // attack 07
    band->hero().tmp_jewels = 123;
    g.energy = 12;
    const art_test::Picture full = band->shot();
    g.energy = 7;
    g.player_attack = 68;  // attack 70
    band->hero().tmp_jewels = 321;
    const art_test::Picture hurt = band->shot();
    ASSERT_EQ(hurt.width, full.width);
    const Fit fit(full, height);
    auto same = [&](double ax, double ay, double bx, double by, double hw, double hh) {
        return same_box(full, ax, ay, hurt, bx, by, hw, hh, fit);
    };

    // Three whole hearts, then the half heart's left half, alike at full health and at 7.
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(same(40 + 36 * s, 32, 40 + 36 * s, 32, 14, 14)) << s;
    EXPECT_TRUE(same(140, 32, 140, 32, 6, 12));
    EXPECT_FALSE(same(156, 32, 156, 32, 6, 12));  // its right half is empty
    for (int s = 4; s < 6; ++s) EXPECT_FALSE(same(40 + 36 * s, 32, 40 + 36 * s, 32, 14, 14)) << s;
    for (int s = 6; s < 8; ++s) EXPECT_TRUE(same(40 + 36 * s, 32, 40 + 36 * s, 32, 14, 14)) << s;

    // "07" and "70": the two places trade their digits; so do the purse's 123 and 321.
    EXPECT_TRUE(same(392, 24, 412, 24, 6, 8));
    EXPECT_TRUE(same(412, 24, 392, 24, 6, 8));
    EXPECT_FALSE(same(392, 24, 392, 24, 6, 8));
    EXPECT_TRUE(same(616, 80, 656, 80, 6, 8));
    EXPECT_TRUE(same(636, 80, 636, 80, 6, 8));
    EXPECT_FALSE(same(616, 80, 616, 80, 6, 8));
}

INSTANTIATE_TEST_SUITE_P(ViewHeights, StatusBandPixels, testing::Values(1024, 1366));

}  // namespace
}  // namespace pelg::levelflow::test
