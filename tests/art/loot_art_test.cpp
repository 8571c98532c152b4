// The pickups' pictures as the built atlas holds them: each is there with the frames and
// placement the pickups draw it with, every frame of a jewel or shard is its own stone
// (the game picks one at random as the pickup's colour), the three jewels read apart by
// size, the half heart is the left half of the whole one, and the shadow is only shadow.
// The debris pictures are there as well, one picture a material.
#include <gtest/gtest.h>

#include <set>

#include "art/art_support.hpp"

namespace pelg::art_test {
namespace {

const Atlas& atlas() {
    const Atlas& a = built_atlas();
    EXPECT_FALSE(a.pages.empty()) << "no atlas at " << atlas_dir() << " (build the pelgarune_art target)";
    return a;
}

struct Expected {
    const char* name;
    int frame_w, frame_h, frames;
    double origin_x, origin_y;
};

const Expected pickups[] = {
    {"spr_jewel", 16, 16, 8, 8, 8},
    {"spr_middle_jewel", 16, 16, 8, 8, 8},
    {"spr_big_jewel", 16, 16, 8, 8, 8},
    {"spr_boss_jewel", 16, 16, 8, 8, 8},
    {"spr_heart", 16, 16, 2, 8, 8},
    {"spr_crystal_shard", 16, 16, 11, 8, 8},
    {"spr_sparkle", 7, 7, 3, 3, 3},
    {"spr_shadow_tiny", 12, 6, 1, 6, 3},
    {"spr_sea_sink", 16, 5, 2, 8, 2},
    // the debris that flies, bounces and fades
    {"spr_stone_part", 16, 16, 1, 8, 8},
    {"spr_cave_stone_part", 16, 16, 1, 8, 8},
    {"spr_wall_part", 16, 16, 1, 8, 8},
    {"spr_wood_part", 16, 16, 1, 8, 8},
    {"spr_graveyard_stone_part", 16, 16, 1, 8, 8},
    {"spr_desert_sand_part", 16, 16, 1, 8, 8},
    {"spr_snowfield_block_part", 16, 16, 1, 8, 8},
    {"spr_snowfield_ice_part", 16, 16, 1, 8, 8},
    {"spr_temple_monkey_part", 16, 16, 1, 8, 8},
    {"spr_chest_dark_part", 16, 16, 1, 8, 8},
    {"spr_horde_boss_mask_part", 16, 16, 1, 8, 8},
    {"spr_horde_crystal_part", 16, 16, 1, 8, 8},
};

struct Extent {
    int opaque = 0;                                              // fully opaque pixels
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // their bounds, right and bottom exclusive
};

Extent extent_of(const Picture& p) {
    Extent e;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y).a == 255) {
                ++e.opaque;
                e.left = std::min(e.left, x);
                e.top = std::min(e.top, y);
                e.right = std::max(e.right, x + 1);
                e.bottom = std::max(e.bottom, y + 1);
            }
    return e;
}

std::set<std::uint32_t> colours_of(const Picture& p) {
    std::set<std::uint32_t> out;
    for (const Pixel& q : p.pixels)
        if (q.a == 255) out.insert(q.rgb());
    return out;
}

TEST(LootArt, EachPickupPictureIsInTheAtlasWithItsFramesSizeAndOrigin) {
    for (const Expected& x : pickups) {
        SCOPED_TRACE(x.name);
        const AtlasEntry* e = atlas().find(x.name);
        ASSERT_NE(e, nullptr) << "missing from the atlas";
        EXPECT_EQ(e->frame_w, x.frame_w);
        EXPECT_EQ(e->frame_h, x.frame_h);
        EXPECT_EQ(e->frames, x.frames);
        EXPECT_EQ(e->frame_lines, x.frames) << "every frame is placed on a page";
        EXPECT_DOUBLE_EQ(e->origin_x, x.origin_x);
        EXPECT_DOUBLE_EQ(e->origin_y, x.origin_y);
        EXPECT_DOUBLE_EQ(e->art_scale, 4);
        // the collision box lies inside the frame and is not empty
        EXPECT_GE(e->box_l, 0);
        EXPECT_GE(e->box_t, 0);
        EXPECT_LE(e->box_r, x.frame_w);
        EXPECT_LE(e->box_b, x.frame_h);
        EXPECT_LT(e->box_l, e->box_r);
        EXPECT_LT(e->box_t, e->box_b);
        if (std::string(x.name) == "spr_shadow_tiny") continue;  // all shadow, checked below
        for (int f = 0; f < e->frames; ++f)
            EXPECT_GT(extent_of(atlas().frame(*e, f)).opaque, 0) << "frame " << f << " is empty";
    }
}

