// The art build's tools, run as the build runs them: the check that snaps a rasterised
// picture and holds it to the palette, the packer, and the generators.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "art/art_support.hpp"

namespace pelg::art_test {
namespace {

// Starts the art command line tools as child processes and judges them by exit status, printed
// text and the files they leave. A test draws small pictures or writes recipe text into its own
// TempDir, passes a command line to run(), then reads the result back with read_png, read_text or
// load_atlas. The parameterised suites have one test body per fixture and keep their cases in a
// table of structs below it. Only the contact sheet test at the end reads the built atlas. These
// three colours must stay in the palette, and SVG and recipe texts repeat them as hex strings.
constexpr std::uint32_t green = 0x3a8f33, red = 0xd13b3b, gold = 0xf2c230;

// One missing tool fails each test that asks, even a test that runs another of the three.
// pelg_contact_sheet is not among them; its own test looks for it.
bool tools_built() {
    return std::filesystem::exists(tool("pelg_art_check")) && std::filesystem::exists(tool("pelg_art_pack")) &&
           std::filesystem::exists(tool("pelg_art_gen"));
}

// A macro, because ASSERT_TRUE returns from the function it stands in. Inside a helper function it
// would leave only the helper, and the test would go on without its tools.
#define REQUIRE_TOOLS() \
    ASSERT_TRUE(tools_built()) << "the art tools are not built in " << PELG_BINARY_DIR << " (target pelgarune_art)"

// ---- pelg_art_check -------------------------------------------------------------

struct CheckCase {
    // The suite's name generator turns this into the test name, so two cases must still differ
    // once spaces and punctuation have become underscores.
    const char* what;
    int frames;  // of 4 x 4 each
    // x counts across the whole strip, not within a frame: in two frames of 4 x 4, x = 5 is column
    // 1 of frame 1.
    int x, y;    // the one pixel that differs from a clean palette picture
    Pixel pixel;
    bool glow;
    bool passes;
    // Stays empty for a case that passes, and the loop over the parts then checks nothing.
    std::vector<std::string> message;  // parts the error must name
};

class ArtCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ArtCheck, JudgesTheOnePixel) {
    REQUIRE_TOOLS();
    const CheckCase& c = GetParam();
    TempDir dir;
    Picture p(4 * c.frames, 4);
    // Each case puts its pixel in row 1 or lower, so this row stays whole and the judged pixel is
    // the only possible cause of a refusal.
    for (int x = 0; x < 4 * c.frames; ++x) p.at(x, 0) = rgb(green);  // a palette row; the rest clear
    p.at(c.x, c.y) = c.pixel;
    ASSERT_TRUE(write_png(dir.file("in.png"), p));
    // The --source name is only a label for messages: no board/thing.svg is written here, yet the
    // refusal must name it. The picture judged is in.png.
    ToolRun r = run(quoted(tool("pelg_art_check")) + " --source board/thing.svg --size 4x4 --frames " +
                    std::to_string(c.frames) + (c.glow ? " --glow " : " ") + quoted(dir.file("in.png")) + " " +
                    quoted(dir.file("out.png")));
    // Any status but 0 counts as a refusal, a crash or a bad option included. The message parts
    // below tell the right refusal from those.
    EXPECT_EQ(r.status == 0, c.passes) << r.output;
    EXPECT_EQ(std::filesystem::exists(dir.file("out.png")), c.passes) << "a failed check leaves no picture behind";
    for (const std::string& part : c.message)
        EXPECT_NE(r.output.find(part), std::string::npos) << part << "\n" << r.output;
}

// The shadow cases fence in the accepted black: alpha 64, 77 and 102 of 255 (about 25, 30 and 40
// percent) pass, while 25 and 180 (about 10 and 71 percent) fail, as does opaque black. The near
// miss differs from red by one step of blue, 3c against 3b, so matching must be exact. A glow may
// be partly transparent, but its colour still has to come from the palette.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtCheck,
    ::testing::Values(
        CheckCase{"palette colour", 1, 2, 2, rgb(red), false, true, {}},
        CheckCase{"off the palette, named with frame and colour",
                  2,
                  5,
                  3,
                  rgb(0x123456),
                  false,
                  false,
                  {"board/thing.svg", "pixel (5, 3)", "frame 1 at 1, 3", "#123456", "not in the palette"}},
        CheckCase{"near miss of a palette colour", 1, 1, 1, rgb(0xd13b3c), false, false, {"#d13b3c"}},
        CheckCase{"anti-aliased edge", 1, 3, 2, rgb(red, 128), false, false, {"pixel (3, 2)", "partly transparent"}},
        CheckCase{"shadow at 30 percent", 1, 1, 2, rgb(0x000000, 77), false, true, {}},
        CheckCase{"shadow at 25 percent", 1, 1, 2, rgb(0x000000, 64), false, true, {}},
        CheckCase{"shadow at 40 percent", 1, 1, 2, rgb(0x000000, 102), false, true, {}},
        CheckCase{"black too faint for a shadow", 1, 1, 2, rgb(0x000000, 25), false, false, {"partly transparent"}},
        CheckCase{"black too dark for a shadow", 1, 1, 2, rgb(0x000000, 180), false, false, {"partly transparent"}},
        CheckCase{"coloured shadow", 1, 1, 2, rgb(0x2a2433, 77), false, false, {"partly transparent"}},
        CheckCase{"glow in a glow picture", 1, 1, 2, rgb(gold, 100), true, true, {}},
        CheckCase{"glow of no palette colour", 1, 1, 2, rgb(0x00ff00, 100), true, false, {"glow", "#00ff00"}},
        CheckCase{"opaque black", 1, 1, 2, rgb(0x000000), false, false, {"#000000"}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "shadow at
        // 30 percent" becomes shadow_at_30_percent.
        std::string n = info.param.what;
        // The cast matters because std::isalnum is undefined for a negative char.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Rasterising can leave alpha one step off its end value. The check has to write 254 as 255 and 1
// as 0 instead of refusing them as partly transparent.
TEST(ArtCheckSnap, NearlyOpaqueAndNearlyClearPixelsBecomeExact) {
    REQUIRE_TOOLS();
    TempDir dir;
    Picture p(4, 4);
    p.at(0, 0) = rgb(red, 254);
    p.at(1, 0) = Pixel{200, 10, 10, 1};  // nearly clear, any colour
    ASSERT_TRUE(write_png(dir.file("in.png"), p));
    ToolRun r = run(quoted(tool("pelg_art_check")) + " --size 4x4 --frames 1 " + quoted(dir.file("in.png")) + " " +
                    quoted(dir.file("out.png")));
    ASSERT_EQ(r.status, 0) << r.output;
    Picture out;
    ASSERT_TRUE(read_png(dir.file("out.png"), out));
    EXPECT_EQ(out.at(0, 0), rgb(red));
    // The colour channels must be zeroed along with alpha, so that clear pixels are equal whatever
    // colour they had.
    EXPECT_EQ(out.at(1, 0), (Pixel{0, 0, 0, 0}));
}

// Two frames of 4 x 4 need a picture 8 wide, and this one is 12. It is blank, so no pixel can be
// the reason for the refusal, and the message has to give both the found and the wanted size.
TEST(ArtCheckSnap, SizeMustBeTheFramesTimesTheFrameSize) {
    REQUIRE_TOOLS();
    TempDir dir;
    ASSERT_TRUE(write_png(dir.file("in.png"), Picture(12, 4)));
    ToolRun r = run(quoted(tool("pelg_art_check")) + " --source a.svg --size 4x4 --frames 2 " +
                    quoted(dir.file("in.png")) + " " + quoted(dir.file("out.png")));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("12 x 4"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("2 frames of 4 x 4"), std::string::npos) << r.output;
}

// ---- SVG sources: the grid rules, and the rasteriser keeping them ----------------

struct SvgCase {
    // Used as the test name without any change, so it may hold only letters, digits and
    // underscores.
    const char* what;
    std::string svg;
    bool passes;
    // Empty when the case expects no particular text.
    std::string message;
};

class ArtCheckSvg : public ::testing::TestWithParam<SvgCase> {};

TEST_P(ArtCheckSvg, RasterisedWithoutAntiAliasing) {
    REQUIRE_TOOLS();
    const SvgCase& c = GetParam();
    TempDir dir;
    write_text(dir.file("pic.svg"), c.svg);
    // Needs rsvg-convert on the search path. Its status is asserted first, so a failed rasterising
    // is not mistaken for a refusal by the check.
    ToolRun raster = run("rsvg-convert -o " + quoted(dir.file("raw.png")) + " " + quoted(dir.file("pic.svg")));
    ASSERT_EQ(raster.status, 0) << raster.output;
    // With --svg the check gets the source text as well as the raster, which lets it answer with a
    // source line such as pic.svg:2 and not just a pixel.
    ToolRun r =
        run(quoted(tool("pelg_art_check")) + " --source pic.svg --size 16x16 --frames 1 --svg " +
            quoted(dir.file("pic.svg")) + " " + quoted(dir.file("raw.png")) + " " + quoted(dir.file("out.png")));
    EXPECT_EQ(r.status == 0, c.passes) << r.output;
    if (!c.message.empty()) {
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

const char* svg_head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\"";

// crisp_shapes also has a black rect of opacity 0.3, about alpha 77, which falls in the shadow
// range accepted above. off_the_palette keeps to the grid, so only its colour can be refused, at
// the pixel where its 1 x 1 rect lies.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtCheckSvg,
    ::testing::Values(
        SvgCase{"crisp_shapes",
                std::string(svg_head) +
                    " shape-rendering=\"crispEdges\">\n"
                    "<rect x=\"1\" y=\"1\" width=\"6\" height=\"3\" fill=\"#3a8f33\"/>\n"
                    "<circle cx=\"10\" cy=\"10\" r=\"4\" fill=\"#d13b3b\"/>\n"
                    "<polygon points=\"1,15 7,9 7,15\" fill=\"#f2c230\"/>\n"
                    "<rect x=\"9\" y=\"1\" width=\"5\" height=\"3\" fill=\"#000000\" fill-opacity=\"0.3\"/>\n</svg>\n",
                true, ""},
        SvgCase{"smooth_shapes",
                std::string(svg_head) + ">\n<circle cx=\"8\" cy=\"8\" r=\"5\" fill=\"#d13b3b\"/>\n</svg>\n", false,
                "crispEdges"},
        SvgCase{"off_the_grid",
                std::string(svg_head) + " shape-rendering=\"crispEdges\">\n"
                                        "<rect x=\"1.5\" y=\"1\" width=\"6\" height=\"3\" fill=\"#3a8f33\"/>\n</svg>\n",
                false, "pic.svg:2: x=\"1.5\""},
        SvgCase{"off_the_palette",
                std::string(svg_head) + " shape-rendering=\"crispEdges\">\n"
                                        "<rect x=\"2\" y=\"3\" width=\"1\" height=\"1\" fill=\"#ff00ff\"/>\n</svg>\n",
                false, "pixel (2, 3) has the colour #ff00ff"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- pelg_art_pack ----------------------------------------------------------------

Picture numbered_strip(int fw, int fh, int frames, std::uint8_t tag) {
    // Each pixel records its own place: tag in red, x in green, y in blue. x runs over the whole
    // strip, so frames of one sprite differ too. The remainder by 251 keeps the values within a
    // byte; the widest strip used is 128, so no column repeats.
    Picture p(fw * frames, fh);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw * frames; ++x)
            p.at(x, y) = Pixel{tag, static_cast<std::uint8_t>(x % 251), static_cast<std::uint8_t>(y % 251), 255};
    return p;
}

TEST(ArtPack, EveryFrameLandsOnItsPageWithItsOwnEdgeAround) {
    REQUIRE_TOOLS();
    TempDir dir;
    struct Source {
        std::string name;
        int fw, fh, frames;
        std::uint8_t tag;
        // Kept as text so that the index can be compared with it character by character; 0.5 must
        // not come back as 0.500000.
        std::string rest;  // origin, box, scale as written
    };
    std::vector<Source> sources = {{"spr_b", 32, 32, 3, 10, "16 16 0 0 32 32 4"},
                                   {"spr_a", 64, 32, 2, 20, "8 16 33 5 62 27 4"},
                                   {"spr_c", 7, 5, 1, 30, "0.5 2 1 1 6 4 1"}};
    std::string list;
    for (const Source& s : sources) {
        ASSERT_TRUE(write_png(dir.file(s.name + ".png"), numbered_strip(s.fw, s.fh, s.frames, s.tag)));
        // A list line is the word sprite and 12 fields: name, frame width, height, frame count,
        // the seven values in rest, and the picture's path.
        list += "sprite " + s.name + " " + std::to_string(s.fw) + " " + std::to_string(s.fh) + " " +
                std::to_string(s.frames) + " " + s.rest + " " + dir.file(s.name + ".png") + "\n";
    }
    write_text(dir.file("list"), list);
    ToolRun r = run(quoted(tool("pelg_art_pack")) + " " + quoted(dir.file("list")) + " " + quoted(dir.file("atlas")));
    ASSERT_EQ(r.status, 0) << r.output;

    Atlas atlas;
    ASSERT_TRUE(load_atlas(dir.file("atlas"), atlas));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(atlas.problems.empty()) << atlas.problems.front();
    ASSERT_EQ(atlas.pages.size(), 1u);
    EXPECT_EQ(atlas.page_sizes[0][0], atlas.pages[0].width);
    EXPECT_EQ(atlas.page_sizes[0][1], atlas.pages[0].height);
    EXPECT_LE(atlas.pages[0].width, 2048);

    // Sprite lines carry the list's fields unchanged.
    std::string index = read_text(dir.file("atlas/atlas.idx"));
    // The newline in the searched text pins the end of the line: the scale must come last, with
    // the list's picture path dropped.
    EXPECT_NE(index.find("sprite spr_a 64 32 2 8 16 33 5 62 27 4\n"), std::string::npos) << index;
    EXPECT_NE(index.find("sprite spr_c 7 5 1 0.5 2 1 1 6 4 1\n"), std::string::npos) << index;

    // Page positions taken so far, rings included, so a 32 x 32 frame claims 34 x 34 of them.
    // Pairs without a page number are enough because the atlas was asserted to have one page.
    std::set<std::pair<int, int>> covered;
    for (const Source& s : sources) {
        const AtlasEntry* e = atlas.find(s.name);
        ASSERT_NE(e, nullptr) << s.name;
        EXPECT_EQ(e->frame_lines, s.frames) << s.name;
        Picture strip = numbered_strip(s.fw, s.fh, s.frames, s.tag);
        const Picture& page = atlas.pages[0];
        for (int f = 0; f < s.frames; ++f) {
            // fx, fy is the top left of the frame proper; its ring begins one pixel further up and
            // left.
            auto [pg, fx, fy] = e->frame_at[static_cast<std::size_t>(f)];
            ASSERT_EQ(pg, 0);
            for (int y = -1; y <= s.fh; ++y) {
                // The clamp works within the frame before the frame's offset is added. For frame 1
                // of spr_b, x = -1 clamps to 0 and gives strip column 32, the frame's own edge,
                // not column 31, which belongs to frame 0.
                for (int x = -1; x <= s.fw; ++x) {
                    // Inside: the frame itself; the ring around it: a copy of the nearest edge pixel.
                    int sx = std::clamp(x, 0, s.fw - 1) + f * s.fw, sy = std::clamp(y, 0, s.fh - 1);
                    ASSERT_EQ(page.at(fx + x, fy + y), strip.at(sx, sy))
                        << s.name << " frame " << f << " at " << x << ", " << y;
                    // insert reports false for a position already present, so two frames or rings
                    // sharing a pixel are caught here even if their colours agree.
                    EXPECT_TRUE(covered.insert({fx + x, fy + y}).second)
                        << "frames overlap at " << fx + x << ", " << fy + y;
                }
            }
        }
    }
}

// Two pictures of 1200 side by side or stacked need 2400 pixels, beyond the limit of 2048, so each
// of the three has to get a page of its own.
TEST(ArtPack, PicturesBeyondOnePageOpenTheNextAndNoPageExceedsTheLimit) {
    REQUIRE_TOOLS();
    TempDir dir;
    std::string list;
    for (int i = 0; i < 3; ++i) {
        std::string name = "spr_big" + std::to_string(i);
        Picture p(1200, 1200);
        for (Pixel& q : p.pixels) q = rgb(green);
        ASSERT_TRUE(write_png(dir.file(name + ".png"), p));
        list += "sprite " + name + " 1200 1200 1 0 0 0 0 1200 1200 1 " + dir.file(name + ".png") + "\n";
    }
    write_text(dir.file("list"), list);
    // A page left over from an earlier, larger atlas must go.
    std::filesystem::create_directories(dir.file("atlas"));
    write_text(dir.file("atlas/page7.png"), "stale");
    ToolRun r = run(quoted(tool("pelg_art_pack")) + " " + quoted(dir.file("list")) + " " + quoted(dir.file("atlas")));
    ASSERT_EQ(r.status, 0) << r.output;
    Atlas atlas;
    ASSERT_TRUE(load_atlas(dir.file("atlas"), atlas));
    EXPECT_EQ(atlas.pages.size(), 3u);
    std::set<int> pages_used;
    // The first element of a frame's place is its page number. Three different numbers show that
    // no page was opened for nothing.
    for (const auto& [name, e] : atlas.sprites) pages_used.insert(e.frame_at[0][0]);
    EXPECT_EQ(pages_used.size(), 3u);
    for (const Picture& p : atlas.pages) {
        EXPECT_LE(p.width, 2048);
        EXPECT_LE(p.height, 2048);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("atlas/page7.png")));
}

struct PackRefusal {
    const char* what;
    std::string list;  // PNG stands for a 4 x 4 picture in the test folder
    std::string message;
};

class ArtPackRefuses : public ::testing::TestWithParam<PackRefusal> {};

// Each list has to be refused with its own message and without leaving an index, which a later
// build step could take for a finished atlas.
TEST_P(ArtPackRefuses, NamesTheProblem) {
    REQUIRE_TOOLS();
    const PackRefusal& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(write_png(dir.file("p.png"), Picture(4, 4)));
    std::string list = c.list;
    // Replaces placeholders until none is left, since named_twice has two. The search minds case,
    // so the p.png just put in is not found again.
    for (std::size_t at; (at = list.find("PNG")) != std::string::npos;) list.replace(at, 3, dir.file("p.png"));
    write_text(dir.file("list"), list);
    ToolRun r = run(quoted(tool("pelg_art_pack")) + " " + quoted(dir.file("list")) + " " + quoted(dir.file("atlas")));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("atlas/atlas.idx")));
}

// The picture is 4 x 4 throughout. larger_than_a_page asks for a 4000 wide frame, which does not
// fit that picture either, yet the page limit must be reported. missing_fields stops after 6 of
// the 12 fields, and not_a_number has its letter where the origin's x belongs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtPackRefuses,
    ::testing::Values(
        PackRefusal{"named_twice", "sprite spr_x 4 4 1 0 0 0 0 4 4 1 PNG\nsprite spr_x 4 4 1 0 0 0 0 4 4 1 PNG\n",
                    "spr_x: named twice"},
        PackRefusal{"wrong_size", "sprite spr_x 2 4 1 0 0 0 0 4 4 1 PNG\n", "not 1 frames of 2 x 4"},
        PackRefusal{"larger_than_a_page", "sprite spr_x 4000 4 1 0 0 0 0 4 4 1 PNG\n", "larger than an atlas page"},
        PackRefusal{"not_a_picture_name", "sprite tile 4 4 1 0 0 0 0 4 4 1 PNG\n", "start with spr_"},
        PackRefusal{"missing_fields", "sprite spr_x 4 4 1 0 0\n", "needs 12 fields"},
        PackRefusal{"not_a_number", "sprite spr_x 4 4 1 a 0 0 0 4 4 1 PNG\n", "\"a\" is not a number"}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- pelg_art_gen -----------------------------------------------------------------

TEST(ArtGenCompose, LayersAreLaidInOrderWithTheirFrameOffsetsAndStripFrames) {
    REQUIRE_TOOLS();
    TempDir dir;
    // marks is a strip of two 4 x 4 frames, clear but for one dot in each, so the body shows
    // through wherever there is no dot.
    Picture body(4, 4), marks(8, 4);
    for (Pixel& q : body.pixels) q = rgb(green);
    marks.at(0, 0) = rgb(red);   // strip frame 0: a red dot at the top left
    marks.at(4, 0) = rgb(gold);  // strip frame 1: a gold dot
    ASSERT_TRUE(write_png(dir.file("body.png"), body));
    ASSERT_TRUE(write_png(dir.file("marks.png"), marks));
    // Offsets are given one per output frame. The strip has two frames for three outputs, so
    // output frame 2 takes strip frame 2 % 2 = 0.
    write_text(dir.file("set.compose"),
               "# three frames\nframe_size 6 6\nframes 3\nlayer body.png offsets 0,0 1,0 2,2\nlayer marks.png strip 2 "
               "offsets 1,1 1,1 0,5\n");
    ToolRun r = run(quoted(tool("pelg_art_gen")) + " compose " + quoted(dir.file("set.compose")) + " " +
                    quoted(dir.file("out.png")) + " --depfile " + quoted(dir.file("out.d")));
    ASSERT_EQ(r.status, 0) << r.output;
    Picture out;
    ASSERT_TRUE(read_png(dir.file("out.png"), out));
    // Three frames of 6 x 6 laid side by side, so frame f starts at column 6 * f in the checks
    // below.
    ASSERT_EQ(out.width, 18);
    ASSERT_EQ(out.height, 6);
    // Frame 0: body at 0,0; the red mark over it at 1,1.
    EXPECT_EQ(out.at(0, 0), rgb(green));
    EXPECT_EQ(out.at(1, 1), rgb(red));
    // The body covers columns 0 to 3 here, so column 4 is still clear.
    EXPECT_EQ(out.at(4, 0).a, 0);
    // Frame 1: body moved right by one; the mark from the strip's second frame.
    EXPECT_EQ(out.at(6 + 0, 0).a, 0);
    EXPECT_EQ(out.at(6 + 4, 0), rgb(green));
    EXPECT_EQ(out.at(6 + 1, 1), rgb(gold));
    // Frame 2: the strip wraps to its first frame; parts beyond the frame are cut off.
    EXPECT_EQ(out.at(12 + 2, 2), rgb(green));
    // At offset 0,5 only the top row of the mark's four falls inside the 6 high frame, and its dot
    // is in that row.
    EXPECT_EQ(out.at(12 + 0, 5), rgb(red));
    EXPECT_EQ(out.at(12 + 5, 5), rgb(green));
    // The depfile has to name the recipe and both layers, so that a build reading it remakes the
    // picture when one of them changes.
    std::string deps = read_text(dir.file("out.d"));
    for (const char* f : {"set.compose", "body.png", "marks.png"}) EXPECT_NE(deps.find(f), std::string::npos) << deps;
}

TEST(ArtGenRemap, RepaintsNamedColoursAndKeepsOpacityAndTheRest) {
    REQUIRE_TOOLS();
    TempDir dir;
    Picture p(3, 1);
    p.at(0, 0) = rgb(green);
    p.at(1, 0) = rgb(red, 77);
    p.at(2, 0) = rgb(gold);
    ASSERT_TRUE(write_png(dir.file("in.png"), p));
    // In a map # opens both comments and colours, and the first line must be read as a comment.
    // The upper case #D13B3B has to match the picture's red all the same.
    write_text(dir.file("m.map"), "# green to blue, red to white\n#3a8f33 #3a76d1\n#D13B3B #ffffff\n");
    ToolRun r = run(quoted(tool("pelg_art_gen")) + " remap " + quoted(dir.file("in.png")) + " " +
                    quoted(dir.file("m.map")) + " " + quoted(dir.file("out.png")));
    ASSERT_EQ(r.status, 0) << r.output;
    Picture out;
    ASSERT_TRUE(read_png(dir.file("out.png"), out));
    EXPECT_EQ(out.at(0, 0), rgb(0x3a76d1));
    // Only the colour is replaced; alpha 77 comes through unchanged.
    EXPECT_EQ(out.at(1, 0), rgb(0xffffff, 77));
    EXPECT_EQ(out.at(2, 0), rgb(gold));
}

struct RecipeError {
    const char* what;
    std::string mode;  // tiles or compose
    std::string text;
    std::string message;
};

class ArtGenRefuses : public ::testing::TestWithParam<RecipeError> {};

// The recipe is saved as r.txt, the name the expected messages carry with the line number, and a
// refusal must not leave an output picture.
TEST_P(ArtGenRefuses, NamesTheFileAndLine) {
    REQUIRE_TOOLS();
    const RecipeError& c = GetParam();
    TempDir dir;
    write_text(dir.file("r.txt"), c.text);
    // The tiles mode takes one more word, sheet, between recipe and output. Any mode text other
    // than tiles runs as compose.
    std::string args = c.mode == "tiles" ? " tiles " + quoted(dir.file("r.txt")) + " sheet "
                                         : " compose " + quoted(dir.file("r.txt")) + " ";
    ToolRun r = run(quoted(tool("pelg_art_gen")) + args + quoted(dir.file("out.png")));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.png")));
}

// base_in_a_circle names r.txt, the very file it is saved as. In offsets_short and no_frame_size
// the layer a.png does not exist, yet the fault in the recipe is what must be reported. A slab of
// 7 is refused because 32 / 7 leaves a remainder.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtGenRefuses,
    ::testing::Values(
        RecipeError{"unknown_line", "tiles", "seed 3\ngrass #3a8f33\n", "r.txt:2: unknown line \"grass\""},
        RecipeError{"bad_colour", "tiles", "ground #3a8f33 #3a8f33 green\n", "r.txt:1: ground needs three colours"},
        RecipeError{"unknown_detail", "tiles", "detail dragons 2 #3a8f33\n", "r.txt:1: unknown detail dragons"},
        RecipeError{"slab_not_dividing", "tiles", "floor 7\n", "r.txt:1: the slab size must divide 32"},
        RecipeError{"shift_beyond_margin", "tiles", "shift 5 0\n", "r.txt:1: shift must stay within"},
        RecipeError{"base_in_a_circle", "tiles", "base r.txt\n", "in a circle"},
        RecipeError{"offsets_short", "compose", "frame_size 4 4\nframes 3\nlayer a.png offsets 0,0 1,1\n",
                    "r.txt:3: a layer with offsets needs one for each of the 3 frames"},
        RecipeError{"missing_layer", "compose", "frame_size 4 4\nlayer nowhere.png\n", "nowhere.png"},
        RecipeError{"no_frame_size", "compose", "layer a.png\n", "frame_size is missing"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pelg::art_test

namespace pelg::art_test {
namespace {

// ---- pelg_contact_sheet -----------------------------------------------------------

TEST(ArtContactSheet, ShowsEachPictureAtGameScaleUnderItsName) {
    ASSERT_TRUE(std::filesystem::exists(tool("pelg_contact_sheet")));
    // The pointer is used until the end of the test, so built_atlas() has to return an object that
    // outlives the call.
    const AtlasEntry* cursor = built_atlas().find("spr_cursor");
    ASSERT_NE(cursor, nullptr) << "no atlas at " << atlas_dir();
    TempDir dir;
    ToolRun r = run(quoted(tool("pelg_contact_sheet")) + " " + quoted(atlas_dir()) + " " +
                    quoted(dir.file("sheet.png")) + " --only spr_cursor --width 600");
    ASSERT_EQ(r.status, 0) << r.output;
    Picture sheet;
    ASSERT_TRUE(read_png(dir.file("sheet.png"), sheet));
    EXPECT_EQ(sheet.width, 600);
    // The first frame sits under its label; each art pixel is a block of art_scale x art_scale.
    Picture frame = built_atlas().frame(*cursor, 0);
    // The first picture starts after a margin of 12, and below it an 18 high label, so top is 30.
    // At scale 4, art pixel (1, 2) fills sheet columns 16 to 19 and rows 38 to 41.
    const int left = 12, top = 12 + 18, scale = static_cast<int>(cursor->art_scale);
    // Samples only the top left 4 x 4 of the frame, and there only opaque pixels, whose colour
    // must reach the sheet unchanged.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (frame.at(x, y).a == 255) {
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        ASSERT_EQ(sheet.at(left + x * scale + dx, top + y * scale + dy), frame.at(x, y))
                            << x << ", " << y;
            }
}

}  // namespace
}  // namespace pelg::art_test
