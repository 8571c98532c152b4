// The frame's pictures as the built atlas holds them, judged from their pixels and laid out
// the way the game lays them: panels, bars and buttons meet without seams, the digits are ten
// tintable figures, the light masks fade from full light to nothing, the pointer and the hint
// hand point at their origin, the walking figures stand on theirs, and the tiled layers tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "art/art_support.hpp"

namespace pelg::art_test {
namespace {

const Atlas& atlas() {
    const Atlas& a = built_atlas();
    EXPECT_FALSE(a.pages.empty()) << "no atlas at " << atlas_dir() << " (build the pelgarune_art target)";
    return a;
}

// Turned counterclockwise on screen (y down) by a multiple of 90 degrees, as the renderer
// turns a picture by its angle.
Picture turned(const Picture& p, int degrees) {
    Picture out = p;
    for (int q = 0; q < ((degrees / 90) % 4 + 4) % 4; ++q) {
        Picture next(out.height, out.width);
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) next.at(x, y) = out.at(out.width - 1 - y, x);
        out = next;
    }
    return out;
}

void paste(Picture& canvas, const Picture& piece, int x0, int y0) {
    for (int y = 0; y < piece.height; ++y)
        for (int x = 0; x < piece.width; ++x) canvas.at(x0 + x, y0 + y) = piece.at(x, y);
}

std::vector<Pixel> column(const Picture& p, int x) {
    std::vector<Pixel> out;
    for (int y = 0; y < p.height; ++y) out.push_back(p.at(x, y));
    return out;
}

std::vector<Pixel> row(const Picture& p, int y) {
    std::vector<Pixel> out;
    for (int x = 0; x < p.width; ++x) out.push_back(p.at(x, y));
    return out;
}

bool is_gold(const Pixel& p) {
    static const std::set<std::uint32_t> gold = {0x8a4a12, 0xd98a1f, 0xf2c230, 0xfff08a};
    return p.a == 255 && gold.count(p.rgb());
}

// Grey, with no colour to speak of: a tint gives it its colour.
bool neutral(const Pixel& p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) <= 16; }

// The message box of w x h pieces, each turned into its place as the box draws it:
// frame 0 corner, 1 edge, 2 fill.
Picture lay_box(const AtlasEntry& e, int w, int h) {
    const int n = e.frame_w;
    Picture out(n * w, n * h);
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            int frame = 2, angle = 90;
            if (i == 0) {
                frame = (j == 0 || j == h - 1) ? 0 : 1;
                angle = (j == h - 1 && h > 1) ? 90 : 0;
            } else if (i == w - 1) {
                frame = (j == 0 || j == h - 1) ? 0 : 1;
                angle = j == 0 ? 270 : 180;
            } else {
                frame = (j == 0 || j == h - 1) ? 1 : 2;
                angle = j == 0 ? 270 : 90;
            }
            paste(out, turned(atlas().frame(e, frame), angle), n * i, n * j);
        }
    }
    return out;
}

// The seams between pieces n pixels wide: the lines either side of each seam are the same,
// so the trim runs on and the inside shows no break whichever pieces meet.
void expect_seamless(const Picture& p, int n, const std::string& what) {
    for (int x = n; x < p.width; x += n)
        EXPECT_EQ(column(p, x - 1), column(p, x)) << what << ": a seam shows at x " << x;
    for (int y = n; y < p.height; y += n) EXPECT_EQ(row(p, y - 1), row(p, y)) << what << ": a seam shows at y " << y;
}

// Every pixel is opaque but for a few cut off each outer corner to round it.
void expect_solid_but_round_corners(const Picture& p, const std::string& what) {
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            int cx = std::min(x, p.width - 1 - x), cy = std::min(y, p.height - 1 - y);
            if (cx + cy < 3) continue;  // the rounding of a corner
            ASSERT_EQ(p.at(x, y).a, 255) << what << ": a hole at " << x << ", " << y;
        }
    }
}

