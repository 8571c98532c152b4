// The hero's pictures as the built atlas holds them: the thirty class pictures under the
// names the hero index gives, each 28 frames of 32 x 32 laid out by facing, walk and swing,
// in the colours of its class line, the ranks and genders apart; the jump leaps, the
// tombstone, the shadow, the arrows and the shine. Also the compose recipes' features that
// the class pictures are built with (picks, named sequences and motions, painted layers,
// bases).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "art/art_support.hpp"
#include "progression/hero_index.hpp"

namespace pelg::art_test {
namespace {

namespace pr = pelg::progression;

// Every lookup goes through here, so a run without a built atlas reports the target to build. The
// check is an EXPECT because an ASSERT needs a function that returns void; callers stop themselves
// by asserting that the entry they looked up is not null.
const Atlas& atlas() {
    const Atlas& a = built_atlas();
    EXPECT_FALSE(a.pages.empty()) << "no atlas at " << atlas_dir() << " (build the pelgarune_art target)";
    return a;
}

constexpr int kFacings = 4, kPerFacing = 7;
// Gives the first frame of a facing's block of seven: block(3) is 21, so the frames toward the
// viewer are 21 to 27.
constexpr int block(int facing) { return kPerFacing * facing; }  // facing 0 right, 1 away, 2 left, 3 toward

std::string picture_of(int index) { return std::string(pr::hero_picture_name(index)); }

// Counts only pixels of alpha 255, in rows y0 up to but not including y1. The range is clamped to
// the picture, so the defaults cover all of it whatever its height.
int opaque_count(const Picture& p, int y0 = 0, int y1 = 1 << 20) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = 0; x < p.width; ++x) n += p.at(x, y).a == 255;
    return n;
}

struct Bounds {
    // The start values lie outside any picture used here, so the first visible pixel replaces all
    // four. As the edges are inclusive, a width is right - left + 1 and a middle (left + right +
    // 1) / 2.0: columns 5 to 26 give 22 wide and a middle of 16.0.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // inclusive; right < 0 when empty
};

// Takes in every pixel that is not wholly clear, so soft edges and the half-transparent shadow
// count here, though opaque_count passes over them.
Bounds bounds_of(const Picture& p) {
    Bounds b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y).a > 0) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The pixels in which two frames differ.
int difference(const Picture& a, const Picture& b) {
    // Compares pixel by pixel in storage order and stops at the end of the shorter picture, so the
    // count means something only for pictures of the same size.
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) n += !(a.pixels[i] == b.pixels[i]);
    return n;
}

// Opaque in b where a is clear, within rows [y0, y1).
int added(const Picture& a, const Picture& b, int y0, int y1) {
    // Works in one direction: pixels that a has and b lacks are not counted, nor are
    // half-transparent ones. The rows are not clamped, so both pictures must reach down to y1 and
    // b must be at least as wide as a.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.width; ++x) n += a.at(x, y).a == 0 && b.at(x, y).a == 255;
    return n;
}

// The match is exact and needs full opacity; a neighbouring shade or a blended edge pixel does not
// count.
bool holds_colour(const Picture& p, std::uint32_t rgb) {
    return std::any_of(p.pixels.begin(), p.pixels.end(), [&](const Pixel& q) { return q.a == 255 && q.rgb() == rgb; });
}

// ---- the class pictures -----------------------------------------------------------------

