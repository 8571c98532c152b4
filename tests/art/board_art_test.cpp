// The board's pictures as the built atlas holds them, judged from their pixels: the tile
// sheets' paths open exactly where the piece kinds open, the ground frames tile, and
// the cursor, the bridge and the Horde are there in the shape the game uses them.
#include <gtest/gtest.h>

#include <set>

#include "art/art_support.hpp"

namespace pelg::art_test {
namespace {

constexpr int cell = 32;
constexpr int band_low = 9, band_high = 22;  // the path's edge pixels; the fill lies between

enum Side { right, up, left, down };
using Open = std::array<bool, 4>;

// The openings of the piece kinds (straight, curve, tee, cross) by rotation 0, 90, 180,
// 270, as the board reads them: the pictures drawn turned must match.
const Open openings[4][4] = {
    {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}},  // straight
    {{1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}},  // curve
    {{1, 1, 0, 1}, {1, 1, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}},  // tee
    {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},  // cross
};

const char* const sheets[] = {
    "spr_tile_meadow",         "spr_tile_forest",         "spr_tile_cave",        "spr_tile_dark_forest",
    "spr_tile_ruins_exterior", "spr_tile_ruins_interior", "spr_tile_graveyard",   "spr_tile_swamp",
    "spr_tile_sea_1",          "spr_tile_sea_2",          "spr_tile_desert",      "spr_tile_snowfield",
    "spr_tile_temple",         "spr_tile_tower_dark",     "spr_tile_tower_light", "spr_tile_horde"};

const char* const worlds[] = {"meadow", "forest", "cave",      "dark_forest", "ruins", "graveyard", "swamp",
                              "sea",    "desert", "snowfield", "temple",      "tower", "horde"};

// Turns a frame counterclockwise on screen (y down) by a multiple of 90 degrees, the
// way the renderer turns a tile by its rotation.
Picture turned(const Picture& p, int degrees) {
    Picture out = p;
    for (int q = 0; q < degrees / 90; ++q) {
        Picture next(out.width, out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) next.at(x, y) = out.at(out.width - 1 - y, x);
        out = next;
    }
    return out;
}

// The pixels of one side's edge line, read along the side (top to bottom, left to right).
std::vector<Pixel> edge_line(const Picture& p, Side side, int depth = 0) {
    std::vector<Pixel> line;
    for (int i = 0; i < cell; ++i) {
        switch (side) {
        case right:
            line.push_back(p.at(cell - 1 - depth, i));
            break;
        case left:
            line.push_back(p.at(depth, i));
            break;
        case up:
            line.push_back(p.at(i, depth));
            break;
        case down:
            line.push_back(p.at(i, cell - 1 - depth));
            break;
        }
    }
    return line;
}

const Atlas& atlas() {
    const Atlas& a = built_atlas();
    EXPECT_FALSE(a.pages.empty()) << "no atlas at " << atlas_dir() << " (build the pelgarune_art target)";
    return a;
}

class ArtTileSheet : public ::testing::TestWithParam<const char*> {};

TEST_P(ArtTileSheet, IsOneCellAtFourTimesWithPathsGroundAndVariants) {
    const AtlasEntry* e = atlas().find(GetParam());
    ASSERT_NE(e, nullptr) << GetParam();
    EXPECT_EQ(e->frame_w, cell);
    EXPECT_EQ(e->frame_h, cell);
    EXPECT_EQ(e->art_scale, 4);
    EXPECT_EQ(e->origin_x, 16);
    EXPECT_EQ(e->origin_y, 16);
    EXPECT_GE(e->frames, 8) << "paths, the plain ground and at least three variants";
    if (std::string(GetParam()) == "spr_tile_snowfield") {
        EXPECT_GE(e->frames, 10) << "the mask frame 9";
    }
}

TEST_P(ArtTileSheet, PathsReachExactlyTheEdgesTheirKindOpensAtEveryRotation) {
    const AtlasEntry* e = atlas().find(GetParam());
    ASSERT_NE(e, nullptr);
    for (int kind = 0; kind < 4; ++kind) {
        Picture frame = atlas().frame(*e, kind);
        for (int rotation = 0; rotation < 360; rotation += 90) {
            Picture p = turned(frame, rotation);
            for (int side = 0; side < 4; ++side) {
                bool open = openings[kind][rotation / 90][side];
                for (int depth = 0; depth < 3; ++depth) {
                    std::vector<Pixel> line = edge_line(p, static_cast<Side>(side), depth);
                    for (int i = 0; i < cell; ++i) {
                        bool path_here = open && i >= band_low && i <= band_high;
                        ASSERT_EQ(line[static_cast<std::size_t>(i)].a == 255, path_here)
                            << GetParam() << " kind " << kind << " at " << rotation << ": side " << side << ", "
                            << depth << " pixels in, pixel " << i << (open ? " (open side)" : " (closed side)");
                    }
                }
            }
            // The way runs through the middle of the cell, where the hero walks.
            for (int y = 14; y < 18; ++y)
                for (int x = 14; x < 18; ++x) ASSERT_EQ(p.at(x, y).a, 255) << GetParam() << " kind " << kind;
        }
    }
}

TEST_P(ArtTileSheet, PathBandIsALighterFillBetweenTwoDarkerEdgePixels) {
    const AtlasEntry* e = atlas().find(GetParam());
    ASSERT_NE(e, nullptr);
    Picture straight = atlas().frame(*e, 0);
    for (int x = 0; x < cell; ++x) {
        Pixel top = straight.at(x, band_low), bottom = straight.at(x, band_high);
        EXPECT_EQ(top, bottom) << GetParam() << " column " << x << ": one edge colour on both sides";
        for (int y = band_low + 1; y < band_high; ++y)
            ASSERT_GT(straight.at(x, y).luminance(), top.luminance())
                << GetParam() << ": the fill at " << x << ", " << y << " is not lighter than its edge";
    }
    // Twelve pixels of fill: the pixels just outside the edges are ground (transparent here).
    EXPECT_EQ(straight.at(5, band_low - 1).a, 0);
    EXPECT_EQ(straight.at(5, band_high + 1).a, 0);
}

TEST_P(ArtTileSheet, GroundFramesAreOpaqueAndTheirBordersUseOnlyThePlainGroundsColours) {
    const AtlasEntry* e = atlas().find(GetParam());
    ASSERT_NE(e, nullptr);
    Picture plain = atlas().frame(*e, 4);
    std::set<std::uint32_t> ground;
    for (const Pixel& p : plain.pixels) ground.insert(p.rgb());
    EXPECT_LE(ground.size(), 4u) << GetParam() << ": the plain ground is a few shades, not a picture";
    for (int f = 4; f < e->frames; ++f) {
        Picture g = atlas().frame(*e, f);
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                ASSERT_EQ(g.at(x, y).a, 255) << GetParam() << " frame " << f << " at " << x << ", " << y;
                bool border = x < 2 || y < 2 || x >= cell - 2 || y >= cell - 2;
                // Details stay off the borders, so that any two ground frames meet cleanly.
                if (border) {
                    ASSERT_TRUE(ground.count(g.at(x, y).rgb()))
                        << GetParam() << " frame " << f << ": a detail touches the border at " << x << ", " << y;
                }
            }
        }
    }
}

