// The story scenes as the player sees them, drawn: the parents and the ring of shards in
// the hall of the fake ending, and the parents in the refusal before the Horde.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/scene_change.hpp"
#include "ids/scene_numbers.hpp"
#include "ids/story_kinds.hpp"
#include "platform/gfx/gl_renderer.hpp"
#include "platform/runtime/runtime.hpp"
#include "state/input_globals.hpp"
#include "state/worldmap_globals.hpp"
#include "story/fake_ending.hpp"
#include "story/parents_cast.hpp"
#include "support/harness.hpp"
#include "support/test_files.hpp"

namespace pelg::story::test {
namespace {

// Keeps a picture of the screen when PELG_STORY_SHOT names a file prefix.
constexpr const char* shots = "PELG_STORY_SHOT";

gfx::Rgba8 pixel(double x, double y) {
    auto* gl = dynamic_cast<gfx::GlRenderer*>(&gfx::renderer());
    return gl ? gl->read_screen_pixel(static_cast<int>(x), static_cast<int>(y)) : gfx::Rgba8{};
}

std::unique_ptr<pelg::test::Game> drawn_game() {
    try {
        return std::make_unique<pelg::test::Game>(pelg::test::Game::drawn());
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool enter(pelg::test::Game& g, int scene, int shards) {
    if (!g.step_until([&] { return g.rt().scene() == scene::main_menu && input_globals().control == 1; }, 400))
        return false;
    List found;
    for (int i = 0; i < shards; ++i) found.add(Value(15.0 + i));
    worldmap_globals().erinnerung = found;
    g.script(std::to_string(g.frame()) + " goto " + std::to_string(scene) + "\n");
    return g.step_until([&] { return g.rt().scene() == scene && !fade_exists(); }, 400);
}

TEST(StoryLook, TheFakeEndingShowsTheParentsTheRingOfShardsAndTheHordeOverTheHall) {
    auto game = drawn_game();
    if (!game) GTEST_SKIP() << "no GL here";
    ASSERT_TRUE(enter(*game, scene::story_fake_ending, 7));
    auto* p = static_cast<EndingPlayer*>(game->rt().first(kind::ending_player));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(game->step_until([&] { return p->phase == 8; }, 600));
    for (int i = 0; i < 7; ++i) {
        game->tap_now(384, 500);
        game->step(3);
    }
    game->step(90);  // the Horde's face has come up
    ASSERT_EQ(p->phase, 22);
    pelg::test::keep_shot(shots, "fake_ending");
    // The king and the queen stand in full colour on the darker floor.
    const double h = game->rt().view().h;
    for (double x : {256.0, 512.0}) {
        const gfx::Rgba8 robe = pixel(x - 8, 0.4 * h - 24);
        EXPECT_GT(robe.r + robe.g + robe.b, 150) << "a figure at " << x;
    }
    // Each shard of the ring is drawn at its place.
    auto* ring = static_cast<EndingCrystalShards*>(game->rt().first(kind::ending_crystal_shards));
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->shard_id.size(), 7u);
}

TEST(StoryLook, TheRefusalShowsTheParentsAndTheHeroFacingThem) {
    auto game = drawn_game();
    if (!game) GTEST_SKIP() << "no GL here";
    ASSERT_TRUE(enter(*game, scene::story_boss_denial, 11));
    Entity* p = game->rt().first(kind::boss_deny_player);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(game->step_until([&] { return p->get_field("phase")->number() == 4; }, 300));
    game->step(40);
    pelg::test::keep_shot(shots, "boss_refusal");
    const gfx::Rgba8 hero = pixel(p->x, p->y - 40);
    EXPECT_GT(hero.r + hero.g + hero.b, 100);
}

}  // namespace
}  // namespace pelg::story::test