TEST(HeroArt, EveryHeroIndexNamesAPictureOf28FramesOf32AtArtScale4WithItsFeetOnTheOrigin) {
    // Gathers the names so that the size check after the loop can reveal two indices giving the
    // same one.
    std::set<std::string> names;
    for (int index = 0; index < pr::kHeroIndexCount; ++index) {
        std::string name = picture_of(index);
        SCOPED_TRACE(name);
        names.insert(name);
        const AtlasEntry* e = atlas().find(name);
        // Stops the test here, since everything below reads through the entry.
        ASSERT_NE(e, nullptr) << "hero index " << index << " has no picture in the atlas";
        EXPECT_EQ(e->frames, kFacings * kPerFacing);
        EXPECT_EQ(e->frame_w, 32);
        EXPECT_EQ(e->frame_h, 32);
        EXPECT_EQ(e->art_scale, 4);
        EXPECT_EQ(e->origin_x, 16);
        // With the origin at row 28 the soles belong on row 27, which is the bottom row expected
        // of each facing below.
        EXPECT_EQ(e->origin_y, 28);
        // Standing in every facing: the soles on the row just above the origin, the figure
        // centred on it and about 22 art pixels tall (the marks of the higher ranks rise above).
        for (int facing = 0; facing < kFacings; ++facing) {
            Bounds b = bounds_of(atlas().frame(*e, block(facing)));
            // An empty frame keeps the start values of Bounds, which would make the middle and the
            // height below meaningless.
            ASSERT_GE(b.right, 0) << "facing " << facing << " is empty";
            EXPECT_EQ(b.bottom, 27) << "facing " << facing;
            // The middle may lie anywhere from 13.5 to 18.5, which leaves room for what he holds
            // or wears on one side.
            EXPECT_NEAR((b.left + b.right + 1) / 2.0, 16.0, 2.5) << "facing " << facing;
            // A figure from row 6 to row 27 is 27 - 6 + 1 = 22 tall. The first rank may be 21 to
            // 23; the higher ranks have only a lower limit, because their marks add rows at the
            // top.
            int height = b.bottom - b.top + 1;
            if (pr::class_rank_of(index) == 0) {
                EXPECT_NEAR(height, 22, 1) << "facing " << facing;
            } else {
                EXPECT_GE(height, 21) << "facing " << facing;
            }
        }
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(pr::kHeroIndexCount)) << "two hero indices share a picture";
}

TEST(HeroArt, TheFourFacingsAndTheWalkAndSwingFramesDiffer) {
    for (int index = 0; index < pr::kHeroIndexCount; ++index) {
        const AtlasEntry* e = atlas().find(picture_of(index));
        ASSERT_NE(e, nullptr) << picture_of(index);
        SCOPED_TRACE(e->name);
        // Pairs each facing with the later ones only, six pairs in all, so no pair is compared
        // twice and none with itself.
        for (int a = 0; a < kFacings; ++a)
            for (int b = a + 1; b < kFacings; ++b)
                EXPECT_GT(difference(atlas().frame(*e, block(a)), atlas().frame(*e, block(b))), 20)
                    << "standing frames of facings " << a << " and " << b;
        for (int facing = 0; facing < kFacings; ++facing) {
            // Counts frames from the start of the current facing's block: frame(3) with facing 2
            // is atlas frame 17.
            auto frame = [&](int k) { return atlas().frame(*e, block(facing) + k); };
            // The walk: a step, a stand, the other step.
            EXPECT_GT(difference(frame(0), frame(1)), 0) << "facing " << facing << ": walk frames 0 and 1";
            // Frame 3 serves twice, as the walk's other step and as the start of the swing, so a
            // change to it affects both groups of checks.
            EXPECT_GT(difference(frame(1), frame(3)), 0) << "facing " << facing << ": walk frames 1 and 3";
            EXPECT_GT(difference(frame(0), frame(3)), 0) << "facing " << facing << ": walk frames 0 and 3";
            // The swing from frame 3 on: every frame a new pose of the arm.
            for (int k = 3; k < 6; ++k)
                EXPECT_GT(difference(frame(k), frame(k + 1)), 0) << "facing " << facing << ": swing frames " << k;
            // Every frame stands on the ground.
            for (int k = 0; k < kPerFacing; ++k)
                EXPECT_EQ(bounds_of(frame(k)).bottom, 27) << "facing " << facing << " frame " << k;
        }
    }
}

// The class lines' main colours, and the blue of the parts' cloth before it is painted.
struct LineColour {
    // Lets the test tell the noble line apart, whose colour needs different treatment.
    pr::ClassLine line;
    // Written as 0xRRGGBB, the form that holds_colour compares with.
    std::uint32_t main;
};
// The same value as the noble line's main colour, so finding it in a noble picture says nothing
// about whether painting took place.
constexpr std::uint32_t kTemplateCloth = 0x3a76d1;