TEST_P(ArtTileSheet, VariantsDifferFromThePlainGround) {
    const AtlasEntry* e = atlas().find(GetParam());
    ASSERT_NE(e, nullptr);
    Picture plain = atlas().frame(*e, 4);
    for (int f = 5; f < e->frames; ++f) {
        Picture v = atlas().frame(*e, f);
        EXPECT_NE(v.pixels, plain.pixels) << GetParam() << " frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, ArtTileSheet, ::testing::ValuesIn(sheets),
                         [](const auto& info) { return std::string(info.param).substr(4); });

TEST(ArtTileSheets, EachWorldHasItsOwnGroundAndPath) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> looks;
    for (const char* name : sheets) {
        const AtlasEntry* e = atlas().find(name);
        ASSERT_NE(e, nullptr) << name;
        std::string n = name;
        if (n == "spr_tile_sea_2") continue;  // the sea's second sheet is the first one moved
        Picture ground = atlas().frame(*e, 4), path = atlas().frame(*e, 0);
        std::map<std::uint32_t, int> count;
        for (const Pixel& p : ground.pixels) ++count[p.rgb()];
        std::uint32_t base = 0;
        int most = 0;
        for (auto [c, k] : count)
            if (k > most) most = k, base = c;
        EXPECT_TRUE(looks.insert({base, path.at(16, 16).rgb()}).second) << name << " looks like another world";
    }
}

TEST(ArtTileSheets, TheSeasSecondSheetIsTheFirstWithTheWaterMoved) {
    const AtlasEntry* a = atlas().find("spr_tile_sea_1");
    const AtlasEntry* b = atlas().find("spr_tile_sea_2");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->frames, b->frames);
    for (int f = 0; f < a->frames; ++f) {
        Picture pa = atlas().frame(*a, f), pb = atlas().frame(*b, f);
        EXPECT_NE(pa.pixels, pb.pixels) << "frame " << f << " does not move";
        for (int i = 0; i < cell * cell; ++i)
            ASSERT_EQ(pa.pixels[static_cast<std::size_t>(i)].a, pb.pixels[static_cast<std::size_t>(i)].a)
                << "frame " << f << ": the shape of the way must not move";
    }
}

