// The foes and midbosses of the meadows, the forest and the cave as the built atlas holds
// them: each kind's picture has the frames the foes are drawn with (the idle loop and the
// blow) and its dark twin; no two of these kinds share a body picture; each midboss is its
// own creature, larger than the foe it leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "art/art_support.hpp"
#include "foes/enemy_kinds.hpp"
#include "ids/foes_kinds.hpp"

namespace pelg::art_test {
namespace {

const Atlas& atlas() {
    const Atlas& a = built_atlas();
    EXPECT_FALSE(a.pages.empty()) << "no atlas at " << atlas_dir() << " (build the pelgarune_art target)";
    return a;
}

struct EarlyKind {
    KindNumber number;
    KindNumber base;  // for a midboss, the foe it leads; no_kind for a foe
};

constexpr EarlyKind early_kinds[] = {
    {kind::enemy_slime, no_kind},
    {kind::enemy_rabbit, no_kind},
    {kind::enemy_bee, no_kind},
    {kind::midboss_slime, kind::enemy_slime},
    {kind::enemy_fungus, no_kind},
    {kind::enemy_snake, no_kind},
    {kind::enemy_wolf, no_kind},
    {kind::enemy_bear, no_kind},
    {kind::midboss_wolf, kind::enemy_wolf},
    {kind::enemy_bat, no_kind},
    {kind::enemy_dwarf, no_kind},
    {kind::enemy_crystal_eater, no_kind},
    {kind::enemy_spider, no_kind},
    {kind::midboss_spider, kind::enemy_spider},
};

int opaque(const Picture& p) {
    return static_cast<int>(std::count_if(p.pixels.begin(), p.pixels.end(), [](const Pixel& q) { return q.a == 255; }));
}

int height_of(const Picture& p) {
    int top = p.height, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y).a > 0) top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom < top ? 0 : bottom - top + 1;
}

bool same_pixels(const Picture& a, const Picture& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

TEST(EarlyFoeArt, EachKindsPictureAndItsDarkTwinHaveTheFramesTheFoesAreDrawnWith) {
    const Atlas& a = atlas();
    for (const EarlyKind& k : early_kinds) {
        const std::string picture = foes::foe_look(k.number).picture;
        SCOPED_TRACE(picture);
        ASSERT_EQ(foes::foe_look(k.number).number, k.number) << "kind " << k.number << " has no look of its own";
        for (const std::string& name : {picture, "spr_dark_" + picture.substr(4)}) {
            const AtlasEntry* e = a.find(name);
            ASSERT_NE(e, nullptr) << name << " is not in the atlas";
            EXPECT_EQ(e->frames, foes::foe_frames) << name;
            // The idle loop moves, and each frame of the blow differs from the idle pose.
            for (int f = 1; f < foes::foe_frames; ++f)
                EXPECT_FALSE(same_pixels(a.frame(*e, 0), a.frame(*e, f))) << name << " frame " << f;
            for (int f = 0; f < foes::foe_frames; ++f) EXPECT_GT(opaque(a.frame(*e, f)), 40) << name << " frame " << f;
        }
    }
}

TEST(EarlyFoeArt, NoTwoKindsShareABodyPicture) {
    const Atlas& a = atlas();
    std::set<std::string> names;
    for (const EarlyKind& k : early_kinds)
        EXPECT_TRUE(names.insert(foes::foe_look(k.number).picture).second)
            << foes::foe_look(k.number).picture << " is worn by two kinds";
    // Nor two pictures drawn alike under other names.
    for (const EarlyKind& k : early_kinds)
        for (const EarlyKind& j : early_kinds) {
            if (j.number <= k.number) continue;
            const AtlasEntry* p = a.find(foes::foe_look(k.number).picture);
            const AtlasEntry* q = a.find(foes::foe_look(j.number).picture);
            if (!p || !q) continue;
            EXPECT_FALSE(same_pixels(a.frame(*p, 0), a.frame(*q, 0))) << p->name << " and " << q->name;
        }
}

TEST(EarlyFoeArt, EachMidbossIsLargerThanTheFoeItLeadsAndMeetsTheHeroAsAFoeDoes) {
    const Atlas& a = atlas();
    for (const EarlyKind& k : early_kinds) {
        if (k.base == no_kind) continue;
        const AtlasEntry* boss = a.find(foes::foe_look(k.number).picture);
        const AtlasEntry* base = a.find(foes::foe_look(k.base).picture);
        ASSERT_TRUE(boss && base) << foes::foe_look(k.number).picture;
        SCOPED_TRACE(boss->name);
        EXPECT_GT(boss->frame_w, base->frame_w);
        EXPECT_GT(height_of(a.frame(*boss, 0)), height_of(a.frame(*base, 0)));
        EXPECT_GT(opaque(a.frame(*boss, 0)), opaque(a.frame(*base, 0)) * 3 / 2);
        // The same collision box about the feet as its foe's.
        EXPECT_EQ(boss->box_l - boss->origin_x, base->box_l - base->origin_x);
        EXPECT_EQ(boss->box_r - boss->origin_x, base->box_r - base->origin_x);
        EXPECT_EQ(boss->box_t - boss->origin_y, base->box_t - base->origin_y);
        EXPECT_EQ(boss->box_b - boss->origin_y, base->box_b - base->origin_y);
        EXPECT_EQ(boss->art_scale, base->art_scale);
    }
}

}  // namespace
}  // namespace pelg::art_test