TEST(HeroArt, EachPictureIsPaintedInTheColoursOfItsClassLine) {
    // The rows are looked up by the number of the ClassLine value, so they must stand in the order
    // of the enumeration; a new line needs its row at the matching place.
    const LineColour lines[] = {{pr::ClassLine::noble, 0x3a76d1},
                                {pr::ClassLine::rogue, 0x3a8f33},
                                {pr::ClassLine::fighter, 0x726d7a},
                                {pr::ClassLine::acolyte, 0xd8d4d9},
                                {pr::ClassLine::trickster, 0x8c4aa8}};
    for (int index = 0; index < pr::kHeroIndexCount; ++index) {
        const AtlasEntry* e = atlas().find(picture_of(index));
        ASSERT_NE(e, nullptr) << picture_of(index);
        const LineColour& c = lines[static_cast<int>(pr::class_line_of(index))];
        // The main colour is looked for only in the first frame toward the viewer, while the
        // search for leftover template cloth below goes through all frames.
        Picture front = atlas().frame(*e, block(3));
        EXPECT_TRUE(holds_colour(front, c.main)) << e->name << " lacks its line's colour";
        // Noble is left out because its proper colour is the template's own blue.
        if (c.line != pr::ClassLine::noble) {
            for (int f = 0; f < e->frames; ++f)
                EXPECT_FALSE(holds_colour(atlas().frame(*e, f), kTemplateCloth))
                    << e->name << " frame " << f << " is left unpainted";
        }
    }
}

TEST(HeroArt, RanksAndGendersReadApart) {
    for (int line = 0; line < pr::kClassLineCount; ++line) {
        for (int gender = 0; gender < 2; ++gender) {
            // Fetches the first frame toward the viewer for a rank. A lambda that returns a value
            // cannot use ASSERT, so a missing entry gives a blank 32 x 32 picture of the size
            // difference expects, and the entries of the first and third rank are asserted further
            // down.
            auto front = [&](int rank) {
                const AtlasEntry* e = atlas().find(picture_of(pr::hero_index(pr::ClassLine(line), gender, rank)));
                return e ? atlas().frame(*e, block(3)) : Picture(32, 32);
            };
            Picture first = front(0), second = front(1), third = front(2);
            SCOPED_TRACE(picture_of(pr::hero_index(pr::ClassLine(line), gender, 0)));
            // The second rank wears the line's mark on his head; the third a greater one ...
            EXPECT_GT(difference(first, second), 12) << "the second rank looks like the first";
            EXPECT_GT(difference(second, third), 12) << "the third rank looks like the second";
            // ... and a cape, which widens him below the shoulders, most of all seen from behind.
            const AtlasEntry* e3 = atlas().find(picture_of(pr::hero_index(pr::ClassLine(line), gender, 2)));
            const AtlasEntry* e1 = atlas().find(picture_of(pr::hero_index(pr::ClassLine(line), gender, 0)));
            // The entries themselves are needed here, as front returns only the frame toward the
            // viewer and the cape is also judged from behind.
            ASSERT_TRUE(e1 && e3);
            // Rows 16 to 27 run from below the shoulders to the soles, which keeps the greater
            // mark on the head out of the count. Only pixels clear at the first rank and opaque at
            // the third are counted, so recoloured clothing cannot pass for a cape.
            EXPECT_GT(added(first, third, 16, 28), 6) << "no cape at the third rank";
            EXPECT_GT(difference(atlas().frame(*e1, block(1)), atlas().frame(*e3, block(1))), 40)
                << "the cape does not show from behind";
        }
        for (int rank = 0; rank < pr::kRankCount; ++rank) {
            const AtlasEntry* prince = atlas().find(picture_of(pr::hero_index(pr::ClassLine(line), pr::kPrince, rank)));
            const AtlasEntry* princess =
                atlas().find(picture_of(pr::hero_index(pr::ClassLine(line), pr::kPrincess, rank)));
            ASSERT_TRUE(prince && princess);
            SCOPED_TRACE(princess->name);
            // Both are of the same line and rank, so what differs between them comes from the
            // gender alone.
            Picture m = atlas().frame(*prince, block(3)), f = atlas().frame(*princess, block(3));
            EXPECT_GT(difference(m, f), 30) << "the princess looks like the prince";
            // The princess: long hair down to her shoulders (hoods and helmets may cover it) and
            // a skirt wider than trousers (until a cape widens them both).
            if (rank == 0) {
                // Rows 11 to 18 are counted, and only where the prince is clear: hair drawn over
                // pixels he fills as well adds nothing.
                EXPECT_GT(added(m, f, 11, 19), 6) << "no long hair";
            }
            // Compares the opaque pixels of rows 22, 23 and 24; over the same three rows, more
            // pixels mean a wider figure.
            if (rank < 2) {
                EXPECT_GT(opaque_count(f, 22, 25), opaque_count(m, 22, 25)) << "no skirt";
            }
        }
    }
}

