// The endless stage change as the player meets it: a new stage closes the black cover by
// a tenth a frame, switches the board in the tenth frame (the old biome's occupants,
// creatures and shots gone, the hero and the pickups kept, every tile on the new sheet,
// the new biome's layers) and opens the cover over the next ten.
#include "endless/endless_stages.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/controller.hpp"
#include "board/tile.hpp"
#include "board/walker.hpp"
#include "endless/stage_sweep.hpp"
#include "game/game.hpp"
#include "ids/foes_kinds.hpp"
#include "ids/loot_kinds.hpp"
#include "ids/scene_numbers.hpp"
#include "plans/arcade_plan.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/sprites.hpp"
#include "state/frame_globals.hpp"
#include "support/harness.hpp"

namespace pelg::endless::test {
namespace {

class StageChange : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks hooks = game_hooks();
        hooks.first_scene = scene::level_arcade;
        game_ = std::make_unique<pelg::test::Game>(Options{}, std::move(hooks));
        // The scene opens from black: its first stage's cover opens over the first frames.
        ASSERT_TRUE(game_->step_until([&] { return stages() && stages()->fade_tile_alpha == 0; }, 30));
        // Then a forest stage, open.
        next_stage(scene::level_forest);
        ASSERT_TRUE(game_->step_until([&] { return stages()->fade_tile == 0 && stages()->fade_tile_alpha == 0; }, 30));
    }
    EndlessStages* stages() {
        board::Controller* c = board::controller();
        return c ? c->life<EndlessStages>() : nullptr;
    }
    // The next stage, as the stage end starts it.
    void next_stage(int biome) {
        frame_globals().current_room = biome;
        plans::generate_arcade_plan(biome);
    }
    Runtime& rt() { return game_->rt(); }
    std::unique_ptr<pelg::test::Game> game_;
};

TEST_F(StageChange, TheCoverClosesInTenFramesSwitchesInTheTenthAndOpensInTheNextTen) {
    auto& layers = rt().scene_state().backgrounds;
    ASSERT_NE(layers[0].sprite, no_sprite);  // the forest's strips
    EXPECT_EQ(layers[0].alpha, 1);
    next_stage(scene::level_cave);
    for (int f = 1; f <= 10; ++f) {
        SCOPED_TRACE("closing frame " + std::to_string(f));
        EXPECT_EQ(stages()->fade_tile, 1);
        game_->step();
        EXPECT_EQ(stages()->fade_tile_alpha, f / 10.0);
        if (f < 10) {
            EXPECT_NEAR(layers[0].alpha, (10 - f) / 10.0, 1e-9);
        }
    }
    EXPECT_EQ(stages()->fade_tile, 0);                                  // switched in the tenth
    for (const Background& b : layers) EXPECT_EQ(b.sprite, no_sprite);  // the cave keeps no layers
    for (int f = 1; f <= 10; ++f) {
        SCOPED_TRACE("opening frame " + std::to_string(f));
        game_->step();
        EXPECT_EQ(stages()->fade_tile_alpha, (10 - f) / 10.0);
        EXPECT_NEAR(layers[0].alpha, f / 10.0, 1e-9);
    }
    game_->step();
    EXPECT_EQ(stages()->fade_tile_alpha, 0);
    EXPECT_EQ(layers[0].alpha, 1);
}

TEST_F(StageChange, TheSwitchSweepsTheOldBiomeButKeepsTheHeroAndThePickups) {
    next_stage(scene::level_sea);
    game_->step(9);
    // In the frame before the switch the old biome is full of its things.
    std::vector<KindNumber> made;
    for (KindNumber k : stage_sweep_kinds()) {
        if (kinds().find(k) && kinds().find(k)->make && rt().create(k, 384, 600)) made.push_back(k);
    }
    ASSERT_GT(made.size(), 40u);
    Entity* foe = rt().create(kind::enemy_slime, 192, 448);
    ASSERT_NE(foe, nullptr);
    const Id jewel = rt().create(kind::jewel, 576, 704)->id();
    const board::Walker* hero = board::hero();
    ASSERT_NE(hero, nullptr);
    const Id hero_id = hero->id();
    game_->step();
    ASSERT_EQ(stages()->fade_tile, 0);
    for (KindNumber k : stage_sweep_kinds()) EXPECT_EQ(rt().count(k), 0) << "kind " << k;
    EXPECT_EQ(rt().count(kind::enemy), 0);
    EXPECT_NE(rt().find(jewel), nullptr);
    EXPECT_NE(rt().find(hero_id), nullptr);
}

TEST_F(StageChange, EveryTileTakesTheNewSheetAndTheBiomeItsLayersOrColour) {
    struct Case {
        int biome;
        double sheet;
        std::vector<std::string> layers;  // the pictures of layers 0, 1, ...
        bool colour;
    };
    const Case cases[] = {
        {scene::level_sea, 69, {}, true},
        {scene::level_graveyard,
         67,
         {"spr_graveyard_border_left", "spr_graveyard_border_right", "spr_graveyard_rain"},
         false},
        {scene::level_snowfield, 72, {"spr_snow_light", "spr_snow_medium", "spr_snow_heavy"}, false},
        {scene::level_dark_forest, 64, {"spr_dark_forest_border_left", "spr_dark_forest_border_right"}, false},
        {scene::level_meadow, 61, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("biome " + std::to_string(c.biome));
        const int tiles = rt().count(board::Tile::kind_number);
        next_stage(c.biome);
        ASSERT_TRUE(game_->step_until([&] { return stages()->fade_tile == 0; }, 12));
        EXPECT_EQ(rt().count(board::Tile::kind_number), tiles);
        rt().each<board::Tile>([&](board::Tile& t) { EXPECT_EQ(t.sheet, c.sheet); });
        const SceneDef& s = rt().scene_state();
        EXPECT_EQ(s.draw_colour, c.colour);
        EXPECT_EQ(s.colour, c.colour ? sea_background : gfx::c_black);
        for (std::size_t i = 0; i < s.backgrounds.size(); ++i) {
            const SpriteId want = i < c.layers.size() ? sprites().find(c.layers[i]) : no_sprite;
            EXPECT_EQ(s.backgrounds[i].sprite, want) << "layer " << i;
            if (i < c.layers.size()) {
                EXPECT_NE(want, no_sprite) << c.layers[i];
            }
            EXPECT_EQ(s.backgrounds[i].visible, !c.colour);
        }
        ASSERT_TRUE(game_->step_until([&] { return stages()->fade_tile_alpha == 0; }, 12));
    }
}

TEST_F(StageChange, ADueStageEndIsTakenOnceAtTheEndOfTheStep) {
    stages()->change_arcade_level = 1;
    game_->step();
    EXPECT_EQ(stages()->change_arcade_level, 0);
    const KindNumber end = kind_number("arcade_stage_end");
    if (end != no_kind) {
        EXPECT_EQ(rt().count(end), 1);
    }
}

}  // namespace
}  // namespace pelg::endless::test
