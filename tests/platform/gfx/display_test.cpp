// The view's size on a display, its letterbox on the screen, and input positions mapped back.
#include <gtest/gtest.h>

#include "platform/gfx/display.hpp"

namespace pelg::gfx::test {
namespace {

TEST(GfxDisplayTest, ViewIs768WideAndAsHighAsTheAspectAsks) {
    struct Case {
        double w, h, want;
    };
    for (Case c : {Case{768, 1024, 1024}, Case{1080, 2340, 1664}, Case{1080, 1920, 1365.333333333333},
                   Case{1536, 2048, 1024}, Case{1024, 768, 576}, Case{0, 100, 1024}, Case{-5, 100, 1024}})
        EXPECT_NEAR(view_height_for(c.w, c.h), c.want, 1e-9) << c.w << " x " << c.h;
}

TEST(GfxDisplayTest, LetterboxFitsExactlyAndCentres) {
    // A tall phone's view on the desktop window: bars left and right.
    const double vh = view_height_for(1080, 2340);
    Letterbox b = fit_view(768, vh, 768, 1024);
    EXPECT_DOUBLE_EQ(b.scale, 1024 / 1664.0);
    EXPECT_DOUBLE_EQ(b.h, 1024);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(b.x, (768 - b.w) / 2);
    EXPECT_GT(b.x, 0);
    // A wide screen: bars above and below.
    b = fit_view(768, 1024, 1920, 1080);
    EXPECT_DOUBLE_EQ(b.scale, 1080 / 1024.0);
    EXPECT_DOUBLE_EQ(b.y, 0);
    EXPECT_DOUBLE_EQ(b.x + b.w / 2, 960);
    // The desktop: one to one.
    b = fit_view(768, 1024, 768, 1024);
    EXPECT_DOUBLE_EQ(b.scale, 1);
    EXPECT_DOUBLE_EQ(b.x, 0);
    // Nonsense sizes give an empty box rather than a division by zero.
    EXPECT_DOUBLE_EQ(fit_view(0, 1024, 768, 1024).w, 0);
}

TEST(GfxDisplayTest, ScreenPositionsMapBackIntoTheView) {
    const Letterbox b = fit_view(768, 1664, 768, 1024);
    struct Case {
        double vx, vy;
    };
    for (Case c : {Case{0, 0}, Case{767.5, 1663.5}, Case{384, 832}, Case{12.25, 99.75}}) {
        const double sx = b.x + c.vx * b.scale, sy = b.y + c.vy * b.scale;
        const ViewPoint p = screen_to_view(b, sx, sy);
        EXPECT_NEAR(p.x, c.vx, 1e-9);
        EXPECT_NEAR(p.y, c.vy, 1e-9);
        EXPECT_TRUE(p.inside);
    }
    EXPECT_FALSE(screen_to_view(b, b.x - 1, 10).inside);
    EXPECT_FALSE(screen_to_view(b, b.x + b.w + 1, 10).inside);
    EXPECT_FALSE(screen_to_view(Letterbox{}, 1, 1).inside);
}

}  // namespace
}  // namespace pelg::gfx::test