// ---- the other pictures of the hero -------------------------------------------------------

struct OtherPicture {
    // Also the source of the test's name, which leaves off the first four characters, so it must
    // be at least that long.
    const char* name;
    int frames, w, h;
    int origin_x, origin_y;
};

// Each row of the table at the instantiation below runs as a test of its own, so one wrong picture
// does not hide the others.
class HeroOtherPictures : public ::testing::TestWithParam<OtherPicture> {};

TEST_P(HeroOtherPictures, AreInTheAtlasWithTheirFramesAndOrigin) {
    const OtherPicture& c = GetParam();
    const AtlasEntry* e = atlas().find(c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->frames, c.frames);
    EXPECT_EQ(e->frame_w, c.w);
    EXPECT_EQ(e->frame_h, c.h);
    EXPECT_EQ(e->origin_x, c.origin_x);
    EXPECT_EQ(e->origin_y, c.origin_y);
    EXPECT_EQ(e->art_scale, 4);
    // Any visible pixel is enough, which lets the half-transparent shadow pass.
    for (int f = 0; f < e->frames; ++f)
        EXPECT_GT(bounds_of(atlas().frame(*e, f)).right, -1) << "frame " << f << " is empty";
}

// The last argument names each test by dropping the "spr_": "spr_arrow" becomes "arrow".
// GoogleTest wants these names unique and made of letters, digits and underscores, so a new row
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Pictures, HeroOtherPictures,
                         ::testing::Values(OtherPicture{"spr_thief_male_jump", 2, 32, 32, 16, 28},
                                           OtherPicture{"spr_thief_female_jump", 2, 32, 32, 16, 28},
                                           OtherPicture{"spr_ninja_male_jump", 2, 32, 32, 16, 28},
                                           OtherPicture{"spr_ninja_female_jump", 2, 32, 32, 16, 28},
                                           OtherPicture{"spr_tombstone", 1, 32, 32, 16, 28},
                                           OtherPicture{"spr_shadow_small", 1, 16, 8, 8, 4},
                                           OtherPicture{"spr_arrow", 8, 32, 32, 16, 16},
                                           OtherPicture{"spr_arrow_effect", 1, 32, 32, 16, 16},
                                           OtherPicture{"spr_player_shine", 1, 32, 32, 16, 24}),
                         [](const auto& info) { return std::string(info.param.name).substr(4); });

TEST(HeroArt, TheJumpRisesThenFallsInTheColoursOfTheRogue) {
    for (const char* name :
         {"spr_thief_male_jump", "spr_thief_female_jump", "spr_ninja_male_jump", "spr_ninja_female_jump"}) {
        const AtlasEntry* e = atlas().find(name);
        ASSERT_NE(e, nullptr) << name;
        // The order of the two frames matters: the check on the lowest point would fail if they
        // were exchanged.
        Picture rising = atlas().frame(*e, 0), falling = atlas().frame(*e, 1);
        EXPECT_GT(difference(rising, falling), 20) << name;
        // Rising, his knees are drawn up: his lowest point is above the ground of the falling frame.
        EXPECT_LT(bounds_of(rising).bottom, bounds_of(falling).bottom) << name;
        EXPECT_TRUE(holds_colour(rising, 0x3a8f33)) << name << " is not in the rogue's green";
    }
}