TEST(ArtFramePanels, MessageBoxPiecesMeetWithoutSeamsAtEverySize) {
    const AtlasEntry* e = atlas().find("spr_message_box");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->frames, 3) << "corner, edge and fill";
    ASSERT_EQ(e->frame_w, e->frame_h) << "the pieces are turned, so they are square";
    EXPECT_EQ(e->frame_w * e->art_scale, 64) << "the box is laid in cells of 64 pixels";
    EXPECT_EQ(e->origin_x * 2, e->frame_w) << "each piece is drawn centred on its cell";
    EXPECT_EQ(e->origin_y * 2, e->frame_h);
    for (auto [w, h] : {std::pair{2, 2}, {3, 3}, {6, 8}, {5, 2}, {2, 6}, {12, 3}}) {
        std::string what = "a box of " + std::to_string(w) + " x " + std::to_string(h);
        Picture box = lay_box(*e, w, h);
        expect_seamless(box, e->frame_w, what);
        expect_solid_but_round_corners(box, what);
    }
}

TEST(ArtFramePanels, MessageBoxTextStartsInsideTheTrim) {
    // The text is anchored 8 view pixels right of and above the centre of the top-left cell.
    const AtlasEntry* e = atlas().find("spr_message_box");
    ASSERT_NE(e, nullptr);
    Picture box = lay_box(*e, 6, 4);
    const int x0 = static_cast<int>(e->origin_x + 8 / e->art_scale),
              y0 = static_cast<int>(e->origin_y - 8 / e->art_scale);
    for (int y = y0; y < box.height - y0; ++y)
        for (int x = x0; x < box.width - x0; ++x)
            ASSERT_FALSE(is_gold(box.at(x, y))) << "the trim reaches under the text at " << x << ", " << y;
}

struct RowCase {
    const char* name;
    int frames;
    int first, middle, last;  // the frames of the left end, the middle and the right end
    int last_angle;           // how far the right end is turned
    int piece_view;           // the width of a piece on screen
    bool centred;             // drawn centred on its place (else from its left edge, on the middle line)
    int text_rows;            // art rows at least between the trims, where the caption goes
};

const RowCase rows[] = {
    {"spr_message_line", 2, 0, 1, 0, 180, 64, true, 8},
    {"spr_text_button", 3, 0, 1, 2, 0, 96, false, 12},
    {"spr_achievement", 3, 0, 1, 2, 0, 64, true, 7},
};

class ArtFrameRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(ArtFrameRow, PiecesMeetWithoutSeamsAndLeaveRoomForTheText) {
    const RowCase& c = GetParam();
    const AtlasEntry* e = atlas().find(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    ASSERT_EQ(e->frames, c.frames) << c.name;
    EXPECT_EQ(e->frame_w * e->art_scale, c.piece_view) << c.name;
    if (c.centred) {
        EXPECT_EQ(e->origin_x * 2, e->frame_w) << c.name;
    } else {
        EXPECT_EQ(e->origin_x, 0) << c.name << ": piece i is drawn at x + width i, the caption at the row's centre";
    }
    EXPECT_EQ(e->origin_y * 2, e->frame_h) << c.name;
    for (int count : {2, 3, 5, 12}) {
        Picture bar(e->frame_w * count, e->frame_h);
        for (int i = 0; i < count; ++i) {
            Picture piece = i == 0           ? atlas().frame(*e, c.first)
                            : i == count - 1 ? turned(atlas().frame(*e, c.last), c.last_angle)
                                             : atlas().frame(*e, c.middle);
            paste(bar, piece, e->frame_w * i, 0);
        }
        std::string what = std::string(c.name) + " of " + std::to_string(count) + " pieces";
        for (int x = e->frame_w; x < bar.width; x += e->frame_w)
            EXPECT_EQ(column(bar, x - 1), column(bar, x)) << what << ": a seam shows at x " << x;
    }
    // The caption's band: between the last gold row of the top trim and the first of the bottom one.
    Picture middle = atlas().frame(*e, c.middle);
    const int x = e->frame_w / 2;
    int top = -1, bottom = e->frame_h;
    for (int y = 0; y < e->frame_h / 2; ++y)
        if (is_gold(middle.at(x, y))) top = y;
    for (int y = e->frame_h - 1; y >= e->frame_h / 2; --y)
        if (is_gold(middle.at(x, y))) bottom = y;
    EXPECT_GE(bottom - top - 1, c.text_rows) << c.name << ": the trims crowd the caption";
    for (int y = top + 1; y < bottom; ++y) EXPECT_EQ(middle.at(x, y).a, 255) << c.name << " row " << y;
}

INSTANTIATE_TEST_SUITE_P(Rows, ArtFrameRow, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name).substr(4); });

