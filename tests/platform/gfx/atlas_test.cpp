// The atlas index: what it gives the picture table, and how it treats bad records.
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/gfx/atlas.hpp"
#include "platform/runtime/sprites.hpp"
#include "gl_fixture.hpp"

namespace pelg::gfx::test {
namespace {

// Nine lines, and the count matters: the bad-record test appends a tenth and expects its number in
// the error. Two frames fit their pages to the last pixel: spr_tile's frame 2 ends at 32 + 32 = 64
// on page 1, and spr_title ends at 56 + 200 = 256 on page 0.
constexpr const char* good_index =
    "# made by the art packer\n"
    "page 0 page0.png 256 128\n"
    "page 1 page1.png 64 64\n"
    "sprite spr_tile 32 32 3 16 16 2 3 30 31 4\n"
    "frame spr_tile 0 0 0 0\n"
    "frame spr_tile 2 1 32 32\n"
    "frame spr_tile 1 0 32 0\n"
    "sprite spr_title 200 100 1 100.5 50 0 0 200 100 1\n"
    "frame spr_title 0 0 56 0\n";

TEST(GfxAtlasIndexTest, ReadsPagesSpritesAndFrames) {
    const AtlasIndex idx = parse_atlas_index(good_index);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(idx.errors.empty()) << idx.errors.front();
    ASSERT_EQ(idx.pages.size(), 2u);
    EXPECT_EQ(idx.pages[0].file, "page0.png");
    EXPECT_EQ(idx.pages[0].width, 256);
    EXPECT_EQ(idx.pages[1].number, 1);
    ASSERT_EQ(idx.sprites.size(), 2u);
    const AtlasSprite& tile = idx.sprites[0];
    EXPECT_EQ(tile.info.name, "spr_tile");
    EXPECT_EQ(tile.info.width, 32);
    EXPECT_EQ(tile.info.frames, 3);
    EXPECT_DOUBLE_EQ(tile.info.origin_x, 16);
    EXPECT_DOUBLE_EQ(tile.info.box_left, 2);
    EXPECT_DOUBLE_EQ(tile.info.box_top, 3);
    EXPECT_DOUBLE_EQ(tile.info.box_right, 30);
    EXPECT_DOUBLE_EQ(tile.info.box_bottom, 31);
    EXPECT_DOUBLE_EQ(tile.info.art_scale, 4);
    EXPECT_FALSE(tile.info.placeholder);
    ASSERT_EQ(tile.frames.size(), 3u);
    // Frame lines may come in any order.
    EXPECT_EQ(tile.frames[1].x, 32);
    EXPECT_EQ(tile.frames[2].page, 1);
    EXPECT_EQ(tile.frames[2].y, 32);
    EXPECT_DOUBLE_EQ(idx.sprites[1].info.origin_x, 100.5);
}

// The line is a std::string because one case holds a NUL byte, at which a plain C string would
// end. That case gives its length, 22, for the same reason.
struct BadCase {
    const char* name;
    std::string line;
};

TEST(GfxAtlasIndexTest, BadRecordsAreSkippedAndReported) {
    const std::vector<BadCase> cases = {
        {"unknown record", "picture spr_x 1 2"},
        {"page missing a field", "page 2 page2.png 64"},
        {"page too big", "page 2 page2.png 4096 64"},
        {"page file with a path", "page 2 ../page2.png 64 64"},
        {"page file with a NUL byte", std::string("page 2 page\0.png 64 64", 22)},
        {"page file with a control byte", "page 2 page\x01.png 64 64"},
        {"page listed twice", "page 0 other.png 64 64"},
        {"sprite with no frames", "sprite spr_x 8 8 0 0 0 0 0 8 8 1"},
        {"sprite with a zero art scale", "sprite spr_x 8 8 1 0 0 0 0 8 8 0"},
        {"sprite with text for a number", "sprite spr_x 8 eight 1 0 0 0 0 8 8 1"},
        {"sprite listed twice", "sprite spr_tile 8 8 1 0 0 0 0 8 8 1"},
        {"frame of an unknown sprite", "frame spr_none 0 0 0 0"},
        {"frame on an unknown page", "frame spr_title 0 9 0 0"},
        {"frame index out of range", "frame spr_tile 3 0 0 0"},
        {"frame outside its page", "frame spr_title 0 1 0 0"},
        {"frame listed twice", "frame spr_tile 0 0 64 0"},
        {"two spaces", "page  3 page3.png 64 64"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each bad line is added to an index that is otherwise good, so the single error must come
        // from it. Most cases break one rule: spr_title at 200 x 100 cannot fit on the 64 x 64
        // page 1, and spr_tile's three frames are numbered 0 to 2.
        const AtlasIndex idx = parse_atlas_index(std::string(good_index) + c.line + "\n");
        ASSERT_EQ(idx.errors.size(), 1u);
        // rfind with a start of 0 can match only at the beginning, so this tests that the message
        // starts with the line number.
        EXPECT_EQ(idx.errors[0].rfind("line 10: ", 0), 0u) << idx.errors[0];
        EXPECT_EQ(idx.pages.size(), 2u);
        EXPECT_EQ(idx.sprites.size(), 2u);
        // This matters most for the frame listed twice: the second record asks for x 64, and the
        // first must win.
        EXPECT_EQ(idx.sprites[0].frames[0].x, 0);  // the good records stand
    }
}

TEST(GfxAtlasIndexTest, SolidRectanglesAreReadAndBadOnesLeftOut) {
    // Rectangles are written left,top,right,bottom with semicolons between them, and "-" stands
    // for none. The sprite is 32 x 32, so a right edge of 33 is refused, as is 4,4,4,8, whose left
    // and right edges meet. One bad rectangle gives one error and an empty list.
    struct Case {
        const char* what;
        const char* solid;
        std::vector<FrameRect> want;
        bool error;
    } cases[] = {
        {"none", "-", {}, false},
        {"two", "0,9,32,23;9,0,23,8", {{0, 9, 32, 23}, {9, 0, 23, 8}}, false},
        {"one past the frame", "0,0,33,8", {}, true},
        {"an empty one", "4,4,4,8", {}, true},
        {"a part missing", "0,0,8", {}, true},
        {"not numbers", "a,b,c,d", {}, true},
        {"a sign", "-1,0,8,8", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AtlasIndex idx =
            parse_atlas_index(std::string("page 0 p.png 64 64\nsprite spr_a 32 32 1 16 16 0 0 32 32 4\n"
                                          "frame spr_a 0 0 0 0 0 0 0 32 32 4 ffffffffffffffff ") +
                              c.solid + "\n");
        EXPECT_EQ(idx.errors.size(), c.error ? 1u : 0u);
        const AtlasFrame& f = idx.sprites[0].frames[0];
        EXPECT_TRUE(f.has_parts);  // the rest of the record stands
        ASSERT_EQ(f.solid.size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(f.solid[i].left, c.want[i].left);
            EXPECT_EQ(f.solid[i].bottom, c.want[i].bottom);
        }
    }
}

// What is left of an area round a few covers: no pixel of it lost, none covered twice, none
// that a cover hides.
TEST(GfxAtlasTest, RectsOutsideCoversThePixelsNoCoverHidesOnceEach) {
    const FrameRect area{0, 0, 32, 32};
    // The cases cover no cover at all, covers that touch along an edge, covers that overlap, one
    // that reaches past the area to x 40, and one that hides everything.
    const std::vector<std::vector<FrameRect>> cases = {
        {},
        {{0, 9, 32, 23}},
        {{9, 9, 32, 19}, {9, 0, 23, 8}, {10, 19, 32, 21}},
        {{9, 9, 32, 23}, {9, 0, 23, 8}, {9, 24, 23, 32}, {0, 0, 40, 4}},
        {{0, 0, 32, 32}},
    };
    for (const auto& cover : cases) {
        SCOPED_TRACE(cover.size());
        // Counts how often each pixel is painted by the returned rectangles, which must stay
        // inside the area because the counters are indexed directly. A count of 2 would show an
        // overlap and a 0 outside the covers a gap.
        int seen[32][32] = {};
        for (const FrameRect& r : rects_outside(area, cover))
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) ++seen[y][x];
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool hidden = false;
                for (const FrameRect& c : cover) hidden |= x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                ASSERT_EQ(seen[y][x], hidden ? 0 : 1) << x << ", " << y;
            }
    }
}

TEST(GfxAtlasIndexTest, MissingFramesAreReportedAndAnythingParses) {
    const AtlasIndex idx =
        parse_atlas_index("page 0 p.png 64 64\r\nsprite spr_a 8 8 2 0 0 0 0 8 8 1\r\nframe spr_a 0 0 0 0\r\n");
    // The lines end in CR LF. A carriage return left on a number would spoil the record and add
    // errors, so exactly one error also shows that it is taken off. That error is for the second
    // frame, declared but not placed, which keeps page -1.
    ASSERT_EQ(idx.errors.size(), 1u);
    EXPECT_NE(idx.errors[0].find("no place for frame 1"), std::string::npos);
    EXPECT_EQ(idx.sprites[0].frames[1].page, -1);

    std::string noise;
    // 7919 is odd, so any 256 steps in a row give every byte value once, NUL and line feed among
    // them. The noise is the same on each run.
    for (int i = 0; i < 2000; ++i) noise += static_cast<char>((i * 7919) % 256);
    EXPECT_NO_THROW(parse_atlas_index(noise));
    EXPECT_TRUE(parse_atlas_index("").sprites.empty());
}

TEST(GfxAtlasTest, LoadingFillsThePictureTable) {
    TempDir dir;
    // The helper also loads the atlas it writes, so the pictures can be looked up at once.
    write_test_atlas(dir);
    const SpriteId quad = sprites().find("spr_quad");
    const SpriteInfo& q = sprites().info(quad);
    EXPECT_FALSE(q.placeholder);
    EXPECT_EQ(q.width, 4);
    EXPECT_EQ(q.frames, 2);
    EXPECT_DOUBLE_EQ(q.art_scale, 4);
    const AtlasFrame* f = atlas().frame(quad, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->x, 4);
    EXPECT_EQ(atlas().frame(quad, 2), nullptr);

    // A placeholder asked for before its art arrives becomes the real picture, same id.
    const SpriteId early = sprites().get("spr_atlas_test_late", 16, 16);
    EXPECT_TRUE(sprites().info(early).placeholder);
    // Adds the late picture to the same index file. It must be closed before load_atlas reads it,
    // or the text could still sit in the stream's buffer.
    FILE* idx = std::fopen(dir.file("atlas.idx").c_str(), "a");
    ASSERT_NE(idx, nullptr);
    std::fputs("sprite spr_atlas_test_late 4 4 1 0 0 0 0 4 4 4\nframe spr_atlas_test_late 0 0 0 0\n", idx);
    std::fclose(idx);
    ASSERT_TRUE(load_atlas(dir.str()));
    // Code that asked early keeps its id, so loading has to fill the existing entry in place: the
    // width goes from the placeholder's 16 to 4 while the id stays.
    EXPECT_EQ(sprites().find("spr_atlas_test_late"), early);
    EXPECT_FALSE(sprites().info(early).placeholder);
    EXPECT_EQ(sprites().info(early).width, 4);
    EXPECT_NE(atlas().frame(early, 0), nullptr);
    ASSERT_NE(atlas().page(1), nullptr);
    EXPECT_EQ(atlas().page(1)->file, "page1.png");
    EXPECT_EQ(atlas().folder(), dir.str());

    std::string error;
    EXPECT_FALSE(load_atlas(dir.file("nowhere"), &error));
    EXPECT_NE(error.find("atlas.idx"), std::string::npos);
}

// The installed game ships its index gzip-compressed; the build keeps it plain. Both load
// alike, and a compressed index cut short is refused with its name rather than half read.
TEST(GfxAtlasTest, ACompressedIndexLoadsAsThePlainOneAndADamagedOneIsRefused) {
    TempDir dir;
    write_test_atlas(dir);
    std::ostringstream plain;
    plain << std::ifstream(dir.file("atlas.idx"), std::ios::binary).rdbuf();
    // The extra sprite is only in the compressed text. Finding it later proves that the packed
    // index was read, and not that pictures remain from the plain load above.
    const std::string text = plain.str() +
                             "sprite spr_atlas_test_packed 4 4 1 0 0 0 0 4 4 4\n"
                             "frame spr_atlas_test_packed 0 0 0 0\n";
    gzFile out = gzopen(dir.file("atlas.idx").c_str(), "wb9");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(gzwrite(out, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
    // Closing writes out the last compressed block and the gzip trailer, so it has to succeed
    // before the file is loaded.
    ASSERT_EQ(gzclose(out), Z_OK);

    ASSERT_TRUE(load_atlas(dir.str()));
    const SpriteId packed = sprites().find("spr_atlas_test_packed");
    ASSERT_NE(atlas().frame(packed, 0), nullptr);
    EXPECT_EQ(sprites().info(packed).width, 4);
    EXPECT_NE(atlas().frame(sprites().find("spr_quad"), 1), nullptr);

    std::ostringstream packed_bytes;
    packed_bytes << std::ifstream(dir.file("atlas.idx"), std::ios::binary).rdbuf();
    const std::string whole = packed_bytes.str();
    // The temporary stream closes at the end of this statement, so the halved file is complete on
    // disk before the next load. Half a gzip file has lost its trailer, which holds the checksum
    // and length.
    std::ofstream(dir.file("atlas.idx"), std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    std::string error;
    EXPECT_FALSE(load_atlas(dir.str(), &error));
    EXPECT_NE(error.find("atlas.idx"), std::string::npos) << error;
}

TEST(GfxAtlasTest, FramesWrapAndAssetsAreFoundByTheEnvironment) {
    struct Case {
        double frame;
        int frames, want;
    };
    // The frame is floored and then wrapped upward: -0.5 floors to -1, which is frame 2 of 3.
    // 1e300 and NaN have no int value, so they cannot simply be cast; both give frame 0.
    for (Case c : {Case{0, 3, 0}, Case{2.99, 3, 2}, Case{3, 3, 0}, Case{-0.5, 3, 2}, Case{-3, 3, 0}, Case{7.2, 1, 0},
                   Case{1e300, 4, 0}, Case{std::nan(""), 4, 0}})
        EXPECT_EQ(wrap_frame(c.frame, c.frames), c.want) << c.frame;

    const char* old = std::getenv("PELG_ASSETS");
    // Copied at once, because setenv may invalidate the text that getenv pointed to. Afterwards
    // old serves only to tell whether the variable was set, so an unset one stays unset for later
    // tests.
    const std::string saved = old ? old : "";
    setenv("PELG_ASSETS", "/some/where", 1);
    EXPECT_EQ(atlas_dir(), "/some/where/atlas/");
    unsetenv("PELG_ASSETS");
    const std::string beside = atlas_dir();
    // "assets/atlas/" is 13 characters long. Only the ending is compared, since what stands before
    // it depends on where the test runs.
    EXPECT_EQ(beside.substr(beside.size() - 13), "assets/atlas/");
    if (old) setenv("PELG_ASSETS", saved.c_str(), 1);
}

}  // namespace
}  // namespace pelg::gfx::test