// The column holding the most opaque pixels (the leftmost of equals).
int tallest_column(const Picture& p) {
    // Returns -1 when no pixel is opaque. It counts pixels rather than measuring from top to
    // bottom, so gaps in a column lower its count.
    int best = -1, most = 0;
    for (int x = 0; x < p.width; ++x) {
        int n = 0;
        for (int y = 0; y < p.height; ++y) n += p.at(x, y).a == 255;
        // Strictly greater, so that a later column of equal height does not displace the earlier
        // one.
        if (n > most) {
            most = n;
            best = x;
        }
    }
    return best;
}

TEST(HeroArt, TheArrowsPointRightAndGrowThroughTheirFrames) {
    const AtlasEntry* e = atlas().find("spr_arrow");
    ASSERT_NE(e, nullptr);
    // Starting from 0 makes the first frame prove that it has at least one opaque pixel.
    int last = 0;
    for (int f = 0; f < e->frames; ++f) {
        Picture p = atlas().frame(*e, f);
        int n = opaque_count(p);
        // Equal counts fail too: each frame must add pixels to the one before.
        EXPECT_GT(n, last) << "frame " << f << " is not larger than the one before";
        last = n;
        // Centred on the origin, its head (its tallest column) not left of it.
        Bounds b = bounds_of(p);
        EXPECT_NEAR((b.left + b.right + 1) / 2.0, 16.0, 1.0) << "frame " << f;
        // Rows 14 to 17 give exactly 16.0 and rows 14 to 16 give 15.5, so an arrow an odd number
        // of rows tall still passes.
        EXPECT_NEAR((b.top + b.bottom + 1) / 2.0, 16.0, 0.5) << "frame " << f;
        EXPECT_GE(tallest_column(p), 16) << "frame " << f;
    }
    const AtlasEntry* effect = atlas().find("spr_arrow_effect");
    ASSERT_NE(effect, nullptr);
    // Stricter than for the arrows: column 16 itself does not do, the head must be at column 17 or
    // beyond.
    EXPECT_GT(tallest_column(atlas().frame(*effect, 0)), 16);
}

TEST(HeroArt, TheShadowIsHalfTransparentBlackRoundItsOrigin) {
    const AtlasEntry* e = atlas().find("spr_shadow_small");
    ASSERT_NE(e, nullptr);
    Picture p = atlas().frame(*e, 0);
    int shaded = 0;
    for (const Pixel& q : p.pixels) {
        // Clear pixels are skipped because their colour is never seen and need not be black.
        if (q.a == 0) continue;
        ++shaded;
        EXPECT_EQ(q.rgb(), 0u);
        // Out of 255, the limits 63 and 103 let the shadow cover about 25 to 40 percent of what
        // lies beneath.
        EXPECT_GE(q.a, 63);
        EXPECT_LE(q.a, 103);
    }
    EXPECT_GT(shaded, 30);
    Bounds b = bounds_of(p);
    // Compared doubled, so no half is rounded away and the centring must be exact: with the origin
    // at 8, columns 1 to 14 pass as 1 + 14 + 1 = 16.
    EXPECT_EQ(b.left + b.right + 1, 2 * e->origin_x);
    EXPECT_EQ(b.top + b.bottom + 1, 2 * e->origin_y);
}