class ArtFrameDigits : public ::testing::TestWithParam<const char*> {};

TEST_P(ArtFrameDigits, TenWhiteFiguresCentredOnTheOrigin) {
    const AtlasEntry* e = atlas().find(GetParam());
    ASSERT_NE(e, nullptr) << GetParam();
    ASSERT_EQ(e->frames, 10) << "frame n shows the digit n";
    for (int f = 0; f < 10; ++f) {
        Picture d = atlas().frame(*e, f);
        for (int g = 0; g < f; ++g)
            EXPECT_NE(d.pixels, atlas().frame(*e, g).pixels)
                << GetParam() << ": the digits " << g << " and " << f << " look alike";
        int left = d.width, right = -1, top = d.height, bottom = -1, brightest = 0;
        for (int y = 0; y < d.height; ++y) {
            for (int x = 0; x < d.width; ++x) {
                const Pixel& p = d.at(x, y);
                if (p.a == 0) continue;
                // The number's colour (red for damage, cyan for healing) tints the picture.
                ASSERT_TRUE(neutral(p)) << GetParam() << " digit " << f << " is coloured at " << x << ", " << y;
                brightest = std::max<int>(brightest, p.r);
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << GetParam() << ": the digit " << f << " is empty";
        EXPECT_GE(brightest, 0xd8) << GetParam() << ": too dark for a tint to show";
        // Digits stand side by side one picture width apart, each centred on its place.
        EXPECT_NEAR((left + right + 1) / 2.0, e->origin_x, 0.5) << GetParam() << " digit " << f;
        EXPECT_NEAR((top + bottom + 1) / 2.0, e->origin_y, 1.0) << GetParam() << " digit " << f;
        EXPECT_GE(right - left + 1, e->frame_w - 2) << GetParam() << " digit " << f << ": too much room between digits";
    }
}

INSTANTIATE_TEST_SUITE_P(Digits, ArtFrameDigits, ::testing::Values("spr_damage_digits", "spr_damage_digits_big"),
                         [](const auto& info) { return std::string(info.param).substr(4); });

TEST(ArtFrameDigits, TheCriticalDigitsAreTheBiggerOnes) {
    const AtlasEntry* normal = atlas().find("spr_damage_digits");
    const AtlasEntry* big = atlas().find("spr_damage_digits_big");
    ASSERT_TRUE(normal && big);
    EXPECT_GT(big->frame_w * big->art_scale, normal->frame_w * normal->art_scale);
    EXPECT_GT(big->frame_h * big->art_scale, normal->frame_h * normal->art_scale);
}

class ArtLightMask : public ::testing::TestWithParam<const char*> {};

TEST_P(ArtLightMask, BrightInTheMiddleFadingToNothingAtTheRim) {
    const AtlasEntry* e = atlas().find(GetParam());
    ASSERT_NE(e, nullptr) << GetParam();
    ASSERT_EQ(e->frame_w, e->frame_h) << "a round light";
    const int n = e->frame_w;
    const double r = n / 2.0;
    EXPECT_EQ(e->origin_x, r) << "lights are centred on their source";
    EXPECT_EQ(e->origin_y, r);
    Picture p = atlas().frame(*e, 0);
    EXPECT_GE(p.at(n / 2, n / 2).a, 250) << GetParam() << ": the middle is not fully lit";
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Pixel& q = p.at(x, y);
            if (q.a > 0) {
                // White: the tint alone colours the light, and a black tint clears only opacity.
                ASSERT_EQ(q.rgb(), 0xffffffu) << GetParam() << " at " << x << ", " << y;
            }
            if (std::hypot(x + 0.5 - r, y + 0.5 - r) >= r) {
                ASSERT_LE(q.a, 2) << GetParam() << ": light outside the rim at " << x << ", " << y;
            }
        }
    }
    // Outward from the middle the light never grows again, and it fades over a good part of
    // the radius rather than ending in a hard edge.
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
        int last = 255, fading = 0;
        for (int k = 0; n / 2 + k * dx >= 0 && n / 2 + k * dx < n && n / 2 + k * dy >= 0 && n / 2 + k * dy < n; ++k) {
            int a = p.at(n / 2 + k * dx, n / 2 + k * dy).a;
            EXPECT_LE(a, last + 2) << GetParam() << ": the light grows again " << k << " pixels out";
            last = a;
            if (a > 8 && a < 247) ++fading;
        }
        EXPECT_GE(fading, n / 8) << GetParam() << ": the light ends too sharply";
    }
}