// A pickup's frame is drawn at random and kept as its colour, so no two frames of a jewel
// or of the shard may be the same stone; each stands on its origin, the centre of the frame.
TEST(LootArt, EveryFrameOfAJewelOrShardIsItsOwnStoneCentredOnTheOrigin) {
    for (const char* name : {"spr_jewel", "spr_middle_jewel", "spr_big_jewel", "spr_boss_jewel", "spr_crystal_shard"}) {
        SCOPED_TRACE(name);
        const AtlasEntry* e = atlas().find(name);
        ASSERT_NE(e, nullptr);
        std::set<std::set<std::uint32_t>> stones;
        for (int f = 0; f < e->frames; ++f) {
            Picture p = atlas().frame(*e, f);
            EXPECT_TRUE(stones.insert(colours_of(p)).second) << "frame " << f << " repeats the colours of another";
            Extent ext = extent_of(p);
            EXPECT_NEAR((ext.left + ext.right) / 2.0, e->origin_x, 1.0) << "frame " << f;
            EXPECT_NEAR((ext.top + ext.bottom) / 2.0, e->origin_y, 1.0) << "frame " << f;
        }
    }
}

// The worth of a jewel shows in its size: in every stone, each jewel is bigger than the one worth less.
TEST(LootArt, TheThreeJewelsGrowWithTheirWorth) {
    const char* order[] = {"spr_jewel", "spr_middle_jewel", "spr_big_jewel"};
    std::vector<const AtlasEntry*> e;
    for (const char* name : order) {
        e.push_back(atlas().find(name));
        ASSERT_NE(e.back(), nullptr) << name;
    }
    for (int f = 0; f < e[0]->frames && f < e[1]->frames && f < e[2]->frames; ++f) {
        int last = 0, last_width = 0;
        for (std::size_t k = 0; k < e.size(); ++k) {
            Extent ext = extent_of(atlas().frame(*e[k], f));
            EXPECT_GT(ext.opaque, last + 20) << order[k] << " frame " << f;
            EXPECT_GE(ext.right - ext.left, last_width) << order[k] << " frame " << f;
            last = ext.opaque;
            last_width = ext.right - ext.left;
        }
    }
}

// Frame 0 heals two, frame 1 one: the half heart is the whole heart's left half, nothing
// right of the middle.
TEST(LootArt, TheHalfHeartIsTheLeftHalfOfTheWholeOne) {
    const AtlasEntry* e = atlas().find("spr_heart");
    ASSERT_NE(e, nullptr);
    ASSERT_GE(e->frames, 2);
    Picture whole = atlas().frame(*e, 0), half = atlas().frame(*e, 1);
    Extent w = extent_of(whole), h = extent_of(half);
    EXPECT_EQ(h.left, w.left);
    EXPECT_EQ(h.top, w.top);
    EXPECT_LE(h.right, (w.left + w.right + 1) / 2) << "the half heart reaches past the middle";
    EXPECT_LT(h.opaque, w.opaque * 2 / 3);
    EXPECT_GT(h.opaque, w.opaque / 3);
    // the colours are the whole heart's
    for (std::uint32_t c : colours_of(half)) EXPECT_TRUE(colours_of(whole).count(c)) << std::hex << c;
}

TEST(LootArt, TheSmallShadowIsBlackAtAThirdAndRound) {
    const AtlasEntry* e = atlas().find("spr_shadow_tiny");
    ASSERT_NE(e, nullptr);
    Picture p = atlas().frame(*e, 0);
    int shaded = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const Pixel& q = p.at(x, y);
            if (q.a == 0) continue;
            ++shaded;
            EXPECT_EQ(q.rgb(), 0u) << x << "," << y;
            EXPECT_GE(q.a, 64) << x << "," << y;
            EXPECT_LE(q.a, 102) << x << "," << y;
        }
    EXPECT_EQ(p.at(0, 0).a, 0) << "the corners stay clear";
    EXPECT_EQ(p.at(p.width - 1, p.height - 1).a, 0);
    EXPECT_GT(p.at(p.width / 2, p.height / 2).a, 0) << "the middle is shaded";
    EXPECT_GT(shaded, p.width * p.height / 2);
}

}  // namespace
}  // namespace pelg::art_test