TEST(HeroArt, TheShineLiesOverTheChestAsAGlow) {
    const AtlasEntry* shine = atlas().find("spr_player_shine");
    const AtlasEntry* hero = atlas().find(picture_of(0));
    ASSERT_TRUE(shine && hero);
    Picture p = atlas().frame(*shine, 0);
    int soft = 0;
    // Counts only the partly transparent pixels; a hard-edged picture would give 0.
    for (const Pixel& q : p.pixels) soft += q.a > 0 && q.a < 255;
    EXPECT_GT(soft, 20) << "no soft glow";
    // Drawn 16 view pixels (4 art pixels) above the hero's feet, its middle falls on his body.
    Bounds b = bounds_of(p);
    // Turns the shine's middle into a place in the hero's frame: subtracting the shine's origin
    // gives the offset from where it is drawn, and adding 16 and 28 moves that to the hero's
    // origin. With the shine's origin at 16,24, the sums -16 + 16 and -24 + 28 - 4 are both 0, so
    // the two pictures lie exactly on each other.
    int cx = (b.left + b.right + 1) / 2 - static_cast<int>(shine->origin_x) + 16;
    int cy = (b.top + b.bottom + 1) / 2 - static_cast<int>(shine->origin_y) + 28 - 4;
    // The single pixel under the middle must be fully opaque on the first hero picture, seen from
    // the front.
    EXPECT_EQ(atlas().frame(*hero, block(3)).at(cx, cy).a, 255)
        << "the shine's middle " << cx << "," << cy << " misses him";
}

TEST(HeroArt, TheTombstoneStandsOnTheOrigin) {
    const AtlasEntry* e = atlas().find("spr_tombstone");
    ASSERT_NE(e, nullptr);
    Bounds b = bounds_of(atlas().frame(*e, 0));
    // The bottom row is inclusive, so one is added: a stone ending at row 27 stands on an origin
    // of 28.
    EXPECT_EQ(b.bottom + 1, static_cast<int>(e->origin_y));
    EXPECT_NEAR((b.left + b.right + 1) / 2.0, e->origin_x, 1.0);
    EXPECT_GE(b.bottom - b.top + 1, 16);
}

// ---- the compose features of the class pictures -------------------------------------------

bool tools_built() { return std::filesystem::exists(tool("pelg_art_gen")); }

// A macro rather than a function, because ASSERT_TRUE returns only from the function it stands in,
// and here that must be the test itself. Without the generator the test fails; it is not skipped.
#define REQUIRE_GEN() ASSERT_TRUE(tools_built()) << "pelg_art_gen is not built in " << PELG_BINARY_DIR

// The same colours as the #rrggbb values in the recipes below; kGreen is what gets painted and
// kBlue what it becomes.
constexpr std::uint32_t kGreen = 0x3a8f33, kRed = 0xd13b3b, kGold = 0xf2c230, kBlue = 0x3a76d1;

// Runs the generator on a recipe in the test's own directory. The outputs are always out.png and
// out.d there, which is where the tests look for the picture and the list of dependencies.
ToolRun compose(const TempDir& dir, const std::string& recipe) {
    return run(quoted(tool("pelg_art_gen")) + " compose " + quoted(dir.file(recipe)) + " " +
               quoted(dir.file("out.png")) + " --depfile " + quoted(dir.file("out.d")));
}

// Two 2 x 2 parts: a strip of a red and a gold frame, and a green square.
void write_parts(const TempDir& dir) {
    // The strip's frame 0 is columns 0 and 1 in red, its frame 1 columns 2 and 3 in gold.
    Picture strip(4, 2), square(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            strip.at(x, y) = rgb(kRed);
            strip.at(2 + x, y) = rgb(kGold);
        }
    // Only the diagonal is filled, so the two clear corners let the tests see what lies under the
    // square.
    square.at(0, 0) = rgb(kGreen);
    square.at(1, 1) = rgb(kGreen);
    ASSERT_TRUE(write_png(dir.file("strip.png"), strip));
    ASSERT_TRUE(write_png(dir.file("square.png"), square));
}

