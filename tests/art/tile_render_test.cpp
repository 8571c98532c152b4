// The tile pictures as the renderer turns them: every sheet's path pieces, drawn at each
// rotation through the offscreen GL path, reach exactly the cell edges their kind opens.
#include <gtest/gtest.h>

#include <array>

#include "../platform/gfx/gl_fixture.hpp"

namespace pelg::gfx::test {
namespace {

enum Side { right, up, left, down };

// The openings of straight, curve, tee and cross at rotation 0, 90, 180 and 270
// (right, up, left, down), as the board reads them.
constexpr bool openings[4][4][4] = {
    {{1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}},
    {{1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}},
    {{1, 1, 0, 1}, {1, 1, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}},
    {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
};

class TileRender : public GlTest {};

TEST_F(TileRender, EverySheetsPathsReachTheEdgesTheirKindOpensAtEveryRotation) {
    std::string error;
    ASSERT_TRUE(load_atlas(PELG_BINARY_DIR "/assets/atlas/", &error)) << error;
    int sheets = 0;
    for (const char* name :
         {"spr_tile_meadow", "spr_tile_forest", "spr_tile_cave", "spr_tile_dark_forest", "spr_tile_ruins_exterior",
          "spr_tile_ruins_interior", "spr_tile_graveyard", "spr_tile_swamp", "spr_tile_sea_1", "spr_tile_sea_2",
          "spr_tile_desert", "spr_tile_snowfield", "spr_tile_temple", "spr_tile_tower_dark", "spr_tile_tower_light",
          "spr_tile_horde"}) {
        const SpriteId sheet = sprites().find(name);
        ASSERT_NE(sheet, no_sprite) << name;
        ++sheets;
        for (int kind = 0; kind < 4; ++kind) {
            for (int r = 0; r < 4; ++r) {
                // One cell of 128 view pixels centred at (192, 192), on black.
                gl_->begin_frame(c_black);
                gl_->begin_world(ViewState{});
                draw_sprite_ext(sheet, kind, 192, 192, 1, 1, 90.0 * r, c_white, 1);
                gl_->end_frame();
                // A pixel just inside the middle of each edge lies on the path only where it opens.
                const std::array<std::pair<int, int>, 4> probe = {{{253, 192}, {192, 130}, {130, 192}, {192, 253}}};
                for (int side = 0; side < 4; ++side) {
                    const Px p = px(probe[side].first, probe[side].second);
                    const bool drawn = p.r + p.g + p.b > 0;
                    EXPECT_EQ(drawn, openings[kind][r][side])
                        << name << " kind " << kind << " at " << 90 * r << " side " << side;
                }
                // Nothing reaches beyond the cell.
                EXPECT_TRUE(near(px(192, 122), Px{0, 0, 0, 255})) << name;
            }
        }
    }
    EXPECT_EQ(sheets, 16);
}

}  // namespace
}  // namespace pelg::gfx::test
