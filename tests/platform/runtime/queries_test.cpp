/*
 * Checks the searches by place, distance, kind and chance, the boxes they rest on, and the random
 * generator behind the chance. Entities are placed at chosen coordinates and each search is
 * compared with the entity, or null, that the geometry calls for. Hits need a mask, whether set by
 * hand or taken from the sprite's box, while distance searches need only a position. The random
 * tests fix their seeds, so they see the same draws in each run.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "platform/runtime/random.hpp"
#include "runtime_fixture.hpp"

namespace pelg::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A fresh Game for each test starts the counts of Blocks from nothing, which the count and nth
// checks depend on.
class Queries : public ::testing::Test {
protected:
    Game game{Options{}, bare_hooks()};
    Runtime& rt = game.rt();

    // A block with a box mask from (x, y) to (x + w, y + h).
    Block* box(double x, double y, double w, double h) {
        // The mask's sides are offsets from the entity's position, so a box at x = 100 with w = 50
        // gets right = 50, not 150.
        Block* b = rt.create<Block>(x, y);
        b->mask.shape = Mask::Shape::rectangle;
        b->mask.right = w;
        b->mask.bottom = h;
        return b;
    }
    Block* circle(double x, double y, double r) {
        Block* b = rt.create<Block>(x, y);
        b->mask.shape = Mask::Shape::circle;
        b->mask.radius = r;
        return b;
    }
};

TEST_F(Queries, PointRectangleLineCircleAndEllipse) {
    // The right and bottom edges don't belong to the box, so boxes set side by side have no point
    // in common.
    Block* a = box(100, 100, 50, 50);  // 100..150 (right and bottom exclusive)
    Block* c = circle(400, 400, 20);
    struct Case {
        const char* what;
        Entity* got;
        Entity* want;
    };
    const Block* none = nullptr;
    // The close cases in numbers: (414, 414) is 19.8 from the circle's centre and (416, 416) is
    // 22.6, against a radius of 20. The rectangle's corner (410, 385) is 18.0 away from it. From
    // (160, 160) to the box corner (150, 150) is 14.1, which a radius of 15 reaches and 13 does
    // not.
    for (const Case& k : {
             Case{"point inside", rt.at_point(120, 120, Block::kind_number), a},
             Case{"point on the left edge", rt.at_point(100, 120, Block::kind_number), a},
             Case{"point on the right edge", rt.at_point(150, 120, Block::kind_number), const_cast<Block*>(none)},
             Case{"point in the circle", rt.at_point(414, 414, Block::kind_number), c},
             Case{"point outside the circle", rt.at_point(416, 416, Block::kind_number), const_cast<Block*>(none)},
             Case{"rectangle overlapping", rt.in_rectangle(140, 140, 200, 200, Block::kind_number), a},
             Case{"rectangle given backwards", rt.in_rectangle(200, 200, 140, 140, Block::kind_number), a},
             Case{"rectangle touching the circle", rt.in_rectangle(410, 0, 500, 385, Block::kind_number), c},
             Case{"rectangle beside everything", rt.in_rectangle(200, 0, 300, 90, Block::kind_number),
                  const_cast<Block*>(none)},
             Case{"line through the box", rt.on_line(0, 0, 300, 300, Block::kind_number), a},
             Case{"line past the box", rt.on_line(0, 200, 300, 200, Block::kind_number), const_cast<Block*>(none)},
             Case{"line ending inside the circle", rt.on_line(400, 300, 400, 390, Block::kind_number), c},
             Case{"circle reaching the box corner", rt.in_circle(160, 160, 15, Block::kind_number), a},
             Case{"circle short of the box corner", rt.in_circle(160, 160, 13, Block::kind_number),
                  const_cast<Block*>(none)},
             Case{"ellipse around the circle", rt.in_ellipse(300, 390, 500, 410, Block::kind_number), c},
             Case{"thin ellipse beside the box", rt.in_ellipse(0, 90, 99, 160, Block::kind_number),
                  const_cast<Block*>(none)},
         }) {
        EXPECT_EQ(k.got, k.want) << k.what;
    }
}

TEST_F(Queries, AnEntityWithoutAMaskIsNeverHitButHasAPosition) {
    Block* b = rt.create<Block>(10, 10);
    // Without a mask or a sprite even the entity's exact position is no hit; nearest still finds
    // it, as it measures to the position.
    EXPECT_EQ(rt.at_point(10, 10, Block::kind_number), nullptr);
    EXPECT_EQ(rt.nearest(0, 0, Block::kind_number), b);
}

TEST_F(Queries, PictureBoxMasksFollowOriginScaleAndArtScale) {
    SpriteInfo info;
    info.name = "test_box_picture";
    info.width = info.height = 32;
    info.origin_x = 16;
    info.origin_y = 32;
    info.box_left = 8;
    info.box_top = 0;
    info.box_right = 24;
    info.box_bottom = 32;
    // Box sides are taken from the origin and then scaled: left (8 - 16) × 4 = -32, right (24 -
    // 16) × 4 = 32, top (0 - 32) × 4 = -128, bottom (32 - 32) × 4 = 0.
    info.art_scale = 4;
    const SpriteId s = sprites().add(info);
    Block* b = rt.create<Block>(200, 200);
    b->sprite_index = s;
    Bounds k = b->bounds();
    EXPECT_DOUBLE_EQ(k.left, 200 - 32);
    EXPECT_DOUBLE_EQ(k.right, 200 + 32);
    EXPECT_DOUBLE_EQ(k.top, 200 - 128);
    EXPECT_DOUBLE_EQ(k.bottom, 200);
    b->image_xscale = -1;  // mirrored: the same box for a centred one
    // Scales about the origin, which lies on the bottom edge: the top moves from -128 to -64 and
    // the bottom stays where it is.
    b->image_yscale = 0.5;
    k = b->bounds();
    EXPECT_DOUBLE_EQ(k.left, 200 - 32);
    EXPECT_DOUBLE_EQ(k.top, 200 - 64);
    b->image_yscale = 1;
    // The turn is counterclockwise about the origin, so the 128 that reached up now reaches left,
    // and the half width of 32 becomes the reach up and down.
    b->image_angle = 90;  // turned a quarter: the box lies to the left
    k = b->bounds();
    EXPECT_NEAR(k.left, 200 - 128, 1e-9);
    EXPECT_NEAR(k.right, 200, 1e-9);
    EXPECT_NEAR(k.top, 200 - 32, 1e-9);
}

TEST_F(Queries, NearestNthNearestCountAndRandom) {
    // Created in the order far, near, mid, so that creation order and order of distance differ and
    // can't be mistaken for each other.
    Block* far = box(300, 0, 1, 1);
    Block* near = box(10, 0, 1, 1);
    Block* mid = box(100, 0, 1, 1);
    EXPECT_EQ(rt.nearest(0, 0, Block::kind_number), near);
    // The last argument is left out of the search, which lets an entity look for its nearest
    // neighbour without finding itself.
    EXPECT_EQ(rt.nearest(0, 0, Block::kind_number, near), mid);
    EXPECT_EQ(rt.nth_nearest(0, 0, Block::kind_number, 1), near);
    EXPECT_EQ(rt.nth_nearest(0, 0, Block::kind_number, 2), mid);
    EXPECT_EQ(rt.nth_nearest(0, 0, Block::kind_number, 3), far);
    // nth_nearest counts from 1; 0 and numbers past the last entity give null.
    EXPECT_EQ(rt.nth_nearest(0, 0, Block::kind_number, 4), nullptr);
    EXPECT_EQ(rt.nth_nearest(0, 0, Block::kind_number, 0), nullptr);
    EXPECT_EQ(rt.count(Block::kind_number), 3);
    // nth goes by creation and counts from 0, so 1 is the second one made.
    EXPECT_EQ(rt.nth(Block::kind_number, 1), near);
    std::set<Entity*> seen;
    // With three equally likely entities, 200 draws leave practically no chance of missing one.
    for (int i = 0; i < 200; ++i) seen.insert(rt.random_instance(Block::kind_number));
    EXPECT_THAT(seen, UnorderedElementsAre(far, near, mid));
    EXPECT_EQ(rt.random_instance(Recorder::kind_number), nullptr);
}

TEST_F(Queries, ContactRunsTheCollisionHandlerEveryFrameOfOverlap) {
    Recorder* a = make_recorder(rt, "A", 100, 100);
    Recorder* b = make_recorder(rt, "B", 160, 100);
    b->speed = 25;
    b->direction = 180;  // 135, 110, 85, 60: overlapping A's box (90 to 110) in two frames
    Recorder::log().clear();
    // B's box spans 125 to 145, then 100 to 120, 75 to 95 and 50 to 70; only the middle two meet
    // A's. Each overlapping frame logs both sides again, not just the first contact.
    game.step(4);
    EXPECT_THAT(only(Recorder::log(), {"collision_A", "collision_B"}),
                ElementsAre("A:collision_B", "B:collision_A", "A:collision_B", "B:collision_A"));
    EXPECT_EQ(rt.meeting(*a, 300, 300, Recorder::kind_number), nullptr);
    // meeting tests A as if it stood at the given place, here 5 beside B's centre, without moving
    // it.
    EXPECT_EQ(rt.meeting(*a, b->x + 5, b->y, Recorder::kind_number), b);
}

TEST(Random, WholeNumbersIncludeBothEndsAndASeedReplays) {
    Random r(42);
    // The set drops repeats, so a size of 5 means that each of 3, 4, 5, 6 and 7 came up, both ends
    // included.
    std::set<long long> seen;
    for (int i = 0; i < 1000; ++i) {
        const long long v = r.whole(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.whole(5, 5), 5);
    EXPECT_GE(r.whole(9, 2), 2);  // the ends in either order
    Random a(7), b(7);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.next_u64(), b.next_u64());
    for (int i = 0; i < 1000; ++i) {
        // Zero is allowed but 1 is not, so scaling the result by n and cutting it to a whole
        // number gives an index below n.
        const double d = r.real();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(Random, ChooseWeighsARepeatedEntryAndShuffleKeepsTheItems) {
    Random r(3);
    int twos = 0;
    // Each entry has an equal share, so the doubled 2 comes up in two of three draws. Over 3000
    // draws the share strays by about 0.009, far inside the tolerance of 0.05.
    for (int i = 0; i < 3000; ++i) twos += r.choose({1, 2, 2}) == 2;
    EXPECT_NEAR(twos / 3000.0, 2.0 / 3.0, 0.05);
    std::vector<int> v{1, 2, 3, 4, 5, 6};
    r.shuffle(v);
    // Sorting takes the shuffled order away again, so the check is that no item was lost or
    // doubled, not how they were mixed.
    std::sort(v.begin(), v.end());
    EXPECT_THAT(v, ElementsAre(1, 2, 3, 4, 5, 6));
}

}  // namespace
}  // namespace pelg::test