TEST(HeroCompose, PicksNamedSequencesMotionsRepeatsAndPaintedLayersMakeTheSet) {
    REQUIRE_GEN();
    TempDir dir;
    write_parts(dir);
    // The sequence "1 - 0*2" spells out to 1, nothing, 0, 0 and the motion "0,0*2 1,1 1,0" to 0,0
    // then 0,0 then 1,1 then 1,0: one entry for each of the four frames.
    write_text(dir.file("layout.compose"),
               "# the layout, shared\nframe_size 3 3\nframes 4\nsequence order 1 - 0*2\nmotion drift 0,0*2 1,1 1,0\n");
    // Kept in a base of its own, so that the test also shows a paint line reaching the layers of
    // the recipe that names the base.
    write_text(dir.file("colours.compose"), "paint #3a8f33 #3a76d1\n");
    // Uses both bases: the strip takes its picks and offsets by name, the square writes its
    // offsets out. The square comes second and so lies on top.
    write_text(dir.file("set.compose"),
               "base layout.compose\nbase colours.compose\n"
               "layer strip.png strip 2 pick order offsets drift\n"
               "layer square.png painted offsets 1,1 0,0*3\n");
    ToolRun r = compose(dir, "set.compose");
    ASSERT_EQ(r.status, 0) << r.output;
    Picture out;
    ASSERT_TRUE(read_png(dir.file("out.png"), out));
    // Four frames of 3 x 3 side by side: 4 * 3 = 12 wide and one frame high.
    ASSERT_EQ(out.width, 12);
    ASSERT_EQ(out.height, 3);
    // Reads a pixel by its place within a frame: frame 2 at 1,0 is column 7 of the sheet.
    auto at = [&](int frame, int x, int y) { return out.at(3 * frame + x, y); };
    // Frame 0: the strip's second (gold) frame; the painted square moved by 1,1 and blue.
    EXPECT_EQ(at(0, 0, 0), rgb(kGold));
    // The unmoved gold frame covers 1,1 as well, so blue here shows that the later layer is drawn
    // over the earlier one.
    EXPECT_EQ(at(0, 1, 1), rgb(kBlue));
    EXPECT_EQ(at(0, 2, 2), rgb(kBlue));
    EXPECT_EQ(at(0, 2, 1).a, 0);
    // Frame 1: "-" leaves the strip out; only the square, unmoved.
    EXPECT_EQ(at(1, 0, 0), rgb(kBlue));
    // The strip would have filled this corner at offset 0,0, so its being clear proves that the
    // pick was left out.
    EXPECT_EQ(at(1, 1, 0).a, 0);
    EXPECT_EQ(at(1, 2, 2).a, 0);
    // Frame 2: the red frame moved by 1,1 under the square; frame 3 moved by 1,0.
    EXPECT_EQ(at(2, 0, 0), rgb(kBlue));
    // Moved by 1,1, the red frame covers 1,1 to 2,2; the square takes 1,1 and leaves 2,2 red.
    EXPECT_EQ(at(2, 2, 2), rgb(kRed));
    EXPECT_EQ(at(2, 0, 1).a, 0);
    // Moved by 1,0, the red frame reaches columns 1 and 2 of the top row, leaving 0,0 to the
    // square.
    EXPECT_EQ(at(3, 2, 0), rgb(kRed));
    EXPECT_EQ(at(3, 0, 0), rgb(kBlue));
    // Painting is the layer's own: the strip keeps its colours, and no green is left.
    for (const Pixel& q : out.pixels) EXPECT_FALSE(q.a && q.rgb() == kGreen);
    // The depfile must name the recipe, both bases and both images, so that a build can tell when
    // any of them changes. Only the file names are searched for, not their paths.
    std::string deps = read_text(dir.file("out.d"));
    for (const char* f : {"set.compose", "layout.compose", "colours.compose", "strip.png", "square.png"})
        EXPECT_NE(deps.find(f), std::string::npos) << deps;
}