TEST(ArtTileWorlds, EveryWorldHasAnOpaqueUndersideAndAnOverlayThatLeavesThePathClear) {
    for (const char* world : worlds) {
        const AtlasEntry* below = atlas().find(std::string("spr_tile_below_") + world);
        const AtlasEntry* over = atlas().find(std::string("spr_tile_overlay_") + world);
        ASSERT_TRUE(below && over) << world;
        for (const AtlasEntry* e : {below, over}) {
            EXPECT_EQ(e->frame_w, cell) << e->name;
            EXPECT_EQ(e->frame_h, cell) << e->name;
            EXPECT_EQ(e->art_scale, 4) << e->name;
        }
        Picture b = atlas().frame(*below, 0), o = atlas().frame(*over, 0);
        for (const Pixel& p : b.pixels) ASSERT_EQ(p.a, 255) << below->name;
        // The overlay is drawn unturned over every piece: nothing of it may lie where a
        // path can run (the band across the cell in both directions).
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                bool band = (x >= band_low && x <= band_high) || (y >= band_low && y <= band_high);
                if (band) {
                    ASSERT_EQ(o.at(x, y).a, 0) << over->name << " covers the path at " << x << ", " << y;
                }
            }
    }
}

TEST(ArtBoardPictures, CursorHasThePickAndRefusalMarksOverOneCell) {
    const AtlasEntry* e = atlas().find("spr_cursor");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->frames, 2);
    EXPECT_EQ(e->frame_w, cell);
    EXPECT_EQ(e->frame_h, cell);
    EXPECT_EQ(e->origin_x, 16);
    EXPECT_EQ(e->origin_y, 16);
    // The footprint tests use the cursor's box as the square of one cell.
    EXPECT_EQ(e->box_l, 0);
    EXPECT_EQ(e->box_t, 0);
    EXPECT_EQ(e->box_r, cell);
    EXPECT_EQ(e->box_b, cell);
    Picture pick = atlas().frame(*e, 0), refuse = atlas().frame(*e, 1);
    EXPECT_NE(pick.pixels, refuse.pixels);
    // The pick mark frames the tile and leaves its middle to be seen.
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) ASSERT_EQ(pick.at(x, y).a, 0) << x << ", " << y;
    EXPECT_EQ(pick.at(0, 0).a, 255);
    EXPECT_EQ(pick.at(31, 31).a, 255);
    // The refusal mark also crosses out the middle.
    EXPECT_EQ(refuse.at(15, 15).a, 255);
}

TEST(ArtBoardPictures, BridgeSpansRightToLeftAtRotationZero) {
    const AtlasEntry* e = atlas().find("spr_swamp_bridge");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->frame_w, cell);
    EXPECT_EQ(e->frame_h, cell);
    Picture p = atlas().frame(*e, 0);
    for (int y = band_low; y <= band_high; ++y) {
        EXPECT_EQ(p.at(0, y).a, 255) << y;
        EXPECT_EQ(p.at(cell - 1, y).a, 255) << y;
    }
    for (int x = 0; x < cell; ++x) {
        EXPECT_EQ(p.at(x, 0).a, 0) << x;
        EXPECT_EQ(p.at(x, cell - 1).a, 0) << x;
    }
}

TEST(ArtHordePictures, HandsReachAndDrawBackAndFacesAnimate) {
    const AtlasEntry* hand = atlas().find("spr_hordling_hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->frames, 2);
    EXPECT_NE(atlas().frame(*hand, 0).pixels, atlas().frame(*hand, 1).pixels);
    // The box that catches the hero lies in the frame, ahead of the origin (the hand points right).
    EXPECT_GT(hand->box_l, hand->origin_x);
    EXPECT_LE(hand->box_r, hand->frame_w);
    const AtlasEntry* face = atlas().find("spr_horde_face");
    ASSERT_NE(face, nullptr);
    EXPECT_GE(face->frames, 2);
    for (int f = 1; f < face->frames; ++f)
        EXPECT_NE(atlas().frame(*face, f).pixels, atlas().frame(*face, f - 1).pixels);
    for (const char* name : {"spr_horde_smoke", "spr_horde_band", "spr_world_map_horde_cloud"})
        EXPECT_NE(atlas().find(name), nullptr) << name;
}

}  // namespace
}  // namespace pelg::art_test