INSTANTIATE_TEST_SUITE_P(Lights, ArtLightMask,
                         ::testing::Values("spr_cave_light", "spr_swamp_sight", "spr_snowfield_fire_light"),
                         [](const auto& info) { return std::string(info.param).substr(4); });

TEST(ArtLightMask, RuinsGlowIsStrongestAlongTheFireWallsAndClearInTheMiddle) {
    const AtlasEntry* e = atlas().find("spr_ruins_glow");
    ASSERT_NE(e, nullptr);
    Picture p = atlas().frame(*e, 0);
    const int mx = p.width / 2, my = p.height / 2;
    EXPECT_LE(p.at(mx, my).a, 8) << "the middle of the view stays clear";
    EXPECT_GE(p.at(mx, 0).a, 200);
    EXPECT_GE(p.at(mx, p.height - 1).a, 200);
    EXPECT_GT(p.at(0, my).a, p.at(mx, my).a) << "the sides glow a little";
}

// Pictures whose origin is the point they touch: it lies on the picture, and nothing of it
// reaches above or to the left of that point.
TEST(ArtFramePointers, PointerTipIsTheHotSpotAtTheOrigin) {
    const AtlasEntry* e = atlas().find("spr_pointer");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->frames, 2) << "resting and pressed";
    EXPECT_NE(atlas().frame(*e, 0).pixels, atlas().frame(*e, 1).pixels) << "a press shows";
    const int ox = static_cast<int>(e->origin_x), oy = static_cast<int>(e->origin_y);
    for (int f = 0; f < 2; ++f) {
        Picture p = atlas().frame(*e, f);
        EXPECT_EQ(p.at(ox, oy).a, 255) << "frame " << f << ": the hot spot is off the pointer";
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (x < ox || y < oy) {
                    ASSERT_EQ(p.at(x, y).a, 0) << "frame " << f << " reaches past the tip at " << x << ", " << y;
                }
            }
        }
        // The arrow's edge runs down and to the right from the tip.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(p.at(ox + k, oy + k).a, 255) << "frame " << f << ", " << k << " pixels along";
    }
}

TEST(ArtFramePointers, HintHandTouchesWithItsFingertipAtTheOrigin) {
    const AtlasEntry* e = atlas().find("spr_tutorial_finger");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->frames, 3) << "open, pressing, tapping";
    const int ox = static_cast<int>(e->origin_x), oy = static_cast<int>(e->origin_y);
    for (int f = 0; f < 3; ++f) {
        Picture p = atlas().frame(*e, f);
        for (int g = 0; g < f; ++g) EXPECT_NE(p.pixels, atlas().frame(*e, g).pixels) << "frames " << g << " and " << f;
        EXPECT_EQ(p.at(ox, oy).a, 255) << "frame " << f << ": the fingertip is not at the origin";
        for (int y = oy; y < oy + 6; ++y)
            EXPECT_EQ(p.at(ox, y).a, 255) << "frame " << f << ": the finger is broken at " << y;
    }
    Picture open = atlas().frame(*e, 0);
    for (int y = 0; y < oy; ++y)
        for (int x = 0; x < open.width; ++x) EXPECT_EQ(open.at(x, y).a, 0) << "the open hand reaches past its tip";
}