TEST(HeroCompose, LayerFilesAreFoundBesideTheRecipeThatNamesThem) {
    REQUIRE_GEN();
    TempDir dir;
    std::filesystem::create_directories(dir.file("parts"));
    Picture dot(1, 1);
    dot.at(0, 0) = rgb(kRed);
    ASSERT_TRUE(write_png(dir.file("parts/dot.png"), dot));
    // The image is named without its directory and exists only in parts, so it is found only if
    // the search starts from figure.compose and not from set.compose.
    write_text(dir.file("parts/figure.compose"), "layer dot.png\n");
    // The base gives no frame size of its own; its layer is drawn in the 1 x 1 frame set here.
    write_text(dir.file("set.compose"), "frame_size 1 1\nbase parts/figure.compose\n");
    ToolRun r = compose(dir, "set.compose");
    ASSERT_EQ(r.status, 0) << r.output;
    Picture out;
    ASSERT_TRUE(read_png(dir.file("out.png"), out));
    EXPECT_EQ(out.at(0, 0), rgb(kRed));
}

struct ComposeError {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    // The whole recipe. It is written as r.compose beside strip.png and square.png.
    std::string text;
    // A piece of the expected output, not all of it; some cases give only the part that matters.
    std::string message;
};

class HeroComposeRefuses : public ::testing::TestWithParam<ComposeError> {};

TEST_P(HeroComposeRefuses, NamesTheFileAndLine) {
    REQUIRE_GEN();
    const ComposeError& c = GetParam();
    TempDir dir;
    write_parts(dir);
    write_text(dir.file("r.compose"), c.text);
    ToolRun r = compose(dir, "r.compose");
    // Any failing status will do; the message is what tells the cases apart.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // The directory is new for each case, so an out.png could only come from this run: a refused
    // recipe must leave no picture behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
}

// Lines are counted from 1, so the third line of a text is reported as r.compose:3. Picks count
// from 0, which makes 2 the first one beyond a strip of 2. The painted_twice case writes the same
// colour in small and capital letters, so the two must be taken as equal. base_in_a_circle depends
// on the recipe's file name, as it names itself as its base.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroComposeRefuses,
    ::testing::Values(
        ComposeError{"picks_short", "frame_size 2 2\nframes 3\nlayer strip.png strip 2 pick 0 1\n",
                     "r.compose:3: a layer with picks needs one for each of the 3 frames"},
        ComposeError{"pick_beyond_strip", "frame_size 2 2\nframes 2\nlayer strip.png strip 2 pick 0 2\n",
                     "r.compose:3: pick 2 is beyond the layer's strip of 2"},
        ComposeError{"unknown_sequence", "frame_size 2 2\nframes 2\nlayer strip.png strip 2 pick walk\n",
                     "r.compose:3: no sequence is named \"walk\""},
        ComposeError{"unknown_motion", "frame_size 2 2\nframes 2\nlayer strip.png offsets bob\n",
                     "r.compose:3: no motion is named \"bob\""},
        ComposeError{"bad_repeat", "frame_size 2 2\nframes 2\nlayer strip.png offsets 0,0*0\n",
                     "r.compose:3: an offset is written X,Y"},
        ComposeError{"repeat_too_long", "frame_size 2 2\nframes 2\nsequence s 0*9999\n",
                     "r.compose:3: \"0*9999\" is not a pick"},
        ComposeError{"painted_twice", "frame_size 2 2\npaint #3a8f33 #3a76d1\npaint #3A8F33 #d13b3b\nlayer strip.png\n",
                     "r.compose:3: #3a8f33 is painted twice"},
        ComposeError{"paint_not_a_colour", "frame_size 2 2\npaint green blue\n", "r.compose:2: a paint line is"},
        ComposeError{"unknown_option", "frame_size 2 2\nlayer strip.png mirrored\n",
                     "r.compose:2: expected strip, pick, offsets or painted"},
        ComposeError{"base_in_a_circle", "frame_size 2 2\nbase r.compose\n", "in a circle"},
        ComposeError{"missing_base", "frame_size 2 2\nbase nowhere.compose\n", "nowhere.compose"},
        ComposeError{"frames_changed_after_a_layer",
                     "frame_size 2 2\nframes 2\nlayer strip.png offsets 0,0 1,1\nframes 3\n",
                     "frames changed after it"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pelg::art_test
