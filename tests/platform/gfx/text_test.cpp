// Text: measuring (real on every backend), line breaks, wrapping, alignment, and that every
// letter of the four languages renders.
#include <algorithm>
#include <filesystem>

#include "platform/gfx/font.hpp"
#include "platform/runtime/asset_paths.hpp"
#include "platform/gfx/text.hpp"
#include "gl_fixture.hpp"

namespace pelg::gfx::test {
namespace {

// Measuring runs on the null backend: logic tests lay text out with the real sizes.
class GfxTextMeasureTest : public ::testing::Test {
protected:
    // Draw state is global, so it is reset before measuring: string_width uses the current font,
    // and one left over from another test would change every size.
    void SetUp() override {
        set_renderer(nullptr);
        draw_reset();
        if (!fonts().available(font_text)) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Needed because a test may leave its own font selected, as the first one below does with its
    // size 48 font.
    void TearDown() override { draw_reset(); }
};

TEST_F(GfxTextMeasureTest, WidthsComeFromTheFont) {
    EXPECT_GT(string_width("WWWW"), 1.5 * string_width("iiii"));
    EXPECT_DOUBLE_EQ(string_width(""), 0);
    // A pair of letters is as wide as both alone plus the kerning between them, which may be
    // negative.
    EXPECT_DOUBLE_EQ(string_width("ab"), line_width(font_text, U"a") + line_width(font_text, U"b") +
                                             fonts().kerning(font_text, U'a', U'b'));
    // A font twice the size is about twice as wide.
    const FontId big = font_add("fnt_test_big", 48);
    // Measured before the font is switched, since string_width always uses the current one.
    const double small_w = string_width("Pelgarune");
    draw_set_font(big);
    EXPECT_NEAR(string_width("Pelgarune") / small_w, 2.0, 0.15);
    EXPECT_EQ(draw_get_font(), big);
    // Adding the same name and size again returns the existing id and makes no second font.
    EXPECT_EQ(font_add("fnt_test_big", 48), big);
    EXPECT_EQ(font_find("fnt_test_big"), big);
    EXPECT_EQ(font_find("fnt_nothing"), no_font);
}

TEST_F(GfxTextMeasureTest, HashBreaksLinesAndHeightCountsThem) {
    const double one = string_height("Ag");
    EXPECT_GT(one, 20);
    // Empty text still takes up one line, though its width is 0.
    EXPECT_DOUBLE_EQ(string_height(""), one);
    EXPECT_DOUBLE_EQ(string_height("a#b"), 2 * one);
    // Two breaks in a row keep the empty line between them: "a", "" and "b" make three.
    EXPECT_DOUBLE_EQ(string_height("a##b"), 3 * one);
    EXPECT_DOUBLE_EQ(string_height("a\nb"), 2 * one);
    // The width of several lines is that of the widest, not their sum.
    EXPECT_DOUBLE_EQ(string_width("short#a longer line"), string_width("a longer line"));
    // A separation of 40 replaces the font's line height, so three lines give 3 * 40 = 120; -1 as
    // the width means no wrapping.
    EXPECT_DOUBLE_EQ(string_height_ext("a#b#c", 40, -1), 120);
}

struct WrapCase {
    const char* name;
    const char* text;
    const char* wrap_after;  // the wrap width is this text's width
    std::vector<std::u32string> lines;
};

TEST_F(GfxTextMeasureTest, WrapsAtSpacesWithinTheWidth) {
    // The limit is inclusive: "one two" fits its own width. Adding " three" would exceed it, so
    // the line breaks there and the space at the break is dropped. A word wider than the limit is
    // not split.
    const std::vector<WrapCase> cases = {
        {"fits", "one two", "one two", {U"one two"}},
        {"breaks before the word that overflows", "one two three", "one two", {U"one two", U"three"}},
        {"several lines", "aa bb cc dd", "aa bb", {U"aa bb", U"cc dd"}},
        {"a long word stands alone", "a incomprehensibilities b", "a", {U"a", U"incomprehensibilities", U"b"}},
        {"hash breaks as well", "one#two three", "two three", {U"one", U"two three"}},
        {"letters beyond ASCII", "Größe über Straße", "Größe über", {U"Größe über", U"Straße"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taking the limit from measured text keeps the cases independent of the font's actual
        // pixel sizes.
        const double w = string_width(c.wrap_after);
        const TextBlock b = layout_text(font_text, c.text, -1, w);
        // Must stop on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(b.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(b.lines[i].text, c.lines[i]);
        EXPECT_DOUBLE_EQ(string_height_ext(c.text, -1, w), c.lines.size() * string_height("A"));
        double widest = 0;
        // The result can exceed the wrap width: in the long word case it is the width of
        // "incomprehensibilities", though the limit is that of "a".
        for (const auto& l : c.lines) widest = std::max(widest, line_width(font_text, l));
        EXPECT_DOUBLE_EQ(string_width_ext(c.text, -1, w), widest);
    }
}

// Offsets are added to the anchor, hence zero or negative. Each line shifts by its own width, not
// the block's; the 0.5 leaves room for rounding to whole pixels.
TEST_F(GfxTextMeasureTest, AlignmentOffsets) {
    const TextBlock b = layout_text(font_text, "wide line#x");
    EXPECT_DOUBLE_EQ(line_offset_x(b, 0, HAlign::left), 0);
    EXPECT_DOUBLE_EQ(line_offset_x(b, 0, HAlign::right), -b.lines[0].width);
    EXPECT_NEAR(line_offset_x(b, 1, HAlign::center), -b.lines[1].width / 2, 0.5);
    EXPECT_DOUBLE_EQ(block_offset_y(b, VAlign::top), 0);
    EXPECT_NEAR(block_offset_y(b, VAlign::middle), -b.height / 2, 0.5);
    EXPECT_DOUBLE_EQ(block_offset_y(b, VAlign::bottom), -b.height);
}

TEST_F(GfxTextMeasureTest, RestingStateIsLeftAndVerticallyCentred) {
    // Sets values that differ from the resting ones first, so the checks fail if draw_reset skips
    // one of them.
    draw_set_halign(HAlign::right);
    draw_set_valign(VAlign::bottom);
    draw_set_colour(c_red);
    draw_set_alpha(0.5);
    draw_reset();
    EXPECT_EQ(draw_get_halign(), HAlign::left);
    EXPECT_EQ(draw_get_valign(), VAlign::middle);
    EXPECT_EQ(draw_get_colour(), c_white);
    EXPECT_DOUBLE_EQ(draw_get_alpha(), 1);
    EXPECT_EQ(draw_get_font(), font_text);
}

TEST(GfxUtf8Test, DecodesAndSurvivesBrokenBytes) {
    // Covers sequences of one, two, three and four bytes.
    EXPECT_EQ(decode_utf8("aé€😀"), std::u32string(U"aé€😀"));
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    EXPECT_EQ(decode_utf8(std::string("a\xff"
                                      "b",
                                      3)),
              std::u32string(U"a\uFFFDb"));
    EXPECT_EQ(decode_utf8(std::string("\xc3", 1)), std::u32string(U"\uFFFD"));
    // A sequence cut short becomes one replacement character, and the byte that broke it is kept
    // as a letter of its own.
    EXPECT_EQ(decode_utf8(std::string("\xe2\x82z", 3)), std::u32string(U"\uFFFDz"));
    EXPECT_EQ(decode_utf8(std::string("\xc0\x80", 2)), std::u32string(U"\uFFFD"));  // overlong
}

TEST(GfxFontFileTest, TheBundledFontIsTheDefault) {
    EXPECT_EQ(default_font_file(), asset_dir() + "fonts/DejaVuSans.ttf");
    EXPECT_EQ(fonts().file(), default_font_file());
    EXPECT_TRUE(std::filesystem::exists(fonts().file())) << "the build copies it into its assets";
    EXPECT_TRUE(fonts().available(font_text));
}

// Swaps the global font file for one that does not exist. The checks before the restore are
// EXPECTs, which carry on after a failure, so the real file is put back for later tests.
TEST(GfxFontFileTest, MissingFontStillMeasuresAndDrawsNothing) {
    const std::string real = fonts().file();
    set_font_file("/nonexistent/font.ttf");
    const FontId f = font_add("fnt_test_missing", 20);
    EXPECT_FALSE(fonts().available(f));
    // Sizes stay positive without a font, so layout still works even though no glyph can be
    // rendered.
    EXPECT_GT(fonts().advance(f, U'a'), 0);
    EXPECT_GT(fonts().line_height(f), 0);
    GlyphImage img;
    EXPECT_FALSE(fonts().render(f, U'a', img));
    set_font_file(real);
    EXPECT_EQ(fonts().file(), real);
}

// ---------------------------------------------------------------- drawn text

using GfxTextDrawTest = GlTest;

// Inclusive pixel bounds. They start inverted, so the first lit pixel sets all four, and an x1
// still at -1 means nothing was lit.
struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};

// Looks at the red channel only, so the text must contain red, as white does. The threshold leaves
// out faint smoothed edges.
Box lit_box(const Image& img, int threshold = 64) {
    Box b;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.rgba[static_cast<std::size_t>((y * img.w + x) * 4)] > threshold) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

TEST_F(GfxTextDrawTest, WrappedTextFillsItsMeasuredSize) {
    const char* text = "The quick brown fox jumps over the lazy dog";
    const double wrap = 200;
    const double w = string_width_ext(text, -1, wrap), h = string_height_ext(text, -1, wrap);
    EXPECT_LE(w, wrap);
    EXPECT_DOUBLE_EQ(h, 3 * string_height("A"));

    gl_->begin_frame(c_black);
    // The resting alignment is vertically centred; top makes y = 60 the upper edge of the block.
    draw_set_valign(VAlign::top);
    draw_text_ext(50, 60, text, -1, wrap);
    draw_reset();
    // Read back before end_frame, while the frame just drawn is still current.
    const Box b = lit_box(gl_->read_screen());
    gl_->end_frame();
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.x0, 50);
    EXPECT_LE(b.x0, 53);
    // The left and right bounds allow a few pixels for the blank margins of the outer letters and
    // for smoothed edges.
    EXPECT_LE(b.x1, 50 + w + 1);
    EXPECT_GE(b.x1, 50 + w - 4);
    EXPECT_GE(b.y0, 60);
    EXPECT_LE(b.y1, 60 + h);
    EXPECT_GE(b.y1, 60 + h - 12);  // the last line's descenders ("lazy dog") reach near the bottom
}

TEST_F(GfxTextDrawTest, AlignmentAnchorsTheBlock) {
    struct Case {
        HAlign h;
        VAlign v;
        double want_cx, want_cy;  // where the block's centre lies relative to the anchor
    };
    const double w = string_width("MMMM"), h = string_height("MMMM");
    // The right and top case hangs the block to the left of and below the anchor, so its centre
    // lies at (-w / 2, h / 2).
    for (Case c : {Case{HAlign::left, VAlign::middle, w / 2, 0}, Case{HAlign::center, VAlign::middle, 0, 0},
                   Case{HAlign::right, VAlign::top, -w / 2, h / 2}, Case{HAlign::center, VAlign::bottom, 0, -h / 2}}) {
        gl_->begin_frame(c_black);
        draw_set_halign(c.h);
        draw_set_valign(c.v);
        draw_text(400, 500, "MMMM");
        draw_reset();
        const Box b = lit_box(gl_->read_screen());
        gl_->end_frame();
        ASSERT_FALSE(b.empty());
        // The bounds are inclusive, hence the + 1: columns 10 to 19 have their centre at (10 + 19
        // + 1) / 2 = 15.
        EXPECT_NEAR((b.x0 + b.x1 + 1) / 2.0 - 400, c.want_cx, 3);
        // Capitals sit above the line box's middle (room for descenders below).
        EXPECT_NEAR((b.y0 + b.y1 + 1) / 2.0 - 500, c.want_cy - 2, 5);
    }
}

TEST_F(GfxTextDrawTest, ColourAlphaAndTransform) {
    gl_->begin_frame(c_black);
    // A size of 96 makes the stem of "I" wide enough to sample solid colour at its middle; red at
    // half opacity over black then gives 128.
    draw_set_font(font_add("fnt_test_huge", 96));
    draw_text_colour(100, 200, "I", c_red, 0.5);
    const Px p = px(100 + static_cast<int>(string_width("I") / 2), 200);
    EXPECT_TRUE(near(p, {128, 0, 0, 255}, 4));
    // Doubled and turned a quarter counterclockwise about its anchor: "II" runs upward.
    draw_set_colour(c_white);
    draw_text_transformed(400, 600, "II", 2, 2, 90);
    draw_reset();
    const Image shot = gl_->read_screen();
    gl_->end_frame();
    // Counts bright pixels on both sides of the anchor's height. Text turned the wrong way would
    // land in the lower region, which starts 10 pixels down to leave a margin.
    int above = 0, below = 0;
    for (int y = 300; y < 600; ++y)
        for (int x = 300; x < 500; ++x)
            if (shot.rgba[static_cast<std::size_t>((y * shot.w + x) * 4)] > 200) ++above;
    for (int y = 610; y < 720; ++y)
        for (int x = 300; x < 500; ++x)
            if (shot.rgba[static_cast<std::size_t>((y * shot.w + x) * 4)] > 200) ++below;
    EXPECT_GT(above, 1000);
    EXPECT_EQ(below, 0);
}

// Every letter the four text tables use must draw something of its own (not the font's
// stand-in for a missing letter).
TEST_F(GfxTextDrawTest, EveryLetterOfTheFourLanguagesRenders) {
    const std::u32string letters =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        U"ÄÖÜäöüß"                           // German
        U"ÁÉÍÓÚÑÜáéíóúñü¿¡"                  // Spanish
        U"ÀÂÆÇÈÉÊËÎÏÔŒÙÛŸàâæçèéêëîïôœùûÿ«»"  // French
        U"’“”„–—…€";
    GlyphImage question;
    ASSERT_TRUE(fonts().render(font_text, U'?', question));
    for (char32_t c : letters) {
        GlyphImage img;
        ASSERT_TRUE(fonts().render(font_text, c, img)) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_GT(img.w * img.h, 0);
        if (c != U'?') {
            EXPECT_NE(img.alpha, question.alpha) << "U+" << std::hex << static_cast<unsigned>(c);
        }
        EXPECT_GT(fonts().advance(font_text, c), 0);
    }
    // And they reach the screen.
    gl_->begin_frame(c_black);
    draw_set_valign(VAlign::top);
    draw_text(10, 10, "äöüß éèêàç ñ¿¡ œÆ");
    draw_reset();
    const Box b = lit_box(gl_->read_screen());
    gl_->end_frame();
    ASSERT_FALSE(b.empty());
    // The lit width must agree with the measured one, so accented letters advance on screen as
    // they do in layout; 4 pixels allow for the outer margins.
    EXPECT_NEAR(b.x1 - b.x0, string_width("äöüß éèêàç ñ¿¡ œÆ"), 4);
}

}  // namespace
}  // namespace pelg::gfx::test