TEST(ArtLoadingFigures, EachWalksOnItsFeetAtTheOrigin) {
    for (const char* name : {"spr_loading_prince", "spr_loading_princess", "spr_loading_dog"}) {
        const AtlasEntry* e = atlas().find(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_GE(e->frames, 2) << name << ": a walk needs steps";
        for (int f = 0; f < e->frames; ++f) {
            Picture p = atlas().frame(*e, f);
            EXPECT_NE(p.pixels, atlas().frame(*e, (f + 1) % e->frames).pixels)
                << name << ": step " << f << " stands still";
            int lowest = -1, left = p.width, right = -1, highest = p.height;
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    if (p.at(x, y).a != 255) continue;
                    lowest = std::max(lowest, y), highest = std::min(highest, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
            }
            EXPECT_GE(lowest, e->origin_y) << name << " step " << f << ": the feet float above the origin";
            EXPECT_LE(lowest, e->origin_y + 1) << name << " step " << f << ": the feet sink below the origin";
            EXPECT_LT(left, e->origin_x) << name << " step " << f;
            EXPECT_GT(right, e->origin_x) << name << " step " << f;
            EXPECT_GE(lowest - highest + 1, 12) << name << ": too small to read";
            EXPECT_LE(lowest - highest + 1, 24) << name << ": taller than a hero";
        }
    }
}

TEST(ArtFrameAnimations, EveryFrameOfTheAnimatedPicturesDiffers) {
    for (const char* name : {"spr_save_symbol", "spr_particle_shard_sparkle", "spr_particle_ice",
                             "spr_particle_dark_wisp", "spr_ruins_fire_wall", "spr_horde_ground"}) {
        const AtlasEntry* e = atlas().find(name);
        ASSERT_NE(e, nullptr) << name;
        ASSERT_GE(e->frames, 2) << name;
        for (int f = 0; f < e->frames; ++f)
            EXPECT_NE(atlas().frame(*e, f).pixels, atlas().frame(*e, (f + 1) % e->frames).pixels)
                << name << " frame " << f;
    }
}

TEST(ArtFrameEffects, TintedPicturesAreGreyAndTheFireWallIsGreyForTheColourRamp) {
    // The spark takes the particle's colour; the fire wall's brightness picks its colour on the ramp.
    for (const char* name : {"spr_particle_spark", "spr_ruins_fire_wall"}) {
        const AtlasEntry* e = atlas().find(name);
        ASSERT_NE(e, nullptr) << name;
        for (int f = 0; f < e->frames; ++f) {
            for (const Pixel& p : atlas().frame(*e, f).pixels) {
                if (p.a) {
                    ASSERT_TRUE(neutral(p)) << name << " holds a colour";
                }
            }
        }
    }
    const AtlasEntry* wall = atlas().find("spr_ruins_fire_wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->frames, 2);
    EXPECT_EQ(wall->frame_w * wall->art_scale, 192) << "the walls are laid 192 pixels apart";
    for (int f = 0; f < wall->frames; ++f) {
        Picture p = atlas().frame(*wall, f);
        for (int x = 0; x < p.width; ++x) EXPECT_EQ(p.at(x, 0).a, 255) << "the wall's base is broken at " << x;
        int open = 0;
        for (int x = 0; x < p.width; ++x) open += p.at(x, p.height - 1).a == 0;
        EXPECT_GT(open, p.width / 2) << "the tongues of fire should leave most of the far edge open";
    }
}

// Pictures tiled over an area: the line where a copy meets the next one is no rougher than
// the picture is inside, so the repeat does not show.
struct TileCase {
    const char* name;
    bool across, down;
};

const TileCase tiled[] = {
    {"spr_swamp_fog", true, true},
    {"spr_desert_shimmer", true, true},
    {"spr_sea_shimmer", true, true},
    {"spr_graveyard_rain", true, true},
    {"spr_snow_light", true, true},
    {"spr_snow_medium", true, true},
    {"spr_snow_heavy", true, true},
    {"spr_horde_ground", true, true},
    {"spr_menu_backdrop", true, true},
    {"spr_menu_pattern", true, true},
    {"spr_ruins_fire_wall", true, false},
    {"spr_forest_strip_top", true, false},
    {"spr_forest_strip_bottom", true, false},
    {"spr_meadow_strip_left", false, true},
    {"spr_meadow_strip_right", false, true},
    {"spr_temple_strip_left", false, true},
    {"spr_temple_strip_right", false, true},
    {"spr_dark_forest_border_left", false, true},
    {"spr_dark_forest_border_right", false, true},
    {"spr_graveyard_border_left", false, true},
    {"spr_graveyard_border_right", false, true},
    {"spr_swamp_border_left", false, true},
    {"spr_swamp_border_right", false, true},
};

int differences(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += !(a[i] == b[i]);
    return n;
}

class ArtTiledLayer : public ::testing::TestWithParam<TileCase> {};

TEST_P(ArtTiledLayer, RepeatsWithoutAVisibleSeam) {
    const TileCase& c = GetParam();
    const AtlasEntry* e = atlas().find(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->origin_x, 0) << c.name << ": tiled from its top left";
    EXPECT_EQ(e->origin_y, 0) << c.name;
    for (int f = 0; f < e->frames; ++f) {
        Picture p = atlas().frame(*e, f);
        if (c.across) {
            int inside = 0;
            for (int x = 0; x + 1 < p.width; ++x)
                inside = std::max(inside, differences(column(p, x), column(p, x + 1)));
            EXPECT_LE(differences(column(p, p.width - 1), column(p, 0)), inside)
                << c.name << " frame " << f << ": seam across";
        }
        if (c.down) {
            int inside = 0;
            for (int y = 0; y + 1 < p.height; ++y) inside = std::max(inside, differences(row(p, y), row(p, y + 1)));
            EXPECT_LE(differences(row(p, p.height - 1), row(p, 0)), inside)
                << c.name << " frame " << f << ": seam down";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, ArtTiledLayer, ::testing::ValuesIn(tiled),
                         [](const auto& info) { return std::string(info.param.name).substr(4); });

TEST(ArtTiledLayer, StripsAndBordersAreSolidAlongTheEdgeOfTheView) {
    // Side strips and borders lie against an edge of the view: that edge must be covered all along.
    struct Edge {
        const char* name;
        int side;  // 0 left, 1 right, 2 top, 3 bottom
    };
    for (Edge c : {Edge{"spr_meadow_strip_left", 0},
                   {"spr_meadow_strip_right", 1},
                   {"spr_temple_strip_left", 0},
                   {"spr_temple_strip_right", 1},
                   {"spr_dark_forest_border_left", 0},
                   {"spr_dark_forest_border_right", 1},
                   {"spr_graveyard_border_left", 0},
                   {"spr_graveyard_border_right", 1},
                   {"spr_swamp_border_left", 0},
                   {"spr_swamp_border_right", 1},
                   {"spr_forest_strip_top", 2},
                   {"spr_forest_strip_bottom", 3}}) {
        const AtlasEntry* e = atlas().find(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        Picture p = atlas().frame(*e, 0);
        std::vector<Pixel> line = c.side == 0   ? column(p, 0)
                                  : c.side == 1 ? column(p, p.width - 1)
                                  : c.side == 2 ? row(p, 0)
                                                : row(p, p.height - 1);
        for (std::size_t i = 0; i < line.size(); ++i) EXPECT_EQ(line[i].a, 255) << c.name << ": a gap at " << i;
    }
    // The Horde's ground covers the whole view under the board.
    const AtlasEntry* ground = atlas().find("spr_horde_ground");
    ASSERT_NE(ground, nullptr);
    for (int f = 0; f < ground->frames; ++f)
        for (const Pixel& p : atlas().frame(*ground, f).pixels) ASSERT_EQ(p.a, 255) << "spr_horde_ground frame " << f;
}

}  // namespace
}  // namespace pelg::art_test
